#include "calc/farm_comparison.h"

#include <algorithm>
#include <optional>

#include "calc/element_binding.h"
#include "calc/farm_calculation.h"
#include "calc/output_state_catalogue.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/DataSet.h"

namespace tarvel::calc {

namespace {

constexpr int kNatureLayout = 102;

// The dictionary's element for the key, bound to the context's farm, as a copy: the
// dictionary's own goes on pointing wherever the next binding puts it.
std::unique_ptr<CL_Elt> boundCopy(const CalculationContext& context, const CL_Elt& key) {
    const CL_Elt* match = matchingElement(context.data.V_Elt, key);
    if (!match) return nullptr;
    auto copy = std::make_unique<CL_Elt>(*match);
    CompleteElt(context, *copy);
    return copy;
}

std::array<float, 10> valuesOf(const CL_Elt& e) {
    std::array<float, 10> v{};
    if (e.Valeur) std::copy(e.Valeur, e.Valeur + 10, v.begin());
    return v;
}

}  // namespace

ComparisonMessage comparisonMessage(ComparisonRefusal refusal) {
    switch (refusal) {
        case ComparisonRefusal::NoOtherFarm: return {"L_PasAutreAgri", "Pas d'autre Agriculteur S\xE9lectionn\xE9)"};
        case ComparisonRefusal::TooManyFarms: return {"L_PasPlus10Agri", "Pas plus de 10 Agriculteurs"};
        case ComparisonRefusal::NoFarm: return {"L_AucunAgri", "Aucun Agriculteur"};
        case ComparisonRefusal::None: break;
    }
    return {};
}

std::vector<const CL_Elt*> SeriesComparison::rowPointers() const {
    std::vector<const CL_Elt*> out;
    for (const auto& r : rows) out.push_back(r.get());
    return out;
}

std::vector<CL_Elt*> SeriesComparison::rowPointers() {
    std::vector<CL_Elt*> out;
    for (const auto& r : rows) out.push_back(r.get());
    return out;
}

ElementComparison FarmComparison::ComparaisonAgri(const std::vector<CL_Agriculteur*>& checked, const CL_Elt& key,
                                                  const ContextOf& contextOf, const ComparisonProgress& progress) {
    ElementComparison out;
    const int count = static_cast<int>(checked.size());
    if (count == 1) {
        out.refusal = ComparisonRefusal::NoOtherFarm;
        return out;
    }
    if (count > kMaxComparedFarms) {
        out.refusal = ComparisonRefusal::TooManyFarms;
        return out;
    }
    if (progress) progress(0, count);
    LibererComparaison();
    std::optional<int> firstYear;
    int done = 0;
    for (CL_Agriculteur* farm : checked) {
        if (!farm) continue;
        const int year = farm->firstYear();
        if (!firstYear) firstYear = year;
        else if (*firstYear != year) firstYear = 1;
        const CalculationContext context = contextOf(*farm);
        // Computed once per set-up of the window, unless its results went since.
        if (!computed_.contains(farm) || !farm->Resultat) {
            calculateFarm(context);
            computed_.insert(farm);
        }
        if (auto bound = boundCopy(context, key)) {
            out.title = bound->Nom;
            LstValeurs.push_back(valuesOf(*bound));
            output::ChartSeries s;
            s.label = farm->NomComplet();
            s.unit = bound->Unite(context.data);
            s.values = LstValeurs.back();
            out.series.push_back(std::move(s));
        }
        if (progress) progress(++done, count);
    }
    out.firstYear = firstYear.value_or(0);
    if (progress) progress(0, count);
    return out;
}

SeriesComparison FarmComparison::ComparaisonSerie(const std::vector<CL_Agriculteur*>& checked,
                                                  const CL_EtatSortie& series, CL_Agriculteur* shown,
                                                  const ContextOf& contextOf, const ComparisonProgress& progress) {
    SeriesComparison out;
    LibererComparaison();
    std::vector<CL_Agriculteur*> farms;
    for (CL_Agriculteur* f : checked)
        if (f) farms.push_back(f);
    if (farms.empty()) {
        out.refusal = ComparisonRefusal::NoFarm;
        return out;
    }
    std::vector<const CL_Elt*> lines;
    if (series.LesElts)
        for (const CL_Elt* e : *series.LesElts)
            if (e) lines.push_back(e);
    std::vector<const CL_Elt*> elements;
    for (const CL_Elt* e : lines)
        if (e->Nature != kNatureLayout) elements.push_back(e);
    const size_t m = elements.size();
    const int count = static_cast<int>(farms.size());
    if (progress) progress(0, count);

    // Per farm, the values of every element; per element, the dictionary's links
    // (name, item, unit) as the last farm that had it gave them.
    std::vector<std::string> names;
    std::vector<std::unique_ptr<CL_Elt>> linked(m);
    const size_t base = LstValeurs.size();
    int done = 0;
    for (CL_Agriculteur* farm : farms) {
        names.push_back(farm->NomComplet());
        const CalculationContext context = contextOf(*farm);
        calculateFarm(context);
        computed_.insert(farm);
        for (size_t i = 0; i < m; ++i) {
            LstValeurs.push_back({});
            if (auto bound = boundCopy(context, *elements[i])) {
                LstValeurs.back() = valuesOf(*bound);
                linked[i] = std::move(bound);
            }
        }
        out.lastFarm = farm;
        if (progress) progress(++done, count);
    }

    size_t rank = 0;
    for (const CL_Elt* line : lines) {
        if (line->Nature == kNatureLayout) {
            auto copy = std::make_unique<CL_Elt>(*line);
            copy->Flag = 0;
            out.rows.push_back(std::move(copy));
            continue;
        }
        auto title = std::make_unique<CL_Elt>(*line);
        if (linked[rank]) title->Nom = linked[rank]->Nom;
        title->Nature = kNatureLayout;
        title->NoItemElt = CL_Elt::LayoutTitle;
        title->Flag = 0;
        title->Valeur = nullptr;
        out.rows.push_back(std::move(title));
        for (size_t f = 0; f < farms.size(); ++f) {
            // The row takes the links of the dictionary's element (its unit) and keeps
            // its own values: nothing points into a farm's results.
            auto row = std::make_unique<CL_Elt>(linked[rank] ? *linked[rank] : *line);
            row->Digits = line->Digits;
            row->Nom = names[f];
            row->Flag = 1;
            const std::array<float, 10>& v = LstValeurs[base + rank + f * m];
            std::copy(v.begin(), v.end(), row->OwnValeur);
            row->Valeur = row->OwnValeur;
            out.rows.push_back(std::move(row));
        }
        ++rank;
    }

    out.firstYear = shown ? shown->firstYear() : 0;
    // The farm shown gets its own results back, and the dictionary binds to it again.
    if (shown) calculateFarm(contextOf(*shown));
    if (progress) progress(0, count);
    return out;
}

}  // namespace tarvel::calc
