#include "sets/set_results.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "calc/CL_Compil.h"
#include "calc/calculation_run.h"
#include "calc/calculation_trace.h"
#include "calc/farm_calculation.h"
#include "calc/farm_values.h"
#include "calc/finite_figures.h"
#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/random.h"
#include "common/safe_format.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Formule.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_QuantPrix.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"
#include "model/held_records.h"

namespace tarvel::sets {

namespace {

constexpr int kNatureCrop = 15;
constexpr int kNatureAnimal = 14;

using Lines = CL_Vecteur<CL_QuanVal>;

float usableRatio(float r) { return r != 0.0f && std::isfinite(r) ? r : 1.0f; }

// A head count worked out wide, truncated; one beyond an int is held at the int's bound.
int wholeCount(double count, bool& heldAtLimit) {
    const double whole = std::trunc(count);
    if (whole >= static_cast<double>(INT_MIN) && whole <= static_cast<double>(INT_MAX)) return static_cast<int>(whole);
    heldAtLimit = true;
    return whole > 0 ? INT_MAX : INT_MIN;
}

// Counts as floats, the eleventh date weighted by the last year.
Weights weightsOf(const int (&counts)[10], float factor) {
    Weights w{};
    for (int j = 0; j < kYears; ++j) w[static_cast<size_t>(j)] = static_cast<float>(counts[j]) * factor;
    w[10] = w[9];
    return w;
}

// Sums in extended precision, stored in single.
void addYears(float* total, const float* member, const Weights& w, int count) {
    for (int k = 0; k < count; ++k)
        total[k] = static_cast<float>(static_cast<long double>(total[k]) +
                                      static_cast<long double>(w[static_cast<size_t>(k)]) * member[k]);
}

template <size_t N>
void add(float (&total)[N], const float (&member)[N], const Weights& w) {
    addYears(total, member, w, static_cast<int>(N));
}

// Each of the fields, arrays of one record, added from the member into the total.
template <class Record, class Fields>
void addFields(Record& t, const Record& m, const Weights& w, const Fields& fields) {
    std::apply([&](auto... field) { (add(t.*field, m.*field, w), ...); }, fields);
}

// The total's line of the member line's number, made (zero, same links) when missing.
CL_QuanVal& matchingLine(Lines& total, const CL_QuanVal& member) {
    if (CL_QuanVal* line = total.trouve(member.No)) return *line;
    auto line = std::make_unique<CL_QuanVal>();
    line->No = member.No;
    line->Item = member.Item;
    line->Categorie = member.Categorie;
    total.ins(line.get());
    return *line.release();
}

void addItemLines(Lines* total, const Lines* member, const int (&counts)[10], float currencyRatio) {
    if (!total || !member) return;
    for (const CL_QuanVal* m : *member) {
        if (!m) continue;
        CL_QuanVal& t = matchingLine(*total, *m);
        const CL_SystemeUnite* unit = m->Item ? m->Item->Systeme : nullptr;
        const float unitRatio = unit ? usableRatio(unit->Ratio32) : currencyRatio;
        add(t.Qte, m->Qte, weightsOf(counts, 1.0f / unitRatio));
        const Weights money = weightsOf(counts, 1.0f / currencyRatio);
        add(t.Val, m->Val, money);
        add(t.Tab11, m->Tab11, money);
    }
}

void addCategoryLines(Lines* total, const Lines* member, const int (&counts)[10], float currencyRatio) {
    if (!total || !member) return;
    for (const CL_QuanVal* m : *member) {
        if (!m) continue;
        CL_QuanVal& t = matchingLine(*total, *m);
        add(t.Val, m->Val, weightsOf(counts, 1.0f / currencyRatio));
    }
}

// The cash and the account read the annuity, the capitalised and the prepaid interest
// beside the interest: without them the total would pay interest that its members add
// to their debts or kept back.
constexpr auto kLoanFields =
    std::tuple{&CL_TotEmp::Nouveau, &CL_TotEmp::RembCap,           &CL_TotEmp::Interet,        &CL_TotEmp::Dette,
               &CL_TotEmp::Annuite, &CL_TotEmp::InteretCapitalise, &CL_TotEmp::PrepaidInterest};
constexpr auto kAssetFields =
    std::tuple{&CL_TotImmo::Achat,    &CL_TotImmo::Vente,    &CL_TotImmo::Amortissement, &CL_TotImmo::TvaAchat,
               &CL_TotImmo::TvaVente, &CL_TotImmo::ProdImmo, &CL_TotImmo::VResiduelle};
constexpr auto kOutstandingFields =
    std::tuple{&CL_TotEnCours::Paye, &CL_TotEnCours::Annexe, &CL_TotEnCours::Encours, &CL_TotEnCours::Annexe2};
constexpr auto kSubsidyFields = std::tuple{&CL_TotSub::Recu, &CL_TotSub::Repris, &CL_TotSub::Reste};
constexpr auto kVatFields =
    std::tuple{&CL_TvaEnt::Encaisse,   &CL_TvaEnt::Verse,         &CL_TvaEnt::AcompteAout,
               &CL_TvaEnt::AcompteNov, &CL_TvaEnt::AcompteFev,    &CL_TvaEnt::AcompteMai,
               &CL_TvaEnt::Remboursement, &CL_TvaEnt::Regularisation, &CL_TvaEnt::Solde};
// An inventory line's head-counts take the head-count weights, its values the money's.
constexpr auto kInventoryHeadFields =
    std::tuple{&CL_InvAni::effectif, &CL_InvAni::effVendu, &CL_InvAni::effAchete, &CL_InvAni::effMax};
constexpr auto kInventoryMoneyFields = std::tuple{&CL_InvAni::valeurInv, &CL_InvAni::valVente, &CL_InvAni::valAchat};

// A loan or asset record left empty by a member adds nothing and keeps the total's empty.
template <class Record, class Fields>
void addFilled(Record& t, const Record& m, const Weights& w, const Fields& fields) {
    if (m.Vide == 1) return;
    t.Vide = 0;
    addFields(t, m, w, fields);
}

void addOutstanding(CL_TotEnCours& t, const CL_TotEnCours& m, const Weights& w) {
    if (m.Vide != 1) t.Vide = 0;
    addFields(t, m, w, kOutstandingFields);
}

// The yearly arrays of the accounts and the balance sheet that the total keeps as added;
// the cash and the balance sheet worked out afterwards recompute the others.
void addYearly(CL_AgriRes& t, const CL_AgriRes& m, const Weights& w) {
    for (auto f : {&CL_AgriRes::FraisOccc, &CL_AgriRes::TotProduit, &CL_AgriRes::Annexe1, &CL_AgriRes::Annexe2,
                   &CL_AgriRes::TotCharge, &CL_AgriRes::TotChStruct, &CL_AgriRes::TotDepDiv, &CL_AgriRes::TotRecDiv,
                   &CL_AgriRes::TotDepFam, &CL_AgriRes::TotRecFam, &CL_AgriRes::Ceg0, &CL_AgriRes::Ceg3,
                   &CL_AgriRes::Ceg4, &CL_AgriRes::Ceg5, &CL_AgriRes::Ceg6, &CL_AgriRes::Ceg8, &CL_AgriRes::Ceg10,
                   &CL_AgriRes::Ceg12, &CL_AgriRes::Ceg16, &CL_AgriRes::Ceg18, &CL_AgriRes::ResultatCeg,
                   &CL_AgriRes::Bilan11, &CL_AgriRes::Bilan15, &CL_AgriRes::Bilan21})
        add(t.*f, m.*f, w);
    add(t.ImmoTotal->ValCedee, m.ImmoTotal->ValCedee, w);
    // Every date of the eleven-date arrays, the last weighted by the tenth year: the
    // closing value of year ten is the members' own, not year nine's again.
    for (auto f : {&CL_AgriRes::Bilan2, &CL_AgriRes::Bilan6, &CL_AgriRes::Bilan5, &CL_AgriRes::Bilan0,
                   &CL_AgriRes::Bilan3, &CL_AgriRes::Bilan4, &CL_AgriRes::Bilan8, &CL_AgriRes::Bilan10,
                   &CL_AgriRes::Bilan12, &CL_AgriRes::Bilan14, &CL_AgriRes::Bilan19, &CL_AgriRes::Bilan22})
        add(t.*f, m.*f, w);
}

template <class Row, class Same>
Row& matchingRow(CL_Vecteur<Row>& rows, const Row& member, Same same, float (Row::*values)[10]) {
    for (Row* r : rows)
        if (r && same(*r)) return *r;
    auto row = std::make_unique<Row>(member);
    std::fill_n(row.get()->*values, kYears, 0.0f);
    rows.insNouveau(row.get());
    return *row.release();
}

void addActivityRows(CL_Vecteur<CL_Valeur>& total, const CL_Vecteur<CL_Valeur>& member, int nature,
                     const Weights& w) {
    for (const CL_Valeur* m : member) {
        if (!m || !m->Atelier || m->Atelier->Nature != nature) continue;
        CL_Valeur& t = matchingRow(total, *m, [m](const CL_Valeur& r) { return r.Atelier == m->Atelier; },
                                   &CL_Valeur::Valeur);
        add(t.Valeur, m->Valeur, w);
    }
}

void addPlantings(CL_Vecteur<CL_Verger>& total, const CL_Vecteur<CL_Verger>& member, const Weights& w) {
    for (const CL_Verger* m : member) {
        if (!m) continue;
        CL_Verger& t = matchingRow(total, *m, [m](const CL_Verger& r) { return r.Atelier == m->Atelier; },
                                   &CL_Verger::SurfaceAn);
        add(t.SurfaceAn, m->SurfaceAn, w);
    }
}

CL_Troupeau& matchingHerd(OwnedList<CL_Troupeau>& herds, const CL_Troupeau& source) {
    for (CL_Troupeau* h : herds)
        if (h && h->CatBestiaux == source.CatBestiaux && h->NoCatBestiau == source.NoCatBestiau) return *h;
    auto herd = std::make_unique<CL_Troupeau>();
    herd->CatBestiaux = source.CatBestiaux;
    herd->NoCatBestiau = source.NoCatBestiau;
    herd->No = source.No;
    return *herds.add(herd.release());
}

CL_InvAni& matchingInventoryLine(CL_Troupeau& herd, const CL_InvAni& source) {
    if (CL_InvAni* line = herd.LesInvAni.trouve(source.No)) return *line;
    // The kind, unit values, prices and planned purchases of the source; no heads yet.
    auto line = std::make_unique<CL_InvAni>(source);
    for (float* a : {line->effectif, line->valeurInv}) std::fill_n(a, kDates, 0.0f);
    for (float* a : {line->effVendu, line->effAchete, line->valVente, line->valAchat, line->effMax})
        std::fill_n(a, kYears, 0.0f);
    line->Reproducteur = 'O';
    herd.LesInvAni.insNouveau(line.get());
    return *line.release();
}

CL_Categorie* usedCategory(const CL_QuanVal* line) {
    if (!line) return nullptr;
    if (line->Item && line->Item->Categorie) return line->Item->Categorie;
    return nullptr;
}

CL_AgriRes* newResults(DataSet& d) {
    return new CL_AgriRes(d.V_CatProduit, d.V_CatCharge, d.V_CatChStruct, d.V_CatRecDiv, d.V_CatDepDiv,
                          d.V_CatRecFam, d.V_CatDepFam);
}

// The results records of the member farms while the set is computed: given back when
// the run stops short, released once it completes. Each farm is found again by its
// identity: one that went meanwhile leaves its record to be freed here.
class PutAside {
public:
    explicit PutAside(const DataSet& data) : data_(data) {}
    PutAside(const PutAside&) = delete;
    PutAside& operator=(const PutAside&) = delete;
    ~PutAside() { giveBack(); }

    void keep(CL_Agriculteur& farm) {
        // A farm on two lines: its own record was put aside at the first.
        if (!keptIds_.insert(model::identityOf(&farm)).second) return;
        kept_.push_back({model::HeldRecord<CL_Agriculteur>(&farm, data_), farm.Resultat});
    }
    void giveBack() {
        for (Kept& k : kept_) {
            if (CL_Agriculteur* farm = k.farm.find(data_)) farm->Resultat = k.results;
            else delete k.results;
        }
        kept_.clear();
        keptIds_.clear();
    }
    void release() {
        for (Kept& k : kept_) delete k.results;
        kept_.clear();
        keptIds_.clear();
    }

private:
    struct Kept {
        model::HeldRecord<CL_Agriculteur> farm;
        CL_AgriRes* results;
    };
    const DataSet& data_;
    std::vector<Kept> kept_;
    std::unordered_set<model::RecordId> keptIds_;
};

}  // namespace

calc::CalculationContext SetCalculation::context(CL_Agriculteur& farm, calc::ResultMode mode) const {
    return calc::CalculationContext{data, farm, mode, compiler, hooks, trace, log, random, dialogs};
}

SetCalculation programSetCalculation() {
    DataSet& data = programDataSet();
    return SetCalculation{data,
                          *data.Compilateur,
                          calc::farmCalculationHooks(),
                          calc::calculationTrace(),
                          tarvel::errorLog(),
                          tarvel::programRandom(),
                          tarvel::dialogs()};
}

void replaceFarmData(DataSet& data, CL_Agriculteur& into, CL_Agriculteur& from) {
    auto to = into.formulaVectors();
    auto of = from.formulaVectors();
    for (size_t k = 0; k < to.size(); ++k) to[k]->swap(*of[k]);
    constexpr auto kVectors =
        std::tuple{&CL_Agriculteur::Assolement,    &CL_Agriculteur::LesAnimaux,         &CL_Agriculteur::LesVariables,
                   &CL_Agriculteur::LesPerennes,   &CL_Agriculteur::LesVivriers,
                   &CL_Agriculteur::LesMateriels,  &CL_Agriculteur::LesPetitsMateriels, &CL_Agriculteur::LesImmoGlobales,
                   &CL_Agriculteur::LesEmpruntsLT, &CL_Agriculteur::LesEmpruntsCT,      &CL_Agriculteur::LesSubventions,
                   &CL_Agriculteur::LesOccc,       &CL_Agriculteur::LesPlacements,      &CL_Agriculteur::LesEmpGlobaux,
                   &CL_Agriculteur::LesCreances,   &CL_Agriculteur::LesDettes,          &CL_Agriculteur::LesStocks,
                   &CL_Agriculteur::LesPolitiquesStockage};
    std::apply([&](auto... field) { ((into.*field).swap(from.*field), ...); }, kVectors);
    constexpr auto kOthers =
        std::tuple{&CL_Agriculteur::LesTroupeaux, &CL_Agriculteur::LesVentes, &CL_Agriculteur::Resultat,
                   &CL_Agriculteur::TvaIni, &CL_Agriculteur::PossibOcPlact};
    std::apply([&](auto... field) { (std::swap(into.*field, from.*field), ...); }, kOthers);
    into.DefSim->takeSettingsOf(*from.DefSim);
    into.TroupeauEnCours = nullptr;
    into.TresoIni = from.TresoIni;
    into.Synthese = from.Synthese;
    into.Id.exchange(from.Id);
    data.announceRemoval(model::RecordKind::Farm);
}

bool EffectifNonNul(const CL_AgriEff& line) {
    return std::any_of(std::begin(line.N_X), std::end(line.N_X), [](int n) { return n != 0; });
}

const CL_AgriEff* firstLineWithFarm(const CL_Ensemble& set) {
    for (const CL_AgriEff* line : set.LesAgriEff)
        if (line && line->Agri) return line;
    return nullptr;
}

float currencyRatio32(const DataSet& data) { return data.SysMonnaie ? usableRatio(data.SysMonnaie->Ratio32) : 1.0f; }

float currencyFactor(const DataSet& data) {
    if (!data.SysMonnaie) return 1.0f;
    const float r21 = data.SysMonnaie->Ratio21;
    return (r21 != 0.0f && std::isfinite(r21) ? r21 : 1.0f) / currencyRatio32(data);
}

Weights headCountWeights(const int (&counts)[10]) { return weightsOf(counts, 1.0f); }

void AjouteRes(CL_AgriRes& t, const CL_AgriRes& m, const int (&counts)[10], float factor, const DataSet& data) {
    const float ratio = currencyRatio32(data);
    for (auto f : {&CL_AgriRes::QVProduit, &CL_AgriRes::QVCharge, &CL_AgriRes::QVExtNeg, &CL_AgriRes::QVExtPos,
                   &CL_AgriRes::QVChStruct, &CL_AgriRes::QVRecDiv, &CL_AgriRes::QVDepDiv, &CL_AgriRes::QVRecFam,
                   &CL_AgriRes::QVDepFam})
        addItemLines(t.*f, m.*f, counts, ratio);
    for (auto f : {&CL_AgriRes::CatProduit, &CL_AgriRes::CatCharge, &CL_AgriRes::CatChStruct, &CL_AgriRes::CatRecDiv,
                   &CL_AgriRes::CatDepDiv, &CL_AgriRes::CatRecFam, &CL_AgriRes::CatDepFam})
        addCategoryLines(t.*f, m.*f, counts, ratio);

    const Weights w = weightsOf(counts, factor);
    for (auto f : {&CL_AgriRes::EmpLTE, &CL_AgriRes::EmpCTE, &CL_AgriRes::EmpLTP, &CL_AgriRes::EmpCTP,
                   &CL_AgriRes::EmpTotalE, &CL_AgriRes::PlactE, &CL_AgriRes::PlactP})
        addFilled(*(t.*f), *(m.*f), w, kLoanFields);
    for (auto f : {&CL_AgriRes::Immo, &CL_AgriRes::Petit, &CL_AgriRes::ImmoGlobal, &CL_AgriRes::ImmoTotal})
        addFilled(*(t.*f), *(m.*f), w, kAssetFields);
    addFields(*t.Sub, *m.Sub, w, kSubsidyFields);
    addOutstanding(*t.Creance, *m.Creance, w);
    addOutstanding(*t.Dette, *m.Dette, w);
    addYearly(t, m, w);
    addFields(*t.Tva, *m.Tva, w, kVatFields);
}

void AjouteSurfaces(CL_Agriculteur& total, const CL_Agriculteur& member, const int (&counts)[10]) {
    const Weights w = headCountWeights(counts);
    addActivityRows(total.Assolement, member.Assolement, kNatureCrop, w);
    addActivityRows(total.LesAnimaux, member.LesAnimaux, kNatureAnimal, w);
    addPlantings(total.LesPerennes, member.LesPerennes, w);
    addPlantings(total.LesVivriers, member.LesVivriers, w);
}

bool FusionTroupeaux(const Weights& w, const OwnedList<CL_Troupeau>& source, OwnedList<CL_Troupeau>& target,
                     float divisor) {
    bool heldAtLimit = false;
    const float d = usableRatio(divisor);
    Weights money{};
    for (size_t k = 0; k < w.size(); ++k) money[k] = w[k] / d;
    for (const CL_Troupeau* herd : source) {
        if (!herd) continue;
        CL_Troupeau& t = matchingHerd(target, *herd);
        for (const CL_InvAni* s : herd->LesInvAni) {
            if (!s) continue;
            CL_InvAni& line = matchingInventoryLine(t, *s);
            addFields(line, *s, w, kInventoryHeadFields);
            addFields(line, *s, money, kInventoryMoneyFields);
        }
        for (const CL_MvtAni* s : herd->LesMvt) {
            if (!s || s->DateMvt < 0 || s->DateMvt >= kDates) continue;
            const float weight = w[static_cast<size_t>(s->DateMvt)];
            CL_MvtAni* match = nullptr;
            for (CL_MvtAni* m : t.LesMvt)
                if (m && m->Ligne == s->Ligne && m->Type == s->Type && m->DateMvt == s->DateMvt) {
                    match = m;
                    break;
                }
            const double before = match ? static_cast<double>(match->Effectif) : 0.0;
            const int count = wholeCount(before + static_cast<double>(s->Effectif) * weight, heldAtLimit);
            if (match) {
                match->Effectif = count;
            } else {
                auto copy = std::make_unique<CL_MvtAni>(*s);
                copy->Effectif = count;
                t.LesMvt.add(copy.release());
            }
        }
    }
    return !heldAtLimit;
}

std::string movementCountText(const std::string& name) {
    return shell::formatTableText(
        messageOr("EnsembleFrm", "L_EffMvtTrop",
                  "%s : effectif d'un mouvement d'animaux au-del\xE0 de 2 147 483 647, gard\xE9 \xE0 cette limite"),
        {shell::textArg(name)});
}

SetRun CalculEnsemble(const SetCalculation& calc, CL_Ensemble& set, const SetProgress& progress) {
    DataSet& data = calc.data;
    const CL_AgriEff* first = firstLineWithFarm(set);
    if (!first) return SetRun::NoMemberFarm;

    const float factor = currencyFactor(data);
    const float ratio = currencyRatio32(data);

    auto total = std::make_unique<CL_Agriculteur>();
    total->setSmallEquipmentRate(data.TvaImmo);
    total->Nom = set.Nom;
    total->NoVariante = set.NoVariante;
    total->Resultat = newResults(data);
    total->DefSim->An_0 = first->Agri->DefSim->An_0;
    total->TresoIni = 0;

    const int lines = set.LesAgriEff.Nbelt;
    // Nothing read before a step is read after it once records went: the set and its
    // lines are walked only while nothing was removed or replaced since the run began.
    const model::DataWatch watch(data);
    progress.report(0, lines);
    // The members are the calculations of one run: nothing changes between two of them,
    // and a line the log is told by several is kept once, with its count.
    calc::CalculationRun run;
    ErrorLog::Run logRun(calc.log);
    if (!watch.changed(data)) run.prepareDictionary(data, calc.dialogs);

    // Each member is computed into the one scratch record; its own results are put aside
    // and given back unless the run completes, when they are released.
    std::unique_ptr<CL_AgriRes> scratch(newResults(data));
    PutAside putAside(data);

    int done = 0;
    bool cancelled = false, went = watch.changed(data);
    // By index: a step may let lines be added (the array grown elsewhere) without a removal.
    for (int k = 0; !went && k < set.LesAgriEff.Nbelt; ++k) {
        const CL_AgriEff* line = set.LesAgriEff[k];
        if (!line || !line->Agri || !EffectifNonNul(*line)) continue;
        if (progress.stop()) {
            cancelled = true;
            break;
        }
        CL_Agriculteur& member = *line->Agri;
        const model::HeldRecord<CL_Agriculteur> heldMember(&member, data);
        putAside.keep(member);
        scratch->raz();
        member.Resultat = scratch.get();
        calc::CalculationContext memberContext = calc.context(member, calc::ResultMode::SetMember);
        memberContext.run = &run;
        calc::calculateFarm(memberContext);
        if (watch.changed(data)) {
            // A box of the calculation let other work run. A member that went took the
            // scratch record along with its own.
            if (CL_Agriculteur* still = heldMember.find(data)) still->Resultat = nullptr;
            else (void)scratch.release();
            went = true;
            break;
        }
        member.Resultat = nullptr;
        AjouteRes(*total->Resultat, *scratch, line->N_X, factor, data);
        AjouteSurfaces(*total, member, line->N_X);
        if (!FusionTroupeaux(headCountWeights(line->N_X), member.LesTroupeaux, total->LesTroupeaux, ratio))
            calc.log.tell(movementCountText(set.Nom));
        total->TresoIni = static_cast<float>(static_cast<long double>(total->TresoIni) +
                                             static_cast<long double>(line->N_X[0]) * member.TresoIni * factor);
        progress.report(++done, lines);
        went = watch.changed(data);
    }

    if (cancelled || went) {
        putAside.giveBack();
        // The elements were bound to the members' scratch record: back to the farm shown.
        if (data.AgriEnCours) calc::CompleteToutElt(calc.context(*data.AgriEnCours, calc::resultModeOf(data.ModeResultat)));
        return went ? SetRun::RecordsWent : SetRun::Cancelled;
    }
    putAside.release();

    CL_Agriculteur& farm = *total;
    for (int j = 0; j < kYears; ++j) calc::CalculSoldeTresorerie(farm, j);
    calc::CalculBilan(*farm.Resultat, farm);

    calc::RazUtilise(data);
    const CL_AgriRes& r = *farm.Resultat;
    for (const Lines* list : {r.QVProduit, r.QVCharge, r.QVChStruct, r.QVRecDiv, r.QVDepDiv, r.QVRecFam,
                              r.QVDepFam, r.QVExtNeg, r.QVExtPos})
        if (list)
            for (const CL_QuanVal* line : *list)
                if (CL_Categorie* c = usedCategory(line)) c->Flag = 'O';

    // The same total farm object, which the set and the current farm name, takes the new figures.
    if (set.AgriTotal) {
        replaceFarmData(data, *set.AgriTotal, *total);
        set.AgriTotal->Nom = total->Nom;
        set.AgriTotal->NoVariante = total->NoVariante;
        total.reset();
    } else {
        set.AgriTotal = total.release();
    }
    data.AgriEnCours = set.AgriTotal;
    data.ModeResultat = calc::resultModeCode(calc::ResultMode::SetMember);

    const calc::CalculationContext c = calc.context(*set.AgriTotal, calc::ResultMode::SetMember);
    calc::CompilerContext compilerContext(c);
    calc.compiler.beginCalculation();
    calc::CompleteToutElt(c);
    for (int j = 0; j < kYears; ++j) {
        data.V_Indicateur.marquer(0);
        calc::CalculIndicateurs(calc.compiler, data.V_Indicateur, j);
    }
    calc::holdIndicatorValues(data.V_Indicateur);
    // Sums of many farms may go beyond what a float holds: told, never shown as infinity.
    calc::keepFiguresFinite(c);
    calc::MajEtatsSortie(c);
    calc.compiler.endCalculation();
    return SetRun::Done;
}

}  // namespace tarvel::sets
