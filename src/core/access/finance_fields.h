#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "access/finance_steps.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"

// The farms' finance records described column by column: one writer and one reader
// serve every table whose rows are a farm's records of one kind.
namespace tarvel::access::finance {

// How a member travels in its column: as its type does (a whole number, a real, a
// text), or in one of the other forms.
enum class FieldForm {
    Plain,
    IfPresent,    // a text read back only from a column that is not empty
    WholeNumber,  // a real kept in an integer column
    CodeText,     // a letter as its character code, in a text column
    Code,         // a letter as its character code, in an integer column
    Vat,          // a VAT rate's number and link (setVatNumber, vatNumberOf)
};

template <class R>
struct Field {
    const char* column;
    FieldForm form = FieldForm::Plain;
    int R::*integer = nullptr;
    float R::*real = nullptr;
    std::string R::*text = nullptr;
    char R::*letter = nullptr;
    CL_Tva* R::*rate = nullptr;
    char fallback = 0;  // the letter an empty or unknown code gives

    constexpr Field(const char* c, int R::*m) : column(c), integer(m) {}
    constexpr Field(const char* c, float R::*m, FieldForm f = FieldForm::Plain) : column(c), form(f), real(m) {}
    constexpr Field(const char* c, std::string R::*m, FieldForm f = FieldForm::Plain)
        : column(c), form(f), text(m) {}
    constexpr Field(const char* c, char R::*m, FieldForm f, char ifNone)
        : column(c), form(f), letter(m), fallback(ifNone) {}
    constexpr Field(const char* c, int R::*number, CL_Tva* R::*link)
        : column(c), form(FieldForm::Vat), integer(number), rate(link) {}
};

// The columns in the order given, for a SELECT: "Nom, Montant, ...".
template <class R>
std::string columnList(std::span<const Field<R>> fields) {
    std::string list;
    for (const Field<R>& f : fields) list += (list.empty() ? "" : ", ") + std::string(f.column);
    return list;
}

template <class R>
void writeFields(RowWriter& row, const DataSet& data, const R& record,
                 std::type_identity_t<std::span<const Field<R>>> fields) {
    for (const Field<R>& f : fields) {
        switch (f.form) {
            case FieldForm::Plain:
            case FieldForm::IfPresent:
                if (f.integer)
                    row.setInt(f.column, record.*f.integer);
                else if (f.real)
                    row.setReal(f.column, record.*f.real);
                else
                    row.setText(f.column, record.*f.text);
                break;
            case FieldForm::WholeNumber: row.setInt(f.column, wholeNumber(record.*f.real)); break;
            case FieldForm::CodeText: row.setText(f.column, characterCodeText(record.*f.letter)); break;
            case FieldForm::Code: row.setInt(f.column, characterCode(record.*f.letter)); break;
            case FieldForm::Vat: setVatNumber(row, data, record.*f.rate, record.*f.integer); break;
        }
    }
}

// The columns are read in the order given: the first faulty one is the one told.
template <class R>
void readFields(const RowReader& row, const DataSet& data, R& record,
                std::type_identity_t<std::span<const Field<R>>> fields) {
    for (const Field<R>& f : fields) {
        switch (f.form) {
            case FieldForm::Plain:
                if (f.integer)
                    record.*f.integer = static_cast<int>(row.getInt(f.column));
                else if (f.real)
                    record.*f.real = row.getFloat(f.column);
                else
                    record.*f.text = row.getText(f.column);
                break;
            case FieldForm::IfPresent:
                if (!row.isNull(f.column)) record.*f.text = row.getText(f.column);
                break;
            case FieldForm::WholeNumber:
                record.*f.real = static_cast<float>(wholeNumber(row.getReal(f.column)));
                break;
            case FieldForm::CodeText:
            case FieldForm::Code:
                record.*f.letter = characterOfCode(row.getInt(f.column, f.fallback), f.fallback);
                break;
            case FieldForm::Vat:
                record.*f.integer = vatNumberOf(row);
                record.*f.rate = data.V_Tva.trouve(record.*f.integer);
                break;
        }
    }
}

// A table whose rows are the records of one list of each farm, keyed by the farm
// and NoItem, the other columns described by fields.
template <class R>
struct FarmTable {
    const char* name;
    CL_Vecteur<R> CL_Agriculteur::*records;
    std::span<const Field<R>> fields;
    // The NoItem of a record: null for its rank in the farm's list.
    int (*itemNumber)(const R&) = nullptr;
};

template <class R>
void writeFarmTable(ExportRun& run, const FarmTable<R>& table) {
    RowWriter row(run, table.name);
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        int rank = 0;
        for (const R* record : farm->*table.records) {
            row.setInt("NoAgri", farm->No).setInt("NoItem", table.itemNumber ? table.itemNumber(*record) : rank++);
            writeFields(row, run.data, *record, table.fields);
            row.post();
        }
    }
}

// Visits each row of the query whose NoAgri names a farm, with that farm; a row
// naming none is reported and left out.
template <class Visit>
void forEachFarmRow(ImportRun& run, const std::string& sql, std::string_view table, Visit visit) {
    RowReader row(run, sql);
    if (!row.ok()) return;
    const FarmIndex farms(run.data);
    while (!run.failed() && row.next())
        if (CL_Agriculteur* farm = farmOfRow(run, farms, row, table)) visit(*farm, row);
}

// The records come back in the order of their farm and NoItem, each numbered by
// its position in the farm's list.
template <class R>
void readFarmTable(ImportRun& run, const FarmTable<R>& table) {
    forEachFarmRow(run,
                   "SELECT NoAgri, NoItem, " + columnList(table.fields) + " FROM " + table.name +
                       " ORDER BY NoAgri, NoItem",
                   table.name, [&](CL_Agriculteur& farm, const RowReader& row) {
                       readFields(row, run.data, appendAtPosition(farm.*table.records), table.fields);
                   });
}

}  // namespace tarvel::access::finance
