#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/record_editors.h"
#include "list_model.h"
#include "model/data_follow.h"
#include "model/row_links.h"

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

// A check list of records of type T (farms or sets), each entry linking its record.
// The step before each command empties the list once the data were read again, and
// takes out the entries whose record was removed since, the others staying as ticked.
template <class T>
class HeldCheckList : public CheckListEditor {
public:
    HeldCheckList(EditorServices services, model::RecordKind kind)
        : CheckListEditor(services),
          follower_(services_.data, "check list",
                    [this, kind](const model::DataMoved& moved) {
                        if (moved.replaced) startFilling();
                        else if (moved.lost({kind})) dropEntriesGone();
                    }),
          links_(follower_.rowLinks<T, const T*>(kind)) {}

protected:
    // The list emptied, to be filled from the data as they are now.
    void startFilling() {
        ChLB.Clear();
        links_.restart(services_.data);
    }
    // An entry of a record.
    void addEntry(const std::string& text, T* record) {
        ChLB.Add(text, tarvel::platform::Payload::of(record));
        links_.link(record, record);
    }
    // The records of the entries ticked that are still there, in list order: a
    // record gone is never read, even before the step took its entry out.
    std::vector<T*> tickedRecords() const {
        std::vector<T*> ticked;
        for (T* record : ChLB.checkedObjects<T>())
            if (links_.there(record, record, services_.data)) ticked.push_back(record);
        return ticked;
    }

private:
    void dropEntriesGone() {
        for (int i = ChLB.Count() - 1; i >= 0; --i)
            if (!links_.there(ChLB.Objects<T>(i), ChLB.Objects<T>(i), services_.data)) ChLB.Delete(i);
    }

    model::DataFollower follower_;
    // Keyed by the record itself: an entry moves up when one above it goes.
    model::RowLinks<T, const T*>& links_;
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
