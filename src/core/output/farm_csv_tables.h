#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/keyed_texts.h"
#include "output/output_dispatch.h"

class CL_Excel;
class CL_Trad;
struct CL_Agriculteur;
struct CL_AgriRes;
struct CL_Elt;
struct CL_EtatSortie;
struct DataSet;

// The result tables of a computed farm, written into the open file of the spreadsheet
// writer as its results record stands. Nothing is written when no file is open or the
// farm has no results. Titles and row labels come from the texts given, so that the
// file follows the language of the program.
namespace tarvel::output {

// The titles and row labels of the tables (section "CL_Excel" of the message table).
// Made without a table they are the French texts the tables always had.
class FarmTableTexts {
public:
    static constexpr std::string_view kSection = "CL_Excel";

    FarmTableTexts();
    // From the message table of the translation object; French for a key it lacks,
    // and for every key without one.
    explicit FarmTableTexts(const CL_Trad* trad);

    // The text of a key ("L_Marge"...); "?" for a key the section lacks.
    const std::string& operator[](std::string_view key) const;
    // The French text of a key, as the file wrote it before any table; empty for an unknown key.
    static std::string_view french(std::string_view key);

    static std::span<const std::string_view> messageKeys();

private:
    KeyedTexts texts_;
};

// Works the income statement, private balance and balance sheet out again from the
// record (the calculation's own step); the account tables call it first.
using AccountsRecompute = std::function<void(CL_AgriRes&, CL_Agriculteur&)>;
// Binds an element of an output state to the farm's figures.
using ElementBinder = std::function<void(CL_Elt&)>;

void EcrireQuantites(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const FarmTableTexts& t);
void EcrireRecDep(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const FarmTableTexts& t);
void EcrireRecDepGP(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const FarmTableTexts& t);
void EcrireSynthese(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const FarmTableTexts& t);
void EcrireCompteResultat(CL_Excel& x, const DataSet& data, CL_Agriculteur& farm, const FarmTableTexts& t,
                          const AccountsRecompute& recompute);
// Without farm heading. A line held from the opening gives its ten year-end values, so
// that each falls under its own year.
void EcrireBilan(CL_Excel& x, const DataSet& data, CL_Agriculteur& farm, const FarmTableTexts& t);
void EcrireSoldePrive(CL_Excel& x, const DataSet& data, CL_Agriculteur& farm, const FarmTableTexts& t,
                      const AccountsRecompute& recompute);
void EcrireExternalites(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const FarmTableTexts& t);
void EcritTableurFinances(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const FarmTableTexts& t);
void EcritTableurImmo(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const FarmTableTexts& t);
void EcrireTva(CL_Excel& x, const DataSet& data, const CL_Agriculteur& farm, const FarmTableTexts& t);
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
                    const FarmTableTexts& t, const AccountsRecompute& recompute);

}  // namespace tarvel::output
