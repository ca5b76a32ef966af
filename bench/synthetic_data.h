#pragma once

#include <string>

#include "model/CL_Frequence.h"
#include "model/OwnedList.h"
#include "variation/monte_carlo.h"

struct CL_Agriculteur;
struct CL_Elt;
struct CL_Repart;
struct CL_Tendance;

// Builds a large synthetic data set in the program-wide vectors: a realistic
// dictionary, `farms` farms with rows of every common kind, one in ten a variant
// of another, and a set of them all.
void buildSyntheticData(int farms);

// Reads a copy of the demonstration data file as the program opens it; false, with
// the reason in error, when it cannot.
bool openDemoFile(std::string& error, const char* folderName);

// Two distribution keys made for the data set: one spreading a year over its twelve
// months, one reaching into the years before and after.
struct BenchKeys {
    CL_Repart* monthly;
    CL_Repart* wide;
};
BenchKeys benchTreasuryKeys();

// What the treasury window gives a computed farm before its table is built: a record
// with value keys for every line it spreads, small equipment, overdraft and placement
// settings and an initial treasury.
void prepareBenchTreasury(CL_Agriculteur& farm, const BenchKeys& keys);

// A quantity scenario over the products of every crop, A no change, B up a fifth, C
// down a fifth, made for the data set: the yields move the farm's whole account, as a
// user's scenario would.
CL_Tendance* harvestScenario();

// A frequency table of outcome letters (A 30, B 40, C 30 %) and the Monte Carlo
// request drawing `draws` times the element from it, without a fresh seed.
struct BenchDraws {
    OwnedList<CL_Frequence> tables;
    tarvel::variation::MonteCarloRequest request;
    BenchDraws(const CL_Elt& element, int draws);
    BenchDraws(const BenchDraws&) = delete;
    BenchDraws& operator=(const BenchDraws&) = delete;
};
