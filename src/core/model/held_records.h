#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "model/DataSet.h"
#include "model/record_identity.h"

struct CL_Agri;
struct CL_AgriDefSim;
struct CL_AgriEff;
struct CL_Agriculteur;
struct CL_InvAni;
struct CL_NewPop;
struct CL_Procedure;
struct CL_Troupeau;

namespace tarvel::model {

// What a window or editor saw of a data set when it took records from it: the
// generation (the data replaced wholesale) and the count of single removals.
struct DataWatch {
    unsigned long generation = 0;
    unsigned long removals = 0;

    DataWatch() = default;
    explicit DataWatch(const DataSet& data) { see(data); }
    void see(const DataSet& data) {
        generation = data.Generation;
        removals = data.Removals;
    }
    // The data were replaced wholesale since: nothing taken from them is left.
    bool replaced(const DataSet& data) const { return generation != data.Generation; }
    // Something was replaced or removed since: what is held must be found again.
    bool changed(const DataSet& data) const { return replaced(data) || removals != data.Removals; }
};

// The record of kind T carrying that identity in the data set, or null. Every
// container of the kind is searched, and only records in them are read: a record
// gone is never read. Farms: the data set's and the sets' total farms; set lines,
// population scenarios and types: those of every set; simulation definitions: those
// of those farms; variation sets: the twelve vectors; procedures and their
// categories: the catalogue's too; any other kind: the data set's vectors of it.
template <class T>
T* findRecord(const DataSet& data, RecordId id);
// The identity of a record of kind T (0 for none): whoever holds one need not see its type whole.
template <class T>
RecordId identityOf(const T* record);

// A record taken with its identity (by a list entry or a tree node, say), if it is
// still that record: null once it went, even where another took its address.
template <class T>
T* foundAgain(const DataSet& data, T* record, RecordId id) {
    using Record = std::remove_const_t<T>;
    return record && id && findRecord<Record>(data, id) == record ? record : nullptr;
}

// One record a window or editor keeps between commands. Before each use it is found
// again: as it was while nothing went, by its identity once records were removed or
// replaced (another record may have taken its address and number since; a file read
// again holds records all new, a purge leaves those it kept). Null once it went.
template <class T>
class HeldRecord {
public:
    HeldRecord() = default;
    HeldRecord(T* record, const DataSet& data) { hold(record, data); }

    void hold(T* record, const DataSet& data) {
        record_ = record;
        id_ = identityOf(record);
        watch_.see(data);
    }
    void letGo() {
        record_ = nullptr;
        id_ = 0;
    }
    // The record, or null once it went (for good: a record gone never comes back).
    T* find(const DataSet& data) const {
        if (!record_ || !watch_.changed(data)) return record_;
        record_ = findRecord<T>(data, id_);
        watch_.see(data);
        return record_;
    }
    // The identity of the record taken, there or gone; 0 when none was taken.
    RecordId id() const { return id_; }
    // A record was taken and went since.
    bool went(const DataSet& data) const { return id_ && !find(data); }
    // What it holds, for its follower's list.
    void addHeld(std::vector<RecordId>& out) const {
        if (id_) out.push_back(id_);
    }

private:
    mutable T* record_ = nullptr;
    RecordId id_ = 0;
    mutable DataWatch watch_;
};

// A row of a farm a window keeps between commands (a herd, a line of a herd): its
// farm held as any record, the row found again among the farm's rows by its
// identity before each use. The farm's own windows add and delete rows without a
// word, so the rows are always searched (a farm has few), never the address trusted.
template <class Row>
class HeldFarmRow {
public:
    HeldFarmRow() = default;

    void hold(CL_Agriculteur* farm, Row* row, const DataSet& data) {
        farm_.hold(row ? farm : nullptr, data);
        id_ = farm ? identityOf(row) : 0;
    }
    void letGo() {
        farm_.letGo();
        id_ = 0;
    }
    // The row, or null once it or its farm went.
    Row* find(const DataSet& data) const {
        const CL_Agriculteur* farm = farm_.find(data);
        return farm ? findRow(*farm, id_) : nullptr;
    }
    CL_Agriculteur* farm(const DataSet& data) const { return farm_.find(data); }
    RecordId id() const { return id_; }
    void addHeld(std::vector<RecordId>& out) const {
        farm_.addHeld(out);
        if (id_) out.push_back(id_);
    }

private:
    static Row* findRow(const CL_Agriculteur& farm, RecordId id);
    HeldRecord<CL_Agriculteur> farm_;
    RecordId id_ = 0;
};

}  // namespace tarvel::model
