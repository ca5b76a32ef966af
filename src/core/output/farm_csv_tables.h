#pragma once

#include <functional>
#include <vector>

#include "output/output_dispatch.h"

class CL_Excel;
struct CL_Agriculteur;
struct CL_AgriRes;
struct CL_Elt;
struct CL_EtatSortie;
struct DataSet;

// The result tables of a computed farm, written into the open file of the spreadsheet
// writer as its results record stands. Nothing is written when no file is open or the
// farm has no results. The texts are the file's own, in French whatever the language.
namespace tarvel::output {

// Works the income statement, private balance and balance sheet out again from the
// record (the calculation's own step); the account tables call it first.
using AccountsRecompute = std::function<void(CL_AgriRes&, CL_Agriculteur&)>;
// Binds an element of an output state to the farm's figures.
using ElementBinder = std::function<void(CL_Elt&)>;

void EcrireQuantites(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm);
void EcrireRecDep(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm);
void EcrireRecDepGP(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm);
void EcrireSynthese(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm);
void EcrireCompteResultat(CL_Excel& x, const DataSet& data, CL_Agriculteur& farm, const AccountsRecompute& recompute);
// Without farm heading. A line held from the opening gives its ten year-end values, so
// that each falls under its own year.
void EcrireBilan(CL_Excel& x, const DataSet& data, CL_Agriculteur& farm);
void EcrireSoldePrive(CL_Excel& x, const DataSet& data, CL_Agriculteur& farm, const AccountsRecompute& recompute);
void EcrireExternalites(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm);
void EcritTableurFinances(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm);
void EcritTableurImmo(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm);
void EcrireTva(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm);
// The elements of an output state: layout lines give blank lines and titles, every
// other element is bound first and written with its values (its name alone without).
void EcritTableurEtat(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, CL_EtatSortie& state,
                      const ElementBinder& bind);

// The comparison of a series: the date heading (no farm), the series' name, the years
// from firstYear, then its rows (layout lines as blank lines and titles, the others with
// the values they are bound to). Nothing when no file is open.
void EcrireComparaison(CL_Excel& x, const CL_EtatSortie& series, const std::vector<const CL_Elt*>& rows,
                       int firstYear);

// One table of the results window into the open file; the caller closes the file and
// says when it could not be written in full.
void writeFarmTable(SpreadsheetTable table, CL_Excel& x, const DataSet& data, CL_Agriculteur& farm,
                    const AccountsRecompute& recompute);

}  // namespace tarvel::output
