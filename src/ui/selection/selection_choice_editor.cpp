#include "selection/selection_choice_editor.h"

#include "farm/set_list.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"
#include "sets/set_editor.h"

namespace tarvel::ui {

SelectionChoiceEditor::SelectionChoiceEditor(EditorServices services)
    : services_(services) {
    follower_.answer([this](const model::DataMoved& moved) {
        if (moved.replaced) dropNewSet();
    });
}

SelectionChoiceEditor::~SelectionChoiceEditor() { dropNewSet(); }

void SelectionChoiceEditor::openForNewSet(CL_Ensemble* set) {
    if (set != newSet_) dropNewSet();
    newSet_ = set;
    follower_.see();
    VientDe = kFromSetManager;
}

void SelectionChoiceEditor::dropNewSet() {
    if (!newSet_) return;
    DataSet& d = services_.data;
    if (d.EnsembleEnCours == newSet_) d.EnsembleEnCours = nullptr;
    // Never stored: it goes as every set goes, so that a window holding it lets it go.
    if (d.V_Ensemble.indexOf(newSet_) < 0) farm::removeSet(d, *newSet_);
    newSet_ = nullptr;
}

void SelectionChoiceEditor::FormActivate() {
    LB.Clear();
    LB.Add(services_.textOr(kSelectionChoiceTexts, "L_Manuel", "Manuel"));
    LB.Add(services_.textOr(kSelectionChoiceTexts, "L_Tri", "Tri"));
    if (VientDe != kFromProcedure) {
        LB.Add(services_.textOr(kSelectionChoiceTexts, "L_Addition", "Addition"));
        LB.Add(services_.textOr(kSelectionChoiceTexts, "L_Extraire", "Extraire"));
    }
}

bool SelectionChoiceEditor::BtBnOKClick() {
    const int choice = LB.ItemIndex();
    const bool forSets = VientDe == kFromSetManager || VientDe == kFromSetEditor;
    const int starts = forSets ? 4 : VientDe == kFromProcedure ? 2 : 0;
    if (choice < 0 || choice >= starts) {
        services_.tell("LBSelection Oubli", "", Dialogs::Icon::None);
        return false;
    }
    run(static_cast<Start>(choice));
    return true;
}

void SelectionChoiceEditor::run(Start start) {
    const bool fromManager = VientDe == kFromSetManager;
    if (fromManager) {
        // Each start of a new set puts it into the set editor first, which owns it from then on.
        SetEditor* editor = setEditor ? setEditor() : nullptr;
        if (!editor || !newSet_) {
            dropNewSet();
            return;
        }
        editor->open(newSet_, kSetNew);
        newSet_ = nullptr;
    }
    FarmCheckListEditor* farms = farmCheckList ? farmCheckList() : nullptr;
    SetCheckListEditor* sets = setCheckList ? setCheckList() : nullptr;
    ClassificationSelectionEditor* sorting = classification ? classification() : nullptr;
    auto showing = [](const std::function<void()>& f) {
        if (f) f();
    };
    const bool procedure = VientDe == kFromProcedure;
    switch (start) {
    case kByHand:
        if (!farms) return;
        farms->fill();
        farms->VientDe = VientDe;
        // The set editor first: shown after the check list, its width would cover it.
        if (fromManager) showing(show.setEditor);
        showing(show.farmCheckList);
        break;
    case kByClassification:
        if (!sorting) return;
        sorting->VientDe = procedure ? kFromProcedure : kSelectionBySorting;
        showing(show.classification);
        break;
    case kByAddition:
    case kByExtraction:
        if (!sets) return;
        sets->Remplit();
        sets->MontreBoutons(start == kByAddition);
        sets->VientDe = start == kByAddition ? kSelectionByAddition : kSelectionByExtraction;
        showing(show.setCheckList);
        if (start == kByExtraction && sorting) {
            sorting->VientDe = kSelectionByExtraction;
            showing(show.classification);
        }
        break;
    }
}

}  // namespace tarvel::ui
