#pragma once

#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "access/access_run.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

// A record described column by column, as the tables hold it: one writer and one
// reader serve every table of that shape.
namespace tarvel::access {

// A one-letter code travels as its character's code: the decimal text in a text
// column ("68" for 'D'), the number in an integer column (69 for 'E').
std::string characterCodeText(char c);
long long characterCode(char c);
// The character of a code read back; a code no character has (outside 1..255)
// gives the fallback.
char characterOfCode(long long code, char fallback);

// The whole number an integer column keeps of a real: rounded half away from zero
// (0 for what is not finite). setWholeNumber writes it, as a real when no 64-bit
// integer holds it.
double wholeNumber(double value);
void setWholeNumber(RowWriter& row, std::string_view column, double value);

// A VAT link goes as the rate's number, NULL when the record has no rate the data
// set holds; NULL reads back as -1 with no rate.
void setVatNumber(RowWriter& row, const DataSet& data, const CL_Tva* tva, int number);
int vatNumberOf(const RowReader& row);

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
    int ifNull = 0;     // the whole number an empty column gives

    constexpr Field(const char* c, int R::*m, int whenNull = 0) : column(c), integer(m), ifNull(whenNull) {}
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
            case FieldForm::WholeNumber: setWholeNumber(row, f.column, record.*f.real); break;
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
                    record.*f.integer = row.getInt(f.column, f.ifNull);
                else if (f.real)
                    record.*f.real = row.getFloat(f.column);
                else
                    record.*f.text = row.getText(f.column);
                break;
            case FieldForm::IfPresent:
                if (!row.isNull(f.column)) record.*f.text = row.getText(f.column);
                break;
            case FieldForm::WholeNumber: record.*f.real = std::round(row.getFloat(f.column)); break;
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

}  // namespace tarvel::access
