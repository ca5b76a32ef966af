#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cell_table.h"
#include "treasury/table_texts.h"

struct CL_Categorie;
struct CL_ItemRepart;
struct CL_QuanVal;
struct CL_Repart;

namespace tarvel {
class Dialogs;
}

namespace tarvel::treasury {

// Value/quantity switch of the keys, and the list codes the keys grid shows.
inline constexpr int kValeur = 121;
inline constexpr int kQuantite = 122;
namespace list {
inline constexpr int Produits = 0, Charges = 1, RecDiv = 5, DepDiv = 6, ChStruct = 9, RecFam = 10, DepFam = 11;
inline constexpr int Externalites = 21, VentesAnimaux = 41, AchatsAnimaux = 42;
inline constexpr int Financement = 140, Investissements = 141, PetitMateriel = 148, EnCours = 159;
}  // namespace list

// The lines of one list of the farm's results, as the treasury window gives them.
struct KeysGridLines {
    std::vector<CL_QuanVal*> lines;            // the list's lines; the negative externalities for 21
    std::vector<CL_QuanVal*> positive;         // the positive externalities (21 only)
    std::vector<CL_Categorie*> categories;     // the order of the rows by category (not the herds)
    CL_QuanVal* smallEquipment = nullptr;      // the farm's small-equipment line (148)
    bool hasSmallEquipment = false;            // the farm has small-equipment rows (148)
};

// The distribution keys of one list of a farm's result lines, item by year, as the keys
// window shows them: row 0 the years, column 0 the items (each row's line), columns 1
// to 10 the key of each year under the value/quantity switch. Giving, copying and
// removing keys change the lines' distribution records; the window forwards its
// buttons here and shows the grid.
class TreasuryKeysGrid {
public:
    static constexpr int kCols = 11;

    // Fixed French titles and messages, unless the window gives translated ones.
    struct Texts {
        std::string produits = "Produits", charges = "Charges";
        std::string recDiv = "Recettes Diverses en valeur", depDiv = "D\xe9penses Diverses en valeur";
        std::string chStruct = "Charges de Structure en valeur";
        std::string recFam = "Recettes Familiales en valeur", depFam = "D\xe9penses Familiales en valeur";
        std::string externalites = "Externalit\xe9s en quantite";
        std::string ventesAniValeur = "Ventes Animaux VALEUR", ventesAniQuantite = "Charges QUANTITE";
        std::string petitMateriel = "Petit Mat\xe9riel", petitMaterielLigne = "Petit mat\xe9riel";
        std::string financement = "Financement";
        std::string aucunElement = "Aucun \xe9l\xe9ment";
        std::string pasRepartition = " Pas de R\xe9partition";
        std::string rienAReporter = " Rien \xe0 reporter";
        std::string oubliNature = "TresoRepart/n Oubli Nature ???";
        std::string enCours = "En Cours!!!";
        // The removal question: "%s" takes the name of what goes.
        std::string supQ = "Supprimer %s ?", supT = "Suppression";

        // The texts of the tables (section "TresoRepartFrm" and the shared "L_SupQ", "L_SupT");
        // a key the lookup does not give keeps its French text.
        using Lookup = TableLookup;
        static Texts fromTables(const Lookup& lookup);
    };

    explicit TreasuryKeysGrid(Dialogs& dialogs);

    CellTable SG{kCols, 2};
    // Switch of the keys shown and edited: kValeur or kQuantite.
    int ValQuant = kValeur;
    // "Report Tout": the copies overwrite keys already given.
    bool ReportTout = true;
    // The current cell.
    int Col = 1, Row = 1;
    std::string title;
    Texts texts;

    // The treasury window's changed flag: its records are to be stored when it closes.
    std::function<void()> treasuryChanged;
    // "Résultats": the monthly table of the list (display 187) asked and shown.
    std::function<void()> showResults;
    // The distribution record of a line that has none (made and linked by the treasury
    // window); without it, or when it gives none, such a line's keys cannot be set.
    std::function<CL_ItemRepart*(CL_QuanVal&)> recordFor;
    // Writes the data file when the window closes with "Modifié !" shown.
    std::function<bool()> writeDataFile;
    // The lines of the list as the farm's results hold them now, when they are no longer
    // those the grid was built from (the farm computed again elsewhere, its results put
    // aside by a set's run, the farm gone: then none); nothing while they are. Without
    // it the lines given are kept.
    std::function<std::optional<KeysGridLines>()> currentLines;

    // Before a command: the grid shows the results' lines as they are. False when it had
    // to be built again from currentLines: the command then does nothing, the user sees
    // the list anew.
    bool linesShown();

    // The treasury window chose a list: the grid is built at the next activation.
    void chooseList(int code, KeysGridLines lines);
    int listCode() const { return code_; }
    bool activated() const { return activated_; }
    bool modifiedShown() const { return modified_; }

    // Builds the grid once per list chosen, with the farm's first year An0; false when the
    // list could not be shown (message given).
    bool FormActivate(int An0);

    // The line of a row, the key of a cell (year column 1 to 10); null for none.
    CL_QuanVal* lineOf(int row) const;
    CL_Repart* keyOf(int col, int row) const;

    // The key of the cell of the row's line and year column under the switch: record,
    // cell and "Modifié !". False on a row without a line or record.
    bool setKey(int col, int row, CL_Repart* key);

    bool BtRepBasClick();
    bool BtReportDroitClick();
    bool BtRepToutDroitClick();
    // Both keys (value and quantity) of the current cell, or of every cell, removed after
    // the question; false when refused or nothing was there to remove.
    bool BtBnSupClick();
    bool BtBnVideToutClick();
    // "Valeur" (0) or "Quantité" (1): the switch, and the list refilled.
    void RGRepartClick(int item);
    // "Résultats" with the switch of the radio group.
    void BtBnCalculValClick(int item);
    // Writes the data file when "Modifié !" shows; closing is always allowed.
    bool FormCloseQuery();

    // The fillers by list code.
    bool RemplirParCategorie();
    bool RemplirTroupeau();
    bool RemplirExternalite();
    bool RemplirPetitMateriel();

private:
    void tell(const std::string& text) const;
    bool ask() const;
    void clearRows(int rowCount);
    // Rows for `lines` lines under the year titles; false, with the message, for none.
    bool rowsFor(size_t lines);
    void fillRow(int row, CL_QuanVal* line, const std::string& name);
    bool copyRightOnRow(int row, int fromCol, CL_Repart* key);
    // The key given to the cell, the lines known to be those shown.
    bool giveKey(int col, int row, CL_Repart* key);
    void changed();
    bool fill();

    Dialogs& dialogs_;
    KeysGridLines lines_;
    int code_ = -1;
    int an0_ = 0;
    bool activated_ = false;
    bool modified_ = false;
    std::vector<CL_QuanVal*> rowLines_;                // by row; row 0 has none
    std::vector<std::array<CL_Repart*, 10>> rowKeys_;  // by row, the key of each year
};

}  // namespace tarvel::treasury
