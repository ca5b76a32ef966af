#include "exchange/procedure_definition_editor.h"

#include <algorithm>
#include <utility>

#include "model/CL_Agriculteur.h"
#include "model/CL_Procedure.h"
#include "model/DataSet.h"
#include "model/held_records.h"

namespace tarvel::ui {

namespace {

constexpr int kColumnWidth = 128;
// Rows below the elements, to add more.
constexpr int kFreeRows = 2;

}  // namespace

ProcedureDefinitionEditor::ProcedureDefinitionEditor(EditorServices services)
    : Grille0(kColumns, 4, 0, 1),
      services_(std::move(services)) {
    follower_.answer([this](const model::DataMoved& moved) {
        if (moved.replaced) farmsReplaced();
        if (new_ || !held_.went(services_.data)) return;
        open(nullptr, false);
        if (recordWent) recordWent();
    });
}

void ProcedureDefinitionEditor::layOut() {
    Grille0.setColCount(kColumns);
    Grille0.setFixedCols(0);
    Grille0.setFixedRows(1);
    platform::GridOptions options = Grille0.Options();
    options.editing = false;
    options.alwaysShowEditor = false;
    Grille0.setOptions(options);
    for (int c = 0; c < kColumns; ++c) Grille0.setColWidth(c, kColumnWidth);
    titleGrid();
    laidOut_ = true;
}

void ProcedureDefinitionEditor::titleGrid() {
    const char* headers[] = {"L_Nom", "L_Cat", "L_Fam", "L_Nat"};
    for (int c = 0; c < kColumns; ++c) Grille0.setCell(c, 0, services_.text("CL_Trad", headers[c]));
}

void ProcedureDefinitionEditor::FormActivate() {
    if (laidOut_) return;
    layOut();
    DataSet& d = services_.data;
    std::vector<CL_Agriculteur*> first;
    if (d.AgriEnCours) first.push_back(d.AgriEnCours);
    else if (d.V_Agriculteur.Nbelt > 0) first.push_back(d.V_Agriculteur[0]);
    takeFarms(std::move(first));
    Traitement = kCurrentFarm;
}

void ProcedureDefinitionEditor::emptyGrid() {
    Grille0.clearRows(1);
    Grille0.setRowCount(1 + 1 + kFreeRows);
    Grille0.setCursor(0, 1);
}

void ProcedureDefinitionEditor::open(CL_Procedure* procedure, bool modifiable) {
    if (!laidOut_) FormActivate();
    // A procedure not stored yet (marked new) is the manager's, outside the catalogue.
    new_ = procedure && procedure->Flag == 'N' ? procedure : nullptr;
    held_.hold(new_ ? nullptr : procedure, services_.data);
    Modifiable = modifiable;
    Modifie = modifiable;
    Grille0.clearRows(1);
    if (!procedure) {
        EdProcedure.clear();
        EdExe.clear();
        EdFichier.clear();
        emptyGrid();
        return;
    }
    EdProcedure = procedure->Nom;
    EdExe = procedure->Exe;
    EdFichier = procedure->Donnees;
    const int n = procedure->LesElts.Nbelt;
    Grille0.setRowCount(n + 1 + kFreeRows);
    for (int k = 0; k < n; ++k) {
        const CL_EltProc* e = procedure->LesElts[k];
        Grille0.setCell(0, k + 1, e->NomElt);
        Grille0.setCell(1, k + 1, e->Categorie);
        Grille0.setCell(2, k + 1, e->Famille);
        Grille0.setCell(3, k + 1, e->Nature);
    }
    Grille0.setCursor(0, 1);
}

void ProcedureDefinitionEditor::dropNew() {
    if (new_) open(nullptr, false);
}

int ProcedureDefinitionEditor::filledRows() const {
    int n = 0;
    for (int r = 1; r < Grille0.RowCount(); ++r)
        if (!Grille0.Cells(0, r).empty()) ++n;
    return n;
}

bool ProcedureDefinitionEditor::StockerDefinition() {
    if (EdExe.empty()) {
        services_.tell(own("L_PasDExe", "Pas de programme \xe0 lancer"), "", Dialogs::Icon::Warning);
        return false;
    }
    if (EdFichier.empty()) {
        services_.tell(own("L_PasFTrf", "Pas de fichier de transfert"), "", Dialogs::Icon::Warning);
        return false;
    }
    if (filledRows() == 0) {
        services_.tell(own("L_JStockPas", "Aucun \xe9l\xe9ment : rien n'est stock\xe9"), "", Dialogs::Icon::Warning);
        return true;
    }
    if (!Procedure()) return false;
    CL_Procedure& p = *Procedure();
    p.Nom = EdProcedure;
    p.Exe = EdExe;
    p.Donnees = EdFichier;
    p.LesElts.purge();
    p.LesElts.NoX = 0;
    for (int r = 1; r < Grille0.RowCount(); ++r)
        if (!Grille0.Cells(0, r).empty())
            p.ajouteElt(Grille0.Cells(0, r), Grille0.Cells(1, r), Grille0.Cells(2, r), Grille0.Cells(3, r));
    if (p.Flag == 'N' && stored) {
        stored(&p);
        // The catalogue's now.
        new_ = nullptr;
        held_.hold(&p, services_.data);
    }
    return !writeCatalogue || writeCatalogue();
}

void ProcedureDefinitionEditor::BtBnSupClick() {
    if (!Modifiable) return;
    const int row = Grille0.Row();
    if (row < 1 || row >= Grille0.RowCount()) return;
    if (!services_.askYesNo(own("L_EffQ", "Supprimer cette ligne ?"), services_.text("CL_Trad", "L_SupT"),
                            Dialogs::Icon::Warning))
        return;
    Grille0.deleteRow(row);
    if (Grille0.RowCount() < 2) Grille0.setRowCount(2);
    Modifie = true;
}

void ProcedureDefinitionEditor::BtBnVideToutClick() {
    if (!Modifiable) return;
    if (!services_.askYesNo(services_.text("CL_Trad", "L_SupToutQ"), services_.text("CL_Trad", "L_SupT"),
                            Dialogs::Icon::Warning))
        return;
    emptyGrid();
    Modifie = true;
}

void ProcedureDefinitionEditor::pathChosen(std::string& edit, const std::string& path) {
    if (!Modifiable) return;
    edit = path;
    Modifie = true;
}

bool ProcedureDefinitionEditor::FormCloseQuery() { return !Modifie || StockerDefinition(); }

void ProcedureDefinitionEditor::BtBnExecuterClick() {
    if (!Procedure()) return;
    if (Modifie && !StockerDefinition()) return;
    const CL_Procedure& p = *Procedure();
    if (!services_.askYesNo(p.Exe + "   " + p.Donnees + "\n" + own("L_LancerQ", "Lancer la proc\xe9" "dure ?"),
                            own("L_Procedure", "Proc\xe9" "dure"), Dialogs::Icon::Warning))
        return;
    const std::vector<CL_Agriculteur*> chosen = farmsForRun();
    if (chosen.empty()) {
        services_.tell(own("L_PasAgri", "Aucune exploitation choisie"), "", Dialogs::Icon::Warning);
        return;
    }
    if (run) run(*Procedure(), chosen);
}

// ----- the farms

void ProcedureDefinitionEditor::takeFarms(std::vector<CL_Agriculteur*> farms) {
    farms_.clear();
    for (CL_Agriculteur* farm : farms) farms_.emplace_back(farm, services_.data);
}

void ProcedureDefinitionEditor::farmsReplaced() {
    // The farms of the list went with the data read: the choice is made again, a
    // selection emptied and said at the next run.
    if (Traitement != kSelection) {
        RGTraitementClick(Traitement);
        return;
    }
    selectionLost_ = selectionLost_ || !farms_.empty();
    takeFarms({});
}

std::vector<CL_Agriculteur*> ProcedureDefinitionEditor::farms() const {
    std::vector<CL_Agriculteur*> found;
    for (const model::HeldRecord<CL_Agriculteur>& farm : farms_)
        if (CL_Agriculteur* f = farm.find(services_.data)) found.push_back(f);
    return found;
}

void ProcedureDefinitionEditor::setFarms(const std::vector<CL_Agriculteur*>& farms) { takeFarms(farms); }

void ProcedureDefinitionEditor::RGTraitementClick(int choice) {
    DataSet& d = services_.data;
    Traitement = choice;
    switch (choice) {
        case kCurrentFarm: takeFarms(d.AgriEnCours ? std::vector<CL_Agriculteur*>{d.AgriEnCours} : std::vector<CL_Agriculteur*>{}); break;
        case kAllFarms: takeFarms({d.V_Agriculteur.begin(), d.V_Agriculteur.end()}); break;
        default:
            takeFarms({});
            if (chooseSelection) chooseSelection();
            break;
    }
}

std::vector<CL_Agriculteur*> ProcedureDefinitionEditor::farmsForRun() {
    DataSet& d = services_.data;
    if (selectionLost_) {
        selectionLost_ = false;
        services_.tell(own("L_AgriDisparu", "Des exploitations choisies n'existent plus"), "", Dialogs::Icon::Warning);
        return farms();
    }
    // Found again by their identity: a farm deleted since is never read.
    std::vector<CL_Agriculteur*> kept;
    for (CL_Agriculteur* f : farms())
        if (d.V_Agriculteur.indexOf(f) >= 0) kept.push_back(f);
    if (kept.size() != farms_.size()) {
        services_.tell(own("L_AgriDisparu", "Des exploitations choisies n'existent plus"), "", Dialogs::Icon::Warning);
        takeFarms(kept);
    }
    return kept;
}

}  // namespace tarvel::ui
