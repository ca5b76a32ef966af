#include "sets/set_manager_editor.h"

#include <algorithm>

#include "collation.h"
#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/entered_name.h"
#include "datafile/CL_ES.h"
#include "farm/set_list.h"
#include "forms/manager_list_editor.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"
#include "sets/set_editor.h"
#include "tree_model.h"

namespace tarvel::ui {

namespace set_manager_local {

constexpr const char* kSetManagerSection = "GereEnsembleFrm";
constexpr int kSetNameWidth = 120;
constexpr int kSetNumberWidth = 40;
constexpr int kSyntheticTotal = 1;
constexpr int kSyntheticMean = 2;
constexpr int kSetResultsMode = 3;

}  // namespace set_manager_local
using namespace set_manager_local;

std::string SetManagerEditor::text(const char* key) { return messageOrKey(kSetManagerSection, key); }

SetManagerEditor::SetManagerEditor(DataSet& data)
    : data_(data) {
    follower_.answer([this](const model::DataMoved& moved) {
        if (!listFilled_ || !moved.lost({model::RecordKind::Set})) return;
        const int row = GrilleEns.Row();
        const bool onSet = row >= 1 && row < GrilleEns.RowCount() && GrilleEns.Objects<CL_Ensemble>(0, row);
        const CL_Ensemble* was = cursorSet();
        AfficheListe();
        // A cursor whose set went stands on no set until the user picks one: its row
        // number now shows another.
        if (const int r = rowOf(was)) GrilleEns.setRow(r);
        else if (onSet) GrilleEns.setRow(0);
    });
    setUpManagerList(GrilleEns, "GrilleEns");
    hooks.askName = [this](const std::string& caption, std::string& name) {
        return data_.Es && data_.Es->SaisirNom(caption, "", name);
    };
    hooks.writeDataFile = [this] { return writeOpenDataFile(data_); };
}

bool SetManagerEditor::offered(Command c) const {
    switch (c) {
    case Command::Results: return static_cast<bool>(hooks.showSetResults);
    case Command::TotalFarm:
    case Command::MeanFarm: return static_cast<bool>(hooks.buildSyntheticFarm);
    case Command::HeadCounts:
    case Command::New:
    case Command::Copy:
    case Command::Rename: return static_cast<bool>(hooks.openEditor);
    case Command::Delete: return hooks.openEditor && hooks.confirmDelete;
    // Without a current set it says so, window or not.
    case Command::Population: return true;
    case Command::Notes: return hooks.showSetNotes && hooks.closeSetNotes;
    }
    return false;
}

void SetManagerEditor::tell(const std::string& message) {
    dialogs().message(message, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

// ----- the list

void SetManagerEditor::FormActivate() {
    if (VientDe == "Main") {
        VientDe = "GereEnsemble";
        AfficheListe();
        if (GrilleEns.Row() < 1) GrilleEns.setRow(1);
        if (hooks.resetFarmWindow) hooks.resetFarmWindow();
        MontreEnCours();
    }
    progress = 0;
}

void SetManagerEditor::titleRow() {
    GrilleEns.setCell(0, 0, text("L_Ens"));
    GrilleEns.setCell(1, 0, text("L_NbVar"));
    GrilleEns.setCell(2, 0, text("L_NoVar"));
}

void SetManagerEditor::AfficheListe() {
    GrilleEns.clearRows(1);
    for (int r = 1; r < GrilleEns.RowCount(); ++r) GrilleEns.clearObject(0, r);
    tarvel::farm::sortSetsByName(data_, tarvel::platform::compareTexts);
    const bool shown = VariantesVisibles == 1;
    const std::vector<tarvel::farm::SetListRow> rows = tarvel::farm::setListRows(data_, shown);
    GrilleEns.setColCount(3);
    GrilleEns.setRowCount(rows.empty() ? 2 : static_cast<int>(rows.size()) + 1);
    GrilleEns.setColWidth(0, kSetNameWidth);
    GrilleEns.setColWidth(1, kSetNumberWidth);
    GrilleEns.setColWidth(2, kSetNumberWidth);
    titleRow();
    int r = 1;
    listed_.restart(data_);
    listFilled_ = true;
    for (const tarvel::farm::SetListRow& row : rows) {
        GrilleEns.setObject(0, r, row.set);
        listed_.link(r, row.set);
        GrilleEns.setCell(0, r, row.set->Nom);
        GrilleEns.setCell(1, r, std::to_string(row.variants));
        if (shown) GrilleEns.setCell(2, r, std::to_string(row.number));
        ++r;
    }
}

CL_Ensemble* SetManagerEditor::setOfRow(int row) const {
    if (row < 1 || row >= GrilleEns.RowCount()) return nullptr;
    // A set gone is never read, even before the step filled the rows again.
    CL_Ensemble* set = GrilleEns.Objects<CL_Ensemble>(0, row);
    return set && listed_.there(row, set, data_) ? set : nullptr;
}

int SetManagerEditor::rowOf(const CL_Ensemble* set) const {
    if (!set) return 0;
    for (int r = 1; r < GrilleEns.RowCount(); ++r)
        if (setOfRow(r) == set) return r;
    return 0;
}

void SetManagerEditor::MontreEnCours() {
    const int r = rowOf(data_.EnsembleEnCours);
    if (r == 0) return;
    GrilleEns.setRow(r);
    if (notesShown && hooks.showSetNotes) hooks.showSetNotes(data_.EnsembleEnCours);
}

void SetManagerEditor::GrilleEnsClick() {
    CL_Ensemble* set = cursorSet();
    if (!set) return;
    data_.EnsembleEnCours = set;
    if (notesShown && hooks.showSetNotes) hooks.showSetNotes(set);
}

void SetManagerEditor::RGVarianteClick(bool visible) {
    VariantesVisibles = visible ? 1 : 0;
    AfficheListe();
    MontreEnCours();
}

void SetManagerEditor::RGNoteClick(bool visible) {
    notesShown = visible;
    if (!visible) {
        if (hooks.closeSetNotes) hooks.closeSetNotes();
        return;
    }
    // The set the cursor shows, even when the row was never clicked (a fresh opening
    // without a current set): an empty notes window would take nothing typed.
    if (CL_Ensemble* set = cursorSet()) data_.EnsembleEnCours = set;
    if (hooks.showSetNotes) hooks.showSetNotes(data_.EnsembleEnCours);
}

// ----- the commands on the row's set

void SetManagerEditor::BtResulClick() {
    CL_Ensemble* set = cursorSet();
    if (!set || !hooks.showSetResults) return;
    data_.ModeResultat = kSetResultsMode;
    data_.EnsembleEnCours = set;
    hooks.showSetResults(*set);
}

void SetManagerEditor::BtUneExpClick() {
    CL_Ensemble* set = cursorSet();
    if (!set || !hooks.buildSyntheticFarm) return;
    data_.ModeResultat = kSyntheticTotal;
    hooks.buildSyntheticFarm(*set, kSyntheticTotal);
}

void SetManagerEditor::BtUneMoyClick() {
    CL_Ensemble* set = cursorSet();
    if (!set || !hooks.buildSyntheticFarm) return;
    data_.ModeResultat = kSyntheticMean;
    hooks.buildSyntheticFarm(*set, kSyntheticMean);
}

void SetManagerEditor::BtEffectifClick() {
    CL_Ensemble* set = cursorSet();
    if (!set || !hooks.openEditor) return;
    data_.EnsembleEnCours = set;
    hooks.openEditor(set, kSetHeadCounts);
}

bool SetManagerEditor::askFreeName(const std::string& caption, std::string& name, const std::string* unchanged) {
    if (!hooks.askName) return false;
    for (;;) {
        if (!hooks.askName(caption, name)) return false;
        // Kept as the file would keep it: trimmed, never empty nor with a control character.
        const names::EnteredName checked = names::checkName(name);
        if (!checked.ok()) {
            tell(names::nameRefusal(checked));
            continue;
        }
        name = checked.name;
        if (unchanged && name == *unchanged) return false;
        if (!tarvel::farm::setNameTaken(data_, name)) return true;
        tell(" " + name + "  " + text("L_Existe"));
    }
}

void SetManagerEditor::BtNouveauClick() {
    if (!hooks.openEditor) return;
    std::string name;
    if (!askFreeName("", name, nullptr)) return;
    // Not in V_Ensemble yet: the editor adds it when it stores, or frees it.
    auto* set = new CL_Ensemble;
    set->AgriTotal->setSmallEquipmentRate(data_.TvaImmo);
    set->Nom = name;
    data_.EnsembleEnCours = set;
    if (hooks.chooseNewSetFarms) hooks.chooseNewSetFarms(set);
    else hooks.openEditor(set, kSetNew);
}

void SetManagerEditor::BtCopierClick() {
    CL_Ensemble* source = cursorSet();
    if (!source || !hooks.openEditor) return;
    std::string name = source->Nom;
    if (!askFreeName(text("L_ACopierSous"), name, &source->Nom)) return;
    CL_Ensemble* copy = tarvel::farm::copySet(data_, *source, name);
    data_.EnsembleEnCours = copy;
    AfficheListe();
    GrilleEns.setRow(std::max(1, rowOf(copy)));
    hooks.openEditor(copy, kSetCopy);
}

void SetManagerEditor::BtRenommeClick() {
    CL_Ensemble* set = cursorSet();
    if (!set || !hooks.openEditor) return;
    data_.EnsembleEnCours = set;
    const std::string old = set->Nom;
    std::string name = old;
    if (!hooks.askName) return;
    for (;;) {
        if (!hooks.askName(text("L_Renommer"), name)) return;
        const names::EnteredName checked = names::checkName(name);
        if (!checked.ok()) {
            tell(names::nameRefusal(checked));
            continue;
        }
        name = checked.name;
        if (name == old) return;
        bool taken = false;
        // Its variants carry its name: they are renamed with it.
        for (const CL_Ensemble* s : data_.V_Ensemble)
            if (s && s->Nom == name && !tarvel::farm::inVariantTree(*set, *s)) taken = true;
        if (!taken) break;
        tell(" " + name + "  " + text("L_Existe"));
    }
    for (CL_Ensemble* s : data_.V_Ensemble)
        if (s && s != set && s->Nom == old && tarvel::farm::inVariantTree(*set, *s)) s->Nom = name;
    set->Nom = name;
    AfficheListe();
    GrilleEns.setRow(std::max(1, rowOf(set)));
    hooks.openEditor(set, kSetRename);
}

void SetManagerEditor::BtSupprimerClick() {
    CL_Ensemble* set = cursorSet();
    if (!set || !hooks.openEditor || !hooks.confirmDelete) return;
    data_.EnsembleEnCours = set;
    hooks.openEditor(set, kSetDelete);
    // On Yes the editor takes the set out, rebuilds this list and writes the file; the
    // cursor then stands on no set.
    if (!hooks.confirmDelete()) return;
    AfficheListe();
    GrilleEns.setRow(0);
}

void SetManagerEditor::BtBnEffectifsClick() {
    if (!data_.EnsembleEnCours) {
        tell(text("L_PasEnsemble"));
        return;
    }
    if (hooks.openPopulation) hooks.openPopulation(*data_.EnsembleEnCours);
}

void SetManagerEditor::FormClose() {
    if (hooks.closeSetNotes) hooks.closeSetNotes();
}

// ----- the variant tree

CL_Ensemble* SetManagerEditor::variantTreeSet() {
    CL_Ensemble* set = cursorSet();
    return set ? tarvel::farm::topSetOf(data_, *set) : nullptr;
}

namespace set_manager_local {

using tarvel::platform::Payload;
using tarvel::platform::TreeModel;
using tarvel::platform::TreeNode;

void addVariantNodes(TreeModel& tree, TreeNode* node, CL_Ensemble& set) {
    for (EntreeEnsemble* e : set.LstVariante) {
        if (!e->Ensemble) continue;
        TreeNode* child = tree.AddChild(node, std::to_string(e->Ensemble->NoVariante), Payload::of(e->Ensemble));
        addVariantNodes(tree, child, *e->Ensemble);
    }
    tree.AddChild(node, kNewVariantEntry, Payload::of(&set));
}

}  // namespace set_manager_local

void SetManagerEditor::fillVariantTree(TreeModel& tree, CL_Ensemble& set) {
    tree.BeginUpdate();
    tree.Clear();
    set.NoVariante = 0;
    numberSetVariantsOf(set);
    TreeNode* top = tree.AddChild(nullptr, set.Nom, Payload::of(&set));
    addVariantNodes(tree, top, set);
    tree.FullExpand();
    tree.EndUpdate();
    treeSets_.clear();
    for (const TreeNode* n : tree.nodesInOrder()) treeSets_.emplace_back(n->Objects<CL_Ensemble>(), data_);
}

CL_Ensemble* SetManagerEditor::variantTreeChosen(TreeModel& tree, TreeNode* node) {
    if (!node || node->Text() != kNewVariantEntry) return nullptr;
    // The set of the node, found again by its identity after removals elsewhere.
    const std::vector<TreeNode*> nodes = tree.nodesInOrder();
    const auto at = static_cast<size_t>(std::find(nodes.begin(), nodes.end(), node) - nodes.begin());
    CL_Ensemble* parent = at < treeSets_.size() ? treeSets_[at].find(data_) : nullptr;
    if (!parent) {
        // Its set went: the "Variantes" button fills the tree again.
        tree.Clear();
        treeSets_.clear();
        return nullptr;
    }
    CL_Ensemble* top = tarvel::farm::topSetOf(data_, *parent);
    // Numbered from the tree as it stands, whatever the list showed last.
    top->NoVariante = 0;
    numberSetVariantsOf(*top);
    CL_Ensemble* variant = tarvel::farm::makeSetVariant(data_, *parent);
    if (hooks.writeDataFile) hooks.writeDataFile();
    fillVariantTree(tree, *top);
    for (TreeNode* n : tree.nodesInOrder())
        if (n->Text() != kNewVariantEntry && n->Objects<CL_Ensemble>() == variant) tree.setSelected(n);
    AfficheListe();
    return variant;
}

}  // namespace tarvel::ui
