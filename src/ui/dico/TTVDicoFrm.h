#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "dico/EditorTargets.h"
#include "grid_model.h"
#include "list_model.h"
#include "common/translation_participants.h"
#include "tree_model.h"
#include "model/held_records.h"

class QFrame;
class QPushButton;
struct CL_Agriculteur;
struct CL_Elt;

namespace tarvel::qt {
class TreeView;
}

// The "Dictionnaire" window: the element dictionary as a tree; a click on an
// element hands it to the window that opened it, as its mode says.
class TTVDicoFrm : public QWidget, public tarvel::shell::TranslationParticipant {
    Q_OBJECT
public:
    // What each opener offers the dictionary; every opener fills its part when it
    // is built. A part left empty makes its mode's clicks do nothing.
    struct Openers {
        // 4: the scenario frequencies window.
        tarvel::platform::ListModel* LBASimu = nullptr;
        std::function<void()> simulationModified;
        // 18: the farm data-entry window.
        tarvel::ui::FormulaText memo;
        tarvel::ui::SwitchOff dataEntryNotModifiable;
        tarvel::platform::GridModel* dataEntryGrid = nullptr;
        std::function<int()> dataEntrySection;
        std::function<void()> dataEntryModified;
        std::function<void()> takeMemoIntoCell;  // TAgriSaisieFrm::MemoDblClick
        // 19: the indicator editor.
        tarvel::ui::FormulaText indicator;
        tarvel::ui::SwitchOff indicatorNotModifiable;
        // 20 and 28: the output-state editor.
        tarvel::platform::GridModel* stateGrid = nullptr;
        tarvel::ui::SwitchOff stateNotModifiable;
        std::function<void()> stateModified;
        // 124: the results window's chart lists and its "Axe Vertical" switch (0 left).
        tarvel::platform::ListModel* LBGauche = nullptr;
        tarvel::platform::ListModel* LBDroit = nullptr;
        std::function<int()> axis;
        // 125: the results window's comparison choice.
        // The element picked stands for the first element of the dictionary like it.
        std::function<void(const CL_Elt& element)> compare;
        // 170: the rule editor's condition text.
        tarvel::ui::FormulaText rule;
        std::function<void()> ruleModified;
    };
    static Openers openers;

    // A chart list holds at most this many elements.
    static constexpr int kMaxChartElements = 10;

    explicit TTVDicoFrm(QWidget* parent = nullptr);
    ~TTVDicoFrm() override;

    tarvel::platform::TreeModel TV;
    tarvel::qt::TreeView* TVView = nullptr;
    QFrame* PanBas = nullptr;
    QPushButton* BtBnRafraichir = nullptr;

    int Mode = 0;
    bool ToutElt = true;
    CL_Agriculteur* Agri = nullptr;  // the farm of the last fill
    tarvel::ui::FormulaText MemoSaisie, EditeurCible;
    tarvel::ui::SwitchOff RGModif;
    tarvel::platform::GridModel* GrilleEtat = nullptr;
    std::string TitreFenetre = "Dictionnaire", TitreRafraichir = "Rafraichir";

    // Binds the targets of the mode; false (after its message) for a mode without one.
    bool FormActivate();
    void BtBnRafraichirClick();
    void TVDblClick();
    static std::string NomDonneeTroupeau(int code);
    void TexteChaine(CL_Trad& trad) override;

    // Fills the tree for the farm (RemplirTVDico) and notes what it was filled with.
    void Remplir(CL_Agriculteur* farm, bool all);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pickForDataEntry(const CL_Elt& e);
    void pickForState(const CL_Elt& e);
    void pickForChart(const CL_Elt& e);
    bool addCurve(tarvel::platform::ListModel& list, CL_Elt* e, const std::string& name);
    // A click picks; the double click that ends the same gesture picks nothing more.
    void treeClicked();
    void treeDoubleClicked();

    tarvel::platform::TreeNode* clickedNode_ = nullptr;
    QElapsedTimer clickedAt_;

    DataWatch filled_;  // of the data the tree's elements belong to
    int agriNo_ = 0;    // the number of the farm of the last fill
    // The tree's elements went with data replaced, or are bound to a farm that went:
    // the tree is made again for the current farm. True when it was.
    bool filledAgain();
};
