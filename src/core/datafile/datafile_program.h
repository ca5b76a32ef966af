#pragma once

#include <memory>

#include "model/binary_io.h"

struct CL_Prog;

// The compiled form of a formula in the data file, shared by the indicators and
// the formula rows of farms: the node table (int32 count, then per node the code,
// three arguments, the value as float32, the type and the date), then the decision
// network (int32 count, then per link the code, the node and the two successors).
// The formula text is not stored.
namespace tarvel::datafile {

// Writes p's node table and network; a missing program, node array or network
// is written as a count of 0.
void writeProgram(io::BinaryWriter& w, const CL_Prog* p);

// Reads a node table and a network into a new program, repairing element nodes
// of old numbering on the way. The node array is null when the node count is 0,
// the network null when the link count is 0. Null when the bytes are damaged
// (the reader then holds the message).
std::unique_ptr<CL_Prog> readProgram(io::BinaryReader& r);

// As readProgram, but a program with neither node nor link is no program: null
// is returned for it as well, and r.ok() tells the two cases apart.
std::unique_ptr<CL_Prog> readOptionalProgram(io::BinaryReader& r);

// Node code, first argument and bound of the repair: an element node (310) of
// nature 40 whose sub-code is below 160 takes the sub-code 161.
inline constexpr int kNodeElement = 310;
inline constexpr int kNatureHerd = 40;
inline constexpr int kFirstHerdSubCode = 160;
inline constexpr int kRepairedHerdSubCode = 161;

}  // namespace tarvel::datafile
