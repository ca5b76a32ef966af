/*
 * Exercises Nettoyer, which removes unused elements from the program's global data set according
 * to the families ticked in a PurgeChoices. Before each test the fixture rebuilds the same small
 * data set straight in the global vectors, then has ES mark what can be removed. Each test ticks
 * some families, runs the purge and checks the counts and the pointers that are left. A test that
 * adds elements or links of its own calls marquerSupprimables again before it purges.
 */
#include <gtest/gtest.h>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/CL_Elt.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "shell/purge_unused.h"

using tarvel::shell::Nettoyer;
using tarvel::shell::PurgeChoices;

namespace {

// Callers read No from the returned element to link others to it by number, so an element has to
// be inserted before anything that refers to it.
template <class T>
T* add(CL_Vecteur<T>& v, const char* nom) {
    auto* e = new T;
    e->Nom = nom;
    v.insNouveau(e);
    return e;
}

// A data set with used and unused elements of most families: a crop uses wheat
// and nitrogen; the farm "Utilisée" grows it and belongs to the set; "Seule"
// belongs to no set.
struct Purge : ::testing::Test {
    // Pointers into the global data set, compared with what a purge leaves. Once an element has
    // been removed, its pointer serves only as an address to compare, as potasse does in the
    // dictionary test.
    CL_SystemeUnite* euro;
    CL_Tva* tva;
    CL_Categorie *cereales, *engrais, *inutile, *grandes, *region;
    CL_Item *ble, *azote, *potasse, *nord;
    CL_Atelier* culture;
    CL_Agriculteur *utilisee, *seule;
    CL_Ensemble* ensemble;

    void SetUp() override {
        // The vectors are global: elements left by an earlier test would upset the exact counts
        // expected below.
        programDataSet().reset();
        euro = new CL_SystemeUnite("€", "k€", "M€", 1000, 1000);
        V_SystemeUnite.insNouveau(euro);
        // No item uses this unit, nor the rate "Inutile" below, so ticking the units takes each of
        // the two tables from two elements to one.
        add(V_SystemeUnite, "kg");
        SysMonnaie = euro;
        tva = add(V_Tva, "Normal");
        add(V_Tva, "Inutile");
        TvaDefaut = TvaImmo = tva;

        cereales = add(V_CatProduit, "Céréales");
        engrais = add(V_CatCharge, "Engrais");
        // Has no item from the start, whereas "Engrais" keeps Azote after a purge of the charges.
        inutile = add(V_CatCharge, "Vide");
        ble = item(V_Produit, "Blé", cereales);
        azote = item(V_Charge, "Azote", engrais);
        // On no line of the crop, which makes it the one unused charge.
        potasse = item(V_Charge, "Potasse", engrais);

        grandes = add(V_CatCulture, "Grandes cultures");
        add(V_CatCulture, "Sans culture");
        culture = add(V_Culture, "Blé tendre");
        culture->Nature = 15;
        culture->NbPhase = 1;
        culture->NoCategorie = grandes->No;
        line(culture->V_Produit, ble);
        line(culture->V_Charge, azote);
        // In no farm's Assolement, but it still refers to "Grandes cultures", so that category can
        // go only after both crops.
        add(V_Culture, "Jamais cultivée")->NoCategorie = grandes->No;

        region = add(V_CatTypeZone, "Région");
        nord = item(V_TypeZone, "Nord", region);

        utilisee = add(V_Agriculteur, "Utilisée");
        // This row, by the crop's number, is what makes the crop used, and through the crop's
        // lines Blé and Azote too.
        auto* row = new CL_Valeur;
        row->NoAtelier = culture->No;
        utilisee->Assolement.insNouveau(row);
        utilisee->LstCritere.push_back(nord);
        seule = add(V_Agriculteur, "Seule");
        // The DefSim of each farm is listed in a vector of its own, which has to shrink together
        // with the farms.
        V_AgriDefSim.insNouveau(utilisee->DefSim);
        V_AgriDefSim.insNouveau(seule->DefSim);
        AgriEnCours = utilisee;

        ensemble = add(V_Ensemble, "Plaine");
        auto* eff = new CL_AgriEff;
        eff->NoAgri = utilisee->No;
        ensemble->LesAgriEff.insNouveau(eff);
        EnsembleEnCours = ensemble;

        ES->creerPostes();
        ES->LesAdresses();
        ES->IniV_Elt();
        // Comes last because it judges use from the links made above.
        ES->marquerSupprimables();
    }
    void TearDown() override { programDataSet().reset(); }

    // Sets category, unit and rate both by number and by pointer; the two must name the same
    // element.
    CL_Item* item(CL_Vecteur<CL_Item>& v, const char* nom, CL_Categorie* cat) {
        CL_Item* i = add(v, nom);
        i->NoCategorie = cat->No;
        i->NoSysteme = euro->No;
        i->NoTva = tva->No;
        // As the reader links them.
        i->Categorie = cat;
        i->Systeme = euro;
        i->Tva = tva;
        return i;
    }
    // Links the item by number only, so the item must already be in its vector.
    void line(CL_Vecteur<CL_ItemParAtelier>& v, CL_Item* it) {
        auto* l = new CL_ItemParAtelier;
        l->NoItem = it->No;
        l->Valeurs = {1.0f};
        v.insNouveau(l);
    }
};

TEST_F(Purge, NothingTickedChangesNothing) {
    Nettoyer(PurgeChoices{}, *ES);
    EXPECT_EQ(V_Charge.Nbelt, 2);
    EXPECT_EQ(V_Agriculteur.Nbelt, 2);
    EXPECT_EQ(V_Ensemble.Nbelt, 1);
    EXPECT_EQ(AgriEnCours, utilisee);
    EXPECT_EQ(EnsembleEnCours, ensemble);
}

// Sets are not judged by use: "Plaine" has a member and goes all the same, while its farm stays.
TEST_F(Purge, SetsGoAllAndTheirNumberingStartsAgain) {
    PurgeChoices c;
    c.sets = true;
    auto result = Nettoyer(c, *ES);
    EXPECT_TRUE(result.setsPurged);
    EXPECT_EQ(V_Ensemble.Nbelt, 0);
    EXPECT_EQ(V_Ensemble.NoX, 0);
    EXPECT_EQ(EnsembleEnCours, nullptr);
    EXPECT_EQ(V_Agriculteur.Nbelt, 2);
}

TEST_F(Purge, FarmsInNoSetGoAndTheCurrentFarmIsNoneEvenIfItStays) {
    PurgeChoices c;
    c.farms = true;
    Nettoyer(c, *ES);
    ASSERT_EQ(V_Agriculteur.Nbelt, 1);
    EXPECT_EQ(V_Agriculteur[0], utilisee);
    EXPECT_EQ(AgriEnCours, nullptr);
    ASSERT_EQ(V_AgriDefSim.Nbelt, 1);
    EXPECT_EQ(V_AgriDefSim[0], utilisee->DefSim);

    // With the sets ticked too, "Plaine" goes before the farms are judged. "Utilisée" is then in
    // no set and follows in the same run.
    c.sets = true;
    Nettoyer(c, *ES);
    EXPECT_EQ(V_Agriculteur.Nbelt, 0);
    EXPECT_EQ(V_AgriDefSim.Nbelt, 0);
}

TEST_F(Purge, AVariantAndItsParentStay) {
    CL_Agriculteur* variante = add(V_Agriculteur, "Variante");
    variante->AgriPere = seule;
    // Parent and variant are linked both ways. Neither is in a set, yet both stay: with "Utilisée"
    // that makes three farms.
    seule->LstVariante.add(new EntreeVariante(variante->No, variante));
    ES->marquerSupprimables();
    PurgeChoices c;
    c.farms = true;
    Nettoyer(c, *ES);
    EXPECT_EQ(V_Agriculteur.Nbelt, 3);
}

TEST_F(Purge, MembersGoBeforeTheirCategoriesInTheSameRun) {
    PurgeChoices c;
    c.definitions[1] = true;  // charges
    Nettoyer(c, *ES);
    ASSERT_EQ(V_Charge.Nbelt, 1);
    EXPECT_EQ(V_Charge[0], azote);
    ASSERT_EQ(V_CatCharge.Nbelt, 1);
    EXPECT_EQ(V_CatCharge[0], engrais);
    EXPECT_EQ(V_Produit.Nbelt, 1);  // not ticked

    // Once the crop that used them goes, its items and then their categories follow.
    c = PurgeChoices{};
    // One run has to carry the whole chain: the set, its farm, the crop, then Blé and Azote, then
    // their categories. Each step frees the next, so use must be judged afresh along the way.
    c.farms = c.sets = true;
    c.activities[0] = true;
    c.definitions[0] = c.definitions[1] = true;
    c.units = {true, true};
    Nettoyer(c, *ES);
    EXPECT_EQ(V_Culture.Nbelt, 0);
    EXPECT_EQ(V_CatCulture.Nbelt, 0);
    EXPECT_EQ(V_Charge.Nbelt, 0);
    EXPECT_EQ(V_CatCharge.Nbelt, 0);
    EXPECT_EQ(V_Produit.Nbelt, 0);
    EXPECT_EQ(V_CatProduit.Nbelt, 0);
    // The currency and the default rates are always kept.
    ASSERT_EQ(V_SystemeUnite.Nbelt, 1);
    EXPECT_EQ(V_SystemeUnite[0], euro);
    ASSERT_EQ(V_Tva.Nbelt, 1);
    EXPECT_EQ(V_Tva[0], tva);
}

TEST_F(Purge, TypologyAndClassificationTogetherNeedASecondRunAndLeaveNoValueWithoutItsKind) {
    // A kind without values: the only one of the two that the first run removes.
    add(V_CatTypeZone, "Taille");
    programDataSet().Document.setClassificationKeys({{region->No, true}});
    ES->marquerSupprimables();
    PurgeChoices c;
    c.typology = c.classification = true;
    auto result = Nettoyer(c, *ES);
    EXPECT_TRUE(result.classificationKindsCleared);
    EXPECT_TRUE(programDataSet().Document.ChosenClassificationKinds.empty());
    EXPECT_TRUE(programDataSet().Document.ClassificationKeys.empty());
    EXPECT_TRUE(utilisee->LstCritere.empty());
    // The value was in use when its family was cleaned: it stays, and so does its kind.
    ASSERT_EQ(V_TypeZone.Nbelt, 1);
    ASSERT_EQ(V_CatTypeZone.Nbelt, 1);
    EXPECT_EQ(V_TypeZone[0]->Categorie, V_CatTypeZone[0]);

    // Classification alone is enough now: since the first run no farm holds "Nord", so it goes,
    // and "Région" after it.
    c.typology = false;
    Nettoyer(c, *ES);
    EXPECT_EQ(V_TypeZone.Nbelt, 0);
    EXPECT_EQ(V_CatTypeZone.Nbelt, 0);
}

TEST_F(Purge, IndicatorsUsedOnlyByRemovedIndicatorsGoInLaterPasses) {
    auto* cat = add(V_CatIndic, "Ratios");
    CL_Indicateur* chain[3];
    for (int i = 0; i < 3; ++i) {
        chain[i] = add(V_Indicateur, "Indicateur");
        chain[i]->NoCategorie = cat->No;
    }
    // 0 uses 1, 1 uses 2: only 0 is unused at first.
    for (int i = 0; i < 2; ++i) {
        chain[i]->Prog->Arbre = new CL_Arbre(2, 2);
        // The node names the next indicator by its category's number and its own.
        Branche ref;
        ref.code = 310;
        ref.arg[0] = 19;
        ref.arg[1] = cat->No;
        ref.arg[2] = chain[i + 1]->No;
        chain[i]->Prog->Arbre->addNode(ref);
    }
    ES->LesAdresses();
    ES->marquerSupprimables();
    EXPECT_EQ(chain[2]->Supprimable, 0);
    PurgeChoices c;
    c.indicators[0] = true;
    // A single call must repeat its passes: the first can take only indicator 0, which frees 1,
    // which frees 2. Stopping after one pass would leave two indicators and their category.
    Nettoyer(c, *ES);
    EXPECT_EQ(V_Indicateur.Nbelt, 0);
    EXPECT_EQ(V_CatIndic.Nbelt, 0);
}

TEST_F(Purge, TheDictionaryIsRebuiltWithoutTheRemovedElements) {
    PurgeChoices c;
    c.definitions[1] = true;
    Nettoyer(c, *ES);
    for (CL_Elt* e : V_Elt) EXPECT_NE(e->Item, potasse);
    // The loop above would also pass on an empty dictionary; finding Azote shows that it was
    // filled again.
    bool azoteListed = false;
    for (CL_Elt* e : V_Elt) azoteListed = azoteListed || e->Item == azote;
    EXPECT_TRUE(azoteListed);
}

}  // namespace
