#pragma once

#include <array>
#include <functional>
#include <string>

#include "calc/calculation_context.h"
#include "model/OwnedList.h"

struct CL_AgriEff;
struct CL_AgriRes;
struct CL_Agriculteur;
struct CL_Ensemble;
struct CL_Troupeau;
struct DataSet;

// The results of a set of farms: every member farm with a head-count is computed on a
// context of its own, and its results, weighted year by year by its head-counts, are
// added into the set's total farm, whose cash, balance sheet, indicators and output
// states are then worked out from the added figures.
namespace tarvel::sets {

inline constexpr int kYears = 10;  // simulated years
inline constexpr int kDates = 11;  // the opening, then the end of each year

// Weights of one member: one per simulated year, and the eleventh (the last date of an
// array holding the opening value and the ten year ends) that of the tenth year.
using Weights = std::array<float, 11>;

// What a set calculation reads and writes beside the set: the contexts of the member
// farms and of the total farm are made from it, one per farm.
struct SetCalculation {
    DataSet& data;
    CL_Compil& compiler;
    const calc::FarmCalculationHooks& hooks;
    ErrorLog& trace;
    ErrorLog& log;
    Random& random;
    Dialogs& dialogs;

    calc::CalculationContext context(CL_Agriculteur& farm, calc::ResultMode mode) const;
};

// Over the program's data set, compiler, hooks, logs, generator and dialogs.
SetCalculation programSetCalculation();

// Progress of a long run over the member lines, and the user's wish to stop it. Both
// may be left empty.
struct SetProgress {
    std::function<void(int done, int total)> step;
    std::function<bool()> cancelled;

    void report(int done, int total) const {
        if (step) step(done, total);
    }
    bool stop() const { return cancelled && cancelled(); }
};

enum class SetRun {
    Done,
    NoMemberFarm,  // no member line has a farm: no start year to take, nothing done
    NoContributor, // no member farm has a head-count (synthetic farm only)
    Cancelled,     // stopped by the user: the data are as they were
    RecordsWent,   // records went or the data were replaced during a step: stopped, the data as they were
};

// The data of `from` (rows, herds, opening cash, results) go to `into`, which keeps
// its place in the data: number, name, variants, series, notes, classification, its
// own small-equipment item and its simulation definition, which the data set lists
// and which takes the settings of `from`'s. `from` gets what `into` had. The rows
// held before are gone, so `into` is a farm made anew for whoever held it: it takes
// `from`'s identity, and the data set announces the farm it was as removed.
void replaceFarmData(DataSet& data, CL_Agriculteur& into, CL_Agriculteur& from);

// True when one of the ten head-counts of the line is not 0.
bool EffectifNonNul(const CL_AgriEff& line);

// The first member line that has a farm, or none.
const CL_AgriEff* firstLineWithFarm(const CL_Ensemble& set);

// Regional ratio of the currency (Ratio32), 1 when there is no currency or it is 0.
float currencyRatio32(const DataSet& data);
// The currency factor Ratio21 / Ratio32 in single precision (1 where a ratio is missing).
float currencyFactor(const DataSet& data);

// Weights of a line's head-counts (the total mode of a set).
Weights headCountWeights(const int (&counts)[10]);

// Adds a member's results into the total's: item and category lines divided by the
// regional ratios, everything else times the head-count of the year and the currency
// factor.
void AjouteRes(CL_AgriRes& total, const CL_AgriRes& member, const int (&counts)[10], float factor,
               const DataSet& data);

// Adds the member's crop, animal and planting lines into the total farm's, weighted by
// the head-counts alone.
void AjouteSurfaces(CL_Agriculteur& total, const CL_Agriculteur& member, const int (&counts)[10]);

// Adds the herds of `source` into `target` with the weights: herds matched by animal
// category, inventory lines by number, movements by line, type and date. Values are
// divided by `divisor` (1 for a farm-level result, the regional ratio otherwise).
// Movement counts are worked out wide; false when one went beyond an int and was held at
// the int's bound (movementCountText then says so).
bool FusionTroupeaux(const Weights& w, const OwnedList<CL_Troupeau>& source, OwnedList<CL_Troupeau>& target,
                     float divisor);
// The line telling that a movement count of the set or synthetic farm `name` was held at
// the int's bound.
std::string movementCountText(const std::string& name);

// Computes the set into its total farm (the same object, given new figures), which becomes
// the current farm and puts the data set's result mode to the results of a set. Refused
// when no member line has a farm; when cancelled, the set keeps its previous total farm
// and every member farm its results. Each progress step and each member's calculation
// (which may ask) lets other work run: when records went or the data were replaced
// meanwhile, the run stops there (RecordsWent) as a cancelled one does, before it reads
// the set, a line or a farm again; the member farms still there get their results back.
SetRun CalculEnsemble(const SetCalculation& calc, CL_Ensemble& set, const SetProgress& progress = {});

}  // namespace tarvel::sets
