#pragma once

#include "farmlist/farm_list_editor.h"
#include "forms/manager_frame.h"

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
class TGereAgriFrm : public TManagerFrm, public tarvel::ui::FarmListEditor {
    Q_OBJECT
public:
    explicit TGereAgriFrm(QWidget* parent = nullptr);
    ~TGereAgriFrm() override;

    QFrame* PanAgri = nullptr;
    tarvel::qt::GridView* GrilleAgriView = nullptr;
    QPushButton *BtDonnees = nullptr, *BtNouveau = nullptr, *BtCopier = nullptr, *BtSupprimer = nullptr,
                *BtModifie = nullptr, *BtVariante = nullptr, *BtElaguer = nullptr;
    QGroupBox* RGClasserCritere = nullptr;
    QRadioButton *RGClasserCritere0 = nullptr, *RGClasserCritere1 = nullptr;
    QPushButton *BtBnClasser = nullptr, *BtBnNotes = nullptr;

    // The dashboard's farm-list button: the grid is built again at this showing.
    void openFrom(const tarvel::ui::ManagerRequest& request) override;

    void FormActivate() override;
    // The captions, and the grid's titles, in the language in force.
    void IniCaption() override;
    bool FormCloseQuery() override;
    void refreshControls() override;
};
