#pragma once

#include <string>
#include <vector>

#include "activity/labour_editor.h"
#include "forms/TForme0Frm.h"
#include "shell/window_link.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace tarvel::qt {
class ComboBoxView;
class ListBoxView;
}  // namespace tarvel::qt
namespace tarvel::ui {
class ShapeWidget;
}

// One row of the legend: the activity's colour, its pattern in black, a sample
// of both, and its name. A row owns nothing but its controls.
struct CL_Legende {
    CL_Atelier* Atelier = nullptr;  // not owned
    QWidget* Ligne = nullptr;       // the row's controls, owned by the legend group
    tarvel::ui::ShapeWidget* CaseCouleur = nullptr;
    tarvel::ui::ShapeWidget* CaseMotif = nullptr;
    tarvel::ui::ShapeWidget* CaseEchantillon = nullptr;
    QLabel* TexteNom = nullptr;
};

// The labour window: the user chooses a work calendar, a year and a number of
// workers and asks for the table of needs per sub-period, the graph of the
// workers needed, or the yearly totals of every calendar. It also holds the
// legend (colour and pattern of each activity) and the display order of the graph,
// over the labour editor.
class TChoixMotifFrm;
class TForme01Frm;
class TTravGraphFrm;

class TTravCalFrm : public TForme0Frm {
    Q_OBJECT
    // First: the members below refer to its state.
    tarvel::ui::LabourEditor labour_;

public:
    explicit TTravCalFrm(QWidget* parent = nullptr);
    ~TTravCalFrm() override;

    tarvel::ui::LabourEditor& labour() { return labour_; }
    bool labourCurrent() const { return labour_.dataCurrent(); }

    // The computation state and its operations.
    tarvel::activity::LabourCalculation& Calcul;
    // Couleurs, Motifs and the bars' colour counter of the run.
    tarvel::activity::LegendPalette& Palette;
    int& IndexCal;       // kept between openings
    int& AnChoisi;       // calendar year chosen
    int& NbTravailleurs;
    bool& Active;
    bool& Calcule;       // a computation exists
    std::vector<CL_Legende> LesLegendes;
    // The windows it opens: the output table, the graph, the pattern chooser.
    tarvel::ui::WindowLink<TForme01Frm> outputTable;
    tarvel::ui::WindowLink<TTravGraphFrm> labourGraph;
    tarvel::ui::WindowLink<TChoixMotifFrm> patternChooser;

    // Controls
    QGroupBox *GBGeneral = nullptr, *GBResultat = nullptr, *GBPresentation = nullptr, *GBOrdre = nullptr,
              *GB = nullptr;
    QLabel *LabCalendrier = nullptr, *LabAn = nullptr, *LabNbOuv = nullptr, *LabCal = nullptr,
           *LabCoulMotif = nullptr;
    tarvel::platform::ListModel& LBCalendrier;
    tarvel::qt::ListBoxView* LBCalendrierView = nullptr;
    tarvel::platform::ComboModel& CBAn;
    tarvel::qt::ComboBoxView* CBAnView = nullptr;
    QLineEdit* EdNbOuv = nullptr;
    QPushButton *BtBnCalculer = nullptr, *BtBnGraphe = nullptr, *BtBnCalcul = nullptr,
                *BtBnTotalBesoins = nullptr, *BtBnLegende = nullptr, *BtBnOrdre = nullptr, *BtClHaut = nullptr,
                *BtClBas = nullptr, *BtBnAide = nullptr;
    tarvel::platform::ListModel& LBAtelier;
    tarvel::qt::ListBoxView* LBAtelierView = nullptr;
    QWidget* PClasst = nullptr;
    QWidget* LegendeRows = nullptr;  // inside GB, holds the legend rows

    // The results window's labour button: set up again at the next activation, and show.
    void Ouvrir();
    void FormActivate() override;
    // Frees the computation and the legend, closes the pattern chooser.
    void FormClose();

    void LBCalendrierClick() { labour_.LBCalendrierClick(); }
    void CBAnClick() { labour_.CBAnClick(); }
    // Only digits and the backspace reach the workers box.
    static bool EdNbOuvKeyPress(char key) { return tarvel::ui::LabourEditor::EdNbOuvKeyPress(key); }
    void EdNbOuvExit();
    // The step of "Valeurs" and "Graphe"; false when nothing was computed.
    bool BtBnCalculerClick() { return labour_.compute(); }
    void BtBnCalculClick();
    void BtBnGrapheClick();
    void BtBnTotalBesoinsClick();
    void BtBnLegendeClick();
    // A press on the colour or the pattern case of legend row i.
    void RecCouleurMouseDown(int i);
    void RecMotifMouseDown(int i);
    void BtBnOrdreClick();
    void BtClHautClick() { labour_.moveSelected(-1); }
    void BtClBasClick() { labour_.moveSelected(+1); }
    void FormHelp();

    // The legend rebuild: colours and patterns for the activities without, then one row per farm line.
    void rebuildLegend();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void clearLegend();
};
