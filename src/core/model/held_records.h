#pragma once

#include "model/DataSet.h"

struct CL_Agriculteur;
struct CL_Ensemble;
struct CL_Tendance;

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

namespace tarvel::model {

// Whether the data set still holds the record at that address under that number:
// an address a record made since took again holds another number. The address is
// compared before anything is read, so a record freed is never read.
// Farms: the data set's, and the sets' synthetic farms.
bool holds(const DataSet& data, const CL_Agriculteur* farm, int no);
bool holds(const DataSet& data, const CL_Ensemble* set, int no);
// Variation sets: those of the twelve vectors.
bool holds(const DataSet& data, const CL_Tendance* set, int no);

// Whether a record taken when `watch` saw the data is still there: the data were
// not replaced since, and nothing was removed or the data set still holds `record`
// (holding none counts as still there).
template <class T>
bool stillThere(const DataWatch& watch, const DataSet& data, const T* record, int no) {
    return !watch.changed(data) || (!watch.replaced(data) && (!record || holds(data, record, no)));
}

// What a window or editor checks before a command: stillThere, after which `watch`
// sees the data as they are.
template <class T>
bool stillHeld(DataWatch& watch, const DataSet& data, const T* record, int no) {
    const bool kept = stillThere(watch, data, record, no);
    watch.see(data);
    return kept;
}

// One record a window or editor keeps between commands, found again before each
// use: null once it went (removed, or the data replaced).
template <class T>
class HeldRecord {
public:
    HeldRecord() = default;
    HeldRecord(T* record, const DataSet& data) { hold(record, data); }

    void hold(T* record, const DataSet& data) {
        record_ = record;
        no_ = record ? record->No : 0;
        watch_.see(data);
    }
    void letGo() { record_ = nullptr; }
    // The record, or null once it went.
    T* find(const DataSet& data) const {
        if (!stillHeld(watch_, data, record_, no_)) record_ = nullptr;
        return record_;
    }

private:
    mutable T* record_ = nullptr;
    int no_ = 0;
    mutable DataWatch watch_;
};

}  // namespace tarvel::model
