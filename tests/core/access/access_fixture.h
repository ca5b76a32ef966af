#pragma once

#include <string>

struct DataSet;

namespace tarvel::access::testing {

// Each group adds its records to a data set that already holds the groups before
// it (dictionary, activities, farms, finance, herds and states), and writes the
// data it owns as canonical text: numbers, names, links by number, in the order
// the import gives them back, with the losses the exchange documents normalised
// away (each named in a comment where it is normalised).
void addDictionaryFixture(DataSet& data);
void addActivityFixture(DataSet& data);
void addFarmFixture(DataSet& data);
void addFinanceFixture(DataSet& data);
void addHerdStateFixture(DataSet& data);

std::string dumpDictionary(const DataSet& data);
std::string dumpActivities(const DataSet& data);
std::string dumpFarms(const DataSet& data);
std::string dumpFinance(const DataSet& data);
std::string dumpHerdStates(const DataSet& data);

// Every group's canonical text, one after the other.
inline std::string dumpAll(const DataSet& data) {
    return "== dictionary\n" + dumpDictionary(data) + "== activities\n" + dumpActivities(data) + "== farms\n" +
           dumpFarms(data) + "== finance\n" + dumpFinance(data) + "== herds and states\n" + dumpHerdStates(data);
}

// All five, in order.
inline void makeRichFixture(DataSet& data) {
    addDictionaryFixture(data);
    addActivityFixture(data);
    addFarmFixture(data);
    addFinanceFixture(data);
    addHerdStateFixture(data);
}

}  // namespace tarvel::access::testing
