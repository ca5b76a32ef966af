#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "common/error_log.h"
#include "farm/herd_simulation.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"

// A herd category with its kinds in V_Bestiaux and a herd made for it.
struct HerdFixture : ::testing::Test {
    CL_Categorie* category = nullptr;
    std::vector<CL_Bestiaux*> kinds;
    CL_Troupeau* herd = nullptr;
    HerdSimulation sim{V_Bestiaux};

    void SetUp() override {
        programDataSet().reset();
        tarvel::errorLog().clear();
        category = new CL_Categorie;
        category->Nom = "Bovins";
        V_CatBestiaux.insNouveau(category);
    }
    void TearDown() override {
        delete herd;
        programDataSet().reset();
        tarvel::errorLog().clear();
    }

    CL_Bestiaux* kind(const char* name, float price, float inventoryValue, int origin = -1) {
        auto* k = new CL_Bestiaux;
        k->Nom = name;
        k->Prix = price;
        k->ValInv = inventoryValue;
        k->NoOrigine = origin;
        k->Categorie = category;
        k->NoCategorie = category->No;
        V_Bestiaux.insNouveau(k);
        kinds.push_back(k);
        return k;
    }

    // Makes the herd once the kinds are in place.
    void makeHerd() {
        herd = new CL_Troupeau(category, V_Bestiaux);
        sim.setHerd(herd);
    }
    CL_InvAni* lineOf(int row) { return herd->LesInvAni[row - 1]; }
    void move(int row, int yearIndex, int type, int number, float info) {
        herd->LesMvt.add(new CL_MvtAni(row, yearIndex, type, number, info));
    }
    void build() {
        sim.setHerd(herd);
        sim.ConstruireMouvement();
    }
    std::vector<int> ends(int row) {
        std::vector<int> v;
        for (int y = 0; y < HerdSimulation::kYears; ++y) v.push_back(sim.cell(row, y)->Fin);
        return v;
    }
    bool logged(const std::string& line) const {
        for (const std::string& l : tarvel::errorLog().lines())
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
};
