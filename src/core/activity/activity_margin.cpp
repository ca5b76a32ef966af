/*
 * Builds the gross margin tables of an activity as rows of text and keeps the figures behind them
 * for the summary. Product and charge lines are first grouped by item, then priced and written by
 * one table writer, whose per-period totals give the margin: products less charges less volume
 * charges. Products are grouped before the volume charges, which are computed from product
 * quantities. The plain and the perennial table share these steps and differ mainly in the
 * Weighting that turns period values into yearly figures. The labour rows come last, since they
 * divide the finished margin by hours. marginSummary works from the ActivityMargin left by either
 * table and does not go back to the activity.
 */
#include "activity/activity_margin.h"

#include <algorithm>
#include <cstdio>

#include "activity/activity_grids.h"
#include "common/CL_Trad.h"
#include "common/text.h"
#include "forms/cell_texts.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"

namespace tarvel::activity {

namespace {

constexpr const char* kDetail = "AtelierMDetailFrm";
constexpr const char* kSummary = "AtelierMargeFrm";
constexpr const char* kShared = "CL_Trad";

// The cell text is made from a float, so a large total shows about seven significant digits, while
// the sums themselves stay in double.
std::string aff(double x, int decimals) { return forms::Aff(static_cast<float>(x), decimals); }

// Bounds the period count to 0..kMaxMarginPeriods; column counts and array sizes derive from it,
// so a negative count gives a table without period columns.
int periodsOf(const CL_Atelier& a) { return std::clamp(a.NbPhase, 0, kMaxMarginPeriods); }

// Reads outside the vector as 0, which lets arrays shorter than the period count be used without
// padding them first. The sign is tested before the cast, because a negative index would turn into
// a huge size_t.
double at(const std::vector<double>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0.0;
}

// Prices are per unit and margins per hour in plain money: the currency's first unit
// (its farm unit counts thousands).
std::string moneyUnit(const CL_SystemeUnite* monnaie) { return monnaie ? monnaie->UUt : std::string(); }

// Rows of one table: items (or volume-charge lines) with their quantities per period.
TableTotals writeTable(MarginRows& rows, const std::string& title, const std::string& totalTitle,
                       const GroupedItems& items, const Weighting& w, const MarginTexts& texts,
                       int quantityDecimals) {
    // The weights fix the number of periods written, not the length of the items' quantities.
    const int n = static_cast<int>(w.weights.size());
    rows.set(0, rows.add(), title);
    std::vector<double> totals(static_cast<size_t>(n), 0.0), sub(totals);
    // Starting from the first item's category keeps the loop from closing a group before it has
    // begun. Categories are compared by pointer, and a group is a run of neighbouring items, so
    // the order of the items decides where subtotals fall.
    const CL_Categorie* current = items.empty() ? nullptr : items.front().item->Categorie;
    int lines = 0, categories = items.empty() ? 0 : 1;
    // Ends a group: a subtotal is written only when the group has at least two rows, as one row
    // would just be repeated. The line count and sums are reset either way, otherwise they would
    // leak into the next group.
    auto closeGroup = [&] {
        if (lines > 1) rows.set(5, LigneValeurs(rows, texts.sousTot, sub), aff(w.average(w.weighted(sub)), 0));
        lines = 0;
        std::fill(sub.begin(), sub.end(), 0.0);
    };
    for (const ItemQuantities& iq : items) {
        const CL_Item& item = *iq.item;
        if (item.Categorie != current) {
            // The subtotal has to be written before the row of the new category is added, since
            // rows can only be appended.
            closeGroup();
            current = item.Categorie;
            ++categories;
        }
        const int r = rows.add();
        ++lines;
        rows.set(0, r, item.Nom);
        rows.set(1, r, item.Categorie ? item.Categorie->Nom : std::string());
        rows.set(2, r, item.Systeme ? item.Systeme->UUt : std::string());
        const UnitPrice price = unitPrice(item);
        rows.set(3, r, price.text);
        for (int i = 0; i < n; ++i) {
            const double q = at(iq.quantities, i);
            // A zero quantity leaves both cells of the period blank instead of showing 0; the sums
            // would not change anyway.
            if (q == 0.0) continue;
            // Each period takes two columns after the six fixed ones: period 0 uses 6 and 7,
            // period 2 uses 10 and 11.
            rows.set(6 + 2 * i, r, aff(q, quantityDecimals));
            rows.set(7 + 2 * i, r, aff(q * price.perUnit, 0));
            totals[static_cast<size_t>(i)] += q * price.perUnit;
            sub[static_cast<size_t>(i)] += q * price.perUnit;
        }
        // With plain weighting this is the sum over the periods; for a perennial, each quantity is
        // multiplied by its period's weight and the sum divided by the divisor. Quantities 10 and
        // 20 with weights 1 and 2 and divisor 5 give (10 + 40) / 5 = 10.
        const double yearly = w.average(w.weighted(iq.quantities));
        rows.set(4, r, aff(yearly, 2));
        rows.set(5, r, aff(yearly * price.perUnit, 0));
    }
    // The last group has no following category to close it, and its subtotal must stand above the
    // total row.
    closeGroup();
    TableTotals out{totals, w.average(w.weighted(totals))};
    // For a perennial with a single category the total would repeat the subtotal, or the only item
    // row, so it is left out. The figures are returned in both cases.
    if (!w.perennial || categories > 1) rows.set(5, LigneValeurs(rows, totalTitle, totals), aff(out.yearly, 0));
    return out;
}

// The volume charges as rows of their own, one per line: the charge's quantity
// per unit of product times the product's quantity. A line whose product is in
// neither product list is left out.
GroupedItems volumeLines(const CL_Atelier& a, const GroupedItems& products, int n) {
    GroupedItems out;
    for (const CL_ItemParAtelier* line : a.V_ChargeVolume) {
        // The lookup is made in the grouped products, so the quantity already adds up all lines of
        // that product, with per-plant lines brought to the hectare. The pointer stays valid
        // because the list is not changed here.
        const std::vector<double>* p =
            line->Charge && line->LigneProduit ? quantitiesOf(products, line->LigneProduit->Item) : nullptr;
        if (!p) continue;
        ItemQuantities row{line->Charge, std::vector<double>(static_cast<size_t>(n), 0.0)};
        // Periods beyond the line's own values keep 0. A charge of 2 per unit on a product
        // quantity of 30 gives 60 for that period.
        for (int i = 0; i < n && static_cast<size_t>(i) < line->Valeurs.size(); ++i)
            row.quantities[static_cast<size_t>(i)] = line->Valeurs[static_cast<size_t>(i)] * at(*p, i);
        // Rows are not merged by charge: the same charge on two products gives two rows.
        out.push_back(std::move(row));
    }
    return out;
}

// The labour block of one calendar: an empty row, its titles, the hours of each
// period and the margin per hour. A perennial's hours count over the life of the
// plantation; a margin per hour over no hours stays blank.
void AfficherTravail(MarginRows& rows, const CL_Atelier& a, double marginTotal, const std::vector<double>& margins,
                     const CL_BesTrav& need, const std::vector<double>& hours, double& totalHours,
                     const CL_SystemeUnite* monnaie, const MarginTexts& texts) {
    const int n = static_cast<int>(hours.size());
    // Five rows are added, the first staying empty as a separator. All must exist before the cells
    // are filled, because set ignores a row that has not been added.
    rows.add();
    const int r = rows.add();
    rows.add();
    rows.add();
    rows.add();
    rows.set(0, r, texts.travail);
    rows.set(0, r + 1, need.Calendrier ? need.Calendrier->Nom : std::string());
    rows.set(0, r + 2, texts.besoins);
    rows.set(2, r + 2, texts.heure);
    if (a.Espece) totalHours = CumulPhases(*a.Espece, hours);
    rows.set(4, r + 2, aff(totalHours, 0));
    for (int i = 0; i < n; ++i) rows.set(6 + 2 * i, r + 2, aff(hours[static_cast<size_t>(i)], 0));
    rows.set(0, r + 3, texts.margeHeure);
    rows.set(2, r + 3, moneyUnit(monnaie));
    rows.set(5, r + 3, totalHours > 0 ? aff(marginTotal / totalHours, 2) : std::string());
    // Margins per hour by period are written for these two natures only; the others show just the
    // overall figure in column 5.
    if (a.Nature == kPerenne || a.Nature == kVivrier)
        for (int i = 0; i < n; ++i) {
            const double h = hours[static_cast<size_t>(i)];
            rows.set(6 + 2 * i, r + 3, h > 0 ? aff(at(margins, i) / h, 2) : std::string());
        }
}

// next is the age at which the following phase starts, or 0 after the last one. A phase of one
// year shows its age alone, a longer or open one adds "&+": age 3 with next 4 gives " 3", with
// next 8 " 3 &+", followed by the quantity word.
std::string phaseTitle(int age, int next, const std::string& quant) {
    char buf[128];
    // The format spaces the text itself: the blank the text starts with is not doubled.
    const std::string word = quant.substr(std::min(quant.find_first_not_of(' '), quant.size()));
    std::snprintf(buf, sizeof buf, age + 1 == next ? " %2d %s " : " %2d &+ %s ", age, word.c_str());
    return buf;
}

// Layout shared by both detailed tables: 2 x periods + 6 columns, their widths
// and the titles of the first six.
MarginRows detailRows(int n, const MarginTexts& texts, MarginTable& table) {
    MarginRows rows(2 * n + 6);
    rows.add();
    // A translated list with fewer than six titles leaves the remaining columns untitled, and
    // extra titles are ignored.
    for (int c = 0; c < 6 && static_cast<size_t>(c) < texts.gridTitles.size(); ++c)
        rows.set(c, 0, texts.gridTitles[static_cast<size_t>(c)]);
    table.colWidths.assign(static_cast<size_t>(rows.colCount()), 64);
    table.colWidths[2] = 32;
    table.typeCol = "TTTNNNNNNNNNNNN";
    return rows;
}

// The cells are copied out of the rows here, so this has to come after the last row is written.
void finish(MarginTable& table, const MarginRows& rows, const CL_Atelier& a, const MarginTexts& texts) {
    table.cells = rows.table();
    table.title = a.Nom;
    table.printTitle = texts.margeDe + a.Nom;
}

// Gives every per-period array exactly n entries, which the later steps index without checking.
// Lists that turn out empty then simply keep their zeros, and weights stay 1 unless the perennial
// table replaces them.
ActivityMargin startMargin(const CL_Atelier& a, int n, const std::string& avant) {
    ActivityMargin m;
    m.name = a.Nom;
    m.nature = a.Nature;
    m.nbPhase = n;
    m.periodTitles = TitresPeriodes(a.Nature, n, a.Espece, avant);
    m.ValProduit.assign(static_cast<size_t>(n), 0.0);
    m.ValCharge = m.ValChVol = m.ValMarge = m.HeuresPhase = m.ValProduit;
    m.PoidsPhase.assign(static_cast<size_t>(n), 1.0);
    return m;
}

// Products, charges and volume charges of the activity into rows and arrays;
// the yearly figures of the three tables.
struct Tables {
    double products = 0, charges = 0, volumes = 0;
};
// The weighting must hold as many weights as m.nbPhase: the totals moved into m take their length
// from the weights and are then indexed by period in the margin loop.
Tables writeItemTables(MarginRows& rows, const CL_Atelier& a, const Weighting& w, const MarginTexts& texts,
                       ActivityMargin& m) {
    const int n = m.nbPhase;
    Tables out;
    const GroupedItems products = RegrouperItems(n, a.V_Produit, a.PiedHa, a.V_ProdPied);
    const GroupedItems charges = RegrouperItems(n, a.V_Charge, a.PiedHa, a.V_ChPied);
    // An empty list writes no title or total row.
    if (!products.empty()) {
        TableTotals t = itemTable(rows, texts.produit, texts.totProd, products, w, texts);
        m.ValProduit = std::move(t.perPeriod);
        out.products = t.yearly;
    }
    if (!charges.empty()) {
        TableTotals t = itemTable(rows, texts.charge, texts.totCharge, charges, w, texts);
        m.ValCharge = std::move(t.perPeriod);
        out.charges = t.yearly;
    }
    const GroupedItems volumes = volumeLines(a, products, n);
    if (!volumes.empty()) {
        // Volume charges show quantities without decimals, unlike the two item tables, which go
        // through itemTable with two.
        TableTotals t = writeTable(rows, texts.chfProd, texts.totChvol, volumes, w, texts, 0);
        m.ValChVol = std::move(t.perPeriod);
        out.volumes = t.yearly;
    }
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        m.ValMarge[k] = m.ValProduit[k] - m.ValCharge[k] - m.ValChVol[k];
    }
    return out;
}

std::string fromTables(const char* section, const char* key, const char* french) {
    return messageOr(section, key, french);
}

}  // namespace

MarginTexts loadMarginTexts() {
    MarginTexts t;
    // The titles come as one comma-separated text, so a translation cannot use a comma inside a
    // title.
    t.gridTitles = text::splitList(fromTables(kDetail, "L_TitreGrille", "Nom,Catégorie,Unité,Prix,Quantité,Valeur"), ',');
    t.avtQuant = fromTables(kDetail, "L_AvtQuant", "Avant Qté");
    // The leading blank separates the word from the period number in the detailed table ("1 Qté");
    // phaseTitle strips it because its format has its own blanks.
    t.quant = fromTables(kDetail, "L_Quant", " Qté");
    t.valeur = fromTables(kDetail, "L_Valeur", "Valeur");
    t.margeDet = fromTables(kDetail, "L_MargeDet", "Marge détaillée : ");
    t.margeUnit = fromTables(kDetail, "L_MargeUnit", "Marge");
    t.sousTot = fromTables(kDetail, "L_SousTot", "Sous-total");
    t.totProd = fromTables(kDetail, "L_TotProd", "Total produits");
    t.totCharge = fromTables(kDetail, "L_TotCharge", "Total charges");
    t.totChvol = fromTables(kDetail, "L_TotChvol", "Total charges proportionnelles");
    t.travail = fromTables(kDetail, "L_Travail", "Travail");
    t.besoins = fromTables(kDetail, "L_Besoins", "Besoins");
    t.heure = fromTables(kDetail, "L_Heure", "heures");
    t.margeDe = fromTables(kDetail, "L_MargeDe", "Marge de ");
    t.produit = fromTables(kShared, "L_Produit", "Produits");
    t.charge = fromTables(kShared, "L_Charge", "Charges");
    t.chfProd = fromTables(kShared, "L_ChfProd", "Charges proportionnelles");
    t.marge = fromTables(kShared, "L_Marge", "Marge");
    t.margeHeure = fromTables(kShared, "L_MargeHeure", "Marge par heure");
    t.total = fromTables(kShared, "L_Total", "Total");
    t.cumulatedMargin = "Marge Cumulée";
    t.moy = fromTables(kSummary, "L_Moy", "Moyenne");
    t.chVol = fromTables(kSummary, "L_ChVol", "Charges prop.");
    t.margeCum = fromTables(kSummary, "L_MargeCum", "Marge cumulée");
    t.avant = fromTables("AtelierFrm", "L_Avant1", "Avant");
    return t;
}

// ----- rows

int MarginRows::add() {
    rows_.emplace_back(static_cast<size_t>(cols_));
    return rowCount() - 1;
}

// A position outside the table is ignored, so callers may set period columns without first
// checking that the activity has periods.
void MarginRows::set(int col, int row, std::string text) {
    if (col < 0 || col >= cols_ || row < 0 || row >= rowCount()) return;
    rows_[static_cast<size_t>(row)][static_cast<size_t>(col)] = std::move(text);
}

const std::string& MarginRows::cell(int col, int row) const {
    // The static string gives the returned reference something that outlives the call when the
    // position is outside the table.
    static const std::string empty;
    if (col < 0 || col >= cols_ || row < 0 || row >= rowCount()) return empty;
    return rows_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

CellTable MarginRows::table() const {
    CellTable t(cols_, rowCount());
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < cols_; ++c) t.setCell(c, r, cell(c, r));
    return t;
}

// ----- items

void addItemLine(GroupedItems& items, int periods, const CL_Item* item, const std::vector<double>& quantities) {
    if (!item) return;
    auto found = std::find_if(items.begin(), items.end(), [item](const ItemQuantities& iq) { return iq.item == item; });
    if (found == items.end()) {
        items.push_back({item, std::vector<double>(static_cast<size_t>(std::max(periods, 0)), 0.0)});
        // push_back may move the elements and invalidate the earlier iterator, so it is taken
        // again.
        found = items.end() - 1;
    }
    for (int k = 0; k < periods; ++k) found->quantities[static_cast<size_t>(k)] += at(quantities, k);
}

GroupedItems RegrouperItems(int periods, const CL_Vecteur<CL_ItemParAtelier>& lines, const float* piedHa,
                            const CL_Vecteur<CL_ItemParAtelier>& perPlant) {
    GroupedItems items;
    auto add = [&](const CL_ItemParAtelier& line, bool perPlantLine) {
        std::vector<double> q(static_cast<size_t>(std::max(periods, 0)), 0.0);
        // The plants per hectare apply to per-plant lines only, and a null piedHa counts as a
        // factor of 1. For example, 0.5 per plant with 1000 plants gives 500 per hectare. A
        // non-null piedHa must cover the periods read.
        for (int k = 0; k < periods && static_cast<size_t>(k) < line.Valeurs.size(); ++k)
            q[static_cast<size_t>(k)] = line.Valeurs[static_cast<size_t>(k)] * (perPlantLine && piedHa ? piedHa[k] : 1.0);
        addItemLine(items, periods, line.Item, q);
    };
    // Both lists feed the same groups, so an item present in each gets one row with the summed
    // quantities, placed where the first list put it.
    for (const CL_ItemParAtelier* line : lines) add(*line, false);
    for (const CL_ItemParAtelier* line : perPlant) add(*line, true);
    return items;
}

// The result points into items, so it must not be used after the list is changed or destroyed.
const std::vector<double>* quantitiesOf(const GroupedItems& items, const CL_Item* item) {
    if (!item) return nullptr;
    for (const ItemQuantities& iq : items)
        if (iq.item == item) return &iq.quantities;
    return nullptr;
}

// The text keeps the price per farm unit while perUnit is what quantities are multiplied by: a
// price of 250 with a ratio of 1000 shows 250.00 and counts 0.25 per unit.
UnitPrice unitPrice(const CL_Item& item) {
    const float ratio = item.Systeme ? item.Systeme->Ratio21 : 1.0f;
    UnitPrice p{pricePerUnit(item.Prix, ratio), {}};
    char buf[160];
    if (ratio == 1.0f || ratio == 0.0f || !item.Systeme)
        std::snprintf(buf, sizeof buf, "%6.2f", static_cast<double>(item.Prix));
    else
        std::snprintf(buf, sizeof buf, "%6.2f /%s", static_cast<double>(item.Prix), item.Systeme->UTrans.c_str());
    p.text = buf;
    return p;
}

double Weighting::weighted(const std::vector<double>& values) const {
    double sum = 0;
    // Missing values count 0, and values beyond the weights are ignored.
    for (size_t i = 0; i < weights.size(); ++i) sum += weights[i] * at(values, static_cast<int>(i));
    return sum;
}

Weighting Weighting::plain(int periods) { return {std::vector<double>(static_cast<size_t>(std::max(periods, 0)), 1.0), 1.0, false}; }

TableTotals itemTable(MarginRows& rows, const std::string& title, const std::string& totalTitle,
                      const GroupedItems& items, const Weighting& weighting, const MarginTexts& texts) {
    return writeTable(rows, title, totalTitle, items, weighting, texts, 2);
}

int LigneValeurs(MarginRows& rows, const std::string& title, const std::vector<double>& values) {
    const int r = rows.add();
    rows.set(0, r, title);
    // Only the value columns are filled; a sum of quantities over items in different units would
    // have no meaning.
    for (size_t i = 0; i < values.size(); ++i) rows.set(7 + 2 * static_cast<int>(i), r, aff(values[i], 0));
    return r;
}

// Column 5 gets the unweighted sum, which suits the plain table; the perennial one uses
// LigneValeurs and sets its own average.
int LigneTotal(MarginRows& rows, const std::string& title, const std::vector<double>& values) {
    const int r = LigneValeurs(rows, title, values);
    double sum = 0;
    for (double v : values) sum += v;
    rows.set(5, r, aff(sum, 0));
    return r;
}

// Phase holds the starting ages, and values are shifted by one because index 0 is the planting
// period. With phases at 1, 3 and 6, DurAmor 20 and values 100, 50, 80, 60: 100 + 2 x 50 + 3 x 80
// + (20 - 5) x 60 = 1340.
double CumulPhases(const CL_Espece& e, const std::vector<double>& v) {
    const int n = std::clamp(e.NbPhase, 0, CL_Espece::kMaxPhases);
    double total = at(v, 0);
    int years = 0;
    for (int k = 0; k + 1 < n; ++k) {
        const int d = e.Phase[k + 1] - e.Phase[k];
        years += d;
        total += d * at(v, k + 1);
    }
    // A depreciation duration shorter than the phases already counted adds nothing rather than
    // subtracting years.
    total += std::max(0, e.DurAmor - years) * at(v, n);
    return total;
}

std::vector<double> needHours(const CL_BesTrav& need, int periods, double& total) {
    // The buffer has room for the need's own phases even when fewer periods are asked for, as
    // Total is given only a bare pointer and no size.
    std::vector<float> columns(static_cast<size_t>(std::max({need.NbPhase, periods, 0})), 0.0f);
    float sum = 0.0f;
    need.Total(sum, columns.data());
    std::vector<double> out(static_cast<size_t>(std::max(periods, 0)), 0.0);
    for (size_t i = 0; i < out.size(); ++i) out[i] = columns[i];
    // This is the sum reported by Total, not one redone over the periods kept in the result.
    total = sum;
    return out;
}

// With 4 periods and phases at 1, 3 and 6 the weights are 1, 2, 3, 1. Without a species, or past
// kMaxPhases, the inner periods weigh 0, and ages out of order also give 0 instead of a negative
// weight.
std::vector<double> PoidsPhase(const CL_Espece* e, int periods) {
    std::vector<double> w(static_cast<size_t>(std::max(periods, 0)), 1.0);
    for (int i = 1; i + 1 < periods; ++i)
        w[static_cast<size_t>(i)] =
            e && i < CL_Espece::kMaxPhases ? std::max(0, e->Phase[i] - e->Phase[i - 1]) : 0.0;
    return w;
}

// ----- tables

DetailedMargin detailedMargin(const CL_Atelier& a, const MarginTexts& texts, const CL_SystemeUnite* monnaie) {
    DetailedMargin out;
    const int n = periodsOf(a);
    MarginRows rows = detailRows(n, texts, out.table);
    // Replaces the price title set by detailRows with one naming the currency, so it must follow
    // that call.
    rows.set(3, 0, "Prix  " + moneyUnit(monnaie));
    // Period 0 has a title of its own, and the others are numbered from 1.
    rows.set(6, 0, texts.avtQuant);
    for (int i = 1; i < n; ++i) rows.set(6 + 2 * i, 0, std::to_string(i) + texts.quant);
    for (int i = 0; i < n; ++i) rows.set(7 + 2 * i, 0, texts.valeur);
    out.table.caption = texts.margeDet + a.Nom;

    ActivityMargin& m = out.margin;
    m = startMargin(a, n, texts.avant);
    // Fills m.ValMarge, which the margin row and the labour blocks below read. The returned yearly
    // figures are not needed, since the summary adds up the periods itself for this kind of
    // activity.
    writeItemTables(rows, a, Weighting::plain(n), texts, m);
    LigneTotal(rows, texts.margeUnit, m.ValMarge);
    double marginTotal = 0;
    for (double v : m.ValMarge) marginTotal += v;
    // The summary reads the hours of the last need, whatever it holds.
    for (const CL_BesTrav* need : a.V_BesTrav) {
        // Each need overwrites the hours of the one before, but only a need with hours gets a
        // block in the table.
        m.HeuresPhase = needHours(*need, n, m.TotalHeures);
        if (m.TotalHeures > 0)
            AfficherTravail(rows, a, marginTotal, m.ValMarge, *need, m.HeuresPhase, m.TotalHeures, monnaie, texts);
    }
    finish(out.table, rows, a, texts);
    return out;
}

DetailedMargin perennialMargin(const CL_Atelier& a, const MarginTexts& texts, const CL_SystemeUnite* monnaie) {
    DetailedMargin out;
    const int n = periodsOf(a);
    const CL_Espece* e = a.Espece;
    const int phases = e ? std::clamp(e->NbPhase, 0, CL_Espece::kMaxPhases) : 0;
    MarginRows rows = detailRows(n, texts, out.table);
    out.table.fixedCols = 2;
    rows.set(6, 0, texts.avtQuant);
    rows.set(7, 0, texts.valeur);
    // Phase columns start at 8 because 6 and 7 belong to the planting period. The loop also stops
    // at the table's width, as the species may have more phases than the activity has periods.
    for (int k = 0; k < phases && 9 + 2 * k < rows.colCount(); ++k) {
        const int next = k + 1 < phases ? e->Phase[k + 1] : 0;
        rows.set(8 + 2 * k, 0, phaseTitle(e->Phase[k], next, texts.quant));
        rows.set(9 + 2 * k, 0, texts.valeur);
    }

    ActivityMargin& m = out.margin;
    m = startMargin(a, n, texts.avant);
    m.PoidsPhase = PoidsPhase(e, n);
    // A species without phases gives no yearly averages.
    const Weighting w{m.PoidsPhase, phases > 0 ? static_cast<double>(e->Phase[phases - 1]) : 0.0, true};
    const Tables yearly = writeItemTables(rows, a, w, texts, m);
    const int marginRow = LigneValeurs(rows, texts.marge, m.ValMarge);
    // Averages with the same weights and divisor can be subtracted directly: the result equals the
    // average of the period margins.
    rows.set(5, marginRow, aff(yearly.products - yearly.charges - yearly.volumes, 0));
    // The summary has no divisor to work these averages out again, so they are stored with the
    // arrays.
    m.MoyProduit = yearly.products;
    m.MoyCharge = yearly.charges;
    m.MoyChVol = yearly.volumes;
    // Running sum of margin times weight. Margins -1000, 200 and 500 with weights 1, 2 and 1 give
    // -1000, -600 and -100.
    std::vector<double> cumulated(static_cast<size_t>(n), 0.0);
    for (int i = 0; i < n; ++i)
        cumulated[static_cast<size_t>(i)] = m.PoidsPhase[static_cast<size_t>(i)] * m.ValMarge[static_cast<size_t>(i)] +
                                            (i > 0 ? cumulated[static_cast<size_t>(i - 1)] : 0.0);
    LigneValeurs(rows, texts.cumulatedMargin, cumulated);
    // Only the first calendar's need counts for a perennial.
    if (a.V_BesTrav.Nbelt > 0) {
        const CL_BesTrav& need = *a.V_BesTrav[0];
        double all = 0;
        m.HeuresPhase = needHours(need, n, all);
        // The unweighted total from needHours is dropped: hours must be weighted by period like
        // the margin they divide. AfficherTravail may then replace this figure with the one over
        // the plantation's life.
        m.TotalHeures = w.weighted(m.HeuresPhase);
        if (m.TotalHeures > 0)
            AfficherTravail(rows, a, w.weighted(m.ValMarge), m.ValMarge, need, m.HeuresPhase, m.TotalHeures, monnaie,
                            texts);
    }
    finish(out.table, rows, a, texts);
    return out;
}

DetailedMargin marginOfNature(const CL_Atelier& a, const MarginTexts& texts, const CL_SystemeUnite* monnaie) {
    return a.Nature == kPerenne ? perennialMargin(a, texts, monnaie) : detailedMargin(a, texts, monnaie);
}

MarginTable marginSummary(ActivityMargin& m, const MarginTexts& texts) {
    MarginTable table;
    // The count is bounded again because the margin is handed in by the caller and sizes the table
    // here.
    const int n = std::clamp(m.nbPhase, 0, kMaxMarginPeriods);
    const bool perennial = m.nature == kPerenne;
    const auto k = [](int i) { return static_cast<size_t>(i); };
    m.ValMarge.resize(k(n), 0.0);
    // Recomputed from the three arrays, so values changed since the detailed computation are taken
    // into account; the resize above gives each period a slot.
    for (int i = 0; i < n; ++i) m.ValMarge[k(i)] = at(m.ValProduit, i) - at(m.ValCharge, i) - at(m.ValChVol, i);
    // Column 1 of the four value rows. A perennial uses its stored averages; for others these are
    // 0, as detailedMargin leaves them, and the period values are added on top.
    double first[4] = {m.MoyProduit, m.MoyCharge, m.MoyChVol, m.MoyProduit - m.MoyCharge - m.MoyChVol};
    if (!perennial)
        for (int i = 0; i < n; ++i) {
            first[0] += at(m.ValProduit, i);
            first[1] += at(m.ValCharge, i);
            first[2] += at(m.ValChVol, i);
        }
    if (!perennial) first[3] = first[0] - first[1] - first[2];

    MarginRows rows(n + 2);
    // Row 0 holds the titles and rows 1 to 4 the values; row 5 is the margin per hour, or for a
    // perennial the cumulated margin, with the margin per hour in row 6.
    for (int r = 0; r < (perennial ? 7 : 6); ++r) rows.add();
    rows.set(1, 0, perennial ? texts.moy : texts.total);
    for (int i = 0; i < n && k(i) < m.periodTitles.size(); ++i) rows.set(2 + i, 0, m.periodTitles[k(i)]);
    const std::string titles[4] = {texts.produit, texts.charge, texts.chVol, texts.marge};
    // The order must match that of titles and first, since one row index reads all three.
    const std::vector<double>* values[4] = {&m.ValProduit, &m.ValCharge, &m.ValChVol, &m.ValMarge};
    for (int r = 0; r < 4; ++r) {
        rows.set(0, r + 1, titles[r]);
        rows.set(1, r + 1, aff(first[r], 0));
        for (int i = 0; i < n; ++i) rows.set(2 + i, r + 1, aff(at(*values[r], i), 0));
    }
    // A blank row, not a division, when no hours were found.
    auto noHours = [&rows](int r) {
        rows.set(0, r, " ");
        rows.set(1, r, "  ");
    };
    if (perennial) {
        rows.set(0, 5, texts.margeCum);
        double cumulated = 0;
        for (int i = 0; i < n; ++i) {
            // Same running sum as in the perennial table, using the stored weights; a missing
            // weight counts 0 and leaves the sum unchanged.
            cumulated += at(m.PoidsPhase, i) * m.ValMarge[k(i)];
            rows.set(2 + i, 5, aff(cumulated, 0));
        }
        if (m.TotalHeures != 0) {
            rows.set(0, 6, texts.margeHeure);
            for (int i = 0; i < n; ++i) {
                // The overall total may be non-zero while a period has no hours, so each period is
                // tested before dividing.
                const double h = at(m.HeuresPhase, i);
                rows.set(2 + i, 6, h > 0 ? aff(m.ValMarge[k(i)] / h, 2) : std::string());
            }
        } else {
            noHours(6);
        }
    } else if (m.TotalHeures != 0) {
        rows.set(0, 5, texts.margeHeure);
        double total = 0;
        for (double v : m.ValMarge) total += v;
        // One figure for the whole activity: a margin of 1200 over 80 hours gives 15.00. The
        // period columns of this row stay blank.
        rows.set(1, 5, aff(total / m.TotalHeures, 2));
    } else {
        noHours(5);
    }
    table.cells = rows.table();
    table.colWidths.assign(k(n + 2), 64);
    // Column 0 holds the row titles and is twice as wide; it exists even without periods, as the
    // table has at least two columns.
    table.colWidths[0] = 128;
    table.caption = texts.marge + "  " + m.name;
    table.title = table.printTitle = m.name;
    table.typeCol = "TNNNNNNNNNNNNNNNNNNN";
    return table;
}

}  // namespace tarvel::activity
