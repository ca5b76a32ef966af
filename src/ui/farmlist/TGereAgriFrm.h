#pragma once

#include "farmlist/farm_list_editor.h"
#include "forms/TForme0Frm.h"
#include "shell/DashboardWindow.h"

class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace tarvel::qt {
class GridView;
}

// The farm list: the farms of the data file, with their variants or not, and a
// column per classification kind; from it a farm is opened, created, copied,
// renamed, deleted or pruned. The editor under it holds the grid and the commands.
class TGereAgriFrm : public TForme0Frm, public tarvel::ui::FarmListEditor, public tarvel::ui::DashboardWindow {
    Q_OBJECT
public:
    explicit TGereAgriFrm(QWidget* parent = nullptr);
    ~TGereAgriFrm() override;

    QFrame* PanAgri = nullptr;
    tarvel::qt::GridView* GrilleAgriView = nullptr;
    QPushButton *BtDonnees = nullptr, *BtNouveau = nullptr, *BtCopier = nullptr, *BtSupprimer = nullptr,
                *BtModifie = nullptr, *BtVariante = nullptr, *BtElaguer = nullptr;
    QGroupBox *RGVariante = nullptr, *RGNote = nullptr, *RGClasserCritere = nullptr;
    QRadioButton *RGVariante0 = nullptr, *RGVariante1 = nullptr, *RGNote0 = nullptr, *RGNote1 = nullptr,
                 *RGClasserCritere0 = nullptr, *RGClasserCritere1 = nullptr;
    QPushButton *BtBnClasser = nullptr, *BtBnNotes = nullptr, *BtBnAide = nullptr;

    QWidget* window() override { return this; }
    // The dashboard's farm-list button: the grid is built again at this showing.
    void openFrom(const tarvel::ui::ManagerRequest& request) override;

    void FormActivate() override;
    // The captions, and the grid's titles, in the language in force.
    void IniCaption() override;
    bool FormCloseQuery() override;
    // Controls whose window is not there stay disabled.
    void refreshControls();
};
