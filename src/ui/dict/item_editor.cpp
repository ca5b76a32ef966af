#include "dict/item_editor.h"

#include <memory>
#include <optional>
#include <tuple>

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "datafile/CL_ES.h"
#include "forms/grid_row_editors.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "model/data_follow.h"

using tarvel::platform::GridModel;
using tarvel::platform::Payload;
using tarvel::shell::formatTableText;
using tarvel::shell::integerArg;
using tarvel::shell::textArg;

namespace tarvel::ui {

namespace {

// An item's price: a number of either sign, as every amount cell takes.
constexpr forms::NumberField kPriceField = forms::decimalField();

}  // namespace

std::string ItemEditor::text(const char* section, const char* key) { return messageOrKey(section, key); }

void ItemEditor::openOn(CL_Categorie* cat, const tarvel::dict::ItemKind& kind) {
    category_.hold(cat, dataSet());
    kind_ = kind;
    Initialise = 0;
}

void ItemEditor::applyLayout(const ItemGridLayout& layout) {
    grid_->setColCount(layout.cols);
    TypeCol = layout.typeCol;
    columnDecimals = layout.decimals;
    std::tie(ColNom, ColUnite, ColPrix, ColTva) = std::tuple(layout.colNom, layout.colUnite, layout.colPrix, layout.colTva);
    rowRules = layout.rules;
}

void ItemEditor::FormActivate() {
    // Opened already: what moved since is followed, if the step before this activation has not.
    if (Initialise != 0) {
        followData();
        return;
    }
    Initialise = 1;
    Erreur = false;
    EstInitialise = false;
    GridEntryForm::FormActivate();
}

void ItemEditor::followLoadedData(const model::DataMoved& moved) {
    if (Initialise == 0) return;
    if (!findOwnerAgain()) {
        VideLesGrilles();
        showModified(false);
        if (recordWent) recordWent();
        return;
    }
    // Rows kept from before another file was read, or a purge, would point at
    // deleted items, units and rates: they are loaded again.
    if (moved.replaced) {
        GridEntryForm::FormActivate();
        return;
    }
    if (moved.lost({model::RecordKind::VatRate, model::RecordKind::UnitSystem})) dropLinksToRecordsGone();
}

bool ItemEditor::Stocker() {
    if (Initialise != 0 && !findOwnerAgain()) return false;
    dropLinksToRecordsGone();
    return SingleGridEditor::Stocker();
}

void ItemEditor::dropLinksToRecordsGone() {
    if (ColTva) vatLinks_.refresh(*grid_, dataSet());
    if (ColUnite)
        for (const auto& [col, row] : unitLinks_.refresh(*grid_, dataSet()))
            for (int c = col + 1; c <= col + 2; ++c) grid_->setCell(c, row, std::string());
}

bool ItemEditor::findOwnerAgain() { return Categorie() != nullptr; }

void ItemEditor::IniGrille(GridModel& g) {
    g.setFixedCols(2);
    g.setFixedRows(1);
    const int widths[7] = {20, 10, 128, 64, 64, 64, 96};
    for (int c = 0; c < g.ColCount(); ++c) g.setColWidth(c, c < 7 ? widths[c] : 64);
    AjoutAuto = true;
}

CL_Item* ItemEditor::itemOfRow(int row) const { return grid_->Objects<CL_Item>(0, row); }

void ItemEditor::putItemOnRow(int row, CL_Item* item) { showRowElement(*grid_, row, item); }

CL_Item* ItemEditor::createRowItem(int row) {
    grid_->setPayload(0, row, Payload::adopt(std::make_unique<CL_Item>()));
    return itemOfRow(row);
}

void ItemEditor::insertItem(int row, CL_Item* item) {
    if (kind_.items) {
        handRowElementTo(*grid_, row, item, *kind_.items);
    } else {
        grid_->payload(0, row).release();
        grid_->setObject(0, row, item);
    }
}

void ItemEditor::removeItem(CL_Item* item) {
    if (kind_.items) model::removeDictionaryRecord(dataSet(), *kind_.items, item);
}

std::vector<CL_Item*> ItemEditor::elements() const {
    if (!kind_.items) return {};
    return std::vector<CL_Item*>(kind_.items->begin(), kind_.items->begin() + kind_.items->Nbelt);
}

void ItemEditor::applyOrder(const std::vector<CL_Item*>& order) {
    if (kind_.items) tarvel::dict::storeCategoryOrder(dataSet(), *kind_.items, Categorie(), order);
}

CL_Tva* ItemEditor::vatOfRow(int row) const { return ColTva ? grid_->Objects<CL_Tva>(ColTva, row) : nullptr; }

CL_SystemeUnite* ItemEditor::unitOfRow(int row) const {
    return ColUnite ? grid_->Objects<CL_SystemeUnite>(ColUnite, row) : nullptr;
}

void ItemEditor::VersGrille(GridModel& g) {
    OrdreModifie = false;
    const std::vector<CL_Item*> all = elements();
    int n = 0;
    for (CL_Item* it : all)
        if (it->Categorie == Categorie()) ++n;
    g.setRowCount(n + 3);
    GrilleCourante = &g;
    int r = 0;
    for (CL_Item* it : all) {
        it->Flag = 'O';
        if (it->Categorie != Categorie()) continue;
        putItemOnRow(++r, it);
        AffItem(r, it);
        if (!it->Supprimable) g.setCell(1, r, "*");
    }
    vatLinks_.take(g, dataSet());
    unitLinks_.take(g, dataSet());
    CellInitiale(2, 1);
}

void ItemEditor::AffItem(int row, CL_Item* item) {
    grid_->setCell(ColNom, row, item->Nom);
    if (ColUnite && item->Systeme) showUnit(row, item->Systeme);
    if (ColPrix) grid_->setCell(ColPrix, row, item->Prix == 0.0f ? std::string() : Aff(item->Prix, 2));
    if (ColTva) showVat(row, item->Tva);
}

tarvel::dict::ItemFields ItemEditor::rowFields(int row) const {
    tarvel::dict::ItemFields fields;
    fields.name = tarvel::text::trimmed(grid_->Cells(ColNom, row));
    fields.category = Categorie();
    if (ColTva) fields.vat = vatOfRow(row);
    if (ColUnite) fields.unit = unitOfRow(row);
    if (ColPrix) fields.price = static_cast<float>(checkedNumber(*grid_, ColPrix, row, kPriceField));
    return fields;
}

void ItemEditor::LireItem(CL_Item* item, int row) { tarvel::dict::storeItem(dataSet(), *item, rowFields(row)); }

namespace {

// A row's link to a unit system or a VAT rate, or none.
template <class T>
void setLink(GridModel& g, int col, int row, T* e) {
    if (e) {
        g.setObject(col, row, e);
    } else {
        g.clearObject(col, row);
    }
}

}  // namespace

void ItemEditor::showUnit(int row, CL_SystemeUnite* s) {
    if (!ColUnite) return;
    setLink(*grid_, ColUnite, row, s);
    grid_->setCell(ColUnite, row, s ? s->UUt : std::string());
    grid_->setCell(ColUnite + 1, row, s ? s->UTrans : std::string());
    grid_->setCell(ColUnite + 2, row, s ? s->UGlobal : std::string());
}

void ItemEditor::showVat(int row, CL_Tva* tva) {
    if (!ColTva) return;
    setLink(*grid_, ColTva, row, tva);
    grid_->setCell(ColTva, row, tva ? tva->Nom : std::string());
}

bool ItemEditor::NomValide(int row) {
    const std::string name = tarvel::text::trimmed(grid_->Cells(ColNom, row));
    if (name.empty() || name == "??????") {
        std::string msg = formatTableText(text("CL_Trad", "L_PasDeNom"), {textArg(gridName()), integerArg(row)});
        dialogs().message(msg, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        grid_->setRow(row);
        grid_->setCol(ColNom);
        grid_->setCell(ColNom, row, "??????");
        return false;
    }
    return !NomDejaDonne(*grid_, ColNom, row);
}

bool ItemEditor::ControleCell(int col, int row) {
    GrilleCourante = grid_;
    if (LigneVide(row, 1)) return true;
    std::optional<double> price;
    if (ColPrix && col == ColPrix && !(price = GrilleNombre(ColPrix, row, kPriceField))) return false;
    // An item in the currency costs exactly 1.
    CL_SystemeUnite* currency = dataSet().SysMonnaie;
    if (price && itemOfRow(row) && currency && unitOfRow(row) == currency && *price != 1.0) {
        dialogs().message(text("DefProduitFrm", "L_UnParDef"), text("CL_Trad", "L_Erreur"), Dialogs::Buttons::Ok,
                          Dialogs::Icon::Warning);
        grid_->setCell(ColPrix, row, "1");
        return false;
    }
    if (col == ColNom && !NomValide(row)) return false;
    CL_Item* it = itemOfRow(row);
    if (!it) {
        // Owned by the row until a store puts it into the vector.
        it = createRowItem(row);
        it->Flag = 'N';
        it->Categorie = Categorie();
        it->NoCategorie = Categorie() ? Categorie()->No : -1;
        grid_->setCell(0, row, std::to_string(row));
    } else if (it->Flag != 'N') {
        // An item of the data takes what is typed at the store only.
        it->Flag = 'M';
    }
    if (it->Flag == 'N') it->Nom = tarvel::text::trimmed(grid_->Cells(ColNom, row));
    showModified(true);
    return true;
}

void ItemEditor::ControleNom(GridModel& g) {
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        if (tarvel::text::trimmed(g.Cells(ColNom, r)).empty()) {
            log().add(formatTableText(text("CL_Trad", "L_PasDeNom"), {textArg(gridTitle()), integerArg(r)}));
            Erreur = true;
        }
    }
}

bool ItemEditor::VerifItems(GridModel& g) {
    // Each check shows its own lines, never those of the checks before.
    log().clear();
    Erreur = false;
    GrilleCourante = &g;
    if (ColPrix && !numbersReadable(g, ColPrix, ColPrix, kPriceField)) {
        Erreur = true;
        return false;
    }
    std::vector<tarvel::dict::ItemRow> rows;
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        // An empty VAT cell takes the default rate without complaint.
        if (ColTva && !vatOfRow(r) && dataSet().TvaDefaut) showVat(r, dataSet().TvaDefaut);
        CL_SystemeUnite* s = unitOfRow(r);
        rows.push_back({r, g.Cells(ColNom, r), s != nullptr, s && s == dataSet().SysMonnaie,
                        ColPrix ? static_cast<float>(checkedNumber(g, ColPrix, r, kPriceField)) : 0.0f});
    }
    auto problems = tarvel::dict::checkItemRows(rows, rowRules, text("CL_Trad", "L_PasUnite"),
                                                text("DefProduitFrm", "L_PrixEg1"));
    for (int r : problems.priceReset) g.setCell(ColPrix, r, "1");
    Erreur = !logProblems(problems.lines);
    return !Erreur;
}

void ItemEditor::DeGrille(GridModel& g) {
    storeRowElements(
        g, [this](int r) { return itemOfRow(r); }, [&](int r, CL_Item* it) { insertItem(r, it); },
        [&](CL_Item& it, int r) { LireItem(&it, r); });
    // An item another window began to use since its row went stays.
    refreshUses();
    bool stayed = false;
    for (CL_Item* it : elements()) {
        if (it->Flag != 'S') continue;
        if (it->Supprimable) {
            removeItem(it);
        } else {
            it->Flag = 'O';
            stayed = true;
        }
    }
    if (stayed) dialogs().message(text("CL_Trad", "L_Utilise"), "", Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
}

void ItemEditor::OrdreDepuisGrille() {
    std::vector<CL_Item*> order;
    for (int r = 1; r < grid_->RowCount(); ++r)
        if (CL_Item* it = itemOfRow(r)) order.push_back(it);
    applyOrder(order);
    OrdreModifie = false;
}

void ItemEditor::swapLinks(int a, int b) {
    for (int c : {ColTva, ColUnite}) {
        if (!c) continue;
        Payload pa = grid_->payload(c, a), pb = grid_->payload(c, b);
        grid_->setPayload(c, a, pb);
        grid_->setPayload(c, b, pa);
    }
}

void ItemEditor::moveRowUp() {
    GrilleCourante = grid_;
    const int r = grid_->Row();
    if (r >= 2) swapLinks(r - 1, r);
    BtClHautClick();
}

void ItemEditor::moveRowDown() {
    GrilleCourante = grid_;
    const int r = grid_->Row();
    if (r >= 1 && r < grid_->RowCount() - 1) swapLinks(r, r + 1);
    BtClBasClick();
}

void ItemEditor::shiftLinksUp(int row) {
    for (int c : {ColTva, ColUnite}) {
        if (!c) continue;
        for (int r = row; r < grid_->RowCount(); ++r) grid_->setPayload(c, r, grid_->payload(c, r + 1));
    }
}

// The flags say what was in use when the data were read or last computed; a
// formula compiled since, or a farm's row given the item in its window, may name
// it: the flags are made again before an item goes, so that nothing is left
// naming a missing one.
void ItemEditor::refreshUses() { services().markDeletable(); }

void ItemEditor::BtSupClick() {
    GrilleCourante = grid_;
    const int row = grid_->Row();
    CL_Item* it = itemOfRow(row);
    if (!it) return;
    SelectLigne();
    refreshUses();
    if (!it->Supprimable) {
        dialogs().message(text("CL_Trad", "L_Utilise"), "", Dialogs::Buttons::Ok, Dialogs::Icon::Stop);
    } else {
        // The row's item is marked after the answer: it must not have gone meanwhile.
        if (services().askYesNoOverData(removalQuestion(*it), text("CL_Trad", "L_SupT"), Dialogs::Icon::Question)) {
            shiftLinksUp(row);
            removeCurrentRow(*this, it);
            rowRemoved(row);
        }
    }
    DeselectLigne();
}

std::string ItemEditor::removalQuestion(const CL_Item& item) const {
    return formatTableText(text("CL_Trad", "L_SupQ"), {textArg(item.Nom)});
}

void ItemEditor::BtBnVideToutClick() {
    refreshUses();
    cleanAfterQuestion(text("CL_Trad", "L_SupInutQ"), text("CL_Trad", "L_SupInutT"), [this] {
        return dropDeletableRows(
            *grid_, [this](int r) { return itemOfRow(r); }, [](const CL_Item* it) { return it->Supprimable != 0; },
            [this](CL_Item* it) { removeItem(it); });
    });
}

void ItemEditor::fillItemRows(int col, const std::function<void(int row)>& write) {
    GrilleCourante = grid_;
    fillDown(*grid_, col, grid_->RowCount() - 1, [this](int r) { return LigneVide(r, 1); }, write);
}

void ItemEditor::ReporterTexte(const std::string& text, int col) {
    fillItemRows(col, [&](int r) { grid_->setCell(col, r, text); });
}

void ItemEditor::ReporterTva(CL_Tva* tva) {
    if (tva && ColTva) fillItemRows(ColTva, [&](int r) { showVat(r, tva); });
    dropLinksToRecordsGone();
}

void ItemEditor::ReporterUnite(CL_SystemeUnite* s) {
    if (s && ColUnite) fillItemRows(ColUnite, [&](int r) { showUnit(r, s); });
    dropLinksToRecordsGone();
}

void ItemEditor::refuseRowWithoutItem() {
    dialogs().message(text("CL_Trad", "L_NonDef"), "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

// A choice alone marks the grid as changed, so the store does not skip it.
void ItemEditor::MettreTva(CL_Tva* tva) {
    if (!ColTva || !tva) return;
    if (!itemOfRow(grid_->Row())) return refuseRowWithoutItem();
    showVat(grid_->Row(), tva);
    dropLinksToRecordsGone();
    showModified(true);
}

// The item takes the unit system at read-back, so a discarded grid leaves it as
// it was; a product in the currency costs 1.
void ItemEditor::MettreUnite(CL_SystemeUnite* s) {
    if (!ColUnite || !s) return;
    if (!itemOfRow(grid_->Row())) return refuseRowWithoutItem();
    showUnit(grid_->Row(), s);
    dropLinksToRecordsGone();
    showModified(true);
    if (ColPrix && s == dataSet().SysMonnaie) grid_->setCell(ColPrix, grid_->Row(), "1");
}

}  // namespace tarvel::ui
