#include "dict/species_rules.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "common/text.h"
#include "dict/activity_rules.h"
#include "model/DataSet.h"

namespace tarvel::dict {

int wholePart(const std::string& text) {
    const std::string t = tarvel::text::trimmed(text);
    if (t.empty()) return 0;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end == t.c_str() || !std::isfinite(v) || std::fabs(v) > 2.0e9) return 0;
    return static_cast<int>(std::trunc(v));
}

namespace {

void readRow(const SpeciesRow& row, CL_Espece& species) {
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

}  // namespace

void readSpeciesRow(DataSet& data, const SpeciesRow& row, CL_Espece& species) {
    readRow(row, species);
    data.announceStore(model::StoreKind::DictionaryRecord);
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
        row.phases[0] = '1';
        issues.push_back({K::MisA1, false});
    }
    CL_Espece read;
    readRow(row, read);
    for (int k = 1; k < CL_Espece::kMaxPhases && read.Phase[k] != 0; ++k)
        if (read.Phase[k - 1] >= read.Phase[k]) issues.push_back({K::Incoherent, true});
    return issues;
}

bool speciesNameFree(const CL_Vecteur<CL_Espece>& species, const std::string& name) {
    const std::string n = tarvel::text::trimmed(name);
    if (n.empty()) return false;
    for (const CL_Espece* e : species)
        if (e->Nom == n) return false;
    return true;
}

CL_Espece* createSpecies(DataSet& data, const std::string& name) {
    if (!speciesNameFree(data.V_Espece, name)) return nullptr;
    auto made = std::make_unique<CL_Espece>();
    made->Nom = tarvel::text::trimmed(name);
    CL_Espece* entered = made.release();
    data.V_Espece.insNouveau(entered);
    data.announceStore(model::StoreKind::DictionaryRecord);
    return entered;
}

bool renameSpecies(DataSet& data, CL_Espece& species, const std::string& name) {
    if (!speciesNameFree(data.V_Espece, name)) return false;
    species.Nom = tarvel::text::trimmed(name);
    data.announceStore(model::StoreKind::DictionaryRecord);
    return true;
}

CL_Espece* copySpecies(DataSet& data, const CL_Espece* source, const std::string& name) {
    if (!source || !speciesNameFree(data.V_Espece, name)) return nullptr;
    auto copy = std::make_unique<CL_Espece>(*source);
    copy->Nom = tarvel::text::trimmed(name);
    CL_Espece* made = copy.release();
    data.V_Espece.insNouveau(made);
    data.announceStore(model::StoreKind::DictionaryRecord);
    copyActivities(
        data, data.V_Perenne, [source](const CL_Atelier& a) { return a.Espece == source; },
        [made](CL_Atelier& copy) {
            copy.Espece = made;
            copy.NoEspece = made->No;
        });
    return made;
}

CL_Atelier* copyPerennial(DataSet& data, const CL_Atelier& source, const std::string& name) {
    auto copy = std::make_unique<CL_Atelier>(source);
    copy->Nom = tarvel::text::trimmed(name);
    copy->Supprimable = 1;
    CL_Atelier* made = copy.release();
    data.V_Perenne.insNouveau(made);
    data.announceStore(model::StoreKind::DictionaryRecord);
    return made;
}

CL_Atelier* createPerennial(DataSet& data, const std::string& name, CL_Espece* species) {
    CL_Vecteur<CL_Atelier>& perennials = data.V_Perenne;
    const std::string n = tarvel::text::trimmed(name);
    if (!species || n.empty()) return nullptr;
    for (const CL_Atelier* a : perennials)
        if (a->Nom == n) return nullptr;
    auto a = std::make_unique<CL_Atelier>();
    a->Nom = n;
    a->Nature = 16;
    a->Espece = species;
    a->NoEspece = species->No;
    a->DebAmor = species->DebAmor;
    a->DurAmor = species->DurAmor;
    a->NbPhase = species->NbPhase + 1;
    a->Supprimable = 1;
    CL_Atelier* made = a.release();
    perennials.insNouveau(made);
    data.announceStore(model::StoreKind::DictionaryRecord);
    return made;
}

bool periodsOutOfStep(const CL_Atelier& perennial) {
    return perennial.Espece && perennial.NbPhase != perennial.Espece->NbPhase + 1;
}

}  // namespace tarvel::dict
