#include "output/quantity_printout.h"

#include <algorithm>
#include <iterator>

#include "common/CL_Trad.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"
#include "output/statement.h"

namespace tarvel::output {

namespace {

constexpr std::string_view kPrintoutKeys[] = {"L_1", "L_2", "L_3", "L_4", "L_5",
                                             "L_6", "L_7", "L_8", "L_9", "L_Comp"};

using RowValues = std::array<float, 10>;

RowValues rowValues(const float* v) {
    RowValues out{};
    if (v) std::copy_n(v, 10, out.begin());
    return out;
}

class RowList {
public:
    explicit RowList(std::vector<QuantityRow>& rows) : rows_(rows) {}

    void add(RowKind kind, std::uint32_t colour, std::string title, std::string unit = {}, RowValues values = {},
             int digits = -1) {
        rows_.push_back({kind, colour, std::move(title), std::move(unit), values, rowIndent(kind), digits});
    }
    void title(std::string text) { add(RowKind::Title, kRowBlack, std::move(text)); }
    void blank() { add(RowKind::Blank, kRowBlack, {}); }
    void rule() { add(RowKind::Rule, kRowBlack, {}); }

private:
    std::vector<QuantityRow>& rows_;
};

QuantityPrintout started(const PrintoutFarm& source, const QuantityPrintoutTexts& texts, std::string title) {
    QuantityPrintout p;
    p.farmName = source.farmName;
    p.title = std::move(title);
    p.unitHeader = texts.unitHeader;
    p.decimals = source.decimals;
    const int an0 = source.farm.firstYear();
    for (int j = 0; j < 10; ++j) p.years[static_cast<size_t>(j)] = an0 + j;
    return p;
}

const std::string& unitName(const CL_SystemeUnite& units, model::ResultMode mode) {
    return model::isFarmLevel(mode) ? units.UTrans : units.UGlobal;
}

std::string itemUnit(const CL_Item* item, model::ResultMode mode) {
    if (!item || !item->Systeme) return {};
    return unitName(*item->Systeme, mode);
}

std::string itemName(const CL_QuanVal& line) { return line.Item ? line.Item->Nom : std::string(); }

// BlocQuantites: under the title, each category marked as used with the lines of its
// items, in the lines' order; no totals.
void BlocQuantites(RowList& rows, const std::string& title, const CL_Vecteur<CL_Categorie>& categories,
                   const CL_Vecteur<CL_QuanVal>* lines, model::ResultMode mode) {
    if (!lines || lines->Nbelt == 0) return;
    rows.add(RowKind::Title, kRowBlack, title);
    for (const CL_Categorie* category : categories) {
        if (!category || category->Flag == 'N') continue;
        rows.add(RowKind::SubTitle, kRowNavy, category->Nom);
        for (const CL_QuanVal* line : *lines)
            if (line && line->Item && line->Item->Categorie == category)
                rows.add(RowKind::Values, kRowNavy, itemName(*line), itemUnit(line->Item, mode), rowValues(line->Qte));
    }
}

// The heads sold (or bought) of every inventory line of every herd, under a sub-title.
void herdHeads(RowList& rows, const CL_Agriculteur& farm, const std::string& subTitle, const std::string& unit,
               float (CL_InvAni::*heads)[10]) {
    const std::vector<const CL_InvAni*> lines = inventoryLinesWith(farm.LesTroupeaux, heads);
    if (!lines.empty()) rows.add(RowKind::SubTitle, kRowNavy, subTitle);
    for (const CL_InvAni* line : lines)
        rows.add(RowKind::Values, kRowNavy, line->Animal ? line->Animal->Nom : std::string(), unit,
                 rowValues(line->*heads));
}

// Externalities are computed in farm units; in regional units their quantities are
// brought to the regional unit here.
void externalityBlock(RowList& rows, const std::string& title, const CL_Vecteur<CL_QuanVal>* lines,
                      model::ResultMode mode) {
    if (!lines || lines->Nbelt == 0) return;
    rows.add(RowKind::Title, kRowBlack, title);
    for (const CL_QuanVal* line : *lines) {
        if (!line) continue;
        RowValues q = rowValues(line->Qte);
        const CL_SystemeUnite* units = line->Item ? line->Item->Systeme : nullptr;
        // A zero ratio is refused where units are defined; never divide by it.
        if (units && !model::isFarmLevel(mode) && units->Ratio32 != 0)
            for (float& v : q) v /= units->Ratio32;
        rows.add(RowKind::Values, kRowNavy, itemName(*line), itemUnit(line->Item, mode), q);
    }
}

// A layout line of a state or series adds a rule, a blank row or a title; true when
// the element is one (whatever its kind), so it has no values.
bool layoutLine(RowList& rows, const CL_Elt& e) {
    if (e.Nature != 102) return false;
    switch (e.NoItemElt) {
        case 103: rows.rule(); break;
        case 104: rows.blank(); break;
        case 105: rows.title(e.Nom); break;
        default: break;
    }
    return true;
}

}  // namespace

// The kinds are the statements' own row kinds: titles indent and values print as theirs.
static_assert(static_cast<int>(RowKind::Values) == kValueRow &&
              static_cast<int>(RowKind::ElevenValues) == kElevenValueRow &&
              static_cast<int>(RowKind::Title) == kTitleRow && static_cast<int>(RowKind::SubTitle) == kSubtitleRow &&
              static_cast<int>(RowKind::Blank) == kBlankRow && static_cast<int>(RowKind::Rule) == kRuleRow);

int rowIndent(RowKind kind) { return indentOf(static_cast<int>(kind)); }

std::string QuantityPrintout::cell(const QuantityRow& row, int year) const {
    if (row.kind == RowKind::Blank || row.kind == RowKind::Rule) return {};
    if (year < 0 || year >= 10) return {};
    return printedCell(row.values[static_cast<size_t>(year)], row.digits == -1 ? decimals : row.digits);
}

void QuantityPrintoutTexts::TexteChaine(CL_Trad& trad) {
    std::string* fields[] = {&quantities, &externalities, &products, &charges, &headsSold,
                             &heads,      &headsBought,   &negativeExternalities, &positiveExternalities,
                             &comparison};
    static_assert(std::size(fields) == std::size(kPrintoutKeys));
    for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = trad.TrouveTexte(kSection, kPrintoutKeys[i]);
}

void QuantityPrintoutTexts::TexteCaption(CL_Trad& trad) { unitHeader = trad.TrouveCaption("CL_Trad", "LC_Unite"); }

std::span<const std::string_view> QuantityPrintoutTexts::messageKeys() { return kPrintoutKeys; }

std::optional<QuantityPrintout> ImpQuantites(int output, const PrintoutFarm& source,
                                             const QuantityPrintoutTexts& texts) {
    if (output != 21 && output != 122) return std::nullopt;
    QuantityPrintout p = started(source, texts, output == 21 ? texts.externalities : texts.quantities);
    const CL_AgriRes* r = source.farm.Resultat;
    if (!r) return p;
    RowList rows(p.rows);
    if (output == 21) {
        externalityBlock(rows, texts.negativeExternalities, r->QVExtNeg, source.mode);
        externalityBlock(rows, texts.positiveExternalities, r->QVExtPos, source.mode);
        return p;
    }
    BlocQuantites(rows, texts.products, source.data.V_CatProduit, r->QVProduit, source.mode);
    herdHeads(rows, source.farm, texts.headsSold, texts.heads, &CL_InvAni::effVendu);
    herdHeads(rows, source.farm, texts.headsBought, texts.heads, &CL_InvAni::effAchete);
    BlocQuantites(rows, texts.charges, source.data.V_CatCharge, r->QVCharge, source.mode);
    return p;
}

QuantityPrintout ImpEtat(const CL_EtatSortie& state, const PrintoutFarm& source, const ElementBinder& bind,
                         const QuantityPrintoutTexts& texts) {
    QuantityPrintout p = started(source, texts, state.Nom);
    if (!state.LesElts) return p;
    RowList rows(p.rows);
    for (CL_Elt* e : *state.LesElts) {
        if (!e || layoutLine(rows, *e)) continue;
        if (bind) bind(*e);
        // The row keeps the values as they are now: the element may be bound to
        // another farm before the printout is gone.
        rows.add(RowKind::Values, kRowNavy, e->displayName(), e->Unite(source.data), rowValues(e->Valeur), e->Digits);
    }
    return p;
}

QuantityPrintout ImpComparaison(const CL_EtatSortie& series, std::span<CL_Elt* const> elements,
                                const PrintoutFarm& source, const QuantityPrintoutTexts& texts) {
    QuantityPrintout p = started(source, texts, series.Nom);
    p.farmName = texts.comparison;
    RowList rows(p.rows);
    for (CL_Elt* e : elements) {
        if (!e || layoutLine(rows, *e)) continue;
        if (e->Digits > 2) e->Digits = 0;
        rows.add(RowKind::Values, kRowNavy, e->Nom, e->Unite(source.data), rowValues(e->Valeur), e->Digits);
    }
    return p;
}

}  // namespace tarvel::output
