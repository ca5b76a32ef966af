#pragma once

#include <string>

#include "model/CL_Frequence.h"
#include "model/OwnedList.h"
#include "variation/monte_carlo.h"

struct CL_Elt;

// Builds a large synthetic data set in the program-wide vectors: a realistic
// dictionary, `farms` farms with rows of every common kind, one in ten a variant
// of another, and a set of them all.
void buildSyntheticData(int farms);

// Reads a copy of the demonstration data file as the program opens it; false, with
// the reason in error, when it cannot.
bool openDemoFile(std::string& error, const char* folderName);

// A frequency table of outcome letters (A 30, B 40, C 30 %) and the Monte Carlo
// request drawing `draws` times the element from it, without a fresh seed.
struct BenchDraws {
    OwnedList<CL_Frequence> tables;
    tarvel::variation::MonteCarloRequest request;
    BenchDraws(const CL_Elt& element, int draws);
    BenchDraws(const BenchDraws&) = delete;
    BenchDraws& operator=(const BenchDraws&) = delete;
};
