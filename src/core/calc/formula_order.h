#pragma once

#include <string>
#include <vector>

struct CL_Agriculteur;
struct CL_Formule;
struct CL_Prog;
struct DataSet;
class CL_Compil;

namespace tarvel {
class ErrorLog;
}

namespace tarvel::calc {

struct CalculationContext;

// The calculation of a farm gives the values of a year in a fixed order: the items'
// formulas section by section, each section's totals after its formulas, then VAT,
// cash, accounts and indicators. The products' values of every year are made once,
// in the first year: those of the sales plan, then those of the stock policies, then
// the product formulas line after line, then the products' totals. A formula that
// reads an element of the same year given later in that order, or given from its own
// section (a product formula: from its own line or a later one), reads it unfinished:
// it cannot be computed. Earlier years, and what the calculation gives before the
// years (quantities, prices, schedules, areas, herds), are always there.

// The elements year `year`'s program of the formula line `line` of `section` (the
// sections of item_formulas.h) of `farm` would read before the calculation gives them,
// as a formula names them ("Compte de résultat:Total charges", a TOTAL of a category),
// each once, in the order met; none for another section. A line not yet in its
// section is read after those that are.
std::vector<std::string> lateReferences(CL_Compil& compiler, const DataSet& data, const CL_Agriculteur& farm,
                                        const CL_Formule& line, const CL_Prog& prog, int section, int year);

// The message that names the formula, the year and the element it cannot read, on
// two lines.
std::string lateReferenceMessage(const std::string& formula, int calendarYear, const std::string& element);
// The same for a formula line of a farm and a year of its simulation (0 to 9).
std::string lateReferenceMessage(const CL_Agriculteur& farm, const CL_Formule& line, int year,
                                 const std::string& element);

// Every formula of the context's farm that reads an element too early, one line of
// the context's log per formula and element (the first year that does), the log shown
// when it gets a line it did not hold. True when a formula does.
bool reportLateReferences(const CalculationContext& c);

// The late-reference lines into a log: each it does not hold yet, in order; the log
// shown when it got one.
void tellLateReferences(ErrorLog& log, const std::vector<std::string>& lines);

}  // namespace tarvel::calc
