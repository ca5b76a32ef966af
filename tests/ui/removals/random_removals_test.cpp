#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/farm_calculation.h"
#include "common/random.h"
#include "farm/farm_creation.h"
#include "farm/farm_entry_editor.h"
#include "farm/farm_grid.h"
#include "farm/long_series.h"
#include "farm/set_list.h"
#include "farmlist/farm_creation_editor.h"
#include "farmlist/farm_list_editor.h"
#include "model/CL_NewPop.h"
#include "model/CL_Tendance.h"
#include "montecarlo/definition_window_editor.h"
#include "population/population_editor.h"
#include "population/simulation_editor.h"
#include "selection/check_lists_editors.h"
#include "sets/set_manager_editor.h"
#include "shell/purge_unused.h"
#include "support/record_links.h"
#include "support/stored_data.h"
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
        return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
    bool inputText(const std::string&, const std::string&, std::string& value) override {
        value = "Nom " + std::to_string(++names_);
        return true;
    }

private:
    int names_ = 0;
};

// The number of actions a run makes: a fixed budget, or TARVEL_REMOVALS_ACTIONS
// for a longer search; the first seed is TARVEL_REMOVALS_SEED (1 by default).
long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

constexpr long kActionsInCi = 5000;
constexpr int kActionsPerSequence = 150;

// Several editors open at once on the program's data, as their windows would be,
// each acting in turn on whatever the data hold when it acts.
class Session {
public:
    explicit Session(unsigned seed) : random_(seed) {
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
    }

    // The set the set editor holds while it is new: not in the data until stored.
    std::vector<const CL_Ensemble*> newSets() const {
        const CL_Ensemble* edited = setEditor_.EnsembleEdite;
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
            {2, "farm dialog: new farm", [this] { tarvel::farm::createFarm("Neuve " + std::to_string(pick(100000)), Donnees()); }},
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
        };
        int total = 0;
        for (const Action& a : actions) total += a.weight;
        // The purge replaces much of the data at once: now and then only.
        if (pick(400) == 0) {
            purgeFarms();
            return "purge";
        }
        int k = pick(total);
        for (const Action& a : actions) {
            if (k < a.weight) {
                a.run();
                return a.what;
            }
            k -= a.weight;
        }
        return "none";
    }

private:
    AgreeableDialogs dialogs_;
    tarvel::ErrorLog log_;
    std::mt19937 random_;
    tarvel::ui::FarmListEditor list_{Donnees()};
    tarvel::platform::GridModel setGrid_{5, 5, 1, 1};
    tarvel::ui::SetEditor setEditor_{setGrid_, editorServices(Donnees(), dialogs_, log_)};
    tarvel::ui::SetManagerEditor manager_{Donnees()};
    tarvel::ui::SimulationEditor simulation_{Donnees()};
    tarvel::ui::PopulationEditor population_{Donnees()};
    DefinitionEditor definition_{editorServices(Donnees(), dialogs_, log_)};
    tarvel::platform::GridModel entryGrid_;
    tarvel::ui::FarmEntryEditor entry_{entryGrid_,
                                       tarvel::ui::FarmEntryServices{Donnees(), log_, dialogs_,
                                                                     tarvel::calc::farmCalculationHooks(), log_,
                                                                     tarvel::programRandom(),
                                                                     [](std::string_view, std::string_view key) {
                                                                         return std::string(key);
                                                                     }}};
    tarvel::ui::VariationManagerEditor prices_{editorServices(Donnees(), dialogs_, log_), tarvel::variation::kPrices};
    tarvel::ui::FarmCheckListEditor farmChecks_{editorServices(Donnees(), dialogs_, log_)};
    tarvel::ui::FarmCreationEditor dialog_{editorServices(Donnees(), dialogs_, log_)};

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
        if (pick(3) == 0 || !dialog_.farm) {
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
        if (source) tarvel::farm::copyFarm(*source, "Copie " + std::to_string(pick(100000)), Donnees());
    }

    void openFarmWindow() {
        if (CL_Agriculteur* f = anyFarm()) entry_.openFarm(*f);
    }
    void openDefinition() {
        if (CL_Agriculteur* f = anyFarm()) definition_.AfficheDefSim(*f);
    }
    void completeShownSeries() {
        if (definition_.farmStillThere()) tarvel::farm::completeSeries(*definition_.farm(), Donnees());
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
        if (CL_Ensemble* parent = anySet()) tarvel::farm::makeSetVariant(Donnees(), *parent);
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

    void purgeFarms() {
        tarvel::shell::PurgeChoices choices;
        choices.farms = true;
        choices.sets = pick(3) == 0;
        tarvel::shell::Nettoyer(choices, *ES);
    }
};

class RandomRemovals : public DemoSet {};

// Seeded sequences of edits and removals, each from another editor than the one
// holding what goes: after every action no link of the data points at a record gone
// (and the sanitizers see no freed record read); at the end of each sequence the
// file is written, read back and written again, byte for byte the same.
TEST_F(RandomRemovals, EditorsNeverHoldWhatAnotherRemoved) {
    const long actions = envNumber("TARVEL_REMOVALS_ACTIONS", kActionsInCi);
    const unsigned firstSeed = static_cast<unsigned>(envNumber("TARVEL_REMOVALS_SEED", 1));
    long done = 0;
    for (unsigned seed = firstSeed; done < actions; ++seed) {
        // Each sequence starts from the demonstration file as it is delivered.
        ASSERT_NO_FATAL_FAILURE(SetUp());
        Session session(seed);
        std::deque<std::string> last;
        for (int k = 0; k < kActionsPerSequence && done < actions; ++k, ++done) {
            last.push_back(session.act());
            if (last.size() > 12) last.pop_front();
            const std::vector<std::string> dangling = danglingLinks(Donnees(), session.newSets());
            if (!dangling.empty()) {
                std::ostringstream trail;
                for (const std::string& a : last) trail << "\n  " << a;
                FAIL() << "seed " << seed << ", action " << k << ": " << dangling.front() << "; last actions:"
                       << trail.str();
            }
            ASSERT_EQ(storedFileRefusal(Donnees()), "") << "seed " << seed << ", action " << k << ": " << last.back();
        }
        ASSERT_TRUE(ES->ecrireFichier()) << "seed " << seed;
        const std::string written = fileBytes();
        ASSERT_NO_FATAL_FAILURE(reread());
        EXPECT_EQ(danglingLinks(Donnees()), std::vector<std::string>{}) << "seed " << seed;
        ASSERT_TRUE(ES->ecrireFichier()) << "seed " << seed;
        const std::string again = fileBytes();
        size_t at = 0;
        while (at < written.size() && at < again.size() && written[at] == again[at]) ++at;
        ASSERT_TRUE(again == written) << "seed " << seed << ": the file read and written again differs from byte "
                                      << at << " of " << written.size();
    }
}

}  // namespace
