#pragma once

#include <string>
#include <string_view>

#include "model/CL_Formule.h"

struct CL_Agriculteur;
class CL_Compil;

namespace tarvel::calc {
struct CalculationContext;
}

// The item formulas of a farm: one formula line per item of a formula section, one
// compiled program per simulated year. The calculation keeps the lines of the products,
// charges and externalities in step with the items that have quantities in the results,
// and evaluates every line year by year.
namespace tarvel::calc {

// Sections of the farm data entry that hold formula lines.
enum FormulaSection : int {
    SectionProduits = 4,
    SectionCharges = 5,
    SectionChStruct = 6,
    SectionRecFam = 7,
    SectionDepFam = 8,
    SectionExtNeg = 9,
    SectionExtPos = 10,
    SectionRecDiv = 25,
    SectionDepDiv = 26,
};

// Makes the formula lines of a section (products, charges, negative or positive
// externalities) match the items of its result lines: an item without a line gets one
// with the default formula, a line the calculation manages and whose item left the
// results is deleted, lines typed by the user stay. True when a line was added (the
// section then shows as modified). Any other section: the message
// "CompleteFormule A Faire" and nothing else. The programs are not printed back to
// text (printFormulaTexts does it). `changed`, when given, is set when a line was
// added, deleted, taken over or given a program.
bool CompleteFormule(CL_Compil& compiler, CL_Agriculteur& farm, int section, bool* changed = nullptr);

// Prints back to text every program of the lines typed by the user.
void EcritFormules(CL_Compil& compiler, CL_Vecteur<CL_Formule>& lines);
// What EcritFormules does to the lines beside printing, for the calculation: the
// lines typed by the user are present and not yet computed.
void markTypedFormulas(CL_Vecteur<CL_Formule>& lines);

// Prints back to text every program of every line, so that a text typed by the user
// reads in the printed form and renamed items show under their new names.
void printFormulaTexts(CL_Compil& compiler, CL_Vecteur<CL_Formule>& lines);

// The name a line's formula goes by in the log: its item's.
std::string_view formulaName(const CL_Formule& line);

// Evaluates year `year` of every line into its values; a year without a program is 0.
void CalculFormulesAn(CL_Compil& compiler, CL_Vecteur<CL_Formule>& lines, int year);

// Compiles `text` as the program of one year of a line (that year alone: a program the
// year shared stays with the other years) and evaluates it. False, the line unchanged
// and the compiler's messages in its log, when the text does not compile, or when its
// value is beyond what a typed number may be (forms::decimalField): the log then holds
// the formula and the refusal of such a number, and is shown.
bool compileFormulaYear(CL_Compil& compiler, CL_Formule& line, int year, const std::string& text);

// The formula the user typed into the memo for one year of a line of a section: the
// context's log emptied, the text compiled and evaluated for the context's farm. False
// when it does not compile, or when it reads an element the calculation gives only
// after the formulas of the section (formula_order.h): the messages stand in the
// context's log, shown, and the line keeps the year's old program.
bool CompileMemo(const CalculationContext& context, CL_Formule& line, int year, const std::string& memoText,
                 int section);

// The formula vector of a section of the farm, or null.
CL_Vecteur<CL_Formule>* formulaVectorOfSection(CL_Agriculteur& farm, int section);

}  // namespace tarvel::calc
