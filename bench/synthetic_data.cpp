#include "synthetic_data.h"

#include <cfloat>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "calc/CL_Compil.h"
#include "common/CL_Trad.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "datafile/CL_ES.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_PossibOcPlact.h"
#include "model/CL_Repart.h"
#include "model/CL_Sub.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/CL_Troupeau.h"
#include "model/CL_Tva.h"
#include "model/CL_AgriRes.h"
#include "model/DataSet.h"

namespace {

CL_Categorie* category(CL_Vecteur<CL_Categorie>& v, const std::string& name) {
    auto* c = new CL_Categorie;
    c->Nom = name;
    v.insNouveau(c);
    return c;
}

CL_Item* item(CL_Vecteur<CL_Item>& v, CL_Categorie* c, const std::string& name, float price) {
    auto* i = new CL_Item;
    i->Nom = name;
    i->Categorie = c;
    i->NoCategorie = c->No;
    i->Prix = price;
    i->Systeme = V_SystemeUnite[0];
    i->NoSysteme = 0;
    i->Tva = V_Tva[0];
    i->NoTva = 0;
    v.insNouveau(i);
    return i;
}

}  // namespace

void buildSyntheticData(int farms) {
    programDataSet().reset();
    ES->creerPostes();
    V_SystemeUnite.insNouveau(new CL_SystemeUnite("\x80", "\x80", "K\x80", 1, 1000));
    SysMonnaie = V_SystemeUnite[0];
    auto* tva = new CL_Tva;
    tva->Nom = "Normal";
    tva->Taux = 20;
    V_Tva.insNouveau(tva);
    TvaDefaut = TvaImmo = tva;

    for (int c = 0; c < 5; ++c) {
        CL_Categorie* cp = category(V_CatProduit, "Produits " + std::to_string(c));
        CL_Categorie* cc = category(V_CatCharge, "Charges " + std::to_string(c));
        for (int k = 0; k < 20; ++k) {
            item(V_Produit, cp, "Produit " + std::to_string(c * 20 + k), 100.0f + k);
            item(V_Charge, cc, "Charge " + std::to_string(c * 20 + k), 10.0f + k);
        }
    }
    CL_Categorie* cult = category(V_CatCulture, "Cultures");
    for (int a = 0; a < 30; ++a) {
        auto* atelier = new CL_Atelier;
        atelier->Nom = "Culture " + std::to_string(a);
        atelier->Categorie = cult;
        atelier->NoCategorie = cult->No;
        V_Culture.insNouveau(atelier);
    }
    CL_Categorie* herdCat = category(V_CatBestiaux, "Bovins");
    for (int k = 0; k < 4; ++k) {
        auto* b = new CL_Bestiaux;
        b->Nom = "Animal " + std::to_string(k);
        b->Categorie = herdCat;
        b->NoCategorie = herdCat->No;
        b->Prix = 800;
        V_Bestiaux.insNouveau(b);
    }

    for (int f = 0; f < farms; ++f) {
        auto* farm = new CL_Agriculteur;
        farm->setSmallEquipmentRate(TvaImmo);
        farm->Nom = "Ferme " + std::to_string(f);
        farm->Notes = "Exploitation de synthese";
        farm->DefSim->An_0 = 2020;
        for (int a = 0; a < 8; ++a) {
            auto* row = new CL_Valeur(V_Culture[(f + a) % V_Culture.Nbelt]);
            for (int y = 0; y < 10; ++y) row->Valeur[y] = 10.0f + a + y;
            farm->Assolement.insNouveau(row);
        }
        for (int k = 0; k < 10; ++k) {
            CL_Item* p = V_Produit[(f + k) % V_Produit.Nbelt];
            auto* formula = new CL_Formule;
            formula->No = p->No;
            formula->Item = p;
            formula->Nature = 0;
            for (int y = 0; y < 10; ++y) formula->Valeur[y] = 1000.0f * (k + 1) + y;
            farm->LesProduits.ins(formula);
            CL_Item* c = V_Charge[(f + k) % V_Charge.Nbelt];
            auto* charge = new CL_Formule;
            charge->No = c->No;
            charge->Item = c;
            charge->Nature = 1;
            farm->LesCharges.ins(charge);
        }
        for (int l = 0; l < 3; ++l) {
            auto* loan = new CL_EmpLT;
            loan->Nom = "Pret " + std::to_string(l);
            loan->Montant = 50000.0f + l;
            loan->Duree = 10;
            loan->Taux = 3.5f;
            loan->Type = "C";
            loan->AReal = 2020;
            loan->MReal = 1;
            farm->LesEmpruntsLT.insNouveau(loan);
        }
        for (int m = 0; m < 4; ++m) {
            auto* immo = new CL_Immo;
            immo->Nom = "Materiel " + std::to_string(m);
            immo->ValAchat = 20000;
            immo->TypeAmor = 'L';
            immo->Duree = 7;
            immo->Tva = tva;
            farm->LesMateriels.insNouveau(immo);
        }
        auto* sub = new CL_Sub;
        sub->Nom = "Aide";
        sub->Montant = 15000;
        farm->LesSubventions.insNouveau(sub);
        for (int y = 0; y < 10; ++y) {
            auto* petit = new CL_Petit;
            petit->Annee = y;
            farm->LesPetitsMateriels.insNouveau(petit);
        }
        farm->LesTroupeaux.add(new CL_Troupeau(herdCat, V_Bestiaux));
        V_Agriculteur.insNouveau(farm);
        // One farm in ten is a variant of the farm before it.
        if (f % 10 == 9) V_Agriculteur[f - 1]->LstVariante.add(new EntreeVariante(farm->No, farm));
    }
    // A region holding every farm.
    auto* region = new CL_Ensemble;
    region->Nom = "Region";
    for (CL_Agriculteur* farm : V_Agriculteur) {
        auto* line = new CL_AgriEff(farm);
        for (int& n : line->N_X) n = 1;
        region->LesAgriEff.insNouveau(line);
    }
    V_Ensemble.insNouveau(region);
    AgriEnCours = V_Agriculteur.Nbelt ? V_Agriculteur[0] : nullptr;
}

// The program's state after opening the demonstration data file: the French texts
// of the translation table, the file read whole, and the compiler binding elements
// to the farm being computed. The file is read from a copy in a folder of its own (folderName, in the
// temporary folder),
// where its backup copy and the compiler's diagnostic file go too.
bool openDemoFile(std::string& error, const char* folderName) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / folderName;
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::copy_file(TARVEL_DEMO_FILE, folder / "Demo.tvl", fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "cannot copy " TARVEL_DEMO_FILE ": " + ec.message();
        return false;
    }
    programDataSet().reset();
    CL_Trad trad(TARVEL_TABLES_DIR, folder / "TarvelTxtErreur.txt");
    if (!trad.LireFichier("Texte", 'F')) {
        error = "no translation table in " TARVEL_TABLES_DIR;
        return false;
    }
    ES->Textes.TexteChaine(trad);
    ES->creerPostes();
    Compil->DiagnosticPath = (folder / "compil.txt").string();
    ES->dataFilePath = (folder / "Demo.tvl").string();
    if (ES->lireFichier(true) != CL_ES::Read || V_Agriculteur.Nbelt == 0) {
        error = "the demonstration file was not read";
        return false;
    }
    return true;
}

BenchDraws::BenchDraws(const CL_Elt& element, int draws) {
    CL_Frequence* table = tables.add(new CL_Frequence);
    table->Nom = "Banc";
    table->Pcent[0] = 30;
    table->Pcent[1] = 40;
    table->Pcent[2] = 30;
    request.tables = &tables;
    request.table = table;
    request.element = element.Nom.empty() ? "Compte" : element.Nom;
    request.draws = draws;
    request.randomize = false;
}

BenchKeys benchTreasuryKeys() {
    auto* monthly = new CL_Repart;
    for (int m = 13; m <= 24; ++m) monthly->Detail.emplace_back(m, 100.0f / 12);
    V_Repart.insNouveau(monthly);
    auto* wide = new CL_Repart;
    wide->Detail = {{10, 30}, {20, 40}, {30, 30}};
    V_Repart.insNouveau(wide);
    return {monthly, wide};
}

void prepareBenchTreasury(CL_Agriculteur& farm, const BenchKeys& keys) {
    std::map<std::pair<int, int>, CL_ItemRepart*> records;
    for (CL_ItemRepart* r : farm.LesRepartItem) records[{r->NoItem, r->NoFamille}] = r;
    CL_AgriRes& res = *farm.Resultat;
    const std::pair<CL_Vecteur<CL_QuanVal>*, int> lists[] = {
        {res.QVProduit, 0}, {res.QVCharge, 1},  {res.QVChStruct, 9}, {res.QVRecDiv, 5},  {res.QVDepDiv, 6},
        {res.QVRecFam, 10}, {res.QVDepFam, 11}, {res.QVVenteAni, 45}, {res.QVAchatAni, 45}};
    for (const auto& [lines, nature] : lists)
        for (CL_QuanVal* l : *lines) {
            if (!l || !l->Item) continue;
            CL_ItemRepart*& r = records[{l->Item->No, nature}];
            if (!r) {
                r = new CL_ItemRepart(l->Item->No, nature);
                for (int y = 0; y < 10; ++y) r->RepartV[y] = (l->Item->No + y) % 2 ? keys.monthly : keys.wide;
                farm.LesRepartItem.insNouveau(r);
            }
            l->Repart = r;
        }
    for (int y = 0; y < 10; ++y) {
        farm.QVPetitMateriel->Val[y] = 1000.0f + y;
        farm.PetitMaterielRepart->RepartV[y] = keys.monthly;
    }
    if (!farm.PossibOcPlact) farm.PossibOcPlact = new CL_PossibOcPlact;
    for (int y = 0; y < 10; ++y) {
        farm.PossibOcPlact->MaxOc1[y] = 20000;
        farm.PossibOcPlact->TauxOc1[y] = 8;
        farm.PossibOcPlact->MaxOc2[y] = FLT_MAX;
        farm.PossibOcPlact->TauxOc2[y] = 14;
        farm.PossibOcPlact->Plact[y] = 1;
        farm.PossibOcPlact->TauxPlact[y] = 2;
    }
    farm.TresoIni = 15000;
}

CL_Tendance* harvestScenario() {
    auto* scenario = new CL_Tendance;
    scenario->Nom = "Banc";
    V_ScenQProd.insNouveau(scenario);
    for (CL_Atelier* crop : V_Culture) {
        if (!crop) continue;
        for (CL_ItemParAtelier* product : crop->V_Produit) {
            if (!product || !product->Item) continue;
            auto* d = new CL_Delta;
            d->Item = product->Item;
            d->NoItem = product->Item->No;
            d->Atelier = crop;
            d->NoAtelier = crop->No;
            d->Nature = 15;
            d->Pcent[1] = 120.0f;
            d->Pcent[2] = 80.0f;
            scenario->Lines->insNouveau(d);
        }
    }
    return scenario;
}
