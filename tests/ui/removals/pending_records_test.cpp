#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/indicator_catalogue.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "grid_model.h"
#include "indicator/indicator_editor.h"
#include "indicator/indicator_manager_editor.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Indicateur.h"
#include "model/dictionary_removals.h"
#include "notes/notes_editor.h"
#include "population/population_editor.h"
#include "sets/set_editor.h"
#include "shell/purge_unused.h"
#include "support/editor_services.h"
#include "support/record_links.h"
#include "ui/sets/demo_set.h"

namespace {

using tarvel::Dialogs;
using tarvel::ui::TreeManagerEditor;

// Says yes to every question and OK to every box, keeps the texts shown, and
// answers the name entries with the names given in order.
class YesDialogs : public Dialogs {
public:
    YesDialogs() { tarvel::setDialogs(this); }
    ~YesDialogs() override { tarvel::setDialogs(nullptr); }
    YesDialogs(const YesDialogs&) = delete;
    YesDialogs& operator=(const YesDialogs&) = delete;

    Answer message(const std::string& text, const std::string&, Buttons buttons, Icon) override {
        shown.push_back(text);
        if (buttons == Buttons::Ok || buttons == Buttons::OkCancel) return Answer::Ok;
        return no ? Answer::No : Answer::Yes;
    }
    bool inputText(const std::string&, const std::string&, std::string& value) override {
        value = "Nom " + std::to_string(++names_);
        return true;
    }

    std::vector<std::string> shown;
    bool no = false;  // the questions answered No

private:
    int names_ = 0;
};

// The editors that make a record before it is kept (the indicator editor under its
// manager, the set editor) and the windows that can reach such a record (the notes,
// the population scenarios), over the demonstration file, wired as the windows are.
struct Pending {
    YesDialogs dialogs;
    tarvel::ErrorLog log;
    tarvel::ui::EditorServices services() { return editorServices(programDataSet(), dialogs, log); }
    tarvel::ui::IndicatorManagerEditor indicators{services()};
    tarvel::ui::IndicatorEditor indicatorEditor{services()};
    tarvel::ui::NotesEditor notes{services()};
    tarvel::platform::GridModel setGrid{5, 5, 1, 1};
    tarvel::ui::SetEditor setEditor{setGrid, services()};
    tarvel::ui::PopulationEditor population{programDataSet()};

    Pending() {
        indicators.indicatorEditor = &indicatorEditor;
        indicators.openNewInEditor = [this](std::unique_ptr<CL_Indicateur> ind, const std::string& caption,
                                            bool writable) { indicatorEditor.openNew(std::move(ind), caption, writable); };
        indicatorEditor.kept = [this](CL_Indicateur* ind) { indicators.indicatorKept(ind); };
        indicatorEditor.released = [this](CL_Indicateur* ind) { indicators.indicatorDropped(ind); };
        indicators.Personnaliser();
    }

    // A new indicator under `category`, or a copy of the first indicator, in the editor.
    CL_Indicateur* newIndicator(CL_Categorie* category) {
        indicators.holdCategory(category);
        indicators.TraiteNomAtelier("Neuf", TreeManagerEditor::kCreate);
        return indicatorEditor.isNew() ? indicatorEditor.indicator() : nullptr;
    }
    CL_Indicateur* copiedIndicator() {
        indicators.holdIndicator(V_Indicateur[0]);
        indicators.holdCategory(V_Indicateur[0]->Categorie);
        indicators.TraiteNomAtelier("Copie", TreeManagerEditor::kCopy);
        return indicatorEditor.isNew() ? indicatorEditor.indicator() : nullptr;
    }
    // An empty indicator category, made in the manager.
    CL_Categorie* emptyCategory() {
        indicators.TraiteNomCategorie("Vide", TreeManagerEditor::kCreate);
        return V_CatIndic.trouveNom("Vide");
    }
    // The new indicator typed and left unkept: the editor closed, No to keeping it.
    void dropIndicator() {
        indicatorEditor.EditChange("1+1");
        dialogs.no = true;
        indicatorEditor.closeQuery();
        dialogs.no = false;
    }
    // A set made by the set manager's "new": the set editor's own until stored.
    CL_Ensemble* newSet() {
        auto* set = new CL_Ensemble;
        set->Nom = "Nouvel ensemble";
        setEditor.open(set, tarvel::ui::kSetNew);
        return setEditor.heldSet();
    }
    // A box showed that text (a key while the tables give none, or a part of the French).
    bool said(const std::string& key) const {
        for (const std::string& s : dialogs.shown)
            if (s.find(key) != std::string::npos) return true;
        return false;
    }
};

class PendingRecords : public DemoSet {};

// A record not yet in the data is held by no other window: its notes and its
// scenarios wait until it is kept, and say so; once it is dropped, nothing typed for
// it lands in a record made since at its address.
TEST_F(PendingRecords, WindowsWaitUntilTheRecordIsKept) {
    struct Case {
        const char* what;
        std::function<void(Pending&)> run;
    };
    const std::vector<Case> cases = {
        {"notes of a new indicator, dropped, then another made",
         [](Pending& p) {
             CL_Agriculteur* farm = V_Agriculteur[0];
             p.notes.open(*farm, farm->Nom);
             CL_Indicateur* fresh = p.newIndicator(V_CatIndic[0]);
             ASSERT_TRUE(fresh);
             p.notes.open(*fresh, fresh->Nom);
             EXPECT_EQ(p.notes.held(p.notes.objects.indicator), nullptr);
             EXPECT_TRUE(p.said("L_PasStocke"));
             // The notes stay those of the farm; what is typed goes there.
             p.notes.MemoChange("Suivant0");
             p.dropIndicator();
             ASSERT_FALSE(p.indicatorEditor.isNew());
             CL_Indicateur* next =
                 tarvel::calc::insertIndicator(programDataSet(), tarvel::calc::newIndicator("Suivant", V_CatIndic[0]));
             p.notes.FormCloseQuery();
             EXPECT_EQ(next->Notes, "");
             EXPECT_EQ(farm->Notes, "Suivant0");
         }},
        {"notes of a copied indicator",
         [](Pending& p) {
             CL_Indicateur* copy = p.copiedIndicator();
             ASSERT_TRUE(copy);
             p.notes.open(*copy, copy->Nom);
             EXPECT_EQ(p.notes.held(p.notes.objects.indicator), nullptr);
             EXPECT_TRUE(p.said("L_PasStocke"));
             p.dropIndicator();
         }},
        {"notes of a kept indicator",
         [](Pending& p) {
             CL_Indicateur* fresh = p.newIndicator(V_CatIndic[0]);
             ASSERT_TRUE(fresh);
             p.indicatorEditor.EditChange("1+1");
             ASSERT_TRUE(p.indicatorEditor.store());
             p.notes.open(*fresh, fresh->Nom);
             EXPECT_EQ(p.notes.held(p.notes.objects.indicator), fresh);
             EXPECT_FALSE(p.said("L_PasStocke"));
         }},
        {"notes of a new set",
         [](Pending& p) {
             CL_Ensemble* set = p.newSet();
             ASSERT_TRUE(set);
             p.notes.open(*set, set->Nom);
             EXPECT_EQ(p.notes.held(p.notes.objects.set), nullptr);
             EXPECT_TRUE(p.said("L_PasStocke"));
         }},
        {"scenarios of a new set",
         [](Pending& p) {
             CL_Ensemble* set = p.newSet();
             ASSERT_TRUE(set);
             p.population.open(set);
             EXPECT_EQ(p.population.set(), nullptr);
             EXPECT_TRUE(p.said("L_PasStocke"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(SetUp());
        Pending p;
        ASSERT_NO_FATAL_FAILURE(c.run(p));
        EXPECT_EQ(danglingLinks(programDataSet()), std::vector<std::string>{});
    }
}

// What a new indicator names stays while it waits: its category counts as used in
// the manager, and a store after its category or unit went by another way refuses,
// saying why, and keeps nothing.
TEST_F(PendingRecords, WhatANewIndicatorNamesStaysOrItsStoreRefuses) {
    struct Case {
        const char* what;
        std::function<void(Pending&, CL_Categorie&)> remove;
        bool stored;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"category deleted in the manager",
         [](Pending& p, CL_Categorie& c) {
             p.indicators.holdCategory(&c);
             p.indicators.BtCatSupprimerClick();
         },
         true, "L_CatAElt"},
        {"category removed by another window",
         [](Pending&, CL_Categorie& c) { tarvel::model::removeDictionaryRecord(programDataSet(), V_CatIndic, &c); }, false,
         "n'existe plus"},
        {"category purged as unused",
         [](Pending&, CL_Categorie&) {
             tarvel::shell::PurgeChoices choices;
             choices.indicators[0] = true;
             tarvel::shell::Nettoyer(choices, *ES);
         },
         false, "n'existe plus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(SetUp());
        Pending p;
        CL_Categorie* empty = p.emptyCategory();
        ASSERT_TRUE(empty);
        ASSERT_TRUE(p.newIndicator(empty));
        c.remove(p, *empty);
        p.indicatorEditor.EditChange("1+1");
        EXPECT_EQ(p.indicatorEditor.store(), c.stored);
        EXPECT_TRUE(p.said(c.said));
        EXPECT_EQ(V_Indicateur.trouveNom("Neuf") != nullptr, c.stored);
        EXPECT_EQ(danglingLinks(programDataSet()), std::vector<std::string>{});
        if (c.stored) {
            EXPECT_EQ(V_CatIndic.trouveNom("Vide"), empty);
        }
    }
}

}  // namespace
