#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/CL_Compil.h"
#include "common/error_log.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Elt.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "common/CL_Trad.h"
#include "support/scripted_dialogs.h"

// A small element dictionary, the texts of the tables the formula language reads,
// and a current farm starting in 2020.
//
//   Produits : Céréales : Blé / Blé dur / Orge     (nature 0, category 1, items 1..3)
//   Produits : Fruits : Pomme                      (nature 0, category 2, item 4)
//   Charges : Engrais : Azote                      (nature 1, category 1, item 1)
//   Totaux : Marge (100), Calendrier : Moisson (126), Bilan : Trésorerie (51),
//   Subventions : Subventions reçues (1490)        (outside categories)
//   Indicateurs : Eco : Ind A / Ind B / Ind C / Ind Perdu (19, items 0..3; 3 has no indicator)
//   Troupeaux : Bovins : figures 160 and 161 of Vache (40, item 7)
//   Cultures : Grandes : Blé cult / Colza / Moutarde (15, items 1..3; Moutarde a catch crop)
//   Variables : Divers : Libre                     (119, item 5, no values)
class FormulaTest : public ::testing::Test {
protected:
    void SetUp() override {
        programDataSet().reset();
        Compil->DiagnosticPath.clear();
        tarvel::errorLog().clear();
        setTexts();
        buildDictionary();
        makeFarm();
    }

    void TearDown() override {
        Trad = nullptr;
        programDataSet().reset();
        tarvel::errorLog().clear();
    }

    void setTexts() {
        trad_.L_Poste = "Poste";
        trad_.L_Ceg = "Ceg";
        trad_.L_Bilan = "Bilan";
        trad_.L_Immobilisation = "Immobilisation";
        trad_.L_Subvention = "Subvention";
        trad_.L_Tva = "Tva";
        trad_.L_Emprunt = "Emprunt";
        trad_.L_Emprunt_LT = "Emprunt_LT";
        trad_.L_Emprunt_CT = "Emprunt_CT";
        trad_.L_Emprunt_Prive = "Emprunt_Prive";
        trad_.L_Mvt_Animaux = "Mvt_Animaux";
        trad_.L_Effectifs = "Effectifs";
        trad_.L_Eff_Vendus = "Eff_Vendus";
        trad_.L_Eff_Achetes = "Eff_Achetes";
        trad_.L_Val_Ventes = "Val_Ventes";
        trad_.L_Val_Achats = "Val_Achats";
        trad_.L_Val_Inv = "Val_Inv";
        trad_.L_PasFinComm = "Commentaire non fermé";
        trad_.L_CarInco = "Caractère non reconnu";
        trad_.L_NbLong = "Nombre trop long";
        trad_.L_ParFerm = "Il manque une parenthèse fermante";
        trad_.L_ParOuv = "Il manque une parenthèse ouvrante";
        trad_.L_Inco = " inconnu";
        trad_.L_IdentInco = "Identificateur inconnu";
        auto& section = trad_.MessageTexts["CL_Compil"];
        section["L_EltSansValeur"] = "Sans valeurs : %s";
        section["L_IndicBoucle"] = "Boucle : %s";
        section["L_IndicInco"] = "Indicateur inconnu %d";
        Trad = &trad_;
    }

    CL_Elt* element(int nature, const std::string& famille, int noCateg, const std::string& cat,
                    int item, const std::string& nom, float* values = nullptr, int code2 = 0) {
        auto* e = new CL_Elt;
        e->Nature = nature;
        e->NomPoste = famille;
        e->NoCateg = noCateg;
        e->NomCat = cat;
        e->NoItemElt = item;
        e->Nom = nom;
        e->Valeur = values;
        e->Code2 = code2;
        V_Elt.insNouveau(e);
        return e;
    }

    CL_Indicateur* indicator(int no, const std::string& nom, const std::string& formula) {
        auto* ind = new CL_Indicateur;
        ind->No = no;
        ind->Nom = nom;
        ind->Flag = 0;
        delete ind->Prog;
        ind->Prog = formula.empty() ? nullptr : compileOrFail(formula);
        V_Indicateur.ins(ind);
        return ind;
    }

    void buildDictionary() {
        for (int y = 0; y < 10; ++y) {
            ble_[y] = 10.0f + y;
            bleDur_[y] = 100.0f * (y + 1);
            orge_[y] = 0.5f * y;
            pomme_[y] = 7;
            azote_[y] = 3.0f - y;
            marge_[y] = 1000.0f + y;
            moisson_[y] = 40;
            treso_[y] = -5.0f * y;
            vache_[y] = 20.0f + y;
            vendues_[y] = 2;
            bleCult_[y] = 30.0f + y;
            colza_[y] = 12;
            moutarde_[y] = 50;
        }
        bleItem_ = new CL_Item;
        bleItem_->Nom = "Blé";
        bleItem_->NoCategorie = 1;
        V_Produit.insNouveau(bleItem_);
        ble = element(0, "Produits", 1, "Céréales", 1, "Blé", ble_);
        ble->Item = bleItem_;
        ble->Passe = blePasse_;
        element(0, "Produits", 1, "Céréales", 2, "Blé dur", bleDur_);
        element(0, "Produits", 1, "Céréales", 3, "Orge", orge_);
        element(0, "Produits", 2, "Fruits", 4, "Pomme", pomme_);
        element(1, "Charges", 1, "Engrais", 1, "Azote", azote_);
        element(100, "Totaux", -1, "", 2, "Marge", marge_);
        element(126, "Calendrier", -1, "Calendrier", 0, "Moisson", moisson_);
        element(51, "Bilan", -1, "", 10, "Trésorerie", treso_);
        element(1490, "Subventions", -1, "", 152, "Subventions reçues", marge_);
        element(19, "Indicateurs", 0, "Eco", 0, "Ind A");
        element(19, "Indicateurs", 0, "Eco", 1, "Ind B");
        element(19, "Indicateurs", 0, "Eco", 2, "Ind C");
        element(19, "Indicateurs", 0, "Eco", 3, "Ind Perdu");
        element(40, "Troupeaux", 0, "Bovins", 7, "Vache", vache_, 160);
        element(40, "Troupeaux", 0, "Bovins", 7, "Vache", vendues_, 161);
        element(15, "Cultures", 0, "Grandes", 1, "Blé cult", bleCult_);
        element(15, "Cultures", 0, "Grandes", 2, "Colza", colza_);
        element(15, "Cultures", 0, "Grandes", 3, "Moutarde", moutarde_);
        libre = element(119, "Variables", 0, "Divers", 5, "Libre");
    }

    void makeFarm() {
        auto add = [](int no, const std::string& nom, char derobe) {
            auto* a = new CL_Atelier;
            a->No = no;
            a->Nom = nom;
            a->Derobe = derobe;
            V_Culture.ins(a);
            return a;
        };
        CL_Atelier* bleCult = add(1, "Blé cult", 0);
        add(2, "Colza", 0);
        CL_Atelier* moutarde = add(3, "Moutarde", 1);
        farm = new CL_Agriculteur;
        farm->DefSim->An_0 = 2020;
        farm->Assolement.ins(new CL_Valeur(bleCult));
        farm->Assolement.ins(new CL_Valeur(moutarde));
        V_Agriculteur.insNouveau(farm);
        AgriEnCours = farm;
    }

    // Compiles text into a new program; the test fails when it is refused.
    CL_Prog* compileOrFail(const std::string& text) {
        CL_Prog* p = Compil->takeProgram(text);
        EXPECT_NE(p, nullptr) << "refused: " << text << "\n" << logText();
        return p;
    }

    // The error log, one line after another.
    static std::string logText() {
        std::string s;
        for (const auto& line : tarvel::errorLog().lines()) s += line + "\n";
        return s;
    }

    // The message of the first error of the last compilation (the formula comes first).
    static std::string firstError() {
        const auto& lines = tarvel::errorLog().lines();
        return lines.size() >= 2 ? lines[1] : std::string();
    }

    // The ten values of a formula, evaluated for the current farm.
    std::vector<float> values(const std::string& text) {
        std::unique_ptr<CL_Prog> p(compileOrFail(text));
        std::vector<float> out(10, -1.0f);
        if (p) {
            EXPECT_TRUE(Compil->Calcul(p.get(), 0, 10, out.data())) << text;
        }
        return out;
    }

    static bool sameBits(float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    }

    // Same nodes and same cells, field by field.
    static ::testing::AssertionResult samePrograms(const CL_Prog& a, const CL_Prog& b) {
        const int na = a.Arbre ? a.Arbre->BrancheX : 0, nb = b.Arbre ? b.Arbre->BrancheX : 0;
        if (na != nb) return ::testing::AssertionFailure() << na << " nodes against " << nb;
        for (int i = 0; i < na; ++i) {
            const Branche &x = a.Arbre->Nodes[i], &y = b.Arbre->Nodes[i];
            if (x.code != y.code || x.arg[0] != y.arg[0] || x.arg[1] != y.arg[1] || x.arg[2] != y.arg[2] ||
                !sameBits(x.valeur, y.valeur) || x.type != y.type || x.date != y.date)
                return ::testing::AssertionFailure()
                       << "node " << i << ": " << x.code << "(" << x.arg[0] << "," << x.arg[1] << "," << x.arg[2]
                       << ") " << x.valeur << " d" << x.date << " against " << y.code << "(" << y.arg[0] << ","
                       << y.arg[1] << "," << y.arg[2] << ") " << y.valeur << " d" << y.date;
        }
        const int ma = a.Reseau ? a.Reseau->MailleX : 0, mb = b.Reseau ? b.Reseau->MailleX : 0;
        if (ma != mb) return ::testing::AssertionFailure() << ma << " cells against " << mb;
        for (int i = 0; i < ma; ++i) {
            const Maille &x = a.Reseau->Cells[i], &y = b.Reseau->Cells[i];
            if (x.code != y.code || x.branche != y.branche || x.apG != y.apG || x.apD != y.apD)
                return ::testing::AssertionFailure() << "cell " << i << " differs";
        }
        return ::testing::AssertionSuccess();
    }

    CL_Trad trad_;
    CL_Agriculteur* farm = nullptr;
    CL_Item* bleItem_ = nullptr;
    CL_Elt* ble = nullptr;
    CL_Elt* libre = nullptr;
    float ble_[10], bleDur_[10], orge_[10], pomme_[10], azote_[10], marge_[10], moisson_[10], treso_[10],
        vache_[10], vendues_[10], bleCult_[10], colza_[10], moutarde_[10];
    float blePasse_[5] = {1, 2, 3, 4, 5};
};
