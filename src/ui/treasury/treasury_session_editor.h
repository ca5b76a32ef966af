#pragma once

#include <functional>
#include <string>

#include "forms/record_editors.h"
#include "treasury/item_distribution.h"
#include "treasury/key_definition.h"
#include "treasury/treasury_chart.h"
#include "treasury/treasury_keys_grid.h"
#include "treasury/treasury_settings_grid.h"
#include "treasury/treasury_table.h"
#include "model/data_follow.h"
#include "model/held_records.h"

struct CL_Agriculteur;

namespace tarvel::ui {

// The help page of every treasury window.
inline constexpr int kTreasuryHelpContext = 580;

// The monthly treasury of the farm of the data-entry window without its windows: the
// records linked to the farm's result lines, the keys grid, the key tree, definition
// and item-key models, the table, the overdraft settings and the chart, wired to each
// other; and the menu of the treasury window. What is to be shown goes out through
// `windows`, which the registration fills; a test fills it with its own.
class TreasurySession {
public:
    enum class Entry {
        Definition, Produits, Operationnelles, Structure, Troupeaux, BestiauxVente, BestiauxAchat, DivRecettes,
        DivDepenses, Externalites, Investissement, PetitMateriel, Finance, PrivRecettes, PrivDepenses, EnCours,
        Occc, TresoDetail, TresoSemiDetail, TresoSynthese, Quantite
    };

    struct Windows {
        // The keys window of the chosen list (built again at its activation).
        std::function<void()> showKeys;
        // Its value/quantity radio group shown or hidden, and its item (0 values, 1 quantities).
        std::function<void(bool)> showRepartSwitch;
        std::function<int()> repartItem;
        // The key tree, in the mode already set; closed with the treasury window.
        std::function<void()> showTree, closeTree;
        // The overdraft and placement settings on the farm (the window fills itself, and
        // keeps what the user typed and did not store yet).
        std::function<void(CL_Agriculteur&)> showSettings;
        // The monthly table, built again at its activation.
        std::function<void()> showTable;
        // The definition of one key, the key of one item and year.
        std::function<void()> showDefinition, showItemKey, hideItemKey;
        // The keys window's "Modifié !" and grid after the tree gave a key.
        std::function<void()> keysModified;
    } windows;

    explicit TreasurySession(EditorServices services);
    TreasurySession(const TreasurySession&) = delete;
    TreasurySession& operator=(const TreasurySession&) = delete;

    treasury::ItemDistribution distribution;
    treasury::TreasuryKeysGrid keys;
    treasury::TreasuryTable table;
    treasury::TreasurySettingsGrid settings;
    treasury::KeyDefinition definition;
    treasury::ItemKeyWindow itemKey;
    treasury::KeyTree tree;
    treasury::TreasuryChart chart;

    // The farm window's "TRESORERIE": the next activation is a new opening on that farm.
    void openFrom(CL_Agriculteur& farm);
    // The treasury window's activation: the records linked (once per opening, again after
    // a new calculation), the key category made when there is none, the tree filled.
    // False, with the message told, when the farm has no results.
    bool FormActivate();
    // An entry of the treasury window's menu.
    void MenuClick(Entry entry);
    // The treasury window closes: after a key change the records are stored and the data
    // file written (false when the write failed); the key tree closes.
    bool FormClose();

    // The table built on the farm with a calculation of the data set's; false without farm.
    bool buildTable(treasury::TreasuryTable& t);

    // The list chosen last (-1 before any).
    int listCode() const { return listCode_; }
    // The farm the treasury works on; null before an opening or after the data went.
    CL_Agriculteur* farm() const;
    // The unit of the data set's currency, for the chart and the printouts.
    std::string currencyUnit() const;
    // The farm or the data go: nothing is kept of them.
    void forget();

    // The texts of the core models from the tables in use.
    void readTexts();

private:
    bool linked() const;
    // A list entry: code, the keys window's switch shown or hidden, the switch set to
    // `valQuant` (or read from the radio group when 0); the keys window shown.
    void chooseList(int code, bool switchShown, int valQuant);
    // "Résultats" of the keys window for a list that has no keys of its own.
    void resultsOf(int code);
    void fullTable(int mode, int valQuant);
    int switchOfRadioGroup() const;

    EditorServices services_;
    // No answer: the farm opened is found again at each use, and the farm window closes
    // the treasury's windows when its farm goes.
    model::DataFollower follower_{services_.data, "treasury"};
    model::HeldRecord<CL_Agriculteur>& farm_ = follower_.record<CL_Agriculteur>();  // the farm opened
    int listCode_ = -1;
    // Openings from the farm window, and the one whose lines the keys window shows.
    unsigned long openings_ = 0, keysOpening_ = 0;
};

}  // namespace tarvel::ui
