#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "selection/check_lists_editors.h"
#include "selection/classification_selection_editor.h"
#include "selection/selection_choice_editor.h"
#include "ui/sets/demo_set.h"

// The demonstration data (farms "Ferme du Moulin" and "Ferme des Saules" in the
// zone "Plaine", "GAEC des Prés" in "Montagne"; the set "Petite région" of Moulin
// 12 and Prés 8 every year) with the selection editors over a set editor of the
// test's own, all on the same message boxes and log.
class Selecting : public DemoSet {
protected:
    CL_Agriculteur* saules = nullptr;
    CL_Categorie* zone = nullptr;
    CL_Item* plaineZone = nullptr;
    CL_Item* montagne = nullptr;
    std::unique_ptr<Editing> e;
    std::unique_ptr<tarvel::ui::FarmCheckListEditor> farms;
    std::unique_ptr<tarvel::ui::SetCheckListEditor> sets;
    std::unique_ptr<tarvel::ui::ClassificationSelectionEditor> sorting;
    std::vector<std::string> calls;  // what the hooks were asked, in order

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoSet::SetUp());
        ASSERT_NO_FATAL_FAILURE(findDemo());
        e = std::make_unique<Editing>();
        // Informing boxes are read from e->dialogs.shown; questions are scripted.
        e->dialogs.okToEveryMessage();
        const tarvel::ui::EditorServices services = editorServices(programDataSet(), e->dialogs, e->log);
        farms = std::make_unique<tarvel::ui::FarmCheckListEditor>(services);
        sets = std::make_unique<tarvel::ui::SetCheckListEditor>(services);
        sorting = std::make_unique<tarvel::ui::ClassificationSelectionEditor>(services);
        for (tarvel::ui::SelectionTarget* t : {&farms->target, &sets->target, &sorting->target}) {
            t->setEditor = [this]() -> tarvel::ui::SetEditor* { return &e->editor; };
            t->setEditorChanged = [this] { calls.push_back("set editor shown"); };
            t->procedureFarms = [this](const std::vector<CL_Agriculteur*>& chosen) {
                std::string names = "procedure:";
                for (const CL_Agriculteur* f : chosen) names += " " + f->Nom;
                calls.push_back(names);
            };
        }
        sets->close = [this] { calls.push_back("sets closed"); };
        sorting->close = [this] { calls.push_back("sorting closed"); };
        sorting->closeSorting = [this] { calls.push_back("sort keys closed"); };
        sorting->openSorting = [this](const std::string& from) { calls.push_back("sort keys from " + from); };
        sorting->setCheckList = [this] { return sets.get(); };
        farms->farmClicked = [this](CL_Agriculteur& f) { calls.push_back("notes " + f.Nom); };
    }
    // Reads the file again and finds its elements in it.
    void reload() {
        ASSERT_NO_FATAL_FAILURE(reopen());
        ASSERT_NO_FATAL_FAILURE(findDemo());
    }
    void findDemo() {
        saules = V_Agriculteur.trouveNom("Ferme des Saules");
        zone = V_CatTypeZone.trouveNom("Zone");
        plaineZone = V_TypeZone.trouveNom("Plaine");
        montagne = V_TypeZone.trouveNom("Montagne");
        ASSERT_TRUE(saules && zone && plaineZone && montagne);
    }
    void TearDown() override {
        sorting.reset();
        sets.reset();
        farms.reset();
        e.reset();
        DemoSet::TearDown();
    }

    // A new set, not in the data yet, in the set editor (the editor frees it unless stored).
    void newSet(const std::string& name) {
        auto* set = new CL_Ensemble;
        set->Nom = name;
        e->editor.open(set, tarvel::ui::kSetNew);
    }
    // Another set of the data: each farm with the same head-count every year.
    CL_Ensemble* addSet(const std::string& name, std::vector<std::pair<CL_Agriculteur*, int>> lines) {
        auto* set = new CL_Ensemble;
        set->Nom = name;
        for (auto [farm, count] : lines) {
            auto* l = new CL_AgriEff(farm);
            for (int& n : l->N_X) n = count;
            set->LesAgriEff.insNouveau(l);
        }
        V_Ensemble.insNouveau(set);
        return set;
    }
    // The member rows of the set editor: farm name and head-counts as shown.
    std::vector<std::vector<std::string>> memberRows() const {
        std::vector<std::vector<std::string>> rows;
        for (int r = 2; r < e->grid.RowCount(); ++r) {
            std::vector<std::string> row{e->grid.Cells(0, r)};
            for (int y = 0; y < 10; ++y) row.push_back(e->grid.Cells(e->editor.ColAn0 + y, r));
            rows.push_back(row);
        }
        return rows;
    }
    static std::vector<std::string> member(const std::string& farm, const std::string& each) {
        std::vector<std::string> row{farm};
        for (int y = 0; y < 10; ++y) row.push_back(each);
        return row;
    }
    // The box of the entry holding that object, as the user clicks it.
    template <class T>
    static void click(tarvel::platform::CheckListModel& list, const T* object, bool ticked) {
        const int i = list.IndexOfObject(object);
        ASSERT_GE(i, 0);
        list.userSetChecked(i, ticked);
    }
    void tickZoneKey() { programDataSet().Document.ChosenClassificationKinds = {zone->No}; }
};
