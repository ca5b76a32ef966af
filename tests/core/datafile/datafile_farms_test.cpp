#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/dialogs.h"
#include "calc/CL_Compil.h"
#include "common/error_log.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/CL_EnCours.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Espece.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Occc.h"
#include "model/CL_Plact.h"
#include "model/CL_PolStock.h"
#include "model/CL_PossibOcPlact.h"
#include "model/CL_QuantPrix.h"
#include "model/CL_Repart.h"
#include "model/CL_Sub.h"
#include "model/CL_Tendance.h"
#include "model/CL_Troupeau.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "datafile/datafile_program.h"
#include "datafile/datafile_sections.h"

using namespace tarvel;

namespace {

class ScriptedDialogs : public Dialogs {
public:
    Answer answer = Answer::No;
    std::vector<std::pair<std::string, std::string>> asked;  // text, caption

    Answer message(const std::string& text, const std::string& caption, Buttons, Icon) override {
        asked.emplace_back(text, caption);
        return answer;
    }
    bool inputText(const std::string&, const std::string&, std::string&) override { return false; }
};

template <class T>
T* addElement(CL_Vecteur<T>& v, int no, const char* nom = "") {
    auto* e = new T;
    e->No = no;
    e->Nom = nom;
    v.ins(e);
    return e;
}

Branche node(int code, int a0, int a1, int a2, float valeur = 0.0f, int type = 302, int date = 0) {
    Branche b;
    b.code = code;
    b.arg[0] = a0;
    b.arg[1] = a1;
    b.arg[2] = a2;
    b.valeur = valeur;
    b.type = type;
    b.date = date;
    return b;
}

// "element + v" with a one-step network.
CL_Prog* makeProgram(float v) {
    auto* p = new CL_Prog;
    p->Arbre = new CL_Arbre(2, 5);
    p->Arbre->addNode(node(310, 0, 3, 7, 0.0f, 302, -1));
    p->Arbre->addNode(node(301, -1, -1, -1, v));
    p->Arbre->addNode(node('+', 0, 1, -1));
    p->Reseau = new CL_Reseau(1, 4);
    p->Reseau->addCell(Maille{302, 2, -1, -1});
    return p;
}

// Gives each listed year the program p (shared); the formula owns it.
void giveProgram(CL_Formule& f, CL_Prog* p, std::initializer_list<int> years) {
    for (int y : years) f.replaceProgram(y, p);
}

CL_Formule* addFormula(CL_Vecteur<CL_Formule>& v, int itemNo, int nature, CL_Item* item) {
    auto* f = new CL_Formule;
    f->No = itemNo;
    f->Nature = nature;
    f->Item = item;
    f->Origine = 'C';
    for (int a = 0; a < 10; ++a) f->Valeur[a] = static_cast<float>(itemNo * 100 + nature + a);
    v.ins(f);
    return f;
}

template <class A>
void expectSameArray(const A& expected, const A& actual, const char* what) {
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(expected[i], actual[i]) << what << "[" << i << "]";
}

template <class T, class Same>
void expectSameVector(const CL_Vecteur<T>& expected, const CL_Vecteur<T>& actual, const char* what,
                      Same same) {
    ASSERT_EQ(expected.Nbelt, actual.Nbelt) << what;
    EXPECT_EQ(expected.NoX, actual.NoX) << what;
    for (int i = 0; i < expected.Nbelt; ++i) {
        SCOPED_TRACE(std::string(what) + " row " + std::to_string(i));
        same(*expected[i], *actual[i]);
    }
}

void expectSameProgram(const CL_Prog* expected, const CL_Prog* actual) {
    ASSERT_EQ(expected == nullptr, actual == nullptr);
    if (!expected) return;
    ASSERT_EQ(expected->Arbre == nullptr, actual->Arbre == nullptr);
    if (expected->Arbre) {
        ASSERT_EQ(expected->Arbre->BrancheX, actual->Arbre->BrancheX);
        for (int i = 0; i < expected->Arbre->BrancheX; ++i) {
            const Branche& e = expected->Arbre->Nodes[i];
            const Branche& a = actual->Arbre->Nodes[i];
            EXPECT_EQ(e.code, a.code);
            expectSameArray(e.arg, a.arg, "arg");
            EXPECT_EQ(e.valeur, a.valeur);
            EXPECT_EQ(e.type, a.type);
            EXPECT_EQ(e.date, a.date);
        }
    }
    ASSERT_EQ(expected->Reseau == nullptr, actual->Reseau == nullptr);
    if (expected->Reseau) {
        ASSERT_EQ(expected->Reseau->MailleX, actual->Reseau->MailleX);
        for (int i = 0; i < expected->Reseau->MailleX; ++i) {
            const Maille& e = expected->Reseau->Cells[i];
            const Maille& a = actual->Reseau->Cells[i];
            EXPECT_EQ(e.code, a.code);
            EXPECT_EQ(e.branche, a.branche);
            EXPECT_EQ(e.apG, a.apG);
            EXPECT_EQ(e.apD, a.apD);
        }
    }
}

void sameValueRow(const CL_Valeur& e, const CL_Valeur& a) {
    EXPECT_EQ(e.No, a.No);
    EXPECT_EQ(e.NoAtelier, a.NoAtelier);
    EXPECT_EQ(e.NoVariable, a.NoVariable);
    expectSameArray(e.Valeur, a.Valeur, "Valeur");
}

void sameInventoryLine(const CL_InvAni& e, const CL_InvAni& a) {
    EXPECT_EQ(e.No, a.No);
    EXPECT_EQ(e.NoAnimal, a.NoAnimal);
    EXPECT_EQ(e.Animal, a.Animal);
    EXPECT_EQ(e.Reproducteur, a.Reproducteur);
    expectSameArray(e.prixVenteUnitaire, a.prixVenteUnitaire, "prixVenteUnitaire");
    expectSameArray(e.valInvUnitaire, a.valInvUnitaire, "valInvUnitaire");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(e.effectif[i], a.effectif[i]);
    EXPECT_EQ(a.effectif[10], 0.0f);  // not stored
    expectSameArray(e.valeurInv, a.valeurInv, "valeurInv");
    expectSameArray(e.effVendu, a.effVendu, "effVendu");
    expectSameArray(e.effAchete, a.effAchete, "effAchete");
    expectSameArray(e.valVente, a.valVente, "valVente");
    expectSameArray(e.valAchat, a.valAchat, "valAchat");
    expectSameArray(e.effMax, a.effMax, "effMax");
    expectSameArray(e.NoAtelier, a.NoAtelier, "NoAtelier");
    expectSameArray(e.Atelier, a.Atelier, "Atelier");
}

void samePlanting(const CL_Verger& e, const CL_Verger& a) {
    EXPECT_EQ(e.No, a.No);
    EXPECT_EQ(e.NoAtelier, a.NoAtelier);
    EXPECT_EQ(e.NoEspece, a.NoEspece);
    EXPECT_EQ(e.AnPlant, a.AnPlant);
    EXPECT_EQ(e.AnArr, a.AnArr);
    EXPECT_EQ(e.Surface, a.Surface);
}

void sameFormula(const CL_Formule& e, const CL_Formule& a) {
    EXPECT_EQ(e.No, a.No);
    EXPECT_EQ(e.Nature, a.Nature);
    EXPECT_EQ(e.Item, a.Item);
    EXPECT_EQ(e.Origine, a.Origine);
    expectSameArray(e.Valeur, a.Valeur, "Valeur");
    for (int y = 0; y < 10; ++y) {
        expectSameProgram(e.Prog[y], a.Prog[y]);
        for (int z = 0; z < 10; ++z)
            EXPECT_EQ(e.Prog[y] == e.Prog[z], a.Prog[y] == a.Prog[z]) << y << " " << z;
    }
}

void sameLoanLT(const CL_EmpLT& e, const CL_EmpLT& a) {
    EXPECT_EQ(e.No, a.No);
    EXPECT_EQ(e.Nom, a.Nom);
    EXPECT_EQ(e.Montant, a.Montant);
    EXPECT_EQ(e.Duree, a.Duree);
    EXPECT_EQ(e.Duree2, a.Duree2);
    EXPECT_EQ(e.Taux, a.Taux);
    EXPECT_EQ(e.Taux2, a.Taux2);
    EXPECT_EQ(e.Type, a.Type);
    EXPECT_EQ(e.AReal, a.AReal);
    EXPECT_EQ(e.MReal, a.MReal);
    EXPECT_EQ(e.ARemb, a.ARemb);
    EXPECT_EQ(e.MRemb, a.MRemb);
    EXPECT_EQ(e.Pour, a.Pour);
}

void sameLoanCT(const CL_EmpCT& e, const CL_EmpCT& a) {
    EXPECT_EQ(e.No, a.No);
    EXPECT_EQ(e.Nom, a.Nom);
    EXPECT_EQ(e.Montant, a.Montant);
    EXPECT_EQ(e.Taux, a.Taux);
    EXPECT_EQ(e.Type, a.Type);
    EXPECT_EQ(e.AReal, a.AReal);
    EXPECT_EQ(e.MReal, a.MReal);
    EXPECT_EQ(e.ARemb, a.ARemb);
    EXPECT_EQ(e.MRemb, a.MRemb);
    EXPECT_EQ(e.Pour, a.Pour);
}

void sameSubsidy(const CL_Sub& e, const CL_Sub& a) {
    EXPECT_EQ(e.No, a.No);
    EXPECT_EQ(e.Nom, a.Nom);
    EXPECT_EQ(e.Montant, a.Montant);
    EXPECT_EQ(e.AReal, a.AReal);
    EXPECT_EQ(e.MReal, a.MReal);
    EXPECT_EQ(e.Duree, a.Duree);
}

void samePlacement(const CL_Plact& e, const CL_Plact& a) {
    EXPECT_EQ(e.No, a.No);
    EXPECT_EQ(e.Nom, a.Nom);
    EXPECT_EQ(e.Montant, a.Montant);
    EXPECT_EQ(e.Taux, a.Taux);
    EXPECT_EQ(e.Type, a.Type);
    EXPECT_EQ(e.AReal, a.AReal);
    EXPECT_EQ(e.MReal, a.MReal);
    EXPECT_EQ(e.ATerme, a.ATerme);
    EXPECT_EQ(e.MTerme, a.MTerme);
    EXPECT_EQ(e.Pour, a.Pour);
}

void sameOverdraft(const CL_Occc& e, const CL_Occc& a) {
    EXPECT_EQ(e.No, a.No);
    EXPECT_EQ(e.Ex, a.Ex);
    EXPECT_EQ(e.Montant, a.Montant);
    EXPECT_EQ(e.Taux, a.Taux);
    EXPECT_EQ(e.Pcent, a.Pcent);
    EXPECT_EQ(e.Frais, a.Frais);
}

void sameFixedAsset(const CL_Immo& e, const CL_Immo& a) {
    EXPECT_EQ(e.No, a.No);
    EXPECT_EQ(e.Nom, a.Nom);
    EXPECT_EQ(e.ValAchat, a.ValAchat);
    EXPECT_EQ(e.AAchat, a.AAchat);
    EXPECT_EQ(e.MAchat, a.MAchat);
    EXPECT_EQ(e.AVente, a.AVente);
    EXPECT_EQ(e.MVente, a.MVente);
    EXPECT_EQ(e.TypeAmor, a.TypeAmor);
    EXPECT_EQ(e.Duree, a.Duree);
    EXPECT_EQ(e.ValVente, a.ValVente);
    EXPECT_EQ(e.NoTva, a.NoTva);
    EXPECT_EQ(e.Tva, a.Tva);
}

void sameSmallEquipment(const CL_Petit& e, const CL_Petit& a) {
    EXPECT_EQ(e.No, a.No);
    EXPECT_EQ(e.Annee, a.Annee);
    EXPECT_EQ(e.ValAchat, a.ValAchat);
    EXPECT_EQ(e.NoTva, a.NoTva);
    // An unlinked row finds the rate of its number: 0 numbers a rate as well.
    EXPECT_EQ(e.Tva ? e.Tva : V_Tva.trouve(e.NoTva), a.Tva);
}

void sameSummaryLine(const CL_FN_Xp1& e, const CL_FN_Xp1& a) {
    EXPECT_EQ(e.No, a.No);
    expectSameArray(e.Val, a.Val, "Val");
}

void sameOutstanding(const CL_EnCours& e, const CL_EnCours& a) {
    EXPECT_EQ(e.No, a.No);
    EXPECT_EQ(e.NoFamille, a.NoFamille);
    EXPECT_EQ(e.NoItem, a.NoItem);
    EXPECT_EQ(e.enStock, a.enStock);
    EXPECT_EQ(e.Valeur, a.Valeur);
    EXPECT_EQ(e.APaie, a.APaie);
    EXPECT_EQ(e.MPaie, a.MPaie);
}

void sameStockPolicy(const CL_PolStock& e, const CL_PolStock& a) {
    EXPECT_EQ(e.NoItem, a.NoItem);
    EXPECT_EQ(e.Item, a.Item);
    EXPECT_EQ(e.PcentStock, a.PcentStock);
    EXPECT_EQ(e.MaxiStockable, a.MaxiStockable);
    EXPECT_EQ(e.Prix, a.Prix);
    EXPECT_EQ(e.PcentDecote, a.PcentDecote);
}

void sameInitialStock(const CL_StockIni& e, const CL_StockIni& a) {
    EXPECT_EQ(e.No, a.No);
    EXPECT_EQ(e.NoItem, a.NoItem);
    expectSameArray(e.quantite, a.quantite, "quantite");
    expectSameArray(e.prixRevient, a.prixRevient, "prixRevient");
}

std::vector<int> entryNumbers(const OwnedList<EntreeVariante>* list) {
    std::vector<int> numbers;
    if (list)
        for (const EntreeVariante* e : *list) numbers.push_back(e->No);
    return numbers;
}

// What every stored field of a farm reads back as; the caller checks the
// simulation definition and the distributions, which reading renumbers.
void expectSameFarm(const CL_Agriculteur& e, const CL_Agriculteur& a) {
    EXPECT_EQ(e.No, a.No);
    EXPECT_EQ(e.Nom, a.Nom);
    EXPECT_EQ(e.Notes, a.Notes);
    EXPECT_EQ(e.EstVariante, a.EstVariante);
    EXPECT_EQ(e.LstCritere, a.LstCritere);
    expectSameVector(e.Assolement, a.Assolement, "Assolement", sameValueRow);
    expectSameVector(e.LesAnimaux, a.LesAnimaux, "LesAnimaux", sameValueRow);
    ASSERT_EQ(e.LesTroupeaux.Count(), a.LesTroupeaux.Count());
    for (int h = 0; h < e.LesTroupeaux.Count(); ++h) {
        const CL_Troupeau& eh = *e.LesTroupeaux[h];
        const CL_Troupeau& ah = *a.LesTroupeaux[h];
        EXPECT_EQ(eh.NoCatBestiau, ah.NoCatBestiau);
        EXPECT_EQ(eh.CatBestiaux, ah.CatBestiaux);
        expectSameVector(eh.LesInvAni, ah.LesInvAni, "LesInvAni", sameInventoryLine);
        int expectedMoves = eh.LesInvAni.Nbelt > 0 ? eh.LesMvt.Count() : 0;
        ASSERT_EQ(expectedMoves, ah.LesMvt.Count());
        for (int m = 0; m < expectedMoves; ++m) {
            EXPECT_EQ(eh.LesMvt[m]->Ligne, ah.LesMvt[m]->Ligne);
            EXPECT_EQ(eh.LesMvt[m]->Type, ah.LesMvt[m]->Type);
            EXPECT_EQ(eh.LesMvt[m]->DateMvt, ah.LesMvt[m]->DateMvt);
            EXPECT_EQ(eh.LesMvt[m]->Effectif, ah.LesMvt[m]->Effectif);
            EXPECT_EQ(eh.LesMvt[m]->Info, ah.LesMvt[m]->Info);
        }
    }
    expectSameVector(e.LesPerennes, a.LesPerennes, "LesPerennes", samePlanting);
    expectSameVector(e.LesVivriers, a.LesVivriers, "LesVivriers", samePlanting);
    expectSameVector(e.LesVariables, a.LesVariables, "LesVariables",
                     [](const CL_Valeur& ev, const CL_Valeur& av) {
                         EXPECT_EQ(av.NoAtelier, -1);
                         EXPECT_EQ(ev.NoVariable, av.NoVariable);
                         EXPECT_EQ(ev.Variable, av.Variable);
                         expectSameArray(ev.Valeur, av.Valeur, "Valeur");
                     });
    auto ef = e.formulaVectors();
    auto af = a.formulaVectors();
    for (size_t k = 0; k < ef.size(); ++k) expectSameVector(*ef[k], *af[k], "formules", sameFormula);
    expectSameVector(e.LesEmpruntsLT, a.LesEmpruntsLT, "LesEmpruntsLT", sameLoanLT);
    expectSameVector(e.LesEmpruntsCT, a.LesEmpruntsCT, "LesEmpruntsCT", sameLoanCT);
    expectSameVector(e.LesSubventions, a.LesSubventions, "LesSubventions", sameSubsidy);
    expectSameVector(e.LesPlacements, a.LesPlacements, "LesPlacements", samePlacement);
    expectSameVector(e.LesOccc, a.LesOccc, "LesOccc", sameOverdraft);
    expectSameVector(e.LesMateriels, a.LesMateriels, "LesMateriels", sameFixedAsset);
    expectSameVector(e.LesPetitsMateriels, a.LesPetitsMateriels, "LesPetitsMateriels",
                     sameSmallEquipment);
    expectSameVector(e.LesEmpGlobaux, a.LesEmpGlobaux, "LesEmpGlobaux", sameSummaryLine);
    expectSameVector(e.LesImmoGlobales, a.LesImmoGlobales, "LesImmoGlobales", sameSummaryLine);
    expectSameVector(e.LesCreances, a.LesCreances, "LesCreances", sameOutstanding);
    expectSameVector(e.LesDettes, a.LesDettes, "LesDettes", sameOutstanding);
    expectSameVector(e.LesPolitiquesStockage, a.LesPolitiquesStockage, "LesPolitiquesStockage",
                     sameStockPolicy);
    expectSameVector(e.LesStocks, a.LesStocks, "LesStocks", sameInitialStock);
    ASSERT_EQ(e.LesVentes.Count(), a.LesVentes.Count());
    for (int s = 0; s < e.LesVentes.Count(); ++s) {
        const CL_QuantPrix& es = *e.LesVentes[s];
        const CL_QuantPrix& as = *a.LesVentes[s];
        EXPECT_EQ(es.NoItem, as.NoItem);
        EXPECT_EQ(es.Item, as.Item);
        EXPECT_EQ(es.AnProd, as.AnProd);
        EXPECT_EQ(es.AnVente, as.AnVente);
        EXPECT_EQ(es.Quantite, as.Quantite);
        EXPECT_EQ(es.Prix, as.Prix);
    }
    ASSERT_EQ(e.PossibOcPlact == nullptr, a.PossibOcPlact == nullptr);
    if (e.PossibOcPlact) {
        expectSameArray(e.PossibOcPlact->MaxOc1, a.PossibOcPlact->MaxOc1, "MaxOc1");
        expectSameArray(e.PossibOcPlact->MaxOc2, a.PossibOcPlact->MaxOc2, "MaxOc2");
        expectSameArray(e.PossibOcPlact->TauxOc1, a.PossibOcPlact->TauxOc1, "TauxOc1");
        expectSameArray(e.PossibOcPlact->TauxOc2, a.PossibOcPlact->TauxOc2, "TauxOc2");
        expectSameArray(e.PossibOcPlact->Plact, a.PossibOcPlact->Plact, "Plact");
        expectSameArray(e.PossibOcPlact->TauxPlact, a.PossibOcPlact->TauxPlact, "TauxPlact");
    }
    EXPECT_EQ(e.TvaIni->TvaRecue, a.TvaIni->TvaRecue);
    EXPECT_EQ(e.TvaIni->TvaVersee, a.TvaIni->TvaVersee);
    EXPECT_EQ(e.TvaIni->AcompteAout, a.TvaIni->AcompteAout);
    EXPECT_EQ(e.TvaIni->AcompteNov, a.TvaIni->AcompteNov);
    EXPECT_EQ(e.TvaIni->AcompteFev, a.TvaIni->AcompteFev);
    EXPECT_EQ(e.TvaIni->AcompteMai, a.TvaIni->AcompteMai);
    EXPECT_EQ(e.TresoIni, a.TresoIni);
    EXPECT_EQ(entryNumbers(&e.LstVariante), entryNumbers(&a.LstVariante));
    EXPECT_EQ(entryNumbers(e.LstSerie), entryNumbers(a.LstSerie));
    EXPECT_EQ(a.Resultat, nullptr);
}

// The dictionary objects a farm links to, and the trends its definition names.
class FarmSection : public ::testing::Test {
protected:
    ScriptedDialogs dialogs_;
    std::vector<std::unique_ptr<CL_Agriculteur>> written_;  // the farms as they were written

    void SetUp() override {
        programDataSet().reset();
        errorLog().clear();
        setDialogs(&dialogs_);
        addElement(V_Tva, 0, "Réduit");
        addElement(V_Tva, 1, "Normal");
        for (int no : {0, 1, 2}) addElement(V_TypeZone, no, "zone");
        CL_Categorie* herdCat = addElement(V_CatBestiaux, 3, "Bovins");
        for (int no : {0, 1}) addElement(V_Bestiaux, no, "vache")->Categorie = herdCat;
        for (int no : {0, 1}) addElement(V_Animaux, no, "lait")->Nature = 14;
        addElement(V_Culture, 0, "blé")->Nature = 15;
        addElement(V_Espece, 0, "pommier");
        addElement(V_Perenne, 0, "verger")->Nature = 16;
        addElement(V_Vivrier, 0, "manioc")->Nature = 17;
        for (int no : {0, 1}) addElement(V_Produit, no, "produit");
        addElement(V_Charge, 0, "charge");
        for (int no : {0, 1}) addElement(V_Externalite, no, "externalité");
        for (auto* v : {&V_Chstruct, &V_Recdiv, &V_DepDiv, &V_RecFam, &V_DepFam})
            addElement(*v, 0, "poste");
        for (int no : {0, 1}) addElement(V_Variable, no, "variable");
        for (int no : {0, 4, 7}) addElement(V_TendPrixProd, no, "tendance");
        addElement(V_TendPrixCharge, 9, "prix charges");
        addElement(V_TendQCharge, 5, "quantités charges");
        addElement(V_ScenPrixCharge, 2, "scénario");
        for (int no : {0, 1, 2}) addElement(V_ScenQProd, no, "scénario produits");
    }

    void TearDown() override {
        written_.clear();
        programDataSet().reset();
        errorLog().clear();
        setDialogs(nullptr);
    }

    void addKeys() {
        addElement(V_Repart, 0, "clé 1");
        addElement(V_Repart, 3, "clé 2");
    }

    CL_Agriculteur* addFarm(int no, const char* nom) {
        auto* agri = new CL_Agriculteur;
        agri->No = no;
        agri->Nom = nom;
        V_Agriculteur.ins(agri);
        return agri;
    }

    // A farm holding every kind of row, head of a 30-year series.
    CL_Agriculteur* addRichFarm(int no) {
        CL_Agriculteur* agri = addFarm(no, "Ferme des Érables");
        agri->Notes = "notes de la ferme";
        agri->LstCritere = {V_TypeZone[2], V_TypeZone[0]};

        CL_AgriDefSim& d = *agri->DefSim;
        d.An_0 = 2020;
        d.NbAnSim = 30;
        d.MDeb = 4;
        d.AnCalage = 2021;
        d.TypeAlea = 2;
        d.NoTPProd = 2;
        d.NoTPCharge = 0;
        d.NoTQProd = 0;
        d.NoTQCharge = 1;
        d.NoTQExt = 0;
        d.NoSPProd = 0;
        d.NoSPCharge = 1;
        d.NoSQProd = 0;
        d.NoSQCharge = 0;
        d.NoSQExt = 0;
        std::memcpy(d.Chaine, "ABCDEFGHIJ", 11);

        auto* crop = new CL_Valeur(V_Culture[0]);
        crop->No = 0;
        for (int a = 0; a < 10; ++a) crop->Valeur[a] = 10.5f + a;
        agri->Assolement.ins(crop);
        agri->Assolement.NoX = 3;
        auto* animals = new CL_Valeur(V_Animaux[1]);
        animals->No = 1;
        animals->Valeur[9] = 42;
        agri->LesAnimaux.ins(animals);
        agri->LesAnimaux.NoX = 2;

        auto* herd = new CL_Troupeau(V_CatBestiaux[0], V_Bestiaux);
        EXPECT_EQ(herd->LesInvAni.Nbelt, 2);
        CL_InvAni* line = herd->LesInvAni[0];
        line->Reproducteur = 'N';
        for (int a = 0; a < 10; ++a) {
            line->prixVenteUnitaire[a] = 700.0f + a;
            line->effVendu[a] = a;
            line->effAchete[a] = 2.0f * a;
            line->valVente[a] = 100.0f * a;
            line->valAchat[a] = 50.0f * a;
            line->effMax[a] = 30.0f + a;
        }
        for (int a = 0; a < 11; ++a) {
            line->valInvUnitaire[a] = 600.0f + a;
            line->effectif[a] = 20.0f + a;
            line->valeurInv[a] = 12000.0f + a;
        }
        line->NoAtelier[0] = 1;
        line->Atelier[0] = V_Animaux[1];
        line->NoAtelier[3] = 0;
        line->Atelier[3] = V_Animaux[0];
        herd->LesMvt.add(new CL_MvtAni(0, 2, 7, 5, 120.5f));
        herd->LesMvt.add(new CL_MvtAni(1, 9, 3, 1, 0.25f));
        agri->LesTroupeaux.add(herd);
        // A herd without lines: its movements are not stored.
        auto* emptyHerd = new CL_Troupeau;
        emptyHerd->NoCatBestiau = 3;
        emptyHerd->CatBestiaux = V_CatBestiaux[0];
        emptyHerd->LesMvt.add(new CL_MvtAni(0, 1, 1, 1, 1.0f));
        agri->LesTroupeaux.add(emptyHerd);

        auto* orchard = new CL_Verger;
        orchard->No = 4;
        orchard->NoAtelier = 0;
        orchard->NoEspece = 0;
        orchard->AnPlant = 2005;
        orchard->AnArr = 2035;
        orchard->Surface = 2.25f;
        agri->LesPerennes.ins(orchard);
        auto* cassava = new CL_Verger(*orchard);
        cassava->No = 0;
        cassava->AnPlant = 2021;
        cassava->AnArr = 2023;
        agri->LesVivriers.ins(cassava);

        auto* variable = new CL_Valeur;
        variable->No = 0;
        variable->NoAtelier = 3;  // meaningless for a variable: read back as -1
        variable->NoVariable = 1;
        variable->Variable = V_Variable[1];
        variable->Valeur[0] = 0.5f;
        agri->LesVariables.ins(variable);
        agri->LesVariables.NoX = 1;

        // One program for all ten years; a program for years 1 to 5 then none;
        // a non-contiguous sharing; no program at all.
        CL_Formule* all = addFormula(agri->LesProduits, 0, 0, V_Produit[0]);
        giveProgram(*all, makeProgram(1), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        CL_Formule* half = addFormula(agri->LesProduits, 1, 0, V_Produit[1]);
        giveProgram(*half, makeProgram(2), {0, 1, 2, 3, 4});
        agri->LesProduits.NoX = 2;
        CL_Formule* mixed = addFormula(agri->LesCharges, 0, 1, V_Charge[0]);
        giveProgram(*mixed, makeProgram(3), {0, 2, 4});
        giveProgram(*mixed, makeProgram(4), {1, 9});
        addFormula(agri->LesChargesStruct, 0, 9, V_Chstruct[0]);
        addFormula(agri->LesRecettesDiverses, 0, 5, V_Recdiv[0]);
        addFormula(agri->LesDepensesDiverses, 0, 6, V_DepDiv[0]);
        addFormula(agri->LesRecettesFamiliales, 0, 10, V_RecFam[0]);
        addFormula(agri->LesDepensesFamiliales, 0, 11, V_DepFam[0]);
        addFormula(agri->LesExternalitesPositives, 1, 3, V_Externalite[1]);
        CL_Formule* negative = addFormula(agri->LesExternalitesNegatives, 0, 4, V_Externalite[0]);
        giveProgram(*negative, makeProgram(5), {9});

        auto* lt = new CL_EmpLT;
        lt->No = 2;
        lt->Nom = "Tracteur";
        lt->Montant = 50000;
        lt->Duree = 7;
        lt->Duree2 = 3;
        lt->Taux = 4.5f;
        lt->Taux2 = 5.25f;
        lt->Type = "D";
        lt->AReal = 2020;
        lt->MReal = 3;
        lt->ARemb = 2021;
        lt->MRemb = 4;
        lt->Pour = 'P';
        agri->LesEmpruntsLT.ins(lt);
        agri->LesEmpruntsLT.NoX = 3;
        auto* ct = new CL_EmpCT;
        ct->No = 0;
        ct->Nom = "Campagne";
        ct->Montant = 8000;
        ct->Taux = 6;
        ct->Type = "P";
        ct->AReal = 2020;
        ct->MReal = 1;
        ct->ARemb = 2020;
        ct->MRemb = 12;
        agri->LesEmpruntsCT.ins(ct);
        for (int k = 0; k < 2; ++k) {
            auto* sub = new CL_Sub;
            sub->No = k;
            sub->Nom = k == 0 ? "Installation" : "Bâtiment";
            sub->Montant = k == 0 ? 15000.0f : 250000.0f;
            sub->AReal = 2020 + k;
            sub->MReal = 6;
            sub->Duree = 5;
            agri->LesSubventions.ins(sub);
        }
        auto* plact = new CL_Plact;
        plact->No = 0;
        plact->Nom = "Livret";
        plact->Montant = 3000;
        plact->Taux = 1.5f;
        plact->Type = 'A';
        plact->AReal = 2021;
        plact->MReal = 2;
        plact->ATerme = 2025;
        plact->MTerme = 2;
        plact->Pour = 'P';
        agri->LesPlacements.ins(plact);
        for (int k = 0; k < 3; ++k) {
            auto* o = new CL_Occc;
            o->No = k;
            o->Ex = k + 1;
            o->Montant = 1000.0f * k;
            o->Taux = 9;
            o->Pcent = 50;
            o->Frais = 15;
            agri->LesOccc.ins(o);
        }
        auto* immo = new CL_Immo;
        immo->No = 1;
        immo->Nom = "Hangar";
        immo->ValAchat = 90000;
        immo->AAchat = 2018;
        immo->MAchat = 5;
        immo->AVente = 2030;
        immo->MVente = 6;
        immo->TypeAmor = 'L';
        immo->Duree = 20;
        immo->ValVente = 1000;
        immo->NoTva = 1;
        immo->Tva = V_Tva[1];
        agri->LesMateriels.ins(immo);
        for (int k = 0; k < 10; ++k) {
            auto* p = new CL_Petit;
            p->Annee = 2020 + k;
            p->ValAchat = 100.0f * k;
            p->NoTva = k % 2;
            p->Tva = V_Tva[k % 2];
            agri->LesPetitsMateriels.insNouveau(p);
        }
        fillEmptySummaryLines(agri->LesEmpGlobaux, EmpGlobal::lineCount);
        fillEmptySummaryLines(agri->LesImmoGlobales, ImmoGlobale::lineCount);
        agri->LesEmpGlobaux[2]->Val[10] = 77;
        agri->LesImmoGlobales[6]->Val[0] = 33;
        auto* receivable = new CL_EnCours;
        receivable->No = 0;
        receivable->NoFamille = 0;
        receivable->NoItem = 1;
        receivable->Item = V_Produit[1];
        receivable->enStock = 'O';
        receivable->Valeur = 1200;
        receivable->APaie = 2020;
        receivable->MPaie = 9;
        agri->LesCreances.ins(receivable);
        auto* payable = new CL_EnCours(*receivable);
        payable->No = 3;
        payable->NoFamille = 9;
        payable->NoItem = 0;
        payable->Item = V_Chstruct[0];
        payable->enStock = 'N';
        agri->LesDettes.ins(payable);
        agri->LesDettes.NoX = 4;
        auto* policy = new CL_PolStock;
        policy->NoItem = 1;
        policy->Item = V_Produit[1];
        policy->PcentStock = 40;
        policy->MaxiStockable = 100;
        policy->Prix = 105;
        policy->PcentDecote = 3;
        agri->LesPolitiquesStockage.ins(policy);
        auto* stock = new CL_StockIni;
        stock->No = 0;
        stock->NoItem = 0;
        stock->Item = V_Produit[0];
        for (int a = 0; a < 10; ++a) {
            stock->quantite[a] = 5.0f * a;
            stock->prixRevient[a] = 1.5f * a;
        }
        agri->LesStocks.ins(stock);
        agri->LesVentes.add(new CL_QuantPrix(V_Produit[0], 2020, 2021, 12, 180));
        agri->LesVentes.add(new CL_QuantPrix(V_Produit[1], 2021, 2030, 4, 0));
        auto* distribution = new CL_ItemRepart(1, 0);
        distribution->NoRepartQ[2] = 3;
        distribution->RepartQ[2] = V_Repart.trouve(3);
        distribution->NoRepartV[5] = 0;
        distribution->RepartV[5] = V_Repart.trouve(0);
        agri->LesRepartItem.ins(distribution);
        auto* smallEquipment = new CL_ItemRepart(0, CL_Agriculteur::kNaturePetitMateriel);
        agri->LesRepartItem.ins(smallEquipment);
        agri->LesRepartItem.NoX = 5;
        agri->PossibOcPlact = new CL_PossibOcPlact;
        for (int a = 0; a < 10; ++a) {
            agri->PossibOcPlact->MaxOc1[a] = 1000.0f + a;
            agri->PossibOcPlact->MaxOc2[a] = 2000.0f + a;
            agri->PossibOcPlact->TauxOc1[a] = 5.0f + a;
            agri->PossibOcPlact->TauxOc2[a] = 8.0f + a;
            agri->PossibOcPlact->Plact[a] = static_cast<float>(a % 2);
            agri->PossibOcPlact->TauxPlact[a] = 2.5f;
        }
        *agri->TvaIni = CL_TvaEntIni{1, 2, 3, 4, 5, 6};
        agri->TresoIni = -1234.5f;
        agri->LstSerie = new OwnedList<EntreeVariante>;
        agri->LstSerie->add(new EntreeVariante(no, agri));
        agri->LstSerie->add(new EntreeVariante(11, nullptr));
        agri->LstSerie->add(new EntreeVariante(12, nullptr));
        return agri;
    }

    std::string writeAll() {
        io::BinaryWriter w;
        datafile::writeFarms(w, programDataSet());
        return w.take();
    }

    // Keeps the farms as written and takes them out of the data, as a fresh read finds it.
    void keepWrittenFarms() {
        for (CL_Agriculteur* agri : V_Agriculteur) written_.emplace_back(agri);
        V_Agriculteur.vide();
        V_AgriDefSim.vide();
        AgriEnCours = nullptr;
    }

    bool readAll(const std::string& bytes, datafile::ReadContext& ctx, std::string* error = nullptr) {
        io::BinaryReader r(bytes);
        bool ok = datafile::readFarms(r, ctx);
        if (error) *error = r.error();
        return ok;
    }

    std::string roundTrip(datafile::ReadContext& ctx) {
        std::string bytes = writeAll();
        keepWrittenFarms();
        std::string error;
        EXPECT_TRUE(readAll(bytes, ctx, &error)) << error;
        return bytes;
    }

    // A farm with nothing but its defaults, written alone.
    std::string freshFarmBytes(const char* nom) {
        V_Agriculteur.purge();
        V_AgriDefSim.vide();
        addFarm(0, nom);
        return writeAll();
    }
};

// The bytes of one int32 each.
std::string ints(std::initializer_list<int32_t> values) {
    io::BinaryWriter w;
    for (int32_t v : values) w.i32(v);
    return w.take();
}

// ------------------------------------------------------------------ round trip

TEST_F(FarmSection, EveryRowOfARichFarmAndItsVariantReadsBack) {
    addKeys();
    programDataSet().Document.NotesAgri = "notes de la liste";
    CL_Agriculteur* rich = addRichFarm(5);
    CL_Agriculteur* variant = addFarm(7, "Variante");
    variant->EstVariante = 1;
    rich->LstVariante.add(new EntreeVariante(7, variant));
    for (int k = 0; k < 3; ++k) variant->LesPetitsMateriels.insNouveau(new CL_Petit);
    V_Agriculteur.NoX = 20;
    AgriEnCours = variant;

    datafile::ReadContext ctx(programDataSet());
    roundTrip(ctx);

    ASSERT_EQ(V_Agriculteur.Nbelt, 2);
    EXPECT_EQ(programDataSet().Document.NotesAgri, "notes de la liste");
    EXPECT_EQ(AgriEnCours, V_Agriculteur[1]);
    // The next farm number follows the highest farm, not the number stored.
    EXPECT_EQ(V_Agriculteur.NoX, 8);
    // The writer gave the variant its ten small-equipment rows before writing.
    ASSERT_EQ(written_[1]->LesPetitsMateriels.Nbelt, 10);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(written_[1]->LesPetitsMateriels[k]->No, k);
        EXPECT_EQ(written_[1]->LesPetitsMateriels[k]->Annee, -1);
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        expectSameFarm(*written_[static_cast<size_t>(i)], *V_Agriculteur[i]);
        EXPECT_EQ(V_Agriculteur[i]->Flag, 'O');
    }

    const CL_Agriculteur& read = *V_Agriculteur[0];
    // Simulation definition: every setting back, the links made from the positions,
    // the definition entered in V_AgriDefSim under a new number.
    const CL_AgriDefSim& d = *read.DefSim;
    EXPECT_EQ(d.An_0, 2020);
    EXPECT_EQ(d.NbAnSim, 30);
    EXPECT_EQ(d.MDeb, 4);
    EXPECT_EQ(d.AnCalage, 2021);
    EXPECT_EQ(d.TypeAlea, 2);
    EXPECT_STREQ(d.Chaine, "ABCDEFGHIJ");
    EXPECT_EQ(d.NoTPProd, 2);
    EXPECT_EQ(d.TendPrixProd, V_TendPrixProd[1]);
    EXPECT_EQ(d.NoTQCharge, 1);
    EXPECT_EQ(d.TendQCharge, V_TendQCharge[0]);
    EXPECT_EQ(d.TendPrixCharge, nullptr);
    EXPECT_EQ(d.NoSPCharge, 1);
    EXPECT_EQ(d.ScenPrixCharge, V_ScenPrixCharge[0]);
    ASSERT_EQ(V_AgriDefSim.Nbelt, 2);
    EXPECT_EQ(V_AgriDefSim[0], read.DefSim);
    EXPECT_EQ(V_AgriDefSim[1], V_Agriculteur[1]->DefSim);
    EXPECT_EQ(read.DefSim->No, 0);
    EXPECT_EQ(V_Agriculteur[1]->DefSim->No, 1);

    // Distributions are numbered anew up to the stored next number, which the farm
    // keeps; the one of the small equipment goes to the farm's small-equipment line.
    ASSERT_EQ(read.LesRepartItem.Nbelt, 2);
    EXPECT_EQ(read.LesRepartItem[0]->No, 3);
    EXPECT_EQ(read.LesRepartItem[1]->No, 4);
    EXPECT_EQ(read.LesRepartItem.NoX, 5);
    EXPECT_EQ(read.LesRepartItem[0]->RepartQ[2], V_Repart.trouve(3));
    EXPECT_EQ(read.LesRepartItem[0]->RepartV[5], V_Repart.trouve(0));
    EXPECT_EQ(read.LesRepartItem[0]->NoRepartQ[0], -1);
    EXPECT_EQ(read.QVPetitMateriel->Repart, read.LesRepartItem[1]);
    EXPECT_EQ(V_Agriculteur[1]->QVPetitMateriel->Repart, V_Agriculteur[1]->PetitMaterielRepart);

    // The large subsidy keeps its amount; the log asks for a check.
    EXPECT_EQ(read.LesSubventions[1]->Montant, 250000.0f);
    EXPECT_TRUE(ctx.showLog);
    ASSERT_EQ(errorLog().lines().size(), 1u);
    EXPECT_EQ(errorLog().lines()[0], "Lecture  Ferme des Érables  Subvention !?");
    EXPECT_TRUE(dialogs_.asked.empty());
}

TEST_F(FarmSection, PositionsNeverChosenReadAsNoneAndNoProductQuantityScenarioSurvives) {
    CL_Agriculteur* agri = addFarm(0, "F");
    CL_AgriDefSim& d = *agri->DefSim;
    d.NoTPProd = 3;
    d.NoTPCharge = -1;
    d.NoTQProd = -1;
    d.NoTQCharge = -1;
    d.NoTQExt = -1;
    d.NoSPProd = -1;
    d.NoSPCharge = 1;
    d.NoSQProd = 3;
    d.NoSQCharge = -1;
    d.NoSQExt = 0;
    datafile::ReadContext ctx(programDataSet());
    roundTrip(ctx);
    const CL_AgriDefSim& r = *V_Agriculteur[0]->DefSim;
    EXPECT_EQ(r.NoTPProd, 3);
    EXPECT_EQ(r.TendPrixProd, V_TendPrixProd[2]);
    EXPECT_EQ(r.NoSPCharge, 1);
    EXPECT_EQ(r.ScenPrixCharge, V_ScenPrixCharge[0]);
    for (int k = 0; k < CL_AgriDefSim::NbKinds; ++k) {
        if (k != 0) {
            EXPECT_EQ(r.*TrendPositionFields[k], 0) << k;
        }
        if (k != 1) {
            EXPECT_EQ(r.*ScenarioPositionFields[k], 0) << k;
        }
    }
    EXPECT_EQ(r.ScenQProd, nullptr);  // V_ScenQProd holds three scenarios
    EXPECT_EQ(r.TendQProd, nullptr);
}

TEST_F(FarmSection, ClassificationValuesAreTakenOnceAndOnlyWhenTheyExist) {
    CL_Agriculteur* agri = addFarm(0, "F");
    agri->LstCritere = {V_TypeZone[1], V_TypeZone[1], V_TypeZone[0]};
    auto* gone = new CL_Item;
    gone->No = 9;
    agri->LstCritere.push_back(gone);
    std::string bytes = writeAll();
    delete gone;
    agri->LstCritere.clear();
    keepWrittenFarms();
    datafile::ReadContext ctx(programDataSet());
    ASSERT_TRUE(readAll(bytes, ctx));
    std::vector<CL_Item*> expected = {V_TypeZone[1], V_TypeZone[0]};
    EXPECT_EQ(V_Agriculteur[0]->LstCritere, expected);
}

TEST_F(FarmSection, RowsWhoseDictionaryLinkIsMissingAreDropped) {
    CL_Agriculteur* agri = addFarm(0, "F");
    addFormula(agri->LesProduits, 0, 0, V_Produit[0]);
    addFormula(agri->LesProduits, 8, 0, nullptr);  // no product 8
    CL_Formule* odd = addFormula(agri->LesProduits, 1, 7, nullptr);  // nature 7 has no items
    giveProgram(*odd, makeProgram(1), {0, 1});
    addFormula(agri->LesCharges, 0, 1, V_Charge[0]);
    agri->LesVentes.add(new CL_QuantPrix(V_Produit[1], 2020, 2021, 1, 1));
    auto* orphan = new CL_QuantPrix;
    orphan->NoItem = 9;
    agri->LesVentes.add(orphan);
    datafile::ReadContext ctx(programDataSet());
    roundTrip(ctx);
    const CL_Agriculteur& read = *V_Agriculteur[0];
    ASSERT_EQ(read.LesProduits.Nbelt, 1);
    EXPECT_EQ(read.LesProduits[0]->Item, V_Produit[0]);
    ASSERT_EQ(read.LesCharges.Nbelt, 1);  // the rows after the dropped ones are in place
    EXPECT_EQ(read.LesCharges[0]->Item, V_Charge[0]);
    ASSERT_EQ(read.LesVentes.Count(), 1);
    EXPECT_EQ(read.LesVentes[0]->Item, V_Produit[1]);
    ASSERT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(dialogs_.asked[0].first, "Oubli dans trouveItemFormule");
}

// A farm's formula whose program is damaged refuses the file, the farm, the item and
// the first year of the program named.
TEST_F(FarmSection, ADamagedFormulaRefusesTheFileNamingIt) {
    CL_Agriculteur* agri = addFarm(0, "Ferme");
    agri->DefSim->An_0 = 2020;
    CL_Formule* f = addFormula(agri->LesProduits, 1, 0, V_Produit[1]);
    auto* damaged = new CL_Prog;
    damaged->Arbre = new CL_Arbre(2, 2);
    damaged->Arbre->addNode(node('+', 1, 1, -1));
    damaged->Arbre->addNode(node(301, -1, -1, -1, 2.0f));
    giveProgram(*f, damaged, {3, 4});
    const std::string bytes = writeAll();
    keepWrittenFarms();
    datafile::ReadContext ctx(programDataSet());
    std::string error;
    EXPECT_FALSE(readAll(bytes, ctx, &error));
    EXPECT_EQ(error, "formule de Ferme, produit, 2023 : le noeud 0 lit le noeud 1, qui ne le pr\xE9" "c\xE8" "de pas");
}

// ------------------------------------------------------------------ layout

TEST_F(FarmSection, AFreshFarmTakesItsKnownSizeAndTheSettingsFollowTheKeys) {
    // Notes of the list 5, vector header 8, current farm 4.
    std::string alone = freshFarmBytes("Abc");
    EXPECT_EQ(alone.size(), 5u + 8u + 514u + 3u + 4u);
    addKeys();
    std::string withKeys = freshFarmBytes("Abc");
    EXPECT_EQ(withKeys.size(), alone.size() + 8u);
    V_Agriculteur[0]->PossibOcPlact = new CL_PossibOcPlact;
    std::string withSettings = writeAll();
    EXPECT_EQ(withSettings.size(), withKeys.size() + 240u);

    datafile::ReadContext ctx(programDataSet());
    keepWrittenFarms();
    ASSERT_TRUE(readAll(withSettings, ctx));
    EXPECT_NE(V_Agriculteur[0]->PossibOcPlact, nullptr);
    ASSERT_TRUE(readAll(withKeys, ctx));
    EXPECT_EQ(V_Agriculteur[0]->PossibOcPlact, nullptr);
}

TEST_F(FarmSection, AHerdWithoutLinesStoresNoMovements) {
    std::string base = freshFarmBytes("F");
    auto* herd = new CL_Troupeau;
    herd->NoCatBestiau = 3;
    herd->LesInvAni.NoX = 6;
    herd->LesMvt.add(new CL_MvtAni(0, 1, 2, 3, 4.0f));
    V_Agriculteur[0]->LesTroupeaux.add(herd);
    std::string bytes = writeAll();
    EXPECT_EQ(bytes.size(), base.size() + 12u);
    EXPECT_NE(bytes.find(ints({1, 3, 0, 6})), std::string::npos);
    keepWrittenFarms();
    datafile::ReadContext ctx(programDataSet());
    ASSERT_TRUE(readAll(bytes, ctx));
    ASSERT_EQ(V_Agriculteur[0]->LesTroupeaux.Count(), 1);
    const CL_Troupeau& read = *V_Agriculteur[0]->LesTroupeaux[0];
    EXPECT_EQ(read.CatBestiaux, V_CatBestiaux[0]);
    EXPECT_EQ(read.LesInvAni.NoX, 6);
    EXPECT_EQ(read.LesMvt.Count(), 0);
}

TEST_F(FarmSection, FormulaYearsAreWrittenInGroupsAndAProgramOnce) {
    CL_Agriculteur* agri = addFarm(0, "F");
    CL_Formule* half = addFormula(agri->LesProduits, 0, 0, V_Produit[0]);
    CL_Prog* p = makeProgram(2);
    giveProgram(*half, p, {0, 1, 2, 3, 4});
    CL_Formule* all = addFormula(agri->LesProduits, 1, 0, V_Produit[1]);
    CL_Prog* q = makeProgram(3);
    giveProgram(*all, q, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    std::string bytes = writeAll();

    io::BinaryWriter expected;
    expected.u8('C');
    expected.raw(ints({1, 1, 1, 1, 1, 0, 0, 0, 0, 0}).data(), 40);
    datafile::writeProgram(expected, p);
    expected.raw(ints({-1, 0, 0, 0, 0, -1, -1, -1, -1, -1}).data(), 40);
    expected.i32(1);  // the next row's item
    EXPECT_NE(bytes.find(expected.bytes()), std::string::npos);

    io::BinaryWriter shared;
    shared.u8('C');
    shared.raw(ints({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}).data(), 40);
    datafile::writeProgram(shared, q);
    shared.raw(ints({0, 0}).data(), 8);  // no charges: the next vector's header
    EXPECT_NE(bytes.find(shared.bytes()), std::string::npos);
}

TEST_F(FarmSection, SeriesNumbersFollowTheYearsSimulated) {
    struct Case {
        int nbAnSim;
        std::vector<int> list;  // empty: no list at all
        std::vector<int32_t> stored;
    };
    const std::vector<Case> cases = {
        {30, {0, 4, 5}, {0, 4, 5}},
        {30, {}, {-1, -1, -1}},
        {30, {0}, {0, -1, -1}},
        {20, {0, 4, 5}, {0, 4}},
        {10, {0, 4}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nbAnSim);
        V_Agriculteur.purge();
        V_AgriDefSim.vide();
        CL_Agriculteur* agri = addFarm(0, "F");
        agri->DefSim->NbAnSim = c.nbAnSim;
        if (!c.list.empty()) {
            agri->LstSerie = new OwnedList<EntreeVariante>;
            for (int no : c.list) agri->LstSerie->add(new EntreeVariante(no, nullptr));
        }
        agri->LstVariante.add(new EntreeVariante(9, nullptr));
        std::string bytes = writeAll();
        // Variants count and number, the series numbers, the current farm.
        io::BinaryWriter tail;
        tail.i32(1);
        tail.i32(9);
        for (int32_t no : c.stored) tail.i32(no);
        tail.i32(-1);
        ASSERT_GE(bytes.size(), tail.size());
        EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail.bytes());

        datafile::ReadContext ctx(programDataSet());
        V_Agriculteur.purge();
        V_AgriDefSim.vide();
        ASSERT_TRUE(readAll(bytes, ctx));
        std::vector<int> expected(c.stored.begin(), c.stored.end());
        EXPECT_EQ(entryNumbers(V_Agriculteur[0]->LstSerie), expected);
        EXPECT_EQ(V_Agriculteur[0]->LstSerie == nullptr, c.nbAnSim <= 10);
        EXPECT_EQ(entryNumbers(&V_Agriculteur[0]->LstVariante), std::vector<int>{9});
    }
}

TEST_F(FarmSection, ElevenOverdraftLinesReadBackAsTenAndSmallEquipmentAsTenRows) {
    CL_Agriculteur* agri = addFarm(0, "F");
    for (int k = 0; k < 11; ++k) {
        auto* o = new CL_Occc;
        o->Ex = k + 1;
        agri->LesOccc.insNouveau(o);
    }
    for (int k = 0; k < 10; ++k) {
        auto* p = new CL_Petit;
        p->ValAchat = 10.0f * k;
        p->NoTva = 1;
        agri->LesPetitsMateriels.insNouveau(p);
    }
    std::string bytes = writeAll();
    keepWrittenFarms();
    datafile::ReadContext ctx(programDataSet());
    ASSERT_TRUE(readAll(bytes, ctx));
    const CL_Agriculteur& read = *V_Agriculteur[0];
    ASSERT_EQ(read.LesOccc.Nbelt, 10);
    EXPECT_EQ(read.LesOccc[9]->Ex, 10);
    EXPECT_EQ(read.LesOccc.NoX, 11);
    ASSERT_EQ(read.LesPetitsMateriels.Nbelt, 10);
    EXPECT_EQ(read.LesPetitsMateriels[9]->ValAchat, 90.0f);
    EXPECT_EQ(read.LesPetitsMateriels[9]->Tva, V_Tva[1]);

    // A stored vector of another size comes back as ten empty rows.
    size_t at = bytes.find(ints({10, 10}));  // the small-equipment header
    ASSERT_NE(at, std::string::npos);
    std::string damaged = bytes;
    damaged.replace(at, 8, ints({9, 10}));
    damaged.erase(at + 8 + 9 * 16, 16);
    V_Agriculteur.purge();
    V_AgriDefSim.vide();
    ASSERT_TRUE(readAll(damaged, ctx));
    const CL_Agriculteur& again = *V_Agriculteur[0];
    ASSERT_EQ(again.LesPetitsMateriels.Nbelt, 10);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(again.LesPetitsMateriels[k]->No, k);
        EXPECT_EQ(again.LesPetitsMateriels[k]->ValAchat, 0.0f);
    }
}

// ------------------------------------------------------------------ programs

TEST(ProgramCodec, NodesAndNetworkReadBackAndOldHerdNodesAreRepaired) {
    CL_Prog p;
    p.Arbre = new CL_Arbre(4, 4);
    p.Arbre->addNode(node(310, 40, 150, 2, 0.0f, 302, -1));
    p.Arbre->addNode(node(310, 40, 160, 2));
    p.Arbre->addNode(node(310, 41, 150, 2));
    p.Arbre->addNode(node(301, -1, -1, -1, 2.5f));
    p.Reseau = new CL_Reseau(2, 2);
    p.Reseau->addCell(Maille{322, 0, 1, 2});
    p.Reseau->addCell(Maille{302, 3, 2, -1});
    p.Reseau->addCell(Maille{308, -1, -1, -1});
    io::BinaryWriter w;
    datafile::writeProgram(w, &p);
    EXPECT_EQ(w.size(), 4u + 4 * 28 + 4 + 3 * 16);

    io::BinaryReader r(w.bytes());
    std::unique_ptr<CL_Prog> back = datafile::readProgram(r, {});
    ASSERT_TRUE(back);
    EXPECT_TRUE(r.atEnd());
    ASSERT_EQ(back->Arbre->BrancheX, 4);
    EXPECT_EQ(back->Arbre->Nodes[0].arg[1], 161);
    EXPECT_EQ(back->Arbre->Nodes[0].date, -1);
    EXPECT_EQ(back->Arbre->Nodes[1].arg[1], 160);
    EXPECT_EQ(back->Arbre->Nodes[2].arg[1], 150);
    EXPECT_EQ(back->Arbre->Nodes[3].valeur, 2.5f);
    ASSERT_EQ(back->Reseau->MailleX, 3);
    EXPECT_EQ(back->Reseau->Cells[0].code, 322);
    EXPECT_EQ(back->Reseau->Cells[0].apD, 2);
}

// A program is read only when it is sound: each operand before its node, each link
// forward to a cell of the network and reading a node of the tree, and a text of at
// most a million terms. Otherwise the reader fails, the formula named.
TEST(ProgramCodec, ADamagedProgramFailsTheReaderNamingTheFormula) {
    auto n = [](int code, int a0, int a1, float v = 0.0f) { return node(code, a0, a1, -1, v); };
    const Branche one = n(301, -1, -1, 1.0f);
    struct Case {
        const char* what;
        std::vector<Branche> nodes;
        std::vector<Maille> cells;
        std::string message;
    };
    std::vector<Branche> doubling{one};
    for (int i = 1; i < 64; ++i) doubling.push_back(n('+', i - 1, i - 1));
    const std::string formula = "formule de Ferme, Orge, 2028 : ";
    const std::vector<Case> cases = {
        {"an operand of its own", {one, n('+', 0, 1)}, {}, formula + "le noeud 1 lit le noeud 1, qui ne le pr\xE9" "c\xE8" "de pas"},
        {"an operand after it", {n('-', 1, 1), one}, {}, formula + "le noeud 0 lit le noeud 1, qui ne le pr\xE9" "c\xE8" "de pas"},
        {"no operand", {one, n(307, -1, -1)}, {}, formula + "le noeud 1 lit le noeud -1, qui ne le pr\xE9" "c\xE8" "de pas"},
        {"a link to itself", {one}, {Maille{302, 0, 0, -1}},
         formula + "la maille 0 renvoie en arri\xE8re \xE0 la maille 0 (boucle)"},
        {"a link backward", {one}, {Maille{308, -1, 1, -1}, Maille{322, 0, -1, 0}},
         formula + "la maille 1 renvoie en arri\xE8re \xE0 la maille 0 (boucle)"},
        {"a link beyond", {one}, {Maille{322, 0, 1, 3}, Maille{308, -1, -1, -1}}, formula + "la maille 0 m\xE8ne hors de la formule"},
        {"a link of no kind beyond", {one}, {Maille{999, 0, 7, -1}}, formula + "la maille 0 m\xE8ne hors de la formule"},
        {"a link to no node", {one}, {Maille{302, 4, -1, -1}},
         formula + "la maille 0 lit le noeud 4, absent de la formule"},
        {"each node the one before twice", doubling, {},
         formula + "son texte \xE9" "crirait plus de 1000000 termes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CL_Prog p;
        p.Arbre = new CL_Arbre(1, 1);
        for (const Branche& b : c.nodes) p.Arbre->addNode(b);
        if (!c.cells.empty()) {
            p.Reseau = new CL_Reseau(1, 1);
            for (const Maille& m : c.cells) p.Reseau->addCell(m);
        }
        io::BinaryWriter w;
        datafile::writeProgram(w, &p);
        io::BinaryReader r(w.bytes());
        EXPECT_EQ(datafile::readProgram(r, [] { return std::string("Ferme, Orge, 2028"); }), nullptr);
        EXPECT_EQ(r.error(), c.message);
    }
}

// A cell of a code the compiler never makes, its links inside the formula, is read
// and kept: the evaluation that meets it tells it in the log, sets the error flag and
// ends that year's walk with the value reached.
TEST(ProgramCodec, ACellOfAnUnknownCodeIsKeptAndToldWhereTheWalkMeetsIt) {
    programDataSet().reset();
    CL_Prog p;
    p.Arbre = new CL_Arbre(1, 1);
    p.Arbre->addNode(node(301, -1, -1, -1, 4.0f));
    p.Reseau = new CL_Reseau(1, 1);
    p.Reseau->addCell(Maille{302, 0, 1, -1});
    p.Reseau->addCell(Maille{323, 0, 2, -1});
    p.Reseau->addCell(Maille{308, -1, -1, -1});
    io::BinaryWriter w;
    datafile::writeProgram(w, &p);
    io::BinaryReader r(w.bytes());
    std::unique_ptr<CL_Prog> back = datafile::readProgram(r, [] { return std::string("Ferme, Orge, 2028"); });
    ASSERT_TRUE(back) << r.error();
    ASSERT_EQ(back->Reseau->MailleX, 3);
    EXPECT_EQ(back->Reseau->Cells[1].code, 323);
    tarvel::errorLog().clear();
    float out[10] = {};
    EXPECT_FALSE(Compil->Calcul(back.get(), 0, 2, out));
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], 4);
    // Each year of the walk that meets it (no current farm here: the years from 0).
    EXPECT_EQ(tarvel::errorLog().lines(), (std::vector<std::string>{"Reseau identificateur inconnu : , 0",
                                                                    "Reseau identificateur inconnu : , 1"}));
    Compil->EcritProg(back.get());  // printed up to the cell
    EXPECT_EQ(back->Texte, " 4.00");
    tarvel::errorLog().clear();
    programDataSet().reset();
}

// A count past what a program holds is refused by its bound, before any of its
// records is read.
TEST(ProgramCodec, ACountPastTheBoundIsRefusedBeforeItsRecords) {
    std::string bytes = ints({kMaxProgramNodes + 1});
    bytes.resize(bytes.size() + 28u * (static_cast<size_t>(kMaxProgramNodes) + 1) + 4, '\0');
    io::BinaryReader r(bytes);
    EXPECT_EQ(datafile::readProgram(r, [] { return std::string("Ferme, Orge, 2028"); }), nullptr);
    EXPECT_EQ(r.error(), "formule de Ferme, Orge, 2028 : plus de 1000000 noeuds de formule");
}

TEST(ProgramCodec, NoProgramIsTwoZeroCounts) {
    io::BinaryWriter w;
    datafile::writeProgram(w, nullptr);
    EXPECT_EQ(w.bytes(), ints({0, 0}));
    io::BinaryReader r(w.bytes());
    EXPECT_EQ(datafile::readOptionalProgram(r, {}), nullptr);
    EXPECT_TRUE(r.ok());
    io::BinaryReader r2(w.bytes());
    std::unique_ptr<CL_Prog> empty = datafile::readProgram(r2, {});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Arbre, nullptr);
    EXPECT_EQ(empty->Reseau, nullptr);
}

TEST(ProgramCodec, ImpossibleCountsFailWithoutAllocating) {
    for (const std::string& bytes : {ints({INT_MAX}), ints({-3}), ints({1, 310}), ints({0, 50000})}) {
        io::BinaryReader r(bytes);
        EXPECT_EQ(datafile::readProgram(r, {}), nullptr);
        EXPECT_FALSE(r.ok());
    }
}

// ------------------------------------------------------------------ damaged input

TEST_F(FarmSection, EveryTruncationFailsCleanly) {
    addKeys();
    CL_Agriculteur* rich = addRichFarm(5);
    CL_Agriculteur* variant = addFarm(7, "Variante");
    rich->LstVariante.add(new EntreeVariante(7, variant));
    std::string bytes = writeAll();
    keepWrittenFarms();
    datafile::ReadContext ctx(programDataSet());
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        std::string error;
        ASSERT_FALSE(readAll(bytes.substr(0, cut), ctx, &error)) << cut;
        EXPECT_FALSE(error.empty()) << cut;
        // Only whole farms are kept, each with its definition entered once.
        ASSERT_EQ(V_AgriDefSim.Nbelt, V_Agriculteur.Nbelt) << cut;
        for (int i = 0; i < V_Agriculteur.Nbelt; ++i)
            ASSERT_EQ(V_AgriDefSim[i], V_Agriculteur[i]->DefSim) << cut;
    }
    ASSERT_TRUE(readAll(bytes, ctx));
    EXPECT_EQ(V_Agriculteur.Nbelt, 2);
    // A version no reader knows is refused.
    ctx.version = 137;
    std::string error;
    EXPECT_FALSE(readAll(bytes, ctx, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(FarmSection, ImpossibleCountsFailWithAMessage) {
    std::string fresh = freshFarmBytes("F");
    keepWrittenFarms();
    datafile::ReadContext ctx(programDataSet());
    // Farm count, classification count, years simulated (series without count).
    struct Patch {
        size_t offset;
        int32_t value;
    };
    const size_t farm = 5 + 8;                          // notes of the list, vector header
    const size_t nbAnSim = farm + 4 + 4 + (4 + 1 + 1) + 4;  // No, criteria, "F", An_0
    for (Patch p : {Patch{5, INT_MAX}, Patch{5, -1}, Patch{farm + 4, 1 << 30},
                    Patch{nbAnSim, INT_MAX}, Patch{nbAnSim, 20000}}) {
        std::string damaged = fresh;
        damaged.replace(p.offset, 4, ints({p.value}));
        std::string error;
        EXPECT_FALSE(readAll(damaged, ctx, &error)) << p.offset << " " << p.value;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(V_Agriculteur.Nbelt, 0);
    }
}

// ------------------------------------------------------------------ farm numbers

TEST_F(FarmSection, RepeatedFarmNumbersAreRenumberedOnRequest) {
    struct Case {
        std::vector<int> numbers;
        Dialogs::Answer answer;
        std::vector<int> after;
        std::string flags;
        int noX;
        bool asked;
    };
    const std::vector<Case> cases = {
        {{0, 1, 2, 3, 3, 4, 5}, Dialogs::Answer::Yes, {0, 1, 2, 3, 6, 4, 5}, "OOOOOOO", 7, true},
        {{0, 1, 2, 3, 3, 4, 5}, Dialogs::Answer::No, {0, 1, 2, 3, 3, 4, 5}, "OOOONOO", 6, true},
        {{}, Dialogs::Answer::Yes, {}, "", 1, false},
        {{2, 9}, Dialogs::Answer::Yes, {2, 9}, "OO", 10, false},
        {{1, 1, 1, 0}, Dialogs::Answer::Yes, {1, 2, 3, 0}, "OOOO", 4, true},
        {{-5, 100000, -5, 100000, 7000}, Dialogs::Answer::Yes, {-5, 100000, 0, 1, 7000}, "OOOOO",
         100001, true},
        {{-5, -5}, Dialogs::Answer::No, {-5, -5}, "ON", 1, true},
        {{INT_MAX, INT_MAX}, Dialogs::Answer::Yes, {INT_MAX, 0}, "OO", INT_MAX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.numbers));
        V_Agriculteur.purge();
        for (int no : c.numbers) addFarm(no, "F");
        dialogs_.asked.clear();
        dialogs_.answer = c.answer;
        ES->VerifNumeroAgri();
        std::vector<int> after;
        std::string flags;
        for (CL_Agriculteur* agri : V_Agriculteur) {
            after.push_back(agri->No);
            flags += agri->Flag;
        }
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(V_Agriculteur.NoX, c.noX);
        ASSERT_EQ(dialogs_.asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(dialogs_.asked[0].first, "numerotation agriculteurs A Corriger");
            EXPECT_EQ(dialogs_.asked[0].second, "PROBLEME SUR FICHIER");
        }
    }
}

TEST_F(FarmSection, RepeatedNumbersFoundAfterReadingAreCheckedAndTheCurrentFarmFound) {
    addFarm(3, "A");
    addFarm(3, "B");
    AgriEnCours = V_Agriculteur[1];
    dialogs_.answer = Dialogs::Answer::Yes;
    datafile::ReadContext ctx(programDataSet());
    roundTrip(ctx);
    ASSERT_EQ(V_Agriculteur.Nbelt, 2);
    EXPECT_EQ(V_Agriculteur[1]->No, 0);
    EXPECT_EQ(V_Agriculteur.NoX, 4);
    // The stored current number names the first farm holding it.
    EXPECT_EQ(AgriEnCours, V_Agriculteur[0]);

    std::string none = writeAll();
    none.replace(none.size() - 4, 4, ints({-1}));
    ASSERT_TRUE(readAll(none, ctx));
    EXPECT_EQ(AgriEnCours, nullptr);
    none.replace(none.size() - 4, 4, ints({42}));
    ASSERT_TRUE(readAll(none, ctx));
    EXPECT_EQ(AgriEnCours, nullptr);
}

TEST_F(FarmSection, DefinitionLinksCountPositionsInVectorOrder) {
    CL_AgriDefSim d;
    for (auto [position, expected] : std::vector<std::pair<int, CL_Tendance*>>{
             {1, V_TendPrixProd[0]}, {2, V_TendPrixProd[1]}, {3, V_TendPrixProd[2]},
             {0, nullptr}, {4, nullptr}, {-1, nullptr}}) {
        d.NoTPProd = position;
        ES->adresseAgriDefSim(&d);
        EXPECT_EQ(d.TendPrixProd, expected) << position;
    }
    d.NoTPProd = 0;
    d.NoTQCharge = 1;
    d.NoSPCharge = 1;
    ES->adresseAgriDefSim(&d);
    EXPECT_EQ(d.TendQCharge, V_TendQCharge[0]);
    EXPECT_EQ(d.TendPrixCharge, nullptr);
    EXPECT_EQ(d.ScenPrixCharge, V_ScenPrixCharge[0]);
    ES->adresseAgriDefSim(nullptr);
}

}  // namespace
