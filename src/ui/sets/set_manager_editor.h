#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/manager_list_editor.h"
#include "grid_model.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "model/row_links.h"

struct CL_Ensemble;
struct DataSet;

namespace tarvel::platform {
class TreeModel;
class TreeNode;
}  // namespace tarvel::platform

namespace tarvel::ui {

// What the sets manager asks of other windows. A command whose window is not
// there (its hook empty) does nothing, and its window leaves the control disabled.
struct SetManagerHooks {
    // The set editor opens on a set in a mode (see SetEditMode), and asks its
    // delete question (true when the set went).
    std::function<void(CL_Ensemble* set, int mode)> openEditor;
    std::function<bool()> confirmDelete;
    // A new set, named and not in the data yet: the window choosing how its farms
    // are chosen takes it (and gives it to the editor). Without it the editor opens on it.
    std::function<void(CL_Ensemble* set)> chooseNewSetFarms;
    // Asks a name under a caption; false when cancelled. The data file's name entry unless replaced.
    std::function<bool(const std::string& caption, std::string& name)> askName;
    // The results of a set, computed and shown in the results window.
    std::function<void(CL_Ensemble& set)> showSetResults;
    // A synthetic farm built from the set: mode 1 total, 2 mean.
    std::function<void(CL_Ensemble& set, int mode)> buildSyntheticFarm;
    // The set-notes window: shown on a set, closed.
    std::function<void(CL_Ensemble* set)> showSetNotes;
    std::function<void()> closeSetNotes;
    // The population scenarios of a set.
    std::function<void(CL_Ensemble& set)> openPopulation;
    // At a fresh opening: the farm data-entry window hides its change mark and
    // computes its farm again at its next activation.
    std::function<void()> resetFarmWindow;
    // Writes the data file; the program's data file unless replaced.
    std::function<bool()> writeDataFile;
};

// The sets manager without widgets: the list of the sets of farms (their variants
// shown or not), the current set, and the commands on the set of the cursor row;
// the variant tree of a set, from which variants are made.
class SetManagerEditor {
public:
    explicit SetManagerEditor(DataSet& data);
    SetManagerEditor(const SetManagerEditor&) = delete;
    SetManagerEditor& operator=(const SetManagerEditor&) = delete;
    virtual ~SetManagerEditor() = default;

    tarvel::platform::GridModel GrilleEns{3, 2, 0, 1};
    // "Main" when the dashboard opens the window, "GereEnsemble" once activated.
    std::string VientDe;
    int VariantesVisibles = 0;  // 1: "Visibles"
    bool notesShown = false;    // "Visible" of the notes group
    int progress = 0;           // the progress bar, 0 to 100
    SetManagerHooks hooks;

    enum class Command { Results, TotalFarm, MeanFarm, HeadCounts, New, Copy, Rename, Delete, Population, Notes };
    // Whether the command can run: the windows it needs are there.
    bool offered(Command c) const;

    // Activation: a fresh opening rebuilds the list and selects the current set.
    void FormActivate();
    void AfficheListe();
    void titleRow();
    void MontreEnCours();
    // The set of a row; null on an empty or title row, and once its set went (the
    // step fills the rows again after sets went or the data were replaced).
    CL_Ensemble* setOfRow(int row) const;
    // The cursor's set; null when there is none, or when it went.
    CL_Ensemble* cursorSet() { return setOfRow(GrilleEns.Row()); }
    // The row of a set, 0 when it has none.
    int rowOf(const CL_Ensemble* set) const;

    void GrilleEnsClick();
    void RGVarianteClick(bool visible);
    void RGNoteClick(bool visible);
    void BtResulClick();
    void BtUneExpClick();
    void BtUneMoyClick();
    void BtEffectifClick();
    void BtNouveauClick();
    void BtCopierClick();
    void BtRenommeClick();
    void BtSupprimerClick();
    void BtBnEffectifsClick();
    void FormClose();

    // ----- the variant tree of a set
    // The set whose tree the "Variantes" button opens: the top set of the row's set.
    CL_Ensemble* variantTreeSet();
    // Fills the tree: the set (its name), below it each variant titled with its
    // number, recursively; "[...]" last under every node, holding that node's set.
    // The numbers are written into the variants.
    void fillVariantTree(tarvel::platform::TreeModel& tree, CL_Ensemble& set);
    // The user chose a node: on "[...]" a variant of its set is made, added to the
    // list and stored, and the tree filled again with the new variant selected.
    // The new variant, or null. A tree filled before records went is emptied.
    CL_Ensemble* variantTreeChosen(tarvel::platform::TreeModel& tree, tarvel::platform::TreeNode* node);

    static std::string text(const char* key);

private:
    DataSet& data_;
    // The manager's answer to what moved: sets gone or the data replaced, the rows are
    // filled again, the cursor kept on its set.
    model::DataFollower follower_{data_, "sets manager"};
    // The set each row shows, from row 1.
    model::RowLinks<CL_Ensemble, int>& listed_ = follower_.rowLinks<CL_Ensemble, int>(model::RecordKind::Set);
    bool listFilled_ = false;
    // The set of each node of the tree, in order.
    std::vector<model::HeldRecord<CL_Ensemble>>& treeSets_ = follower_.records<CL_Ensemble>();

    // Asks a name until it is free, cancelled or left as `unchanged` (when given);
    // true with a new free name.
    bool askFreeName(const std::string& caption, std::string& name, const std::string* unchanged);
    void tell(const std::string& message);
};

// The entry of a variant tree that makes a variant.
inline constexpr const char* kNewVariantEntry = "[...]";

}  // namespace tarvel::ui
