#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/record_editors.h"
#include "grid_model.h"
#include "list_model.h"

// One action of a rule: its kind, the slots its kind uses and a description.
// A replace action keeps the two elements in the first two integer slots and
// the share in percent in the first real slot.
struct CL_Action {
    int Type = 0;
    int Entier[10] = {};
    float Reel[10] = {};
    std::string Description;
};

// One rule: a condition in the formula language and the actions it would apply.
struct CL_Regle {
    int No = 0;
    std::string Nom;
    std::string Condition;
    std::vector<std::unique_ptr<CL_Action>> Actions;
};

namespace tarvel::ui {

// The rule editor without a window: a demonstration rule made at each opening,
// its actions in a two-column grid, the kinds offered by the action list. It is a
// first stage: nothing of a rule is read back or stored anywhere.
class RuleEditor {
public:
    // Action kinds.
    static constexpr int kReplace = 1, kPlant = 2, kUproot = 3, kInvest = 4, kBorrow = 5, kAbsorbArea = 6,
                         kAbsorbWhole = 7, kDelete = 135;
    static constexpr const char* kTexts = "DefAction";

    explicit RuleEditor(EditorServices services);

    platform::GridModel SG;
    // The condition box's text and the "Modifié !" marker.
    std::string REdit;
    bool Modifie = false;
    // The rule shown; remade at each activation.
    std::unique_ptr<CL_Regle> Regle;

    // The demonstration rule into the condition and the grid.
    void FormActivate();
    // The grid's titles and the kinds' labels in the language of the tables.
    void titleGrid();
    // What a click on a cell asks for.
    enum class CellAction { Nothing, ActionKinds, ReplaceWindow };
    CellAction SGClick(int col, int row) const;
    // The lines of a description cell, each drawn in its quarter of the cell.
    static std::vector<std::string> descriptionLines(const std::string& text);

    std::string label(const CL_Action& action) const;
    static std::string description(const CL_Action& action);

    // The action-kind list: its entries, each holding its position.
    void fillActionKinds(platform::ListModel& list) const;
    // A kind chosen: its text, a blank and its position, told (nothing for the first).
    void LBClick(const platform::ListModel& list, int index) const;

    // The element dictionary or a keyword put text into the condition.
    void conditionChanged(const std::string& text);
    // "Quitter": true when the user confirms ending the program.
    bool BtBnQuitterClick() const;

private:
    std::string shared(const char* key) const;
    std::string own(const char* key, const char* french) const;
    EditorServices services_;
};

}  // namespace tarvel::ui
