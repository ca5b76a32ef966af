#pragma once

#include <string>

struct CL_Agriculteur;
struct DataSet;

// The rules the data file's reader holds records to, where the writer could write
// a record that breaks one: the reader refuses a file holding such a record, and
// the store refuses to write data holding one, so that what is written is read.
namespace tarvel::datafile {

// "" when the farm's first simulated year is one the reader takes, else why not,
// naming the farm.
std::string firstYearRefusal(const CL_Agriculteur& farm);

// "" when the reader would take every record of data, else why not for the first
// that it would refuse, naming it.
std::string storeRefusal(const DataSet& data);

}  // namespace tarvel::datafile
