#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "farm/farm_selection.h"
#include "forms/record_editors.h"
#include "list_model.h"
#include "model/data_follow.h"
#include "selection/check_lists_editors.h"

namespace tarvel::ui {

inline constexpr const char* kNoNewSelectionKey = "L_PasNouvelleSelection";

// The selection by classification (the window "Clés de Tri") without widgets:
// one panel per ticked key of the data set, its kind's values ticked as their
// marks say; OK marks every farm kept ('O') or not ('N') and hands the kept ones
// to its caller: the set being edited, the extraction from other sets, or the
// procedure definition.
class ClassificationSelectionEditor {
public:
    static constexpr int kPanels = farm::kSelectionPanelCount;

    explicit ClassificationSelectionEditor(EditorServices services);
    ClassificationSelectionEditor(const ClassificationSelectionEditor&) = delete;
    ClassificationSelectionEditor& operator=(const ClassificationSelectionEditor&) = delete;

    std::string VientDe;
    // Panel p: its kind's name, its values (a check list), shown or not.
    std::array<tarvel::platform::CheckListModel, kPanels> ChLB;
    std::array<std::string, kPanels> Lab;
    std::array<bool, kPanels> panelShown{};

    SelectionTarget target;
    // The extraction from the ticked sets, which OK runs for "Extraction".
    std::function<SetCheckListEditor*()> setCheckList;
    // The sorting window, opened with its caller tag ("TriAgri").
    std::function<void(const std::string& vientDe)> openSorting;
    // This window closes; the sorting window closes (after a procedure's selection).
    std::function<void()> close;
    std::function<void()> closeSorting;

    // Whether the panels were built over the data now loaded (the step forgets them
    // once the data were read again).
    bool prepared() const { return prepared_; }
    // First activation over the data now loaded: every value unmarked, the
    // panels built, the sorting window opened.
    void FormActivate();
    // The panels of the first five ticked keys; more keys are left out with a message.
    void Initialise();
    void BtBnCritereClick();
    void BtBnTousClick(int panel) { tickAll(panel, true); }
    void BtBnAucunClick(int panel) { tickAll(panel, false); }
    // The selection; "Pas de nouvelle Sélection" when no farm is kept.
    void BtBnOkClick();

    const std::vector<farm::SelectionPanel>& panels() const { return panels_.panels; }

private:
    EditorServices services_;
    farm::SelectionPanels panels_;
    bool prepared_ = false;
    // The editor's answer to what moved: the data read again, the panels are
    // forgotten (their values are gone); a kind or value removed (the classification
    // manager), they are built again from the marks.
    model::DataFollower follower_{services_.data, "classification selection",
                                  [this](const model::DataMoved& m) { followData(m); }};

    void followData(const model::DataMoved& moved);
    void ChLBClickCheck(int panel, int index);
    void tickAll(int panel, bool ticked);
    SetEditor* setEditor() const { return target.setEditor ? target.setEditor() : nullptr; }
};

}  // namespace tarvel::ui
