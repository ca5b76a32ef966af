#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/farm_calculation.h"
#include "activity/calendar_editors.h"
#include "activity/tree_manager_editor.h"
#include "calc/CL_Compil.h"
#include "calc/indicator_catalogue.h"
#include "calc/output_state_catalogue.h"
#include "common/random.h"
#include "dico/dictionary_pick_editor.h"
#include "dict/activity_rules.h"
#include "dict/item_editor.h"
#include "dict/item_kinds.h"
#include "farm/farm_choices.h"
#include "farm/farm_entry_editor.h"
#include "farm/farm_creation.h"
#include "farm/long_series.h"
#include "farmlist/farm_creation_editor.h"
#include "farmlist/farm_list_editor.h"
#include "indicator/indicator_manager_editor.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_NewPop.h"
#include "model/CL_Tendance.h"
#include "model/data_follow.h"
#include "model/dictionary_removals.h"
#include "montecarlo/definition_window_editor.h"
#include "notes/notes_editor.h"
#include "population/population_editor.h"
#include "population/simulation_editor.h"
#include "sales/sales_plan_editor.h"
#include "sets/set_results.h"
#include "sets/synthetic_farm.h"
#include "shell/purge_unused.h"
#include "states/output_state_editor.h"
#include "support/address_reuse.h"
#include "support/record_links.h"
#include "ui/sets/demo_set.h"
#include "variation/variation_manager_editor.h"
#include "variation/variation_sets.h"

using Answer = tarvel::Dialogs::Answer;
namespace farm = tarvel::farm;
using tarvel::ui::DefinitionEditor;
using tarvel::ui::PopulationEditor;

namespace {

// The demonstration file, its set "Petite région" (Moulin, Prés) and the farm no set
// uses, Ferme des Saules; every editor works on the program's data as its window does.
class RecordsGoing : public DemoSet {
protected:
    CL_Agriculteur* saules = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoSet::SetUp());
        saules = V_Agriculteur.trouveNom("Ferme des Saules");
        ASSERT_TRUE(saules);
    }
};

// A window's editor with message boxes and log of its own.
struct Services {
    ScriptedDialogs dialogs;
    tarvel::ErrorLog log;
    tarvel::ui::EditorServices services() { return editorServices(programDataSet(), dialogs, log); }
};

// Two product-price trends made, "Sec" then "Humide", and the definition window on
// the Moulin with variation: its first list shows none, the demonstration's trend and them.
void listTwoNewTrends(DefinitionEditor& definition) {
    for (const char* name : {"Sec", "Humide"})
        ASSERT_EQ(tarvel::variation::TraiteNomTendance(V_TendPrixProd, nullptr, name, tarvel::variation::kNewSet).outcome,
                  tarvel::variation::NameOutcome::Done);
    definition.AfficheDefSim(*V_Agriculteur.trouveNom("Ferme du Moulin"));
    definition.RGAleaClick(DefinitionEditor::kWith);
    ASSERT_EQ(definition.trendLists[0].Count(), 4);
}

// The farm dialog's "[...]" under a farm: the variant is made at once.
CL_Agriculteur* variantMadeInTheDialog(CL_Agriculteur& parent) {
    Services s;
    tarvel::ui::FarmCreationEditor dialog(s.services());
    dialog.open(tarvel::ui::FarmCreationEditor::kVariants, &parent);
    dialog.FormActivate();
    for (tarvel::platform::TreeNode* n : dialog.tree->nodesInOrder())
        if (n->Text() == tarvel::ui::kNewVariantNode && n->Objects<CL_Agriculteur>() == &parent)
            dialog.tree->setSelected(n);
    dialog.TVClick();
    return parent.LstVariante.empty() ? nullptr : parent.LstVariante[parent.LstVariante.Count() - 1]->Agri;
}

// The definition window lengthens a ten-year farm to thirty years and computes its
// decades, which makes the series copies.
CL_Agriculteur* thirtyYearsComputed(CL_Agriculteur& head, int decade) {
    Services s;
    DefinitionEditor definition(s.services());
    definition.AfficheDefSim(head);
    s.dialogs.then(Answer::Yes);
    EXPECT_TRUE(definition.CBNbAnneeChange(2));
    definition.LBResultatPourClick(decade);
    return farm::seriesFarm(head, decade);
}

// The farm list deletes a farm, as its "Supprimer" does after a Yes.
void deletedFromTheList(CL_Agriculteur& f) {
    ScriptedDialogs dialogs;
    tarvel::ui::FarmListEditor list(programDataSet());
    list.hooks.writeDataFile = [] { return true; };
    list.AfficheGrille();
    for (int r = 1; r < list.GrilleAgri.RowCount(); ++r)
        if (list.farmOfRow(r) == &f) list.GrilleAgri.setRow(r);
    ASSERT_EQ(list.rowFarm(), &f);
    dialogs.then(Answer::Yes);
    list.BtSupprimerClick();
}

// The purge window with only the farms ticked.
void farmsPurged() {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    tarvel::shell::PurgeChoices choices;
    choices.farms = true;
    tarvel::shell::Nettoyer(choices, *ES);
}

std::vector<std::string> memberNames(const CL_Ensemble& set) {
    std::vector<std::string> names;
    for (const CL_AgriEff* l : set.LesAgriEff) names.push_back(l->Agri ? l->Agri->Nom : "?");
    return names;
}

// The farm dialog's "[...]" under the farm at the top of its tree, when it shows one.
void newVariantClicked(tarvel::ui::FarmCreationEditor& dialog) {
    for (tarvel::platform::TreeNode* n : dialog.tree->nodesInOrder())
        if (n->Text() == tarvel::ui::kNewVariantNode && n->Parent() && !n->Parent()->Parent()) {
            dialog.tree->setSelected(n);
            dialog.TVClick();
            return;
        }
}

// A set made, as the sets manager makes one, around `total` for its total farm.
CL_Ensemble& setAround(CL_Agriculteur& total) {
    auto* set = new CL_Ensemble;
    set->Nom = "Nouveau";
    delete set->AgriTotal;
    set->AgriTotal = &total;
    V_Ensemble.insNouveau(set);
    return *set;
}

// The farm window on a farm, over a grid of its own; texts are their keys.
struct FarmWindow {
    ScriptedDialogs dialogs;
    tarvel::ErrorLog log;
    tarvel::platform::GridModel grid;
    tarvel::ui::FarmEntryEditor entry{
        grid, tarvel::ui::FarmEntryServices{programDataSet(), log, dialogs, tarvel::calc::farmCalculationHooks(), log,
                                            tarvel::programRandom(),
                                            [](std::string_view, std::string_view key) { return std::string(key); }}};
    explicit FarmWindow(CL_Agriculteur& f) {
        dialogs.okToEveryMessage();
        entry.openFarm(f);
    }
    // The first row without an object of the section shown.
    int firstEmptyRow() {
        const farm::FarmGrid& g = entry.farmGrid();
        for (int r = 1; r < g.rowCount(); ++r)
            if (!g.object(r)) return r;
        return g.rowCount();
    }
    tarvel::farm::ChoiceResult pick(int row, const std::function<tarvel::farm::ChoiceResult(tarvel::farm::FarmGrid&, int)>& choice) {
        grid.setRow(row);
        return entry.choose([&](tarvel::farm::FarmGrid& g, int, int r) { return choice(g, r); });
    }
};

// The activity manager of the crops deletes an activity, as its "Supprimer" does after a Yes.
void deletedInTheActivityManager(CL_Atelier* activity) {
    Services s;
    tarvel::ui::TreeManagerEditor manager(s.services());
    manager.Nature = 15;
    manager.Personnaliser();
    manager.holdActivity(activity);
    s.dialogs.then(Answer::Yes);
    manager.BtAtelierSupprimerClick();
}

// A product made in the demonstration's first category of products, as the item grid makes one.
CL_Item* newProduct(const std::string& name) {
    auto* item = new CL_Item;
    item->Nom = name;
    item->Categorie = V_CatProduit[0];
    item->NoCategorie = V_CatProduit[0]->No;
    item->Systeme = SysMonnaie;
    item->NoSysteme = SysMonnaie->No;
    item->Tva = TvaDefaut;
    item->NoTva = TvaDefaut ? TvaDefaut->No : 0;
    V_Produit.insNouveau(item);
    return item;
}

// The product grid of the item's category deletes it, as its delete button does after
// a Yes, then stores; false when the grid refused it.
bool deletedInTheItemGrid(CL_Item* item) {
    Services s;
    s.dialogs.okToEveryMessage();
    tarvel::platform::GridModel grid;
    tarvel::ui::ItemEditor items(grid, s.services());
    items.applyLayout(tarvel::ui::kProductLayout);
    items.openOn(item->Categorie, *tarvel::dict::itemKindForNature(programDataSet(), 0));
    items.FormActivate();
    for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.Cells(2, r) == item->Nom) grid.setRow(r);
    if (grid.Cells(2, grid.Row()) != item->Nom) return false;
    s.dialogs.then(Answer::Yes);
    items.BtSupClick();
    items.Stocker();
    return V_Produit.indexOf(item) < 0;
}

// The output-state definition on the demonstration's state "Céréales", and the
// dictionary picking into its rows for a farm.
struct StateDefinition {
    Services s, p;
    tarvel::platform::GridModel grid;
    tarvel::ui::OutputStateEditor state{grid, s.services()};
    tarvel::ui::DictionaryPickEditor dico{p.services()};
    CL_EtatSortie* etat = V_EtatSortie.trouveNom("C\xe9r\xe9" "ales");

    explicit StateDefinition(CL_Agriculteur& farm) {
        state.openOn(etat, V_CatEtatSortie[0], 20, true);
        dico.openers.stateGrid = &grid;
        dico.openers.stateNotModifiable = [] { return false; };
        dico.openers.stateModified = [this](int row) { state.elementPicked(row); };
        dico.Mode = 20;
        EXPECT_EQ(dico.bindTargets(), tarvel::ui::DictionaryPickEditor::Activation::Bound);
        dico.Remplir(&farm, true);
    }
    // The first leaf of that name picked into the row.
    bool pick(const std::string& name, int row) {
        for (tarvel::platform::TreeNode* n : dico.TV.nodesInOrder())
            if (!n->HasChildren() && n->Text() == name) {
                grid.setCursor(2, row);
                dico.TV.userSelect(n);
                dico.TV.userDoubleClick();
                return grid.Cells(2, row) == name;
            }
        return false;
    }
};

// Each case is a record removed by one window while another holds it, then the
// command of the other window that used to read it freed. After each, no link
// of the data set points at a record it no longer holds, and its file written, read
// and written again is byte for byte the same.
TEST_F(RecordsGoing, AWindowNeverUsesARecordAnotherRemoved) {
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"farm 0 deleted and the next set's total farm made at its address, numbered 0 too",
         [] {
             CL_Agriculteur* zero = V_Agriculteur.trouve(0);
             ASSERT_TRUE(zero);
             Services dialogServices, definitionServices;
             tarvel::ui::FarmCreationEditor dialog(dialogServices.services());
             dialog.open(tarvel::ui::FarmCreationEditor::kVariants, zero);
             dialog.FormActivate();
             DefinitionEditor definition(definitionServices.services());
             definition.AfficheDefSim(*zero);
             farm::forgetFarms({zero}, programDataSet());
             CL_Agriculteur* total = remadeInPlace(programDataSet(), V_Agriculteur, zero, tarvel::model::RecordKind::Farm);
             setAround(*total);
             ASSERT_EQ(total->No, 0);
             // Neither window takes the total farm for theirs: no variant of it, no longer simulation.
             newVariantClicked(dialog);
             newVariantClicked(dialog);
             EXPECT_FALSE(definition.CBNbAnneeChange(1));
             EXPECT_TRUE(total->LstVariante.empty());
             EXPECT_EQ(total->DefSim->NbAnSim, 10);
             EXPECT_EQ(dialog.farm(), nullptr);
             EXPECT_EQ(definition.farm(), nullptr);
         }},
        {"a crop picked onto a row not stored, its activity then deleted in its manager",
         [this] {
             CL_Atelier* tournesol =
                 tarvel::dict::createActivity(programDataSet(), V_Culture, "Tournesol", V_CatCulture[0], 15);
             ASSERT_TRUE(tournesol);
             FarmWindow w(*saules);
             ASSERT_TRUE(w.entry.showSection(farm::section::Crops));
             const int row = w.firstEmptyRow();
             ASSERT_EQ(row, 3);
             ASSERT_EQ(w.pick(row, [&](farm::FarmGrid& g, int r) { return farm::ChoixAtelier(g, r, *tournesol); }).kind,
                       farm::ChoiceResult::Kind::Chosen);
             deletedInTheActivityManager(tournesol);
             ASSERT_EQ(V_Culture.trouveNom("Tournesol"), nullptr);
             // The next command: the row leaves, said once, and nothing of it is stored.
             const size_t shown = w.dialogs.shown.size();
             tarvel::model::followAll(programDataSet());
             EXPECT_TRUE(w.entry.CestBon());
             ASSERT_EQ(w.dialogs.shown.size(), shown + 1);
             EXPECT_NE(w.dialogs.shown.back().text.find("Tournesol"), std::string::npos) << w.dialogs.shown.back().text;
             EXPECT_EQ(saules->Assolement.Nbelt, 2);
             tarvel::calc::calculateFarm(Services().services().calculation(*saules));
         }},
        {"a crop picked onto a row not stored, other activities and a product then deleted",
         [this] {
             CL_Atelier* tournesol =
                 tarvel::dict::createActivity(programDataSet(), V_Culture, "Tournesol", V_CatCulture[0], 15);
             CL_Atelier* colza =
                 tarvel::dict::createActivity(programDataSet(), V_Culture, "Colza", V_CatCulture[0], 15);
             CL_Item* orge = newProduct("Orge brassicole");
             ASSERT_TRUE(tournesol && colza);
             FarmWindow w(*saules);
             ASSERT_TRUE(w.entry.showSection(farm::section::Crops));
             const int row = w.firstEmptyRow();
             ASSERT_EQ(w.pick(row, [&](farm::FarmGrid& g, int r) { return farm::ChoixAtelier(g, r, *tournesol); }).kind,
                       farm::ChoiceResult::Kind::Chosen);
             // Neither a record of another kind nor another activity takes the row away.
             deletedInTheActivityManager(colza);
             ASSERT_TRUE(deletedInTheItemGrid(orge));
             const size_t shown = w.dialogs.shown.size();
             tarvel::model::followAll(programDataSet());
             EXPECT_TRUE(w.entry.CestBon());
             EXPECT_EQ(w.dialogs.shown.size(), shown);
             ASSERT_EQ(saules->Assolement.Nbelt, 3);
             EXPECT_EQ(saules->Assolement[2]->Atelier, tournesol);
         }},
        {"an initial stock picked onto a row not stored, its product then deleted in the item grid",
         [this] {
             CL_Item* tournesol = newProduct("Tournesol");
             FarmWindow w(*saules);
             ASSERT_TRUE(w.entry.showSection(farm::section::InitialStocks));
             ASSERT_EQ(w.pick(1, [&](farm::FarmGrid& g, int r) { return farm::ChoixStockIni(g, r, *tournesol); }).kind,
                       farm::ChoiceResult::Kind::Chosen);
             ASSERT_TRUE(deletedInTheItemGrid(tournesol));
             // The row leaves with its cost-price row, said once; the store writes no stock.
             const size_t shown = w.dialogs.shown.size();
             tarvel::model::followAll(programDataSet());
             EXPECT_TRUE(w.entry.CestBon());
             ASSERT_EQ(w.dialogs.shown.size(), shown + 1);
             EXPECT_NE(w.dialogs.shown.back().text.find("Tournesol"), std::string::npos) << w.dialogs.shown.back().text;
             EXPECT_EQ(w.grid.Cells(2, 2), "");
             EXPECT_EQ(saules->LesStocks.Nbelt, 0);
         }},
        {"a stored initial stock given a new product, the product then deleted in the item grid",
         [this] {
             CL_Item* ble = V_Produit.trouveNom("Bl\xe9 tendre");
             ASSERT_TRUE(ble);
             FarmWindow w(*saules);
             ASSERT_TRUE(w.entry.showSection(farm::section::InitialStocks));
             ASSERT_EQ(w.pick(1, [&](farm::FarmGrid& g, int r) { return farm::ChoixStockIni(g, r, *ble); }).kind,
                       farm::ChoiceResult::Kind::Chosen);
             ASSERT_TRUE(w.entry.CestBon());
             ASSERT_EQ(saules->LesStocks.Nbelt, 1);
             // The stored stock takes the new product at once: the product is in use.
             CL_Item* tournesol = newProduct("Tournesol");
             w.dialogs.then(Answer::Yes);
             ASSERT_EQ(w.pick(1, [&](farm::FarmGrid& g, int r) { return farm::ChoixStockIni(g, r, *tournesol); }).kind,
                       farm::ChoiceResult::Kind::Chosen);
             EXPECT_FALSE(deletedInTheItemGrid(tournesol));
             EXPECT_TRUE(w.entry.CestBon());
             ASSERT_EQ(saules->LesStocks.Nbelt, 1);
             EXPECT_EQ(saules->LesStocks[0]->Item, tournesol);
             tarvel::calc::calculateFarm(Services().services().calculation(*saules));
         }},
        {"a calendar named by an indicator compiled since the flags were made, deleted in its manager",
         [] {
             Services m;
             tarvel::ui::CalendarManagerEditor calendars(m.services());
             m.dialogs.type("Hiver");
             ASSERT_TRUE(calendars.createCalendar("Nouveau"));
             CL_Calendrier* hiver = V_Calendrier.trouveNom("Hiver");
             ASSERT_TRUE(hiver);
             ASSERT_TRUE(ES->ecrireFichier());  // the flags made again: nothing uses it
             ASSERT_EQ(hiver->Supprimable, 1);
             CL_Indicateur* passing = tarvel::calc::insertIndicator(
                 programDataSet(), tarvel::calc::newIndicator("Heures d'hiver", V_CatIndic[0]));
             delete passing->Prog;
             passing->Prog = Compil->takeProgram("Calendrier:Hiver * 2");
             ASSERT_TRUE(passing->Prog);
             passing->Compile = 1;
             calendars.choose(hiver);
             m.dialogs.then(Answer::Yes);
             EXPECT_FALSE(calendars.deleteCalendar());
             EXPECT_EQ(m.dialogs.shown.back().text, "L_CalUtil");
             EXPECT_EQ(V_Calendrier.trouveNom("Hiver"), hiver);
         }},
        {"a product picked into an output state's row not stored, then deleted in the item grid",
         [this] {
             CL_Item* tournesol = newProduct("Tournesol");
             ES->IniV_Elt();  // the dictionary made again, as the item grid's store makes it
             StateDefinition d(*saules);
             ASSERT_TRUE(d.etat);
             const int lines = d.etat->LesElts->Nbelt;
             ASSERT_TRUE(d.pick("Tournesol", lines + 1));
             ASSERT_TRUE(deletedInTheItemGrid(tournesol));
             // Back in the window: the row leaves, said once; the state closed with Yes
             // names no product gone.
             d.s.dialogs.okToEveryMessage();
             d.state.FormActivate();
             EXPECT_EQ(d.grid.Cells(2, lines + 1), "");
             ASSERT_EQ(d.s.dialogs.shown.size(), 1u);
             EXPECT_NE(d.s.dialogs.shown[0].text.find("Tournesol"), std::string::npos) << d.s.dialogs.shown[0].text;
             d.s.dialogs.then(Answer::Yes);
             EXPECT_TRUE(d.state.FormCloseQuery());
             ASSERT_EQ(danglingLinks(programDataSet()), std::vector<std::string>{});
             EXPECT_EQ(d.etat->LesElts->Nbelt, lines);
         }},
        {"the output states purged while the definition holds the lines of one",
         [this] {
             StateDefinition d(*saules);
             ASSERT_TRUE(d.etat);
             const int lines = d.etat->LesElts->Nbelt;
             {
                 ScriptedDialogs purge;
                 purge.okToEveryMessage();
                 tarvel::shell::PurgeChoices choices;
                 choices.indicators[1] = true;
                 tarvel::shell::Nettoyer(choices, *ES);
             }
             ASSERT_EQ(V_EtatSortie.trouveNom("C\xe9r\xe9" "ales"), nullptr);
             // The rows give no line gone; a pick into them reads none, and they let go.
             ASSERT_EQ(d.state.lineOfRow(1), nullptr);
             d.dico.Remplir(saules, true);
             EXPECT_FALSE(d.pick("Bl\xe9 tendre", lines + 1));
             EXPECT_EQ(d.state.Etat(), nullptr);
             EXPECT_TRUE(d.state.FormCloseQuery());
         }},
        {"a product the sales plan shows, with no sale yet, deleted in the item grid",
         [this] {
             CL_Item* tournesol = newProduct("Tournesol");
             const int number = tournesol->No;
             tarvel::ui::SalesPlanEditor sales(programDataSet());
             sales.openOn(*saules);
             sales.FormActivate();
             sales.ChoixProduit(tournesol);
             ASSERT_TRUE(sales.current());
             ASSERT_TRUE(deletedInTheItemGrid(tournesol));
             // Its sales deleted next, which names the product: it left the plan first,
             // said once, and there is no current product to name.
             ScriptedDialogs dialogs;
             dialogs.okToEveryMessage();
             tarvel::model::followAll(programDataSet());
             sales.RgSupprimeClick(0);
             ASSERT_EQ(sales.current(), nullptr);
             ASSERT_EQ(dialogs.shown.size(), 2u);
             EXPECT_NE(dialogs.shown[0].text.find("Tournesol"), std::string::npos) << dialogs.shown[0].text;
             EXPECT_EQ(dialogs.shown[1].text, "Choisir un produit");
             EXPECT_EQ(sales.productLabel(), "");
             for (const auto& comm : sales.plan().comms()) EXPECT_NE(comm->NoItem, number);
             EXPECT_TRUE(sales.FormCloseQuery());
         }},
        {"the sales plan of a farm the list deletes",
         [this] {
             tarvel::ui::SalesPlanEditor sales(programDataSet());
             sales.openOn(*saules);
             sales.FormActivate();
             sales.ChoixProduit(V_Produit.trouveNom("Bl\xe9 tendre"));
             ASSERT_TRUE(sales.current());
             ASSERT_NO_FATAL_FAILURE(deletedFromTheList(*saules));
             // Every command finds the farm gone: nothing shown, nothing stored.
             ASSERT_EQ(sales.farm(), nullptr);
             ScriptedDialogs dialogs;
             dialogs.okToEveryMessage();
             tarvel::model::followAll(programDataSet());
             sales.BtBnCopieToutClick();
             EXPECT_EQ(sales.current(), nullptr);
             EXPECT_FALSE(sales.prepared());
             EXPECT_TRUE(sales.FormCloseQuery());
         }},
        {"the notes of a price trend deleted, a quantity trend made at its address under its number",
         [] {
             ASSERT_EQ(V_TendPrixCharge.Nbelt, 0);
             ASSERT_EQ(V_TendQCharge.Nbelt, 0);
             ASSERT_EQ(tarvel::variation::TraiteNomTendance(V_TendPrixCharge, nullptr, "Sec", tarvel::variation::kNewSet)
                           .outcome,
                       tarvel::variation::NameOutcome::Done);
             CL_Tendance* sec = V_TendPrixCharge.trouveNom("Sec");
             ASSERT_TRUE(sec);
             Services s;
             tarvel::ui::NotesEditor notes(s.services());
             notes.open(tarvel::ui::NotesEditor::kPriceTrend, *sec, sec->Nom);
             notes.MemoChange("pour Sec");
             CL_Tendance* humide =
                 remadeInPlace(programDataSet(), V_TendPrixCharge, sec, tarvel::model::RecordKind::VariationSet);
             humide->Nom = "Humide";
             V_TendQCharge.insNouveau(humide);
             ASSERT_EQ(humide->No, 0);
             EXPECT_FALSE(notes.FormCloseQuery());
             EXPECT_EQ(humide->Notes, "");
         }},
        {"the notes of an indicator its manager deletes",
         [] {
             CL_Indicateur* passing =
                 tarvel::calc::insertIndicator(programDataSet(), tarvel::calc::newIndicator("Passager", V_CatIndic[0]));
             Services s;
             tarvel::ui::NotesEditor notes(s.services());
             notes.open(*passing, passing->Nom);
             notes.MemoChange("pour l'indicateur");
             Services m;
             tarvel::ui::IndicatorManagerEditor manager(m.services());
             manager.holdIndicator(passing);
             m.dialogs.then(Answer::Yes);
             manager.BtAtelierSupprimerClick();
             ASSERT_EQ(V_Indicateur.trouveNom("Passager"), nullptr);
             tarvel::model::followAll(programDataSet());
             EXPECT_FALSE(notes.Modifie);
             EXPECT_FALSE(notes.FormCloseQuery());
         }},
        {"the farm dialog's value and notes after a set editor store that only reorders members",
         [this] {
             Services s;
             std::vector<CL_Agriculteur*> notesOf;
             tarvel::ui::FarmCreationEditor dialog(s.services());
             dialog.hooks.editNotes = [&notesOf](CL_Agriculteur& f) { notesOf.push_back(&f); };
             dialog.open(tarvel::ui::FarmCreationEditor::kVariants, saules);
             dialog.FormActivate();
             const int col = tarvel::ui::FarmCreationEditor::kFirstKindColumn;
             ASSERT_GT(dialog.GrilleAgri.ColCount(), col);
             dialog.GrilleAgri.setCursor(col, 1);
             CL_Item* montagne = V_TypeZone.trouveNom("Montagne");
             ASSERT_TRUE(montagne);
             const unsigned long removals = programDataSet().Removals;
             Editing e;
             e.editor.open(plaine, tarvel::ui::kSetHeadCounts);
             e.grid.setRow(3);
             e.editor.moveMemberUp();
             ASSERT_TRUE(e.editor.Stocker());
             ASSERT_GT(programDataSet().Removals, removals);  // the population types moved with their members
             dialog.valuePicked(*montagne);
             EXPECT_EQ(dialog.GrilleAgri.Cells(col, 1), "Montagne");
             EXPECT_TRUE(dialog.modified);
             dialog.BtBnNotesClick();
             EXPECT_EQ(notesOf, std::vector<CL_Agriculteur*>{saules});
             ASSERT_TRUE(dialog.BtOKClick());
             EXPECT_EQ(saules->LstCritere, std::vector<CL_Item*>{montagne});
         }},
        {"Pas OK after a farm with variants was renamed",
         [this] {
             CL_Agriculteur& variant = farm::makeVariant(*saules, programDataSet());
             const std::string name = saules->Nom;
             for (const bool ok : {false, true}) {
                 SCOPED_TRACE(ok ? "OK" : "Pas OK");
                 Services s;
                 tarvel::ui::FarmCreationEditor dialog(s.services());
                 s.dialogs.type("Ferme des Peupliers").then(Answer::Yes);
                 dialog.open(tarvel::ui::FarmCreationEditor::kRename, saules);
                 dialog.FormActivate();
                 ASSERT_TRUE(dialog.VerifNom());
                 EXPECT_EQ(saules->Nom, name);
                 EXPECT_EQ(variant.Nom, name);
                 if (ok) {
                     ASSERT_TRUE(dialog.BtOKClick());
                 } else {
                     dialog.BtPasOkClick();
                 }
                 EXPECT_EQ(saules->Nom, ok ? "Ferme des Peupliers" : name);
                 EXPECT_EQ(variant.Nom, ok ? "Ferme des Peupliers" : name);
             }
         }},
        {"the purge after a variant made in the farm dialog and left with Pas OK",
         [this] {
             ES->marquerSupprimables();  // the purge window's flags, when it opened
             CL_Agriculteur* variant = variantMadeInTheDialog(*saules);
             ASSERT_TRUE(variant);
             farmsPurged();
             // Fresh flags: a farm with a variant, and a variant, are used.
             EXPECT_GE(V_Agriculteur.indexOf(saules), 0);
             EXPECT_GE(V_Agriculteur.indexOf(variant), 0);
         }},
        {"the purge after a series lengthened and computed, not stored",
         [this] {
             ES->marquerSupprimables();
             ASSERT_TRUE(thirtyYearsComputed(*saules, 2));
             farmsPurged();
             EXPECT_GE(V_Agriculteur.indexOf(saules), 0);
             EXPECT_EQ(V_Agriculteur.Nbelt, 5);
         }},
        {"the set editor holding a new farm's row when the list deletes the farm",
         [this] {
             Editing e;
             e.editor.open(plaine, tarvel::ui::kSetHeadCounts);
             CL_Agriculteur& neuve = farm::createFarm("Neuve", programDataSet());
             ASSERT_GT(e.editor.addFarm(&neuve), 0);
             ASSERT_NO_FATAL_FAILURE(deletedFromTheList(neuve));
             EXPECT_TRUE(e.editor.Stocker());
             EXPECT_EQ(memberNames(*plaine), (std::vector<std::string>{"Ferme du Moulin", "GAEC des Pr\xe9s"}));
             EXPECT_EQ(e.grid.RowCount(), 4);
         }},
        {"the set editor holding a series copy's row when the series is shortened",
         [this] {
             CL_Agriculteur* copy = thirtyYearsComputed(*saules, 1);
             ASSERT_TRUE(copy);
             Editing e;
             e.editor.open(plaine, tarvel::ui::kSetHeadCounts);
             ASSERT_GT(e.editor.addFarm(copy), 0);
             Services s;
             DefinitionEditor definition(s.services());
             definition.AfficheDefSim(*saules);
             s.dialogs.then(Answer::Yes);
             ASSERT_TRUE(definition.CBNbAnneeChange(0));
             EXPECT_TRUE(e.editor.Stocker());
             EXPECT_EQ(memberNames(*plaine), (std::vector<std::string>{"Ferme du Moulin", "GAEC des Pr\xe9s"}));
         }},
        {"the set editor and the population window when a set keeps a series copy it uses",
         [this] {
             CL_Agriculteur* copy = thirtyYearsComputed(*saules, 1);
             ASSERT_TRUE(copy);
             Editing e;
             e.editor.open(plaine, tarvel::ui::kSetHeadCounts);
             ASSERT_GT(e.editor.addFarm(copy), 0);
             ASSERT_TRUE(e.editor.Stocker());
             // A scenario made now gives the copy a type of its own.
             Services p;
             tarvel::ui::SimulationEditor simulation(programDataSet());
             tarvel::ui::PopulationEditor population(programDataSet());
             population.simulation = &simulation;
             population.open(plaine);
             p.dialogs.type("Avec la copie");
             ASSERT_TRUE(population.CBNewPopClick(static_cast<int>(population.CBNewPop.size()) - 1));
             ASSERT_EQ(population.typeCount(), 3);
             // Shortening is refused, the set named; nothing goes.
             Services s;
             DefinitionEditor definition(s.services());
             definition.AfficheDefSim(*saules);
             s.dialogs.then(Answer::Yes).then(Answer::Ok);
             EXPECT_FALSE(definition.CBNbAnneeChange(0));
             ASSERT_EQ(s.dialogs.shown.size(), 2u);
             EXPECT_NE(s.dialogs.shown[1].text.find("Petite r\xe9gion"), std::string::npos) << s.dialogs.shown[1].text;
             EXPECT_EQ(saules->DefSim->NbAnSim, 30);
             // A share typed into the copy's row.
             ASSERT_TRUE(population.SG.userMoveTo(PopulationEditor::kFirstTypeCol, PopulationEditor::kFirstTypeRow + 2));
             population.EdEff = "5";
             population.EdSur = "5";
             population.BtBnPcentOKClick();
             EXPECT_EQ(population.SG.Cells(PopulationEditor::kFirstTypeCol, PopulationEditor::kFirstTypeRow + 2),
                       "5    5");
             EXPECT_TRUE(e.editor.Stocker());
             EXPECT_EQ(plaine->LesAgriEff.Nbelt, 3);
         }},
        {"the population window when the set editor removes a member",
         [this] {
             tarvel::ui::SimulationEditor simulation(programDataSet());
             tarvel::ui::PopulationEditor population(programDataSet());
             population.simulation = &simulation;
             population.open(plaine);
             ASSERT_TRUE(population.CBNewPopClick(0));
             ASSERT_EQ(population.typeCount(), 2);
             Editing e;
             e.editor.open(plaine, tarvel::ui::kSetHeadCounts);
             e.grid.setRow(3);
             e.dialogs.then(Answer::Yes);
             e.editor.BtBnSupClick();
             ASSERT_TRUE(e.editor.Stocker());
             ASSERT_EQ(plaine->LesAgriEff.Nbelt, 1);
             // Typed into the cell chosen before: the matrix was drawn again for one type.
             tarvel::model::followAll(programDataSet());
             population.SGSelectCell(PopulationEditor::kFirstTypeCol + 1, PopulationEditor::kFirstTypeRow);
             population.EdEff = "5";
             population.EdSur = "5";
             population.BtBnPcentOKClick();
             EXPECT_EQ(population.typeCount(), 1);
             EXPECT_EQ(population.SG.RowCount(), PopulationEditor::kFirstTypeRow + 1);
             EXPECT_EQ(population.SG.Cells(PopulationEditor::kFirstTypeCol + 1, PopulationEditor::kFirstTypeRow),
                       "5    5");
         }},
        {"the population window when the set editor stores a member above the typed ones",
         [this] {
             tarvel::ui::SimulationEditor simulation(programDataSet());
             tarvel::ui::PopulationEditor population(programDataSet());
             population.simulation = &simulation;
             population.open(plaine);
             ASSERT_TRUE(population.CBNewPopClick(0));
             Editing e;
             e.editor.open(plaine, tarvel::ui::kSetHeadCounts);
             const int row = e.editor.addFarm(saules);
             ASSERT_EQ(row, 4);
             for (int r = row; r > 2; --r) {
                 e.grid.setRow(r);
                 e.editor.moveMemberUp();
             }
             ASSERT_TRUE(e.editor.Stocker());
             // The new first member has a type without transitions: the matrix is drawn again.
             tarvel::model::followAll(programDataSet());
             population.showResult(PopulationEditor::Result::Simulation);
             EXPECT_EQ(population.typeCount(), 3);
             EXPECT_EQ(population.SG.RowCount(), PopulationEditor::kFirstTypeRow + 3);
             EXPECT_EQ(population.SG.Cells(1, PopulationEditor::kFirstTypeRow), "Ferme des Saules");
         }},
        {"the definition window's list when a trend is deleted in its manager",
         [this] {
             Services s;
             DefinitionEditor definition(s.services());
             ASSERT_NO_FATAL_FAILURE(listTwoNewTrends(definition));
             CL_Tendance* sec = V_TendPrixProd.trouveNom("Sec");
             ASSERT_EQ(tarvel::variation::deleteVariationSet(programDataSet(), V_TendPrixProd, sec),
                       tarvel::variation::DeleteOutcome::Deleted);
             // "Sec", gone, picked in the list as it was: nothing is linked; the step
             // before the next command fills the list again.
             definition.trendChosen(0, 2);
             EXPECT_EQ(moulin->DefSim->TendPrixProd, nullptr);
             tarvel::model::followAll(programDataSet());
             ASSERT_EQ(definition.trendLists[0].Count(), 3);
             EXPECT_EQ(definition.trendLists[0].text(2), "Humide");
             tarvel::calc::calculateFarm(s.services().calculation(*moulin));
         }},
        {"the definition window's list when a trend before the one picked is deleted",
         [this] {
             Services s;
             DefinitionEditor definition(s.services());
             ASSERT_NO_FATAL_FAILURE(listTwoNewTrends(definition));
             ASSERT_EQ(tarvel::variation::deleteVariationSet(programDataSet(), V_TendPrixProd, V_TendPrixProd.trouveNom("Sec")),
                       tarvel::variation::DeleteOutcome::Deleted);
             // "Humide" picked at its place in the list as it was: its own place now.
             definition.trendChosen(0, 3);
             EXPECT_EQ(moulin->DefSim->TendPrixProd, V_TendPrixProd.trouveNom("Humide"));
             EXPECT_EQ(moulin->DefSim->NoTPProd, 2);
         }},
        {"a trend deleted after a set's synthetic farm was rebuilt over the one read",
         [this] {
             const tarvel::sets::SetCalculation calc = tarvel::sets::programSetCalculation();
             ASSERT_TRUE(tarvel::sets::CreeAgriEnsemble(calc, *plaine, tarvel::sets::SyntheticMode::Total, "").farm);
             ASSERT_TRUE(ES->ecrireFichier());
             ASSERT_NO_FATAL_FAILURE(reopen());
             const tarvel::sets::SyntheticFarm again =
                 tarvel::sets::CreeAgriEnsemble(tarvel::sets::programSetCalculation(), *plaine,
                                                tarvel::sets::SyntheticMode::Total, "");
             ASSERT_TRUE(again.replaced);
             ASSERT_EQ(tarvel::variation::TraiteNomTendance(V_TendPrixProd, nullptr, "Sec", tarvel::variation::kNewSet)
                           .outcome,
                       tarvel::variation::NameOutcome::Done);
             EXPECT_EQ(tarvel::variation::deleteVariationSet(programDataSet(), V_TendPrixProd, V_TendPrixProd.trouveNom("Sec")),
                       tarvel::variation::DeleteOutcome::Deleted);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(SetUp());
        ASSERT_NO_FATAL_FAILURE(c.run());
        EXPECT_EQ(danglingLinks(programDataSet()), std::vector<std::string>{});
        ASSERT_TRUE(ES->ecrireFichier());
        const std::string written = fileBytes();
        ASSERT_NO_FATAL_FAILURE(reread());
        EXPECT_EQ(danglingLinks(programDataSet()), std::vector<std::string>{});
        ASSERT_TRUE(ES->ecrireFichier());
        EXPECT_TRUE(fileBytes() == written) << "the file read and written again differs";
    }
}

// A line put into a row of an output state is linked, as it is placed, to what it names:
// a product, or the herd kind of a herd figure, each among the removals of its own kind.
// At the next command the row leaves once that very record went, even where a record
// made since took its address; a removal of any other record leaves the row, and the
// state stored names no record gone.
TEST_F(RecordsGoing, AStateRowLeavesWithTheRecordItsPlacedLineNames) {
    enum class Removed { Named, NamedAndRemadeInPlace, OtherOfItsKind, OfTheOtherKind };
    struct Case {
        const char* what;
        bool herdFigure;  // the line names a herd kind, else a product
        Removed removed;
        bool leaves;
    };
    const std::vector<Case> cases = {
        {"a product line, its product removed", false, Removed::Named, true},
        {"a product line, its product removed and another made at its address", false, Removed::NamedAndRemadeInPlace,
         true},
        {"a product line, another product removed", false, Removed::OtherOfItsKind, false},
        {"a product line, a herd kind removed", false, Removed::OfTheOtherKind, false},
        {"a herd figure, its herd kind removed", true, Removed::Named, true},
        {"a herd figure, its herd kind removed and another made at its address", true, Removed::NamedAndRemadeInPlace,
         true},
        {"a herd figure, another herd kind removed", true, Removed::OtherOfItsKind, false},
        {"a herd figure, a product removed", true, Removed::OfTheOtherKind, false},
    };
    using tarvel::model::RecordKind;
    auto newHerdKind = [](const char* name) {
        auto* kind = new CL_Bestiaux;
        kind->Nom = name;
        kind->Categorie = V_CatBestiaux.Nbelt ? V_CatBestiaux[0] : nullptr;
        V_Bestiaux.insNouveau(kind);
        return kind;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(SetUp());
        CL_Item* product = newProduct("Tournesol");
        CL_Item* otherProduct = newProduct("Lin");
        CL_Bestiaux* kind = newHerdKind("Ovins");
        CL_Bestiaux* otherKind = newHerdKind("Caprins");
        Services s;
        tarvel::platform::GridModel grid;
        tarvel::ui::OutputStateEditor state{grid, s.services()};
        CL_EtatSortie* etat = V_EtatSortie.trouveNom("C\xe9r\xe9" "ales");
        ASSERT_TRUE(etat && etat->LesElts);
        const int lines = etat->LesElts->Nbelt;
        state.openOn(etat, V_CatEtatSortie[0], 20, true);
        const int row = lines + 1;
        ASSERT_LT(row, grid.RowCount());

        // As the dictionary places a copy of an element, then tells the editor.
        auto line = std::make_unique<CL_Elt>();
        CL_Item* named = c.herdFigure ? static_cast<CL_Item*>(kind) : product;
        line->Nature = c.herdFigure ? tarvel::calc::kNatureHerdFigure : 0;
        line->Item = named;
        line->NoItemElt = named->No;
        line->Nom = named->Nom;
        line->Categorie = c.herdFigure ? nullptr : product->Categorie;
        grid.setPayload(0, row, tarvel::platform::Payload::adopt(std::move(line)));
        grid.setCell(2, row, "Nouvelle ligne");
        state.elementPicked(row);

        DataSet& data = programDataSet();
        switch (c.removed) {
        case Removed::Named:
            if (c.herdFigure) ASSERT_TRUE(tarvel::model::removeDictionaryRecord(data, V_Bestiaux, kind));
            else ASSERT_TRUE(tarvel::model::removeDictionaryRecord(data, V_Produit, product));
            break;
        case Removed::NamedAndRemadeInPlace:
            if (c.herdFigure)
                V_Bestiaux.insNouveau(remadeInPlace(data, V_Bestiaux, kind, RecordKind::HerdKind));
            else
                V_Produit.insNouveau(remadeInPlace(data, V_Produit, product, RecordKind::Item));
            break;
        case Removed::OtherOfItsKind:
            if (c.herdFigure) ASSERT_TRUE(tarvel::model::removeDictionaryRecord(data, V_Bestiaux, otherKind));
            else ASSERT_TRUE(tarvel::model::removeDictionaryRecord(data, V_Produit, otherProduct));
            break;
        case Removed::OfTheOtherKind:
            if (c.herdFigure) ASSERT_TRUE(tarvel::model::removeDictionaryRecord(data, V_Produit, otherProduct));
            else ASSERT_TRUE(tarvel::model::removeDictionaryRecord(data, V_Bestiaux, otherKind));
            break;
        }
        tarvel::model::followAll(data);

        s.dialogs.okToEveryMessage();
        state.FormActivate();
        EXPECT_EQ(grid.Cells(2, row) == "Nouvelle ligne", !c.leaves);
        EXPECT_EQ(s.dialogs.shown.size(), c.leaves ? 1u : 0u);
        s.dialogs.then(Answer::Yes);
        EXPECT_TRUE(state.FormCloseQuery());
        EXPECT_EQ(etat->LesElts->Nbelt, c.leaves ? lines : lines + 1);
        EXPECT_EQ(danglingLinks(programDataSet()), std::vector<std::string>{});
    }
}

}  // namespace
