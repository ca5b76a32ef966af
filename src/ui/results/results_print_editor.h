#pragma once

#include <string>

#include "output/quantity_printout.h"
#include "output/statement.h"
#include "tree_model.h"

struct CL_Categorie;
struct CL_EtatSortie;
struct DataSet;
template <class T>
class CL_Vecteur;

// What the printout windows of the results read without a widget: the quantity
// printouts put into the statements' layout, and the tree of the output-state picker.
namespace tarvel::ui {

// A quantity printout as a statement of ten year columns: each row keeps its kind,
// title, unit, decimals and indent, its ten values go under the ten years and its
// colour into the statements' colour values.
output::Statement quantityStatement(const output::QuantityPrintout& printout);

// The output-state picker's tree: each category of output states, with its states
// below it (their node carries the state) and the "[...]" node that stands for a new one.
inline constexpr const char* kNewEntryNode = "[...]";
void fillOutputStateTree(platform::TreeModel& tree, const DataSet& data);
// Such a tree of any categories and states (a state's category is its pointer, or its
// number when the pointer is not set).
void fillCategoryStateTree(platform::TreeModel& tree, const CL_Vecteur<CL_Categorie>& categories,
                           const CL_Vecteur<CL_EtatSortie>& states);
// The state a double click on a node prints: none for no node, a category or "[...]".
CL_EtatSortie* outputStateOfNode(const platform::TreeNode* node);

}  // namespace tarvel::ui
