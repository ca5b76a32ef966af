// The statements by output number and the blocks they share.

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "common/dialogs.h"
#include "datafile/CL_ES.h"
#include "farm/depreciation.h"
#include "farm/schedules_loans.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"
#include "model/result_lines.h"
#include "output/statement.h"

namespace tarvel::output {

// Its own namespace: the names below meet those of other files in a unity batch.
namespace statements {
namespace {

using Values = std::span<const float>;
using Work = std::array<float, 10>;
using Lines = CL_Vecteur<CL_QuanVal>;

// Stands in for a line that has no values. Eleven zeros cover both the ten-value and the
// eleven-value spans, and the static storage keeps the spans returned by ceg, bilan and valuesOf
// valid after the call.
constexpr float kZeros[11] = {};

// Reads exactly ten floats, so an array that starts with an opening value must be passed from its
// second element.
void addTo(Work& total, const float* values) {
    for (int i = 0; i < 10; ++i) total[static_cast<size_t>(i)] += values[i];
}

// Copies ten values from the given position; callers pass an offset pointer to leave out an
// opening value.
Work tenValues(const float* values) {
    Work w{};
    std::copy_n(values, 10, w.begin());
    return w;
}

// Both spans need at least ten values, and an eleventh is ignored. The result is a temporary that
// lives until the end of the calling statement, which is long enough for AjoutLigne to copy it.
Work minus(Values a, Values b) {
    Work w{};
    for (size_t i = 0; i < 10; ++i) w[i] = a[i] - b[i];
    return w;
}

Work plus(Values a, Values b) {
    Work w{};
    for (size_t i = 0; i < 10; ++i) w[i] = a[i] + b[i];
    return w;
}

// A zero becomes -0, which printedCell still shows as an empty cell.
Work negated(Values a) {
    Work w{};
    for (size_t i = 0; i < 10; ++i) w[i] = -a[i];
    return w;
}

// Looks for a positive value and not merely a nonzero one: a series of zeros and negatives gives
// false.
bool someAboveZero(Values a) {
    return std::any_of(a.begin(), a.begin() + 10, [](float v) { return v > 0; });
}

// The rows of one statement, appended in order.
class StatementBuilder : public StatementRows {
public:
    // Dereferences Resultat at once, so buildStatement must refuse a farm without results before
    // it creates a builder. The request and the results are held by reference and must outlive the
    // builder. A farm without DefSim is taken to open in month 1.
    explicit StatementBuilder(const StatementRequest& q)
        : q_(q), r_(*q.farm.Resultat), An0_(q.farm.firstYear()),
          openingMonth_(q.farm.DefSim ? q.farm.DefSim->MDeb : 1) {}

    void Synthese();
    void RecDep(bool detail);
    void Ceg();
    void Bilan();
    void Prive();
    void Finance();
    void Immobilisation();
    void Tva();
    void ComptaPerenne();
    void RecapLT();
    void RecapImmo();
    void MargeTroupeau();

private:
    const StatementRequest& q_;
    CL_AgriRes& r_;
    // The first simulated year and the opening month are needed only by the two recap statements,
    // which recompute the loan and asset schedules.
    const int An0_;
    const int openingMonth_;

    // Arrays the record names by their place in the accounts, by what they hold.
    Values TotVenteAni() const { return r_.Annexe1; }
    Values TotAchatAni() const { return r_.Annexe2; }
    Values Perenne2() const { return r_.Annexe4; }  // immobilised production of the private plantings

    // L(75) reads the text "L_75". The number goes unchecked by the compiler, and a key the
    // section lacks shows as "?".
    const std::string& L(int n) const { return q_.texts["L_" + std::to_string(n)]; }
    const std::string& T(std::string_view key) const { return q_.texts[key]; }

    // Income-statement line k (ten values).
    Values ceg(int k) const {
        // A line the results do not provide prints as ten zeros, that is as empty cells, instead
        // of failing.
        const float* v = incomeStatementLine(r_, k);
        return {v ? v : kZeros, 10};
    }
    // Balance-sheet line k: eleven values from the opening, ten for lines 11, 15 and 21.
    Values bilan(int k) const {
        const float* v = balanceSheetLine(r_, k);
        // The length follows the row kind Bilan gives the line: 11, 15 and 21 go out as ten-value
        // rows, the others as eleven-value rows. Change the two together.
        const size_t n = k == 11 || k == 15 || k == 21 ? 10 : 11;
        return {v ? v : kZeros, n};
    }
    // Balance-sheet titles come from the data file's texts and not from the message section;
    // without Es they are empty. The index k is not checked against the size of that table.
    std::string bilanTitle(int k) const {
        return q_.data.Es ? q_.data.Es->Textes.LesTitresBilan[static_cast<size_t>(k)] : std::string();
    }

    void BlocDetail(const std::string& title, const std::string& totalText, const CL_Vecteur<CL_Categorie>& cats,
                    const Lines& lines, const Lines& catLines, const float* total);
    void BlocCategorie(const std::string& title, const std::string& totalText,
                       const CL_Vecteur<CL_Categorie>& cats, const Lines& lines, const Lines& catLines,
                       const float* total);
    // Lets RecDep produce outputs 121 and 52 with one sequence of calls: detail lists the single
    // lines, otherwise one row per category.
    void Bloc(bool detail, const std::string& title, const std::string& totalText,
              const CL_Vecteur<CL_Categorie>& cats, const Lines& lines, const Lines& catLines,
              const float* total) {
        if (detail) BlocDetail(title, totalText, cats, lines, catLines, total);
        else BlocCategorie(title, totalText, cats, lines, catLines, total);
    }
    void BlocTroupeauDetail();
    void BlocTroupeau();
    void BlocImmo();
    void BlocEmprunt();
    void BlocPlacement();
    void BlocTotEmp(const CL_TotEmp& t, const std::string& title);
    void BlocTotImmo(const CL_TotImmo& t, const std::string& title);
    void BlocTotPetit(const CL_TotImmo& t, const std::string& title);
    void BlocTotFNXp(const CL_TotImmo& t, const std::string& title);
    void totalRow(const Work& total) { AjoutLigne(kValueRow, L(75), total); }
    // A title made of two spaces. Its ten values are 0, so the row prints no figures and just
    // separates two tables.
    void spacer() { AjoutTitre("  "); }
    // Under the title, a row per entry (a loan or an asset and its schedule), named as
    // its owner, of the values `rowOf` gives it (none: no row), then the rows' total.
    template <class Entries, class RowOf>
    void totalledRows(const std::string& title, const Entries& entries, RowOf rowOf) {
        // The title and the total row are written even when there are no entries, in which case
        // the total is all zeros. Owners are dereferenced without a test, so the callers filter
        // out null ones beforehand.
        AjoutTitre(title);
        Work total{};
        for (const auto& [owner, s] : entries) {
            // rowOf may return a plain Work or an optional one; both convert here. An entry left
            // out of the rows is left out of the total as well, so the total matches what is
            // printed.
            const std::optional<Work> row = rowOf(*owner, s);
            if (!row) continue;
            AjoutLigne(kValueRow, owner->Nom, *row, kTextNavy);
            addTo(total, row->data());
        }
        totalRow(total);
    }
};


// A category without a totals line gives ten zeros.
Values valuesOf(const CL_QuanVal* line) { return {line ? line->Val : kZeros, 10}; }

void StatementBuilder::BlocDetail(const std::string& title, const std::string& totalText,
                                  const CL_Vecteur<CL_Categorie>& cats, const Lines& lines, const Lines& catLines,
                                  const float* total) {
    // Without lines the whole block disappears, including its title and the total row.
    if (lines.Nbelt == 0) return;
    AjoutTitre(title);
    for (const CL_Categorie* cat : cats) {
        // A category flagged 'N' is skipped together with its lines. The closing total is printed
        // as passed in and is not added up from the visible rows.
        if (!cat || cat->Flag == 'N') continue;
        // The subtitle comes before the search for lines, so a category in which none match still
        // shows its name.
        AjoutLigne(kSubtitleRow, cat->Nom, {}, kTextNavy);
        int count = 0;
        for (const CL_QuanVal* line : lines) {
            if (!line || !inCategory(*line, *cat)) continue;
            AjoutLigne(kValueRow, line->Item->Nom, line->Val, kTextNavy);
            ++count;
        }
        // With a single line the category total would only repeat it, so it appears from two lines
        // up. The figures come from the precomputed catLines and are not summed in this loop.
        if (count > 1) AjoutLigne(kValueRow, L(75), valuesOf(categoryLine(&catLines, *cat)), kTextNavy);
    }
    // A null total means no closing row; RecDep uses this for products, where the herd rows must
    // come before the total.
    if (total) AjoutLigne(kValueRow, totalText, {total, 10});
}

// The short form of BlocDetail: the category's figures stand on the subtitle row itself, since
// that kind also prints ten values. The emptiness test looks at lines and not at catLines, so both
// forms appear or disappear together.
void StatementBuilder::BlocCategorie(const std::string& title, const std::string& totalText,
                                     const CL_Vecteur<CL_Categorie>& cats, const Lines& lines,
                                     const Lines& catLines, const float* total) {
    if (lines.Nbelt == 0) return;
    AjoutTitre(title);
    for (const CL_Categorie* cat : cats) {
        if (!cat || cat->Flag == 'N') continue;
        AjoutLigne(kSubtitleRow, cat->Nom, valuesOf(categoryLine(&catLines, *cat)), kTextNavy);
    }
    if (total) AjoutLigne(kValueRow, totalText, {total, 10});
}

void StatementBuilder::BlocTroupeauDetail() {
    const CL_Agriculteur& farm = q_.farm;
    if (farm.LesTroupeaux.empty()) return;
    Values sales = TotVenteAni(), purchases = TotAchatAni();
    // Runs once for sales and once for purchases, and returns whether it wrote anything.
    auto part = [&](bool sold) {
        bool any = false;
        for (const CL_Troupeau* herd : farm.LesTroupeaux) {
            if (!herd) continue;
            for (const CL_InvAni* line : herd->LesInvAni) {
                // Lines are chosen by head count and not by amount, so animals sold for nothing
                // still get a row.
                if (!line || EstNul(sold ? line->effVendu : line->effAchete, 10)) continue;
                // The subtitle waits for the first matching line, so a farm with no sales, or no
                // purchases, shows no empty heading.
                if (!any) AjoutLigne(kSubtitleRow, L(sold ? 76 : 77), {}, kTextNavy);
                any = true;
                AjoutLigne(kValueRow, line->Animal ? line->Animal->Nom : line->Nom,
                           sold ? line->valVente : line->valAchat, kTextNavy);
            }
        }
        // The closing figures are the results' own totals and not a sum of the rows above.
        if (any) AjoutLigne(kValueRow, L(sold ? 75 : 77), sold ? sales : purchases, kTextNavy);
        return any;
    };
    // The two calls are separate statements on purpose: written as one "or" expression, the
    // purchases would be skipped whenever there were sales.
    const bool sold = part(true);
    const bool bought = part(false);
    // Sales of 500 and purchases of 200 give 300.
    if (sold || bought) AjoutLigne(kValueRow, L(78), minus(sales, purchases), kTextNavy);
}

void StatementBuilder::BlocTroupeau() {
    Values sales = TotVenteAni(), purchases = TotAchatAni();
    if (someAboveZero(sales)) AjoutLigne(kSubtitleRow, L(79), sales, kTextNavy);
    // Purchases are shown as a negative amount here, 200 as -200, whereas the detailed block lists
    // them as positive and ends with the difference.
    if (someAboveZero(purchases)) AjoutLigne(kSubtitleRow, L(77), negated(purchases), kTextNavy);
}

void StatementBuilder::BlocImmo() {
    const CL_TotImmo& t = *r_.ImmoTotal;
    AjoutTitre(L(81));
    AjoutLigne(kValueRow, L(82), t.Achat, kTextNavy);
    AjoutLigne(kValueRow, L(83), t.Vente, kTextNavy);
    // Net investment is purchases less sales: 100 bought and 30 sold give 70.
    AjoutLigne(kValueRow, L(84), minus(t.Achat, t.Vente));
}

void StatementBuilder::BlocEmprunt() {
    const CL_TotEmp& t = *r_.EmpTotalE;
    AjoutTitre(L(85));
    AjoutLigne(kValueRow, L(86), t.Nouveau, kTextNavy);
    AjoutLigne(kValueRow, L(87), t.RembCap, kTextNavy);
    AjoutLigne(kValueRow, L(88), t.Interet, kTextNavy);
    // New loans less repaid capital and interest: 1000 borrowed, 200 repaid and 50 of interest
    // give 750.
    AjoutLigne(kValueRow, L(89), minus(minus(t.Nouveau, t.RembCap), t.Interet));
}

void StatementBuilder::BlocPlacement() {
    const CL_TotEmp& t = *r_.PlactE;
    // The sign is the reverse of the loans', since placing money is an outflow: 300 placed and 100
    // returned give -200. Interest is not part of this balance.
    const Work d = minus(t.RembCap, t.Nouveau);
    // The block is left out when returns and placements are equal in each of the ten years.
    if (EstNul(d.data(), 10)) return;
    AjoutTitre(L(90));
    AjoutLigne(kValueRow, L(91), t.Nouveau, kTextNavy);
    AjoutLigne(kValueRow, L(92), t.RembCap, kTextNavy);
    AjoutLigne(kValueRow, L(89), d);
}

// "Rembt plus Interet" is what the loans cost each year: interest a deferred loan adds
// to its debt is not paid, so it stays out, as in the loans' own schedules.
void StatementBuilder::BlocTotEmp(const CL_TotEmp& t, const std::string& title) {
    if (t.Vide) return;
    AjoutTitre(title);
    AjoutLigne(kValueRow, L(114), t.Nouveau, kTextNavy);
    AjoutLigne(kValueRow, L(115), t.Annuite, kTextNavy);
    AjoutLigne(kValueRow, L(116), t.RembCap, kTextNavy);
    AjoutLigne(kValueRow, L(117), t.Interet, kTextNavy);
    // The debt starts with its opening value, hence the eleven-value kind; Finance is declared
    // with eleven columns so that the opening year has a title.
    AjoutLigne(kElevenValueRow, L(118), t.Dette, kTextNavy);
}

// The rows of BlocTotFNXp, then line 8 of the income statement.
void StatementBuilder::BlocTotImmo(const CL_TotImmo& t, const std::string& title) {
    if (t.Vide) return;
    BlocTotFNXp(t, title);
    // This line comes from the income statement and not from t, so it is the same for whichever
    // total the block prints.
    AjoutLigne(kValueRow, L(122), ceg(8), kTextNavy);
}

void StatementBuilder::BlocTotPetit(const CL_TotImmo& t, const std::string& title) {
    if (t.Vide) return;
    AjoutTitre(title);
    AjoutLigne(kValueRow, L(82), t.Achat, kTextNavy);
    AjoutLigne(kValueRow, L(108), t.Amortissement, kTextNavy);
}

void StatementBuilder::BlocTotFNXp(const CL_TotImmo& t, const std::string& title) {
    // Tested here as well as in BlocTotImmo, because Immobilisation also calls this block
    // directly.
    if (t.Vide) return;
    AjoutTitre(title);
    AjoutLigne(kValueRow, L(82), t.Achat, kTextNavy);
    AjoutLigne(kValueRow, L(83), t.Vente, kTextNavy);
    AjoutLigne(kElevenValueRow, L(121), t.VResiduelle, kTextNavy);
    AjoutLigne(kValueRow, L(108), t.Amortissement, kTextNavy);
}

// Title rows are used for the figures because that kind starts at the left edge yet still prints
// ten values.
void StatementBuilder::Synthese() {
    AjoutLigne(kTitleRow, L(12), r_.TotProduit);
    AjoutLigne(kTitleRow, L(13), r_.Marge);
    AjoutLigne(kTitleRow, L(14), r_.EBE);
    AjoutLigne(kTitleRow, L(15), r_.CAF);
    AjoutLigne(kTitleRow, L(16), r_.Solde);
    AjoutLigne(kTitleRow, L(17), r_.SoldeCumule);
    AjoutBlanc();
    AjoutLigne(kTitleRow, L(18), ceg(0));
    AjoutLigne(kTitleRow, L(19), ceg(23));
    AjoutBlanc();
    // This line has an opening value, which falls in the first column; the statement is declared
    // with ten columns, so that column has no year above it.
    AjoutLigne(kElevenValueRow, L(8), bilan(0));
    AjoutLigne(kTitleRow, L(20), r_.ImmoTotal->Amortissement);
    // Depreciation of plantations appears only when some year is not 0.
    if (!EstNul(ceg(18).data(), 10)) AjoutLigne(kTitleRow, L(21), ceg(18));
    AjoutBlanc();
}

void StatementBuilder::Ceg() {
    AjoutLigne(kTitleRow, L(22), ceg(0));
    constexpr int products[] = {23, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34};
    for (int k = 1; k <= 11; ++k) AjoutLigne(kValueRow, L(products[k - 1]), ceg(k));
    AjoutBlanc();
    AjoutLigne(kTitleRow, L(35), ceg(12));
    for (int k = 13; k <= 15; ++k) AjoutLigne(kValueRow, L(36 + k - 13), ceg(k));
    AjoutBlanc();
    AjoutLigne(kTitleRow, L(39), ceg(16));
    constexpr int structure[] = {20, 21, 40, 41, 42, 43};
    for (int k = 17; k <= 22; ++k) AjoutLigne(kValueRow, L(structure[k - 17]), ceg(k));
    AjoutBlanc();
    AjoutLigne(kValueRow, L(44), ceg(23), kTextRed);
    AjoutBlanc();
}

void StatementBuilder::Bilan() {
    AjoutTitre(L(48));
    for (int k = 0; k <= 12; ++k) {
        if (k == 11) AjoutLigne(kValueRow, bilanTitle(k), bilan(k), kTextRed);
        else AjoutLigne(kElevenValueRow, bilanTitle(k), bilan(k));
    }
    AjoutBlanc();
    AjoutTitre(bilanTitle(13));
    for (int k = 14; k <= 22; ++k) {
        if (k == 15) AjoutLigne(kValueRow, bilanTitle(k), bilan(k));
        else if (k == 21) AjoutLigne(kValueRow, bilanTitle(k), bilan(k), kTextRed);
        else AjoutLigne(kElevenValueRow, bilanTitle(k), bilan(k));
    }
}

void StatementBuilder::Prive() {
    AjoutLigne(kValueRow, L(49), r_.TotRecFam);
    AjoutLigne(kValueRow, L(50), r_.TotDepFam);
    AjoutLigne(kValueRow, L(51), Perenne2());
    AjoutLigne(kValueRow, L(52), r_.PlactP->Interet);
    AjoutLigne(kValueRow, L(53), r_.EmpLTP->RembCap);
    AjoutLigne(kValueRow, L(54), r_.EmpCTP->RembCap);
    AjoutLigne(kValueRow, L(55), r_.EmpLTP->Interet);
    AjoutLigne(kValueRow, L(56), r_.EmpCTP->Interet);
    AjoutLigne(kValueRow, L(57), r_.PlactP->Nouveau);
    AjoutLigne(kValueRow, L(58), bilan(15));
}

// Goes from products to margin, then through structure, sundry and family items, assets, loans and
// placements, to the year's balance and the cumulated one. The results are already computed, so
// the order of the calls only sets the order of the rows.
void StatementBuilder::RecDep(bool detail) {
    const DataSet& d = q_.data;
    // No total is passed: the herd rows come next, and the product total is written after them.
    Bloc(detail, L(22), {}, d.V_CatProduit, *r_.QVProduit, *r_.CatProduit, nullptr);
    if (detail) BlocTroupeauDetail();
    else BlocTroupeau();
    AjoutLigne(kValueRow, L(59), r_.TotProduit);

    Bloc(detail, L(35), L(60), d.V_CatCharge, *r_.QVCharge, *r_.CatCharge, r_.TotCharge);
    AjoutLigne(kTitleRow, L(13), r_.Marge, kTextRed);

    Bloc(detail, L(39), L(61), d.V_CatChStruct, *r_.QVChStruct, *r_.CatChStruct, r_.TotChStruct);
    Bloc(detail, L(24), L(62), d.V_CatRecDiv, *r_.QVRecDiv, *r_.CatRecDiv, r_.TotRecDiv);
    Bloc(detail, L(37), L(63), d.V_CatDepDiv, *r_.QVDepDiv, *r_.CatDepDiv, r_.TotDepDiv);
    Bloc(detail, L(64), L(65), d.V_CatRecFam, *r_.QVRecFam, *r_.CatRecFam, r_.TotRecFam);
    Bloc(detail, L(66), L(67), d.V_CatDepFam, *r_.QVDepFam, *r_.CatDepFam, r_.TotDepFam);

    BlocImmo();
    BlocEmprunt();
    BlocPlacement();

    if (!EstNul(r_.Sub->Recu, 10)) {
        AjoutTitre(L(68));
        AjoutLigne(kValueRow, L(68), r_.Sub->Recu, kTextNavy);
    }
    // One nonzero series is enough to print both rows; the other then shows empty cells.
    if (!EstNul(r_.Creance->Paye, 10) || !EstNul(r_.Dette->Paye, 10)) {
        AjoutTitre(L(69));
        AjoutLigne(kValueRow, L(70), r_.Creance->Paye, kTextNavy);
        // Debts paid are an outflow and print with a minus sign, 80 as -80, next to the
        // receivables cashed in.
        AjoutLigne(kValueRow, L(71), negated(r_.Dette->Paye), kTextNavy);
    }
    AjoutTitre(L(72));
    AjoutLigne(kValueRow, L(73), r_.Tva->Solde, kTextNavy);

    AjoutLigne(kTitleRow, L(16), r_.Solde, kTextRed);
    // Opening cash is a single amount, placed under the first year; the nine other years stay 0
    // and print empty.
    Work opening{};
    opening[0] = r_.TresoDebut;
    AjoutLigne(kValueRow, L(74), opening);
    AjoutLigne(kTitleRow, L(17), r_.SoldeCumule, kTextRed);
}

void StatementBuilder::MargeTroupeau() {
    const DataSet& d = q_.data;
    BlocDetail(L(22), L(59), d.V_CatProduit, *r_.QVProduit, *r_.CatProduit, r_.TotProduit);
    BlocTroupeauDetail();
    // Products of 1000, animal sales of 500 and purchases of 200 give 1300; with charges of 900
    // the last row shows 400.
    const Work total = minus(plus(r_.TotProduit, TotVenteAni()), TotAchatAni());
    AjoutLigne(kValueRow, T("L_total"), total);
    BlocDetail(L(35), L(93), d.V_CatCharge, *r_.QVCharge, *r_.CatCharge, r_.TotCharge);
    AjoutLigne(kValueRow, L(75), r_.TotCharge);
    AjoutLigne(kTitleRow, L(16), minus(total, r_.TotCharge), kTextRed);
}

void StatementBuilder::Tva() {
    const CL_TvaEnt& t = *r_.Tva;
    // The order of the pairs is the order of printing. Text 87 is the repayment caption also used
    // by the loan block, which is why it breaks the sequence.
    const std::pair<int, const float*> rows[] = {
        {94, t.Encaisse},     {95, t.Verse},       {96, t.AcompteFev},  {97, t.Regularisation}, {87, t.Remboursement},
        {98, t.AcompteMai},   {99, t.AcompteAout}, {100, t.AcompteNov}, {101, t.Solde}};
    for (const auto& [text, values] : rows) AjoutLigne(kValueRow, L(text), {values, 10}, kTextNavy);
}

void StatementBuilder::Finance() {
    BlocTotEmp(*r_.EmpLTE, L(102));
    BlocTotEmp(*r_.EmpCTE, L(103));
    // Overdraft charges are a bare array without a Vide flag, so their values are tested instead.
    if (!EstNul(r_.FraisOccc, 10)) {
        AjoutTitre(L(104));
        AjoutLigne(kValueRow, L(105), r_.FraisOccc, kTextNavy);
    }
    BlocTotEmp(*r_.EmpTotalE, L(106));
    AjoutTitre(L(107));
    AjoutLigne(kValueRow, L(107), r_.Sub->Recu, kTextNavy);
    AjoutLigne(kValueRow, L(108), r_.Sub->Repris, kTextNavy);
    AjoutLigne(kElevenValueRow, L(109), r_.Sub->Reste, kTextNavy);
    // Placements share the loans' type but need other captions and have no annuity row, so
    // BlocTotEmp is not used: Nouveau prints as the amount placed and Dette as the capital
    // invested.
    const CL_TotEmp& p = *r_.PlactE;
    if (!p.Vide) {
        AjoutTitre(L(110));
        AjoutLigne(kValueRow, L(110), p.Nouveau, kTextNavy);
        AjoutLigne(kValueRow, L(111), p.RembCap, kTextNavy);
        AjoutLigne(kValueRow, L(112), p.Interet, kTextNavy);
        AjoutLigne(kElevenValueRow, L(113), p.Dette, kTextNavy);
    }
}

void StatementBuilder::Immobilisation() {
    AjoutTitre(L(81));
    BlocTotImmo(*r_.Immo, L(81));
    BlocTotPetit(*r_.Petit, L(119));
    BlocTotFNXp(*r_.ImmoGlobal, L(120));
    BlocTotImmo(*r_.ImmoTotal, L(106));
}

void StatementBuilder::ComptaPerenne() {
    AjoutLigne(kElevenValueRow, L(125), bilan(3), kTextNavy);
    AjoutLigne(kValueRow, L(21), ceg(18), kTextNavy);
    AjoutLigne(kValueRow, L(126), ceg(8), kTextNavy);
    AjoutLigne(kValueRow, L(127), Perenne2(), kTextNavy);
    AjoutLigne(kValueRow, L(33), ceg(10), kTextNavy);
}

void StatementBuilder::RecapLT() {
    // The schedules are computed once and serve all three tables, so the log is passed once per
    // loan. The pairs only point to the farm's loans, which must not change meanwhile.
    std::vector<std::pair<CL_EmpLT*, farm::LoanYears>> loans;
    for (CL_EmpLT* loan : q_.farm.LesEmpruntsLT)
        if (loan) loans.emplace_back(loan, farm::EcheancierEmpLT(*loan, An0_, openingMonth_, q_.log));

    totalledRows(T("L_AnnuInt"), loans, [](const CL_EmpLT&, const farm::LoanYears& s) {
        // Capital 0, interest 50 and capitalised interest 50 give 0 paid; with capital 200 and
        // nothing capitalised the year shows 250.
        Work paid{};
        // Interest added to the debt is not paid that year.
        for (int y = 0; y < 10; ++y)
            paid[static_cast<size_t>(y)] = s.capital[y] + s.interest[y] - s.capitalisedInterest[y];
        return paid;
    });
    spacer();

    totalledRows(T("L_NouvEmpLT"), loans, [](const CL_EmpLT& loan, const farm::LoanYears& s) -> std::optional<Work> {
        // A loan without a schedule is booked nowhere in the results.
        if (!s.valid || loan.DecalAn < 0 || loan.DecalAn > 9) return std::nullopt;
        // The whole amount goes in the year DecalAn counts from 0: 10000 with DecalAn 2 appears in
        // the third column. The range test above also keeps this index inside the array.
        Work borrowed{};
        borrowed[static_cast<size_t>(loan.DecalAn)] = loan.Montant;
        return borrowed;
    });
    spacer();

    // Adding 1 skips the first element, so the row takes debt[1] to debt[10]; this statement has
    // ten columns and no opening one.
    totalledRows(T("L_CapDuLT"), loans, [](const CL_EmpLT&, const farm::LoanYears& s) { return tenValues(s.debt + 1); });
}

void StatementBuilder::RecapImmo() {
    // As with the loans, one schedule per asset is computed here and reused by the depreciation,
    // purchase, resale and residual-value tables.
    std::vector<std::pair<CL_Immo*, farm::AssetYears>> assets;
    for (CL_Immo* asset : q_.farm.LesMateriels)
        if (asset) assets.emplace_back(asset, farm::AmortissementImmo(*asset, An0_, openingMonth_, q_.log));

    totalledRows(L(108), assets, [](const CL_Immo&, const farm::AssetYears& s) { return tenValues(s.depreciation); });
    spacer();

    // Purchases, then sales, within the ten years: a block only when some asset has one.
    auto yearBlock = [&](const std::string& title, auto yearOf, auto valueOf) {
        Work sum{};
        bool any = false;
        for (const auto& [asset, s] : assets) {
            const int y = yearOf(*asset, s);
            // Years outside the ten columns are dropped, and the index below relies on this test.
            if (y < 0 || y > 9) continue;
            // The title waits for the first asset that qualifies.
            if (!any) AjoutTitre(title);
            any = true;
            Work v{};
            // An asset with year 4 and value 5000 shows 5000 in the fifth column only.
            v[static_cast<size_t>(y)] = valueOf(*asset);
            AjoutLigne(kValueRow, asset->Nom, v, kTextNavy);
            addTo(sum, v.data());
        }
        // With no row written there is no title either, so the total and the spacer are left out
        // too.
        if (!any) return;
        totalRow(sum);
        spacer();
    };
    yearBlock(
        L(82), [](const CL_Immo&, const farm::AssetYears& s) { return s.purchaseYear; },
        [](const CL_Immo& a) { return a.ValAchat; });
    // An unsold asset gives -1, which the range test in yearBlock rejects; whatever saleYear holds
    // for it is therefore never used.
    yearBlock(
        T("L_Revente"),
        [](const CL_Immo& a, const farm::AssetYears& s) { return farm::isSold(a) ? s.saleYear : -1; },
        [](const CL_Immo& a) { return a.ValVente; });

    totalledRows(L(121), assets, [](const CL_Immo&, const farm::AssetYears& s) { return tenValues(s.residual + 1); });
}

struct StatementKind {
    int number;
    // The number in the text key: 47 stands for "L_47", read by buildStatement.
    int title;
    int columns;
    // A plain function pointer: lambdas without captures convert to it, which lets the table be
    // constexpr.
    void (*build)(StatementBuilder&);
};

// The order here is the order statementNumbers returns. Each number must occur once, since the
// search in buildStatement keeps the last match. Outputs 121 and 52 share a title and differ only
// in the detail flag.
constexpr StatementKind kStatements[] = {
    {54, 1, 10, [](StatementBuilder& b) { b.Synthese(); }},
    {121, 5, 10, [](StatementBuilder& b) { b.RecDep(true); }},
    {52, 5, 10, [](StatementBuilder& b) { b.RecDep(false); }},
    {50, 2, 10, [](StatementBuilder& b) { b.Ceg(); }},
    {51, 3, 11, [](StatementBuilder& b) { b.Bilan(); }},
    {53, 4, 10, [](StatementBuilder& b) { b.Prive(); }},
    {140, 7, 11, [](StatementBuilder& b) { b.Finance(); }},
    {141, 8, 11, [](StatementBuilder& b) { b.Immobilisation(); }},
    {118, 6, 10, [](StatementBuilder& b) { b.Tva(); }},
    {16, 9, 11, [](StatementBuilder& b) { b.ComptaPerenne(); }},
    {146, 47, 10, [](StatementBuilder& b) { b.RecapLT(); }},
    {150, 128, 10, [](StatementBuilder& b) { b.RecapImmo(); }},
    {14, 10, 10, [](StatementBuilder& b) { b.MargeTroupeau(); }},
};

// Derived from the table at compile time, so a statement added there is listed without a second
// edit. Its static storage keeps the span from statementNumbers valid.
constexpr std::array<int, std::size(kStatements)> kNumbers = [] {
    std::array<int, std::size(kStatements)> n{};
    for (size_t i = 0; i < n.size(); ++i) n[i] = kStatements[i].number;
    return n;
}();

}  // namespace
}  // namespace statements

std::span<const int> statementNumbers() { return statements::kNumbers; }

std::optional<Statement> buildStatement(int outputNumber, const StatementRequest& request, Dialogs& dialogs) {
    const statements::StatementKind* kind = nullptr;
    for (const statements::StatementKind& k : statements::kStatements)
        if (k.number == outputNumber) kind = &k;
    // Shows the warning and yields an empty result, which the two checks below return directly.
    auto refuse = [&](std::string_view key) {
        dialogs.message(request.texts[key], "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return std::nullopt;
    };
    if (!kind) return refuse("L_11");
    // Must come before the builder is created, because its constructor dereferences Resultat.
    if (!request.farm.Resultat) return refuse("L_PasCalcul");

    Statement s;
    s.outputNumber = outputNumber;
    s.TitreEtat = request.texts["L_" + std::to_string(kind->title)];
    s.columns = kind->columns;
    s.NomAgri = request.farmName;
    s.ValeurEn = request.texts.valueIn;
    s.UniteMonnaie = currencyUnitName(request.data);
    statements::StatementBuilder builder(request);
    kind->build(builder);
    // The rows are moved out, so the builder is of no further use after this line.
    s.rows = std::move(builder.rows);
    // Comes after columns is set, because EnTete clears the first year title when there are ten
    // columns.
    s.EnTete(request.farm.firstYear());
    return s;
}

}  // namespace tarvel::output
