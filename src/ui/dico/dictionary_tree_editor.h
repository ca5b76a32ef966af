#pragma once

#include "tree_model.h"

struct CL_Agriculteur;
struct DataSet;

// Fills the tree with the element dictionary bound to the farm: all elements, or
// those the farm has something for. The tree owns the elements of its group nodes.
void RemplirTVDico(tarvel::platform::TreeModel& tree, CL_Agriculteur* farm, bool all);
// The same with the elements of a data set's dictionary; the tree's tag is left as it is.
void RemplirTVDico(tarvel::platform::TreeModel& tree, DataSet& data, CL_Agriculteur* farm, bool all);
