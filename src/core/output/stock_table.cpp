#include "output/stock_table.h"

#include <vector>

#include "common/CL_Trad.h"
#include "farm/farm_sections.h"
#include "forms/cell_texts.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"

namespace tarvel::output {

namespace {

constexpr int kYears = 10;

std::string stockText(float v, int decimals) { return v == 0 ? std::string() : forms::Aff(v, decimals); }

}  // namespace

CellTable stockTable(const CL_Agriculteur& farm, int decimals) {
    // Tab11 holds the product's stock value at each balance date, the opening first;
    // the value at the end of the last year starts no simulated year and is not shown.
    std::vector<const CL_QuanVal*> stocked;
    if (farm.Resultat && farm.Resultat->QVProduit)
        for (const CL_QuanVal* line : *farm.Resultat->QVProduit) {
            if (!line) continue;
            for (int j = 0; j < kYears; ++j)
                if (line->Tab11[j] > 0) {
                    stocked.push_back(line);
                    break;
                }
        }

    CellTable t(kYears + 1, static_cast<int>(stocked.size()) + 2);
    const int an0 = farm.firstYear();
    for (int j = 0; j < kYears; ++j) t.setCell(j + 1, 0, farm::yearTitle(an0 + j));
    float totals[kYears] = {};
    int row = 1;
    for (const CL_QuanVal* line : stocked) {
        t.setCell(0, row, line->Item ? line->Item->Nom : std::string());
        for (int j = 0; j < kYears; ++j) {
            t.setCell(j + 1, row, stockText(line->Tab11[j], decimals));
            totals[j] += line->Tab11[j];
        }
        ++row;
    }
    t.setCell(0, row, messageOr("TForme01Frm", "L_Total", "Total"));
    for (int j = 0; j < kYears; ++j) t.setCell(j + 1, row, stockText(totals[j], decimals));
    return t;
}

}  // namespace tarvel::output
