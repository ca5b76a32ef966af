#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "farm/herd_simulation.h"
#include "forms/grid_link_editors.h"
#include "forms/record_editors.h"
#include "grid_entry_form.h"
#include "grid_model.h"
#include "list_model.h"
#include "model/data_follow.h"
#include "model/held_records.h"

struct CL_AgriRes;
struct CL_Agriculteur;
struct CL_Atelier;
struct CL_Categorie;
struct CL_Troupeau;

namespace tarvel::ui {

// A table of herd figures for the output table: one row per inventory line of the
// herds taken, then the total rows.
struct HerdTable {
    struct Row {
        std::string label;
        std::vector<float> values;
    };
    std::string title;
    int nbCols = 10;  // 11 for the inventory values (the opening first)
    int firstYear = 0;
    std::vector<Row> rows;

    // Sets the table up and writes its rows (OutputTable, TForme01Frm).
    template <class Table>
    void writeTo(Table& out) const {
        out.IniSortie(title, nbCols, static_cast<int>(rows.size()), firstYear);
        for (const Row& r : rows) out.EcritLigne(r.label, r.values);
    }
};

// The herd window without any widget: the herds of the farm of the data-entry
// window, the seven grids of the herd shown (maxima, sale prices, inventory values,
// planned purchases, purchase prices, movements, products/charges) filled from its
// lines and read back into them, the herd list and the new-herd and deletion rules,
// the pages' store and simulation rules, closing with the movements and the data
// file, the commands and the outputs. The movements are simulated by HerdSimulation;
// the window forwards its grid steps and controls here.
class HerdWindowEditor {
public:
    enum Page { kNature, kMaxi, kPrix, kValInv, kAchat, kPrixAchat, kMouvement, kProCha, kResultats, kPageCount };
    enum GridTag { gMaxi, gPrix, gValInv, gAchat, gPrixAchat, gMvt, gProCha, kGridCount };
    // Outputs by the position of the node of the tree "Résultats".
    enum Output { kEffAchat = 1, kEffVente = 2, kValAchat = 4, kValVente = 5, kInventaire = 6, kQuantites = 8, kValeurs = 9 };
    // "Sortie sur".
    enum class Target { Screen, Report, Spreadsheet };

    // The texts the editor writes, in Windows-1252 (caption keys of section "Troupeau", the shared ones),
    // set by the window in the current language; French by default.
    struct Texts {
        std::string nom = "Nom", debut = "D\xe9" "but", repro = "Repro O/N";
        std::string effAchat = "Effectifs Achet\xe9s", effVente = "Effectifs Vendus", valAchat = "Valeur Achats",
                    valVente = "Valeur Ventes", valInv = "Valeur Inventaire";
        std::string total = "Total", totalRepro = "Total Reproducteur", totalAutres = "Total Autres";
        std::string gridTitles[kGridCount] = {"Effectif maximal par cat\xe9gorie", " Prix Vente Moyen",
                                              "Valeurs d'inventaire", "A Acheter", "Prix d'Achat",
                                              "Mouvement des animaux", "Produits et Charges"};
    };

    HerdWindowEditor(platform::GridEntryForm& form, EditorServices services);
    HerdWindowEditor(const HerdWindowEditor&) = delete;
    HerdWindowEditor& operator=(const HerdWindowEditor&) = delete;

    // The window's grids, in GridTag order.
    void setGrids(platform::GridModel* const (&grids)[kGridCount]);
    platform::GridModel& grid(int tag) const { return *grids_[tag]; }
    // The grid of a page; null for "Nature" and "Resultats".
    platform::GridModel* gridOfPage(Page page) const;

    // ----- state
    // The farm shown, found again; null before it is opened, or once it went.
    CL_Agriculteur* farm() const { return farm_.find(services_.data); }
    int An_0 = 0;
    bool Initialise = false;
    bool AStocker = false;  // store the movements and write the data file at close
    // The close stored the movements and the write of the file failed: the data
    // hold them, the file does not.
    bool unwritten() const;
    bool ASimuler = false;  // a page that feeds the simulation was stored
    HerdSimulation sim;     // its Constant and EffNegatif are the window's
    Page page = kNature;
    Target sortie = Target::Screen;
    Texts texts;
    // The herds of the farm (the category's name, the herd as object), then "[...]".
    platform::ListModel LBTroupeau;
    // "Troupeaux à Retenir": every herd, the one shown checked.
    platform::CheckListModel ChLBTrARetenir;
    std::string LabNomTroupeau;
    // Controls the page shows: copy buttons with "Report Tout", "Sans Borne".
    bool reportShown = false, sansBorneShown = false;

    CL_Troupeau* herd() const { return sim.herd(); }
    // The herd shown, found again among its farm's: null once it or its farm went.
    CL_Troupeau* heldHerd() const { return herd_.find(services_.data); }

    // ----- hooks to the window and the windows made elsewhere; each does nothing while empty
    std::function<void()> refresh;                 // show the state again (list, label, page)
    std::function<void()> showCategoryPicker;      // the herd category picker
    std::function<void()> closeCategoryPicker;
    std::function<void(HerdSimulation& sim, int row, int yearIndex)> showMovementEditor;
    // The herd shown goes: the movement editor must not stay on one of its years.
    std::function<void()> hideMovementEditor;
    std::function<void(const HerdTable&)> showTable;  // the output table
    // The products and charges of the herds taken: quantities to the printed statement
    // or the spreadsheet, values likewise (not on the screen).
    std::function<void(const CL_AgriRes&)> printQuantities, spreadsheetQuantities;
    std::function<void(const CL_AgriRes&)> printValues, spreadsheetValues;
    // Writes the data file; by default that of the editor's data set.
    std::function<bool()> writeDataFile;

    // ----- opening and closing
    // The menu item of the farm window: the next activation reads the farm again.
    void open(CL_Agriculteur& farm);
    void activate();
    // Stores what is due and writes the data file when needed; the window always closes.
    bool closeQuery();

    // ----- grid steps
    void DefinirLesGrilles();
    void IniGrille(platform::GridModel& g);
    void VersGrille(platform::GridModel& g);
    void DeGrille(platform::GridModel& g);
    // A changed cell left: a number of the plan or an opening number that is none, or
    // out of its bounds, is refused with its message and keeps the cursor.
    bool ControleCell(int col, int row);
    // The store button: the page shown read back into the herd's lines; what it read
    // reaches the data file at close, simulated first when it feeds the simulation.
    bool Stocker();

    // ----- herds
    void OuvrirTroupeau();
    void fillHerdList();
    void LBTroupeauClick();
    // The category picker: every herd category, then "[...]".
    void fillCategoryList(platform::ListModel& list);
    // A category chosen in the picker; true when a herd was made (the picker closes).
    // A category deleted since the list was filled is not chosen: the list is filled again.
    bool categoryChosen(platform::ListModel& list);
    void BtBnSupClick();

    // ----- pages
    void PCChanging();
    void PCChange(Page next);
    // Leaves the page shown for another, as a click on its tab does.
    void choosePage(Page next);

    // ----- commands
    void RGCouSClick(int item);  // 0 "Avec Mouvement", 1 "Constant"
    void BtBnSimulerClick();
    void BtBnMazVenteAchatClick();
    void BtBnMazMvtClick();
    void BtBnSansBorneClick();
    void BtBnRienClick();
    void BtReportDroitClick();
    void BtReportBasClick();
    // The activity picker placed an activity into the current cell of the products/charges grid.
    bool activityChosen(CL_Atelier* activity);
    // A click on a year cell of the movement grid.
    void movementGridClick();
    // Ctrl+K or Ctrl+V pastes from the current cell, Ctrl+C copies the selection of
    // more than one cell, Ctrl+Z undoes the paste; true when the key was one of them.
    bool gridKeyDown(const platform::GridKey& key);
    // The movement editor confirmed a year, or refused a negative number.
    void movementConfirmed();
    void negativeRefused() { sim.EffNegatif = true; }

    // ----- outputs
    // The herds checked in "Troupeaux à Retenir".
    std::vector<CL_Troupeau*> herdsTaken() const;
    HerdTable herdTable(Output which, const std::vector<CL_Troupeau*>& herds) const;
    // A node of a result tree clicked: the position counted over the tree "Résultats";
    // from the movement page the herd shown alone is taken.
    void TVResultatClick(int position, bool movementPage);

private:
    platform::GridEntryForm& form_;
    EditorServices services_;
    platform::GridModel* grids_[kGridCount] = {};
    // The cells hold the stored movements (built "Avec Mouvement"): switching back
    // from "Constant" must not read them again.
    bool cellsHoldMovements_ = false;
    std::optional<unsigned long> storedAtSyncs_;  // the data file's syncs when the close stored
    // The editor's step before each command: what moved is answered by followData.
    model::DataFollower follower_{services_.data, "herd window", [this](const model::DataMoved& m) { followData(m); }};
    model::HeldRecord<CL_Agriculteur>& farm_ = follower_.record<CL_Agriculteur>();
    // The herd shown, as the simulation has it.
    model::HeldFarmRow<CL_Troupeau>& herd_ = follower_.farmRow<CL_Troupeau>();
    // The categories the picker was last filled with, in its order.
    std::vector<model::HeldRecord<CL_Categorie>>& categoryChoices_ = follower_.records<CL_Categorie>();
    // The activities picked into the products/charges grid, stored at its store.
    GridLinks<CL_Atelier> activityLinks_{follower_, model::RecordKind::Activity};

    // The answer to what moved, before each command: the data replaced, or the farm or
    // herd shown gone, nothing is shown any more; cells naming an activity gone lose it.
    void followData(const model::DataMoved& moved);

    // After the question of "L_Recommencer": every year cell of every row emptied so.
    void emptyEveryCell(const std::function<void(CL_MvtAnnee&)>& empty);
    void show() const {
        if (refresh) refresh();
    }
    bool ask(const std::string& text, const std::string& caption, bool question = false) const;
    void tell(const std::string& text) const;
    std::string recommencer() const;
    void titleGrid(platform::GridModel& g, int yearCols, int firstYearCol, bool opening) const;
    void fillLines(platform::GridModel& g) const;
    void buildMovements();
    void showMovements();
    void readOpenings();
    // The openings typed, then the numbers kept constant or simulated from the movements.
    void simulate();
    // Simulates when a stored page asked for it.
    void simulateWhenDue();
    // Stores the page shown when "Modifié !" is shown, simulates when due.
    void storeShownPage();
    // The cells become the herd's movements (the stored ones kept in "Constant" when
    // the cells never held them).
    void storeMovements();
    // Before another herd is shown: what was edited on this one is kept.
    void keepShownHerd();
    void showHerd(CL_Troupeau* herd);
    void emptyPages();
    std::string kindName(const platform::GridModel& g, int row) const;
};

}  // namespace tarvel::ui
