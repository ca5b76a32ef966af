/*
 * Checks frequency tables, reads them back from grid text, and runs the repeated simulation of one
 * farm. runMonteCarlo first goes through its refusals, which leave the farm untouched, then for
 * each draw writes a chain into the farm's definition, has the caller compute, and has the chosen
 * element's values read back. The definition is shared with the caller's compute step, so it is
 * borrowed during the loop and restored before one last computation.
 */
#include "variation/monte_carlo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/CL_Trad.h"
#include "common/random.h"
#include "common/text.h"
#include "forms/cell_texts.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Frequence.h"

namespace tarvel::variation {

namespace {

constexpr MonteCarloText kAllTexts[] = {
    {kNoProbabilitiesKey, kNoProbabilitiesFrench},
    kFrequencyError,
    kNoScenario,
    kNoTable,
    kElementLost,
    kNoElement,
    kBadDrawCount,
    kNoDraws,
    kNoDrawSelected,
    kClearElementsQuestion,
    kClearElementsTitle,
    kEmptyTablesQuestion,
    kEmptyTablesTitle,
    kFrequencyNameHeading,
    kCountHeading,
};

// Puts the definition's chain and variation type back however the run leaves.
class DefinitionKept {
public:
    // Must be built before the first change to TypeAlea or Chaine, since it saves what they hold
    // at that moment.
    explicit DefinitionKept(CL_AgriDefSim& d) : d_(d), typeAlea_(d.TypeAlea) {
        std::memcpy(chain_, d.Chaine, sizeof chain_);
    }
    ~DefinitionKept() {
        std::memcpy(d_.Chaine, chain_, sizeof chain_);
        d_.TypeAlea = typeAlea_;
    }
    // A copy would write the saved chain back a second time, at the end of its own life.
    DefinitionKept(const DefinitionKept&) = delete;
    DefinitionKept& operator=(const DefinitionKept&) = delete;

private:
    CL_AgriDefSim& d_;
    int typeAlea_;
    char chain_[sizeof CL_AgriDefSim::Chaine];
};

// Takes the run by value so that the element, draw count and first year already filled in stay in
// the refused result.
MonteCarloRun refusedRun(MonteCarloRun run, const MonteCarloText& why) {
    run.end = MonteCarloEnd::Refused;
    run.message = monteCarloMessage(why);
    return run;
}

}  // namespace

bool isDrawCount(int n) { return std::find(kDrawCounts.begin(), kDrawCounts.end(), n) != kDrawCounts.end(); }

float frequencyTotal(const CL_Frequence& table) {
    float sum = 0.0f;
    for (float p : table.Pcent) sum += p;
    return sum;
}

bool frequencyValid(const CL_Frequence& table) {
    // The tolerance absorbs single-precision rounding: a total of 99.9995 passes, 99.99 does not.
    return !text::trimmed(table.Nom).empty() && std::fabs(frequencyTotal(table) - 100.0f) <= kFrequencyTolerance;
}

FrequencyCheck VerifierFrequences(const OwnedList<CL_Frequence>& tables) {
    FrequencyCheck check;
    // A null entry is refused like an invalid table, so a list that passes can be dereferenced.
    for (int i = 0; i < tables.Count(); ++i)
        if (!tables[i] || !frequencyValid(*tables[i])) check.refused.push_back(i);
    return check;
}

FrequencyReadBack readFrequencyRows(std::span<const FrequencyRow> rows) {
    FrequencyReadBack back;
    for (const FrequencyRow& row : rows) {
        const bool blank = text::trimmed(row.name).empty() &&
                           std::all_of(row.cells.begin(), row.cells.end(),
                                       [](const std::string& c) { return text::trimmed(c).empty(); });
        // Skipped rows shift the places: with rows 0 and 2 filled and row 1 blank, row 2 becomes
        // table 1. check.refused counts in tables, refusedRow in rows.
        if (blank) continue;
        auto* table = back.tables.add(new CL_Frequence);
        table->Nom = row.name;
        for (size_t j = 0; j < row.cells.size(); ++j) {
            const forms::CellNumber n = forms::readCellNumber(row.cells[j], kFrequencyField);
            // Only the first refusal in reading order is recorded; later cells are still read so
            // that the tables are complete.
            if (!n.ok() && back.refusedRow < 0) {
                // The rows of a span are contiguous, so the distance from the first one is the
                // row's index.
                back.refusedRow = static_cast<int>(&row - rows.data());
                back.refusedCell = static_cast<int>(j);
                back.refusal = forms::numberRefusalMessage(n.error, kFrequencyField);
            }
            table->Pcent[j] = static_cast<float>(n.value);
        }
    }
    back.check = VerifierFrequences(back.tables);
    return back;
}

bool linksAScenario(const CL_AgriDefSim& d) {
    return std::any_of(std::begin(ScenarioLinkFields), std::end(ScenarioLinkFields),
                       [&](CL_Tendance* CL_AgriDefSim::*link) { return d.*link != nullptr; });
}

MonteCarloRun runMonteCarlo(CL_Agriculteur& farm, const MonteCarloRequest& request, Random& random,
                            const MonteCarloCallbacks& callbacks) {
    MonteCarloRun run;
    run.element = request.element;
    run.requested = request.draws;
    CL_AgriDefSim& definition = *farm.DefSim;
    run.firstYear = definition.An_0;
    // The order of these tests decides which message is told when several things are missing. One
    // invalid table in the list refuses the run, even when another table was chosen.
    if (request.tables && !VerifierFrequences(*request.tables).ok()) return refusedRun(std::move(run), kFrequencyError);
    if (!linksAScenario(definition)) return refusedRun(std::move(run), kNoScenario);
    if (request.element.empty()) return refusedRun(std::move(run), kNoElement);
    if (!isDrawCount(request.draws)) return refusedRun(std::move(run), kBadDrawCount);
    const CL_Frequence* table = request.table;
    if (!table && request.tables && !request.tables->empty()) table = (*request.tables)[0];
    if (!table) return refusedRun(std::move(run), kNoTable);
    // A chosen table outside the list is checked on its own.
    if (!frequencyValid(*table)) return refusedRun(std::move(run), kFrequencyError);
    run.tableName = table->Nom;
    run.draws.reserve(static_cast<size_t>(request.draws));

    bool computed = false;
    {
        // The enclosing block matters: its end restores the chain and TypeAlea before the last
        // compute below, which would otherwise work on the last drawn chain. If a callback throws,
        // the restoring still happens on unwinding, but that last compute is skipped.
        DefinitionKept kept(definition);
        // The drawn chain is the farm's own for each calculation.
        definition.TypeAlea = 2;
        if (request.randomize) random.seedFromClock();
        run.end = MonteCarloEnd::Completed;
        for (int d = 1; d <= request.draws; ++d) {
            // The chain must be in the definition before compute runs, and bind must follow
            // compute, as it reads the results just made.
            Tirer(definition.Chaine, *table, random, run.counts);
            if (callbacks.compute) callbacks.compute();
            computed = true;
            MonteCarloDraw draw;
            draw.chain.assign(definition.Chaine, kChainYears);
            if (callbacks.bind && !callbacks.bind(draw.values)) {
                // The failed draw is not kept, but its letters are already counted: a loss at draw
                // 4 leaves three draws and the letters of four chains.
                run.end = MonteCarloEnd::ElementLost;
                run.message = monteCarloMessage(kElementLost);
                break;
            }
            run.draws.push_back(std::move(draw));
            if (callbacks.progress) callbacks.progress(d, request.draws);
            // Cancel is not asked after the last draw, so a run that made all its draws ends as
            // Completed.
            if (d < request.draws && callbacks.cancel && callbacks.cancel()) {
                run.end = MonteCarloEnd::Cancelled;
                break;
            }
        }
    }
    // The farm's results are those of its own chain again, not of the last draw.
    if (computed && callbacks.compute) callbacks.compute();
    return run;
}

std::span<const MonteCarloText> monteCarloTexts() { return kAllTexts; }

std::string monteCarloMessage(const MonteCarloText& t) { return messageOr(kLettersSection, t.key, t.french); }

}  // namespace tarvel::variation
