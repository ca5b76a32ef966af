#pragma once

#include <functional>
#include <string>

#include "forms/record_editors.h"
#include "list_model.h"
#include "model/data_follow.h"
#include "selection/check_lists_editors.h"
#include "selection/classification_selection_editor.h"

struct CL_Ensemble;

namespace tarvel::ui {

inline constexpr const char* kSelectionChoiceTexts = "LBSelectionAgriFrm";

// The choice of how farms are chosen (the window "Selection "): by hand, by
// classification, by adding other sets, by extracting from them. The sets
// manager gives it the new set it made, which each start puts into the set
// editor first; the set is freed when no start takes it.
class SelectionChoiceEditor {
public:
    enum Start { kByHand = 0, kByClassification = 1, kByAddition = 2, kByExtraction = 3 };

    explicit SelectionChoiceEditor(EditorServices services);
    ~SelectionChoiceEditor();
    SelectionChoiceEditor(const SelectionChoiceEditor&) = delete;
    SelectionChoiceEditor& operator=(const SelectionChoiceEditor&) = delete;

    tarvel::platform::ListModel LB;
    std::string VientDe;

    // The windows the starts fill and show.
    std::function<FarmCheckListEditor*()> farmCheckList;
    std::function<SetCheckListEditor*()> setCheckList;
    std::function<ClassificationSelectionEditor*()> classification;
    std::function<SetEditor*()> setEditor;
    struct Shown {
        std::function<void()> farmCheckList, setCheckList, classification, setEditor;
    } show;

    // The sets manager's "Nouveau": the new set, named, not in the data yet.
    void openForNewSet(CL_Ensemble* set);
    // The items by caller (two for a procedure definition).
    void FormActivate();
    // Runs the start of the chosen item, true when the window closes; "LBSelection
    // Oubli" for an item or caller outside the table.
    bool BtBnOKClick();
    // The window closes without a start: a new set nobody took is freed.
    void BtBnPasOKClick() { dropNewSet(); }

    CL_Ensemble* newSet() const { return newSet_; }

private:
    EditorServices services_;
    CL_Ensemble* newSet_ = nullptr;
    // The editor's answer to what moved: the data read again, a new set nobody took is freed.
    model::DataFollower follower_{services_.data, "selection choice"};

    void run(Start start);
    void dropNewSet();
};

}  // namespace tarvel::ui
