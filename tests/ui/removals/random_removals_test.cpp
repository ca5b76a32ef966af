#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "activity/calendar_editors.h"
#include "activity/labour_editor.h"
#include "activity/tree_manager_editor.h"
#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "calc/indicator_catalogue.h"
#include "common/random.h"
#include "dict/activity_rules.h"
#include "dict/category_manager_editor.h"
#include "dict/item_editor.h"
#include "dict/unit_system_editor.h"
#include "dict/vat_rate_editor.h"
#include "calc/formula_order.h"
#include "calc/item_formulas.h"
#include "common/text.h"
#include "dict/item_kinds.h"
#include "farm/farm_choices.h"
#include "farm/farm_draft.h"
#include "forms/dictionary_picks.h"
#include "model/CL_Formule.h"
#include "farm/farm_creation.h"
#include "farm/farm_entry_editor.h"
#include "farm/farm_grid.h"
#include "farm/long_series.h"
#include "farm/set_list.h"
#include "grid_entry_form.h"
#include "herd/herd_window_editor.h"
#include "ui/herd/herd_window_fixture.h"
#include "farmlist/farm_creation_editor.h"
#include "farmlist/farm_list_editor.h"
#include "indicator/indicator_editor.h"
#include "calc/late_reference_answers.h"
#include "indicator/indicator_manager_editor.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Conversion.h"
#include "model/CL_Elt.h"
#include "model/CL_Categorie.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_NewPop.h"
#include "model/CL_Repart.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/CL_Tva.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "model/dictionary_removals.h"
#include "montecarlo/definition_window_editor.h"
#include "notes/notes_editor.h"
#include "output/conversion_editor.h"
#include "population/population_editor.h"
#include "population/simulation_editor.h"
#include "results/farm_margins_editor.h"
#include "selection/check_lists_editors.h"
#include "sets/set_manager_editor.h"
#include "shell/purge_unused.h"
#include "states/state_manager_editor.h"
#include "support/data_file_titles.h"
#include "support/record_links.h"
#include "support/stored_data.h"
#include "sets/set_results.h"
#include "sets/synthetic_farm.h"
#include "treasury/item_distribution.h"
#include "treasury/key_definition.h"
#include "treasury/treasury_session_editor.h"
#include "treasury/treasury_keys_grid.h"
#include "ui/sets/demo_set.h"
#include "variation/variation_manager_editor.h"
#include "variation/variation_sets.h"

namespace {

using tarvel::Dialogs;
using tarvel::ui::DefinitionEditor;
using tarvel::ui::PopulationEditor;

// The user who says yes to every question, OK to every message and types a new name
// at every entry: every command goes as far as it can.
class AgreeableDialogs : public Dialogs {
public:
    AgreeableDialogs() { tarvel::setDialogs(this); }
    ~AgreeableDialogs() override { tarvel::setDialogs(nullptr); }
    AgreeableDialogs(const AgreeableDialogs&) = delete;
    AgreeableDialogs& operator=(const AgreeableDialogs&) = delete;

    Answer message(const std::string&, const std::string&, Buttons buttons, Icon) override {
        // While a question stands open, another window may remove what the command took.
        if (buttons != Buttons::Ok && duringQuestion && !inQuestion_) {
            inQuestion_ = true;
            duringQuestion();
            inQuestion_ = false;
        }
        return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
    // Run while a question is open (not while one asked meanwhile is).
    std::function<void()> duringQuestion;
    bool inputText(const std::string&, const std::string&, std::string& value) override {
        value = "Nom " + std::to_string(++names_);
        return true;
    }

private:
    int names_ = 0;
    bool inQuestion_ = false;
};


// The number of actions a run makes: a fixed budget, or TARVEL_REMOVALS_ACTIONS
// for a longer search; the first seed is TARVEL_REMOVALS_SEED (1 by default).
long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// The optimised build runs the larger search: only there is a freed address given to
// the next record at once.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kActionsInCi = 5000;
#else
constexpr long kActionsInCi = 30000;
#endif
constexpr int kActionsPerSequence = 150;

// A receipt of the farm that reads, every year, the dictionary's first miscellaneous
// expense of the same year, which the calculation gives after the receipts: a formula
// the calculation tells too early, as a farm of an older file may hold one (a formula
// typed that reads so is refused). Stored as the farm window stores a section, through
// the farm's copy; the receipt's item made first when the dictionary has none. Null
// when the dictionary has no miscellaneous expense.
CL_Formule* lateReceipt(CL_Agriculteur& farm) {
    DataSet& data = programDataSet();
    if (data.V_DepDiv.Nbelt == 0 || !Compil || !ES) return nullptr;
    if (data.V_Recdiv.Nbelt == 0) {
        CL_Categorie* c = data.V_CatRecDiv.Nbelt ? data.V_CatRecDiv[0]
                                                 : tarvel::dict::createCategory(data, data.V_CatRecDiv, "Locations");
        auto* item = new CL_Item;
        data.V_Recdiv.insNouveau(item);
        tarvel::dict::storeItem(data, *item,
                                tarvel::dict::ItemFields{"Location de mat\xe9riel", c, SysMonnaie, {}, 1.0f});
    }
    CL_Item* receipt = data.V_Recdiv[0];
    const CL_Item* expense = data.V_DepDiv[0];
    // A formula names an element by its nature's title: the tests load no translation.
    if (ES->Textes.LesTitresPoste[0].empty()) {
        fillTitles(ES->Textes);
        ES->creerPostes();
    }
    ES->IniV_Elt();
    const CL_Elt* read = nullptr;
    for (const CL_Elt* e : data.V_Elt)
        if (e && e->Nature == 6 && e->NoItemElt == expense->No) read = e;
    if (!read) return nullptr;
    const std::string text = tarvel::text::trimmed(tarvel::forms::referenceText(*read)) + " * 2";
    tarvel::farm::FarmDraft draft(farm, data);
    CL_Vecteur<CL_Formule>& lines = draft.farm().LesRecettesDiverses;
    CL_Formule* line = lines.trouve(receipt->No);
    if (!line) {
        line = new CL_Formule;
        line->No = receipt->No;
        line->Item = receipt;
        line->Nature = 5;
        lines.ins(line);
    }
    for (int y = 0; y < CL_Formule::NbAnnees; ++y)
        if (!tarvel::calc::compileFormulaYear(*Compil, *line, y, text)) return nullptr;
    draft.putSection(farm, tarvel::farm::section::MiscReceipts);
    return line;
}

// The actions a session draws from: those the search began with (a seed found with
// them replays the same actions), or those and the dictionary's managers.
enum class Actions { First, All };

// Several editors open at once on the program's data, as their windows would be,
// each acting in turn on whatever the data hold when it acts.
class Session {
public:
    explicit Session(unsigned seed, Actions actions = Actions::All) : random_(seed), actions_(actions) {
        list_.hooks.writeDataFile = [] { return true; };
        setGrid_.setName("Grille0");
        manager_.hooks.askName = [](const std::string& caption, std::string& name) {
            return tarvel::dialogs().inputText(caption, "", name);
        };
        manager_.hooks.writeDataFile = [] { return true; };
        manager_.hooks.openEditor = [this](CL_Ensemble* set, int mode) { setEditor_.open(set, mode); };
        manager_.hooks.confirmDelete = [this] { return setEditor_.ConfirmeSuppression(); };
        population_.simulation = &simulation_;
        population_.writeDataFile = [] { return true; };
        farmChecks_.target.setEditor = [this] { return &setEditor_; };
        farmChecks_.VientDe = tarvel::ui::kFromSetEditor;
        activities_.Nature = 15;
        activities_.Personnaliser();
        indicators_.Personnaliser();
        categories_.chooseNature(0);
        items_.applyLayout(tarvel::ui::kProductLayout);
        states_.setNature(tarvel::calc::kNatureOutputState);
        states_.askName = [](const std::string& caption, std::string& name) {
            return tarvel::dialogs().inputText(caption, "", name);
        };
        states_.writeFile = [] {};
        states_.markDeletable = [] { ES->marquerSupprimables(); };
        states_.CompleteTV();
        keyTree_.RemplirTVRepart();
        wirePendingIndicators();
        // The first search's seeds replay its actions: nothing else happens in them.
        if (actions_ == Actions::All)
            dialogs_.duringQuestion = [this] {
                if (pick(4) == 0) removedMeanwhile("a question");
            };
        seeHeld();
    }

    // What each open editor holds, found from the followers of the data: a window takes
    // what it holds from its follower, which stands in the list while it lives, and the
    // data set counts the holders of its followers, so a window left out of the list is
    // told. After an action of another editor, each holds the very records it held or
    // fewer; its own actions may change them.
    struct Seen {
        std::string name;
        std::vector<tarvel::model::RecordId> held;
    };
    // The first follower that took another record during an action of `actor`, said in
    // words, or one that no action of the session is known to move; empty when none.
    // Then each follower's records are the ones it holds now.
    std::string heldTakenAfter(const std::string& actor) {
        const std::string who = actor.substr(0, actor.find(':'));
        std::string taken;
        long listed = 0;
        for (const tarvel::model::DataFollower* f : programDataSet().followers())
            listed += static_cast<long>(f->holders());
        if (listed != programDataSet().holders())
            taken = std::to_string(programDataSet().holders() - listed) +
                    " holders of the data stand outside its followers' list: a window's holdings go unchecked";
        std::map<const tarvel::model::DataFollower*, Seen> now;
        for (const tarvel::model::DataFollower* f : programDataSet().followers()) {
            std::vector<tarvel::model::RecordId> held = f->held();
            std::erase(held, tarvel::model::RecordId{0});
            const auto movers = kMovers.find(f->name());
            if (movers == kMovers.end()) {
                if (taken.empty() && !held.empty())
                    taken = "the editor following the data as \"" + f->name() + "\" is moved by no action of the session";
            } else if (const auto before = seen_.find(f); taken.empty() && before != seen_.end() &&
                                                           before->second.name == f->name() &&
                                                           std::find(movers->second.begin(), movers->second.end(),
                                                                     who) == movers->second.end()) {
                for (tarvel::model::RecordId id : held)
                    if (std::find(before->second.held.begin(), before->second.held.end(), id) ==
                        before->second.held.end()) {
                        taken = f->name() + " holds a record it did not hold";
                        break;
                    }
            }
            now[f] = Seen{f->name(), std::move(held)};
        }
        seen_ = std::move(now);
        return taken;
    }

    // The farm the farm window shows, if any.
    CL_Agriculteur* formFarm() const { return entry_.farm(); }
    // What the follow step before the last action made a follower take that it may not.
    const std::string& takenInTheStep() const { return takenInTheStep_; }

    // The set the set editor holds while it is new: not in the data until stored.
    std::vector<const CL_Ensemble*> newSets() const {
        const CL_Ensemble* edited = setEditor_.heldSet();
        if (!edited || V_Ensemble.indexOf(edited) >= 0) return {};
        return {edited};
    }

    // One action chosen at random; its description.
    std::string act() {
        struct Action {
            int weight;
            const char* what;
            std::function<void()> run;
        };
        const std::vector<Action> actions = {
            {3, "list: delete", [this] { listCommand(&tarvel::ui::FarmListEditor::BtSupprimerClick); }},
            {2, "list: prune", [this] { listCommand(&tarvel::ui::FarmListEditor::BtElaguerClick); }},
            {3, "list: click", [this] { listCommand(&tarvel::ui::FarmListEditor::GrilleAgriClick); }},
            {4, "farm dialog: variant", [this] { makeVariant(); }},
            {3, "farm dialog: copy", [this] { copyFarm(); }},
            {2, "farm dialog: new farm", [this] { tarvel::farm::createFarm("Neuve " + std::to_string(pick(100000)), programDataSet()); }},
            {2, "farm window: open", [this] { openFarmWindow(); }},
            {3, "farm window: section", [this] { entry_.showSection(pick(2) == 0 ? tarvel::farm::section::Crops
                                                                              : tarvel::farm::section::Animals); }},
            {2, "farm window: store", [this] { entry_.CestBon(); }},
            {4, "definition: open", [this] { openDefinition(); }},
            {4, "definition: years", [this] { definition_.CBNbAnneeChange(pick(4)); }},
            {3, "definition: decades made", [this] { completeShownSeries(); }},
            {1, "definition: decade computed", [this] { definition_.LBResultatPourClick(pick(definition_.LBResultatPour.Count())); }},
            {4, "definition: trend or scenario", [this] { pickTrend(); }},
            {2, "definition: variation", [this] { definition_.RGAleaClick(pick(2)); }},
            {2, "definition: close", [this] { definition_.FormCloseQuery(); }},
            {3, "manager: head-counts", [this] { managerCommand(&tarvel::ui::SetManagerEditor::BtEffectifClick); }},
            {2, "manager: new set", [this] { manager_.BtNouveauClick(); }},
            {2, "manager: copy", [this] { managerCommand(&tarvel::ui::SetManagerEditor::BtCopierClick); }},
            {2, "manager: delete", [this] { managerCommand(&tarvel::ui::SetManagerEditor::BtSupprimerClick); }},
            {2, "manager: variant", [this] { makeSetVariant(); }},
            {5, "set editor: farm added", [this] { addFarmToSet(); }},
            {3, "set editor: row removed", [this] { removeSetRow(); }},
            {2, "set editor: row moved", [this] { moveSetRow(); }},
            {2, "set editor: head-count typed", [this] { typeHeadCount(); }},
            {4, "set editor: store", [this] { setEditor_.Stocker(); }},
            {2, "farm check list: ticked farms added", [this] { addTickedFarms(); }},
            {3, "population: open", [this] { openPopulation(); }},
            {3, "population: scenario", [this] { chooseScenario(); }},
            {4, "population: share typed", [this] { typeShare(); }},
            {1, "population: simulate", [this] { population_.showResult(PopulationEditor::Result::Simulation); }},
            {2, "variation: trend made", [this] { variationNode(true); }},
            {2, "variation: trend deleted", [this] { deleteTrend(); }},
            // The managers of the other variation sets and of the dictionary, and the notes.
            {2, "quantities: set made or shown", [this] { variationNode(quantities_, pick(2) == 0); }},
            {1, "quantities: set deleted", [this] { deleteSet(quantities_); }},
            {2, "variables: set made or shown", [this] { variationNode(variables_, pick(2) == 0); }},
            {1, "variables: set deleted", [this] { deleteSet(variables_); }},
            {4, "notes: open", [this] { openNotes(); }},
            {2, "notes: close", [this] { notes_.FormCloseQuery(); }},
            {2, "indicators: click", [this] { clickAny(indicators_); }},
            {1, "indicators: made", [this] { makeIndicator(); }},
            {3, "indicators: deleted", [this] { indicators_.BtAtelierSupprimerClick(); }},
            {1, "indicators: cleaned", [this] { indicators_.BtCatNettoyerClick(); }},
            {3, "activities: click", [this] { clickAny(activities_); }},
            {3, "activities: deleted", [this] { activities_.BtAtelierSupprimerClick(); }},
            {1, "activities: cleaned", [this] { activities_.BtCatNettoyerClick(); }},
            {1, "activities: category deleted", [this] { activities_.BtCatSupprimerClick(); }},
            {2, "calendars: chosen", [this] { calendars_.choose(anyOf(V_Calendrier)); }},
            {2, "calendars: made", [this] { calendars_.createCalendar("Calendrier"); }},
            {3, "calendars: deleted", [this] { calendars_.deleteCalendar(); }},
            {2, "categories: chosen", [this] { categories_.choose(anyOf(V_CatProduit)); }},
            {2, "categories: made", [this] { categories_.storeCategory("Nom " + std::to_string(pick(100000)), 130); }},
            {3, "categories: deleted", [this] { deleteCategory(); }},
            {2, "items: open", [this] { openItems(); }},
            {1, "items: made", [this] { makeItem(); }},
            {3, "items: deleted", [this] { deleteItem(); }},
            {2, "states: click", [this] { clickAny(states_); }},
            {3, "states: deleted", [this] { states_.BtAtelierSupprimerClick(); }},
            {1, "states: category deleted", [this] { states_.BtCatSupprimerClick(); }},
            // Rows not stored that name the dictionary, the pickers' grids and the windows
            // that hold records of a farm or of the dictionary.
            {3, "farm window: activity picked", [this] { pickIntoFarm(tarvel::farm::section::Crops); }},
            {2, "farm window: stock picked", [this] { pickIntoFarm(tarvel::farm::section::InitialStocks); }},
            {2, "activities: made", [this] { makeActivity(); }},
            {1, "VAT rates: made", [this] { makeRate(); }},
            {2, "VAT rates: deleted", [this] { deleteRow(vat_, vatGrid_); }},
            {1, "units: made", [this] { makeUnit(); }},
            {2, "units: deleted", [this] { deleteRow(units_, unitGrid_); }},
            {2, "items: rate or unit picked", [this] { pickIntoItems(); }},
            {2, "items: stored", [this] { items_.Stocker(); }},
            {2, "herd window: open", [this] { openHerdWindow(); }},
            {2, "herd window: activity picked", [this] { pickIntoHerd(); }},
            {2, "herd window: page", [this] { herdForm_.editor.choosePage(static_cast<Editor::Page>(pick(Editor::kPageCount))); }},
            {1, "herd window: herd made", [this] { makeHerd(); }},
            {1, "herd window: closed", [this] { herdForm_.editor.closeQuery(); }},
            {2, "labour: open", [this] { labour_.activate(); }},
            {2, "labour: calendar chosen", [this] { chooseLabourCalendar(); }},
            {2, "labour: computed", [this] { labour_.compute(); }},
            {2, "activity choice: filled", [this] { activityChoice_.fill(anyFarm()); }},
            {2, "activity choice: OK", [this] { activityChoice_.tickAll(true); activityChoice_.quantities(); }},
            {1, "conversions: made", [this] { conversionList_.create(anyOf(V_SystemeUnite)); }},
            {2, "conversions: chosen", [this] { chooseConversion(); }},
            {1, "conversions: deleted", [this] { conversions_.install(); conversions_.BtBnSupClick(); }},
            // The distribution keys: the tree, the key definition and the item key open
            // together; keys and their categories made through them, removed elsewhere.
            {1, "key tree: filled", [this] { keyTree_.RemplirTVRepart(pick(2) == 0); }},
            {3, "key tree: node", [this] { keyTreeNode(); }},
            {3, "key definition: edited", [this] { editKey(); }},
            {2, "key definition: whole key typed", [this] { typeWholeKey(); }},
            {2, "key tree: key made or changed", [this] { makeKey(); }},
            {2, "key tree: key chosen", [this] { chooseKey(); }},
            {2, "key definition: closed", [this] { keyDefinition_.FormCloseQuery(); }},
            {1, "key definition: copy of another", [this] { keyDefinition_.BtBnCopieRepartClick(); }},
            {2, "item key: shown", [this] { itemKey_.Affiche(); itemKey_.Affecter(); }},
            {2, "key removal: key", [this] { removeKey(); }},
            {1, "key removal: category", [this] { removeKeyCategory(); }},
            // Records their editors made and have not kept yet: the windows that reach
            // them, removals of what they name, then kept or dropped.
            {2, "indicators: new in the editor", [this] { newPendingIndicator(); }},
            {1, "indicators: copied into the editor", [this] { indicators_.BtAtelierCopierClick(); }},
            {2, "indicators: kept in the editor", [this] { keepPendingIndicator(); }},
            {2, "indicators: dropped from the editor", [this] { dropPendingIndicator(); }},
            {1, "indicators: category made", [this] { makeIndicatorCategory(); }},
            {2, "indicators: category deleted", [this] { deleteIndicatorCategory(); }},
            {1, "indicator category: removed elsewhere", [this] { removeEmptyIndicatorCategory(); }},
            {3, "notes: on the editors' records", [this] { notesOnEditedRecords(); }},
            {1, "population: on the set editor's set", [this] { population_.open(setEditor_.heldSet()); }},
            // The farm window's formulas typed and not stored, over a farm whose receipt
            // reads the year's expenses: no other window sees them before the store.
            {1, "farm window: first year of a late receipt typed, not stored", [this] { typeIntoLateReceipt(); }},
            {2, "farm window: formula typed, not stored", [this] { typeFormula(); }},
            // The monthly treasury of a farm open while other windows compute and store it,
            // and a set's long work, whose steps let other windows remove what it walks.
            {2, "treasury: open", [this] { openTreasury(); }},
            {4, "treasury: key given", [this] { giveTreasuryKey(); }},
            {2, "treasury: closed", [this] { treasury_.FormClose(); }},
            {2, "farm window: computed", [this] { entry_.CalculAgri(); }},
            {2, "treasury's farm computed elsewhere", [this] { computeTreasuryFarm(); }},
            {2, "manager: set results", [this] { setWork(false); }},
            {1, "manager: synthetic farm", [this] { setWork(true); }},
        };
        // The form framework's step before every command: each editor that follows the
        // data answers what moved since its last step. An answer that fills a list again
        // from the data takes the records there now: only those followers may take new ones.
        tarvel::model::followAll(programDataSet());
        takenInTheStep_ = heldTakenAfter(kFollowStep);
        // The actions of the first search only, in their order and weights, when asked.
        const size_t drawn = actions_ == Actions::First ? kFirstActions : actions.size();
        int total = 0;
        for (size_t k = 0; k < drawn; ++k) total += actions[k].weight;
        // The purge replaces much of the data at once: now and then only.
        if (pick(400) == 0) {
            purgeFarms();
            return "purge";
        }
        int k = pick(total);
        for (size_t i = 0; i < drawn; ++i) {
            const Action& a = actions[i];
            if (k < a.weight) {
                meanwhile_.clear();
                a.run();
                return a.what + meanwhile_;
            }
            k -= a.weight;
        }
        return "none";
    }

private:
    AgreeableDialogs dialogs_;
    tarvel::ErrorLog log_;
    std::mt19937 random_;
    tarvel::ui::FarmListEditor list_{programDataSet()};
    tarvel::platform::GridModel setGrid_{5, 5, 1, 1};
    tarvel::ui::SetEditor setEditor_{setGrid_, editorServices(programDataSet(), dialogs_, log_)};
    tarvel::ui::SetManagerEditor manager_{programDataSet()};
    tarvel::ui::SimulationEditor simulation_{programDataSet()};
    tarvel::ui::PopulationEditor population_{programDataSet()};
    DefinitionEditor definition_{editorServices(programDataSet(), dialogs_, log_)};
    tarvel::platform::GridModel entryGrid_;
    tarvel::ui::FarmEntryEditor entry_{entryGrid_,
                                       tarvel::ui::FarmEntryServices{programDataSet(), log_, dialogs_,
                                                                     tarvel::calc::farmCalculationHooks(), log_,
                                                                     tarvel::programRandom(),
                                                                     [](std::string_view, std::string_view key) {
                                                                         return std::string(key);
                                                                     }}};
    tarvel::ui::VariationManagerEditor prices_{editorServices(programDataSet(), dialogs_, log_), tarvel::variation::kPrices};
    tarvel::ui::FarmCheckListEditor farmChecks_{editorServices(programDataSet(), dialogs_, log_)};
    tarvel::ui::FarmCreationEditor dialog_{editorServices(programDataSet(), dialogs_, log_)};
    tarvel::ui::VariationManagerEditor quantities_{editorServices(programDataSet(), dialogs_, log_),
                                                   tarvel::variation::kQuantities};
    tarvel::ui::VariationManagerEditor variables_{editorServices(programDataSet(), dialogs_, log_),
                                                  tarvel::variation::kVariables};
    tarvel::ui::NotesEditor notes_{editorServices(programDataSet(), dialogs_, log_)};
    tarvel::ui::IndicatorManagerEditor indicators_{editorServices(programDataSet(), dialogs_, log_)};
    tarvel::ui::TreeManagerEditor activities_{editorServices(programDataSet(), dialogs_, log_)};
    tarvel::ui::CalendarManagerEditor calendars_{editorServices(programDataSet(), dialogs_, log_)};
    tarvel::ui::CategoryManagerEditor categories_{editorServices(programDataSet(), dialogs_, log_)};
    tarvel::platform::GridModel itemGrid_;
    tarvel::ui::ItemEditor items_{itemGrid_, editorServices(programDataSet(), dialogs_, log_)};
    tarvel::platform::TreeModel stateTree_;
    tarvel::ui::StateManagerEditor states_{stateTree_, editorServices(programDataSet(), dialogs_, log_)};
    tarvel::platform::GridModel vatGrid_, unitGrid_, conversionGrid_;
    tarvel::ui::VatRateEditor vat_{vatGrid_, editorServices(programDataSet(), dialogs_, log_)};
    tarvel::ui::UnitSystemEditor units_{unitGrid_, editorServices(programDataSet(), dialogs_, log_)};
    using Editor = tarvel::ui::HerdWindowEditor;
    HeadlessHerdForm herdForm_{editorServices(programDataSet(), dialogs_, log_)};
    tarvel::ui::LabourEditor labour_{editorServices(programDataSet(), dialogs_, log_)};
    tarvel::ui::FarmActivityChoice activityChoice_{editorServices(programDataSet(), dialogs_, log_)};
    tarvel::ui::ConversionEditor conversions_{conversionGrid_, editorServices(programDataSet(), dialogs_, log_)};
    tarvel::ui::ConversionListEditor conversionList_{editorServices(programDataSet(), dialogs_, log_)};
    tarvel::treasury::KeyDefinition keyDefinition_{dialogs_, programDataSet()};
    tarvel::treasury::TreasuryKeysGrid keysGrid_{dialogs_};
    tarvel::treasury::ItemKeyWindow itemKey_{keysGrid_, programDataSet()};
    tarvel::treasury::KeyTree keyTree_{dialogs_, programDataSet(), keyDefinition_, itemKey_};
    tarvel::ui::IndicatorEditor indicatorEditor_{editorServices(programDataSet(), dialogs_, log_)};
    tarvel::ui::TreasurySession treasury_{editorServices(programDataSet(), dialogs_, log_)};
    Actions actions_;
    bool inMeanwhile_ = false;
    std::string meanwhile_;  // what went during the last action's question or work
    // The number of actions of the first search, which come first in the table.
    static constexpr size_t kFirstActions = 33;
    std::map<const tarvel::model::DataFollower*, Seen> seen_;
    std::string takenInTheStep_;
    // The actor of the follow step, for the followers whose answer fills lists again.
    static constexpr const char* kFollowStep = "follow step";
    // The actors (an action's words before its colon) whose actions may change what the
    // followers of that name hold: their own editor, or another through a hook.
    static inline const std::map<std::string, std::vector<std::string>> kMovers = {
        {"farm list", {"list", "farm check list"}},  // that action deletes from the list too
        {"sets manager", {"manager", kFollowStep}},  // its rows filled again
        {"farm dialog", {"farm dialog"}},
        {"farm entry", {"farm window"}},
        {"simulation definition", {"definition", kFollowStep}},  // its lists filled again
        {"population scenario", {"population", kFollowStep}},  // its farm lists filled again
        {"population simulation", {"population"}},
        {"check list", {"farm check list"}},
        {"set editor", {"set editor", "manager", "farm check list"}},  // the ticked farms go into it
        {"price variation manager", {"variation"}},
        {"quantity variation manager", {"quantities"}},
        {"variable variation manager", {"variables"}},
        {"notes", {"notes"}},
        {"indicator manager", {"indicators"}},
        {"activity manager", {"activities"}},
        {"calendar manager", {"calendars"}},
        {"category manager", {"categories"}},
        {"item grid", {"items", kFollowStep}},  // its rows loaded again once the data were replaced
        {"state manager", {"states"}},
        {"herd window", {"herd window"}},
        {"labour needs", {"labour"}},
        {"activity choice", {"activity choice"}},
        {"key definition", {"key definition", "key tree"}},
        {"item key", {"item key", "key tree"}},
        {"key tree", {"key tree"}},
        {"indicator", {"indicator editor", "indicators"}},
        {"conversions", {"conversions"}},
        {"treasury", {"treasury"}},  // opened on another farm, or a key given
        {"treasury records", {"treasury"}},  // the distribution of the farm it opened
    };

    void seeHeld() { heldTakenAfter("start"); }

    int pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }
    CL_Agriculteur* anyFarm() {
        const int n = V_Agriculteur.Nbelt;
        return n ? V_Agriculteur[pick(n)] : nullptr;
    }
    CL_Ensemble* anySet() {
        const int n = V_Ensemble.Nbelt;
        return n ? V_Ensemble[pick(n)] : nullptr;
    }

    // A row of the list as the user sees it (filled when the list was shown last), then the command.
    void listCommand(void (tarvel::ui::FarmListEditor::*command)()) {
        if (pick(4) == 0) list_.RGVarianteClick(pick(2) == 0);
        if (pick(3) == 0) list_.AfficheGrille();
        list_.GrilleAgri.setRow(1 + pick(list_.GrilleAgri.RowCount() - 1));
        (list_.*command)();
    }
    void managerCommand(void (tarvel::ui::SetManagerEditor::*command)()) {
        if (pick(3) == 0) manager_.AfficheListe();
        manager_.GrilleEns.setRow(1 + pick(manager_.GrilleEns.RowCount() - 1));
        (manager_.*command)();
    }

    // The farm dialog on the variants of a farm stays open between actions: its tree
    // and rows may show farms another editor removed since.
    void makeVariant() {
        if (pick(3) == 0 || !dialog_.farm()) {
            CL_Agriculteur* parent = anyFarm();
            if (!parent) return;
            dialog_.open(tarvel::ui::FarmCreationEditor::kVariants, parent);
            dialog_.FormActivate();
        }
        std::vector<tarvel::platform::TreeNode*> newEntries;
        for (tarvel::platform::TreeNode* n : dialog_.tree->nodesInOrder())
            if (n->Text() == tarvel::ui::kNewVariantNode) newEntries.push_back(n);
        if (!newEntries.empty()) {
            dialog_.tree->setSelected(newEntries[static_cast<size_t>(pick(static_cast<int>(newEntries.size())))]);
            dialog_.TVClick();
        }
        switch (pick(4)) {
        case 0: dialog_.BtOKClick(); break;
        case 1: dialog_.BtPasOkClick(); break;
        case 2:
            dialog_.GrilleAgri.setRow(1 + pick(dialog_.GrilleAgri.RowCount() - 1));
            dialog_.BtBnNotesClick();
            break;
        default: break;
        }
    }
    void copyFarm() {
        CL_Agriculteur* source = anyFarm();
        if (source) tarvel::farm::copyFarm(*source, "Copie " + std::to_string(pick(100000)), programDataSet());
    }

    void openFarmWindow() {
        if (CL_Agriculteur* f = anyFarm()) entry_.openFarm(*f);
    }
    void openDefinition() {
        if (CL_Agriculteur* f = anyFarm()) definition_.AfficheDefSim(*f);
    }
    void completeShownSeries() {
        if (definition_.farm()) tarvel::farm::completeSeries(*definition_.farm(), programDataSet());
    }
    void pickTrend() {
        const int kind = pick(DefinitionEditor::kKinds);
        const bool scenario = pick(2) == 0;
        auto& list = (scenario ? definition_.scenarioLists : definition_.trendLists)[static_cast<size_t>(kind)];
        const int index = pick(list.Count() + 1) - 1;
        if (scenario) definition_.scenarioChosen(kind, index);
        else definition_.trendChosen(kind, index);
    }

    void makeSetVariant() {
        if (CL_Ensemble* parent = anySet()) tarvel::farm::makeSetVariant(programDataSet(), *parent);
    }
    void addFarmToSet() {
        if (CL_Agriculteur* f = anyFarm()) setEditor_.addFarm(f);
    }
    int anySetRow() { return 2 + pick(std::max(1, setGrid_.RowCount() - 2)); }
    void removeSetRow() {
        setGrid_.setRow(anySetRow());
        setEditor_.BtBnSupClick();
    }
    void moveSetRow() {
        setGrid_.setRow(anySetRow());
        if (pick(2) == 0) setEditor_.moveMemberUp();
        else setEditor_.moveMemberDown();
    }
    void typeHeadCount() {
        const int row = anySetRow();
        if (!setEditor_.isMemberRow(row)) return;
        const int col = setEditor_.ColAn0 + pick(tarvel::ui::SetEditor::kYears);
        setGrid_.userMoveTo(col, row);
        setGrid_.userEdit(col, row, std::to_string(pick(40)));
        setGrid_.userMoveTo(col, 1);
    }
    void addTickedFarms() {
        farmChecks_.fill();
        for (int i = 0; i < farmChecks_.ChLB.Count(); ++i) farmChecks_.ChLB.setChecked(i, pick(3) == 0);
        // Farms may go before the OK, as the user works in another window meanwhile.
        if (pick(2) == 0) listCommand(&tarvel::ui::FarmListEditor::BtSupprimerClick);
        farmChecks_.BtBnOKClick();
    }

    void openPopulation() {
        if (CL_Ensemble* s = anySet()) population_.open(s);
    }
    void chooseScenario() { population_.CBNewPopClick(pick(static_cast<int>(population_.CBNewPop.size()))); }
    void typeShare() {
        population_.SGSelectCell(PopulationEditor::kFirstTypeCol + pick(population_.typeCount() + 1),
                                 PopulationEditor::kFirstTypeRow + pick(std::max(1, population_.typeCount())));
        population_.EdEff = std::to_string(pick(30));
        population_.EdSur = std::to_string(pick(30));
        if (pick(4) == 0) population_.BtPoubNoireClick();
        else population_.BtBnPcentOKClick();
    }

    // A node of the prices manager's tree chosen: "[...]" makes a set, a set becomes current.
    void variationNode(bool makeOne) {
        prices_.FormActivate();
        std::vector<tarvel::platform::TreeNode*> chosen;
        for (tarvel::platform::TreeNode* n : prices_.TV.nodesInOrder())
            if (n->Level() == 2 && (n->Text() == tarvel::platform::DataWindowServices::kNew) == makeOne)
                chosen.push_back(n);
        if (chosen.empty()) return;
        prices_.TV.setSelected(chosen[static_cast<size_t>(pick(static_cast<int>(chosen.size())))]);
        prices_.TVDblClick();
    }
    void deleteTrend() {
        variationNode(false);
        prices_.BtsupprimerClick();
    }

    template <class T>
    T* anyOf(const CL_Vecteur<T>& records) {
        return records.Nbelt ? records[pick(records.Nbelt)] : nullptr;
    }
    // A node of a manager's tree chosen at random ("[...]" entries make a record).
    template <class Manager>
    void clickAny(Manager& manager) {
        const std::vector<tarvel::platform::TreeNode*> nodes = treeOf(manager).nodesInOrder();
        if (nodes.empty()) return;
        treeOf(manager).setSelected(nodes[static_cast<size_t>(pick(static_cast<int>(nodes.size())))]);
        manager.TVClick();
    }
    tarvel::platform::TreeModel& treeOf(tarvel::ui::TreeManagerEditor& m) { return m.Tree; }
    tarvel::platform::TreeModel& treeOf(tarvel::ui::StateManagerEditor&) { return stateTree_; }

    // A set of a variation manager: "[...]" makes one, a set is shown.
    void variationNode(tarvel::ui::VariationManagerEditor& manager, bool makeOne) {
        manager.FormActivate();
        std::vector<tarvel::platform::TreeNode*> chosen;
        for (tarvel::platform::TreeNode* n : manager.TV.nodesInOrder())
            if ((n->Text() == tarvel::platform::DataWindowServices::kNew) == makeOne &&
                (makeOne || n->Objects<CL_Tendance>()))
                chosen.push_back(n);
        if (chosen.empty()) return;
        manager.TV.setSelected(chosen[static_cast<size_t>(pick(static_cast<int>(chosen.size())))]);
        manager.TVDblClick();
    }
    void deleteSet(tarvel::ui::VariationManagerEditor& manager) {
        variationNode(manager, false);
        manager.BtsupprimerClick();
    }

    // The notes of a record of any kind the window may show.
    void openNotes() {
        switch (pick(8)) {
        case 0:
            if (CL_Agriculteur* f = anyFarm()) notes_.open(*f, f->Nom);
            break;
        case 1:
            if (CL_Ensemble* set = anySet()) notes_.open(*set, set->Nom);
            break;
        case 2: {
            CL_Tendance* t = pick(2) == 0 ? anyOf(V_TendPrixProd) : anyOf(V_TendQProd);
            if (t) notes_.open(tarvel::ui::NotesEditor::kPriceTrend, *t, t->Nom);
            break;
        }
        case 3:
            if (CL_Indicateur* i = anyOf(V_Indicateur)) notes_.open(*i, i->Nom);
            break;
        case 4:
            if (CL_Atelier* a = anyOf(V_Culture)) notes_.open(*a, a->Nom);
            break;
        case 5:
            if (CL_Calendrier* c = anyOf(V_Calendrier)) notes_.open(*c, c->Nom);
            break;
        case 6:
            if (CL_Categorie* c = anyOf(V_CatProduit)) notes_.open("DefProduit", *c, c->Nom);
            break;
        default:
            if (CL_EtatSortie* e = anyOf(V_EtatSortie)) notes_.open(*e, e->Nom);
            break;
        }
        notes_.MemoChange("Notes " + std::to_string(pick(100000)));
    }

    void makeIndicator() {
        if (CL_Categorie* c = anyOf(V_CatIndic))
            tarvel::calc::insertIndicator(programDataSet(),
                                          tarvel::calc::newIndicator("Indicateur " + std::to_string(pick(100000)), c));
    }
    void deleteCategory() {
        if (categories_.confirmRemoval("Suppression")) categories_.removeChosen(V_CatProduit);
    }
    void openItems() {
        if (CL_Categorie* c = anyOf(V_CatProduit)) {
            items_.openOn(c, *tarvel::dict::itemKindForNature(programDataSet(), 0));
            items_.FormActivate();
        }
    }
    // A product of a category, in the currency as every product of the file is.
    void makeItem() {
        CL_Categorie* c = anyOf(V_CatProduit);
        if (!c || !SysMonnaie) return;
        auto* item = new CL_Item;
        item->Nom = "Produit " + std::to_string(pick(100000));
        item->Categorie = c;
        item->NoCategorie = c->No;
        item->Systeme = SysMonnaie;
        item->NoSysteme = SysMonnaie->No;
        item->Tva = TvaDefaut;
        item->NoTva = TvaDefaut ? TvaDefaut->No : 0;
        V_Produit.insNouveau(item);
    }
    // A row of the item grid deleted and the grid stored: its item leaves the data.
    void deleteItem() {
        if (!items_.Categorie() || itemGrid_.RowCount() < 2) return;
        items_.FormActivate();
        itemGrid_.setRow(1 + pick(itemGrid_.RowCount() - 1));
        items_.BtSupClick();
        items_.Stocker();
    }

    // The measured case: the farm the window shows (one opened when none is) gets a
    // receipt reading its year's expenses, as a farm of an older file holds one;
    // another window computes the farm; in the window the receipt's first year is
    // typed and not stored.
    void typeIntoLateReceipt() {
        if (!entry_.farm()) openFarmWindow();
        CL_Agriculteur* f = entry_.farm();
        if (!f || !lateReceipt(*f)) return;
        const tarvel::calc::FarmCalculationHooks hooks;
        tarvel::calc::calculateFarm(tarvel::calc::CalculationContext{programDataSet(), *f,
                                                                     tarvel::calc::ResultMode::SingleFarm, *Compil,
                                                                     hooks, log_, log_, tarvel::programRandom(),
                                                                     dialogs_});
        if (!entry_.showSection(tarvel::farm::section::MiscReceipts)) return;
        const tarvel::farm::FarmGrid& rows = entry_.farmGrid();
        for (int r = 1; r < rows.rowCount(); ++r)
            if (const auto* line = rows.objectAs<CL_Formule>(r); line && line->Item == V_Recdiv[0]) {
                entryGrid_.setCursor(4, r);
                entry_.setMemoText("100");
                entry_.memoToCurrentCell();
                return;
            }
    }
    // A year of a receipt typed in the farm window, which stays in its section: a number,
    // a formula or nothing.
    void typeFormula() {
        if (!entry_.farm()) return;
        if (entry_.section() != tarvel::farm::section::MiscReceipts &&
            !entry_.showSection(tarvel::farm::section::MiscReceipts))
            return;
        const tarvel::farm::FarmGrid& rows = entry_.farmGrid();
        std::vector<int> lines;
        for (int r = 1; r < rows.rowCount(); ++r)
            if (rows.object(r)) lines.push_back(r);
        if (lines.empty()) return;
        entryGrid_.setCursor(4 + pick(10), lines[static_cast<size_t>(pick(static_cast<int>(lines.size())))]);
        const char* texts[] = {"100", "", "2 * N"};
        entry_.setMemoText(texts[pick(3)]);
        entry_.memoToCurrentCell();
    }

    // A record picked onto the first row without one of a section of the farm window,
    // as its pickers give it (the section shown first, when the rows pass their checks).
    void pickIntoFarm(int section) {
        if (!entry_.farm()) return;
        if (entry_.section() != section && !entry_.showSection(section)) return;
        const tarvel::farm::FarmGrid& rows = entry_.farmGrid();
        int row = 1;
        while (row < rows.rowCount() && rows.object(tarvel::farm::recordRow(rows, row))) ++row;
        if (pick(3) == 0) row = 1 + pick(std::max(1, rows.rowCount() - 1));
        if (section == tarvel::farm::section::InitialStocks && row % 2 == 0) --row;
        CL_Atelier* activity = anyOf(V_Culture);
        CL_Item* product = anyOf(V_Produit);
        entryGrid_.setCursor(2, row);
        entry_.choose([&](tarvel::farm::FarmGrid& g, int, int r) {
            if (section == tarvel::farm::section::Crops)
                return activity ? tarvel::farm::ChoixAtelier(g, r, *activity) : tarvel::farm::ChoiceResult{};
            return product ? tarvel::farm::ChoixStockIni(g, r, *product) : tarvel::farm::ChoiceResult{};
        });
    }
    void makeActivity() {
        if (CL_Categorie* c = anyOf(V_CatCulture))
            tarvel::dict::createActivity(programDataSet(), V_Culture, "Atelier " + std::to_string(pick(100000)), c, 15);
    }
    void makeRate() {
        auto* rate = new CL_Tva;
        rate->Nom = "Taux " + std::to_string(pick(100000));
        rate->Taux = static_cast<float>(pick(30));
        V_Tva.insNouveau(rate);
    }
    void makeUnit() {
        const std::string name = "U" + std::to_string(pick(100000));
        V_SystemeUnite.insNouveau(new CL_SystemeUnite(name, "k" + name, "M" + name, 1000, 1000));
    }
    // A row of a dictionary grid deleted and the grid stored, as the user does.
    template <class RowEditor>
    void deleteRow(RowEditor& editor, tarvel::platform::GridModel& grid) {
        editor.FormActivate();
        if (grid.RowCount() < 2) return;
        grid.setRow(1 + pick(grid.RowCount() - 1));
        editor.BtSupClick();
        editor.Stocker();
    }
    void pickIntoItems() {
        if (!items_.Categorie() || itemGrid_.RowCount() < 2) return;
        items_.FormActivate();
        itemGrid_.setRow(1 + pick(itemGrid_.RowCount() - 1));
        if (pick(2) == 0) items_.MettreTva(anyOf(V_Tva));
        else items_.MettreUnite(anyOf(V_SystemeUnite));
    }
    void openHerdWindow() {
        if (CL_Agriculteur* f = anyFarm()) {
            herdForm_.editor.open(*f);
            herdForm_.FormActivate();
        }
    }
    void pickIntoHerd() {
        Editor& e = herdForm_.editor;
        if (!e.heldHerd()) return;
        e.choosePage(Editor::kProCha);
        tarvel::platform::GridModel& g = herdForm_.grids[Editor::gProCha];
        if (g.RowCount() < 2) return;
        g.setCursor(3 + pick(10), 1 + pick(g.RowCount() - 1));
        e.activityChosen(anyOf(V_Animaux));
    }
    void makeHerd() {
        tarvel::platform::ListModel categories;
        herdForm_.editor.fillCategoryList(categories);
        // Categories may go before the choice, as the picker stays open meanwhile.
        if (pick(2) == 0) deleteCategory();
        categories.setItemIndex(pick(categories.Count()));
        herdForm_.editor.categoryChosen(categories);
    }
    void chooseLabourCalendar() {
        if (!labour_.activate() || labour_.LBCalendrier.Count() < 2) return;
        labour_.LBCalendrier.setItemIndex(pick(labour_.LBCalendrier.Count() - 1));
        labour_.LBCalendrierClick();
    }
    void chooseConversion() {
        conversions_.install();
        conversions_.chooseConversion(pick(static_cast<int>(conversions_.choices().size())));
    }

    // A node of the key tree, opened (a category) or double-clicked in a mode drawn at
    // random; a node the tree shows may name a key or category removed since.
    void keyTreeNode() {
        const int node = pick(static_cast<int>(keyTree_.nodes.size()) + 1) - 1;
        switch (pick(4)) {
        case 0: keyTree_.TVExpanded(node); return;
        case 1: keyTree_.setMode("Choisir"); break;
        case 2: keyTree_.setMode("Definir"); break;
        default: break;  // the mode as it is: "Copier" after the definition asked for a copy
        }
        keyTree_.TVDblClick(node);
    }
    // Cells, buttons and the name of the key definition, as the user edits them.
    void editKey() {
        keyDefinition_.LaGrilleSelectCell(1 + pick(3), 1 + pick(12));
        switch (pick(5)) {
        case 0: keyDefinition_.BtBnEgalClick(); break;
        case 1: keyDefinition_.BtBnResteClick(); break;
        case 2: keyDefinition_.BtBn100Click(); break;
        case 3: keyDefinition_.LaGrilleSetEditText(keyDefinition_.Col, keyDefinition_.Row, std::to_string(pick(60))); break;
        default: keyDefinition_.EdCodeChanged("Cl\xe9 " + std::to_string(pick(100000))); break;
        }
    }
    // Twelve equal months in one year column and a new name: a key the store takes.
    void typeWholeKey() {
        keyDefinition_.LaGrilleSelectCell(1, 1);
        keyDefinition_.BtBnMazClick();
        keyDefinition_.LaGrilleSelectCell(1 + pick(3), 1);
        keyDefinition_.BtBnEgalClick();
        keyDefinition_.EdCodeChanged("Cl\xe9 " + std::to_string(pick(100000)));
    }
    // A node under a category of the tree as it was filled last ("[...]" or a key).
    int anyNodeUnderACategory(bool keysOnly) {
        std::vector<int> under;
        for (size_t i = 0; i < keyTree_.nodes.size(); ++i)
            if (keyTree_.nodes[i].parent >= 0 && (!keysOnly || keyTree_.nodes[i].key)) under.push_back(static_cast<int>(i));
        return under.empty() ? -1 : under[static_cast<size_t>(pick(static_cast<int>(under.size())))];
    }
    // A new key, or a key changed, through the tree and the definition; stored or left
    // open. Now and then a new category first (the last root, "[...]").
    void makeKey() {
        keyTree_.setMode("Definir");
        if (pick(4) == 0) keyTree_.TVDblClick(static_cast<int>(keyTree_.nodes.size()) - 1);
        keyTree_.TVDblClick(anyNodeUnderACategory(false));
        typeWholeKey();
        if (pick(2) == 0) keyDefinition_.FormCloseQuery();
    }
    // A key given to the item key, as the tree does for the keys window.
    void chooseKey() {
        keyTree_.setMode("Choisir");
        keyTree_.TVDblClick(anyNodeUnderACategory(true));
    }
    // Whether a farm, a set's total farm among them, gives the key to a line.
    static bool keyInUse(const CL_Repart* key) {
        auto uses = [key](const CL_ItemRepart* r) {
            if (!r) return false;
            for (int y = 0; y < CL_ItemRepart::kYears; ++y)
                if (r->RepartQ[y] == key || r->RepartV[y] == key) return true;
            return false;
        };
        auto farmUses = [&uses](const CL_Agriculteur* f) {
            if (!f) return false;
            if (uses(f->PetitMaterielRepart)) return true;
            for (const CL_ItemRepart* r : f->LesRepartItem)
                if (uses(r)) return true;
            return false;
        };
        for (const CL_Agriculteur* f : V_Agriculteur)
            if (farmUses(f)) return true;
        for (const CL_Ensemble* set : V_Ensemble)
            if (set && farmUses(set->AgriTotal)) return true;
        return false;
    }
    // The treasury open on a farm gives keys to records of its own not stored yet: no
    // key is removed then.
    bool keyMayGo(const CL_Repart* key) const { return !treasury_.distribution.built() && !keyInUse(key); }
    // A key no farm uses, or a category without keys, leaves the data through the one
    // routine of its kind, as another window would remove it.
    void removeKey() {
        CL_Repart* key = anyOf(V_Repart);
        if (key && keyMayGo(key)) tarvel::model::removeDictionaryRecord(programDataSet(), V_Repart, key);
    }
    void removeKeyCategory() {
        CL_Categorie* category = anyOf(V_CatRepart);
        if (!category) return;
        for (const CL_Repart* key : V_Repart)
            if (key->NoCategorie == category->No) return;
        tarvel::model::removeDictionaryRecord(programDataSet(), V_CatRepart, category);
    }

    // The indicator editor under the indicators manager, as their windows are wired:
    // the manager hands it the indicators it makes or copies, which it owns until kept.
    void wirePendingIndicators() {
        indicators_.indicatorEditor = &indicatorEditor_;
        indicators_.openEditor = [this](CL_Indicateur* ind, const std::string& caption) {
            indicatorEditor_.open(ind, caption);
        };
        indicators_.openNewInEditor = [this](std::unique_ptr<CL_Indicateur> ind, const std::string& caption,
                                             bool writable) { indicatorEditor_.openNew(std::move(ind), caption, writable); };
        indicators_.closeActivityEditor = [this] { return indicatorEditor_.closeQuery(); };
        indicatorEditor_.kept = [this](CL_Indicateur* ind) { indicators_.indicatorKept(ind); };
        indicatorEditor_.released = [this](CL_Indicateur* ind) { indicators_.indicatorDropped(ind); };
    }
    // "[...]" under a category of the manager's tree: a new indicator in the editor.
    void newPendingIndicator() {
        indicators_.CompleteTV();
        std::vector<tarvel::platform::TreeNode*> creations;
        for (tarvel::platform::TreeNode* n : indicators_.Tree.nodesInOrder())
            if (n->Parent() && tarvel::ui::TreeManagerEditor::isCreation(n)) creations.push_back(n);
        if (creations.empty()) return;
        indicators_.Tree.setSelected(creations[static_cast<size_t>(pick(static_cast<int>(creations.size())))]);
        indicators_.TVClick();
    }
    void keepPendingIndicator() {
        if (!indicatorEditor_.isNew()) return;
        indicatorEditor_.EditChange("1+1");
        indicatorEditor_.store();
    }
    // Dropped as the user does: the editor closed without a change, or another opened.
    void dropPendingIndicator() {
        if (!indicatorEditor_.isNew()) return;
        if (pick(2) == 0 && !indicatorEditor_.display.modified) indicatorEditor_.closeQuery();
        else indicatorEditor_.open(anyOf(V_Indicateur), "");
    }
    void makeIndicatorCategory() {
        indicators_.TraiteNomCategorie("Cat\xe9gorie " + std::to_string(pick(100000)), tarvel::ui::TreeManagerEditor::kCreate);
    }
    void deleteIndicatorCategory() {
        indicators_.holdCategory(anyOf(V_CatIndic));
        indicators_.BtCatSupprimerClick();
    }
    // An indicator category no indicator of the data names, removed by another window
    // (the purge); the manager's window fills its tree again when it comes back.
    void removeEmptyIndicatorCategory() {
        CL_Categorie* category = anyOf(V_CatIndic);
        if (!category) return;
        for (const CL_Indicateur* ind : V_Indicateur)
            if (ind->NoCategorie == category->No) return;
        tarvel::model::removeDictionaryRecord(programDataSet(), V_CatIndic, category);
        indicators_.CompleteTV();
    }
    // The notes of what the indicator editor or the set editor shows, kept or not yet.
    void notesOnEditedRecords() {
        if (pick(2) == 0) {
            if (CL_Indicateur* ind = indicatorEditor_.indicator()) notes_.open(*ind, ind->Nom);
        } else if (CL_Ensemble* set = setEditor_.heldSet()) {
            notes_.open(*set, set->Nom);
        }
        notes_.MemoChange("Notes " + std::to_string(pick(100000)));
    }

    // What another window removes while a command's question is open or its long work
    // reports progress: a farm, a set, a key or a key category.
    void removedMeanwhile(const char* during) {
        if (inMeanwhile_) return;
        inMeanwhile_ = true;
        std::string what;
        switch (pick(8)) {
        case 0:
        case 1:
        case 2:
            if (CL_Agriculteur* f = anyFarm()) {
                what = "farm " + f->Nom;
                tarvel::farm::FarmRemoval done;
                tarvel::farm::removeFarm(*f, programDataSet(), done);
            }
            break;
        case 3:
        case 4:
        case 5:
            if (CL_Ensemble* set = anySet()) {
                what = "set " + set->Nom;
                tarvel::farm::removeSet(programDataSet(), *set);
            }
            break;
        case 6:
            what = "a key";
            removeKey();
            break;
        default:
            what = "a key category";
            removeKeyCategory();
            break;
        }
        if (!what.empty()) meanwhile_ += std::string(" [") + what + " removed during " + during + "]";
        inMeanwhile_ = false;
    }

    void openTreasury() {
        if (CL_Agriculteur* f = anyFarm()) {
            treasury_.openFrom(*f);
            treasury_.FormActivate();
        }
    }
    // A list of the treasury chosen, as its menu does, and a key given to a cell.
    void giveTreasuryKey() {
        using Entry = tarvel::ui::TreasurySession::Entry;
        static constexpr Entry kLists[] = {Entry::Produits,      Entry::Operationnelles, Entry::Structure,
                                           Entry::BestiauxVente, Entry::BestiauxAchat,   Entry::DivRecettes,
                                           Entry::DivDepenses,   Entry::Externalites,    Entry::PetitMateriel,
                                           Entry::PrivRecettes,  Entry::PrivDepenses};
        CL_Agriculteur* farm = treasury_.farm();
        CL_Repart* key = anyOf(V_Repart);
        if (!farm || !key) return;
        tarvel::treasury::TreasuryKeysGrid& keys = treasury_.keys;
        // Now and then the keys window stays open on its list across other actions.
        if (!keys.activated() || pick(2) == 0) {
            treasury_.FormActivate();
            treasury_.MenuClick(kLists[pick(static_cast<int>(std::size(kLists)))]);
        }
        if (!keys.activated() && !keys.FormActivate(farm->firstYear())) return;
        if (keys.SG.RowCount < 2) return;
        keys.setKey(1 + pick(10), 1 + pick(keys.SG.RowCount - 1), key);
    }
    void computeTreasuryFarm() {
        CL_Agriculteur* farm = treasury_.farm();
        if (!farm) return;
        tarvel::calc::calculateFarm(
            tarvel::sets::programSetCalculation().context(*farm, tarvel::calc::ResultMode::SingleFarm));
    }
    // A set's results or synthetic farm, as the sets manager runs them: now and then a
    // step lets another window remove what the work walks.
    void setWork(bool synthetic) {
        CL_Ensemble* set = anySet();
        if (!set) return;
        const tarvel::sets::SetProgress progress{[this](int, int) {
                                                     if (pick(3) == 0) removedMeanwhile("a set's work");
                                                 },
                                                 {}};
        const tarvel::sets::SetCalculation calc = tarvel::sets::programSetCalculation();
        if (synthetic) tarvel::sets::CreeAgriEnsemble(calc, *set, tarvel::sets::SyntheticMode::Total, "Surfaces", progress);
        else tarvel::sets::CalculEnsemble(calc, *set, progress);
    }

    void purgeFarms() {
        tarvel::shell::PurgeChoices choices;
        choices.farms = true;
        choices.sets = pick(3) == 0;
        tarvel::shell::Nettoyer(choices, *ES);
    }
};

// Every figure of a farm's results: each result line's quantities and values, the totals.
std::vector<float> resultFigures(const CL_Agriculteur& farm) {
    std::vector<float> out;
    if (!farm.Resultat) return out;
    const CL_AgriRes& r = *farm.Resultat;
    for (const CL_AgriRes::Lines* lines :
         {r.QVProduit, r.QVCharge, r.QVExternalite, r.QVChStruct, r.QVRecDiv, r.QVDepDiv, r.QVRecFam, r.QVDepFam,
          r.CatProduit, r.CatCharge, r.CatChStruct, r.CatRecDiv, r.CatDepDiv, r.CatRecFam, r.CatDepFam}) {
        if (!lines) continue;
        for (const CL_QuanVal* line : *lines) {
            out.insert(out.end(), std::begin(line->Qte), std::end(line->Qte));
            out.insert(out.end(), std::begin(line->Val), std::end(line->Val));
        }
    }
    for (const float* total : {r.TotProduit, r.TotCharge, r.TotRecDiv, r.TotDepDiv, r.TotChStruct, r.TotRecFam,
                               r.TotDepFam, r.Marge, r.Solde, r.SoldeCumule, r.ResultatCeg})
        out.insert(out.end(), total, total + 10);
    return out;
}

// Every element of the dictionary as a formula or a window names it.
// An element of the dictionary as a calculation names it. Kept as fields, not one
// joined text: it is read after every action of the long searches.
struct ElementName {
    int nature, category, item;
    std::string post, categoryName, name;
    bool operator==(const ElementName&) const = default;
};

std::vector<ElementName> elementNames() {
    std::vector<ElementName> out;
    out.reserve(static_cast<size_t>(V_Elt.Nbelt));
    for (const CL_Elt* e : V_Elt)
        if (e) out.push_back({e->Nature, e->NoCateg, e->NoItemElt, e->NomPoste, e->NomCat, e->Nom});
    return out;
}

// A copy of the farm computed on its own, with what calculations keep from the last
// one (the copy goes by the farm's identity and stores meanwhile, so the farm's kept
// answers serve it), then again with the dictionary made afresh and no answer kept:
// empty when both give the same figures and messages, else what differs. A copy, so
// that no editor's farm changes under it.
std::string staleCalculation(CL_Agriculteur& farm) {
    CL_Agriculteur copy(farm);
    copy.Id.exchange(farm.Id);
    copy.Stores = farm.Stores;
    struct GiveBack {
        CL_Agriculteur &a, &b;
        ~GiveBack() { a.Id.exchange(b.Id); }
    } giveBack{copy, farm};
    tarvel::ErrorLog trace, log;
    const tarvel::calc::FarmCalculationHooks hooks;
    const tarvel::calc::CalculationContext c{programDataSet(), copy, tarvel::calc::ResultMode::SingleFarm, *Compil, hooks,
                                             trace, log, tarvel::programRandom(), tarvel::dialogs()};
    tarvel::calc::calculateFarm(c);
    const std::vector<float> kept = resultFigures(copy);
    const std::vector<ElementName> keptElements = elementNames();
    const std::vector<std::string> keptLines = log.lines();
    programDataSet().Dictionary.make(programDataSet(), tarvel::dialogs());
    if (elementNames() != keptElements) return "the dictionary a calculation kept differs from one made afresh";
    tarvel::calc::lateReferenceAnswers(programDataSet()).clear();
    log.clear();
    tarvel::calc::calculateFarm(c);
    if (log.lines() != keptLines) return "a farm computed with what the last calculation kept tells other messages";
    if (resultFigures(copy) == kept) return {};
    return "a farm computed with what the last calculation kept differs from one computed afresh";
}

// The (item number, nature) of each distribution record holding a key, by the identity
// of the farm of the data set that holds it.
using KeyedRecords = std::map<tarvel::model::RecordId, std::set<std::pair<int, int>>>;

std::set<std::pair<int, int>> keyedRecordsOf(const CL_Agriculteur& farm) {
    std::set<std::pair<int, int>> out;
    for (const CL_ItemRepart* r : farm.LesRepartItem)
        for (int y = 0; r && y < CL_ItemRepart::kYears; ++y)
            if (r->RepartQ[y] || r->RepartV[y]) {
                out.emplace(r->NoItem, r->NoFamille);
                break;
            }
    return out;
}

KeyedRecords keyedRecords() {
    KeyedRecords out;
    for (const CL_Agriculteur* f : V_Agriculteur)
        if (f) out[tarvel::model::identityOf(f)] = keyedRecordsOf(*f);
    return out;
}

// The farm's results spread that pair: a line of the item in the list of the nature
// (the small-equipment line whatever its item, when the farm has the rows).
bool spreads(const CL_Agriculteur& farm, std::pair<int, int> pair) {
    namespace nature = tarvel::treasury::nature;
    if (pair.second == nature::PetitMateriel) return farm.LesPetitsMateriels.Nbelt > 0;
    const CL_AgriRes* r = farm.Resultat;
    if (!r) return false;
    const std::pair<const CL_AgriRes::Lines*, int> lists[] = {
        {r->QVProduit, nature::Produit}, {r->QVCharge, nature::Charge},  {r->QVChStruct, nature::ChStruct},
        {r->QVRecDiv, nature::RecDiv},   {r->QVDepDiv, nature::DepDiv},  {r->QVRecFam, nature::RecFam},
        {r->QVDepFam, nature::DepFam},   {r->QVExtNeg, nature::ExtNeg},  {r->QVExtPos, nature::ExtPos},
        {r->QVVenteAni, nature::Animaux}, {r->QVAchatAni, nature::Animaux}};
    for (const auto& [lines, natureCode] : lists)
        if (lines && natureCode == pair.second)
            for (const CL_QuanVal* l : *lines)
                if (l && (l->Item ? l->Item->No : l->No) == pair.first) return true;
    return false;
}

// A keyed record a farm still there held before an action and holds no more: none may
// go, but at the treasury's store, which drops the records of items its results no
// longer spread. Empty when none went.
std::string lostRecord(const KeyedRecords& before, bool treasuryStored) {
    for (const auto& [id, pairs] : before) {
        const CL_Agriculteur* farm = tarvel::model::findRecord<CL_Agriculteur>(programDataSet(), id);
        if (!farm || V_Agriculteur.indexOf(farm) < 0) continue;
        const std::set<std::pair<int, int>> now = keyedRecordsOf(*farm);
        for (const std::pair<int, int>& pair : pairs)
            if (!now.count(pair) && !(treasuryStored && !spreads(*farm, pair)))
                return farm->Nom + " lost its distribution record of item " + std::to_string(pair.first) +
                       ", nature " + std::to_string(pair.second);
    }
    return {};
}

class RandomRemovals : public DemoSet {
protected:
    void run(long actions, unsigned firstSeed, Actions kinds);
};

// Seeded sequences of edits and removals, each from another editor than the one
// holding what goes: after every action no link of the data points at a record gone
// (and the sanitizers see no freed record read); at the end of each sequence the
// file is written, read back and written again, byte for byte the same.
// A run of `actions` actions drawn from `kinds`, from the seed `firstSeed` on.
void RandomRemovals::run(long actions, unsigned firstSeed, Actions kinds) {
    long done = 0;
    for (unsigned seed = firstSeed; done < actions; ++seed) {
        // Each sequence starts from the demonstration file as it is delivered.
        ASSERT_NO_FATAL_FAILURE(SetUp());
        Session session(seed, kinds);
        std::deque<std::string> last;
        for (int k = 0; k < kActionsPerSequence && done < actions; ++k, ++done) {
            const KeyedRecords keyed = keyedRecords();
            last.push_back(session.act());
            if (last.size() > 12) last.pop_front();
            std::vector<std::string> faults = danglingLinks(programDataSet(), session.newSets());
            if (std::string lost = lostRecord(keyed, last.back().starts_with("treasury: closed")); !lost.empty())
                faults.push_back(lost);
            if (!session.takenInTheStep().empty()) faults.push_back("in the follow step, " + session.takenInTheStep());
            if (std::string taken = session.heldTakenAfter(last.back()); !taken.empty()) faults.push_back(taken);
            // The first farm, and the farm window's after what it typed and did not store
            // (had it changed that farm, nothing said so).
            CL_Agriculteur* first = V_Agriculteur.Nbelt ? V_Agriculteur[0] : nullptr;
            CL_Agriculteur* shown = last.back().ends_with("not stored") ? session.formFarm() : nullptr;
            for (CL_Agriculteur* f : {first, shown == first ? nullptr : shown}) {
                const std::string stale = f ? staleCalculation(*f) : std::string();
                if (!stale.empty()) faults.push_back(stale);
            }
            if (!faults.empty()) {
                std::ostringstream trail;
                for (const std::string& a : last) trail << "\n  " << a;
                FAIL() << "seed " << seed << ", action " << k << ": " << faults.front() << "; last actions:"
                       << trail.str();
            }
            ASSERT_EQ(storedFileRefusal(programDataSet()), "") << "seed " << seed << ", action " << k << ": " << last.back();
        }
        ASSERT_TRUE(ES->ecrireFichier()) << "seed " << seed;
        const std::string written = fileBytes();
        ASSERT_NO_FATAL_FAILURE(reread());
        EXPECT_EQ(danglingLinks(programDataSet()), std::vector<std::string>{}) << "seed " << seed;
        ASSERT_TRUE(ES->ecrireFichier()) << "seed " << seed;
        const std::string again = fileBytes();
        size_t at = 0;
        while (at < written.size() && at < again.size() && written[at] == again[at]) ++at;
        ASSERT_TRUE(again == written) << "seed " << seed << ": the file read and written again differs from byte "
                                      << at << " of " << written.size();
    }
}

// Seeded sequences of edits and removals over every editor, the dictionary's managers
// and the notes window among them; after each action of one editor, every other one
// holds the very record it held or none.
TEST_F(RandomRemovals, EditorsNeverHoldWhatAnotherRemoved) {
    run(envNumber("TARVEL_REMOVALS_ACTIONS", kActionsInCi),
        static_cast<unsigned>(envNumber("TARVEL_REMOVALS_SEED", 1)), Actions::All);
}

// The sequence that found a farm deleted and a set's total farm made at its address
// under its number, 0: the farm dialog then made a variant of the total farm.
TEST_F(RandomRemovals, TheSequenceOfSeed30896) { run(150, 30896, Actions::First); }

// What a calculation of the farm tells into its log, as another window computes it:
// with what the calculations before kept, or with nothing kept (the dictionary made
// afresh, no answer of the late-reference check).
std::vector<std::string> toldOf(CL_Agriculteur& farm, bool nothingKept) {
    if (nothingKept) {
        programDataSet().Dictionary.make(programDataSet(), tarvel::dialogs());
        tarvel::calc::lateReferenceAnswers(programDataSet()).clear();
    }
    tarvel::ErrorLog trace, log;
    const tarvel::calc::FarmCalculationHooks hooks;
    tarvel::calc::calculateFarm(tarvel::calc::CalculationContext{programDataSet(), farm,
                                                                 tarvel::calc::ResultMode::SingleFarm, *Compil, hooks,
                                                                 trace, log, tarvel::programRandom(),
                                                                 tarvel::dialogs()});
    return log.lines();
}

class FarmFormCopy : public DemoSet {};

// The measure of the demonstration's Ferme du Moulin whose receipt reads the same
// year's expenses, told too early from the first year: in the farm window the first
// year typed 100 and not stored, another window computing the farm tells what a
// calculation with nothing kept tells, the farm as stored; once stored, both tell the
// receipt too early from the second year. What is typed and never stored goes with the
// window's copy of the farm. The farm and its receipt keep their identities, so that
// another window holding them holds them still.
TEST_F(FarmFormCopy, AnotherWindowSeesTheFarmAsStoredUntilTheWindowStores) {
    AgreeableDialogs dialogs;
    tarvel::ErrorLog log;
    ASSERT_TRUE(lateReceipt(*moulin));
    const CL_Item* receipt = V_Recdiv[0];
    const CL_Item* expense = V_DepDiv[0];
    std::string element;
    for (const CL_Elt* e : V_Elt)
        if (e && e->Nature == 6 && e->NoItemElt == expense->No)
            element = tarvel::text::trimmed(tarvel::forms::referenceText(*e));
    const int an0 = moulin->firstYear();
    // The first calendar year the receipt is told too early in, 0 for none.
    auto lateFrom = [&](const std::vector<std::string>& told) {
        for (int y = 0; y < CL_Formule::NbAnnees; ++y) {
            const std::string line = tarvel::calc::lateReferenceMessage(receipt->Nom, an0 + y, element);
            if (std::find(told.begin(), told.end(), line) != told.end()) return an0 + y;
        }
        return 0;
    };
    auto lineOf = [&] { return moulin->LesRecettesDiverses.trouve(receipt->No); };
    ASSERT_EQ(lateFrom(toldOf(*moulin, false)), an0);
    const tarvel::model::HeldRecord<CL_Agriculteur> heldFarm(moulin, programDataSet());
    const tarvel::model::RecordId lineId = lineOf()->Id;

    tarvel::platform::GridModel grid;
    const tarvel::farm::TextLookup keys = [](std::string_view, std::string_view key) { return std::string(key); };
    tarvel::ui::FarmEntryEditor entry{grid, tarvel::ui::FarmEntryServices{programDataSet(), log, dialogs,
                                                                          tarvel::calc::farmCalculationHooks(), log,
                                                                          tarvel::programRandom(), keys}};
    entry.openFarm(*moulin);
    // As the window's calculation prints it back.
    const std::string stored = lineOf()->Prog[0]->Texte;
    ASSERT_TRUE(entry.showSection(tarvel::farm::section::MiscReceipts));
    int row = 1;
    while (row < grid.RowCount() && entry.farmGrid().objectAs<CL_Formule>(row) == nullptr) ++row;
    ASSERT_LT(row, grid.RowCount());
    grid.setCursor(4, row);
    entry.setMemoText("100");
    ASSERT_TRUE(entry.memoToCurrentCell());
    EXPECT_EQ(grid.Cells(4, row), "100");
    EXPECT_TRUE(entry.LabelModifieVisible());

    // Not stored: the farm as it was, for every window and calculation.
    EXPECT_EQ(lineOf()->Prog[0]->Texte, stored);
    const std::vector<std::string> beforeStore = toldOf(*moulin, false);
    EXPECT_EQ(lateFrom(beforeStore), an0);
    EXPECT_EQ(beforeStore, toldOf(*moulin, true));

    ASSERT_TRUE(entry.CestBon());
    EXPECT_NE(lineOf()->Prog[0]->Texte, stored);
    EXPECT_FLOAT_EQ(lineOf()->Valeur[0], 100);
    const std::vector<std::string> afterStore = toldOf(*moulin, false);
    EXPECT_EQ(lateFrom(afterStore), an0 + 1);
    EXPECT_EQ(afterStore, toldOf(*moulin, true));
    EXPECT_EQ(heldFarm.find(programDataSet()), moulin);
    EXPECT_EQ(lineOf()->Id.value(), lineId);

    // Typed, then the window leaves the farm for another without a store.
    grid.setCursor(5, row);
    entry.setMemoText("100");
    ASSERT_TRUE(entry.memoToCurrentCell());
    entry.openFarm(*pres);
    EXPECT_EQ(lineOf()->Prog[1]->Texte, stored);
    EXPECT_EQ(lateFrom(toldOf(*moulin, true)), an0 + 1);
}

}  // namespace
