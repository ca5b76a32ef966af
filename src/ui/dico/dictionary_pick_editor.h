#pragma once

#include <functional>
#include <string>

#include "forms/record_editors.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "grid_model.h"
#include "list_model.h"
#include "tree_model.h"

struct CL_Agriculteur;
struct CL_Elt;

namespace tarvel::ui {

// A formula text (a memo or a rich text) as the pickers reach it. Texts are Windows-1252.
struct FormulaText {
    std::function<std::string()> text;
    std::function<int()> caret;                        // 0-based position
    std::function<void(const std::string&)> replace;   // replaces the text, marks it modified

    bool bound() const { return text && replace; }
    // Puts `what` at the caret, or at the end when the caret is at the start.
    void insert(const std::string& what) const;
    // A reference to an element, at the caret or at the end, never glued to what it follows.
    void insertReference(const std::string& reference) const;
    void appendReference(const std::string& reference) const;
};

// The "Modifiable" switch of an editor: true while it is on its first item ("Non").
using SwitchOff = std::function<bool()>;

// The element dictionary under its window: the tree of the elements, and what a
// double click on one does for the window that opened it, as its mode says. Each
// opener gives the dictionary its part of `openers` (through the window registry,
// when the dictionary is made), never a part of the program's.
//
// Each leaf of the tree owns a copy of its element, which names the element by its
// key: the dictionary is made anew whenever what it lists changes (a category, an
// item, a name), and a leaf never points into a dictionary gone since. A pick made
// on a tree filled before the dictionary was made again fills the tree afresh and
// picks the element of the same key, never the one now at the same place.
class DictionaryPickEditor {
public:
    // What each opener offers the dictionary; every opener fills its part when it
    // is built. A part left empty makes its mode's picks do nothing.
    struct Openers {
        // 4: the scenario frequencies window.
        platform::ListModel* LBASimu = nullptr;
        std::function<void()> simulationModified;
        // 18: the farm data-entry window.
        FormulaText memo;
        SwitchOff dataEntryNotModifiable;
        platform::GridModel* dataEntryGrid = nullptr;
        std::function<int()> dataEntrySection;
        std::function<void()> dataEntryModified;
        std::function<void()> takeMemoIntoCell;  // TAgriSaisieFrm::MemoDblClick
        // 19: the indicator editor.
        FormulaText indicator;
        SwitchOff indicatorNotModifiable;
        // 20 and 28: the output-state editor.
        platform::GridModel* stateGrid = nullptr;
        SwitchOff stateNotModifiable;
        // An element was put into that row of the state grid.
        std::function<void(int row)> stateModified;
        // 124: the results window's chart lists and its "Axe Vertical" switch (0 left).
        platform::ListModel* LBGauche = nullptr;
        platform::ListModel* LBDroit = nullptr;
        std::function<int()> axis;
        // The output states it lists under the elements, in the language of the moment.
        std::function<void(platform::TreeModel&)> chartStates;
        // 125: the results window's comparison choice.
        // The element picked stands for the first element of the dictionary like it.
        std::function<void(const CL_Elt& element)> compare;
        // 170: the rule editor's condition text.
        FormulaText rule;
        std::function<void()> ruleModified;
    };
    Openers openers;

    // A chart list holds at most this many elements.
    static constexpr int kMaxChartElements = 10;

    // What binding the targets of the mode came to.
    enum class Activation { Bound, Procedure, UnknownMode };

    explicit DictionaryPickEditor(EditorServices services);
    virtual ~DictionaryPickEditor() = default;
    DictionaryPickEditor(const DictionaryPickEditor&) = delete;
    DictionaryPickEditor& operator=(const DictionaryPickEditor&) = delete;

    platform::TreeModel TV;
    int Mode = 0;
    bool ToutElt = true;
    // The farm of the last fill, found again; null when none, or once it went.
    CL_Agriculteur* farm() const { return farm_.find(services_.data); }
    FormulaText MemoSaisie, EditeurCible;
    SwitchOff RGModif;
    platform::GridModel* GrilleEtat = nullptr;

    // Binds the targets of the mode; a mode without one says so.
    Activation bindTargets();
    // The dictionary made again, then the tree for the current farm.
    void BtBnRafraichirClick();
    // The pick of the selected leaf. Nodes with children and top nodes do nothing.
    void TVDblClick();

    // Fills the tree for the farm and notes what it was filled with.
    void Remplir(CL_Agriculteur* farm, bool all);
    // True while the tree shows the dictionary as it is: not made again since the fill.
    bool current() const;
    // Fills the tree again for the farm of the fill when the dictionary was made again
    // since. True when it did.
    bool followDictionary();
    // The language changed: a tree filled before is filled again for the same farm and
    // mode, its groups and elements named in the language loaded now.
    void languageChanged();

protected:
    EditorServices services_;

private:
    // The tree filled again for the farm of the fill, as its opener filled it.
    void fillAgain();
    // The leaf of the element a line names, or null.
    platform::TreeNode* leafOf(const CL_Elt& key) const;
    void pick(const CL_Elt& e);
    void pickForDataEntry(const CL_Elt& e);
    void pickForState(const CL_Elt& e);
    void pickForChart(const CL_Elt& e);
    bool addCurve(platform::ListModel& list, const CL_Elt& e, const std::string& name);
    void report(const std::string& text) const;
    // The tree's elements went with their data or the farm of the fill: the
    // dictionary is made again and the tree filled afresh for the current farm.
    model::DataFollower follower_{services_.data, "element dictionary"};

    model::HeldRecord<CL_Agriculteur>& farm_ = follower_.record<CL_Agriculteur>();  // the farm of the fill
    unsigned long filledBuild_ = 0;   // of the dictionary they were copied from
};

}  // namespace tarvel::ui
