/*
 * Checks the deletable flags that ES->marquerSupprimables() computes over the program-wide
 * vectors: 0 for an element still in use, 1 for one that may go. The main test builds a data set
 * by hand, noting beside the elements the flag it expects, then turns those flags to the wrong
 * value, runs the computation twice and compares after each run. Pointers to the flags are stored,
 * so the elements must stay alive until the comparison. Shorter tests cover a charge without a VAT
 * rate, a category whose last product is deleted and vectors the computation leaves alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Conversion.h"
#include "datafile/CL_ES.h"
#include "model/CL_EnCours.h"
#include "model/CL_Elt.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Espece.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_NewPop.h"
#include "model/CL_PolStock.h"
#include "model/CL_QuantPrix.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/CL_Troupeau.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace {

// Names the element, then inserts it with insNouveau. Callers read No from the returned pointer,
// so an element has to pass through here before another one stores its number.
template <class T>
T* put(CL_Vecteur<T>& v, T* e, const char* nom) {
    e->Nom = nom;
    v.insNouveau(e);
    return e;
}

CL_Categorie* category(CL_Vecteur<CL_Categorie>& v, const char* nom) {
    return put(v, new CL_Categorie, nom);
}

// Sets the category both as pointer and as number. The category must already be in its own vector,
// because its No is copied here; without a category the number is -1.
CL_Item* item(CL_Vecteur<CL_Item>& v, const char* nom, CL_Categorie* cat) {
    CL_Item* i = put(v, new CL_Item, nom);
    i->Categorie = cat;
    i->NoCategorie = cat ? cat->No : -1;
    return i;
}

// A program of one element reference (nature, category, number).
CL_Prog* reference(int nature, int categ, int number) {
    // The program holds three numbers and no pointer, so the marking has to find the target from
    // them. The natures used in this test are 0 for products, 14 for animal activities, 15 for
    // crops and 19 for indicators.
    auto* p = new CL_Prog;
    p->Arbre = new CL_Arbre(2, 2);
    Branche b;
    b.code = 310;
    b.arg[0] = nature;
    b.arg[1] = categ;
    b.arg[2] = number;
    p->Arbre->addNode(b);
    return p;
}

// Builds one line of a trend or scenario. The item is given as pointer and number (0 without an
// item), the activity as a pointer alone.
CL_Delta* trendLine(CL_Tendance* t, CL_Item* item, CL_Atelier* atelier = nullptr) {
    auto* d = new CL_Delta;
    d->Item = item;
    d->NoItem = item ? item->No : 0;
    d->Atelier = atelier;
    t->Lines->insNouveau(d);
    return d;
}

// One flag to verify. It keeps the address of the flag rather than its value, so the same entry
// serves to spoil the flag first and to read the result of each computation later.
struct Expectation {
    std::string what;
    const char* flag;  // &Supprimable or &EstSupprimable
    int expected;
};

// Data that uses every kind of link once, beside an unused element of each
// kind: after the recomputation each used element is 0 and each unused one 1.
struct DeletableFlags : ::testing::Test {
    // Filled while the data is built, in the same place as the element concerned, and walked after
    // the last link is made. An expectation may therefore be noted before the link that justifies
    // it exists.
    std::vector<Expectation> expectations;

    void used(const std::string& what, const CL_0* e) {
        expectations.push_back({what, &e->Supprimable, 0});
    }
    void unused(const std::string& what, const CL_0* e) {
        expectations.push_back({what, &e->Supprimable, 1});
    }

    // The vectors and the SysMonnaie, TvaDefaut and TvaImmo pointers are shared by the whole
    // program, so the data is reset on both sides of a test to keep elements from leaking into the
    // next one.
    void SetUp() override { programDataSet().reset(); }
    void TearDown() override { programDataSet().reset(); }

    // EXPECT rather than ASSERT lets one run list all the wrong flags, and the text of the entry
    // tells which use was missed, since the flag itself carries no name.
    void check() {
        for (const Expectation& e : expectations) EXPECT_EQ(*e.flag, e.expected) << e.what;
    }
};

// Most targets get a single use, so a kind of link the computation forgets shows up as one failed
// expectation. The uses are spread over the test: products, rates and activities are created first
// and linked further down by lines, trends, farms and Monte Carlo choices.
TEST_F(DeletableFlags, EveryUseKeepsItsTargetAndNothingElse) {
    // ---- unit systems and VAT rates
    auto* suProduct = put(V_SystemeUnite, new CL_SystemeUnite, "kg");
    auto* suVariable = put(V_SystemeUnite, new CL_SystemeUnite, "mm");
    auto* suCurrency = put(V_SystemeUnite, new CL_SystemeUnite, "€");
    auto* suIndicator = put(V_SystemeUnite, new CL_SystemeUnite, "%");
    auto* suConversion = put(V_SystemeUnite, new CL_SystemeUnite, "$");
    auto* suStructure = put(V_SystemeUnite, new CL_SystemeUnite, "m²");
    auto* suUnused = put(V_SystemeUnite, new CL_SystemeUnite, "t");
    // The currency is in use through this program-wide pointer and also through the conversion
    // below; the other side of that conversion has no further use.
    SysMonnaie = suCurrency;
    auto* tvaProduct = put(V_Tva, new CL_Tva, "Réduit");
    auto* tvaCharge = put(V_Tva, new CL_Tva, "Normal");
    auto* tvaAnimal = put(V_Tva, new CL_Tva, "Animaux");
    auto* tvaDefault = put(V_Tva, new CL_Tva, "Défaut");
    auto* tvaFixed = put(V_Tva, new CL_Tva, "Immo");
    auto* tvaAsset = put(V_Tva, new CL_Tva, "Matériel");
    auto* tvaSmall = put(V_Tva, new CL_Tva, "Petit");
    auto* tvaStructure = put(V_Tva, new CL_Tva, "Loyer");
    auto* tvaUnused = put(V_Tva, new CL_Tva, "Luxe");
    // These two pointers are the whole use of their rates: no item, animal kind or equipment in
    // this test carries tvaDefault or tvaFixed.
    TvaDefaut = tvaDefault;
    TvaImmo = tvaFixed;
    auto* conversion = new CL_Conversion(suCurrency, suConversion);
    V_Conversion.insNouveau(conversion);
    used("unit system of a product", suProduct);
    used("unit system of a variable", suVariable);
    used("currency", suCurrency);
    used("unit system of an indicator", suIndicator);
    used("unit system of a conversion", suConversion);
    used("unit system of a structure charge", suStructure);
    unused("unit system", suUnused);
    for (auto* t : {tvaProduct, tvaCharge, tvaAnimal, tvaDefault, tvaFixed, tvaAsset, tvaSmall,
                    tvaStructure})
        used("VAT rate " + t->Nom, t);
    unused("VAT rate", tvaUnused);

    // ---- items and their categories
    CL_Categorie* catProduct = category(V_CatProduit, "Céréales");
    CL_Categorie* catProductEmpty = category(V_CatProduit, "Vide");
    used("category of products", catProduct);
    unused("empty category of products", catProductEmpty);
    // The products share one category, one unit system and one VAT rate. They differ only in what
    // refers to them later, so a wrong flag on a product points at the link named in its label.
    auto product = [&](const char* nom) {
        CL_Item* p = item(V_Produit, nom, catProduct);
        p->Systeme = suProduct;
        p->Tva = tvaProduct;
        return p;
    };
    CL_Item* pLine = product("ligne d'atelier");
    CL_Item* pPolicy = product("politique de stockage");
    CL_Item* pStock = product("stock initial");
    CL_Item* pSale = product("vente");
    CL_Item* pTrend = product("tendance");
    CL_Item* pState = product("état de sortie");
    CL_Item* pIndicatorRef = product("référence d'indicateur");
    CL_Item* pFormulaRef = product("référence de formule");
    CL_Item* pMonteCarlo = product("Monte Carlo");
    CL_Item* pFormula = product("formule");
    CL_Item* pReceivable = product("créance");
    CL_Item* pLayout = product("ligne de mise en forme");
    CL_Item* pUnused = product("inutile");
    for (CL_Item* p : {pLine, pPolicy, pStock, pSale, pTrend, pState, pIndicatorRef, pFormulaRef,
                       pMonteCarlo, pFormula, pReceivable})
        used("product: " + p->Nom, p);
    unused("product", pUnused);
    // A layout line of the output state will hold a pointer to this product, but such a line shows
    // no item, so the pointer must not count as a use.
    unused("product named by a layout line only", pLayout);

    CL_Categorie* catCharge = category(V_CatCharge, "Engrais");
    used("category of charges", catCharge);
    CL_Item* cVolume = item(V_Charge, "charge par volume", catCharge);
    CL_Item* cUnused = item(V_Charge, "charge inutile", catCharge);
    cVolume->Tva = tvaCharge;
    // The unused charge has the same rate as the used one. Both stay in the vector, and the rate
    // is expected to be kept while cUnused itself is deletable.
    cUnused->Tva = tvaCharge;
    used("charge of a line of charges by volume", cVolume);
    unused("charge", cUnused);

    // These two categories are fetched and not created: the data set holds them after its reset.
    // Both externalities go into the negative one, which leaves the positive one empty and so
    // deletable.
    CL_Categorie* catNeg = V_CatExternalite.trouve(kCatExternaliteNegative);
    CL_Categorie* catPos = V_CatExternalite.trouve(kCatExternalitePositive);
    CL_Item* exUsed = item(V_Externalite, "Bruit", catNeg);
    CL_Item* exUnused = item(V_Externalite, "Odeur", catNeg);
    used("category of an externality", catNeg);
    unused("externality category holding none", catPos);
    used("externality of an activity line", exUsed);
    unused("externality", exUnused);

    CL_Categorie* catHerd = category(V_CatBestiaux, "Bovins");
    CL_Categorie* catHerdEmpty = category(V_CatBestiaux, "Ovins");
    auto* kind = put<CL_Bestiaux>(V_Bestiaux, new CL_Bestiaux, "Vache");
    kind->Categorie = catHerd;
    kind->Tva = tvaAnimal;
    // The second kind sits in the same category as the first but has no herd line, which shows
    // that sharing a category with a used kind does not count as a use.
    auto* kindUnused = put<CL_Bestiaux>(V_Bestiaux, new CL_Bestiaux, "Taureau");
    kindUnused->Categorie = catHerd;
    used("herd category", catHerd);
    unused("empty herd category", catHerdEmpty);
    used("animal kind of a herd line", kind);
    unused("animal kind", kindUnused);

    CL_Categorie* catStructUsed = category(V_CatChStruct, "Bâtiments");
    // For structure charges, holding an item is not enough to keep a category: this one contains
    // sIdle and is still expected to be 1. The other category is kept because a farm formula uses
    // sUsed.
    CL_Categorie* catStructIdle = category(V_CatChStruct, "Divers");
    CL_Item* sUsed = item(V_Chstruct, "Loyer", catStructUsed);
    sUsed->Systeme = suStructure;
    sUsed->Tva = tvaStructure;
    CL_Item* sIdle = item(V_Chstruct, "Assurance", catStructIdle);
    used("category of a structure charge of a formula", catStructUsed);
    unused("category of structure charges no formula uses", catStructIdle);
    used("structure charge of a formula", sUsed);
    unused("structure charge", sIdle);

    CL_Categorie* kindOfZone = category(V_CatTypeZone, "Région");
    CL_Categorie* kindOfZoneIdle = category(V_CatTypeZone, "Sol");
    CL_Item* zone = item(V_TypeZone, "Nord", kindOfZone);
    CL_Item* zoneIdle = item(V_TypeZone, "Sud", kindOfZone);
    // No expectation is noted for this value. It is there so that its kind is not empty: the kind
    // must come out deletable because no farm carries one of its values, not because it holds
    // none.
    item(V_TypeZone, "Argile", kindOfZoneIdle);
    used("classification kind", kindOfZone);
    unused("classification kind no farm carries", kindOfZoneIdle);
    used("classification value", zone);
    unused("classification value", zoneIdle);

    // Variables follow the same rule as structure charges. The second category holds vIdle, which
    // nothing uses, and is expected to be deletable; the first is kept by variables found in a
    // farm row, a trend and a scenario.
    CL_Categorie* catVar = category(V_CatVar, "Climat");
    CL_Categorie* catVarIdle = category(V_CatVar, "Sol");
    CL_Item* vRow = item(V_Variable, "Pluie", catVar);
    vRow->Systeme = suVariable;
    CL_Item* vTrend = item(V_Variable, "Gel", catVar);
    CL_Item* vScenario = item(V_Variable, "Grêle", catVar);
    CL_Item* vIdle = item(V_Variable, "pH", catVarIdle);
    used("category of used variables", catVar);
    unused("category of unused variables", catVarIdle);
    used("variable of a farm row", vRow);
    used("variable of a variable trend", vTrend);
    used("variable of a variable scenario", vScenario);
    unused("variable", vIdle);

    // ---- activities, species, calendars
    CL_Categorie* catCrop = category(V_CatCulture, "Céréales");
    CL_Categorie* catCropEmpty = category(V_CatCulture, "Vide");
    CL_Categorie* catAnimal = category(V_CatAnimaux, "Lait");
    CL_Categorie* catViv = category(V_CatVivrier, "Racines");
    used("crop category", catCrop);
    unused("empty crop category", catCropEmpty);
    // Two phases are set here because the labour need built further down depends on it: a need
    // counts in matrix columns 0 and 1, and a third column lies outside the activity.
    auto activity = [&](CL_Vecteur<CL_Atelier>& v, const char* nom, CL_Categorie* cat) {
        CL_Atelier* a = put(v, new CL_Atelier, nom);
        a->Categorie = cat;
        a->NoCategorie = cat ? cat->No : 0;
        a->NbPhase = 2;
        return a;
    };
    CL_Atelier* crop = activity(V_Culture, "Blé", catCrop);
    CL_Atelier* cropHerdYear = activity(V_Culture, "Maïs fourrage", catCrop);
    CL_Atelier* cropTrend = activity(V_Culture, "Orge", catCrop);
    CL_Atelier* cropRef = activity(V_Culture, "Colza", catCrop);
    CL_Atelier* cropPop = activity(V_Culture, "Tournesol", catCrop);
    CL_Atelier* cropMC = activity(V_Culture, "Soja", catCrop);
    CL_Atelier* cropIdle = activity(V_Culture, "Lin", catCrop);
    CL_Atelier* animal = activity(V_Animaux, "Vaches", catAnimal);
    CL_Atelier* animalRef = activity(V_Animaux, "Chèvres", catAnimal);
    CL_Atelier* animalIdle = activity(V_Animaux, "Brebis", catAnimal);
    CL_Atelier* viv = activity(V_Vivrier, "Manioc", catViv);
    CL_Atelier* vivIdle = activity(V_Vivrier, "Igname", catViv);
    CL_Espece* apple = put(V_Espece, new CL_Espece, "Pommier");
    CL_Espece* pear = put(V_Espece, new CL_Espece, "Poirier");
    CL_Atelier* orchard = activity(V_Perenne, "Verger", nullptr);
    orchard->Espece = apple;
    orchard->NoEspece = apple->No;
    // The idle orchard shares its species with the used one, so the species alone must not keep an
    // orchard. The pear tree has no activity at all and stays deletable.
    CL_Atelier* orchardIdle = activity(V_Perenne, "Vieux verger", nullptr);
    orchardIdle->Espece = apple;
    for (CL_Atelier* a :
         {crop, cropHerdYear, cropTrend, cropRef, cropPop, cropMC, animal, animalRef, viv, orchard})
        used("activity " + a->Nom, a);
    for (CL_Atelier* a : {cropIdle, animalIdle, vivIdle, orchardIdle})
        unused("activity " + a->Nom, a);
    used("species of a perennial", apple);
    unused("species", pear);

    // Inserts a line that links its item by pointer and by number, as the activities do for
    // products and externalities.
    auto addLine = [](CL_Vecteur<CL_ItemParAtelier>& v, CL_Item* i) {
        auto* l = new CL_ItemParAtelier;
        l->Item = i;
        l->NoItem = i->No;
        v.insNouveau(l);
        return l;
    };
    // An unused activity marks the items of its lines all the same.
    CL_ItemParAtelier* pl = addLine(cropIdle->V_Produit, pLine);
    addLine(cropIdle->V_Externalite, exUsed);
    // A line of charges by volume points at a product line of the same activity, not at the
    // product. This line is the sole use of cVolume.
    auto* vol = new CL_ItemParAtelier;
    vol->LigneProduit = pl;
    vol->Charge = cVolume;
    cropIdle->V_ChargeVolume.insNouveau(vol);

    CL_Calendrier* cal = put(V_Calendrier, new CL_Calendrier, "Année");
    CL_Calendrier* calIdle = put(V_Calendrier, new CL_Calendrier, "Vieux");
    std::vector<CL_Periode*> periods;
    // The four periods go in before the need is built on this calendar. They share the name "p",
    // so the expectations below tell them apart by position.
    for (int k = 0; k < 4; ++k) periods.push_back(put(cal->V_Periode, new CL_Periode, "p"));
    CL_Periode* idlePeriod = put(calIdle->V_Periode, new CL_Periode, "p");
    auto* need = new CL_BesTrav(2, cal);
    // The matrix has one row per period and one column per phase. Widening it by hand means
    // setting both the column count and the storage, 4 * 3 = 12 zeros, before the values are
    // placed.
    need->Besoins->NbCol = 3;  // one column more than the activity's phases
    need->Besoins->Elements.assign(4 * 3, 0.0f);
    need->Besoins->MetVal(0, 0, 5.0f);  // phase 1
    need->Besoins->MetVal(1, 1, 2.0f);  // phase 2
    // Row 2 has its value in column 2, while the activity has columns 0 and 1 only. The period
    // must come out as 1 although its row is not empty.
    need->Besoins->MetVal(2, 2, 7.0f);  // beyond the phases: no use
    cropIdle->V_BesTrav.ins(need);
    used("calendar of a labour need", cal);
    unused("calendar", calIdle);
    used("period with a need in phase 1", periods[0]);
    used("period with a need in phase 2", periods[1]);
    unused("period whose need lies beyond the phases", periods[2]);
    unused("period without need", periods[3]);
    unused("period of an unused calendar", idlePeriod);

    // ---- indicators, states, series
    CL_Categorie* catInd = category(V_CatIndic, "Marges");
    CL_Categorie* catIndEmpty = category(V_CatIndic, "Vide");
    auto indicator = [&](const char* nom) {
        CL_Indicateur* i = put(V_Indicateur, new CL_Indicateur, nom);
        i->Categorie = catInd;
        i->NoCategorie = catInd->No;
        return i;
    };
    CL_Indicateur* indRefByInd = indicator("référencé par un indicateur");
    CL_Indicateur* indRefByState = indicator("référencé par un état");
    CL_Indicateur* indRefByFormula = indicator("référencé par une formule");
    CL_Indicateur* indIdle = indicator("inutile");
    // The unit system is kept by an indicator that is itself deletable: being carried is what
    // counts, whether or not the carrier is in use.
    indIdle->SystemeUnite = suIndicator;
    // The indicator names the others in its program.
    CL_Indicateur* indRefs = indicator("références");
    // The program already held by the new indicator is deleted before its pointer is overwritten,
    // otherwise nothing could free it any more.
    delete indRefs->Prog;
    indRefs->Prog = reference(19, catInd->No, indRefByInd->No);
    // These references join the first one in the same tree, so the marking has to visit all its
    // nodes. The product, crop and animal activity named here have no other use.
    for (auto [nature, cat, no] : std::vector<std::tuple<int, int, int>>{
             {0, catProduct->No, pIndicatorRef->No}, {15, catCrop->No, cropRef->No},
             {14, catAnimal->No, animalRef->No}}) {
        Branche b;
        b.code = 310;
        b.arg[0] = nature;
        b.arg[1] = cat;
        b.arg[2] = no;
        indRefs->Prog->Arbre->addNode(b);
    }
    used("indicator category", catInd);
    unused("empty indicator category", catIndEmpty);
    used("indicator named by an indicator", indRefByInd);
    used("indicator named by a state line", indRefByState);
    used("indicator named by a farm formula", indRefByFormula);
    unused("indicator", indIdle);
    // Naming others does not make an indicator used. It keeps its four targets at 0 and is itself
    // 1, as no program or state line names it.
    unused("indicator naming others", indRefs);

    CL_Categorie* catState = category(V_CatEtatSortie, "Etats");
    CL_Categorie* catStateEmpty = category(V_CatEtatSortie, "Vide");
    CL_Categorie* catSeries = category(V_CatSerieComp, "Séries");
    CL_Categorie* catSeriesEmpty = category(V_CatSerieComp, "Vide");
    CL_EtatSortie* state = put(V_EtatSortie, new CL_EtatSortie, "Etat");
    state->Categorie = catState;
    state->LesElts->insNouveau(CL_Elt::forItem(nullptr, catProduct, pState));
    // This line carries no pointer to its indicator, just nature 19 and a number. The use is found
    // only if the computation looks the number up among the indicators.
    CL_Elt* indLine = new CL_Elt;
    indLine->Nature = 19;
    indLine->NoItemElt = indRefByState->No;
    state->LesElts->insNouveau(indLine);
    CL_Elt* layout = CL_Elt::forLayout(CL_Elt::LayoutTitle);
    layout->Item = pLayout;
    state->LesElts->insNouveau(layout);
    CL_EtatSortie* series = put(V_SerieComp, new CL_EtatSortie, "Série");
    series->Categorie = catSeries;
    used("category of a state", catState);
    unused("empty category of states", catStateEmpty);
    used("category of a series", catSeries);
    unused("empty category of series", catSeriesEmpty);
    // Nothing in this data refers to the state or the series, so both may be deleted while the
    // categories they belong to are kept.
    unused("output state", state);
    unused("comparison series", series);

    // ---- trends and scenarios
    CL_Tendance* trend = put(V_TendPrixProd, new CL_Tendance, "Hausse");
    CL_Tendance* trendIdle = put(V_TendQCharge, new CL_Tendance, "Baisse");
    CL_Tendance* scenario = put(V_ScenQExt, new CL_Tendance, "Aléas");
    // The trend is linked by no farm and is deletable, yet its line still keeps the product and
    // the crop it names, as the lines of an idle activity do.
    trendLine(trendIdle, pTrend, cropTrend);
    trendLine(put(V_TendVar, new CL_Tendance, "Gel"), vTrend);
    trendLine(put(V_ScenVar, new CL_Tendance, "Grêle"), vScenario);
    used("trend linked by a farm", trend);
    used("scenario linked by a farm", scenario);
    unused("trend", trendIdle);

    // ---- the farms
    auto farm = [](const char* nom) { return put(V_Agriculteur, new CL_Agriculteur, nom); };
    // This farm is the hub of most uses below: it is deletable itself, but what it links is not.
    CL_Agriculteur* f = farm("Ferme");
    f->LstCritere.push_back(zone);
    f->DefSim->TendPrixProd = trend;
    f->DefSim->ScenQExt = scenario;
    f->Assolement.ins(new CL_Valeur(crop));
    f->LesAnimaux.ins(new CL_Valeur(animal));
    auto* planting = new CL_Verger;
    planting->Atelier = orchard;
    f->LesPerennes.ins(planting);
    auto* field = new CL_Verger;
    field->Atelier = viv;
    f->LesVivriers.ins(field);
    auto* herd = new CL_Troupeau;
    herd->CatBestiaux = catHerd;
    auto* herdLine = new CL_InvAni;
    herdLine->Animal = kind;
    // The herd line has several activity slots. Filling slot 4 and leaving the earlier ones alone
    // shows that the marking looks past the first slot.
    herdLine->Atelier[4] = cropHerdYear;
    herd->LesInvAni.ins(herdLine);
    f->LesTroupeaux.add(herd);
    // A formula can create two uses: its item, and whatever its program names. Both calls below
    // supply a program, so pFormula and sUsed are kept as items, the indicator and pFormulaRef as
    // references.
    auto formula = [](CL_Vecteur<CL_Formule>& v, CL_Item* i, CL_Prog* prog) {
        auto* fo = new CL_Formule;
        fo->Item = i;
        fo->No = i->No;
        if (prog) fo->replaceProgram(0, prog);
        v.ins(fo);
    };
    formula(f->LesProduits, pFormula, reference(19, catInd->No, indRefByFormula->No));
    formula(f->LesChargesStruct, sUsed, reference(0, catProduct->No, pFormulaRef->No));
    auto* rowVar = new CL_Valeur;
    rowVar->Variable = vRow;
    f->LesVariables.ins(rowVar);
    auto* receivable = new CL_EnCours;
    receivable->Item = pReceivable;
    f->LesCreances.ins(receivable);
    // Equipment has no item in this test; it is linked to a VAT rate directly, and these two rows
    // are the sole use of tvaAsset and tvaSmall.
    auto* asset = new CL_Immo;
    asset->Tva = tvaAsset;
    f->LesMateriels.ins(asset);
    auto* small = new CL_Petit;
    small->Tva = tvaSmall;
    f->LesPetitsMateriels.ins(small);
    auto* policy = new CL_PolStock;
    policy->Item = pPolicy;
    f->LesPolitiquesStockage.ins(policy);
    auto* stock = new CL_StockIni;
    stock->Item = pStock;
    f->LesStocks.ins(stock);
    f->LesVentes.add(new CL_QuantPrix(pSale, 2020, 2021, 1, 1));

    // From here the flag under test is EstSupprimable. A farm is kept by a set, a scenario type, a
    // variant relation in either direction or a series shared with another farm.
    CL_Agriculteur* inSet = farm("Membre");
    CL_Agriculteur* inScenario = farm("Type");
    CL_Agriculteur* parent = farm("Parent");
    CL_Agriculteur* variant = farm("Variante");
    parent->LstVariante.add(new EntreeVariante(variant->No, variant));
    variant->AgriPere = parent;
    CL_Agriculteur* head = farm("Tête");
    CL_Agriculteur* element = farm("Suite");
    // The first entry of a series is its head. The second entry is what ties two farms together,
    // so both head and element are expected to be 0.
    head->LstSerie = new OwnedList<EntreeVariante>;
    head->LstSerie->add(new EntreeVariante(head->No, head));
    head->LstSerie->add(new EntreeVariante(element->No, element));
    CL_Agriculteur* alone = farm("Seule");
    // The list exists and is not empty, but its one entry is the farm itself. A farm must not keep
    // itself, so the expected flag is 1.
    CL_Agriculteur* aloneHead = farm("Tête seule");  // a series of itself only
    aloneHead->LstSerie = new OwnedList<EntreeVariante>;
    aloneHead->LstSerie->add(new EntreeVariante(aloneHead->No, aloneHead));
    auto* set = put(V_Ensemble, new CL_Ensemble, "Ensemble");
    set->LesAgriEff.insNouveau(new CL_AgriEff(inSet));
    auto* pop = new CL_NewPop("Scénario");
    auto* type = new CL_Agri(inScenario);
    // The scenario type gives two uses at once: the farm it is built on and the crop of its
    // culture line.
    type->LstCulture.add(new CL_EltNP(cropPop, 1.0f));
    pop->LstAgri.add(type);
    set->LesNewPop.add(pop);
    for (CL_Agriculteur* a : {inSet, inScenario, parent, variant, head, element})
        expectations.push_back({"farm " + a->Nom, &a->EstSupprimable, 0});
    expectations.push_back({"farm " + f->Nom, &f->EstSupprimable, 1});
    expectations.push_back({"farm " + alone->Nom, &alone->EstSupprimable, 1});
    expectations.push_back({"farm " + aloneHead->Nom, &aloneHead->EstSupprimable, 1});

    // ---- Monte Carlo: numbers of V_Elt
    V_Elt.insNouveau(CL_Elt::forItem(nullptr, catProduct, pUnused));  // not chosen
    CL_Elt* chosen = CL_Elt::forItem(nullptr, catProduct, pMonteCarlo);
    V_Elt.insNouveau(chosen);
    CL_Elt* chosenCrop = CL_Elt::forObject(nullptr, catCrop, cropMC);
    chosenCrop->Nature = 15;
    V_Elt.insNouveau(chosenCrop);
    // The choice is stored as numbers of entries. 999 matches none of the three entries and must
    // be passed over without disturbing the two real choices.
    programDataSet().Document.SimulatedElements = {chosen->No, chosenCrop->No, 999};

    // Start from the opposite of what is expected, so every flag is really computed.
    for (const Expectation& e : expectations)
        const_cast<char&>(*e.flag) = static_cast<char>(1 - e.expected);

    ES->marquerSupprimables();
    check();

    // Computing again gives the same flags.
    ES->marquerSupprimables();
    check();
}

// The computation also repairs a missing VAT link: the pointer goes to the first rate while NoTva
// keeps its stored -1. That new link counts as a use, so the first rate becomes 0 in the same run.
TEST_F(DeletableFlags, AChargeWithoutVatRateIsLinkedToTheFirstRateItsNumberUnchanged) {
    auto* first = put(V_Tva, new CL_Tva, "Normal");
    put(V_Tva, new CL_Tva, "Réduit");
    // The charge has no category either, which the computation has to accept.
    CL_Item* charge = item(V_Charge, "Engrais", nullptr);
    charge->NoTva = -1;
    ES->marquerSupprimables();
    EXPECT_EQ(charge->Tva, first);
    EXPECT_EQ(charge->NoTva, -1);
    EXPECT_EQ(first->Supprimable, 0);

    // Without any rate the charge stays without one.
    charge->Tva = nullptr;
    V_Tva.purge();
    ES->marquerSupprimables();
    EXPECT_EQ(charge->Tva, nullptr);
}

// Nothing uses the product, yet its mere presence keeps its category at 0. Once the product is
// removed the flag must rise to 1 again, so each run has to start afresh and not just add uses.
TEST_F(DeletableFlags, ACategoryFreedByADeletionBecomesDeletable) {
    CL_Categorie* cat = category(V_CatProduit, "Céréales");
    CL_Item* p = item(V_Produit, "Blé", cat);
    ES->marquerSupprimables();
    EXPECT_EQ(cat->Supprimable, 0);
    V_Produit.sup(p);
    ES->marquerSupprimables();
    EXPECT_EQ(cat->Supprimable, 1);
}

TEST_F(DeletableFlags, VectorsOutsideTheComputationKeepTheirFlags) {
    auto* key = put(V_CatRepart, new CL_Categorie, "Clés");
    // 0 is the telling value here: nothing uses this key or the set, so a computation that covered
    // their vectors would turn the flags to 1.
    key->Supprimable = 0;
    auto* set = put(V_Ensemble, new CL_Ensemble, "Ensemble");
    set->Supprimable = 0;
    ES->marquerSupprimables();
    EXPECT_EQ(key->Supprimable, 0);
    EXPECT_EQ(set->Supprimable, 0);
}

}  // namespace
