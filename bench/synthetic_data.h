#pragma once

// Builds a large synthetic data set in the program-wide vectors: a realistic
// dictionary and `farms` farms with rows of every common kind.
void buildSyntheticData(int farms);
