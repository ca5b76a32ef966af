#include "model/held_records.h"

#include <type_traits>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Conversion.h"
#include "model/CL_Elt.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Espece.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_NewPop.h"
#include "model/CL_Poste.h"
#include "model/CL_Procedure.h"
#include "model/CL_Repart.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/CL_Troupeau.h"
#include "model/CL_Tva.h"

namespace tarvel::model {

namespace {

template <class Records>
auto* findIn(const Records& records, RecordId id) {
    for (auto* r : records)
        if (r && r->Id.value() == id) return r;
    return static_cast<std::remove_reference_t<decltype(**records.begin())>*>(nullptr);
}

// findIn, named by the kind searched, so that the vectors of other kinds are never instantiated.
template <class T, class Records>
T* findAs(const Records& records, RecordId id) {
    return findIn(records, id);
}

// The data set's own vectors of elements of type T.
template <class T>
T* findInVectors(const DataSet& data, RecordId id) {
#define TARVEL_FIND_IN_VECTOR(Type, N)                                 \
    if constexpr (std::is_same_v<T, Type>)                             \
        if (T* r = findAs<T>(data.N, id)) return r;
    TARVEL_OWNING_VECTORS(TARVEL_FIND_IN_VECTOR)
#undef TARVEL_FIND_IN_VECTOR
    return nullptr;
}

template <class Visit>
const CL_Agriculteur* anyFarm(const DataSet& data, Visit visit) {
    for (const CL_Agriculteur* f : data.V_Agriculteur)
        if (f && visit(*f)) return f;
    for (const CL_Ensemble* set : data.V_Ensemble)
        if (set && set->AgriTotal && visit(*set->AgriTotal)) return set->AgriTotal;
    return nullptr;
}

}  // namespace

template <class T>
T* findRecord(const DataSet& data, RecordId id) {
    if (id == 0) return nullptr;
    if constexpr (std::is_same_v<T, CL_Agriculteur>) {
        return const_cast<CL_Agriculteur*>(anyFarm(data, [id](const CL_Agriculteur& f) { return f.Id.value() == id; }));
    } else if constexpr (std::is_same_v<T, CL_AgriDefSim>) {
        const CL_Agriculteur* f =
            anyFarm(data, [id](const CL_Agriculteur& farm) { return farm.DefSim && farm.DefSim->Id.value() == id; });
        return f ? f->DefSim : nullptr;
    } else if constexpr (std::is_same_v<T, CL_AgriEff>) {
        for (const CL_Ensemble* set : data.V_Ensemble)
            if (CL_AgriEff* line = set ? findIn(set->LesAgriEff, id) : nullptr) return line;
        return nullptr;
    } else if constexpr (std::is_same_v<T, CL_NewPop>) {
        for (const CL_Ensemble* set : data.V_Ensemble)
            if (CL_NewPop* pop = set ? findIn(set->LesNewPop, id) : nullptr) return pop;
        return nullptr;
    } else if constexpr (std::is_same_v<T, CL_Agri>) {
        for (const CL_Ensemble* set : data.V_Ensemble)
            if (set)
                for (const CL_NewPop* pop : set->LesNewPop)
                    if (CL_Agri* type = pop ? findIn(pop->LstAgri, id) : nullptr) return type;
        return nullptr;
    } else if constexpr (std::is_same_v<T, CL_Procedure>) {
        return data.Procedures ? findIn(data.Procedures->V_Procedure, id) : nullptr;
    } else if constexpr (std::is_same_v<T, CL_Categorie>) {
        if (CL_Categorie* c = findInVectors<CL_Categorie>(data, id)) return c;
        return data.Procedures ? findIn(data.Procedures->V_CatProcedure, id) : nullptr;
    } else {
        return findInVectors<T>(data, id);
    }
}

template <class T>
RecordId identityOf(const T* record) {
    return record ? record->Id.value() : 0;
}

#define TARVEL_HELD_KIND(T)                                      \
    template T* findRecord<T>(const DataSet&, RecordId);          \
    template RecordId identityOf<T>(const T*);
TARVEL_HELD_KIND(CL_Agriculteur)
TARVEL_HELD_KIND(CL_AgriDefSim)
TARVEL_HELD_KIND(CL_Ensemble)
TARVEL_HELD_KIND(CL_AgriEff)
TARVEL_HELD_KIND(CL_NewPop)
TARVEL_HELD_KIND(CL_Agri)
TARVEL_HELD_KIND(CL_Tendance)
TARVEL_HELD_KIND(CL_Item)
TARVEL_HELD_KIND(CL_Categorie)
TARVEL_HELD_KIND(CL_Atelier)
TARVEL_HELD_KIND(CL_Calendrier)
TARVEL_HELD_KIND(CL_Indicateur)
TARVEL_HELD_KIND(CL_EtatSortie)
TARVEL_HELD_KIND(CL_Procedure)
TARVEL_HELD_KIND(CL_SystemeUnite)
TARVEL_HELD_KIND(CL_Tva)
TARVEL_HELD_KIND(CL_Espece)
TARVEL_HELD_KIND(CL_Bestiaux)
TARVEL_HELD_KIND(CL_Conversion)
TARVEL_HELD_KIND(CL_Repart)
template RecordId identityOf<CL_Troupeau>(const CL_Troupeau*);
template RecordId identityOf<CL_InvAni>(const CL_InvAni*);
#undef TARVEL_HELD_KIND

template <>
CL_Troupeau* HeldFarmRow<CL_Troupeau>::findRow(const CL_Agriculteur& farm, RecordId id) {
    return id ? findIn(farm.LesTroupeaux, id) : nullptr;
}

template <>
CL_InvAni* HeldFarmRow<CL_InvAni>::findRow(const CL_Agriculteur& farm, RecordId id) {
    if (!id) return nullptr;
    for (const CL_Troupeau* herd : farm.LesTroupeaux)
        if (CL_InvAni* line = herd ? findIn(herd->LesInvAni, id) : nullptr) return line;
    return nullptr;
}

}  // namespace tarvel::model
