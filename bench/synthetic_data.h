#pragma once

#include <string>

// Builds a large synthetic data set in the program-wide vectors: a realistic
// dictionary, `farms` farms with rows of every common kind, one in ten a variant
// of another, and a set of them all.
void buildSyntheticData(int farms);

// Reads a copy of the demonstration data file as the program opens it; false, with
// the reason in error, when it cannot.
bool openDemoFile(std::string& error, const char* folderName);
