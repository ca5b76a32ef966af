#pragma once

#include <functional>
#include <string>
#include <vector>

#include "grid_model.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "sets/population.h"

struct CellTable;
struct CL_Agriculteur;
struct CL_NewPop;
struct DataSet;

namespace tarvel::ui {

// The identities of a scenario's types, in their order.
std::vector<model::RecordId> typeIdentities(const CL_NewPop& scenario);

// What the population simulation window shows, without the window: the types of
// the scenario simulated last, the result of that simulation, the table built
// from it in one grid (eleven columns: labels, years 0 to 9), the precision, and
// the grid's own editing: paste with its undo, copy of the mouse selection.
// Edits typed into the grid change only the grid, never the scenario.
class SimulationEditor {
public:
    // The data the scenarios belong to: reloaded, they are let go.
    explicit SimulationEditor(DataSet& data);

    platform::GridModel Grille0;
    std::string LabHaut;                 // the table's title
    std::string Origine;                 // the tag of the table built last
    int NbDecimales = 0;                 // 0 or 2

    // The scenario whose types are simulated; none forgets them.
    void setTypes(CL_NewPop* scenario);
    // Its types; none once the scenario went, or the step forgot them (records they
    // name removed, the data read again).
    const OwnedList<CL_Agri>* types() const;
    // Simulates the types: their yearly values and the population's crops and categories.
    void Simuler();
    bool simulated() const { return simulated_; }
    const sets::PopulationCrops& crops() const { return crops_; }
    // Drops the types, the result and the table (the data they point to is going).
    void forget();
    // The step forgot them: the window shows it.
    std::function<void()> forgotten;

    // The five tables, from the last simulation.
    void AffEffectifs(const std::string& tag);
    void AffSurfaces(const std::string& tag);
    void AffResume(const std::string& tag);
    void AffAssolEnsemble();
    void AffCategorieEnsemble();
    // The precision: 0 or 2 decimals; the table of the current tag is built again
    // (the summary stays as it is).
    void RGPrecisionClick(int decimals);
    // The kind of a row (its colour), None for the heading and empty rows.
    sets::RowKind rowKind(int row) const;

    // The population's crop areas into a farm.
    void InsererDans(CL_Agriculteur& farm);

    // ----- the grid's clipboard and mouse selection
    // Pastes the clipboard's whole text from the cursor cell: TAB and CR end a cell,
    // LF starts the next row at the origin column; "," is taken as "."; cells past
    // the last column are dropped, rows past the last row end the paste.
    void ColleClipboard();
    // Gives the cells of the last paste their texts back.
    void AnnuleColle();
    // The selection's texts to the clipboard: TAB between cells, CR LF after each row.
    void CopieClipboard();
    void mouseDown(int col, int row);
    void mouseMove(int col, int row);
    void mouseUp(int col, int row);
    // Ctrl+V / Ctrl+K paste, Ctrl+C copy (a selection of more than one cell), Ctrl+Z
    // undo; true when the key was the grid's.
    bool keyDown(const platform::GridKey& key);
    int ColDeb = 0, LigDeb = 0, ColFin = 0, LigFin = 0;
    bool SourisEnfoncee = false;

    // The grid as plain cells, for the spreadsheet file.
    CellTable cells() const;

private:
    void showTable(const sets::PopulationTable& table);
    void selectionToGrid();

    const DataSet& data_;
    // The editor's answer to what moved: the data read again, or records the types or
    // the result name removed, everything is forgotten; the population window gives
    // the types again.
    model::DataFollower follower_;
    model::HeldRecord<CL_NewPop>& scenario_ = follower_.record<CL_NewPop>();
    std::vector<model::RecordId> typesGiven_;  // the scenario's types when it was given
    sets::PopulationCrops crops_;
    bool simulated_ = false;
    std::vector<sets::RowKind> kinds_;
    // The last paste: the replaced texts row by row (kLineMark between rows), and its origin.
    std::vector<std::string> LstAnnule;
    int ColColle = 0, LigColle = 0;
};

}  // namespace tarvel::ui
