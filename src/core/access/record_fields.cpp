#include "access/record_fields.h"

#include <cmath>

namespace tarvel::access {

long long characterCode(char c) { return static_cast<unsigned char>(c); }

std::string characterCodeText(char c) { return std::to_string(characterCode(c)); }

char characterOfCode(long long code, char fallback) {
    if (code < 1 || code > 255) return fallback;
    return static_cast<char>(static_cast<unsigned char>(code));
}

double wholeNumber(double value) { return std::isfinite(value) ? std::round(value) : 0.0; }

void setWholeNumber(RowWriter& row, std::string_view column, double value) {
    const double whole = wholeNumber(value);
    if (std::fabs(whole) < 9.0e18)
        row.setInt(column, static_cast<long long>(whole));
    else
        row.setReal(column, whole);
}

void setVatNumber(RowWriter& row, const DataSet& data, const CL_Tva* tva, int number) {
    const int no = tva ? tva->No : number;
    if (data.V_Tva.trouve(no))
        row.setInt("NoTva", no);
    else
        row.setNull("NoTva");
}

int vatNumberOf(const RowReader& row) { return row.getInt("NoTva", -1); }

}  // namespace tarvel::access
