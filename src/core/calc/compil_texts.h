#pragma once

#include <string>
#include <string_view>

#include "common/CL_Trad.h"

// Texts of the translation tables that the formula language reads.
namespace tarvel::calc {

// A shared text of the tables in use; empty before any table is loaded.
inline std::string trad(std::string CL_Trad::*key) { return Trad ? Trad->*key : std::string(); }

// Section of the formula language's own messages.
inline constexpr std::string_view kSection = "CL_Compil";

// Notices of an evaluation, each with one value put in its text.
std::string eltSansValeur(const std::string& name);    // "L_EltSansValeur", a name
std::string indicBoucle(const std::string& name);      // "L_IndicBoucle", a name
std::string indicInco(int number);                     // "L_IndicInco", a number
// "L_NonFini": a figure of the farm's calculation that is no number, taken as 0.
std::string nonFiniteFigure(const std::string& farm, const std::string& line, int year);
// "L_DivZero0": a division by zero in a formula (the farm and the formula named), taken as 0.
std::string divisionByZero(const std::string& formula, int year);
// "L_HorsNombres0": a figure of a formula beyond the numbers (an overflow), taken as 0.
std::string outOfNumbers(const std::string& formula, int year);
// "L_ReseauInconnu": a link of the formula's conditions of a code the evaluator does not know.
std::string unknownNetworkCell(const std::string& formula, int year);

// A message of the compiler, saying what is wrong: the text of the tables, or
// the French one given when no table holds it.
std::string compilMessage(std::string_view key, std::string_view french);
// "opérateur manquant": two operands follow each other.
std::string missingOperatorMessage();
// A name as a message quotes it: whole when short, else its start and "…", so that a
// text of any length makes a message of a few words.
std::string quotedName(const std::string& name);
// Where in the formula: the position of a character (from 0) and the text from
// it, or the end of the formula; empty for a negative position.
std::string compilWhere(const std::string& formula, int position);

}  // namespace tarvel::calc
