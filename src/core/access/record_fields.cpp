#include "access/record_fields.h"

#include <cmath>

namespace tarvel::access {

long long characterCode(char c) { return static_cast<unsigned char>(c); }

std::string characterCodeText(char c) { return std::to_string(characterCode(c)); }

char characterOfCode(long long code, char fallback) {
    if (code < 1 || code > 255) return fallback;
    return static_cast<char>(static_cast<unsigned char>(code));
}

long long wholeNumber(double value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<long long>(std::round(value));
}

void setVatNumber(RowWriter& row, const DataSet& data, const CL_Tva* tva, int number) {
    const int no = tva ? tva->No : number;
    if (data.V_Tva.trouve(no))
        row.setInt("NoTva", no);
    else
        row.setNull("NoTva");
}

int vatNumberOf(const RowReader& row) { return static_cast<int>(row.getInt("NoTva", -1)); }

}  // namespace tarvel::access
