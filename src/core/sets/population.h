#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/cell_texts.h"
#include "model/CL_NewPop.h"

struct CL_Agriculteur;
struct CL_Categorie;
struct CL_Ensemble;
struct CellTable;
class CL_Excel;

// Population scenarios of a set of farms: making one from the set's lines, editing
// its transitions, simulating it over the ten years and the five result tables.
namespace tarvel::sets {

// Whether the set already holds a scenario of that name, ignoring case.
bool scenarioNameTaken(const CL_Ensemble& set, const std::string& name);

// A new scenario appended to the set's scenarios: one farm type per farm line, in
// order, with the line's first-year head-count, and as unit surface the sum of the
// farm's crop areas of the first year that are not 0, one crop per such line.
CL_NewPop& CreerNewPop(CL_Ensemble& set, const std::string& name);

// The transitions of a scenario as a matrix: one row per type, one column per
// destination type and a last column for the farms that leave ("Disparu").
// Every edit goes into the type's list at once, and every row always holds its
// stay transition, worth 100 minus the exact sum of the row's other shares.
class TransitionMatrix {
public:
    // Gives every type a stay transition and drops the transitions whose
    // destination is no type of the scenario (lines removed from the set).
    explicit TransitionMatrix(CL_NewPop& pop);

    int typeCount() const { return pop_.LstAgri.Count(); }
    // The column of "Disparu": the type count.
    int disparuColumn() const { return typeCount(); }
    // Transitions dropped on construction.
    int dropped() const { return dropped_; }

    // The transition of a cell, none when the cell is empty.
    const CL_Suite* transition(int type, int column) const;
    // Puts a transition in a cell and recomputes the row's stay share; shares
    // typed into the stay cell itself give way to the recomputed share. False, and
    // nothing changed, when the row's other shares would then pass 100 (a stay share
    // below 0 makes negative head-counts).
    bool setTransition(int type, int column, float pcentEff, float pcentSurf);
    // Whether a transition in that cell leaves the row's stay shares at 0 or more.
    bool fits(int type, int column, float pcentEff, float pcentSurf) const;
    // Empties a cell; the stay cell cannot be emptied and is recomputed instead.
    void clearTransition(int type, int column);
    // The row's stay share: 100 minus the exact sum of its other shares.
    void MajDiagonale(int type);
    // Orders every row's list as the scenario keeps it: the stay transition
    // first, then the others in column order; the stay shares recomputed.
    void LireMatrice();

private:
    int destinationOf(int column) const;
    CL_Suite* find(int type, int column) const;
    CL_Suite& stay(int type);

    CL_NewPop& pop_;
    int dropped_ = 0;
};

// A share of the matrix: from 0 to 100.
inline constexpr forms::NumberField kPercentField = forms::decimalField(0, 100);
// A percentage typed into the matrix, read as every numeric cell is
// (forms::readCellNumber): an empty text is 0, anything that is no number from 0
// to 100 is refused.
forms::CellNumber readPercent(std::string_view text);

// A transition cell's text: its two shares, shortest form, joined by four blanks.
std::string transitionText(const CL_Suite& t);

// One crop of the whole population, with its area over all farms each year.
struct CL_CultureNP {
    std::string Nom;
    CL_Categorie* Categorie = nullptr;
    std::array<float, 10> Surface{};
};

// The area of one crop category over the whole population each year.
struct CL_CategorieNP {
    CL_Categorie* Categorie = nullptr;
    std::array<float, 10> Surface{};
};

// The crops and categories of the population, in order of first appearance.
struct PopulationCrops {
    std::vector<CL_CultureNP> LstCultureNP;
    std::vector<CL_CategorieNP> LstCategorieNP;
};

// Simulates the types over the ten years from their first-year values: head-counts,
// unit and total surfaces of every type, the crop areas of every type, and the
// population's crops and categories. A transition towards no type of the list is
// left out; a type whose first-year unit surface is 0 keeps crop areas of 0.
PopulationCrops Simuler(const OwnedList<CL_Agri>& types);

// Copies the population's crop areas into the farm: each crop-area line whose crop
// has the name of a population crop takes its ten areas; other lines stay, and the
// population's crops the farm lacks are not added. Nothing is stored or recomputed.
void InsererDans(const PopulationCrops& crops, CL_Agriculteur& farm);

// The kind of a result row, which decides its colour.
enum class RowKind { None = 0, Total = 1, Plain = 15, SubTotal = 110 };

struct PopulationRow {
    std::string label;  // empty for an empty row
    RowKind kind = RowKind::None;
    std::array<std::string, 10> cells{};  // years 0 to 9
};

// One result table: its rows below the heading row of the years "0" to "9".
struct PopulationTable {
    std::string origine;
    std::string title;
    std::vector<PopulationRow> rows;
};

// The titles and labels of the tables, and the simulation window's messages:
// section kSimulationSection of the tables, French when the tables lack them.
struct SimulationText {
    const char* key;
    const char* french;
};
inline constexpr const char* kSimulationSection = "SimulationFrm";
inline constexpr SimulationText kTitreEffectifs{"L_TitreEffectifs", "Evolution des Effectifs et des surfaces"};
inline constexpr SimulationText kSurfUnitaire{"L_SurfUnitaire", "  Surface Unitaire"};
inline constexpr SimulationText kSurfTotale{"L_SurfTotale", "  Surface Totale"};
inline constexpr SimulationText kTotalSurfaces{"L_TotalSurfaces", "Total des Surfaces"};
inline constexpr SimulationText kTitreSurfaces{"L_TitreSurfaces", "Evolution des  surfaces"};
inline constexpr SimulationText kTitreResume{"L_TitreResume", "Resum\xE9 "};
inline constexpr SimulationText kEffectifTotal{"L_EffectifTotal", "Effectif total"};
inline constexpr SimulationText kTitreAssol{"L_TitreAssol", " Evolution des Surfaces de l'ensemble"};
inline constexpr SimulationText kTitreCategories{"L_TitreCategories", " Evolution des Categories de Surfaces de l'ensemble"};
inline constexpr SimulationText kTotal{"L_Total", "Total"};
inline constexpr SimulationText kPasTexte{"L_PasTexte", "Clipboard ne contient pas de Texte"};
std::span<const SimulationText> simulationTexts();

// The five tables of a simulation; each ends with the equal marks.
PopulationTable AffEffectifs(const OwnedList<CL_Agri>& types, const std::string& tag, int decimals);
PopulationTable AffSurfaces(const OwnedList<CL_Agri>& types, const std::string& tag, int decimals);
PopulationTable AffResume(const OwnedList<CL_Agri>& types, const std::string& tag, int decimals);
PopulationTable AffAssolEnsemble(const PopulationCrops& crops, int decimals);
PopulationTable AffCategorieEnsemble(const PopulationCrops& crops, int decimals);

// In every labelled row, a cell of years 1 to 9 equal to the text its left
// neighbour had before the pass shows "  =  ".
void MarquerEgaux(PopulationTable& table);
inline constexpr const char* kEqualMark = "  =  ";

// Writes a grid into the open spreadsheet file: the date heading, the title, the
// heading row as it stands, then every row with a cell not blank (from column 0);
// cells starting with a digit 1 to 9 go as plain numbers when their digits read
// as one. No farm heading.
void EcrireGrille(CL_Excel& excel, const CellTable& grid, const std::string& title);
bool LigneVide(const CellTable& grid, int row);

}  // namespace tarvel::sets
