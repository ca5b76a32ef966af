#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dict/category_rules.h"
#include "model/CL_Vecteur.h"

struct CL_Bestiaux;
struct CL_Categorie;
struct CL_Elt;
struct CL_EtatSortie;
struct DataSet;

// The output states and comparison series without any window: which vectors a
// nature works on, names, creation, copies, deletion, order, the lines of a state
// and how a line finds its element in the dictionary.
namespace tarvel::calc {

inline constexpr int kNatureOutputState = 20;
inline constexpr int kNatureComparison = 28;
inline constexpr int kNatureLayoutLine = 102;
inline constexpr int kNatureHerdFigure = 40;
inline constexpr int kLayoutBlank = 104;

struct OutputStateVectors {
    CL_Vecteur<CL_Categorie>* categories = nullptr;
    CL_Vecteur<CL_EtatSortie>* states = nullptr;
};

// Output states (20) or comparison series (28) of the data set; none for another nature.
std::optional<OutputStateVectors> outputStateVectors(DataSet& data, int nature);

// The trimmed name may be given: not empty and no state of the vector, in any
// category, has exactly that name (case included).
tarvel::dict::CategoryNameCheck checkStateName(const CL_Vecteur<CL_EtatSortie>& states, const std::string& name);

// A new deletable state named `name` (trimmed) of `category`, appended under the
// next number; null when the name is refused or there is no category.
CL_EtatSortie* createState(CL_Vecteur<CL_EtatSortie>& states, const std::string& name, CL_Categorie* category);

// A copy of `source` (its lines copied, no notes) named `name` (trimmed), in the
// source's category, appended under the next number; null when the name is refused.
CL_EtatSortie* copyState(CL_Vecteur<CL_EtatSortie>& states, const CL_EtatSortie& source, const std::string& name);

// Gives the state the trimmed name when the name may be given; true when it did.
bool renameState(const CL_Vecteur<CL_EtatSortie>& states, CL_EtatSortie& state, const std::string& name);

// Copies of the states of `source`, in order, under their own names, into `target`
// (deletable), appended under new numbers. The number copied.
int copyCategoryStates(CL_Vecteur<CL_EtatSortie>& states, const CL_Categorie* source, CL_Categorie* target);

// Puts the categories, then the states, in the order given (the tree's); those
// left out follow in their former order.
void orderStates(CL_Vecteur<CL_Categorie>& categories, CL_Vecteur<CL_EtatSortie>& states,
                 const std::vector<CL_Categorie*>& categoryOrder, const std::vector<CL_EtatSortie*>& stateOrder);

// ----- lines

bool isLayoutLine(const CL_Elt& line);
// A title: its text is stored with it, whatever its nature.
bool isTitleLine(const CL_Elt& line);
// A copy of a layout template (rule, blank line, title) that a state may own.
CL_Elt* layoutCopy(const CL_Elt& layoutTemplate);
// A layout line read from a file has its numbers only: the names of its kind come back.
void restoreLayoutNames(CL_Elt& line);
// A herd figure line keeps its figure code (160 to 165) in NoCateg, as stored;
// a line just taken from the dictionary carries it in Code2 and is brought to that form.
void normaliseHerdFigure(CL_Elt& line);
// The name of a herd figure line: the animal kind's name, two blanks and the
// figure's name, cut to 40 characters. Each line composes its own.
std::string herdFigureName(const CL_Elt& line, const CL_Vecteur<CL_Bestiaux>& kinds);

// True when a line names the element: same nature, number and sub-number; a herd
// figure by its figure code.
bool namesElement(const CL_Elt& line, const CL_Elt& element);
// The first element of the dictionary that a line names, or null.
CL_Elt* matchingElement(const CL_Vecteur<CL_Elt>& dictionary, const CL_Elt& line);

// The line takes the element's name, category name and nature name.
void takeNames(CL_Elt& line, const CL_Elt& element);

// Every line of every series that is no layout line takes the names of its element
// in the dictionary; a line without one keeps its names.
void CompleteSeries(CL_Vecteur<CL_EtatSortie>& series, const CL_Vecteur<CL_Elt>& dictionary);

// The state's lines become `lines`, in that order, numbered 0, 1, 2...: those it
// did not hold are handed to it, those it held and are left out are deleted.
void setStateLines(CL_EtatSortie& state, const std::vector<CL_Elt*>& lines);

}  // namespace tarvel::calc
