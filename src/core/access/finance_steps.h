#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "access/access_run.h"
#include "access/record_fields.h"
#include "model/CL_Vecteur.h"

struct CL_Agriculteur;
struct CL_Tva;
struct DataSet;

// The writers and readers of the farms' finance tables and of the sets of farms,
// under the names the exchange gives them, with the rules they share.
namespace tarvel::access::finance {

// The year column of the overdraft and small-equipment tables, spelled with its
// accented e (Windows-1252, as the schema names its columns).
inline constexpr const char* kYearColumn = "Ann\xE9"
                                           "e";

// Which summary list a summary step carries, and which outstanding list.
inline constexpr int kFinanceSummary = 140;
inline constexpr int kFixedAssetSummary = 141;
inline constexpr int kDebts = 159;
inline constexpr int kReceivables = 1590;

// The column conventions the finance tables follow (access/record_fields.h).
using access::characterCode;
using access::characterCodeText;
using access::characterOfCode;
using access::setVatNumber;
using access::vatNumberOf;
using access::wholeNumber;

// The number of an initial stock's cost-price row: quantities go under the
// product's number, cost prices under -(number + 1), so the table's key holds both.
inline int costPriceRowNumber(int product) { return -(product + 1); }
inline int productOfCostPriceRow(int rowNumber) { return -rowNumber - 1; }

// Reports a row left out, naming the table and why; counted with the skipped rows.
void reportSkippedRow(ImportRun& run, const std::string& text);

// The farm of the row's NoAgri; a row whose farm is missing is reported and gives null.
CL_Agriculteur* farmOfRow(ImportRun& run, const FarmIndex& farms, const RowReader& row, std::string_view table);

// The ten yearly values An1 .. An10 of a row; an empty column gives 0.
void readYears(const RowReader& row, float* values);
void writeYears(RowWriter& row, const float* values);

// Appends a new record numbered by its position in the vector.
template <class T>
T& appendAtPosition(CL_Vecteur<T>& records) {
    auto record = std::make_unique<T>();
    record->No = records.Nbelt;
    records.ins(record.get());
    return *record.release();
}

// Fixed assets, summary lines, variables.
void EcrireAgriImmo(ExportRun& run);
void EcrireAgriXXXGlobal(ExportRun& run, int kind);
void LireAgriVariable(ImportRun& run);
void LireAgriImmo(ImportRun& run);
void LireAgriXXXGlobal(ImportRun& run, std::string_view text, int kind);

// Loans, subsidies, placements, overdraft lines, small equipment.
void EcrireAgriEmpLT(ExportRun& run);
void EcrireAgriEmpCT(ExportRun& run);
void EcrireAgriSub(ExportRun& run);
void EcrireAgriPlact(ExportRun& run);
void EcrireAgriOccc(ExportRun& run);
void EcrireAgriPetit(ExportRun& run);
void LireAgriEmpLT(ImportRun& run);
void LireAgriEmpCT(ImportRun& run);
void LireAgriSub(ImportRun& run);
void LireAgriPlact(ImportRun& run);
void LireAgriOccc(ImportRun& run);
void LireAgriPetit(ImportRun& run);

// Receivables, debts, initial stocks, stock policies.
void EcrireAgriEnCours(ExportRun& run, int kind);
void EcrireAgriStockIni(ExportRun& run);
void EcrireAgriPolStock(ExportRun& run);
void LireAgriEnCoursCreance(ImportRun& run);
void LireAgriEnCoursDette(ImportRun& run);
void LireAgriStockIni(ImportRun& run);
void LireAgriPolStock(ImportRun& run);

// Sets of farms and their lines.
void EcrireEnsemble(ExportRun& run);
void EcrireEns_Eff(ExportRun& run);
void LireEnsemble(ImportRun& run);
void LireEnsEff(ImportRun& run);

// After an import: the next number of every farm vector this group fills goes past
// the highest number read, and so does that of every set's lines.
void raiseFinanceNextNumbers(DataSet& data);

}  // namespace tarvel::access::finance
