#include "calc/finite_figures.h"

#include <cfenv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/calculation_context.h"
#include "calc/compil_texts.h"
#include "common/error_log.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"

namespace tarvel::calc {

namespace {

// The figures of one line at a time: those that are no number become 0, and the
// line is told once, with the first year that held one.
class FiniteLines {
public:
    explicit FiniteLines(const CalculationContext& c)
        : c_(c), an0_(c.farm.firstYear()) {}

    // Ten years, or the opening and the ten year ends.
    template <std::size_t N>
    FiniteLines& take(float (&values)[N]) {
        static_assert(N == 10 || N == 11);
        // Nearly every line holds numbers only: one pass over the exponents, without a
        // branch per figure, lets them through (the pass runs after every calculation).
        std::uint32_t notANumber = 0;
        for (std::size_t k = 0; k < N; ++k) {
            std::uint32_t bits;
            std::memcpy(&bits, &values[k], sizeof bits);
            notANumber |= static_cast<std::uint32_t>((bits & kExponent) == kExponent);
        }
        if (!notANumber) return *this;
        for (std::size_t k = 0; k < N; ++k) {
            if (std::isfinite(values[k])) continue;
            values[k] = 0;
            const long long year = static_cast<long long>(an0_) + static_cast<long long>(k) - (N == 11 ? 1 : 0);
            if (year < firstYear_) firstYear_ = year;
        }
        return *this;
    }
    FiniteLines& take(float& value) {
        if (!std::isfinite(value)) {
            value = 0;
            if (an0_ < firstYear_) firstYear_ = an0_;
        }
        return *this;
    }
    // The name is asked only of a line that held a figure that is no number.
    template <class Name>
    void tellBy(const Name& name) {
        if (firstYear_ != kNone) tell(name());
    }
    // A name given as a C string is measured only when told.
    void tell(const char* line) {
        if (firstYear_ != kNone) tell(std::string_view(line));
    }
    void tell(std::string_view line) {
        if (firstYear_ == kNone) return;
        const int year = static_cast<int>(firstYear_);
        firstYear_ = kNone;
        if (told_ > 0 && quietOnceTold_) return;
        // An item's formula line and its results line hold the same figure: told once.
        if (told_ > 0 && line == lastLine_ && year == lastYear_) return;
        c_.log.tell(nonFiniteFigure(c_.farm.Nom, std::string(line), year));
        lastLine_ = line;
        lastYear_ = year;
        ++told_;
    }
    // From now on, once a line was told the others are only taken as 0: the totals and
    // accounts that follow from a line told say nothing more.
    void quietOnceTold() { quietOnceTold_ = true; }
    int told() const { return told_; }

private:
    static constexpr long long kNone = LLONG_MAX;
    // A float whose exponent bits are all set is an infinity or no number.
    static constexpr std::uint32_t kExponent = 0x7f800000u;
    const CalculationContext& c_;
    int an0_;
    long long firstYear_ = kNone;
    int told_ = 0;
    bool quietOnceTold_ = false;
    std::string lastLine_;
    int lastYear_ = 0;
};

std::string lineName(const CL_QuanVal& line) {
    if (line.Item) return line.Item->Nom;
    return line.Categorie ? line.Categorie->Nom : std::string();
}

// The title a user knows an account of the results by: a line of the income
// statement or of the balance sheet, a total of the dictionary, a family of it, or a
// title of the formula language's own for the accounts no statement shows.
struct Title {
    enum From { Statement, Balance, Total, Family, Own } from;
    int index = 0;                 // in the titles of the statement, the totals or the families
    std::string_view key = {};     // an own title's key, and its French text
    std::string_view french = {};
};

constexpr Title statement(int line) { return {Title::Statement, line}; }
constexpr Title balance(int line) { return {Title::Balance, line}; }
constexpr Title total(int rank) { return {Title::Total, rank}; }
constexpr Title family(int rank) { return {Title::Family, rank}; }
constexpr Title own(std::string_view key, std::string_view french) { return {Title::Own, 0, key, french}; }

// Ranks of the families' titles (LesTitresPoste).
constexpr int kBalanceFamily = 9, kStatementFamily = 10, kAssetsFamily = 19,
              kEnterpriseLoansFamily = 20, kLongTermLoansFamily = 21, kShortTermLoansFamily = 22,
              kPrivateLoansFamily = 23, kSubsidiesFamily = 24, kVatFamily = 25;

std::string titleOf(const CalculationContext& c, const Title& t) {
    if (t.from == Title::Own) return compilMessage(t.key, t.french);
    if (!c.data.Dictionary.titles()) return {};
    const model::DictionaryTitles& texts = *c.data.Dictionary.titles();
    auto at = [](const auto& titles, int i) {
        return i >= 0 && static_cast<size_t>(i) < titles.size() ? titles[static_cast<size_t>(i)] : std::string();
    };
    // A line of a statement is named with its statement, as a formula names it.
    auto within = [&](int familyRank, const std::string& line) {
        const std::string f = at(texts.LesTitresPoste, familyRank);
        return f.empty() ? line : f + " : " + line;
    };
    switch (t.from) {
        case Title::Statement: return within(kStatementFamily, at(texts.LesTitresCeg, t.index));
        case Title::Balance: return within(kBalanceFamily, at(texts.LesTitresBilan, t.index));
        case Title::Total: return at(texts.LesTitresTreso, t.index);
        default: return at(texts.LesTitresPoste, t.index);
    }
}

// The accounts of the results record, each with its title.
struct YearArray {
    Title title;
    float (CL_AgriRes::*values)[10];
};
struct DateArray {
    Title title;
    float (CL_AgriRes::*values)[11];
};
constexpr YearArray kYearArrays[] = {
    {total(0), &CL_AgriRes::TotProduit},
    {total(1), &CL_AgriRes::TotCharge},
    {own("L_CompteVentesAni", "Ventes d'animaux"), &CL_AgriRes::Annexe1},
    {own("L_CompteAchatsAni", "Achats d'animaux"), &CL_AgriRes::Annexe2},
    {total(4), &CL_AgriRes::TotRecDiv},
    {total(5), &CL_AgriRes::TotDepDiv},
    {total(3), &CL_AgriRes::TotChStruct},
    {total(6), &CL_AgriRes::TotRecFam},
    {total(7), &CL_AgriRes::TotDepFam},
    {statement(8), &CL_AgriRes::Ceg8},
    {own("L_CompteProdImmoFam", "Production immobilisée familiale"), &CL_AgriRes::Annexe4},
    {statement(18), &CL_AgriRes::Ceg18},
    {statement(10), &CL_AgriRes::Ceg10},
    {statement(21), &CL_AgriRes::FraisOccc},
    {total(2), &CL_AgriRes::Marge},
    {own("L_CompteTotDep", "Dépenses de l'année"), &CL_AgriRes::Annexe5},
    {own("L_CompteTotRec", "Recettes de l'année"), &CL_AgriRes::Annexe6},
    {total(8), &CL_AgriRes::Solde},
    {total(9), &CL_AgriRes::SoldeCumule},
    {balance(15), &CL_AgriRes::Bilan15},
    {statement(3), &CL_AgriRes::Ceg3},
    {statement(4), &CL_AgriRes::Ceg4},
    // Annexe7, Annexe8 and Annexe9 are kept for the data of the statements; nothing
    // the calculation does writes them.
    {family(kStatementFamily), &CL_AgriRes::Annexe7},
    {statement(5), &CL_AgriRes::Ceg5},
    {statement(6), &CL_AgriRes::Ceg6},
    {statement(0), &CL_AgriRes::Ceg0},
    {statement(12), &CL_AgriRes::Ceg12},
    {statement(16), &CL_AgriRes::Ceg16},
    {family(kStatementFamily), &CL_AgriRes::Annexe8},
    {total(10), &CL_AgriRes::ResultatCeg},
    {balance(11), &CL_AgriRes::Bilan11},
    {balance(21), &CL_AgriRes::Bilan21},
    {total(11), &CL_AgriRes::EBE},
    {total(12), &CL_AgriRes::CAF},
    {family(kStatementFamily), &CL_AgriRes::Annexe9},
};
constexpr DateArray kDateArrays[] = {
    {balance(2), &CL_AgriRes::Bilan2},   {balance(6), &CL_AgriRes::Bilan6},   {balance(4), &CL_AgriRes::Bilan4},
    {family(kBalanceFamily), &CL_AgriRes::Annexe3},  // nothing the calculation does writes it
    {balance(5), &CL_AgriRes::Bilan5},   {balance(3), &CL_AgriRes::Bilan3},   {balance(0), &CL_AgriRes::Bilan0},
    {balance(10), &CL_AgriRes::Bilan10}, {balance(12), &CL_AgriRes::Bilan12}, {balance(22), &CL_AgriRes::Bilan22},
    {balance(14), &CL_AgriRes::Bilan14}, {balance(8), &CL_AgriRes::Bilan8},   {balance(19), &CL_AgriRes::Bilan19},
};

void loans(const CalculationContext& c, FiniteLines& f, const Title& title, CL_TotEmp* t) {
    if (!t) return;
    f.take(t->Nouveau).take(t->RembCap).take(t->Interet).take(t->Dette).take(t->Annuite);
    f.take(t->InteretCapitalise).take(t->PrepaidInterest).tellBy([&] { return titleOf(c, title); });
}

void assets(const CalculationContext& c, FiniteLines& f, const Title& title, CL_TotImmo* t) {
    if (!t) return;
    f.take(t->Achat).take(t->Vente).take(t->Amortissement).take(t->VResiduelle).take(t->ValDetenue);
    f.take(t->TvaAchat).take(t->TvaVente).take(t->ValCedee).take(t->ProdImmo).tellBy([&] { return titleOf(c, title); });
}

void outstanding(const CalculationContext& c, FiniteLines& f, const Title& title, CL_TotEnCours* t) {
    if (!t) return;
    f.take(t->Paye).take(t->Annexe).take(t->Encours).take(t->Annexe2).tellBy([&] { return titleOf(c, title); });
}

void accounts(const CalculationContext& c, FiniteLines& f, CL_AgriRes& r) {
    for (const YearArray& a : kYearArrays) f.take(r.*a.values).tellBy([&] { return titleOf(c, a.title); });
    for (const DateArray& a : kDateArrays) f.take(r.*a.values).tellBy([&] { return titleOf(c, a.title); });
    f.take(r.TresoDebut).tellBy([&] { return titleOf(c, own("L_CompteTresoIni", "Trésorerie initiale")); });
    for (auto [title, t] : {std::pair{family(kLongTermLoansFamily), r.EmpLTE},
                            {family(kShortTermLoansFamily), r.EmpCTE},
                            {own("L_CompteEmpLTP", "Emprunts privés long terme"), r.EmpLTP},
                            {own("L_CompteEmpCTP", "Emprunts privés court terme"), r.EmpCTP},
                            {own("L_CompteAutreEmpLT", "Financements globaux long terme"), r.AutreEmpLT},
                            {own("L_CompteAutreEmpCT", "Financements globaux court terme"), r.AutreEmpCT},
                            {family(kEnterpriseLoansFamily), r.EmpTotalE},
                            {family(kPrivateLoansFamily), r.EmpTotalP},
                            {balance(7), r.PlactE},
                            {own("L_ComptePlactP", "Placements privés"), r.PlactP}})
        loans(c, f, title, t);
    for (auto [title, t] : {std::pair{family(kAssetsFamily), r.Immo},
                            {own("L_ComptePetit", "Petit matériel"), r.Petit},
                            {own("L_CompteImmoGlobal", "Immobilisations globales"), r.ImmoGlobal},
                            {balance(0), r.ImmoTotal}})
        assets(c, f, title, t);
    if (r.Sub) f.take(r.Sub->Recu).take(r.Sub->Repris).take(r.Sub->Reste).tellBy([&] {
        return titleOf(c, family(kSubsidiesFamily));
    });
    outstanding(c, f, balance(9), r.Creance);
    outstanding(c, f, balance(20), r.Dette);
    if (CL_TvaEnt* t = r.Tva) {
        f.take(t->Encaisse).take(t->Verse).take(t->AcompteAout).take(t->AcompteNov).take(t->AcompteFev);
        f.take(t->AcompteMai).take(t->Remboursement).take(t->Regularisation).take(t->Solde).tellBy([&] {
            return titleOf(c, family(kVatFamily));
        });
    }
}

// The flags of an operation that can make a figure that is no number out of numbers.
constexpr int kNoNumberFlags = FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID;

}  // namespace

FigureWatch::FigureWatch() : before_(std::fetestexcept(kNoNumberFlags)) { std::feclearexcept(kNoNumberFlags); }

FigureWatch::~FigureWatch() {
    if (before_) std::feraiseexcept(before_);
}

bool FigureWatch::mayHaveOverflowed() const { return std::fetestexcept(kNoNumberFlags) != 0; }

int keepFiguresFinite(const CalculationContext& c) {
    FiniteLines f(c);
    CL_Agriculteur& farm = c.farm;
    for (CL_Vecteur<CL_Formule>* lines :
         {&farm.LesProduits, &farm.LesCharges, &farm.LesExternalitesNegatives, &farm.LesExternalitesPositives,
          &farm.LesChargesStruct, &farm.LesRecettesDiverses, &farm.LesDepensesDiverses, &farm.LesRecettesFamiliales,
          &farm.LesDepensesFamiliales})
        for (CL_Formule* line : *lines)
            if (line) f.take(line->Valeur).tellBy([line] { return line->Item ? line->Item->Nom : std::string(); });
    if (CL_AgriRes* r = farm.Resultat) {
        for (CL_AgriRes::Lines* lines :
             {r->QVProduit, r->QVCharge, r->QVExternalite, r->QVExtNeg, r->QVExtPos, r->QVChStruct, r->QVRecDiv,
              r->QVDepDiv, r->QVRecFam, r->QVDepFam, r->QVVenteAni, r->QVAchatAni, r->CatProduit, r->CatCharge,
              r->CatExt1, r->CatExt2, r->CatChStruct, r->CatRecDiv, r->CatDepDiv, r->CatRecFam, r->CatDepFam})
            if (lines)
                for (CL_QuanVal* line : *lines)
                    if (line) f.take(line->Qte).take(line->Val).take(line->Tab11).tellBy([line] { return lineName(*line); });
    }
    for (CL_Indicateur* indicator : c.data.V_Indicateur)
        if (indicator) f.take(indicator->Valeur).tell(indicator->Nom);
    // An account is told only when no line above was: an overflow of its own sums.
    f.quietOnceTold();
    if (farm.Resultat) accounts(c, f, *farm.Resultat);
    if (f.told() > 0) c.log.show();
    return f.told();
}

}  // namespace tarvel::calc
