#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/CL_Formule.h"

namespace tarvel::model {

// Names a formula in a message, asked only when one is told ("Ferme du Moulin,
// Orge, 2028", "indicateur Rendement").
using FormulaName = std::function<std::string()>;

// A formula's node table and network as a file gives them, each node and link with
// its number there. Every reader of a file (the data file, a database) makes its
// programs through it, so that each is checked once and in one place, in time linear
// in its size and without recursion, before anything computes or prints it:
// - at most kMaxProgramNodes nodes and as many links, and the count a file
//   announces (when it does) the count it gives;
// - the nodes, and the links, numbered from 0 without a gap or a number twice;
// - each operand of a node before the node (a tree, evaluated in node order);
// - each link's node among the nodes and its next links after it (a walk forward),
//   of a code the network knows;
// - at most kMaxProgramTerms terms printed: a node read twice counts twice, so that
//   printing the formula, as the windows and the XML export do, ends.
// Element nodes of an older numbering of the herd figures are repaired on the way.
class ProgramParts {
public:
    // A node or link and its number; without a number, the next one.
    void node(const Branche& b, long long number = -1);
    void cell(const Maille& m, long long number = -1);
    // What the file says the program holds, when it says.
    void announceNodes(long long count) { announcedNodes_ = count; }
    void announceCells(long long count) { announcedCells_ = count; }
    bool hasNodes() const { return !nodes_.empty(); }
    bool hasCells() const { return !cells_.empty(); }
    // Beyond the bound, given or announced: the reader need not read the rest (make
    // refuses the program).
    bool tooLarge() const;

    // The program they make: its node array null without nodes, its network null
    // without links. Null when damaged, `damage` then telling what is wrong with the
    // formula `name` names.
    std::unique_ptr<CL_Prog> make(const FormulaName& name, std::string& damage);

private:
    std::vector<std::pair<long long, Branche>> nodes_;
    std::vector<std::pair<long long, Maille>> cells_;
    long long announcedNodes_ = -1, announcedCells_ = -1;
};

// A program that yields the number v: one number node. Programs made outside the
// compiler (plain values, the parts a file or a database gives) are made through
// ProgramParts, so that none escapes its checks.
std::unique_ptr<CL_Prog> numberProgram(float v);

// Node code, first argument and bound of the repair: an element node (310) of
// nature 40 whose sub-code is below 160 takes the sub-code 161.
inline constexpr int kNodeElement = 310;
inline constexpr int kNatureHerd = 40;
inline constexpr int kFirstHerdSubCode = 160;
inline constexpr int kRepairedHerdSubCode = 161;

}  // namespace tarvel::model
