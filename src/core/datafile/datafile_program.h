#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/CL_Formule.h"
#include "model/binary_io.h"
#include "model/program_parts.h"

// The compiled form of a formula in the data file, shared by the indicators and
// the formula rows of farms: the node table (int32 count, then per node the code,
// three arguments, the value as float32, the type and the date), then the decision
// network (int32 count, then per link the code, the node and the two successors).
// The formula text is not stored.
namespace tarvel::datafile {

using model::FormulaName;

// Writes p's node table and network; a missing program, node array or network
// is written as a count of 0.
void writeProgram(io::BinaryWriter& w, const CL_Prog* p);

// Reads a node table and a network into a new program, checked as model::ProgramParts
// checks it. The node array is null when the node count is 0, the network null when
// the link count is 0. Null when the bytes or the program are damaged (the reader
// then holds the message, which names the formula).
std::unique_ptr<CL_Prog> readProgram(io::BinaryReader& r, const FormulaName& name);

// As readProgram, but a program with neither node nor link is no program: null
// is returned for it as well, and r.ok() tells the two cases apart.
std::unique_ptr<CL_Prog> readOptionalProgram(io::BinaryReader& r, const FormulaName& name);

}  // namespace tarvel::datafile
