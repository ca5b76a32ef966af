#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string_view>
#include <string>
#include <vector>

#include "farm/farm_creation.h"
#include "farm/farm_list.h"
#include "farm/set_list.h"
#include "farmlist/farm_list_editor.h"
#include "forms/record_editors.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/data_follow.h"
#include "model/dictionary_removals.h"
#include "model/CL_Item.h"
#include "datafile/CL_ES.h"
#include "farm/farm_entry_editor.h"
#include "sets/set_manager_editor.h"
#include "treasury/item_distribution.h"
#include "treasury/treasury_session_editor.h"
#include "model/CL_Repart.h"
#include "calc/calculation_context.h"
#include "common/random.h"
#include "sets/set_results.h"
#include "sets/synthetic_farm.h"
#include "calc/farm_calculation.h"
#include "model/CL_AgriRes.h"
#include "support/address_reuse.h"
#include "support/record_links.h"
#include "ui/sets/demo_set.h"

using Answer = tarvel::Dialogs::Answer;
namespace farm = tarvel::farm;

namespace {

// The demonstration file: its set "Petite région" (Moulin, Prés) and Ferme des Saules,
// which no set uses, given two variants so that it can be pruned.
class HeldMeanwhile : public DemoSet {
protected:
    CL_Agriculteur* saules = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoSet::SetUp());
        saules = V_Agriculteur.trouveNom("Ferme des Saules");
        ASSERT_TRUE(saules);
        farm::makeVariant(*saules, programDataSet());
        farm::makeVariant(*saules, programDataSet());
    }
};

// The farm list with its variants shown, the cursor on a farm.
struct FarmList {
    tarvel::ui::FarmListEditor list{programDataSet()};

    explicit FarmList(const CL_Agriculteur& on) {
        list.hooks.writeDataFile = [] { return true; };
        list.RGVarianteClick(true);
        for (int r = 1; r < list.GrilleAgri.RowCount(); ++r)
            if (list.farmOfRow(r) == &on) list.GrilleAgri.setRow(r);
        EXPECT_EQ(list.rowFarm(), &on);
    }
};

// What another window does to the farm while the list's question is open.
void removedElsewhere(CL_Agriculteur& f) {
    farm::FarmRemoval done;
    farm::removeFarm(f, programDataSet(), done);
}
void remadeAtItsAddress(CL_Agriculteur& f) {
    // Its variants go first, as they would with it.
    while (!f.LstVariante.empty()) {
        farm::FarmRemoval done;
        farm::removeFarm(*f.LstVariante[0]->Agri, programDataSet(), done);
    }
    farm::forgetFarms({&f}, programDataSet());
    CL_Agriculteur* made = remadeInPlace(programDataSet(), V_Agriculteur, &f, tarvel::model::RecordKind::Farm);
    made->Nom = "Nouvelle";
    farm::enterFarm(*made, programDataSet());
}
void putInASet(CL_Agriculteur& f) {
    auto* line = new CL_AgriEff(&f);
    line->N_X[0] = 1;
    V_Ensemble.trouveNom("Petite r\xe9gion")->LesAgriEff.insNouveau(line);
}

// The list's "Supprimer" and "V. Elaguer" ask, then act: the farm taken before the
// question is found again after it. Gone (its address maybe another farm's now),
// nothing is deleted and the user is told; listed by a set meanwhile, the deletion is
// refused as it would have been before the question, the pruning goes on (it spares
// what a set uses).
TEST_F(HeldMeanwhile, TheFarmListActsOnlyOnTheFarmItAskedAbout) {
    using Command = void (tarvel::ui::FarmListEditor::*)();
    const Command remove = &tarvel::ui::FarmListEditor::BtSupprimerClick, prune = &tarvel::ui::FarmListEditor::BtElaguerClick;
    struct Case {
        const char* what;
        Command command;
        void (*meanwhile)(CL_Agriculteur&);
        std::string told;  // after the answer; empty for nothing
        bool saulesLeft;
        int variantsLeft;
        int farmsChange;  // what the other window and then the command did to the count
    };
    const std::string gone = tarvel::ui::wentMeanwhileText(), used = tarvel::ui::FarmListEditor::sharedText("L_Utilise");
    const Case cases[] = {
        {"delete, removed elsewhere", remove, removedElsewhere, gone, false, 0, -3},
        {"delete, a farm made at its address", remove, remadeAtItsAddress, gone, false, 0, -2},
        {"delete, put in a set", remove, putInASet, used, true, 2, 0},
        {"prune, removed elsewhere", prune, removedElsewhere, gone, false, 0, -3},
        {"prune, a farm made at its address", prune, remadeAtItsAddress, gone, false, 0, -2},
        {"prune, put in a set", prune, putInASet, "", true, 0, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(SetUp());
        FarmList l(*saules);
        ScriptedDialogs dialogs;
        CL_Agriculteur* asked = saules;
        dialogs.then(Answer::Yes, [&c, asked] { c.meanwhile(*asked); }).okToEveryMessage();
        const int farmsBefore = V_Agriculteur.Nbelt;
        (l.list.*c.command)();
        ASSERT_EQ(dialogs.shown.size(), c.told.empty() ? 1u : 2u);
        if (!c.told.empty()) {
            EXPECT_EQ(dialogs.shown[1].text, c.told);
        }
        EXPECT_EQ(V_Agriculteur.trouveNom("Ferme des Saules") != nullptr, c.saulesLeft);
        if (c.saulesLeft) {
            EXPECT_EQ(saules->LstVariante.Count(), c.variantsLeft);
        }
        if (c.meanwhile == remadeAtItsAddress) {
            EXPECT_NE(V_Agriculteur.trouveNom("Nouvelle"), nullptr);
        }
        EXPECT_EQ(V_Agriculteur.Nbelt, farmsBefore + c.farmsChange);
        EXPECT_EQ(danglingLinks(programDataSet()), std::vector<std::string>{});
        // The rows show the data as they are: no row names a farm gone.
        for (int r = 1; r < l.list.GrilleAgri.RowCount(); ++r)
            if (const CL_Agriculteur* f = l.list.farmOfRow(r)) {
                EXPECT_GE(V_Agriculteur.indexOf(f), 0);
            }
    }
}

// Without anything going meanwhile the commands do what they always did, and the
// cursor then stands on no farm where its farm went (on it where it stayed).
TEST_F(HeldMeanwhile, TheFarmListDeletesAndPrunesAsAskedAndTheCursorLeavesAFarmGone) {
    {
        FarmList l(*saules);
        ScriptedDialogs dialogs;
        dialogs.then(Answer::Yes);
        l.list.BtElaguerClick();
        EXPECT_TRUE(saules->LstVariante.empty());
        EXPECT_EQ(l.list.rowFarm(), saules);
    }
    FarmList l(*saules);
    ScriptedDialogs dialogs;
    dialogs.then(Answer::Yes);
    l.list.BtSupprimerClick();
    EXPECT_EQ(V_Agriculteur.trouveNom("Ferme des Saules"), nullptr);
    EXPECT_EQ(l.list.GrilleAgri.Row(), 0);
    EXPECT_EQ(l.list.cursorFarm(), nullptr);
    // The next command acts on no farm: "Supprimer" asks nothing.
    l.list.BtSupprimerClick();
    EXPECT_EQ(dialogs.shown.size(), 1u);
    // The user picks a row: the commands act on its farm again.
    l.list.GrilleAgri.userMoveTo(0, 1);
    EXPECT_NE(l.list.cursorFarm(), nullptr);
}

// The set editor's deletion asks, then finds its set again: gone meanwhile, or the
// editor given another set, nothing is deleted and the user is told.
TEST_F(HeldMeanwhile, TheSetEditorDeletesOnlyTheSetItAskedAbout) {
    CL_Ensemble* copy = farm::copySet(programDataSet(), *plaine, "Copie");
    struct Case {
        const char* what;
        std::function<void(Editing&)> act;
        std::vector<std::string> setsLeft;
    };
    const Case cases[] = {
        {"the set removed elsewhere", [this](Editing&) { farm::removeSet(programDataSet(), *plaine); }, {"Copie"}},
        {"the set removed, a set made at its address",
         [this](Editing&) {
             CL_Ensemble* made = remadeInPlace(programDataSet(), V_Ensemble, plaine, tarvel::model::RecordKind::Set);
             made->Nom = "Refaite";
             V_Ensemble.insNouveau(made);
         },
         {"Copie", "Refaite"}},
        {"the editor given another set",
         [&copy](Editing& e) { e.editor.open(copy, tarvel::ui::kSetHeadCounts); },
         {"Petite r\xe9gion", "Copie"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(SetUp());
        plaine = V_Ensemble.trouveNom("Petite r\xe9gion");
        copy = farm::copySet(programDataSet(), *plaine, "Copie");
        Editing e;
        bool closed = false;
        e.editor.closeWindow = [&closed] { closed = true; };
        e.editor.open(plaine, tarvel::ui::kSetDelete);
        e.dialogs.then(Answer::Yes, [&] { c.act(e); }).okToEveryMessage();
        EXPECT_FALSE(e.editor.ConfirmeSuppression());
        ASSERT_EQ(e.dialogs.shown.size(), 2u);
        EXPECT_EQ(e.dialogs.shown[1].text, tarvel::ui::wentMeanwhileText());
        EXPECT_FALSE(closed);
        std::vector<std::string> sets;
        for (const CL_Ensemble* s : V_Ensemble) sets.push_back(s->Nom);
        std::sort(sets.begin(), sets.end());
        std::vector<std::string> expected = c.setsLeft;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sets, expected);
        EXPECT_EQ(danglingLinks(programDataSet()), std::vector<std::string>{});
    }
}

// The sets manager's cursor on a set another window removes: the list filled again by
// the step shows another set at that row, so the cursor stands on none, and the next
// command ("Effectifs") opens nothing until the user picks a set.
TEST_F(HeldMeanwhile, TheSetsManagersCursorStandsOnNoSetOnceItsSetWent) {
    farm::copySet(programDataSet(), *plaine, "Copie");
    tarvel::ui::SetManagerEditor manager(programDataSet());
    std::vector<std::string> opened;
    manager.hooks.openEditor = [&opened](CL_Ensemble* set, int) { opened.push_back(set ? set->Nom : "?"); };
    manager.AfficheListe();
    ASSERT_EQ(manager.rowOf(plaine), 2);
    manager.GrilleEns.setRow(2);

    farm::removeSet(programDataSet(), *plaine);
    manager.BtEffectifClick();  // before the step: the row's set is known gone
    tarvel::model::followAll(programDataSet());
    EXPECT_EQ(manager.GrilleEns.RowCount(), 2);
    EXPECT_EQ(manager.GrilleEns.Row(), 0);
    manager.BtEffectifClick();
    EXPECT_TRUE(opened.empty());

    manager.GrilleEns.userMoveTo(0, 1);
    manager.GrilleEnsClick();
    manager.BtEffectifClick();
    EXPECT_EQ(opened, std::vector<std::string>{"Copie"});

    // The manager's own deletion leaves the cursor on no set too.
    Editing e;
    manager.hooks.openEditor = [&e](CL_Ensemble* set, int mode) { e.editor.open(set, mode); };
    manager.hooks.confirmDelete = [&e] { return e.editor.ConfirmeSuppression(); };
    e.dialogs.then(Answer::Yes);
    manager.BtSupprimerClick();
    EXPECT_EQ(V_Ensemble.trouveNom("Copie"), nullptr);
    EXPECT_EQ(manager.GrilleEns.Row(), 0);
    EXPECT_EQ(manager.cursorSet(), nullptr);
}

// A set's work yields to the event loop at each progress step (the manager's bar and
// dialog repaint, the user may stop it): records removed or the file read again at a
// step stop it there, saying why; nothing it took before is read after, the farms still
// there get their own results back, and the data keep no link to what went.
TEST_F(HeldMeanwhile, ASetsWorkStopsWhenWhatItWalksWentDuringAStep) {
    struct Case {
        const char* what;
        int atStep;  // 0 before the first member, 1 after it
        std::function<void()> act;
        int farmsGone;
    };
    const auto removeTheSet = [] { farm::removeSet(programDataSet(), *V_Ensemble.trouveNom("Petite r\xe9gion")); };
    const Case cases[] = {
        {"the set removed before the first member", 0, removeTheSet, 0},
        {"the set removed after the first member", 1, removeTheSet, 0},
        {"the second member removed", 1,
         [] {
             farm::FarmRemoval done;
             farm::removeFarm(*V_Agriculteur.trouveNom("GAEC des Pr\xe9s"), programDataSet(), done);
         },
         1},
        {"an item no farm uses removed", 1,
         [] { tarvel::model::removeDictionaryRecord(programDataSet(), V_Produit, V_Produit.trouveNom("Inutile")); },
         0},
        {"the file read again", 1,
         [] {
             programDataSet().purgeData();
             ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
         },
         0},
    };
    using Work = std::function<tarvel::sets::SetRun(CL_Ensemble&, const tarvel::sets::SetProgress&)>;
    const std::pair<const char*, Work> works[] = {
        {"results",
         [](CL_Ensemble& set, const tarvel::sets::SetProgress& p) {
             return tarvel::sets::CalculEnsemble(tarvel::sets::programSetCalculation(), set, p);
         }},
        {"synthetic farm",
         [](CL_Ensemble& set, const tarvel::sets::SetProgress& p) {
             return tarvel::sets::CreeAgriEnsemble(tarvel::sets::programSetCalculation(), set,
                                                   tarvel::sets::SyntheticMode::Total, "Surfaces", p)
                 .run;
         }},
    };
    for (const auto& [work, run] : works) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(work) + ": " + c.what);
            ASSERT_NO_FATAL_FAILURE(SetUp());
            ScriptedDialogs dialogs;
            dialogs.okToEveryMessage();
            // The first member shown before: its own results are given back to it.
            tarvel::calc::calculateFarm(
                tarvel::sets::programSetCalculation().context(*moulin, tarvel::calc::ResultMode::SingleFarm));
            const CL_AgriRes* moulinResults = moulin->Resultat;
            const CL_Agriculteur* total = plaine->AgriTotal;
            auto* unused = new CL_Item;
            unused->Nom = "Inutile";
            V_Produit.insNouveau(unused);
            const tarvel::model::HeldRecord<CL_Agriculteur> heldMoulin(moulin, programDataSet());
            const int farms = V_Agriculteur.Nbelt;
            int steps = 0;
            const tarvel::sets::SetProgress progress{[&](int, int) {
                                                         if (steps++ == c.atStep) c.act();
                                                     },
                                                     {}};
            EXPECT_EQ(run(*plaine, progress), tarvel::sets::SetRun::RecordsWent);
            EXPECT_EQ(steps, c.atStep + 1);
            if (CL_Agriculteur* still = heldMoulin.find(programDataSet())) {
                EXPECT_EQ(still->Resultat, moulinResults);
                EXPECT_EQ(V_Agriculteur.Nbelt, farms - c.farmsGone);
            }
            // The set keeps the total farm it had.
            if (CL_Ensemble* set = V_Ensemble.trouveNom("Petite r\xe9gion");
                set && std::string(c.what) != "the file read again") {
                EXPECT_EQ(set->AgriTotal, total);
            }
            EXPECT_EQ(danglingLinks(programDataSet()), std::vector<std::string>{});
        }
    }
}

// The (item number, nature) of the farm's distribution records that hold a key.
std::set<std::pair<int, int>> keyedPairs(const CL_Agriculteur& farm) {
    std::set<std::pair<int, int>> out;
    for (const CL_ItemRepart* r : farm.LesRepartItem)
        for (int y = 0; y < CL_ItemRepart::kYears; ++y)
            if (r->RepartV[y] || r->RepartQ[y]) {
                out.emplace(r->NoItem, r->NoFamille);
                break;
            }
    return out;
}

// The treasury window on a farm, its keys window and the farm window, as the program
// wires them, without their widgets.
struct TreasuryWindows {
    ScriptedDialogs dialogs;
    tarvel::ErrorLog log;
    tarvel::ui::TreasurySession treasury{editorServices(programDataSet(), dialogs, log)};
    tarvel::platform::GridModel entryGrid;
    tarvel::ui::FarmEntryEditor entry{
        entryGrid, tarvel::ui::FarmEntryServices{programDataSet(), log, dialogs, tarvel::calc::farmCalculationHooks(), log,
                                                 tarvel::programRandom(),
                                                 [](std::string_view, std::string_view key) { return std::string(key); }}};
    tarvel::treasury::TreasuryKeysGrid& keys = treasury.keys;

    TreasuryWindows() { dialogs.okToEveryMessage(); }
    // A list of the treasury's menu shown in the keys window.
    void show(tarvel::ui::TreasurySession::Entry list, const CL_Agriculteur& farm) {
        treasury.MenuClick(list);
        ASSERT_TRUE(keys.FormActivate(farm.firstYear()));
    }
};

// The sequence told: the treasury open on a farm whose lines have keyed distribution
// records, keys given, the farm computed by the farm window ("Calculer"), the treasury
// closed. Every record stays, by item, in the data and in the file written and read
// back. The keys window, open across the calculation, first shows its list anew (its
// rows named the lines the calculation renewed), then gives its keys to the new lines.
TEST_F(HeldMeanwhile, TheTreasuryKeepsItsKeysAcrossAnotherWindowsCalculation) {
    CL_Agriculteur* farm = nullptr;
    for (CL_Agriculteur* f : V_Agriculteur)
        if (!farm && f->LesRepartItem.Nbelt > 0) farm = f;
    ASSERT_TRUE(farm);
    CL_Repart* monthly = V_Repart.trouveNom("Mensuel");
    ASSERT_TRUE(monthly);
    TreasuryWindows w;
    w.entry.openFarm(*farm);
    w.treasury.openFrom(*farm);
    ASSERT_TRUE(w.treasury.FormActivate());

    using Entry = tarvel::ui::TreasurySession::Entry;
    std::set<std::pair<int, int>> expected = keyedPairs(*farm);
    for (const auto& [list, natureCode] : {std::pair{Entry::Produits, tarvel::treasury::nature::Produit},
                                           std::pair{Entry::Operationnelles, tarvel::treasury::nature::Charge}}) {
        ASSERT_NO_FATAL_FAILURE(w.show(list, *farm));
        for (int r = 1; r < w.keys.SG.RowCount; ++r) {
            const CL_QuanVal* line = w.keys.lineOf(r);
            if (!line || !line->Item) continue;
            ASSERT_TRUE(w.keys.setKey(1 + r % 10, r, monthly));
            expected.emplace(line->Item->No, natureCode);
        }
    }
    ASSERT_GT(expected.size(), 3u);

    w.entry.CalculAgri();
    // The keys window's rows named the lines renewed: the click shows the list anew.
    ASSERT_GE(w.keys.SG.RowCount, 2);
    EXPECT_FALSE(w.keys.setKey(2, 1, monthly));
    const CL_QuanVal* first = w.keys.lineOf(1);
    ASSERT_TRUE(first);
    const CL_AgriRes::Lines& charges = *farm->Resultat->QVCharge;
    EXPECT_NE(std::find(charges.begin(), charges.end(), first), charges.end());
    ASSERT_TRUE(w.keys.setKey(2, 1, monthly));
    EXPECT_EQ(first->Repart->RepartV[1], monthly);

    ASSERT_TRUE(w.treasury.FormClose());
    EXPECT_EQ(keyedPairs(*farm), expected);
    const std::string name = farm->Nom;
    ASSERT_NO_FATAL_FAILURE(reread());
    const CL_Agriculteur* read = V_Agriculteur.trouveNom(name);
    ASSERT_TRUE(read);
    EXPECT_EQ(keyedPairs(*read), expected);
}

// A set's run puts the results of its member farms aside and frees them: the keys
// window open on one of them then shows no line, and the treasury's store keeps every
// record of the farm and the keys given in the opening.
TEST_F(HeldMeanwhile, TheTreasuryKeepsItsKeysAcrossASetsRun) {
    TreasuryWindows w;
    w.treasury.openFrom(*moulin);
    tarvel::calc::calculateFarm(tarvel::sets::programSetCalculation().context(*moulin, tarvel::calc::ResultMode::SingleFarm));
    ASSERT_TRUE(w.treasury.FormActivate());
    CL_Repart* monthly = V_Repart.trouveNom("Mensuel");
    ASSERT_NO_FATAL_FAILURE(w.show(tarvel::ui::TreasurySession::Entry::Produits, *moulin));
    const CL_QuanVal* line = w.keys.lineOf(1);
    ASSERT_TRUE(line && line->Item);
    ASSERT_TRUE(w.keys.setKey(3, 1, monthly));
    std::set<std::pair<int, int>> expected = keyedPairs(*moulin);
    expected.emplace(line->Item->No, tarvel::treasury::nature::Produit);

    ASSERT_EQ(tarvel::sets::CalculEnsemble(tarvel::sets::programSetCalculation(), *plaine), tarvel::sets::SetRun::Done);
    ASSERT_EQ(moulin->Resultat, nullptr);
    EXPECT_FALSE(w.keys.setKey(3, 1, monthly));
    EXPECT_EQ(w.keys.lineOf(1), nullptr);
    ASSERT_TRUE(w.treasury.FormClose());
    EXPECT_EQ(keyedPairs(*moulin), expected);
}

// The keys window still shows a list of the farm of the last opening when the farm
// window opens the treasury on another farm, and the first farm goes: the next click
// shows the list of the farm open now, never reads a line of the farm gone.
TEST_F(HeldMeanwhile, TheKeysWindowShowsTheFarmOpenNow) {
    TreasuryWindows w;
    for (CL_Agriculteur* f : {moulin, pres})
        tarvel::calc::calculateFarm(tarvel::sets::programSetCalculation().context(*f, tarvel::calc::ResultMode::SingleFarm));
    w.treasury.openFrom(*moulin);
    ASSERT_TRUE(w.treasury.FormActivate());
    ASSERT_NO_FATAL_FAILURE(w.show(tarvel::ui::TreasurySession::Entry::Produits, *moulin));
    w.treasury.openFrom(*pres);
    ASSERT_TRUE(w.treasury.FormActivate());
    farm::FarmRemoval done;
    farm::removeFarm(*moulin, programDataSet(), done);

    EXPECT_FALSE(w.keys.setKey(1, 1, V_Repart.trouveNom("Mensuel")));
    const CL_AgriRes::Lines& products = *pres->Resultat->QVProduit;
    for (int r = 1; r < w.keys.SG.RowCount; ++r)
        if (const CL_QuanVal* line = w.keys.lineOf(r)) {
            EXPECT_NE(std::find(products.begin(), products.end(), line), products.end());
        }
    EXPECT_TRUE(w.keys.setKey(1, 1, V_Repart.trouveNom("Mensuel")) || !w.keys.lineOf(1));
}

}  // namespace
