#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/manager_list_editor.h"
#include "grid_model.h"

struct CL_Agriculteur;
struct DataSet;

namespace tarvel::ui {

// What the farm list asks of other windows. A command whose window is not there
// (its hook empty) is not offered: the list window disables its control.
struct FarmListHooks {
    // The farm data-entry window opens on the farm (its computed state cleared).
    std::function<void(CL_Agriculteur& farm)> openFarm;
    // At each rebuilding activation: the data-entry window hides its change mark
    // and computes its farm again at its next activation.
    std::function<void()> resetFarmWindow;
    // The farm dialog: create, copy, rename (the row it is placed under), add a variant.
    std::function<void()> newFarm;
    std::function<void(CL_Agriculteur& farm)> copyFarm;
    std::function<void(CL_Agriculteur& farm, int row)> renameFarm;
    std::function<void(CL_Agriculteur& farm)> addVariant;
    std::function<void()> closeFarmDialog;
    // The classification window: its sort order shown, a sort by classification,
    // and whether it changed the classifications since (the change is taken).
    std::function<void()> showSortOrder;
    std::function<void()> sortByClassification;
    std::function<bool()> takeClassificationChange;
    // Windows that the list closes when it becomes active.
    std::function<void()> closeCompanions;
    // The notes editor: the farm it follows (null: none), shown or closed, and the
    // notes of the farm list.
    std::function<void(CL_Agriculteur* farm)> notesFollow;
    std::function<void()> showNotes;
    std::function<void()> closeNotes;
    std::function<void()> editListNotes;
    // Writes the data file; the program's data file unless replaced.
    std::function<bool()> writeDataFile;
    // The grid takes the focus after a deletion or a pruning.
    std::function<void()> focusGrid;
};

// The farm list without widgets: the grid of farms (with their variants or not)
// and classification values, and the commands on the farm of the cursor row.
class FarmListEditor {
public:
    explicit FarmListEditor(DataSet& data);
    FarmListEditor(const FarmListEditor&) = delete;
    FarmListEditor& operator=(const FarmListEditor&) = delete;
    virtual ~FarmListEditor() = default;

    tarvel::platform::GridModel GrilleAgri{6, 2, 0, 1};
    // Radio groups: variants "Visibles" / "Non Visibles", notes "Visible" / "Non
    // Visible", sorting "Alphabétique" / "A la demande"; each as designed.
    bool VoirVariantes = false;
    bool notesShown = false;
    bool alphabeticalOrder = false;
    int LargeurCol0 = 240;
    // When not 0 the next activation keeps the grid as it is.
    int GarderGrille = 0;
    FarmListHooks hooks;

    enum class Command { Data, New, Copy, Rename, Variants, Delete, Prune, Sort, NoteSwitch, Notes };
    // Whether the command can run: its window is there.
    bool offered(Command c) const;

    void FormActivate();
    void AfficheGrille();
    // The title row in the language in force.
    void titleRow();
    void SelectionneEnCours();
    // The farm of a row; null on an empty or title row, and while the rows wait to be
    // filled again (a farm went, or the data were replaced, since they were filled).
    CL_Agriculteur* farmOfRow(int row) const;
    CL_Agriculteur* rowFarm() const { return farmOfRow(GrilleAgri.Row()); }
    // Before a command: the rows filled again when farms went or the data were
    // replaced since, the cursor kept on its farm. The cursor's farm; null when
    // there is none, or when it went.
    CL_Agriculteur* cursorFarm();

    void GrilleAgriClick();
    void BtDonneesClick();
    void BtNouveauClick();
    void BtCopierClick();
    void BtModifieClick();
    void BtVarianteClick();
    void BtSupprimerClick();
    void BtElaguerClick();
    void RGVarianteClick(bool visible);
    void RGNoteClick(bool visible);
    void RGClasserCritereClick(bool alphabetical) { alphabeticalOrder = alphabetical; }
    void BtBnClasserClick();
    void BtBnNotesClick();
    // The window closes: the notes editor and the farm dialog with it.
    void FormClose();

    // The texts the list shows, from its table section.
    static std::string text(const char* key);
    static std::string sharedText(const char* key);

private:
    DataSet& data_;
    ListedRows<CL_Agriculteur> listed_{data_, "farm list"};

    // The farm of the cursor row, or the message "L_PasAgri" and null.
    CL_Agriculteur* farmOrSay();
    bool ask(const std::string& question);
    // The farm taken before a question, found again after it; when it went, told so,
    // the rows filled again, and null.
    CL_Agriculteur* stillThereAfterQuestion(const model::HeldRecord<CL_Agriculteur>& held);
    // A set lists the farm: told so, true.
    bool refusedAsUsed(const CL_Agriculteur& farm);
    void afterRemoval(const model::HeldRecord<CL_Agriculteur>& held, bool keptForSet);
};

}  // namespace tarvel::ui
