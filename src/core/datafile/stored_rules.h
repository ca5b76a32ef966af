#pragma once

#include <string>

struct CL_Agriculteur;

// A rule the data file's reader holds records to, where the writer could write a
// record that breaks it: the reader refuses a file holding such a record, and the
// store, which reads back what it writes before it replaces the file, refuses
// data holding one.
namespace tarvel::datafile {

// "" when the farm's first simulated year is one the reader takes, else why not,
// naming the farm.
std::string firstYearRefusal(const CL_Agriculteur& farm);

}  // namespace tarvel::datafile
