#include "output/crop_allocation.h"

#include <vector>

#include "common/CL_Trad.h"
#include "common/year_rows.h"
#include "farm/farm_sections.h"
#include "forms/cell_texts.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"

namespace tarvel::output {

namespace {

constexpr int kYears = 10;

constexpr std::string_view kAllocationKeys[] = {"L_TotCulture", "L_Derobee", "L_TotDerobee", "L_Perenne",   "L_TotPerenne",
                                                "L_Pluri",      "L_TotPluri", "L_Assol",      "L_TotSurface"};

// One line of the table: its name and its ten yearly areas.
struct AreaLine {
    const std::string* name;
    const float* areas;
};

struct Split {
    std::vector<AreaLine> main, catchCrops;
};

bool isCatchCrop(const CL_Atelier* activity) { return activity && activity->Derobe == 1; }

const std::string& activityName(const CL_Atelier* activity) {
    static const std::string none;
    return activity ? activity->Nom : none;
}

// The rows (crop rows or plantings) with their yearly areas, catch crops apart.
template <class Row>
Split splitRows(const CL_Vecteur<Row>& rows, float (Row::*areas)[kYears]) {
    Split s;
    for (const Row* v : rows) {
        if (!v) continue;
        (isCatchCrop(v->Atelier) ? s.catchCrops : s.main).push_back({&activityName(v->Atelier), v->*areas});
    }
    return s;
}

int blockRows(const Split& s) {
    int n = 0;
    if (!s.main.empty()) n += static_cast<int>(s.main.size()) + 1;
    if (!s.catchCrops.empty()) n += static_cast<int>(s.catchCrops.size()) + 2;
    return n;
}

// The areas' rows: a zero area left blank.
class Writer : public YearRows {
public:
    Writer(CellTable& t, int decimals) : YearRows(t, kYears, decimals, &forms::Aff) {}

    // The lines one row each, then their total, which is added to `sums` when given.
    void lines(const std::vector<AreaLine>& lines, const std::string& totalLabel, float* sums) {
        float total[kYears] = {};
        for (const AreaLine& line : lines) {
            values(*line.name, line.areas);
            for (int j = 0; j < kYears; ++j) total[j] += line.areas[j];
        }
        values(totalLabel, total);
        if (sums)
            for (int j = 0; j < kYears; ++j) sums[j] += total[j];
    }

    void block(const std::string* heading, const Split& s, const std::string& totalLabel,
               const CropAllocationTexts& texts, float* grandTotal) {
        if (s.main.empty() && s.catchCrops.empty()) return;
        if (heading) title(*heading);
        if (!s.main.empty()) lines(s.main, totalLabel, grandTotal);
        if (!s.catchCrops.empty()) {
            title(texts.catchCrops);
            // Catch crops share the ground of a main crop: they stay out of the grand total.
            lines(s.catchCrops, texts.catchCropsTotal, nullptr);
        }
    }
};

}  // namespace

void CalculAssol(CL_Verger& planting, int firstYear) {
    for (int j = 0; j < kYears; ++j) {
        const int year = firstYear + j;
        planting.SurfaceAn[j] = planting.AnPlant <= year && year < planting.AnArr ? planting.Surface : 0.0f;
        planting.Phase[j] = -1;
    }
}

void CropAllocationTexts::TexteChaine(CL_Trad& trad) {
    std::string* fields[] = {&cropsTotal,      &catchCrops,   &catchCropsTotal,   &perennials,
                             &perennialsTotal, &pluriannuals, &pluriannualsTotal, &title, &grandTotal};
    static_assert(std::size(fields) == std::size(kAllocationKeys));
    for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = trad.TrouveTexte(kSection, kAllocationKeys[i]);
    crops = trad.TrouveTexte("CL_Trad", "L_Culture");
}

std::span<const std::string_view> CropAllocationTexts::messageKeys() { return kAllocationKeys; }

CellTable cropAllocationTable(const CL_Agriculteur& farm, int decimals, const CropAllocationTexts& texts) {
    const Split crops = splitRows(farm.Assolement, &CL_Valeur::Valeur);
    const Split perennials = splitRows(farm.LesPerennes, &CL_Verger::SurfaceAn);
    const Split pluriannuals = splitRows(farm.LesVivriers, &CL_Verger::SurfaceAn);

    // The heading row, the block headings and rows, the grand total, two empty rows.
    int rows = 2;
    for (const Split* s : {&crops, &perennials, &pluriannuals})
        if (!s->main.empty() || !s->catchCrops.empty()) rows += 1 + blockRows(*s);
    CellTable t(kYears + 1, rows + 2);

    const int an0 = farm.firstYear();
    for (int j = 0; j < kYears; ++j) t.setCell(j + 1, 0, farm::yearTitle(an0 + j));

    float grandTotal[kYears] = {};
    Writer w(t, decimals);
    w.block(&texts.crops, crops, texts.cropsTotal, texts, grandTotal);
    w.block(&texts.perennials, perennials, texts.perennialsTotal, texts, grandTotal);
    w.block(&texts.pluriannuals, pluriannuals, texts.pluriannualsTotal, texts, grandTotal);
    w.values(texts.grandTotal, grandTotal);
    return t;
}

}  // namespace tarvel::output
