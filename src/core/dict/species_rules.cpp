#include "dict/species_rules.h"

#include <cmath>
#include <cstdlib>

#include "common/text.h"

namespace tarvel::dict {

int wholePart(const std::string& text) {
    const std::string t = tarvel::text::trimmed(text);
    if (t.empty()) return 0;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end == t.c_str() || !std::isfinite(v) || std::fabs(v) > 2.0e9) return 0;
    return static_cast<int>(std::trunc(v));
}

void readSpeciesRow(const SpeciesRow& row, CL_Espece& species) {
    species.Nom = row.name;
    species.DebAmor = wholePart(row.debAmor);
    species.DurAmor = wholePart(row.durAmor);
    bool ended = false;
    for (int j = 0; j < CL_Espece::kMaxPhases; ++j) {
        const std::string cell = j < static_cast<int>(row.phases.size()) ? row.phases[j] : std::string();
        if (ended || tarvel::text::trimmed(cell).empty()) {
            ended = true;
            species.Phase[j] = 0;
        } else {
            species.Phase[j] = wholePart(cell);
        }
    }
    species.NbPhase = CL_Espece::kMaxPhases;
    for (int j = 0; j < CL_Espece::kMaxPhases; ++j)
        if (species.Phase[j] == 0) {
            species.NbPhase = j;
            break;
        }
}

std::vector<SpeciesRowIssue> checkSpeciesRow(SpeciesRow& row) {
    using K = SpeciesRowIssue::Kind;
    std::vector<SpeciesRowIssue> issues;
    if (tarvel::text::trimmed(row.name).empty()) issues.push_back({K::PasEsp, true});
    if (tarvel::text::trimmed(row.debAmor).empty()) issues.push_back({K::PasDebAmor, true});
    if (tarvel::text::trimmed(row.durAmor).empty()) {
        row.durAmor = "100";
        issues.push_back({K::Dur100, false});
    }
    if (row.phases.empty()) row.phases.resize(CL_Espece::kMaxPhases);
    if (wholePart(row.phases[0]) != 1) {
        row.phases[0] = "1";
        issues.push_back({K::MisA1, false});
    }
    CL_Espece read;
    readSpeciesRow(row, read);
    for (int k = 1; k < CL_Espece::kMaxPhases && read.Phase[k] != 0; ++k)
        if (read.Phase[k - 1] >= read.Phase[k]) issues.push_back({K::Incoherent, true});
    return issues;
}

}  // namespace tarvel::dict
