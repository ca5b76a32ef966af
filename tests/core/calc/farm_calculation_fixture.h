#pragma once

#include <gtest/gtest.h>

#include "support/data_file_titles.h"

#include <string>
#include <vector>

#include "calc/CL_Compil.h"
#include "calc/element_binding.h"
#include "calc/farm_calculation.h"
#include "common/error_log.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "common/text.h"
#include "forms/dictionary_picks.h"
#include "model/CL_Elt.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"

// A small data set for computing farms: one product category (Blé with a unit ratio of
// 10, Paille), one charge category (Semence, Engrais), the fixed externality categories
// (CO2 negative, Haies positive) and one other (Bruit), an unused product category, and a
// farm starting in 2020. The compiler binds elements to the farm being computed, so
// that the default formulas give quantity x price.
class FarmCalculationTest : public ::testing::Test {
public:
    using Years = std::vector<float>;

    // Records of any data set.
    static CL_Categorie* category(CL_Vecteur<CL_Categorie>& v, const std::string& nom) {
        auto* c = new CL_Categorie;
        c->Nom = nom;
        v.insNouveau(c);
        return c;
    }

    static CL_Item* item(CL_Vecteur<CL_Item>& v, const std::string& nom, CL_Categorie* cat, float prix) {
        auto* i = new CL_Item;
        i->Nom = nom;
        i->Categorie = cat;
        i->NoCategorie = cat->No;
        i->Prix = prix;
        v.insNouveau(i);
        return i;
    }

    // A line of an activity with one value per phase.
    static CL_ItemParAtelier* line(CL_Vecteur<CL_ItemParAtelier>& v, CL_Item* it, Years values) {
        auto* l = new CL_ItemParAtelier;
        l->Item = it;
        l->NoItem = it->No;
        l->Valeurs = std::move(values);
        v.insNouveau(l);
        return l;
    }

protected:
    void SetUp() override {
        programDataSet().reset();
        fillTitles(ES->Textes);
        ES->creerPostes();
        Compil->DiagnosticPath.clear();
        tarvel::errorLog().clear();
        ModeResultat = 18;

        cereales = category(V_CatProduit, "Céréales");
        inutilisee = category(V_CatProduit, "Fruits");
        intrants = category(V_CatCharge, "Intrants");
        auto* autres = new CL_Categorie("Autres", 9);
        V_CatExternalite.ins(autres);

        quintal = new CL_SystemeUnite("q", "t", "kt", 10.0f, 1000.0f);
        V_SystemeUnite.insNouveau(quintal);

        ble = item(V_Produit, "Blé", cereales, 200.0f);
        ble->Systeme = quintal;
        paille = item(V_Produit, "Paille", cereales, 30.0f);
        semence = item(V_Charge, "Semence", intrants, 50.0f);
        engrais = item(V_Charge, "Engrais", intrants, 2.0f);
        co2 = item(V_Externalite, "CO2", V_CatExternalite.trouve(kCatExternaliteNegative), 0.0f);
        haies = item(V_Externalite, "Haies", V_CatExternalite.trouve(kCatExternalitePositive), 0.0f);
        bruit = item(V_Externalite, "Bruit", autres, 0.0f);

        farm = new CL_Agriculteur;
        farm->Nom = "Ferme";
        farm->DefSim->An_0 = 2020;
        V_Agriculteur.insNouveau(farm);
    }

    void TearDown() override {
        Compil->CompleteElt = nullptr;
        tarvel::calc::farmCalculationHooks() = {};
        programDataSet().reset();
        ES->Textes = DataFileTexts{};
        tarvel::errorLog().clear();
        ModeResultat = 18;
    }

    // An indicator of the category computed by the formula text.
    static CL_Indicateur* indicator(CL_Categorie* cat, const std::string& nom, const std::string& text) {
        auto* ind = new CL_Indicateur;
        ind->Nom = nom;
        ind->NoCategorie = cat->No;
        ind->Categorie = cat;
        delete ind->Prog;
        ind->Prog = Compil->takeProgram(text);
        V_Indicateur.insNouveau(ind);
        return ind;
    }

    // A product valued by a formula that reads an indicator in every year: "Dix N"
    // (10 x N), read through "Fois dix" (Dix N itself), and the formula line of Orge,
    // typed as "Fois dix + 1" for every year on `of`: 11, 21 ... 101, when each year
    // reads the indicator of its own year. Gives Orge.
    CL_Item* productReadingAnIndicator(CL_Agriculteur& of) {
        CL_Indicateur* times = V_Indicateur.trouveNom("Fois dix");
        if (!times) {
            CL_Categorie* eco = category(V_CatIndic, "Eco");
            CL_Indicateur* tens = indicator(eco, "Dix N", "N * 10");
            times = indicator(eco, "Fois dix", "0");
            item(V_Produit, "Orge", cereales, 150.0f);
            // The formulas name the elements of the dictionary.
            ES->IniV_Elt();
            delete times->Prog;
            times->Prog = Compil->takeProgram(referenceOf(19, tens->No));
            EXPECT_NE(times->Prog, nullptr);
        }
        CL_Item* orge = V_Produit.trouveNom("Orge");
        auto* typed = new CL_Formule;
        typed->No = orge->No;
        typed->Item = orge;
        typed->Nom = orge->Nom;
        typed->Nature = 0;
        CL_Prog* prog = Compil->takeProgram(referenceOf(19, times->No) + " + 1");
        EXPECT_NE(prog, nullptr);
        for (int y = 0; y < 10; ++y) typed->replaceProgram(y, prog);
        of.LesProduits.ins(typed);
        return orge;
    }
    // An element of the dictionary as a formula names it.
    static std::string referenceOf(int nature, int number) {
        for (const CL_Elt* e : V_Elt)
            if (e && e->Nature == nature && e->NoItemElt == number) return tarvel::text::trimmed(tarvel::forms::referenceText(*e));
        ADD_FAILURE() << "no element " << nature << " " << number;
        return {};
    }
    static Years tenthsPlusOne() { return {11, 21, 31, 41, 51, 61, 71, 81, 91, 101}; }

    static CL_Atelier* activity(CL_Vecteur<CL_Atelier>& v, const std::string& nom, int nature, int nbPhase) {
        auto* a = new CL_Atelier;
        a->Nom = nom;
        a->Nature = nature;
        a->NbPhase = nbPhase;
        v.insNouveau(a);
        return a;
    }

    CL_Valeur* cropRow(CL_Atelier* a, Years areas) {
        auto* row = new CL_Valeur(a);
        for (int j = 0; j < 10; ++j) row->Valeur[j] = areas[static_cast<size_t>(j)];
        farm->Assolement.insNouveau(row);
        return row;
    }


    CL_QuanVal* resultLine(CL_Vecteur<CL_QuanVal>* lines, const CL_Item* it) const {
        return lines ? lines->trouve(it->No) : nullptr;
    }

    static Years tenOf(const float* v) { return Years(v, v + 10); }

    // Quantities of an item's result line, or nothing when it has none.
    Years quantities(CL_Vecteur<CL_QuanVal>* lines, const CL_Item* it) const {
        const CL_QuanVal* l = resultLine(lines, it);
        return l ? tenOf(l->Qte) : Years{};
    }

    static ::testing::AssertionResult near(const Years& actual, const Years& expected) {
        if (actual.size() != expected.size())
            return ::testing::AssertionFailure() << actual.size() << " values against " << expected.size();
        for (size_t j = 0; j < actual.size(); ++j) {
            const float tol = 1e-4f * std::max(1.0f, std::abs(expected[j]));
            if (std::abs(actual[j] - expected[j]) > tol)
                return ::testing::AssertionFailure()
                       << "year " << j << ": " << actual[j] << " against " << expected[j];
        }
        return ::testing::AssertionSuccess();
    }

    CL_Agriculteur* farm = nullptr;
    CL_Categorie *cereales = nullptr, *inutilisee = nullptr, *intrants = nullptr;
    CL_SystemeUnite* quintal = nullptr;
    CL_Item *ble = nullptr, *paille = nullptr, *semence = nullptr, *engrais = nullptr;
    CL_Item *co2 = nullptr, *haies = nullptr, *bruit = nullptr;
};
