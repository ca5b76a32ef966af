#pragma once

#include <string>
#include <string_view>

#include "farm/farm_sections.h"

namespace tarvel::farm::test {

// Texts that show which key was looked up: "section:key".
inline TextLookup keyTexts() {
    return [](std::string_view section, std::string_view key) {
        return std::string(section) + ":" + std::string(key);
    };
}

}  // namespace tarvel::farm::test

#include <memory>
#include <vector>

#include "farm/farm_entry.h"
#include "farm/farm_record_lists.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_EnCours.h"
#include "model/CL_Espece.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Occc.h"
#include "model/CL_Plact.h"
#include "model/CL_PolStock.h"
#include "model/CL_Sub.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::farm::test {

// A small farm over a small dictionary: two product categories, crops, a perennial
// species, a pluriannual crop of five periods, and one or more records in every
// section the grid edits.
struct FarmFixture {
    // The dictionary and the farm: a data set of the fixture's own, or the program's
    // (the farm then among its farms, as the data file writes them).
    std::unique_ptr<DataSet> ownData;
    std::unique_ptr<CL_Agriculteur> ownFarm;
    DataSet& data;
    CL_Agriculteur& farm;
    CL_Item* wheatGrain = nullptr;  // products: category A holds grain and straw, B holds hay
    CL_Item* straw = nullptr;
    CL_Item* hay = nullptr;
    CL_Atelier* wheat = nullptr;
    CL_Atelier* maize = nullptr;
    CL_Atelier* apples = nullptr;
    CL_Atelier* cassava = nullptr;
    CL_Tva* vat = nullptr;

    static constexpr int kAn0 = 2020;

    template <class T>
    static T* add(CL_Vecteur<T>& v, T* e) {
        v.insNouveau(e);
        return e;
    }

    static DataSet& dataOf(bool programData, std::unique_ptr<DataSet>& own) {
        if (programData) {
            programDataSet().reset();
            return programDataSet();
        }
        own = std::make_unique<DataSet>();
        return *own;
    }
    static CL_Agriculteur& farmOf(DataSet& d, bool programData, std::unique_ptr<CL_Agriculteur>& own) {
        if (programData) {
            auto* f = new CL_Agriculteur();
            f->Nom = "Ferme";
            d.V_Agriculteur.insNouveau(f);
            d.AgriEnCours = f;
            return *f;
        }
        own = std::make_unique<CL_Agriculteur>();
        return *own;
    }

    explicit FarmFixture(bool programData = false)
        : data(dataOf(programData, ownData)), farm(farmOf(data, programData, ownFarm)) {
        farm.DefSim->An_0 = kAn0;
        auto* catA = add(data.V_CatProduit, new CL_Categorie());
        catA->Nom = "Céréales";
        auto* catB = add(data.V_CatProduit, new CL_Categorie());
        catB->Nom = "Fourrages";
        auto* units = add(data.V_SystemeUnite, new CL_SystemeUnite());
        units->UTrans = "t";
        auto item = [&](const char* name, CL_Categorie* cat, float price) {
            auto* i = add(data.V_Produit, new CL_Item());
            i->Nom = name;
            i->Categorie = cat;
            i->NoCategorie = cat->No;
            i->Prix = price;
            i->Systeme = units;
            return i;
        };
        wheatGrain = item("Blé grain", catA, 180);
        straw = item("Paille", catA, 40);
        hay = item("Foin", catB, 90);
        auto* crops = add(data.V_CatCulture, new CL_Categorie());
        crops->Nom = "Grandes cultures";
        auto activity = [&](CL_Vecteur<CL_Atelier>& v, const char* name, int phases) {
            auto* a = add(v, new CL_Atelier());
            a->Nom = name;
            a->Categorie = crops;
            a->NbPhase = phases;
            return a;
        };
        wheat = activity(data.V_Culture, "Blé", 3);
        maize = activity(data.V_Culture, "Maïs", 3);
        apples = activity(data.V_Perenne, "Pommiers", 12);
        cassava = activity(data.V_Vivrier, "Manioc", 5);
        auto* species = add(data.V_Espece, new CL_Espece());
        species->Nom = "Pommier";
        apples->Espece = species;
        apples->NoEspece = species->No;
        vat = add(data.V_Tva, new CL_Tva());
        vat->Nom = "Normal";
        vat->Taux = 20;
        data.TvaImmo = vat;

        for (CL_Atelier* a : {wheat, maize}) {
            auto* v = add(farm.Assolement, new CL_Valeur(a));
            for (int y = 0; y < 10; ++y) v->Valeur[y] = 10.125f + y;
        }
        auto* orchard = add(farm.LesPerennes, new CL_Verger());
        orchard->Atelier = apples;
        orchard->NoEspece = apples->NoEspece;
        orchard->Surface = 2.5f;
        orchard->AnPlant = 2015;
        orchard->AnArr = 2040;
        auto* field = add(farm.LesVivriers, new CL_Verger());
        field->Atelier = cassava;
        field->Surface = 1;
        field->AnPlant = 2021;
        field->AnArr = 2024;
        // Formula lines in another order than their categories.
        for (CL_Item* i : {hay, wheatGrain, straw}) {
            auto* f = new CL_Formule();
            f->No = i->No;
            f->Item = i;
            for (int y = 0; y < 10; ++y) f->Valeur[y] = 100.4f * (y + 1);
            farm.LesProduits.ins(f);
        }
        for (int k = 0; k < 3; ++k) {
            auto* e = add(farm.LesEmpruntsLT, new CL_EmpLT());
            e->Nom = "Emprunt " + std::to_string(k + 1);
            e->Montant = 10000.4f * (k + 1);
            e->Duree = 10;
            e->Taux = 4.125f;
            e->Type = "CA";
            e->AReal = 2019 + k;
            e->MReal = 3;
            e->ARemb = 2020 + k;
            e->MRemb = 3;
        }
        auto* ct = add(farm.LesEmpruntsCT, new CL_EmpCT());
        ct->Nom = "Avance";
        ct->Montant = 5000;
        ct->Taux = 6;
        ct->AReal = 2020;
        ct->MReal = 1;
        ct->ARemb = 2020;
        ct->MRemb = 9;
        auto* sub = add(farm.LesSubventions, new CL_Sub());
        sub->Nom = "Aide";
        sub->Montant = 3000;
        sub->AReal = 2020;
        sub->MReal = 6;
        sub->Duree = 5;
        auto* plact = add(farm.LesPlacements, new CL_Plact());
        plact->Nom = "Livret";
        plact->Montant = 2000;
        plact->Taux = 2;
        plact->Type = 'A';
        plact->AReal = 2020;
        plact->MReal = 1;
        plact->ATerme = 2023;
        plact->MTerme = 1;
        for (int k = 0; k < 2; ++k) {
            auto* immo = add(farm.LesMateriels, new CL_Immo());
            immo->Nom = k == 0 ? "Tracteur" : "Hangar";
            immo->ValAchat = 50000.7f;
            immo->AAchat = 2018;
            immo->MAchat = 4;
            immo->TypeAmor = 'L';
            immo->Duree = 10;
            immo->Tva = vat;
        }
        for (auto* list : {&farm.LesDettes, &farm.LesCreances}) {
            auto* e = add(*list, new CL_EnCours());
            e->Item = hay;
            e->Valeur = 700;
            e->APaie = 2020;
            e->MPaie = 2;
        }
        for (CL_Item* i : {wheatGrain, hay}) {
            auto* s = add(farm.LesStocks, new CL_StockIni());
            s->Item = i;
            s->NoItem = i->No;
            for (int y = 0; y < 10; ++y) {
                s->quantite[y] = 10.4f * y;
                s->prixRevient[y] = 1.125f;
            }
        }
        for (CL_Item* i : {wheatGrain, straw}) {
            auto* p = new CL_PolStock();
            p->Item = i;
            p->NoItem = i->No;
            p->PcentStock = 50;
            farm.LesPolitiquesStockage.ins(p);
        }
    }

    FarmEntryContext context() { return {kAn0, &data, keyTexts()}; }

    // The section laid out and filled from the farm (or from a copy of it).
    FarmGrid show(int s) { return show(s, farm); }
    FarmGrid show(int s, CL_Agriculteur& from) {
        FarmGrid g = IniGrille(s, kAn0, keyTexts());
        VersGrille(g, from, context());
        return g;
    }

    std::vector<CL_0*> records(int s) {
        std::vector<CL_0*> out;
        withSectionList(farm, s, [&](auto& list) {
            for (auto* e : list) out.push_back(e);
        });
        return out;
    }
};

}  // namespace tarvel::farm::test
