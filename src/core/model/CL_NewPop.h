#pragma once

#include <string>

#include "model/OwnedList.h"
#include "model/record_identity.h"

struct CL_Agriculteur;
struct CL_Atelier;
struct CL_Ensemble;

// One transition of a farm type of a population scenario.
struct CL_Suite {
    int NoDest = 0;        // position of the destination type, or Disparu
    float PcentEff = 0;    // percent of the head-count that moves each year
    float PcentSurf = 0;   // percent of the total surface that moves each year

    static constexpr int Disparu = 999;  // the farms leave the population

    CL_Suite(int dest, float pcentEff, float pcentSurf)
        : NoDest(dest), PcentEff(pcentEff), PcentSurf(pcentSurf) {}
    CL_Suite(const CL_Suite&) = default;
};

// One crop of a farm type, with its area on one farm of the type each year.
struct CL_EltNP {
    CL_Atelier* Culture = nullptr;
    float Surface[10] = {};

    CL_EltNP(CL_Atelier* culture, float area) : Culture(culture) { Surface[0] = area; }
    CL_EltNP(const CL_EltNP&) = default;
};

// One farm type of a population scenario, one per farm line of the set.
struct CL_Agri {
    CL_Agriculteur* Agri = nullptr;
    float Effectif[10] = {};
    float SurfUnitaire[10] = {};
    float SurfTotale[10] = {};
    OwnedList<CL_Suite> LstSuite;
    OwnedList<CL_EltNP> LstCulture;
    tarvel::model::Identity Id;  // which type this is, for whoever holds it

    explicit CL_Agri(CL_Agriculteur* agri) : Agri(agri) {}
    CL_Agri(const CL_Agri&) = default;
};

// A population scenario of a set of farms.
struct CL_NewPop {
    std::string Nom;
    OwnedList<CL_Agri> LstAgri;
    CL_Ensemble* Ensemble = nullptr;  // set by the caller
    tarvel::model::Identity Id;       // which scenario this is, for whoever holds it

    explicit CL_NewPop(std::string nom) : Nom(std::move(nom)) {}
    CL_NewPop(const CL_NewPop&) = default;
};
