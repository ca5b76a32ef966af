#include "farmlist/farm_list_editor.h"

#include <algorithm>

#include "collation.h"
#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "datafile/CL_ES.h"
#include "farm/farm_list.h"
#include "forms/manager_list_editor.h"
#include "forms/record_editors.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/DataSet.h"

namespace tarvel::ui {

namespace {

constexpr const char* kSection = "GereAgriFrm";
constexpr int kNarrowColumn = 40;
constexpr int kKindColumn = 90;

}  // namespace

std::string FarmListEditor::text(const char* key) { return messageOrKey(kSection, key); }
std::string FarmListEditor::sharedText(const char* key) { return messageOrKey("CL_Trad", key); }

FarmListEditor::FarmListEditor(DataSet& data) : data_(data) {
    setUpManagerList(GrilleAgri, "GrilleAgri");
    hooks.writeDataFile = [this] { return writeOpenDataFile(data_); };
}

bool FarmListEditor::offered(Command c) const {
    switch (c) {
    case Command::Data: return static_cast<bool>(hooks.openFarm);
    case Command::New: return static_cast<bool>(hooks.newFarm);
    case Command::Copy: return static_cast<bool>(hooks.copyFarm);
    case Command::Rename: return static_cast<bool>(hooks.renameFarm);
    case Command::Variants: return static_cast<bool>(hooks.addVariant);
    case Command::Delete:
    case Command::Prune: return true;
    case Command::Sort: return alphabeticalOrder || hooks.sortByClassification;
    case Command::NoteSwitch: return hooks.showNotes && hooks.closeNotes;
    case Command::Notes: return static_cast<bool>(hooks.editListNotes);
    }
    return false;
}

void FarmListEditor::FormActivate() {
    if (hooks.closeCompanions) hooks.closeCompanions();
    if (GarderGrille == 0) {
        if (hooks.showSortOrder) hooks.showSortOrder();
        AfficheGrille();
        if (GrilleAgri.Row() < 1) GrilleAgri.setRow(1);
        if (hooks.resetFarmWindow) hooks.resetFarmWindow();
        SelectionneEnCours();
    }
    if (hooks.takeClassificationChange && hooks.takeClassificationChange()) AfficheGrille();
}

void FarmListEditor::AfficheGrille() {
    const std::vector<CL_Agriculteur*> farms = tarvel::farm::listedFarms(data_, VoirVariantes);
    const CL_Vecteur<CL_Categorie>& kinds = data_.V_CatTypeZone;
    GrilleAgri.clearRows(1);
    for (int c = 0; c < GrilleAgri.ColCount(); ++c) GrilleAgri.clearObject(c, 0);
    int rows = 2;
    if (data_.V_Agriculteur.Nbelt > 0) {
        // With variants every farm has its row; later series elements leave theirs empty.
        const int listed = VoirVariantes ? data_.V_Agriculteur.Nbelt : static_cast<int>(farms.size());
        rows = std::max(listed, static_cast<int>(farms.size())) + 1;
    }
    GrilleAgri.setRowCount(rows);
    GrilleAgri.setColCount(kinds.Nbelt + tarvel::farm::kFarmListFixedColumns);
    GrilleAgri.setColWidth(0, LargeurCol0);
    for (int c = 1; c < tarvel::farm::kFarmListFixedColumns; ++c) GrilleAgri.setColWidth(c, kNarrowColumn);
    titleRow();
    for (int k = 0; k < kinds.Nbelt; ++k) {
        const int c = tarvel::farm::kFarmListFixedColumns + k;
        GrilleAgri.setColWidth(c, kKindColumn);
        GrilleAgri.setCell(c, 0, kinds[k]->Nom);
        GrilleAgri.setObject(c, 0, kinds[k]);
    }
    int row = 1;
    listed_.clear();
    for (CL_Agriculteur* f : farms) {
        const std::vector<std::string> cells = tarvel::farm::farmListCells(*f, kinds);
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) GrilleAgri.setCell(c, row, cells[c]);
        GrilleAgri.setObject(0, row, f);
        listed_.add(*f, data_);
        ++row;
    }
    listed_.filled();
}

CL_Agriculteur* FarmListEditor::cursorFarm() { return listed_.atCursor(GrilleAgri, data_, [this] { AfficheGrille(); }); }

void FarmListEditor::titleRow() {
    GrilleAgri.setCell(0, 0, sharedText("L_Agri"));
    GrilleAgri.setCell(1, 0, text("L_NbVar"));
    GrilleAgri.setCell(2, 0, text("L_NoVar"));
    GrilleAgri.setCell(3, 0, messageOr(kSection, "L_Duree", "Duree"));
}

CL_Agriculteur* FarmListEditor::farmOfRow(int row) const {
    if (row < 1 || row >= GrilleAgri.RowCount() || listed_.stale(data_)) return nullptr;
    return GrilleAgri.Objects<CL_Agriculteur>(0, row);
}

void FarmListEditor::SelectionneEnCours() {
    if (!data_.AgriEnCours) return;
    for (int r = 1; r < GrilleAgri.RowCount(); ++r) {
        if (farmOfRow(r) != data_.AgriEnCours) continue;
        if (hooks.notesFollow) hooks.notesFollow(data_.AgriEnCours);
        if (notesShown && hooks.showNotes) hooks.showNotes();
        GrilleAgri.setRow(r);
        return;
    }
}

void FarmListEditor::GrilleAgriClick() {
    CL_Agriculteur* farm = cursorFarm();
    data_.AgriEnCours = farm;
    if (hooks.notesFollow) hooks.notesFollow(farm);
    if (farm && notesShown && hooks.showNotes) hooks.showNotes();
}

CL_Agriculteur* FarmListEditor::farmOrSay() {
    CL_Agriculteur* farm = cursorFarm();
    if (!farm) dialogs().message(text("L_PasAgri"), "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return farm;
}

bool FarmListEditor::ask(const std::string& question) {
    return dialogs().message(question, sharedText("L_SupT"), Dialogs::Buttons::YesNo, Dialogs::Icon::Warning) ==
           Dialogs::Answer::Yes;
}

void FarmListEditor::BtDonneesClick() {
    if (!hooks.openFarm) return;
    CL_Agriculteur* farm = farmOrSay();
    if (!farm) return;
    const std::string head = farm->Nom.substr(0, 5);
    farm->Synthese = head == "TOTAL" ? 1 : head == "MOYEN" ? 2 : 0;
    if (hooks.closeNotes) hooks.closeNotes();
    hooks.openFarm(*farm);
}

void FarmListEditor::BtNouveauClick() {
    if (hooks.newFarm) hooks.newFarm();
}

void FarmListEditor::BtCopierClick() {
    if (!hooks.copyFarm) return;
    if (CL_Agriculteur* farm = farmOrSay()) hooks.copyFarm(*farm);
}

void FarmListEditor::BtModifieClick() {
    if (!hooks.renameFarm) return;
    if (CL_Agriculteur* farm = farmOrSay()) hooks.renameFarm(*farm, GrilleAgri.Row());
}

void FarmListEditor::BtVarianteClick() {
    if (!hooks.addVariant) return;
    if (CL_Agriculteur* farm = farmOrSay()) hooks.addVariant(*farm);
}

void FarmListEditor::afterRemoval(const model::HeldRecord<CL_Agriculteur>& held, bool keptForSet) {
    AfficheGrille();
    // The cursor stays on its farm when it is still listed, else on no farm: the row
    // number now shows another one.
    const CL_Agriculteur* kept = held.find(data_);
    int at = 0;
    for (int r = 1; r < GrilleAgri.RowCount() && kept && !at; ++r)
        if (farmOfRow(r) == kept) at = r;
    GrilleAgri.setRow(at);
    if (hooks.focusGrid) hooks.focusGrid();
    // Said once, after the whole run.
    if (keptForSet)
        dialogs().message(text("L_VarUtilisees"), sharedText("L_SupT"), Dialogs::Buttons::Ok,
                          Dialogs::Icon::Information);
}

CL_Agriculteur* FarmListEditor::stillThereAfterQuestion(const model::HeldRecord<CL_Agriculteur>& held) {
    // The farm may have gone while the question was open (or another taken its address).
    if (CL_Agriculteur* farm = held.find(data_)) return farm;
    dialogs().message(wentMeanwhileText(), sharedText("L_SupT"), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    AfficheGrille();
    return nullptr;
}

bool FarmListEditor::refusedAsUsed(const CL_Agriculteur& farm) {
    if (!tarvel::farm::usedBySet(farm, data_)) return false;
    dialogs().message(sharedText("L_Utilise"), sharedText("L_SupT"), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return true;
}

void FarmListEditor::BtSupprimerClick() {
    CL_Agriculteur* farm = cursorFarm();
    if (!farm || refusedAsUsed(*farm)) return;
    const bool withVariants = !farm->LstVariante.empty();
    const model::HeldRecord<CL_Agriculteur> held(farm, data_);
    if (!ask(withVariants ? messageOr(kSection, "L_SupToutesVar", "Supprimer TOUTES les variantes") : text("L_SupQ") + farm->Nom + "  ?")) return;
    farm = stillThereAfterQuestion(held);
    // What was checked before the answer is checked again: a set may list it now, and
    // the question asked may no longer be the one its variants call for.
    if (!farm || refusedAsUsed(*farm)) return;
    if (farm->LstVariante.empty() == withVariants) {
        dialogs().message(wentMeanwhileText(), sharedText("L_SupT"), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        AfficheGrille();
        return;
    }
    const tarvel::farm::FarmRemoval done = tarvel::farm::deleteFarm(*farm, data_);
    // The counts and numbers the next reading would give, at once.
    numberVariants(data_.V_Agriculteur);
    // A farm without variants is gone for good at once; a pruned tree waits for the next store.
    if (!withVariants && hooks.writeDataFile) hooks.writeDataFile();
    afterRemoval(held, done.keptForSet);
}

void FarmListEditor::BtElaguerClick() {
    CL_Agriculteur* farm = cursorFarm();
    if (!farm) return;
    const model::HeldRecord<CL_Agriculteur> held(farm, data_);
    if (!ask(text("L_Elaguer") + farm->NomComplet() + "  ?")) return;
    farm = stillThereAfterQuestion(held);
    if (!farm) return;
    const tarvel::farm::FarmRemoval done = tarvel::farm::Elaguer(*farm, data_);
    numberVariants(data_.V_Agriculteur);
    afterRemoval(held, done.keptForSet);
}

void FarmListEditor::RGVarianteClick(bool visible) {
    VoirVariantes = visible;
    AfficheGrille();
}

void FarmListEditor::RGNoteClick(bool visible) {
    notesShown = visible;
    if (!data_.AgriEnCours) return;
    if (hooks.notesFollow) hooks.notesFollow(data_.AgriEnCours);
    if (!visible) {
        if (hooks.closeNotes) hooks.closeNotes();
        return;
    }
    if (hooks.showNotes) hooks.showNotes();
    GarderGrille = 1;
}

void FarmListEditor::BtBnClasserClick() {
    if (!alphabeticalOrder) {
        if (hooks.sortByClassification) hooks.sortByClassification();
        return;
    }
    tarvel::farm::TriAlpha(data_.V_Agriculteur, tarvel::platform::compareTextsAlike);
    AfficheGrille();
}

void FarmListEditor::BtBnNotesClick() {
    if (hooks.editListNotes) hooks.editListNotes();
}

void FarmListEditor::FormClose() {
    if (hooks.closeNotes) hooks.closeNotes();
    if (hooks.closeFarmDialog) hooks.closeFarmDialog();
    LargeurCol0 = GrilleAgri.ColWidths(0);
}

}  // namespace tarvel::ui
