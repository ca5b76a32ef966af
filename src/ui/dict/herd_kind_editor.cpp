#include "dict/herd_kind_editor.h"

#include <memory>

#include "common/CL_Trad.h"
#include "common/error_log.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "dict/herd_kinds.h"
#include "forms/grid_row_editors.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

using tarvel::platform::GridModel;
using tarvel::platform::Payload;

namespace tarvel::ui {

namespace {

// The columns naming other rows: the origin, then the four births.
constexpr int kLinkCols[] = {6, 7, 9, 11, 13};
// The inventory value and the price; the share of each birth, in percent.
constexpr forms::NumberField kAmountField = forms::decimalField();
constexpr forms::NumberField kBirthShareField = forms::decimalField(0);
// A birth names the row of its kind.
constexpr forms::NumberField kRowLinkField = forms::wholeField(0);

}  // namespace

std::string HerdKindEditor::herdKindText(const char* key) { return messageOrKey("DefBestiauxFrm", key); }

void HerdKindEditor::applyHerdLayout() {
    grid_->setColCount(15);
    TypeCol = "00TNNONNNNNNNN";
    columnDecimals = "   22   0 0 0 0";  // values and prices, then the percentages
    ColNom = 2;
    ColTva = kColVat;
    ColUnite = ColPrix = 0;
    rowRules = {};
}

void HerdKindEditor::IniGrille(GridModel& g) {
    g.setFixedCols(2);
    g.setFixedRows(1);
    const int widths[15] = {20, 10, 128, 64, 64, 64, 96, 40, 40, 40, 40, 40, 40, 40, 40};
    for (int c = 0; c < 15; ++c) g.setColWidth(c, widths[c]);
    AjoutAuto = true;
}

CL_Bestiaux* HerdKindEditor::kindOfRow(int row) const { return grid_->Objects<CL_Bestiaux>(0, row); }
CL_Item* HerdKindEditor::itemOfRow(int row) const { return kindOfRow(row); }

// The row holds the kind as a kind, so that kindOfRow finds it.
void HerdKindEditor::putItemOnRow(int row, CL_Item* item) {
    showRowElement(*grid_, row, static_cast<CL_Bestiaux*>(item));
}

CL_Item* HerdKindEditor::createRowItem(int row) {
    grid_->setPayload(0, row, Payload::adopt(std::make_unique<CL_Bestiaux>()));
    return kindOfRow(row);
}

void HerdKindEditor::insertItem(int row, CL_Item* item) {
    CL_Bestiaux* b = kindOfRow(row);
    if (!b || b != item) return;
    handRowElementTo(*grid_, row, b, dataSet().V_Bestiaux);
}

void HerdKindEditor::removeItem(CL_Item* item) {
    CL_Vecteur<CL_Bestiaux>& kinds = dataSet().V_Bestiaux;
    for (CL_Bestiaux* b : kinds)
        if (b == item) {
            model::removeDictionaryRecord(dataSet(), kinds, b);
            return;
        }
}

std::vector<CL_Item*> HerdKindEditor::elements() const {
    const CL_Vecteur<CL_Bestiaux>& kinds = dataSet().V_Bestiaux;
    return std::vector<CL_Item*>(kinds.begin(), kinds.begin() + kinds.Nbelt);
}

void HerdKindEditor::applyOrder(const std::vector<CL_Item*>&) {
    std::vector<CL_Bestiaux*> order;
    for (int r = 1; r < grid_->RowCount(); ++r)
        if (CL_Bestiaux* b = kindOfRow(r)) order.push_back(b);
    tarvel::dict::storeCategoryOrder(dataSet(), dataSet().V_Bestiaux, Categorie(), order);
}

void HerdKindEditor::AffItem(int row, CL_Item* item) {
    auto* b = static_cast<CL_Bestiaux*>(item);
    GridModel& g = *grid_;
    g.setCell(2, row, b->Nom);
    g.setCell(kColInventoryValue, row, b->ValInv == 0.0f ? std::string() : Aff(b->ValInv, 2));
    g.setCell(kColPrice, row, b->Prix == 0.0f ? std::string() : Aff(b->Prix, 2));
    showVat(row, b->Tva);
    g.setCell(kColOrigin, row, b->NoOrigine == -1 ? std::string() : AffEntier(b->NoOrigine));
    for (int i = 0; i < 4; ++i) {
        g.setCell(7 + 2 * i, row, AffEntier(b->Donne[i]));
        g.setCell(8 + 2 * i, row, b->DonnePcent[i] == 0.0f ? std::string() : Aff(b->DonnePcent[i], 0));
    }
}

void HerdKindEditor::LireItem(CL_Item* item, int row) {
    tarvel::dict::HerdKindFields fields;
    fields.item.name = tarvel::text::trimmed(grid_->Cells(2, row));
    fields.item.category = Categorie();
    fields.item.vat = vatOfRow(row);
    fields.item.price = static_cast<float>(checkedNumber(*grid_, kColPrice, row, kAmountField));
    fields.inventoryValue = static_cast<float>(checkedNumber(*grid_, kColInventoryValue, row, kAmountField));
    for (int i = 0; i < 4; ++i) {
        fields.gives[i] = static_cast<int>(checkedNumber(*grid_, 7 + 2 * i, row, kRowLinkField));
        fields.givesPercent[i] = static_cast<float>(checkedNumber(*grid_, 8 + 2 * i, row, kBirthShareField));
    }
    tarvel::dict::storeHerdKind(dataSet(), *static_cast<CL_Bestiaux*>(item), fields);
}

bool HerdKindEditor::VerifItems(GridModel& g) {
    log().clear();
    Erreur = false;
    GrilleCourante = &g;
    bool numbers = numbersReadable(g, kColInventoryValue, kColPrice, kAmountField);
    for (int i = 0; i < 4 && numbers; ++i)
        numbers = numbersReadable(g, 7 + 2 * i, 7 + 2 * i, kRowLinkField) &&
                  numbersReadable(g, 8 + 2 * i, 8 + 2 * i, kBirthShareField);
    if (!numbers) {
        Erreur = true;
        return false;
    }
    ControleNom(g);
    std::vector<tarvel::dict::HerdRow> rows;
    std::vector<bool> filled(g.RowCount(), false);
    CL_Tva* defaultRate = dataSet().TvaDefaut;
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        filled[r] = true;
        if (!vatOfRow(r) && defaultRate) showVat(r, defaultRate);
        rows.push_back({r, g.Cells(kColInventoryValue, r), g.Cells(kColPrice, r), g.Cells(kColOrigin, r)});
    }
    auto check = tarvel::dict::checkHerdRows(rows, g.RowCount(), filled,
                                             [](const std::string& k) { return herdKindText(k.c_str()); });
    for (auto [row, origin] : check.origins)
        if (CL_Bestiaux* b = kindOfRow(row)) b->NoOrigine = origin;
    for (const auto& l : check.lines) log().add(l);
    if (!check.lines.empty()) Erreur = true;
    if (Erreur) log().show();
    return !Erreur;
}

template <class F>
void HerdKindEditor::renumberLinks(F change) {
    GridModel& g = *grid_;
    for (int r = 1; r < g.RowCount(); ++r) {
        if (!kindOfRow(r)) continue;
        for (int c : kLinkCols) {
            const std::string t = tarvel::text::trimmed(g.Cells(c, r));
            if (t.empty()) continue;
            const int before = GrilleInt(c, r);
            const int after = change(before);
            if (after != before) g.setCell(c, r, after == 0 ? std::string() : std::to_string(after));
        }
    }
}

void HerdKindEditor::moveRowUp() {
    GrilleCourante = grid_;
    const int r = grid_->Row();
    ItemEditor::moveRowUp();
    if (r >= 2) renumberLinks([r](int l) { return tarvel::dict::linkAfterSwap(l, r - 1, r); });
}

void HerdKindEditor::moveRowDown() {
    GrilleCourante = grid_;
    const int r = grid_->Row();
    // A kind moves down only over another kind.
    if (!kindOfRow(r + 1)) return;
    ItemEditor::moveRowDown();
    renumberLinks([r](int l) { return tarvel::dict::linkAfterSwap(l, r, r + 1); });
}

std::string HerdKindEditor::removalQuestion(const CL_Item& item) const {
    return tarvel::shell::formatTableText(herdKindText("L_AttSupp"), {tarvel::shell::textArg(item.Nom)});
}

// Links to the removed kind name nothing now, rather than the kind below it.
void HerdKindEditor::rowRemoved(int row) {
    renumberLinks([row](int l) { return tarvel::dict::linkAfterRemoval(l, row); });
}

void HerdKindEditor::copyDown() {
    const int row = grid_->Row(), col = grid_->Col();
    if (!kindOfRow(row)) return;
    if (col == kColInventoryValue || col == kColPrice) {
        ReporterTexte(grid_->Cells(col, row), col);
    } else if (col == kColVat) {
        ReporterTva(vatOfRow(row));
    }
}

}  // namespace tarvel::ui
