#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/cell_table.h"
#include "forms/cell_texts.h"
#include "model/CL_Vecteur.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "treasury/table_texts.h"

struct CL_Categorie;
struct CL_Repart;
struct DataSet;

namespace tarvel {
class Dialogs;
}

namespace tarvel::treasury {

class TreasuryKeysGrid;

// Texts of the key windows: French until the window gives the tables' ones.
struct KeyWindowTexts {
    std::string modifQ = "Les donn\xe9" "es ont \xe9t\xe9 modifi\xe9" "es. Voulez-vous les enregistrer ?";
    std::string modifT = "MODIFICATION";
    std::string corriger = "Vous corrigez ?";
    std::string totalT = "Total  =";
    std::string pasDeCode = "Pas de Code";
    std::string codeDonne = "Code d\xe9j\xe0 donn\xe9";
    std::string nouvelleCategorie = "Nouvelle Cat\xe9gorie";
    std::string oubliMode = "oubli dans TTVChoixRepartFrm::TVDblClick";
    std::string avant = "Avant";
    std::string partiEntreTemps = "Supprim\xe9 ou chang\xe9 entre-temps : rien n'est fait";
    std::array<std::string, 12> months = {"Janv", "F\xe9vr", "Mars", "Avr",  "Mai", "Juin",
                                          "Juil", "Ao\xfbt", "Sept", "Oct", "Nov", "D\xe9" "c"};

    // Sections "FenRepartDefFrm", "TVChoixRepartFrm" and the shared "L_DonModifQ", "L_Avt1",
    // "L_PartiEntreTemps";
    // a key the lookup does not give keeps its French text. The month names are the
    // shared captions of the tables loaded.
    using Lookup = TableLookup;
    static KeyWindowTexts fromTables(const Lookup& lookup);
};

// The definition of one distribution key: a 12 x 3 grid of percentages (column 0 the
// month names, row 0 the headings, column c row r month 12 (c - 1) + r), fill buttons,
// the "M" mark and the checks made when the window closes. The window edits a working
// copy; the edited key changes, or a new key enters the keys, only when it stores. The
// key and category are held by identity: once they went (the data read again, say)
// the store writes nothing.
class KeyDefinition {
public:
    static constexpr int kNew = 130, kModification = 132;

    // The keys are the data set's (V_Repart).
    KeyDefinition(Dialogs& dialogs, DataSet& data);
    ~KeyDefinition();

    CellTable Grid{4, 13};
    // The current cell.
    int Col = 1, Row = 1;
    // The name as typed in the "Code" box.
    std::string code;
    KeyWindowTexts texts;

    // The tree is refilled and expanded after a store.
    std::function<void()> MajArbre;
    // The window is asked to close (the tree leaves its copy mode).
    std::function<void()> closing;
    // "Copier Autre Repartition": the tree's next double click on a key copies it here.
    std::function<void()> copyOtherKey;
    // The tree copied a key into the grid: the window shows it.
    std::function<void()> copied;

    // Opens the key (null: a new key) of the category; false for a new key without a
    // category, which could not be stored.
    bool AffRepart(CL_Categorie* category, CL_Repart* edited);
    // The tree's current category changed.
    void setCategory(CL_Categorie* category) { category_.hold(category, data_); }

    int mode() const { return mode_; }
    // The key and category opened, found again; null once they went.
    CL_Repart* edited() const { return edited_.find(data_); }
    CL_Categorie* category() const { return category_.find(data_); }
    const CL_Repart* workingCopy() const { return working_.get(); }
    bool modifiedShown() const { return modified_; }
    // The total of the 36 cells as its box shows it, without decimals.
    const std::string& totalText() const { return totalText_; }
    const std::string& copyBuffer() const { return buffer_; }

    // Keys typed in the grid: digits, '-', '.' and backspace pass and show "M"; every
    // other key (the comma included) is refused.
    bool LaGrilleKeyPress(char key);
    // A cell of the three year columns takes an edited text; "M". A text that is no
    // share of kKeyCellField is refused with its message and the cell keeps its text.
    bool LaGrilleSetEditText(int col, int row, std::string text);
    // A month's share: "Le Reste" gives less than 0 when the others pass 100, and one
    // month may hold the whole key (up to the 105 the total check lets pass); a tenfold
    // either way is no key.
    static constexpr forms::NumberField kKeyCellField = forms::decimalField(-1000, 1000);
    // A key typed in the "Code" box: the name, and "M".
    void EdCodeChanged(std::string text);
    // Selecting a cell refreshes the total.
    void LaGrilleSelectCell(int col, int row);

    // The buttons act on the current cell; false (nothing done) outside the year columns.
    bool BtBn100Click();
    bool BtBn0Click();
    bool BtBnMazClick();
    bool BtBnEgalClick();
    bool BtBnACopierClick();
    bool BtBnCopierClick();
    bool BtBnResteClick();
    void BtBnCopieRepartClick();

    // The tree in copy mode: the key's percentages into the grid, its total and "M".
    void copyFrom(const CL_Repart& key);

    // True when the total is within 95 to 105, or the user goes on without correcting.
    bool VerifTotal();
    // True when the name may be stored (message given otherwise).
    bool VerifCode();
    // The key of that name in the category, if any.
    CL_Repart* CodeExiste(std::string_view name) const;
    // The store dialogue and checks; true when the window closes.
    bool FormCloseQuery();
    // The headings and month names of the grid again, after a change of language.
    void titles();

private:
    bool inYearColumns() const;
    void markChanged();
    void refreshTotal();
    // A button's edit of the year columns (nothing outside them): the key is marked
    // changed and its total shown again.
    bool editCells(const std::function<void()>& fill);
    void layOut();
    void store();

    Dialogs& dialogs_;
    DataSet& data_;
    CL_Vecteur<CL_Repart>& keys_;
    // No answer: the grid edits a copy of the key, whose category and key are found
    // again at the store.
    model::DataFollower follower_{data_, "key definition"};
    model::HeldRecord<CL_Categorie>& category_ = follower_.record<CL_Categorie>();
    model::HeldRecord<CL_Repart>& edited_ = follower_.record<CL_Repart>();
    std::unique_ptr<CL_Repart> working_;
    int mode_ = kNew;
    bool modified_ = false;
    std::string totalText_ = "0";
    std::string buffer_;
};

// A key applied to one line's amount of one year: the key's percentages and the values
// month by month, and the key given to that year (or every following year) of the keys
// grid's current row.
class ItemKeyWindow {
public:
    ItemKeyWindow(TreasuryKeysGrid& keys, DataSet& data);

    CellTable Grid{7, 13};
    // The key shown, kept between showings: found again, null once it went.
    CL_Repart* key() const { return key_.find(data_); }
    void setKey(CL_Repart* key) { key_.hold(key, data_); }
    // The farm's first year.
    int An0 = 0;
    // "Precision": two decimals in the value columns.
    bool twoDecimals = false;
    // The boxes.
    std::string EdCode, EdProduit, EdAn, EdValeur, EdTotPcent, EdTotValeur;
    int Col = 1, Row = 1;
    KeyWindowTexts texts;

    // The key at the keys grid's current cell; false without a key.
    bool Affiche();
    // "Precision": item 0 no decimals, 1 two; the key shown again.
    void RGPrecisionClick(int item);
    // The key given to the current cell's year, and with the keys grid's "Report Tout" to
    // every year after it; false when none could be given.
    bool Affecter();
    // The headings and month names of the grid again, after a change of language.
    void titles() { layOut(); }

private:
    void layOut();
    TreasuryKeysGrid& keys_;
    DataSet& data_;
    // No answer: the key is found again at each showing and each use.
    model::DataFollower follower_{data_, "item key"};
    model::HeldRecord<CL_Repart>& key_ = follower_.record<CL_Repart>();
};

// The tree of key categories and their keys, and what its double click does by mode. A
// node whose category or key went since the tree was filled does nothing: the tree is
// filled again.
class KeyTree {
public:
    struct Node {
        int parent = -1;                      // -1 for a root
        CL_Categorie* category = nullptr;     // a root's category, or the category above a child
        CL_Repart* key = nullptr;             // a key's node
        bool isNew = false;                   // "[...]"
        std::string text;
        model::RecordId categoryId = 0, keyId = 0;  // their identities at the fill
    };

    // The categories and keys are the data set's (V_CatRepart, V_Repart).
    KeyTree(Dialogs& dialogs, DataSet& data, KeyDefinition& definition, ItemKeyWindow& itemKey);

    // "Definir", "Copier" or "Choisir".
    std::string Mode = "Definir";
    std::vector<Node> nodes;

    // The mode changed through setMode: the window shows it.
    std::function<void()> modeChanged;
    // The nodes were filled again (all of them to be expanded after a store).
    std::function<void(bool expandAll)> refilled;

    // The keys window's "Modifié !" shows.
    std::function<void()> keysModified;
    // The treasury window's changed flag.
    std::function<void()> treasuryChanged;
    // Windows shown or hidden.
    std::function<void()> showDefinition, showItemKey, hideItemKey;

    void setMode(std::string mode);
    void RemplirTVRepart(bool expandAll = false);
    void TVExpanded(int node);
    // -1 is no node.
    void TVDblClick(int node);
    CL_Categorie* currentCategory() const { return current_.find(data_); }

private:
    void Definir(int node);
    void Copier(int node);
    void Choisir(int node);
    void NouvelleCategorie();
    void openDefinition(CL_Categorie* category, CL_Repart* key);
    // The node, its category and key still those of the fill; else null, the tree filled again.
    const Node* at(int node);

    Dialogs& dialogs_;
    DataSet& data_;
    CL_Vecteur<CL_Categorie>& categories_;
    CL_Vecteur<CL_Repart>& keys_;
    KeyDefinition& definition_;
    ItemKeyWindow& itemKey_;
    // Keys or their categories gone, the tree is filled again: none of its nodes names one.
    model::DataFollower follower_{data_, "key tree", [this](const model::DataMoved& moved) {
                                      if (moved.lost({model::RecordKind::DistributionKey, model::RecordKind::Category}))
                                          RemplirTVRepart();
                                  }};
    model::HeldRecord<CL_Categorie>& current_ = follower_.record<CL_Categorie>();
};

}  // namespace tarvel::treasury
