#pragma once

// Builds a large synthetic data set in the program-wide vectors: a realistic
// dictionary, `farms` farms with rows of every common kind, one in ten a variant
// of another, and a set of them all.
void buildSyntheticData(int farms);
