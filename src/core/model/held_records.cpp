#include "model/held_records.h"

#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Tendance.h"

namespace tarvel::model {

namespace {

template <class T>
bool holdsIn(const CL_Vecteur<T>& records, const T* record, int no) {
    for (const T* r : records)
        if (r == record) return r->No == no;
    return false;
}

}  // namespace

bool holds(const DataSet& data, const CL_Agriculteur* farm, int no) {
    if (!farm) return false;
    if (holdsIn(data.V_Agriculteur, farm, no)) return true;
    for (const CL_Ensemble* set : data.V_Ensemble)
        if (set && set->AgriTotal == farm) return farm->No == no;
    return false;
}

bool holds(const DataSet& data, const CL_Ensemble* set, int no) { return set && holdsIn(data.V_Ensemble, set, no); }

bool holds(const DataSet& data, const CL_Tendance* set, int no) {
    if (!set) return false;
    for (auto vector : {&DataSet::V_TendPrixProd, &DataSet::V_TendPrixCharge, &DataSet::V_ScenPrixProd,
                        &DataSet::V_ScenPrixCharge, &DataSet::V_TendQProd, &DataSet::V_TendQCharge,
                        &DataSet::V_ScenQProd, &DataSet::V_ScenQCharge, &DataSet::V_TendQExt, &DataSet::V_ScenQExt,
                        &DataSet::V_TendVar, &DataSet::V_ScenVar})
        if (holdsIn(data.*vector, set, no)) return true;
    return false;
}

}  // namespace tarvel::model
