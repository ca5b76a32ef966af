#pragma once

#include "tree_model.h"

struct CL_Agriculteur;
struct DataSet;

// Fills the tree with the element dictionary of a data set bound to the farm: all
// elements, or those the farm has something for. Each node owns a copy of its
// element. The tree's tag is left as it is.
void RemplirTVDico(tarvel::platform::TreeModel& tree, DataSet& data, CL_Agriculteur* farm, bool all);
