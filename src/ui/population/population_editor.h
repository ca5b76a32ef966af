#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grid_model.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "sets/population.h"

struct CL_Agriculteur;
struct CL_Ensemble;
struct CellTable;
struct DataSet;

namespace tarvel::ui {

class SimulationEditor;

// The population scenario editor without its window: the scenarios of a set, the
// transition matrix of the scenario shown in a grid (fixed: two rows of headings,
// three columns of types; then one column per destination type and "Disparu"),
// the boxes of the transition being typed, the copy mode, and the results asked
// from the simulation editor. The scenario owns its transitions: every cell edit
// goes into its type's list at once, the stay cell always holding 100 minus the
// exact sum of the row's other shares.
class PopulationEditor {
public:
    explicit PopulationEditor(DataSet& data);
    ~PopulationEditor();

    platform::GridModel SG;
    // The boxes: the set's and scenario's names, the transition's origin and
    // destination, its two percentages as typed.
    std::string EdEnsemble, EdNewPop, EdDe, EdVers, EdEff, EdSur;
    // The scenario list: the set's scenarios, then "[...]" to make one.
    std::vector<std::string> CBNewPop;
    // The types' names, and the farms the results may go into.
    std::vector<std::string> CBAgri;
    std::vector<std::string> CBInserer;
    int insertChoice = -1;  // the chosen farm of CBInserer, -1 none
    bool copyMode = false;   // "Copiable": a selected cell takes the boxes at once
    int LigneEnCours = -1, ColEnCours = -1;
    bool AResimuler = false;

    // The set shown and its scenario shown, found again; null when none is shown, or
    // once it went.
    CL_Ensemble* set() const { return set_.find(data_); }
    CL_NewPop* scenario() const { return scenario_.find(data_); }

    // The simulation the results are asked from (the simulation window's editor).
    SimulationEditor* simulation = nullptr;
    // Shows the simulation window.
    std::function<void()> showSimulation;
    // The matrix to the spreadsheet file: the dialog, then the writer; false when
    // nothing was written.
    std::function<bool(const CellTable& grid, const std::string& title)> writeSpreadsheet;
    // Writes the data file.
    std::function<bool()> writeDataFile;
    // Asks a name; false when cancelled.
    std::function<bool(const std::string& caption, const std::string& prompt, std::string& name)> askName;
    // What moved in the data changed what the editor shows: the window shows it again.
    std::function<void()> shownAgain;

    // Opening on a set (the current one, or none): says so without a set; another set
    // refills the list and empties the grid.
    void open(CL_Ensemble* set);
    // An entry of the list: "[...]" makes a scenario (name asked until free),
    // another entry shows its scenario. False when nothing is shown.
    bool CBNewPopClick(int index);
    // Makes a scenario of the set under that name (trimmed; refused with its message
    // when empty or with a control character) and shows it.
    bool CreerNewPop(const std::string& name);
    // The grid from the scenario shown.
    void AfficherMatrice();
    // A transition cell chosen: the boxes name it; in copy mode it takes the boxes.
    bool SGSelectCell(int col, int row);
    // The boxes into the selected cell.
    void BtBnPcentOKClick();
    // Empties the selected cell (the stay cell is recomputed, never emptied).
    void BtPoubNoireClick();
    // After the question, empties the boxes and shows the matrix again.
    void BtPoubRougeClick();
    void RGCopiableClick() { copyMode = !copyMode; }
    // Reads the matrix back and simulates when it changed since the last simulation;
    // false when there is no scenario to simulate.
    bool SimulerSiModifie();

    // The result buttons.
    enum class Result { Simulation, Resume, Effectifs, Surfaces, SurCult, SurfCat };
    void showResult(Result which);
    void BtBnInsererClick();
    void BtBnStockerClick();
    void BtBnExcelClick();

    // The set's lines were stored: the scenario shown is shown again, its types in their
    // new places, and simulated again when asked.
    void membersChanged(CL_Ensemble& set);

    // The types of the scenario shown; none once it went (its set removed, the data
    // replaced).
    int typeCount() const;
    // The farm of an entry of CBInserer, found again; null once it went.
    CL_Agriculteur* insertFarm(int index) const;
    static constexpr int kFirstTypeRow = 2, kFirstTypeCol = 3;

private:
    // The editor's answer to what moved: everything dropped when the data were reloaded
    // or the set went; after removals of sets, their lines, scenarios or farms the
    // scenario is found again (or let go), its matrix drawn again from its types, and
    // the lists filled again.
    void followData(const model::DataMoved& moved);
    // The set, its scenarios, their types or the farms listed may have gone.
    static bool typesMayHaveGone(const model::DataMoved& moved);
    void reset();
    void refillScenarios();
    void fillFarmLists();
    void showRow(int type);
    // The boxes' percentages, or a message and none.
    bool readBoxes(float& eff, float& surf);
    void applyBoxes();
    static std::string text(const char* key, const char* french);
    void tell(const std::string& message);

    DataSet& data_;
    model::DataFollower follower_{data_, "population scenario", [this](const model::DataMoved& m) { followData(m); }};
    model::HeldRecord<CL_Ensemble>& set_ = follower_.record<CL_Ensemble>();
    model::HeldRecord<CL_NewPop>& scenario_ = follower_.record<CL_NewPop>();
    // The farm of each entry of CBInserer.
    std::vector<model::HeldRecord<CL_Agriculteur>>& insertFarms_ = follower_.records<CL_Agriculteur>();
    std::unique_ptr<sets::TransitionMatrix> matrix_;
    std::vector<model::RecordId> typesShown_;  // the types the matrix was drawn from
};

}  // namespace tarvel::ui
