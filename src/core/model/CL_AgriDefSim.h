#pragma once

#include "model/CL_0.h"
#include "model/CL_Vecteur.h"
#include "model/record_pool.h"

struct CL_Tendance;

// The simulation definition of a farm: its years, opening month, kind of random
// variation, chain of outcome letters and, for each of the five kinds of variation
// (product prices, charge prices, product quantities, charge quantities, externality
// quantities), the chosen trend and scenario.
//
// A position is a place in the simulation window's list for one kind: 0 the line meaning
// none, k the k-th element of the kind's vector in vector order, -1 never chosen (none).
// The data file keeps the positions; the links are rebuilt from them. The definition
// never owns what it links.
struct CL_AgriDefSim : CL_0, tarvel::model::PooledRecord {
    static constexpr int NbKinds = 5;

    int An_0 = 0;       // first simulated year
    int NbAnSim = 10;   // 10 to 100 by tens
    int MDeb = 1;       // opening month of the accounting year
    int AnCalage = 0;
    int TypeAlea = 0;   // 0 none, 2 trends and scenarios, 3 Monte Carlo
    char Chaine[11] = {'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', '\0'};

    int NoSPProd = 0;
    int NoSPCharge = 0;
    int NoSQProd = 0;
    int NoSQCharge = 0;
    int NoSQExt = 0;

    int NoTPProd = -1;
    int NoTPCharge = -1;
    int NoTQProd = -1;
    int NoTQCharge = -1;
    int NoTQExt = -1;

    CL_Tendance* ScenPrixProd = nullptr;
    CL_Tendance* ScenPrixCharge = nullptr;
    CL_Tendance* ScenQProd = nullptr;
    CL_Tendance* ScenQCharge = nullptr;
    CL_Tendance* ScenQExt = nullptr;

    CL_Tendance* TendPrixProd = nullptr;
    CL_Tendance* TendPrixCharge = nullptr;
    CL_Tendance* TendQProd = nullptr;
    CL_Tendance* TendQCharge = nullptr;
    CL_Tendance* TendQExt = nullptr;

    // An_0 is the current calendar year.
    CL_AgriDefSim();
    // Copies every setting, position and link (trends and scenarios); No 0, Nom empty.
    CL_AgriDefSim(const CL_AgriDefSim& other);
    CL_AgriDefSim& operator=(const CL_AgriDefSim&) = delete;
    // Takes every setting, position and link of `other`; the number and name stay.
    void takeSettingsOf(const CL_AgriDefSim& other);

    // Marks every linked trend and scenario as used (Supprimable 0).
    void marquerUtilises() const;

    // Sets the ten links from the ten positions. trends[k] and scenarios[k] are the
    // vectors of kind k (in the order of the kinds above); a position outside 1..Nbelt,
    // or a missing vector, gives no link.
    void setLinksFromPositions(const CL_Vecteur<CL_Tendance>* const trends[NbKinds],
                               const CL_Vecteur<CL_Tendance>* const scenarios[NbKinds]);
};

// The fields of each kind, in the order of the kinds, for code that walks the five kinds.
inline constexpr int CL_AgriDefSim::* TrendPositionFields[CL_AgriDefSim::NbKinds] = {
    &CL_AgriDefSim::NoTPProd, &CL_AgriDefSim::NoTPCharge, &CL_AgriDefSim::NoTQProd,
    &CL_AgriDefSim::NoTQCharge, &CL_AgriDefSim::NoTQExt};
inline constexpr int CL_AgriDefSim::* ScenarioPositionFields[CL_AgriDefSim::NbKinds] = {
    &CL_AgriDefSim::NoSPProd, &CL_AgriDefSim::NoSPCharge, &CL_AgriDefSim::NoSQProd,
    &CL_AgriDefSim::NoSQCharge, &CL_AgriDefSim::NoSQExt};
inline constexpr CL_Tendance* CL_AgriDefSim::* TrendLinkFields[CL_AgriDefSim::NbKinds] = {
    &CL_AgriDefSim::TendPrixProd, &CL_AgriDefSim::TendPrixCharge, &CL_AgriDefSim::TendQProd,
    &CL_AgriDefSim::TendQCharge, &CL_AgriDefSim::TendQExt};
inline constexpr CL_Tendance* CL_AgriDefSim::* ScenarioLinkFields[CL_AgriDefSim::NbKinds] = {
    &CL_AgriDefSim::ScenPrixProd, &CL_AgriDefSim::ScenPrixCharge, &CL_AgriDefSim::ScenQProd,
    &CL_AgriDefSim::ScenQCharge, &CL_AgriDefSim::ScenQExt};
