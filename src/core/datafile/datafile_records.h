#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "datafile/datafile_sections.h"
#include "model/CL_Vecteur.h"
#include "model/binary_io.h"

struct CL_Prog;
struct CL_Tendance;
struct CL_Item;
struct CL_AgriDefSim;
struct CL_Agriculteur;

// Record codecs shared by several sections of the farm data file.
namespace tarvel::datafile {

// The log a reader writes its lines to: the context's, else the shared one.
ErrorLog& logOf(const ReadContext& ctx);
// The dialogs a reader asks through: the context's, else those in force.
Dialogs& dialogsOf(const ReadContext& ctx);

// Fails the reader unless the format version of the file is one these readers
// know: the current one, or an older one they convert (101 and above).
bool requireKnownVersion(io::BinaryReader& r, const ReadContext& ctx);

// Fails the reader when `next`, the number a vector would give after those it
// holds, is beyond int: only a damaged file stores numbers so high.
bool requireNextNumber(io::BinaryReader& r, int64_t next, const char* what);

// The same for a vector numbered on past its highest number: fails the reader
// when an element holds INT_MAX.
template <class T>
bool requireNumbersBelowMax(io::BinaryReader& r, const CL_Vecteur<T>& v, const char* what) {
    for (const T* e : v)
        if (!requireNextNumber(r, int64_t{e->No} + 1, what)) return false;
    return true;
}

// Reads the stored next number of a vector whose n elements are then numbered
// by insNouveau, and gives the number to start from so that the vector's next
// number ends where it was stored: the numbers are not stored, and counting on
// from the stored one would change the file at every read and write. A stored
// number below n (no writer of ours leaves one) starts from 0.
int32_t readNumberingStart(io::BinaryReader& r, int32_t n);

// Reads a vector: Nbelt (each element taking at least minBytesEach bytes) and
// NoX, then each element with readElement(reader) -> std::unique_ptr<T>. A null
// element with the reader still ok is dropped (a link that could not be made);
// a failed reader stops the read. The vector is emptied first; its NoX becomes
// the stored one.
template <class T, class ReadElement>
bool readVector(io::BinaryReader& r, CL_Vecteur<T>& v, size_t minBytesEach, const char* what,
                ReadElement readElement) {
    v.purge();
    int32_t n = r.count(minBytesEach, what);
    int32_t noX = r.i32();
    if (!r.ok()) return false;
    for (int32_t i = 0; i < n; ++i) {
        r.at(what, i);
        std::unique_ptr<T> e = readElement(r);
        if (!r.ok()) return false;
        if (e) v.ins(e.release());
    }
    v.NoX = noX;
    return true;
}

// A trend or scenario: No, Nom, Notes, then its lines (No, item number,
// activity number, activity nature, the hundred percentages).
void writeTrend(io::BinaryWriter& w, const CL_Tendance& t);
void writeTrendVector(io::BinaryWriter& w, const CL_Vecteur<CL_Tendance>& v);
// Reads a vector of trends whose lines refer to the items of `items`: a line
// whose item is missing is dropped; the activity of a line is looked up in the
// activity vector of its nature (14, 15, 16, 17) of `data`, no other nature has
// one. Files older than 132 hold no notes, older than 133 ten values per line
// (the others keep 100, no change).
bool readTrendVector(io::BinaryReader& r, CL_Vecteur<CL_Tendance>& v,
                     const CL_Vecteur<CL_Item>& items, const DataSet& data, int version = 136);

// The simulation definition of a farm (years, month, kind of variation, the ten
// positions and the outcome chain), its positions normalised and its links made
// to the trends and scenarios of `data`.
void readSimulationDefinition(io::BinaryReader& r, CL_AgriDefSim& d, const DataSet& data);

// A farm made afresh takes the program's fixed-asset VAT rate for its small
// equipment: a farm read (or a set's total farm) takes that of `data`, the data
// set it is read into.
void takeFixedAssetRateOf(const DataSet& data, CL_Agriculteur& farm);

// Makes the ten trend and scenario links of a definition from its positions, in
// the trends and scenarios of `data`.
void linkSimulationDefinition(CL_AgriDefSim& d, const DataSet& data);

// Repairs repeated farm numbers of `data` (the user asked first through `dialogs`),
// and gives the farm vector the next number after the highest.
void verifyFarmNumbers(DataSet& data, Dialogs& dialogs);
// The next farm number reading gives: one past the highest farm number.
int nextFarmNumberRead(const DataSet& data);

}  // namespace tarvel::datafile
