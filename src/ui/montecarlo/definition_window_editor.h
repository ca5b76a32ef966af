#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "forms/record_editors.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "grid_model.h"
#include "list_model.h"

struct CL_AgriDefSim;
struct CL_Agriculteur;
struct CL_Categorie;
struct CL_Item;
struct CL_Tendance;

namespace tarvel::ui {

// The simulation definition of one farm without its window: start year, opening
// month, number of years (a long-duration series beyond ten), kind of variation,
// the trend and scenario of each of the five kinds, the chain of outcome letters
// and the farm's classification values. Nothing reaches the definition before
// the window closes, except what the series questions do at once.
//
// The lists select the set the definition links, never a place in a list: a set
// deleted elsewhere does not move a farm onto its neighbour.
class DefinitionEditor {
public:
    static constexpr int kKinds = 5;
    static constexpr int kYears = 10;
    // RGAlea's items and the kinds of variation they stand for.
    enum Variation { kWithout = 0, kWith = 1, kMonteCarlo = 2 };
    // LBAlea's items.
    enum Manager { kPriceManager = 0, kQuantityManager = 1, kVariableManager = 2 };
    static constexpr const char* kSection = "AgriDefSimFrm";
    static constexpr const char* kAllowed = "ABCDEFGHIJ";

    // What the editor asks of other windows; each may stay empty.
    struct Hooks {
        // The value picker of a classification kind, opened for a criteria column.
        std::function<void(CL_Categorie& kind, int col)> pickValue;
        std::function<void()> hidePicker;
        // The notes editor on the farm.
        std::function<void(CL_Agriculteur& farm)> editNotes;
        // The manager of prices, quantities or variables, shown.
        std::function<void(Manager which)> openManager;
        // The farm's definition changed: the data-entry window computes it again.
        std::function<void(CL_Agriculteur& farm)> farmChanged;
        // A decade's farm, computed, becomes the farm of the data-entry window.
        std::function<void(CL_Agriculteur& farm)> openDecade;
        // "Modifié !" shown or hidden.
        std::function<void(bool shown)> modifiedChanged;
        // What moved in the data changed what the editor shows (the farm let go, the
        // lists filled again): the window shows it again.
        std::function<void()> showAgain;
    } hooks;

    explicit DefinitionEditor(EditorServices services);
    DefinitionEditor(const DefinitionEditor&) = delete;
    DefinitionEditor& operator=(const DefinitionEditor&) = delete;
    virtual ~DefinitionEditor() = default;

    // ----- what the window shows
    CL_Agriculteur* farm() const { return farm_.find(services_.data); }
    std::string farmName, variantText;
    std::string EdAn0;           // the start year as typed
    int CBOuv = 0;               // opening month - 1
    int CBNbAnnee = 0;           // (years - 10) / 10
    int RGAlea = kWithout;
    bool ReportTout = false;
    // Trend lists (CBPProduitT, CBPChargeT, CBQProduitT, CBQChargeT, CBQExtT) and the
    // scenario lists of the same kinds: "none" first, then the sets in vector order.
    // A set deleted elsewhere leaves them at the next command: an entry picked then
    // links the set it showed when that set is still there, nothing otherwise.
    std::array<tarvel::platform::ComboModel, kKinds> trendLists, scenarioLists;
    // One column per classification kind: row 0 the kinds, row 1 the farm's values;
    // a click on a column (GrilleCritereClick) opens the value picker.
    tarvel::platform::GridModel GrilleCritere{1, 2, 0, 1};
    // Row 0 the years, row 1 the letters; a key typed goes through chainKey.
    tarvel::platform::GridModel GrilleEnch{kYears, 2, 0, 1};
    // One entry per decade of the series, "first - last"; a click chooses it.
    tarvel::platform::ListModel LBResultatPour;
    bool decadesShown = false;
    int decade = 0;  // the decade chosen last, kept across openings
    std::string VientDe;

    bool variationShown() const { return RGAlea != kWithout; }
    bool modified() const { return modified_; }

    // ----- openings
    // Shows the farm's definition; nothing counts as changed.
    void AfficheDefSim(CL_Agriculteur& farm);
    // The first activation: "Modifié !" hidden.
    void FormActivate();

    // ----- commands
    void RGAleaClick(int item);
    // A list's entry chosen: the set (none for entry 0) becomes the kind's link.
    void trendChosen(int kind, int index);
    void scenarioChosen(int kind, int index);
    // The start year's text as typed (digits only reach here), then leaving the field.
    void EdAn0Change(const std::string& text);
    void EdAn0Exit();
    // The opening month, also the current farm's opening month of the program.
    void CBOuvChange(int index);
    // A key typed in the chain grid's current cell; false when it is not a letter A to J.
    bool chainKey(char key);
    // A chain cell changed by anything but the editor itself (a text pasted or
    // committed past the key filter): one letter A to J or nothing is taken, anything
    // else refused with a message and the cell's letter put back.
    void chainCellChanged(int col, int row);
    void BtReportDroitClick();
    // The number of years chosen: the series questions; false when declined.
    bool CBNbAnneeChange(int index);
    // Decade k chosen: the series made and computed up to it, its farm opened.
    void LBResultatPourClick(int k);
    void GrilleCritereClick(int col);
    // A value picked for the current criteria cell.
    void valuePicked(CL_Item& value);
    void BtBnNotesClick();
    void LBAleaClick(Manager which);

    // Checks and stores the screen into the definition; false when refused.
    bool StockerDefSim();
    // True when the window may close: stored, the farm's values, the data file written.
    bool FormCloseQuery();

    // The titles of the lists' "none" entries, in the language in force.
    void fillLists();

private:
    EditorServices services_;
    model::DataFollower follower_{services_.data, "simulation definition",
                                  [this](const model::DataMoved& m) { followData(m); }};
    model::HeldRecord<CL_Agriculteur>& farm_ = follower_.record<CL_Agriculteur>();  // the farm shown
    bool modified_ = false;
    bool yearTyped_ = false;
    // The set each list entry shows, by kind and by entry (entry 0 "none").
    using HeldSets = std::array<std::vector<model::HeldRecord<CL_Tendance>>, kKinds>;
    HeldSets& trendsHeld_ = follower_.make<HeldSets>();
    HeldSets& scenariosHeld_ = follower_.make<HeldSets>();
    // The kind and the value of each column of the classification grid.
    std::vector<model::HeldRecord<CL_Categorie>>& kinds_ = follower_.records<CL_Categorie>();
    std::vector<model::HeldRecord<CL_Item>>& values_ = follower_.records<CL_Item>();
    // The letters the chain cells hold, as last set or accepted; the editor's own
    // writes are no user's.
    std::array<std::string, kYears> chainShown_{};
    bool settingChain_ = false;
    // trendChosen and scenarioChosen.
    void setChosen(bool scenario, int kind, int index);
    // The set a list's entry chosen shows, or none.
    CL_Tendance* chosenSet(bool scenario, int kind) const;
    void setChainCell(int col, const std::string& letter);
    // The first chain cell holding anything but a letter A to J or nothing, -1 none.
    int badChainCell() const;
    // The editor's answer to what moved: the farm gone (the data read again, the farm
    // deleted or cut from its series elsewhere) is forgotten; sets, classification
    // kinds or values removed fill the lists and the criteria again.
    void followData(const model::DataMoved& moved);

    CL_AgriDefSim& definition() const;
    std::string text(const char* key) const;
    void showModified(bool shown);
    void fillCriteria();
    void fillChain();
    void fillDecades();
    int typedYear() const;  // -1 when the field holds no number
};

}  // namespace tarvel::ui
