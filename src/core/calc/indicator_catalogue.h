#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dict/category_rules.h"
#include "model/CL_Categorie.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Vecteur.h"

struct DataSet;

class CL_Compil;

// The indicators' catalogue without any window: names, new indicators and copies,
// renaming, the copy of a category with its indicators, cleaning, the order taken
// from the manager's tree, and compiling and evaluating one indicator. What writes
// an indicator of the data set (its name, program, order) announces it as a store of
// indicators.
namespace tarvel::calc {

using tarvel::dict::CategoryNameCheck;

// The trimmed name may be given: not empty and no indicator of the vector, in any
// category, has exactly that name (case counts).
CategoryNameCheck checkIndicatorName(const CL_Vecteur<CL_Indicateur>& indicators, const std::string& name);

// A new indicator named `name` (trimmed) of `category`: empty program, deletable.
// It is not in the vector: the caller inserts it once the user keeps it.
std::unique_ptr<CL_Indicateur> newIndicator(const std::string& name, CL_Categorie* category);

// A copy of `source` named `name` (trimmed): same category, a copy of its program,
// no notes, no values, deletable. Not inserted either.
std::unique_ptr<CL_Indicateur> copyIndicator(const CL_Indicateur& source, const std::string& name);

// Enters a kept indicator into the data set's under the next free number.
CL_Indicateur* insertIndicator(DataSet& data, std::unique_ptr<CL_Indicateur> indicator);

// Renames an indicator of the data set when the name may be given (the indicator's own
// name may not: renaming to the same name changes nothing and answers AlreadyGiven).
CategoryNameCheck renameIndicator(DataSet& data, CL_Indicateur& indicator, const std::string& name);

// Copies of the indicators of `source`, in order, under their own names, linked to
// `target`, deletable, inserted into the data set's under new numbers. Their
// references in formulas stay distinct: a reference names the category. The number
// copied.
int copyCategoryIndicators(DataSet& data, const CL_Categorie* source, CL_Categorie* target);

// The indicators of `category` that nothing uses (Supprimable as last marked), removed
// from the data set's and deleted, as one removal; the number deleted.
int cleanCategoryIndicators(DataSet& data, const CL_Categorie* category);

// The order shown by the manager's tree: each category with its indicators, top down.
struct IndicatorTreeOrder {
    CL_Categorie* category = nullptr;
    std::vector<CL_Indicateur*> indicators;
};
// Puts the data set's indicator categories and indicators in the tree's order from
// their first positions; what the tree does not show follows in its former order.
void orderIndicatorsLike(DataSet& data, const std::vector<IndicatorTreeOrder>& tree);

// Compiles `text` for an indicator of the data set (or one not entered yet): on
// success its program is replaced by the compilation (text included) and its Compile
// mark set; on failure (the compiler's error log says why) the indicator is unchanged
// and the answer false. The former program is deleted, or handed to `former` when
// given.
bool compileIndicator(DataSet& data, CL_Compil& compiler, CL_Indicateur& indicator, const std::string& text,
                      std::unique_ptr<CL_Prog>* former = nullptr);
// The indicator back to what it had before a compilation was kept: its program (when
// one is given), its ten values and its Compile mark.
void restoreIndicator(DataSet& data, CL_Indicateur& indicator, std::unique_ptr<CL_Prog> program,
                      const float (&values)[10], char compile);

// Evaluates the indicator's program for the ten years into its values; false when
// the evaluation reported an error.
bool evaluateIndicator(CL_Compil& compiler, CL_Indicateur& indicator);

}  // namespace tarvel::calc
