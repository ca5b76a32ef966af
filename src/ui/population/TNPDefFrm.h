#pragma once

#include "population/population_editor.h"
#include "population/population_window.h"
#include "shell/DashboardWindow.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarvel::qt {
class GridView;
}

// The population scenario editor: the set's scenarios, the transition matrix of
// the one shown, the transition boxes and the result buttons. It lays out the
// widgets over the editor and forwards; the dashboard's "Evol Effectifs" and the
// sets manager open it on the current set.
class TNPDefFrm : public TPopulationWindowFrm, public tarvel::ui::PopulationEditor, public tarvel::ui::DashboardWindow {
    Q_OBJECT
public:
    explicit TNPDefFrm(QWidget* parent = nullptr);
    ~TNPDefFrm() override;

    QLineEdit *EdEnsembleBox = nullptr, *EdNewPopBox = nullptr, *EdDeBox = nullptr, *EdVersBox = nullptr,
              *EdEffBox = nullptr, *EdSurBox = nullptr;
    tarvel::qt::GridView* SGView = nullptr;
    QComboBox *CBNewPopBox = nullptr, *CBAgriBox = nullptr, *CBInsererBox = nullptr;
    QPushButton *BtBnPcentOK = nullptr, *BtPoubNoire = nullptr, *BtPoubRouge = nullptr, *BtBnSimulation = nullptr,
                *BtBnResume = nullptr, *BtBnEffectifs = nullptr, *BtBnSurfaces = nullptr, *BtBnSurCult = nullptr,
                *BtBnSurfCat = nullptr, *BtBnInserer = nullptr, *BtBnStocker = nullptr;
    QGroupBox* RGCopiable = nullptr;
    QRadioButton *RGCopiableOui = nullptr, *RGCopiableNon = nullptr;

    QWidget* window() override { return this; }
    // Opens on the current set of the data.
    void openFrom(const tarvel::ui::ManagerRequest& request) override;
    // Opens on a set (the sets manager's "Evol Effectifs").
    void openOn(CL_Ensemble* set);
    void FormActivate() override;
    // The widgets show the editor's state again.
    void refresh();

private:
    void run(void (tarvel::ui::PopulationEditor::*handler)());
};
