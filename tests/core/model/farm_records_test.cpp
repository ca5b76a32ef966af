#include <gtest/gtest.h>

#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_EnCours.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Ensemble.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_NewPop.h"
#include "model/CL_Occc.h"
#include "model/CL_Passe.h"
#include "model/CL_Plact.h"
#include "model/CL_PolStock.h"
#include "model/CL_PossibOcPlact.h"
#include "model/CL_Poste.h"
#include "model/CL_QuantPrix.h"
#include "model/CL_Repart.h"
#include "model/CL_Sub.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Troupeau.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace {

// A small dictionary in the program-wide vectors, emptied after each test.
struct FarmRecords : ::testing::Test {
    CL_Tva* tvaImmo = nullptr;
    CL_Categorie* catProduit = nullptr;
    CL_Item* ble = nullptr;
    CL_Categorie* catBovins = nullptr;
    CL_Bestiaux* vache = nullptr;
    CL_Bestiaux* genisse = nullptr;
    CL_Categorie* catZone = nullptr;
    CL_Item* plaine = nullptr;
    CL_Atelier* culture = nullptr;
    CL_Atelier* lait = nullptr;
    CL_Item* variable = nullptr;

    void SetUp() override {
        programDataSet().reset();
        tvaImmo = new CL_Tva;
        tvaImmo->Nom = "Normal";
        V_Tva.insNouveau(tvaImmo);
        TvaImmo = tvaImmo;
        catProduit = new CL_Categorie("Céréales", 0);
        V_CatProduit.ins(catProduit);
        ble = new CL_Item;
        ble->Nom = "Blé";
        ble->Categorie = catProduit;
        V_Produit.insNouveau(ble);
        catBovins = new CL_Categorie("Bovins", 0);
        V_CatBestiaux.ins(catBovins);
        auto* other = new CL_Categorie("Ovins", 1);
        V_CatBestiaux.ins(other);
        vache = new CL_Bestiaux;
        vache->Nom = "Vache";
        vache->Categorie = catBovins;
        vache->Prix = 1200;
        vache->ValInv = 900;
        vache->DonnePcent[0] = 95;
        V_Bestiaux.insNouveau(vache);
        auto* brebis = new CL_Bestiaux;
        brebis->Nom = "Brebis";
        brebis->Categorie = other;
        V_Bestiaux.insNouveau(brebis);
        genisse = new CL_Bestiaux;
        genisse->Nom = "Génisse";
        genisse->Categorie = catBovins;
        genisse->Prix = 700;
        V_Bestiaux.insNouveau(genisse);
        catZone = new CL_Categorie("Région", 0);
        V_CatTypeZone.ins(catZone);
        plaine = new CL_Item;
        plaine->Nom = "Plaine";
        plaine->Categorie = catZone;
        V_TypeZone.insNouveau(plaine);
        culture = new CL_Atelier;
        culture->Nom = "Blé tendre";
        V_Culture.insNouveau(culture);
        lait = new CL_Atelier;
        lait->Nom = "Lait";
        V_Animaux.insNouveau(lait);
        variable = new CL_Item;
        variable->Nom = "SAU";
        V_Variable.insNouveau(variable);
    }
    void TearDown() override { programDataSet().reset(); }

    // A farm with at least one row of every kind.
    CL_Agriculteur* richFarm() {
        auto* f = new CL_Agriculteur;
        f->Nom = "Ferme";
        f->Notes = "notes";
        f->LstCritere.push_back(plaine);
        auto* area = new CL_Valeur(culture);
        area->Valeur[3] = 12.5f;
        f->Assolement.insNouveau(area);
        f->LesAnimaux.insNouveau(new CL_Valeur(lait));
        auto* verger = new CL_Verger;
        verger->Surface = 3;
        verger->AnPlant = 2001;
        f->LesPerennes.insNouveau(verger);
        f->LesVivriers.insNouveau(new CL_Verger);
        auto* formula = new CL_Formule;
        formula->No = ble->No;
        formula->Item = ble;
        formula->Valeur[0] = 100;
        f->LesProduits.ins(formula);
        auto* v = new CL_Valeur;
        v->Variable = variable;
        f->LesVariables.insNouveau(v);
        f->LesMateriels.insNouveau(new CL_Immo);
        f->LesPetitsMateriels.insNouveau(new CL_Petit);
        f->LesImmoGlobales.insNouveau(new CL_FN_Xp1);
        auto* loan = new CL_EmpLT;
        loan->Nom = "Tracteur";
        loan->Montant = 50000;
        f->LesEmpruntsLT.insNouveau(loan);
        f->LesEmpruntsCT.insNouveau(new CL_EmpCT);
        f->LesSubventions.insNouveau(new CL_Sub);
        f->LesOccc.insNouveau(new CL_Occc);
        f->LesPlacements.insNouveau(new CL_Plact);
        f->LesEmpGlobaux.insNouveau(new CL_FN_Xp1);
        auto* creance = new CL_EnCours;
        creance->Item = ble;
        f->LesCreances.insNouveau(creance);
        f->LesDettes.insNouveau(new CL_EnCours);
        auto* stock = new CL_StockIni;
        stock->Item = ble;
        stock->quantite[0] = 7;
        f->LesStocks.insNouveau(stock);
        auto* policy = new CL_PolStock;
        policy->Item = ble;
        policy->NoItem = ble->No;
        f->LesPolitiquesStockage.insNouveau(policy);
        f->LesRepartItem.insNouveau(new CL_ItemRepart(ble->No, 0));
        auto* herd = f->LesTroupeaux.add(new CL_Troupeau(catBovins, V_Bestiaux));
        herd->LesMvt.add(new CL_MvtAni(0, 2, 5, 3, 100.0f));
        f->LesVentes.add(new CL_QuantPrix(ble, 2020, 2021, 10, 150));
        f->LstVariante.add(new EntreeVariante(4, nullptr));
        auto* passe = f->LstPasse.add(new CL_Passe(0, 0, ble->No));
        passe->ValPasse[4] = 9;
        f->TvaIni->TvaRecue = 33;
        f->PossibOcPlact = new CL_PossibOcPlact;
        f->PossibOcPlact->MaxOc1[2] = 5000;
        f->TresoIni = 1234;
        return f;
    }
};

TEST_F(FarmRecords, NewFarmDefaults) {
    CL_Agriculteur f;
    EXPECT_EQ(f.NoVariante, 0);
    EXPECT_EQ(f.EstSupprimable, 1);
    EXPECT_EQ(f.LstSerie, nullptr);
    EXPECT_EQ(f.Resultat, nullptr);
    EXPECT_EQ(f.PossibOcPlact, nullptr);
    ASSERT_NE(f.DefSim, nullptr);
    EXPECT_EQ(std::string(f.DefSim->Chaine), "AAAAAAAAAA");
    EXPECT_EQ(f.Assolement.Nbelt, 0);
    EXPECT_EQ(f.LesTroupeaux.Count(), 0);
    ASSERT_NE(f.QVPetitMateriel, nullptr);
    ASSERT_NE(f.QVPetitMateriel->Item, nullptr);
    EXPECT_EQ(f.QVPetitMateriel->Item->Nom, "Petit Matériel");
    EXPECT_EQ(f.TvaIni->TvaRecue, 0);
    // The small-equipment item takes the asset rate of the data set it is given, never
    // the program's on its own.
    EXPECT_EQ(f.QVPetitMateriel->Item->Tva, nullptr);
    EXPECT_EQ(f.QVPetitMateriel->Item->NoTva, -1);
    f.setSmallEquipmentRate(tvaImmo);
    EXPECT_EQ(f.QVPetitMateriel->Item->Tva, tvaImmo);
    EXPECT_EQ(f.QVPetitMateriel->Item->NoTva, tvaImmo->No);
}

TEST_F(FarmRecords, ModeResultatFromTheName) {
    struct Case {
        const char* name;
        int mode;
    } cases[] = {{"TOTAL Nord", 1}, {"TOTAL", 1}, {"MOYEN sud", 2}, {"Moyen sud", 18},
                 {"MOY", 18},       {"Total", 18}, {"", 18}};
    for (const auto& c : cases) {
        CL_Agriculteur f;
        f.Nom = c.name;
        f.ModeResultat(programDataSet());
        EXPECT_EQ(ModeResultat, c.mode) << c.name;
    }
}

TEST_F(FarmRecords, DisplayNames) {
    CL_Agriculteur f;
    f.Nom = "F";
    f.DefSim->An_0 = 2010;
    EXPECT_EQ(f.NomAvecCriteres(), "F  ");
    f.EstSerie = 1;
    f.EstVariante = 1;
    f.NoVariante = 112;
    EXPECT_EQ(f.NomComplet(), "F2010 112");
    f.LstCritere.push_back(plaine);
    EXPECT_EQ(f.NomAvecCriteres(), "F2010 112  Plaine  ");
}

TEST_F(FarmRecords, HerdFromACategoryHasOneLinePerKindOfIt) {
    CL_Troupeau herd(catBovins, V_Bestiaux);
    ASSERT_EQ(herd.LesInvAni.Nbelt, 2);
    CL_InvAni* first = herd.LesInvAni[0];
    EXPECT_EQ(first->No, 0);
    EXPECT_EQ(first->Animal, vache);
    EXPECT_EQ(first->Reproducteur, 'O');
    EXPECT_EQ(first->prixVenteUnitaire[9], 1200);
    EXPECT_EQ(first->valInvUnitaire[10], 900);
    EXPECT_EQ(first->effMax[0], 999999.0f);
    EXPECT_EQ(first->NoAtelier[5], -1);
    EXPECT_EQ(herd.LesInvAni[1]->No, 1);
    EXPECT_EQ(herd.LesInvAni[1]->Reproducteur, 'N');

    CL_Categorie empty("Caprins", 7);
    CL_Troupeau none(&empty, V_Bestiaux);
    EXPECT_EQ(none.LesInvAni.Nbelt, 0);
    EXPECT_EQ(none.NoCatBestiau, 7);
}

TEST_F(FarmRecords, CopyIsDeepAndIndependent) {
    CL_Agriculteur* s = richFarm();
    s->NbVariante = 3;
    s->AgriPere = s;
    s->NoVariante = 12;
    s->Resultat = new CL_AgriRes;
    s->DefSim->NbAnSim = 30;
    s->LstSerie = new OwnedList<EntreeVariante>;
    for (int k = 0; k < 3; ++k) s->LstSerie->add(new EntreeVariante(k + 10, s));

    auto* c = new CL_Agriculteur(*s);
    EXPECT_EQ(c->Resultat, nullptr);
    EXPECT_EQ(c->NbVariante, 0);
    EXPECT_EQ(c->AgriPere, s);
    EXPECT_EQ(c->NoVariante, 12);
    EXPECT_NE(c->DefSim, s->DefSim);
    EXPECT_EQ(c->DefSim->NbAnSim, 30);
    ASSERT_NE(c->LstSerie, nullptr);
    ASSERT_EQ(c->LstSerie->Count(), 3);
    EXPECT_EQ((*c->LstSerie)[1]->No, 0);
    EXPECT_EQ((*c->LstSerie)[1]->Agri, nullptr);

    // rows equal but distinct
    ASSERT_EQ(c->Assolement.Nbelt, 1);
    EXPECT_NE(c->Assolement[0], s->Assolement[0]);
    EXPECT_EQ(c->Assolement[0]->Atelier, culture);
    EXPECT_EQ(c->Assolement[0]->Valeur[3], 12.5f);
    ASSERT_EQ(c->LesProduits.Nbelt, 1);
    EXPECT_EQ(c->LesProduits[0]->No, ble->No);
    EXPECT_EQ(c->LesProduits.NoX, 0);
    EXPECT_EQ(c->LesEmpruntsLT[0]->Nom, "Tracteur");
    EXPECT_EQ(c->LesStocks[0]->No, 0);  // a copied stock row is numbered 0
    EXPECT_EQ(c->LesStocks[0]->quantite[0], 7);
    ASSERT_EQ(c->LesTroupeaux.Count(), 1);
    EXPECT_NE(c->LesTroupeaux[0], s->LesTroupeaux[0]);
    EXPECT_EQ(c->LesTroupeaux[0]->LesInvAni.Nbelt, 2);
    EXPECT_NE(c->LesTroupeaux[0]->LesInvAni[0], s->LesTroupeaux[0]->LesInvAni[0]);
    ASSERT_EQ(c->LesTroupeaux[0]->LesMvt.Count(), 1);
    EXPECT_NE(c->LesTroupeaux[0]->LesMvt[0], s->LesTroupeaux[0]->LesMvt[0]);
    EXPECT_EQ(c->LesTroupeaux[0]->LesMvt[0]->DateMvt, 2);
    EXPECT_EQ(c->LesTroupeaux[0]->LesMvt[0]->Type, 5);
    EXPECT_EQ(c->LesVentes[0]->Quantite, 10);
    EXPECT_EQ(c->LstVariante[0]->No, 4);
    EXPECT_EQ(c->LstPasse[0]->ValPasse[4], 9);
    EXPECT_EQ(c->LstCritere, s->LstCritere);
    EXPECT_EQ(c->TvaIni->TvaRecue, 33);
    ASSERT_NE(c->PossibOcPlact, nullptr);
    EXPECT_EQ(c->PossibOcPlact->MaxOc1[2], 5000);
    EXPECT_NE(c->QVPetitMateriel->Item, s->QVPetitMateriel->Item);
    EXPECT_EQ(c->QVPetitMateriel->Item->Nom, "Petit Matériel");

    // changing the copy leaves the source alone, and each dies on its own
    c->Assolement[0]->Valeur[3] = 1;
    c->LesTroupeaux[0]->LesInvAni[0]->effectif[0] = 99;
    c->LesEmpruntsLT[0]->Nom = "Autre";
    EXPECT_EQ(s->Assolement[0]->Valeur[3], 12.5f);
    EXPECT_EQ(s->LesTroupeaux[0]->LesInvAni[0]->effectif[0], 0);
    EXPECT_EQ(s->LesEmpruntsLT[0]->Nom, "Tracteur");
    delete s;
    EXPECT_EQ(c->QVPetitMateriel->Item->Nom, "Petit Matériel");
    EXPECT_EQ(c->Assolement[0]->Atelier, culture);
    delete c;
}

TEST_F(FarmRecords, MarquerUtilisesClearsTheFlagsOfWhatTheFarmUses) {
    CL_Agriculteur* f = richFarm();
    for (auto* v : {&V_Produit, &V_TypeZone, &V_Variable}) v->marquer(' ');
    for (CL_Item* i : V_Produit) i->Supprimable = 1;
    plaine->Supprimable = catZone->Supprimable = variable->Supprimable = 1;
    culture->Supprimable = lait->Supprimable = vache->Supprimable = genisse->Supprimable = 1;
    catBovins->Supprimable = catProduit->Supprimable = 1;
    tvaImmo->Supprimable = 1;
    f->MarquerUtilises();
    EXPECT_EQ(plaine->Supprimable, 0);
    EXPECT_EQ(catZone->Supprimable, 0);
    EXPECT_EQ(culture->Supprimable, 0);
    EXPECT_EQ(catBovins->Supprimable, 0);
    EXPECT_EQ(vache->Supprimable, 0);
    EXPECT_EQ(genisse->Supprimable, 0);
    EXPECT_EQ(ble->Supprimable, 0);
    EXPECT_EQ(catProduit->Supprimable, 0);
    EXPECT_EQ(variable->Supprimable, 0);
    // an animal activity named only by a values row counts; a VAT rate of a row does not
    EXPECT_EQ(lait->Supprimable, 0);
    EXPECT_EQ(tvaImmo->Supprimable, 1);
    delete f;
}

TEST_F(FarmRecords, SetCopyHasItsLinesButNoTotalFarmVariantsOrScenarios) {
    auto* farm = new CL_Agriculteur;
    farm->Nom = "A";
    farm->No = 5;
    V_Agriculteur.ins(farm);
    CL_Ensemble set;
    set.No = 2;
    set.Nom = "Ens";
    auto* line = new CL_AgriEff(farm);
    line->N_X[0] = 4;
    set.LesAgriEff.insNouveau(line);
    set.AgriTotal->Nom = "TOTAL Ens";
    set.LstVariante.add(new EntreeEnsemble(3, nullptr));
    set.LesNewPop.add(new CL_NewPop("Scénario"));

    farm->Nom = "A renamed";
    CL_Ensemble copy(set);
    EXPECT_EQ(copy.No, 2);
    EXPECT_EQ(copy.Nom, "Ens");
    ASSERT_EQ(copy.LesAgriEff.Nbelt, 1);
    EXPECT_EQ(copy.LesAgriEff[0]->Agri, farm);
    EXPECT_EQ(copy.LesAgriEff[0]->Nom, "A renamed");
    EXPECT_EQ(copy.LesAgriEff[0]->NoAgri, 5);
    EXPECT_EQ(copy.LesAgriEff[0]->N_X[0], 4);
    EXPECT_NE(copy.AgriTotal, set.AgriTotal);
    EXPECT_EQ(copy.AgriTotal->Nom, "");
    EXPECT_EQ(copy.LstVariante.Count(), 0);
    EXPECT_EQ(copy.LesNewPop.Count(), 0);
    EXPECT_EQ(copy.EstVariante, 0);
}

TEST_F(FarmRecords, ElementNamesAndUnits) {
    CL_Poste produits(0, "Produits");
    CL_Poste herdFigures(40, "Effectifs");
    CL_Poste tva(118, "TVA");
    CL_Poste indicators(19, "Indicateurs");

    std::unique_ptr<CL_Elt> item(CL_Elt::forItem(&produits, catProduit, ble));
    EXPECT_EQ(item->displayName(), "Produits :Blé");
    std::unique_ptr<CL_Elt> sold(CL_Elt::forItem(&herdFigures, catBovins, vache, CL_Elt::EffVendus));
    EXPECT_EQ(sold->displayName(), "Eff Vendus:Bovins:Vache");
    std::unique_ptr<CL_Elt> vat(CL_Elt::forResultLine(&tva, "Encaissée", 1));
    EXPECT_EQ(vat->displayName(), "TVA : Encaissée");
    std::unique_ptr<CL_Elt> layout(CL_Elt::forLayout(CL_Elt::LayoutRule));
    EXPECT_EQ(layout->displayName(), "Mise En Forme");
    EXPECT_EQ(layout->Nom, "_______");
    EXPECT_EQ(CL_Elt::NomEffectif(170), "?????");

    CL_SystemeUnite euro("kg", "EUR", "kEUR", 1, 1000);
    SysMonnaie = &euro;
    ModeResultat = 18;
    EXPECT_EQ(item->Unite(programDataSet()), "EUR");
    ModeResultat = 1;
    EXPECT_EQ(item->Unite(programDataSet()), "kEUR");
    EXPECT_EQ(sold->Unite(programDataSet()), "tête");
    CL_Elt unknown;
    unknown.Nature = 999;
    EXPECT_EQ(unknown.Unite(programDataSet()), "  ");
    SysMonnaie = nullptr;
}

TEST_F(FarmRecords, CopiedElementOwnsItsPastValues) {
    CL_Passe passe(0, 0, 1);
    passe.ValPasse[2] = 42;
    CL_Elt e;
    e.Nom = "x";
    e.Passe = passe.ValPasse;
    e.Marque = 1;
    CL_Elt copy(e);
    EXPECT_NE(copy.Passe, e.Passe);
    EXPECT_EQ(copy.Passe[2], 42);
    EXPECT_EQ(copy.Marque, 0);
    passe.ValPasse[2] = 0;
    EXPECT_EQ(copy.Passe[2], 42);
    CL_Elt plain;
    EXPECT_EQ(CL_Elt(plain).Passe, nullptr);
}

TEST_F(FarmRecords, ResetEmptiesEverythingAndKeepsTheFixedExternalityCategories) {
    V_Agriculteur.insNouveau(richFarm());
    AgriEnCours = V_Agriculteur[0];
    programDataSet().Document.Notes = "notes";
    programDataSet().reset();
    EXPECT_EQ(V_Agriculteur.Nbelt, 0);
    EXPECT_EQ(V_Produit.Nbelt, 0);
    EXPECT_EQ(AgriEnCours, nullptr);
    EXPECT_EQ(programDataSet().Document.Notes, "");
    ASSERT_EQ(V_CatExternalite.Nbelt, 2);
    EXPECT_EQ(V_CatExternalite[0]->Nom, "Négative");
    EXPECT_EQ(V_CatExternalite[0]->No, 4);
    EXPECT_EQ(V_CatExternalite[1]->Nom, "Positive");
    EXPECT_EQ(V_CatExternalite[1]->No, 3);
}

}  // namespace
