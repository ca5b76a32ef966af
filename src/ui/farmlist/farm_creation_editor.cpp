#include "farmlist/farm_creation_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/dialogs.h"
#include "common/entered_name.h"
#include "common/text.h"
#include "farm/farm_creation.h"
#include "farm/farm_list.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"

namespace tarvel::ui {

namespace {

constexpr const char* kFarmDialogSection = "NouvAgriFrm";
constexpr int kFarmDialogNameWidth = 240;
constexpr int kFarmDialogNarrowWidth = 40;
constexpr int kFarmDialogKindWidth = 90;

void addVariants(tarvel::platform::TreeModel& tv, tarvel::platform::TreeNode* node, CL_Agriculteur& f, int depth) {
    // A damaged list that loops back stops at a depth no real tree reaches.
    constexpr int kDeepest = 64;
    if (depth < kDeepest)
        for (EntreeVariante* e : f.LstVariante) {
            if (!e || !e->Agri) continue;
            tarvel::platform::TreeNode* child =
                tv.AddChild(node, std::to_string(tarvel::farm::variantNumberShown(*e->Agri)),
                            tarvel::platform::Payload::of(e->Agri));
            addVariants(tv, child, *e->Agri, depth + 1);
        }
    tv.AddChild(node, kNewVariantNode, tarvel::platform::Payload::of(&f));
}

}  // namespace

void RemplirTVVariantes(tarvel::platform::TreeModel& tv, CL_Agriculteur& farm) {
    tv.BeginUpdate();
    tv.Clear();
    tarvel::platform::TreeNode* root = tv.AddChild(nullptr, farm.Nom, tarvel::platform::Payload::of(&farm));
    addVariants(tv, root, farm, 0);
    tv.FullExpand();
    tv.EndUpdate();
}

FarmCreationEditor::FarmCreationEditor(EditorServices services)
    : services_(std::move(services)) {
    GrilleAgri.setName("GrilleAgri");
    tarvel::platform::GridOptions options = GrilleAgri.Options();
    options.editing = true;
    options.rowSelect = false;
    GrilleAgri.setOptions(options);
    // The name and the variant columns are not typed into: the name goes through its entry.
    for (int c = 0; c < kFirstKindColumn; ++c) GrilleAgri.setKeyFilter(c, [](char& key) { key = 0; });
    GrilleAgri.OnClick = [this] { GrilleAgriClick(); };
    // A click on the cell the cursor is on moves nothing: a double click asks again.
    GrilleAgri.OnDblClick = [this] { GrilleAgriClick(); };
    GrilleAgri.OnCellChanged = [this](int col, int row) {
        if (!filling_ && row >= 1 && col >= kFirstKindColumn) modified = true;
    };
}

std::string FarmCreationEditor::text(const char* key) const { return services_.text(kFarmDialogSection, key); }

void FarmCreationEditor::holdFarm(CL_Agriculteur* f) {
    farm_.hold(f, services_.data);
    follower_.see();
}

void FarmCreationEditor::fillTree(CL_Agriculteur& f) {
    RemplirTVVariantes(*tree, f);
    nodes_.clear();
    for (tarvel::platform::TreeNode* n : tree->nodesInOrder())
        nodes_.emplace_back(n->Objects<CL_Agriculteur>(), services_.data);
}

FarmCreationEditor::CellKey FarmCreationEditor::keyOf(int col, int row) const {
    CellKey key;
    if (row >= 1 && row <= static_cast<int>(rows_.size())) key.farm = rows_[static_cast<size_t>(row - 1)].id();
    const int k = col - kFirstKindColumn;
    if (k >= 0 && k < static_cast<int>(kinds_.size())) key.kind = kinds_[static_cast<size_t>(k)].id();
    else key.column = col;
    return key;
}

bool FarmCreationEditor::cellOf(const CellKey& key, int& col, int& row) const {
    for (int r = 1; r < GrilleAgri.RowCount(); ++r)
        for (int c = 0; c < GrilleAgri.ColCount(); ++c)
            if (keyOf(c, r) == key) {
                col = c;
                row = r;
                return true;
            }
    return false;
}

bool FarmCreationEditor::cursorBackTo(const CellKey& key) {
    int col = 0, row = 0;
    if (!cellOf(key, col, row)) return false;
    if (col != GrilleAgri.Col() || row != GrilleAgri.Row()) GrilleAgri.setCursor(col, row);
    return true;
}

void FarmCreationEditor::letGoOfFarm() {
    // Its farm went: the dialog has nothing left to store.
    farm_.letGo();
    modified = false;
    renameVariants_ = false;
    tree->Clear();
    nodes_.clear();
    rows_.clear();
    values_.clear();
    filling_ = true;
    GrilleAgri.clearRows(1);
    GrilleAgri.setRowCount(2);
    filling_ = false;
    if (hooks.rowsChanged) hooks.rowsChanged();
}

void FarmCreationEditor::followData(const model::DataMoved& moved) {
    using model::RecordKind;
    if (!moved.lost({RecordKind::Farm, RecordKind::Category, RecordKind::Item})) return;
    const DataSet& d = services_.data;
    CL_Agriculteur* f = farm();
    if (mode != kNew && !f) {
        letGoOfFarm();
        return;
    }
    if (!prepared) return;
    const CellKey current = keyOf(GrilleAgri.Col(), GrilleAgri.Row());
    // What the user typed or picked stays in the cell of the same farm and kind.
    std::map<CellKey, CellShown> shown;
    for (int r = 1; r < GrilleAgri.RowCount(); ++r)
        for (int c = 0; c < GrilleAgri.ColCount(); ++c) {
            if (c != 0 && c < kFirstKindColumn) continue;  // the variant counts and numbers are shown again
            const auto value = values_.find({c, r});
            shown[keyOf(c, r)] = {GrilleAgri.Cells(c, r), value == values_.end() ? model::HeldRecord<CL_Item>()
                                                                                 : value->second};
        }
    // Farms, kinds and values may have gone: the tree, columns and rows show those left.
    layOut();
    if (mode == kVariants && f) {
        fillTree(*f);
        if (hooks.treeFilled) hooks.treeFilled();
        fillVariantRows();
    } else {
        filling_ = true;
        GrilleAgri.setRowCount(2);
        filling_ = false;
        fillRow(1, mode == kNew ? nullptr : f);
        if (hooks.rowsChanged) hooks.rowsChanged();
    }
    filling_ = true;
    for (int r = 1; r < GrilleAgri.RowCount(); ++r)
        for (int c = 0; c < GrilleAgri.ColCount(); ++c) {
            const auto was = shown.find(keyOf(c, r));
            if (was == shown.end()) continue;
            GrilleAgri.setCell(c, r, was->second.text);
            if (c >= kFirstKindColumn) setValue(c, r, was->second.value.find(d));
        }
    filling_ = false;
    // The cursor stays on the cell it was on; when that went, the value picked for it
    // has nowhere to go and the cursor is put back where the dialog starts.
    if (cursorBackTo(current)) return;
    if (hooks.hidePicker) hooks.hidePicker();
    if (GrilleAgri.RowCount() > 1 && GrilleAgri.ColCount() > 1) GrilleAgri.setCursor(1, 1);
}

void FarmCreationEditor::open(int newMode, CL_Agriculteur* target) {
    mode = newMode;
    holdFarm(newMode == kNew ? nullptr : target);
    prepared = false;
    renameVariants_ = false;
    if (mode == kVariants && target) {
        fillTree(*target);
        if (hooks.treeFilled) hooks.treeFilled();
    }
}

bool FarmCreationEditor::askFirstName() {
    if (!prepared) FormActivate();
    if (mode != kNew && mode != kCopy) return true;
    return VerifNom();
}

std::string FarmCreationEditor::caption() const {
    const CL_Agriculteur* f = farm();
    const std::string name = f ? f->Nom : std::string();
    switch (mode) {
    case kNew: return newFarmCaption;
    case kCopy: return text("L_CopieDe") + name;
    case kRename: return text("L_Modifier") + name;
    case kVariants: return text("L_VarDe") + name;
    }
    return newFarmCaption;
}

std::string FarmCreationEditor::treeCaption() const {
    const CL_Agriculteur* f = farm();
    return services_.text("GereAgriFrm", "L_VarDe") + (f ? f->Nom : std::string());
}

void FarmCreationEditor::titleRow() {
    const bool was = filling_;
    filling_ = true;
    GrilleAgri.setCell(0, 0, text("L_Agri"));
    GrilleAgri.setCell(1, 0, text("L_NbVar"));
    GrilleAgri.setCell(2, 0, text("L_NoVar"));
    filling_ = was;
}

void FarmCreationEditor::layOut() {
    const CL_Vecteur<CL_Categorie>& kinds = services_.data.V_CatTypeZone;
    filling_ = true;
    GrilleAgri.clearRows(1);
    rows_.clear();
    values_.clear();
    kinds_.clear();
    GrilleAgri.setColCount(kFirstKindColumn + kinds.Nbelt);
    GrilleAgri.setColWidth(0, kFarmDialogNameWidth);
    GrilleAgri.setColWidth(1, kFarmDialogNarrowWidth);
    GrilleAgri.setColWidth(2, kFarmDialogNarrowWidth);
    titleRow();
    for (int k = 0; k < kinds.Nbelt; ++k) {
        const int c = kFirstKindColumn + k;
        GrilleAgri.setColWidth(c, kFarmDialogKindWidth);
        GrilleAgri.setCell(c, 0, kinds[k]->Nom);
        GrilleAgri.setObject(c, 0, kinds[k]);
        kinds_.emplace_back(kinds[k], services_.data);
    }
    filling_ = false;
}

void FarmCreationEditor::setValue(int col, int row, CL_Item* value) {
    GrilleAgri.setObject(col, row, value);
    if (value)
        values_[{col, row}].hold(value, services_.data);
    else
        values_.erase({col, row});
}

CL_Item* FarmCreationEditor::valueAt(int col, int row) const {
    const auto it = values_.find({col, row});
    return it == values_.end() ? nullptr : it->second.find(services_.data);
}

void FarmCreationEditor::fillRow(int row, CL_Agriculteur* f) {
    filling_ = true;
    if (static_cast<int>(rows_.size()) < row) rows_.resize(static_cast<size_t>(row));
    rows_[static_cast<size_t>(row - 1)].hold(f, services_.data);
    GrilleAgri.setObject(0, row, f);
    GrilleAgri.setCell(0, row, f ? f->Nom : std::string());
    GrilleAgri.setCell(1, row, f ? std::to_string(f->NbVariante) : std::string());
    GrilleAgri.setCell(2, row, f ? std::to_string(tarvel::farm::variantNumberShown(*f)) : std::string());
    const CL_Vecteur<CL_Categorie>& kinds = services_.data.V_CatTypeZone;
    for (int k = 0; k < kinds.Nbelt; ++k) {
        const int c = kFirstKindColumn + k;
        CL_Item* value = f ? tarvel::farm::classificationValue(*f, kinds[k]) : nullptr;
        GrilleAgri.setCell(c, row, value ? value->Nom : std::string(f ? tarvel::farm::kNoClassification : ""));
        setValue(c, row, value);
    }
    filling_ = false;
}

void FarmCreationEditor::fillVariantRows() {
    const std::vector<CL_Agriculteur*> rows = tarvel::farm::farmAndVariants(*farm());
    filling_ = true;
    GrilleAgri.clearRows(1);
    rows_.clear();
    values_.clear();
    GrilleAgri.setRowCount(static_cast<int>(rows.size()) + 1);
    filling_ = false;
    for (size_t i = 0; i < rows.size(); ++i) fillRow(static_cast<int>(i) + 1, rows[i]);
    if (hooks.rowsChanged) hooks.rowsChanged();
}

void FarmCreationEditor::FormActivate() {
    if (prepared) return;
    modified = false;
    prepared = true;
    if (hooks.captionChanged) hooks.captionChanged();
    follower_.see();
    layOut();
    if (mode == kVariants && farm()) {
        fillVariantRows();
    } else {
        filling_ = true;
        GrilleAgri.setRowCount(2);
        filling_ = false;
        fillRow(1, mode == kNew ? nullptr : farm());
        if (hooks.rowsChanged) hooks.rowsChanged();
    }
    // Off the name: a click on it starts the name entry.
    GrilleAgri.setCursor(1, 1);
}

bool FarmCreationEditor::VerifNom() {
    CL_Agriculteur* farm = this->farm();
    std::string proposal, former, title;
    switch (mode) {
    case kNew: title = caption(); break;
    case kCopy:
        if (!farm) return false;
        proposal = tarvel::farm::copyNameProposal(farm->Nom);
        former = farm->Nom;
        title = text("L_ACopSous");
        break;
    case kRename:
        if (!farm) return false;
        proposal = former = farm->Nom;
        title = text("L_ModNomEn");
        break;
    default: return false;
    }
    std::string name = proposal;
    if (!services_.enterName(title, proposal, name)) return false;
    // Compared and shown as stored: without the blanks around it, never empty nor
    // with a control character.
    const names::EnteredName checked = names::checkName(name);
    if (!checked.ok()) {
        services_.tell(names::nameRefusal(checked), text("L_Erreur"), Dialogs::Icon::Warning);
        return false;
    }
    name = checked.name;
    if (name == former) return false;
    if (tarvel::farm::farmNameTaken(name, services_.data)) {
        services_.tell(" " + name + "  " + text("L_Existe"), text("L_Erreur"), Dialogs::Icon::Warning);
        return false;
    }
    modified = true;
    filling_ = true;
    GrilleAgri.setCell(0, 1, name);
    filling_ = false;
    if (mode == kRename && !farm->LstVariante.empty())
        renameVariants_ = services_.askYesNo(text("L_ModNomVar"), text("L_VAR"), Dialogs::Icon::Question);
    return true;
}

bool FarmCreationEditor::rowValues(std::vector<CL_Item*>& values) {
    const CL_Vecteur<CL_Categorie>& kinds = services_.data.V_CatTypeZone;
    values.clear();
    for (int c = kFirstKindColumn; c < GrilleAgri.ColCount(); ++c) {
        const int k = c - kFirstKindColumn;
        if (k >= kinds.Nbelt) break;
        const std::string typed = tarvel::text::trimmed(GrilleAgri.Cells(c, 1));
        if (typed.empty() || typed == tarvel::farm::kNoClassification) continue;
        CL_Item* value = valueAt(c, 1);
        if (!value || value->Nom != typed) value = tarvel::farm::classificationValueNamed(services_.data, kinds[k], typed);
        if (!value) {
            services_.tell(text("L_ValInconnue") + " : " + kinds[k]->Nom + "  \"" + typed + "\"", text("L_Erreur"),
                           Dialogs::Icon::Warning);
            GrilleAgri.setCursor(c, 1);
            return false;
        }
        values.push_back(value);
    }
    return true;
}

bool FarmCreationEditor::BtOKClick() {
    CL_Agriculteur* farm = this->farm();
    if (modified) {
        std::vector<CL_Item*> values;
        if (!rowValues(values)) return false;
        // The name cell may have been typed into: checked as an entered name is.
        const names::EnteredName checked = names::checkName(GrilleAgri.Cells(0, 1));
        if (mode != kVariants && !checked.ok()) {
            services_.tell(names::nameRefusal(checked), text("L_Erreur"), Dialogs::Icon::Warning);
            GrilleAgri.setCursor(0, 1);
            return false;
        }
        const std::string& name = checked.name;
        DataSet& data = services_.data;
        CL_Agriculteur* done = nullptr;
        switch (mode) {
        case kNew: done = &tarvel::farm::createFarm(name, data); break;
        case kCopy:
            if (farm) done = &tarvel::farm::copyFarm(*farm, name, data);
            break;
        case kRename:
            if (farm) {
                tarvel::farm::renameFarm(*farm, name);
                if (renameVariants_) tarvel::farm::renameVariants(*farm);
                done = farm;
            }
            break;
        case kVariants:
            if (farm) {
                fillTree(*farm);
                if (hooks.treeFilled) hooks.treeFilled();
                done = farm;
            }
            break;
        }
        if (done) {
            done->LstCritere = values;
            data.AgriEnCours = done;
            if (hooks.stored) hooks.stored(*done);
            services_.writeFile();
            holdFarm(done);
        }
        modified = false;
        renameVariants_ = false;
    }
    if (hooks.closeCompanions) hooks.closeCompanions();
    return true;
}

void FarmCreationEditor::BtPasOkClick() {
    modified = false;
    renameVariants_ = false;
    if (hooks.closeCompanions) hooks.closeCompanions();
}

bool FarmCreationEditor::FormCloseQuery() {
    if (modified) {
        switch (services_.dialogs.message(services_.text("CL_Trad", "L_DonModifQ"), "MODIFICATION",
                                          Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Warning)) {
        case Dialogs::Answer::Yes: return BtOKClick();
        case Dialogs::Answer::Cancel: return false;
        default:
            modified = false;
            renameVariants_ = false;
            break;
        }
    }
    if (hooks.closeCompanions) hooks.closeCompanions();
    return true;
}

void FarmCreationEditor::GrilleAgriClick() {
    const int col = GrilleAgri.Col();
    if (col == 0) {
        if (hooks.hidePicker) hooks.hidePicker();
        VerifNom();
        return;
    }
    if (col < kFirstKindColumn) return;
    CL_Categorie* kind = kinds_[static_cast<size_t>(col - kFirstKindColumn)].find(services_.data);
    if (kind && hooks.pickValue) hooks.pickValue(*kind);
}

void FarmCreationEditor::valuePicked(CL_Item& value) {
    const int col = GrilleAgri.Col(), row = GrilleAgri.Row();
    if (col < kFirstKindColumn || row < 1 || col >= GrilleAgri.ColCount() || row >= GrilleAgri.RowCount()) return;
    GrilleAgri.setCell(col, row, value.Nom);
    setValue(col, row, &value);
    modified = true;
}

void FarmCreationEditor::BtBnNotesClick() {
    if (CL_Agriculteur* f = farmOfRow(GrilleAgri.Row()); f && hooks.editNotes) hooks.editNotes(*f);
}

CL_Agriculteur* FarmCreationEditor::farmOfRow(int row) const {
    if (row < 1 || row >= GrilleAgri.RowCount() || row > static_cast<int>(rows_.size())) return nullptr;
    return rows_[static_cast<size_t>(row - 1)].find(services_.data);
}

int FarmCreationEditor::rowOf(const CL_Agriculteur* f) const {
    for (int r = 1; r < GrilleAgri.RowCount(); ++r)
        if (f && farmOfRow(r) == f) return r;
    return -1;
}

void FarmCreationEditor::TVClick() {
    // The node clicked, by its farm and kind: found again once the tree is shown again.
    tarvel::platform::TreeNode* node = tree->Selected();
    const std::vector<tarvel::platform::TreeNode*> before = tree->nodesInOrder();
    const auto at = static_cast<size_t>(std::find(before.begin(), before.end(), node) - before.begin());
    if (!node || !node->Parent() || at >= nodes_.size()) return;
    const model::RecordId chosen = nodes_[at].id();
    const bool newVariant = node->Text() == kNewVariantNode;
    node = nullptr;
    CL_Agriculteur* f = nullptr;
    const std::vector<tarvel::platform::TreeNode*> now = tree->nodesInOrder();
    for (size_t k = 0; k < now.size() && k < nodes_.size() && !node; ++k)
        if (nodes_[k].id() == chosen && now[k]->Parent() && (now[k]->Text() == kNewVariantNode) == newVariant) {
            node = now[k];
            f = nodes_[k].find(services_.data);
        }
    if (!node || !f) return;
    if (tree->Selected() != node) tree->setSelected(node);
    CL_Agriculteur* shown = f;
    if (newVariant) {
        CL_Agriculteur& v = tarvel::farm::makeVariant(*f, services_.data);
        CL_Agriculteur& top = tarvel::farm::topOfVariants(v);
        holdFarm(&top);
        // Stay on the variants of the farm whatever mode the dialog had.
        mode = kVariants;
        prepared = true;
        if (hooks.captionChanged) hooks.captionChanged();
        fillVariantRows();
        fillTree(top);
        // The new variant's node is the one selected: a double click ending on it does no more.
        for (tarvel::platform::TreeNode* n : tree->nodesInOrder())
            if (n->Objects<CL_Agriculteur>() == &v && n->Text() != kNewVariantNode) tree->setSelected(n);
        if (hooks.treeFilled) hooks.treeFilled();
        modified = true;
        shown = &v;
    }
    if (const int row = rowOf(shown); row > 0) GrilleAgri.setCursor(1, row);
    if (hooks.editNotes) hooks.editNotes(*shown);
}

}  // namespace tarvel::ui
