#pragma once

#include <string>
#include <vector>

#include "model/CL_0.h"
#include "model/CL_Vecteur.h"
#include "model/OwnedList.h"
#include "model/record_pool.h"

struct CL_Agriculteur;
struct CL_Agri;
struct CL_NewPop;
struct CL_Ensemble;

// A farm of a set with its head-count in each simulated year.
struct CL_AgriEff : CL_0, tarvel::model::PooledRecord {
    CL_Agriculteur* Agri = nullptr;
    int NoAgri = 0;
    int N_X[10] = {};

    // Bare line, filled by the data-file reader.
    CL_AgriEff();
    explicit CL_AgriEff(CL_Agriculteur* agri);
    // Name and number are taken again from the farm, or from the source without one.
    CL_AgriEff(const CL_AgriEff& o);
    CL_AgriEff& operator=(const CL_AgriEff&) = delete;
};

// A variant of a set: the number carries the link through the data file.
struct EntreeEnsemble {
    int No = 0;
    CL_Ensemble* Ensemble = nullptr;

    EntreeEnsemble() = default;
    EntreeEnsemble(int no, CL_Ensemble* ensemble) : No(no), Ensemble(ensemble) {}
    EntreeEnsemble(const EntreeEnsemble&) = default;
};

// A set of farms with yearly head-counts, its synthetic total farm, its variants
// and its population scenarios.
struct CL_Ensemble : CL_0 {
    int NoVariante = 0;
    char EstVariante = 0;
    CL_Vecteur<CL_AgriEff> LesAgriEff;
    CL_Agriculteur* AgriTotal = nullptr;  // owned
    std::string Notes;
    OwnedList<EntreeEnsemble> LstVariante;
    OwnedList<CL_NewPop> LesNewPop;

    CL_Ensemble();
    // Same number, name, notes and lines; a new empty total farm, no variants, no scenarios.
    CL_Ensemble(const CL_Ensemble& s);
    CL_Ensemble& operator=(const CL_Ensemble&) = delete;
    ~CL_Ensemble();
};

// One farm type of a population scenario made from a set line: its first-year
// head-count, and as unit surface the sum of the farm's first-year crop areas that are
// not 0, one crop per such area.
CL_Agri* newFarmType(const CL_AgriEff& line);

// The set's lines were reordered, some taken out or added (`before`: the lines in
// their order before). The file keeps a scenario's types by the place of their lines,
// so each type moves with its line and keeps its transitions, now towards the new
// places; the type of a line gone goes with the transitions towards it. A line added
// before a line that has a type gets a type of its own (newFarmType), without
// transitions; lines added after the last typed one get none, as before.
void followMembers(CL_Ensemble& set, const std::vector<const CL_AgriEff*>& before);

// Numbers the variants below a set as the sets list shows them: the k-th variant of
// a set numbered n is n x 10 + k, at every depth; the set's own number stays.
void numberSetVariantsOf(CL_Ensemble& set);
// Every set that is no variant numbered 0, and its variants below it: the numbers
// reading gives, as the file keeps none.
void numberSetVariants(const CL_Vecteur<CL_Ensemble>& sets);
