#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/record_editors.h"
#include "grid_model.h"
#include "model/data_follow.h"
#include "model/held_records.h"

struct CL_Agriculteur;
struct CL_Procedure;

namespace tarvel::ui {

// The definition of one procedure without a window: its name, program and
// exchange file, the grid of its elements (filled from the element trees only),
// the store into the catalogue, the farms a run uses and the run itself.
class ProcedureDefinitionEditor {
public:
    static constexpr const char* kTexts = "DefProcedureFrm";
    // The farm choices of the switch.
    enum Choice { kCurrentFarm = 0, kAllFarms = 1, kSelection = 2 };
    static constexpr int kColumns = 4;

    explicit ProcedureDefinitionEditor(EditorServices services);

    platform::GridModel Grille0;
    // The three edits.
    std::string EdProcedure, EdExe, EdFichier;
    // The switch on "Oui", and the "Modifié !" marker.
    bool Modifiable = false;
    bool Modifie = false;
    // The procedure shown: a new one of the manager's, not in the catalogue yet, or
    // one of the catalogue's found again; null when none, or once it went.
    CL_Procedure* Procedure() const { return new_ ? new_ : held_.find(services_.data); }
    int Traitement = kCurrentFarm;

    // A store of a procedure the manager holds as new: it enters the catalogue.
    std::function<void(CL_Procedure*)> stored;
    // Rewrites the catalogue; false when it could not be written (the reason told).
    std::function<bool()> writeCatalogue;
    // "Sélection": the farm selection opened for this window.
    std::function<void()> chooseSelection;
    // Runs the procedure on the farms and waits for its program.
    std::function<void(CL_Procedure&, const std::vector<CL_Agriculteur*>&)> run;
    // The procedure shown went: the editor let it go; the window shows it again.
    std::function<void()> recordWent;

    // First showing: the grid laid out, the farms those of the current farm.
    void FormActivate();
    // The grid's titles in the language of the tables.
    void titleGrid();
    // Shows a procedure (CL_Procedure::Affiche), editable with the marker shown or read-only.
    void open(CL_Procedure* procedure, bool modifiable);
    // The new procedure shown is about to be freed by the manager that made it.
    void dropNew();

    // The element rows filled, in grid order.
    int filledRows() const;
    bool StockerDefinition();
    void BtBnSupClick();
    void BtBnVideToutClick();
    // A path chosen in a dialog.
    void pathChosen(std::string& edit, const std::string& path);
    // Typing into a path edit: refused while read-only.
    bool pathKeyAccepted() const { return Modifiable; }
    bool FormCloseQuery();
    void BtBnExecuterClick();

    void RGTraitementClick(int choice);
    // The farms chosen by the selection windows (ChoisirAgris, TrierAgris).
    void setFarms(const std::vector<CL_Agriculteur*>& farms);
    // The farms chosen, found again; those gone are left out.
    std::vector<CL_Agriculteur*> farms() const;
    // The farm list checked against the data set's farms: those that are gone are
    // left out (said once); after the data were read again, the list is made anew
    // from the choice, a selection emptied.
    std::vector<CL_Agriculteur*> farmsForRun();

private:
    std::string own(const char* key, const char* french) const { return services_.textOr(kTexts, key, french); }
    void layOut();
    void emptyGrid();
    void takeFarms(std::vector<CL_Agriculteur*> farms);
    // The data were read again: the farm choice is made anew.
    void farmsReplaced();
    EditorServices services_;
    bool laidOut_ = false;
    // The editor's answer to what moved: the data read again, the farms are chosen
    // anew; the procedure shown went, so it lets go of it.
    model::DataFollower follower_{services_.data, "procedure definition"};
    model::HeldRecord<CL_Procedure>& held_ = follower_.record<CL_Procedure>();  // a procedure of the catalogue
    CL_Procedure* new_ = nullptr;           // the manager's new procedure, which it owns
    std::vector<model::HeldRecord<CL_Agriculteur>>& farms_ = follower_.records<CL_Agriculteur>();
    bool selectionLost_ = false;  // a selection went with the data read, not said yet
};

}  // namespace tarvel::ui
