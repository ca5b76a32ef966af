#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/calculation_context.h"
#include "calc/element_binding.h"
#include "common/error_log.h"
#include "common/random.h"
#include "farm_calculation_fixture.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Espece.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Poste.h"
#include "model/CL_Tendance.h"
#include "model/CL_Troupeau.h"
#include "support/scripted_dialogs.h"

namespace {

using tarvel::calc::CompleteElt;
using tarvel::calc::ValeursNulles;

// A farm whose results are filled by hand: one line for Blé among products (none for
// Paille), Semence among charges, Haies among positive externalities, a variable, an
// indicator, a herd, two crop rows of the same crop, a perennial planting.
class ElementBinding : public FarmCalculationTest {
protected:
    void SetUp() override {
        FarmCalculationTest::SetUp();
        res = new CL_AgriRes;
        farm->Resultat = res;
        for (int y = 0; y < 10; ++y) res->TotProduit[y] = 100.0f + y;
        bleLine = qv(*res->QVProduit, ble);
        semenceLine = qv(*res->QVCharge, semence);
        haiesLine = qv(*res->QVExternalite, haies);
        res->QVExtPos->ins(haiesLine);

        auto* cat = new CL_Categorie("Var", 0);
        V_CatVar.insNouveau(cat);
        surface = item(V_Variable, "SAU", cat, 0.0f);
        auto* v = new CL_Valeur;
        v->Variable = surface;
        v->NoVariable = surface->No;
        v->Valeur[4] = 42.0f;
        farm->LesVariables.insNouveau(v);

        crop = activity(V_Culture, "Blé tendre", 15, 3);
        other = activity(V_Culture, "Orge", 15, 3);
        cropRow(crop, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        cropRow(crop, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
    }

    static CL_QuanVal* qv(CL_Vecteur<CL_QuanVal>& lines, CL_Item* it) {
        auto* l = new CL_QuanVal;
        l->No = it->No;
        l->Item = it;
        for (int y = 0; y < 10; ++y) {
            l->Qte[y] = 10.0f * (y + 1);
            l->Val[y] = 1000.0f * (y + 1);
        }
        lines.ins(l);
        return l;
    }

    CL_Elt& elt(int nature, int number, int noCateg = -1, int code2 = 0) {
        auto e = std::make_unique<CL_Elt>();
        e->Nature = nature;
        e->NoItemElt = number;
        e->NoCateg = noCateg;
        e->Code2 = code2;
        made.push_back(std::move(e));
        return *made.back();
    }

    CL_AgriRes* res = nullptr;
    CL_QuanVal *bleLine = nullptr, *semenceLine = nullptr, *haiesLine = nullptr;
    CL_Item* surface = nullptr;
    CL_Atelier *crop = nullptr, *other = nullptr;
    std::vector<std::unique_ptr<CL_Elt>> made;
    float stale[10] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
};

TEST_F(ElementBinding, BindsEveryKindOfElementOrZerosWithTheDocumentedResult) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    struct Case {
        const char* what;
        int nature, number, noCateg, code2;
        std::function<const float*()> expected;
        bool result;
        const char* message;  // the last message shown, or null for none
    };
    CL_AgriRes& r = *res;
    const Case cases[] = {
        {"total products", 100, 0, -1, 0, [&] { return r.TotProduit; }, true, nullptr},
        {"cumulated cash", 100, 27, -1, 0, [&] { return r.SoldeCumule; }, true, nullptr},
        {"result", 100, 124, -1, 0, [&] { return r.ResultatCeg; }, true, nullptr},
        {"unknown total", 100, 55, -1, 0, [] { return ValeursNulles(programDataSet()); }, true, "CompleteElt 1 Oubli"},
        {"account: LT interest", 50, 19, -1, 0, [&] { return r.EmpLTE->Interet; }, true, nullptr},
        {"account: result", 50, 23, -1, 0, [&] { return r.ResultatCeg; }, true, nullptr},
        {"account beyond the last line", 50, 24, -1, 0, [] { return ValeursNulles(programDataSet()); }, true, nullptr},
        {"balance: equipment from opening", 51, 1, -1, 0, [&] { return r.ImmoTotal->VResiduelle; }, true, nullptr},
        {"balance heading line", 51, 13, -1, 0, [] { return ValeursNulles(programDataSet()); }, true, nullptr},
        {"product value", 0, ble->No, -1, 0, [&] { return bleLine->Val; }, true, nullptr},
        {"product not produced", 0, paille->No, -1, 0, [] { return ValeursNulles(programDataSet()); }, false, nullptr},
        {"product quantity", 22, ble->No, -1, 0, [&] { return bleLine->Qte; }, true, nullptr},
        {"charge quantity", 23, semence->No, -1, 0, [&] { return semenceLine->Qte; }, true, nullptr},
        {"positive externality", 3, haies->No, -1, 0, [&] { return haiesLine->Qte; }, true, nullptr},
        {"negative externality not there", 4, co2->No, -1, 0, [] { return ValeursNulles(programDataSet()); }, false, nullptr},
        {"variable", 119, surface->No, 0, 0, [&] { return farm->LesVariables[0]->Valeur; }, true, nullptr},
        {"variable of another category", 119, surface->No, 3, 0, [] { return ValeursNulles(programDataSet()); }, false, nullptr},
        {"indicator missing", 19, 5, 0, 0, [] { return ValeursNulles(programDataSet()); }, false, nullptr},
        {"herd without a herd", 40, 0, 0, 160, [] { return ValeursNulles(programDataSet()); }, false, nullptr},
        {"herd figure outside", 40, 0, 0, 170, [] { return ValeursNulles(programDataSet()); }, true, nullptr},
        {"calendar missing", 126, 3, -1, 0, [] { return ValeursNulles(programDataSet()); }, false, nullptr},
        {"asset purchases", 141, 152, -1, 0, [&] { return r.ImmoTotal->Achat; }, true, nullptr},
        {"asset unknown", 141, 154, -1, 0, [] { return ValeursNulles(programDataSet()); }, false, "CompleteElt 2 Oubli"},
        {"subsidy remaining", 1490, 151, -1, 0, [&] { return r.Sub->Reste; }, true, nullptr},
        {"VAT net", 118, 4, -1, 0, [&] { return r.Tva->Solde; }, true, nullptr},
        {"VAT unknown", 118, 5, -1, 0, [] { return ValeursNulles(programDataSet()); }, false, "CompleteElt 2 Oubli"},
        {"all loans annuity", 145, 155, -1, 0, [&] { return r.EmpTotalE->Annuite; }, true, nullptr},
        {"private loans balance", 149, 159, -1, 0, [&] { return r.EmpTotalP->Dette; }, true, nullptr},
        {"short loans unknown", 147, 160, -1, 0, [] { return ValeursNulles(programDataSet()); }, false, "CompleteElt 2 Oubli"},
        {"detailed depreciation", 171, 0, -1, 0, [] { return ValeursNulles(programDataSet()); }, false, "AMORDETAIL"},
        {"unknown nature", 77, 0, -1, 0, [] { return ValeursNulles(programDataSet()); }, false, "CompleteElt 2 Oubli"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.shown.clear();
        CL_Elt& e = elt(c.nature, c.number, c.noCateg, c.code2);
        e.Valeur = stale;  // what an earlier farm left
        EXPECT_EQ(CompleteElt(programDataSet(), e, farm), c.result);
        EXPECT_EQ(e.Valeur, c.expected());
        if (c.message) {
            ASSERT_FALSE(dialogs.shown.empty());
            EXPECT_EQ(dialogs.shown.back().text, c.message);
        } else {
            EXPECT_TRUE(dialogs.shown.empty());
        }
    }
}

// A pass over the whole dictionary binds each element as binding it alone does, also
// where numbers repeat (a damaged file): the first product of a number, the first
// result line of a number, as a search of the vector finds them.
TEST_F(ElementBinding, APassOverTheDictionaryBindsAsEachElementAlone) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    CL_QuanVal* second = qv(*res->QVProduit, ble);
    second->Val[0] = -5;
    auto* twin = new CL_Item(*ble);
    twin->Nom = "Blé bis";
    twin->Prix = 999.0f;
    V_Produit.ins(twin);
    qv(*res->QVCharge, engrais);

    const tarvel::calc::CalculationContext context = tarvel::calc::programContext(*farm);
    struct Bound {
        const float* at;
        std::vector<float> values;
        bool operator==(const Bound&) const = default;
    };
    auto bound = [](const CL_Elt& e) {
        return Bound{e.Valeur, e.Valeur ? std::vector<float>(e.Valeur, e.Valeur + 10) : std::vector<float>{}};
    };
    auto expectPassAsAlone = [&] {
        ES->IniV_Elt();
        ASSERT_GT(V_Elt.Nbelt, 100);
        tarvel::calc::bindEveryElement(context);
        std::vector<Bound> byPass;
        for (const CL_Elt* e : V_Elt) byPass.push_back(bound(*e));
        for (int i = 0; i < V_Elt.Nbelt; ++i) {
            CL_Elt& e = *V_Elt[i];
            e.Valeur = stale;
            CompleteElt(context, e);
            e.Marque = 0;
            EXPECT_TRUE(bound(e) == byPass[static_cast<size_t>(i)]) << e.Nature << "/" << e.NoItemElt << " " << e.Nom;
        }
    };
    expectPassAsAlone();
    // Numbers far apart, as no table by number holds them, and a number below 0.
    CL_Item* far = item(V_Produit, "Maïs", inutilisee, 180);
    far->No = 5'000'000;
    qv(*res->QVProduit, far)->Val[3] = 12;
    CL_Item* below = item(V_Charge, "Fioul", intrants, 1);
    below->No = -4;
    qv(*res->QVCharge, below)->Val[3] = 13;
    SCOPED_TRACE("numbers far apart");
    expectPassAsAlone();
}

TEST_F(ElementBinding, GroupUnknownSubCodesNameTheirGroupFirst) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    const std::pair<int, const char*> groups[] = {{141, "CompleteElt Immo Oubli"},
                                                  {1490, "CompleteElt Subvention Oubli"},
                                                  {118, "CompleteElt tva Oubli"},
                                                  {146, "CompleteElt Emprunt Oubli"}};
    for (auto [nature, text] : groups) {
        dialogs.shown.clear();
        EXPECT_FALSE(CompleteElt(programDataSet(), elt(nature, 999), farm));
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[0].text, text);
    }
}

TEST_F(ElementBinding, NoFarmOrLayoutChangesNothingAndAFarmWithoutResultsReadsZeros) {
    CL_Elt& e = elt(0, ble->No);
    e.Valeur = stale;
    EXPECT_FALSE(CompleteElt(programDataSet(), e, nullptr));
    EXPECT_EQ(e.Valeur, stale);
    CL_Elt& layout = elt(102, 105);
    layout.Valeur = stale;
    EXPECT_FALSE(CompleteElt(programDataSet(), layout, farm));
    EXPECT_EQ(layout.Valeur, stale);

    auto* fresh = new CL_Agriculteur;
    V_Agriculteur.insNouveau(fresh);
    EXPECT_FALSE(CompleteElt(programDataSet(), e, fresh));
    EXPECT_EQ(e.Valeur, ValeursNulles(programDataSet()));
}

TEST_F(ElementBinding, ZerosStayZeroEvenAfterAReaderWroteIntoThem) {
    CL_Elt& e = elt(0, paille->No);
    CompleteElt(programDataSet(), e, farm);
    e.Valeur[3] = 99.0f;
    CompleteElt(programDataSet(), e, farm);
    EXPECT_EQ(e.Valeur[3], 0.0f);
}

TEST_F(ElementBinding, ActivitiesSumTheirLinesIntoTheirOwnValues) {
    CL_Elt& wheat = elt(15, crop->No);
    ASSERT_TRUE(CompleteElt(programDataSet(), wheat, farm));
    EXPECT_EQ(wheat.Valeur, wheat.OwnValeur);
    EXPECT_EQ(wheat.Valeur[0], 11.0f);
    EXPECT_EQ(wheat.Valeur[9], 20.0f);

    CL_Elt& barley = elt(15, other->No);
    barley.Valeur = stale;
    EXPECT_FALSE(CompleteElt(programDataSet(), barley, farm));
    EXPECT_EQ(barley.Valeur, barley.OwnValeur);
    EXPECT_EQ(barley.Valeur[0], 0.0f);

    // A perennial planting counts for its activity and species only.
    auto* espece = new CL_Espece;
    espece->Nom = "Pommier";
    V_Espece.insNouveau(espece);
    CL_Atelier* orchard = activity(V_Perenne, "Verger", 16, 3);
    auto* planting = new CL_Verger;
    planting->Atelier = orchard;
    planting->NoAtelier = orchard->No;
    planting->Espece = espece;
    planting->NoEspece = espece->No;
    planting->SurfaceAn[2] = 4.0f;
    farm->LesPerennes.insNouveau(planting);
    CL_Elt& apples = elt(16, orchard->No);
    apples.NoEspece = espece->No;
    EXPECT_TRUE(CompleteElt(programDataSet(), apples, farm));
    EXPECT_EQ(apples.Valeur[2], 4.0f);
    CL_Elt& wrongSpecies = elt(16, orchard->No);
    wrongSpecies.NoEspece = espece->No + 1;
    EXPECT_FALSE(CompleteElt(programDataSet(), wrongSpecies, farm));
}

TEST_F(ElementBinding, HerdFiguresReadTheFirstHerdHoldingTheKind) {
    auto* cat = new CL_Categorie("Bovins", 0);
    V_CatBestiaux.insNouveau(cat);
    auto* vache = new CL_Bestiaux;
    vache->Nom = "Vache";
    vache->NoCategorie = cat->No;
    vache->Categorie = cat;
    V_Bestiaux.insNouveau(vache);
    auto* herd = farm->LesTroupeaux.add(new CL_Troupeau(cat, V_Bestiaux));
    ASSERT_GT(herd->LesInvAni.Nbelt, 0);
    CL_InvAni* inv = herd->LesInvAni[0];
    CL_Elt& sold = elt(40, vache->No, cat->No, CL_Elt::EffVendus);
    EXPECT_TRUE(CompleteElt(programDataSet(), sold, farm));
    EXPECT_EQ(sold.Valeur, inv->effVendu);
    CL_Elt& heads = elt(40, vache->No, cat->No, CL_Elt::Effectifs);
    EXPECT_TRUE(CompleteElt(programDataSet(), heads, farm));
    EXPECT_EQ(heads.Valeur, inv->effectif);
}

TEST_F(ElementBinding, IndicatorsAndCalendarsByNumber) {
    auto* cat = new CL_Categorie("Ind", 0);
    V_CatIndic.insNouveau(cat);
    auto* ind = new CL_Indicateur;
    ind->NoCategorie = cat->No;
    V_Indicateur.insNouveau(ind);
    CL_Elt& e = elt(19, ind->No, cat->No);
    EXPECT_TRUE(CompleteElt(programDataSet(), e, farm));
    EXPECT_EQ(e.Valeur, ind->Valeur);

    auto* cal = new CL_Calendrier;
    V_Calendrier.insNouveau(cal);
    CL_Elt& c = elt(126, cal->No);
    EXPECT_TRUE(CompleteElt(programDataSet(), c, farm));
    EXPECT_EQ(c.Valeur, cal->BesoinAnnuel);
}

// ---- prices

class PriceElements : public ElementBinding {
protected:
    CL_Tendance* set(CL_Vecteur<CL_Tendance>& v, const std::string& nom) {
        auto* t = new CL_Tendance;
        t->Nom = nom;
        v.insNouveau(t);
        return t;
    }
    CL_Delta* deltaFor(CL_Tendance* t, CL_Item* it) {
        auto* d = new CL_Delta;
        d->Item = it;
        d->NoItem = it->No;
        t->Lines->insNouveau(d);
        return d;
    }
    CL_Elt& price() { return elt(24, ble->No, ble->NoCategorie); }
};

TEST_F(PriceElements, WithoutVariationThePriceEveryYearAndTheComputedFlagHoldsIt) {
    CL_Elt& e = price();
    ASSERT_TRUE(CompleteElt(programDataSet(), e, farm));
    for (int y = 0; y < 10; ++y) EXPECT_EQ(e.Valeur[y], 200.0f);
    EXPECT_EQ(e.Marque, 1);
    ble->Prix = 300.0f;
    EXPECT_TRUE(CompleteElt(programDataSet(), e, farm));
    EXPECT_EQ(e.Valeur[0], 200.0f);  // computed already
    tarvel::calc::CompleteToutElt(*farm);
    e.Marque = 0;
    EXPECT_TRUE(CompleteElt(programDataSet(), e, farm));
    EXPECT_EQ(e.Valeur[0], 300.0f);
}

TEST_F(PriceElements, AnItemWithoutResultLineOrUnknownGivesFalse) {
    CL_Elt& straw = elt(24, paille->No);
    EXPECT_FALSE(CompleteElt(programDataSet(), straw, farm));
    CL_Elt& unknown = elt(25, 999);
    unknown.Valeur = stale;
    EXPECT_FALSE(CompleteElt(programDataSet(), unknown, farm));
    EXPECT_EQ(unknown.Valeur, ValeursNulles(programDataSet()));
}

TEST_F(PriceElements, TrendAndTypedChainMultiply) {
    CL_AgriDefSim& def = *farm->DefSim;
    def.TypeAlea = 2;
    def.TendPrixProd = set(V_TendPrixProd, "Hausse");
    CL_Delta* t = deltaFor(def.TendPrixProd, ble);
    for (int y = 0; y < 10; ++y) t->Pcent[y] = 100.0f + 10.0f * y;
    def.ScenPrixProd = set(V_ScenPrixProd, "Crise");
    CL_Delta* s = deltaFor(def.ScenPrixProd, ble);
    s->Pcent[0] = 50.0f;   // A
    s->Pcent[1] = 200.0f;  // B
    std::copy_n("AB000 ABBA", 10, def.Chaine);
    const float expected[10] = {100, 440, 240, 260, 280, 300, 160, 680, 720, 190};

    // A calculation whose trace is read: what was applied goes to the trace, nothing to
    // the user's log.
    tarvel::calc::CalculationContext traced = tarvel::calc::programContext(*farm, true);
    traced.trace.clear();
    CL_Elt& e = price();
    ASSERT_TRUE(CompleteElt(traced, e));
    for (int y = 0; y < 10; ++y) EXPECT_FLOAT_EQ(e.Valeur[y], expected[y]) << y;
    const auto& lines = traced.trace.lines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Blé");
    EXPECT_EQ(lines[1], "Tendance,  Hausse");
    EXPECT_EQ(lines[2], " 100  110  120  130  140  150  160  170  180  190 ");
    EXPECT_EQ(lines[3], "Blé");
    EXPECT_EQ(lines[4], "Scenario defini");
    EXPECT_EQ(lines[5], "AB000 ABBA ");
    EXPECT_EQ(lines[6], "  50  200  100  100  100  100   50  200  200   50 ");
    EXPECT_TRUE(tarvel::errorLog().empty());

    // Without a reader of the trace, or outside a calculation (the dictionary tree), the
    // same prices and no line anywhere.
    traced.trace.clear();
    for (const bool inCalculation : {true, false}) {
        CL_Elt& again = price();
        const bool bound = inCalculation ? CompleteElt(tarvel::calc::programContext(*farm), again)
                                         : CompleteElt(programDataSet(), again, farm);
        ASSERT_TRUE(bound);
        for (int y = 0; y < 10; ++y) EXPECT_FLOAT_EQ(again.Valeur[y], expected[y]) << y;
    }
    EXPECT_TRUE(traced.trace.empty());
    EXPECT_TRUE(tarvel::errorLog().empty());
}

TEST_F(PriceElements, DrawWithNoProbabilitiesBecomes303040AndTotalsMustExceedR) {
    ScriptedDialogs dialogs;
    dialogs.then(tarvel::Dialogs::Answer::Ok);
    CL_AgriDefSim& def = *farm->DefSim;
    def.TypeAlea = 3;
    def.ScenPrixProd = set(V_ScenPrixProd, "Aléa");
    CL_Delta* s = deltaFor(def.ScenPrixProd, ble);
    s->Pcent[0] = 10.0f;
    s->Pcent[1] = 20.0f;
    s->Pcent[2] = 30.0f;
    // Another line of the scenario without probabilities, one with its own.
    CL_Delta* straw = deltaFor(def.ScenPrixProd, paille);
    CL_Delta* own = deltaFor(def.ScenPrixProd, semence);
    own->Proba[3] = 100.0f;
    tarvel::programRandom().seed(221);  // r takes 30 and 60, where the two letters meet
    tarvel::Random copy = tarvel::programRandom();
    CL_Elt& e = price();
    ASSERT_TRUE(CompleteElt(programDataSet(), e, farm));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Pas de proba définies..30 30 40 introduite A corriger");
    EXPECT_EQ(s->Proba[0], 30.0f);
    EXPECT_EQ(s->Proba[2], 40.0f);
    // Told once for the scenario: its other line takes 30/30/40 too, no draw of it will
    // say so again; a line with probabilities keeps them.
    EXPECT_EQ(straw->Proba[1], 30.0f);
    EXPECT_EQ(straw->Proba[2], 40.0f);
    EXPECT_EQ(own->Proba[0], 0.0f);
    EXPECT_EQ(own->Proba[3], 100.0f);
    for (int y = 0; y < 10; ++y) {
        const int r = copy.draw() % 100;
        // A letter is drawn when its running total exceeds r: 30 values of r give A.
        const float pct = r < 30 ? 10.0f : r < 60 ? 20.0f : 30.0f;
        EXPECT_FLOAT_EQ(e.Valeur[y], 200.0f * pct / 100.0f) << "r=" << r;
    }
}

TEST_F(PriceElements, ADrawNoTotalReachesKeepsTheIndex100) {
    CL_AgriDefSim& def = *farm->DefSim;
    def.TypeAlea = 3;
    def.ScenPrixProd = set(V_ScenPrixProd, "Faible");
    CL_Delta* s = deltaFor(def.ScenPrixProd, ble);
    s->Pcent[0] = 50.0f;
    s->Proba[0] = 0.5f;  // only r = 0 reaches it
    tarvel::programRandom().seed(3);
    tarvel::Random copy = tarvel::programRandom();
    CL_Elt& e = price();
    ASSERT_TRUE(CompleteElt(programDataSet(), e, farm));
    for (int y = 0; y < 10; ++y) EXPECT_FLOAT_EQ(e.Valeur[y], copy.draw() % 100 == 0 ? 100.0f : 200.0f);
}

TEST(IndicesTendance, NoTrendNoLineOrTheLine) {
    EXPECT_EQ(tarvel::calc::IndicesTendance(nullptr, nullptr), nullptr);
    CL_Tendance t;
    CL_Item it;
    it.No = 4;
    const float* none = tarvel::calc::IndicesTendance(&it, &t);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none[9], 100.0f);
    auto* d = new CL_Delta;
    d->Item = &it;
    d->Pcent[0] = 80.0f;
    t.Lines->insNouveau(d);
    EXPECT_EQ(tarvel::calc::IndicesTendance(&it, &t), d->Pcent);
}

}  // namespace

namespace {

using tarvel::calc::DictionaryNode;

// The texts of the children of a node (-1: the top level).
std::vector<std::string> childrenOf(const std::vector<DictionaryNode>& nodes, int parent) {
    std::vector<std::string> out;
    for (const DictionaryNode& n : nodes)
        if (n.parent == parent) out.push_back(n.text);
    return out;
}

int indexOf(const std::vector<DictionaryNode>& nodes, int parent, const std::string& text) {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].parent == parent && nodes[i].text == text) return static_cast<int>(i);
    return -1;
}

TEST_F(ElementBinding, TheTreeShowsWhatTheFarmHasOrEverythingGroupedByNatureAndObject) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    ES->IniV_Elt();
    auto nodes = tarvel::calc::dictionaryTree(programDataSet(), farm, false);
    const int products = indexOf(nodes, -1, "Poste[0]");
    ASSERT_GE(products, 0);
    const int cereals = indexOf(nodes, products, "Céréales");
    ASSERT_GE(cereals, 0);
    EXPECT_EQ(childrenOf(nodes, cereals), std::vector<std::string>{"Blé"});
    // The group nodes carry elements of their own standing for the whole group.
    ASSERT_NE(nodes[products].ownElement, nullptr);
    EXPECT_EQ(nodes[products].element->Nature, 100);
    EXPECT_EQ(nodes[products].element->NoItemElt, 0);
    EXPECT_EQ(nodes[cereals].element->NoCateg, cereales->No);
    // Totals have no object: straight under their nature.
    const int totals = indexOf(nodes, -1, "Poste[8]");
    ASSERT_GE(totals, 0);
    EXPECT_EQ(childrenOf(nodes, totals).front(), "Treso[0]");
    // Leaf nodes carry the dictionary's own elements.
    const int wheat = indexOf(nodes, cereals, "Blé");
    EXPECT_EQ(nodes[wheat].ownElement, nullptr);
    EXPECT_EQ(nodes[wheat].element->Valeur, bleLine->Val);

    auto all = tarvel::calc::dictionaryTree(programDataSet(), farm, true);
    const int allCereals = indexOf(all, indexOf(all, -1, "Poste[0]"), "Céréales");
    EXPECT_EQ(childrenOf(all, allCereals), (std::vector<std::string>{"Blé", "Paille"}));
}

TEST_F(ElementBinding, HerdFiguresGroupUnderTheirFigureInEachCategory) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    for (const char* nom : {"Bovins", "Ovins"}) {
        auto* cat = new CL_Categorie(nom, 0);
        V_CatBestiaux.insNouveau(cat);
        auto* kind = new CL_Bestiaux;
        kind->Nom = std::string("Animal ") + nom;
        kind->NoCategorie = cat->No;
        kind->Categorie = cat;
        V_Bestiaux.insNouveau(kind);
    }
    // Only the sheep are in a herd of the farm.
    farm->LesTroupeaux.add(new CL_Troupeau(V_CatBestiaux[1], V_Bestiaux));
    ES->IniV_Elt();
    auto all = tarvel::calc::dictionaryTree(programDataSet(), farm, true);
    const int herds = indexOf(all, -1, "Poste[30]");
    ASSERT_GE(herds, 0);
    EXPECT_EQ(childrenOf(all, herds), (std::vector<std::string>{"Bovins", "Ovins"}));
    const int cattle = indexOf(all, herds, "Bovins");
    EXPECT_EQ(childrenOf(all, cattle), (std::vector<std::string>{"Effectifs", "Eff Vendus", "Eff Achetés",
                                                                 "Val Ventes", "Val Achats", "Val Inv"}));
    EXPECT_EQ(childrenOf(all, indexOf(all, cattle, "Val Inv")), std::vector<std::string>{"Animal Bovins"});

    // Shown only what the farm has: the sheep, each figure with its own node.
    auto some = tarvel::calc::dictionaryTree(programDataSet(), farm, false);
    const int someHerds = indexOf(some, -1, "Poste[30]");
    EXPECT_EQ(childrenOf(some, someHerds), std::vector<std::string>{"Ovins"});
    const int sheep = indexOf(some, someHerds, "Ovins");
    EXPECT_EQ(childrenOf(some, sheep).size(), 6u);
}

}  // namespace
