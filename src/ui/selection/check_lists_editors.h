#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/record_editors.h"
#include "list_model.h"
#include "model/held_records.h"

struct CL_Agriculteur;
struct CL_Ensemble;

namespace tarvel::ui {

class SetEditor;

// The caller tags of the selection windows.
inline constexpr const char* kFromSetManager = "GereEnsemble";
inline constexpr const char* kFromSetEditor = "Ensemble";
inline constexpr const char* kFromProcedure = "DefProcedure";
inline constexpr const char* kSelectionBySorting = "SelectionTri";
inline constexpr const char* kSelectionByAddition = "SelectionAddition";
inline constexpr const char* kSelectionByExtraction = "Extraction";

// Texts of the selection windows (section, keys).
inline constexpr const char* kFarmCheckTexts = "LBToutAgriFrm";
inline constexpr const char* kAlreadyInSetKey = "L_DejaDansEnsemble";
inline constexpr const char* kDeletionCaptionKey = "L_Suppression";

// What the check lists change besides their own ticks: the set editor's grid,
// and through hooks the windows over it. Each hook does nothing while empty.
struct SelectionTarget {
    // The set editor the farms go into; null when there is none.
    std::function<SetEditor*()> setEditor;
    // The set editor's grid changed: its window shows it, its title and "Modifié !".
    std::function<void()> setEditorChanged;
    // The farms chosen for the procedure definition, which empties its list first.
    std::function<void(const std::vector<CL_Agriculteur*>&)> procedureFarms;
};

// What the two check lists share: the list, the caller's tag, what the ticks
// change, "Tous" and "Aucun", and the data they were filled from.
class CheckListEditor {
public:
    explicit CheckListEditor(EditorServices services) : services_(services) {}
    virtual ~CheckListEditor() = default;
    CheckListEditor(const CheckListEditor&) = delete;
    CheckListEditor& operator=(const CheckListEditor&) = delete;

    tarvel::platform::CheckListModel ChLB;
    std::string VientDe;
    SelectionTarget target;

    virtual void BtBnOKClick() = 0;
    void BtBnTousClick() { ChLB.setAllChecked(true); }
    void BtBnAucunClick() { ChLB.setAllChecked(false); }

protected:
    EditorServices services_;
    // The set editor the entries go into; null when there is none.
    SetEditor* setEditor() const;
};

// A check list of records of type T (farms or sets), each entry holding its record.
template <class T>
class HeldCheckList : public CheckListEditor {
public:
    using CheckListEditor::CheckListEditor;

protected:
    // The list emptied, to be filled from the data as they are now.
    void startFilling() {
        ChLB.Clear();
        entries_.clear();
        filled_.see(services_.data);
    }
    // An entry of a record.
    void addEntry(const std::string& text, T* record) {
        ChLB.Add(text, tarvel::platform::Payload::of(record));
        entries_.emplace_back(record, services_.data);
    }
    // The data were read again since the list was filled: it is emptied, its entries
    // gone, and true. Records removed since leave the list, the others stay as ticked.
    bool emptiedAfterReload() {
        const DataSet& d = services_.data;
        if (!filled_.changed(d)) return false;
        if (filled_.replaced(d)) {
            startFilling();
            return true;
        }
        filled_.see(d);
        for (int i = ChLB.Count() - 1; i >= 0; --i) {
            if (i < static_cast<int>(entries_.size()) && entries_[static_cast<size_t>(i)].find(d)) continue;
            ChLB.Delete(i);
            if (i < static_cast<int>(entries_.size())) entries_.erase(entries_.begin() + i);
        }
        return false;
    }

private:
    model::DataWatch filled_;  // of the data the list was filled from, or last checked against
    std::vector<model::HeldRecord<T>> entries_;
};

// The check list of every farm (the window "Les Agriculteurs"): ticked farms go
// into the set being edited, or become the farms of a procedure definition.
class FarmCheckListEditor : public HeldCheckList<CL_Agriculteur> {
public:
    explicit FarmCheckListEditor(EditorServices services);

    // The user clicked a farm's box: the notes editor is given the farm.
    std::function<void(CL_Agriculteur&)> farmClicked;

    // RemplirChLBAgri: every farm, nothing ticked.
    void fill();
    // "DefProcedure": the procedure's farms become the ticked ones, in list order;
    // else every ticked farm not in the set editor's grid gets a new row there.
    void BtBnOKClick() override;
    // After the user's click changed the box of an entry: unticking a farm of the
    // set asks whether its row goes (No ticks it again).
    void ChLBClickCheck(int index);
    // The set editor dropped the farm's row: its box is unticked.
    void Decoche(const CL_Agriculteur* farm);

    std::vector<CL_Agriculteur*> tickedFarms() const;
};

// The check list of the sets of farms (the window "Les Ensembles"): their lines
// are added to the set being edited, the head-counts of a farm met twice summed;
// an extraction skips the farms the selection by classification left out.
class SetCheckListEditor : public HeldCheckList<CL_Ensemble> {
public:
    explicit SetCheckListEditor(EditorServices services);

    bool buttonsShown = true;
    // The window closes.
    std::function<void()> close;

    // RemplirChLBEnsembles: every set followed by its variants, nothing ticked.
    void Remplit();
    void MontreBoutons(bool shown) { buttonsShown = shown; }
    // By caller: the addition, the extraction, or "Oubli Vient De LBToutEnsemble".
    void BtBnOKClick() override;
    void AjouteEnsembles() { addTickedSets(false); }
    void ExtraitEnsembles() { addTickedSets(true); }

private:
    // Every line of every ticked set, in list order, into the set editor; with
    // `onlyKept` the lines whose farm is marked 'N' are skipped.
    void addTickedSets(bool onlyKept);
};

// The set editor's title after a selection, shown by its window.
void showSelectionResult(SetEditor& editor, const SelectionTarget& target);

}  // namespace tarvel::ui
