#pragma once

#include <vector>

#include "model/CL_Vecteur.h"
#include "model/DataSet.h"

struct CL_Atelier;
struct CL_Bestiaux;
struct CL_Calendrier;
struct CL_Categorie;
struct CL_Conversion;
struct CL_Espece;
struct CL_EtatSortie;
struct CL_Indicateur;
struct CL_Item;
struct CL_Procedure;
struct CL_Repart;
struct CL_SystemeUnite;
struct CL_Tva;

// The records of the dictionary leave the data through these routines: each deletes
// what it is given from its vector and announces the removal (DataSet::announceRemoval)
// as the kind its type names, so that whoever holds one finds out before using it.
// The caller has checked that nothing uses what goes.
namespace tarvel::model {

// The kind of removal announced for records of that type.
constexpr RecordKind dictionaryKindOf(const CL_Item*) { return RecordKind::Item; }
constexpr RecordKind dictionaryKindOf(const CL_Categorie*) { return RecordKind::Category; }
constexpr RecordKind dictionaryKindOf(const CL_Atelier*) { return RecordKind::Activity; }
constexpr RecordKind dictionaryKindOf(const CL_Calendrier*) { return RecordKind::Calendar; }
constexpr RecordKind dictionaryKindOf(const CL_Indicateur*) { return RecordKind::Indicator; }
constexpr RecordKind dictionaryKindOf(const CL_EtatSortie*) { return RecordKind::OutputState; }
constexpr RecordKind dictionaryKindOf(const CL_Procedure*) { return RecordKind::Procedure; }
constexpr RecordKind dictionaryKindOf(const CL_Espece*) { return RecordKind::Species; }
constexpr RecordKind dictionaryKindOf(const CL_Conversion*) { return RecordKind::Conversion; }
constexpr RecordKind dictionaryKindOf(const CL_Bestiaux*) { return RecordKind::HerdKind; }
constexpr RecordKind dictionaryKindOf(const CL_Repart*) { return RecordKind::DistributionKey; }
constexpr RecordKind dictionaryKindOf(const CL_SystemeUnite*) { return RecordKind::UnitSystem; }
constexpr RecordKind dictionaryKindOf(const CL_Tva*) { return RecordKind::VatRate; }

// Removes and deletes `record` from `records`, announced as a removal of its kind;
// false, and nothing done, when `records` does not hold it.
template <class T>
bool removeDictionaryRecord(DataSet& data, CL_Vecteur<T>& records, T* record) {
    if (!record || records.indexOf(record) < 0) return false;
    records.sup(record);
    data.announceRemoval(dictionaryKindOf(static_cast<const T*>(nullptr)));
    return true;
}

// Removes and deletes every record of `records` that `goes` chooses, in their order,
// announced once as a removal of their kind when any went. Gives how many went.
template <class T, class Goes>
int removeDictionaryRecords(DataSet& data, CL_Vecteur<T>& records, Goes goes) {
    std::vector<T*> gone;
    for (T* r : records)
        if (r && goes(static_cast<const T*>(r))) gone.push_back(r);
    for (T* r : gone) records.sup(r);
    if (!gone.empty()) data.announceRemoval(dictionaryKindOf(static_cast<const T*>(nullptr)));
    return static_cast<int>(gone.size());
}

// A conversion also leaves the data set's current one.
bool removeConversion(DataSet& data, CL_Conversion* conversion);

}  // namespace tarvel::model
