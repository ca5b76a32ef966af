#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "calc/calculation_context.h"
#include "model/CL_Elt.h"
#include "output/chart.h"

struct CL_Agriculteur;
struct CL_EtatSortie;

// Farms compared side by side: one dictionary element over up to ten farms (a chart),
// or a comparison series over any number of farms (rows for the spreadsheet file or
// the printout). Each farm is computed through a calculation context of its own, the
// figures are copied at once, and the farm shown is computed again at the end.
namespace tarvel::calc {

inline constexpr int kMaxComparedFarms = 10;

// Why a comparison did nothing; each has its message.
enum class ComparisonRefusal { None, NoOtherFarm, TooManyFarms, NoFarm };

struct ComparisonMessage {
    std::string_view key;     // section "ResultatFrm"
    std::string_view french;  // the text while the tables have none
};
ComparisonMessage comparisonMessage(ComparisonRefusal refusal);

// A calculation context for a farm of the comparison.
using ContextOf = std::function<CalculationContext(CL_Agriculteur&)>;
// The progress: value out of maximum.
using ComparisonProgress = std::function<void(int value, int maximum)>;

struct ElementComparison {
    ComparisonRefusal refusal = ComparisonRefusal::None;
    std::string title;   // the element's name
    int firstYear = 0;   // the farms' first year, 1 when they differ, 0 without a farm
    std::vector<output::ChartSeries> series;  // one per farm that has the element
};

struct SeriesComparison {
    ComparisonRefusal refusal = ComparisonRefusal::None;
    // The rows in order: layout lines, a title per element, then a row per farm whose
    // values are its own copy (status letter 1 on the farm rows).
    std::vector<std::unique_ptr<CL_Elt>> rows;
    CL_Agriculteur* lastFarm = nullptr;  // the last farm computed: it gives the printout's years
    int firstYear = 0;                   // the first year of the farm shown

    std::vector<const CL_Elt*> rowPointers() const;
    std::vector<CL_Elt*> rowPointers();
};

// What comparisons keep from one to the next: the values made (LstValeurs) and the
// farms an element comparison computed since the results window was set up.
class FarmComparison {
public:
    // The window's set-up: no farm counts as computed any more.
    void setUp() { computed_.clear(); }
    // LibererComparaison.
    void LibererComparaison() { LstValeurs.clear(); }

    // ComparaisonAgri: the element (by nature, number and sub-number, as the first
    // element of the dictionary that matches it) over the checked farms, in order. A
    // farm is computed once per set-up; one without the element adds nothing.
    ElementComparison ComparaisonAgri(const std::vector<CL_Agriculteur*>& checked, const CL_Elt& key,
                                      const ContextOf& contextOf, const ComparisonProgress& progress = {});

    // ComparaisonSerie: every checked farm computed; per element of the series a title
    // and a row per farm; a farm without the element keeps ten zeros. `shown` is
    // computed again at the end.
    SeriesComparison ComparaisonSerie(const std::vector<CL_Agriculteur*>& checked, const CL_EtatSortie& series,
                                      CL_Agriculteur* shown, const ContextOf& contextOf,
                                      const ComparisonProgress& progress = {});

    // Kept per comparison (the last comparison's until the next one, or the window's
    // closing).
    std::vector<std::array<float, 10>> LstValeurs;

private:
    std::unordered_set<const CL_Agriculteur*> computed_;
};

}  // namespace tarvel::calc
