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
        : c_(c), an0_(c.farm.DefSim ? c.farm.DefSim->An_0 : 0) {}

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
        c_.log.add(nonFiniteFigure(c_.farm.Nom, std::string(line), year));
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

// The accounts of the results record by the names of their arrays.
struct YearArray {
    const char* name;
    float (CL_AgriRes::*values)[10];
};
struct DateArray {
    const char* name;
    float (CL_AgriRes::*values)[11];
};
constexpr YearArray kYearArrays[] = {
    {"TotProduit", &CL_AgriRes::TotProduit}, {"TotCharge", &CL_AgriRes::TotCharge},
    {"Annexe1", &CL_AgriRes::Annexe1},       {"Annexe2", &CL_AgriRes::Annexe2},
    {"TotRecDiv", &CL_AgriRes::TotRecDiv},   {"TotDepDiv", &CL_AgriRes::TotDepDiv},
    {"TotChStruct", &CL_AgriRes::TotChStruct}, {"TotRecFam", &CL_AgriRes::TotRecFam},
    {"TotDepFam", &CL_AgriRes::TotDepFam},   {"Ceg8", &CL_AgriRes::Ceg8},
    {"Annexe4", &CL_AgriRes::Annexe4},       {"Ceg18", &CL_AgriRes::Ceg18},
    {"Ceg10", &CL_AgriRes::Ceg10},           {"FraisOccc", &CL_AgriRes::FraisOccc},
    {"Marge", &CL_AgriRes::Marge},           {"Annexe5", &CL_AgriRes::Annexe5},
    {"Annexe6", &CL_AgriRes::Annexe6},       {"Solde", &CL_AgriRes::Solde},
    {"SoldeCumule", &CL_AgriRes::SoldeCumule}, {"Bilan15", &CL_AgriRes::Bilan15},
    {"Ceg3", &CL_AgriRes::Ceg3},             {"Ceg4", &CL_AgriRes::Ceg4},
    {"Annexe7", &CL_AgriRes::Annexe7},       {"Ceg5", &CL_AgriRes::Ceg5},
    {"Ceg6", &CL_AgriRes::Ceg6},             {"Ceg0", &CL_AgriRes::Ceg0},
    {"Ceg12", &CL_AgriRes::Ceg12},           {"Ceg16", &CL_AgriRes::Ceg16},
    {"Annexe8", &CL_AgriRes::Annexe8},       {"ResultatCeg", &CL_AgriRes::ResultatCeg},
    {"Bilan11", &CL_AgriRes::Bilan11},       {"Bilan21", &CL_AgriRes::Bilan21},
    {"EBE", &CL_AgriRes::EBE},               {"CAF", &CL_AgriRes::CAF},
    {"Annexe9", &CL_AgriRes::Annexe9},
};
constexpr DateArray kDateArrays[] = {
    {"Bilan2", &CL_AgriRes::Bilan2},   {"Bilan6", &CL_AgriRes::Bilan6},   {"Bilan4", &CL_AgriRes::Bilan4},
    {"Annexe3", &CL_AgriRes::Annexe3}, {"Bilan5", &CL_AgriRes::Bilan5},   {"Bilan3", &CL_AgriRes::Bilan3},
    {"Bilan0", &CL_AgriRes::Bilan0},   {"Bilan10", &CL_AgriRes::Bilan10}, {"Bilan12", &CL_AgriRes::Bilan12},
    {"Bilan22", &CL_AgriRes::Bilan22}, {"Bilan14", &CL_AgriRes::Bilan14}, {"Bilan8", &CL_AgriRes::Bilan8},
    {"Bilan19", &CL_AgriRes::Bilan19},
};

void loans(FiniteLines& f, const char* name, CL_TotEmp* t) {
    if (!t) return;
    f.take(t->Nouveau).take(t->RembCap).take(t->Interet).take(t->Dette).take(t->Annuite);
    f.take(t->InteretCapitalise).take(t->PrepaidInterest).tell(name);
}

void assets(FiniteLines& f, const char* name, CL_TotImmo* t) {
    if (!t) return;
    f.take(t->Achat).take(t->Vente).take(t->Amortissement).take(t->VResiduelle).take(t->ValDetenue);
    f.take(t->TvaAchat).take(t->TvaVente).take(t->ValCedee).take(t->ProdImmo).tell(name);
}

void outstanding(FiniteLines& f, const char* name, CL_TotEnCours* t) {
    if (!t) return;
    f.take(t->Paye).take(t->Annexe).take(t->Encours).take(t->Annexe2).tell(name);
}

void accounts(FiniteLines& f, CL_AgriRes& r) {
    for (const YearArray& a : kYearArrays) f.take(r.*a.values).tell(a.name);
    for (const DateArray& a : kDateArrays) f.take(r.*a.values).tell(a.name);
    f.take(r.TresoDebut).tell("TresoDebut");
    for (auto [name, t] : {std::pair{"EmpLTE", r.EmpLTE}, {"EmpCTE", r.EmpCTE}, {"EmpLTP", r.EmpLTP},
                           {"EmpCTP", r.EmpCTP}, {"AutreEmpLT", r.AutreEmpLT}, {"AutreEmpCT", r.AutreEmpCT},
                           {"EmpTotalE", r.EmpTotalE}, {"EmpTotalP", r.EmpTotalP}, {"PlactE", r.PlactE},
                           {"PlactP", r.PlactP}})
        loans(f, name, t);
    for (auto [name, t] : {std::pair{"Immo", r.Immo}, {"Petit", r.Petit}, {"ImmoGlobal", r.ImmoGlobal},
                           {"ImmoTotal", r.ImmoTotal}})
        assets(f, name, t);
    if (r.Sub) f.take(r.Sub->Recu).take(r.Sub->Repris).take(r.Sub->Reste).tell("Sub");
    outstanding(f, "Creance", r.Creance);
    outstanding(f, "Dette", r.Dette);
    if (CL_TvaEnt* t = r.Tva) {
        f.take(t->Encaisse).take(t->Verse).take(t->AcompteAout).take(t->AcompteNov).take(t->AcompteFev);
        f.take(t->AcompteMai).take(t->Remboursement).take(t->Regularisation).take(t->Solde).tell("Tva");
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
    if (farm.Resultat) accounts(f, *farm.Resultat);
    if (f.told() > 0) c.log.show();
    return f.told();
}

}  // namespace tarvel::calc
