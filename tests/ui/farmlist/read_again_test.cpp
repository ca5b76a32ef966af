#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "farm/farm_choices.h"
#include "farm/farm_creation.h"
#include "farm/farm_entry.h"
#include "farm/farm_grid.h"
#include "farm/farm_sections.h"
#include "farm/farm_store.h"
#include "farm/long_series.h"
#include "farm/set_list.h"
#include "farmlist/farm_list_editor.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Tva.h"
#include "sets/set_results.h"
#include "sets/synthetic_farm.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

using Answer = tarvel::Dialogs::Answer;
namespace farm = tarvel::farm;

namespace {

// What reading gives each farm beside its bytes: variant numbers, counts, parents,
// series flags, the small-equipment rows' rates and the variables rows' activity.
struct FarmState {
    int no;
    std::string name;
    int noVariante, nbVariante, estVariante, estSerie, noSerie, parent;
    int seriesPlaces;  // -1 without a series list
    std::vector<int> variants;
    std::vector<std::tuple<int, std::string>> smallEquipment;
    std::vector<std::tuple<int, int, bool>> variables;
    bool operator==(const FarmState&) const = default;
};

void PrintTo(const FarmState& f, std::ostream* os) {
    *os << f.no << " " << f.name << " var " << f.noVariante << "/" << f.nbVariante << "/" << f.estVariante
        << " serie " << f.estSerie << "/" << f.noSerie << "/" << f.seriesPlaces << " parent " << f.parent << " rows "
        << f.smallEquipment.size() << " variables " << f.variables.size();
}

std::vector<FarmState> farmStates() {
    std::vector<FarmState> out;
    for (const CL_Agriculteur* f : V_Agriculteur) {
        FarmState s{f->No,          f->Nom,      f->NoVariante, f->NbVariante, f->EstVariante, f->EstSerie,
                    f->NoSerie,     f->AgriPere ? f->AgriPere->No : -1,
                    f->LstSerie ? f->LstSerie->Count() : -1, {}, {}, {}};
        for (const EntreeVariante* e : f->LstVariante) s.variants.push_back(e->No);
        for (const CL_Petit* p : f->LesPetitsMateriels)
            s.smallEquipment.emplace_back(p->NoTva, p->Tva ? p->Tva->Nom : std::string("-"));
        for (const CL_Valeur* v : f->LesVariables) s.variables.emplace_back(v->NoAtelier, v->NoVariable, v->Atelier);
        out.push_back(std::move(s));
    }
    return out;
}

// What reading gives each set beside its bytes: its variant number and flag, its
// variants, and the variant number of its total farm.
struct SetState {
    int no;
    std::string name;
    int noVariante, estVariante, totalVariante;
    std::vector<int> variants;
    bool operator==(const SetState&) const = default;
};

void PrintTo(const SetState& s, std::ostream* os) {
    *os << s.no << " " << s.name << " var " << s.noVariante << "/" << s.estVariante << " total "
        << s.totalVariante << " variants " << s.variants.size();
}

std::vector<SetState> setStates() {
    std::vector<SetState> out;
    for (const CL_Ensemble* s : V_Ensemble) {
        SetState state{s->No, s->Nom, s->NoVariante, s->EstVariante, s->AgriTotal ? s->AgriTotal->NoVariante : -1, {}};
        for (const EntreeEnsemble* e : s->LstVariante) state.variants.push_back(e->No);
        out.push_back(std::move(state));
    }
    return out;
}

// A file with a farm and two variants, a thirty-year series made whole and a
// variable, read again, so that every edit starts from what reading gives.
class ReadAgain : public NewDataFileNamedRates {
public:
    CL_Item* variable = nullptr;

protected:

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFileNamedRates::SetUp());
        CL_Agriculteur& nord = farm::createFarm("Nord", programDataSet());
        farm::makeVariant(nord, programDataSet());
        farm::makeVariant(nord, programDataSet());
        CL_Agriculteur& longue = farm::createFarm("Longue", programDataSet());
        farm::CreerSerie(longue, 30);
        ASSERT_TRUE(farm::completeSeries(longue, programDataSet()));
        auto* kind = new CL_Categorie;
        kind->Nom = "Sol";
        V_CatVar.insNouveau(kind);
        auto* v = new CL_Item;
        v->Nom = "Pluie";
        v->Categorie = kind;
        v->NoCategorie = kind->No;
        V_Variable.insNouveau(v);
        ASSERT_TRUE(ES->ecrireFichier());
        ASSERT_NO_FATAL_FAILURE(reread());
        variable = V_Variable.trouveNom("Pluie");
        ASSERT_TRUE(variable);
    }
    std::string fileBytes() const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static CL_Agriculteur& named(const char* name) {
        CL_Agriculteur* f = V_Agriculteur.trouveNom(name);
        EXPECT_TRUE(f) << name;
        return *f;
    }
};

// Each edit leaves the data as reading their file gives them back: the file read
// and written again holds the same bytes, and every farm's variant numbers and
// counts, series flags, small-equipment rates and variables rows are those the
// edit set.
TEST_F(ReadAgain, AnEditLeavesWhatReadingItsFileGivesBack) {
    struct Case {
        const char* what;
        std::function<void(ReadAgain&)> edit;
    };
    const std::vector<Case> cases = {
        {"a variant deleted",
         [](ReadAgain&) {
             ScriptedDialogs dialogs;
             tarvel::ui::FarmListEditor list(programDataSet());
             list.hooks.writeDataFile = [] { return true; };
             list.RGVarianteClick(true);
             CL_Agriculteur& first = *named("Nord").LstVariante[0]->Agri;
             for (int r = 1; r < list.GrilleAgri.RowCount(); ++r)
                 if (list.farmOfRow(r) == &first) list.GrilleAgri.setRow(r);
             dialogs.then(Answer::Yes);
             list.BtSupprimerClick();
             ASSERT_EQ(named("Nord").LstVariante.Count(), 1);
         }},
        {"a new farm and its variant",
         [](ReadAgain&) {
             CL_Agriculteur& sud = farm::createFarm("Sud", programDataSet());
             farm::makeVariant(farm::makeVariant(sud, programDataSet()), programDataSet());
         }},
        {"a new farm", [](ReadAgain&) { farm::createFarm("Est", programDataSet()); }},
        {"a copy", [](ReadAgain&) { farm::copyFarm(named("Nord"), "Ouest", programDataSet()); }},
        {"a variant of a series copy",
         [](ReadAgain&) {
             CL_Agriculteur* third = farm::seriesFarm(named("Longue"), 2);
             ASSERT_TRUE(third);
             ASSERT_EQ(third->EstSerie, 1);
             farm::makeVariant(*third, programDataSet());
         }},
        {"a series of a variant made whole",
         [](ReadAgain&) {
             CL_Agriculteur& variant = *named("Nord").LstVariante[1]->Agri;
             farm::CreerSerie(variant, 30);
             ASSERT_TRUE(farm::completeSeries(variant, programDataSet()));
         }},
        {"the last-numbered variant deleted",
         [](ReadAgain&) {
             ScriptedDialogs dialogs;
             tarvel::ui::FarmListEditor list(programDataSet());
             list.hooks.writeDataFile = [] { return true; };
             list.RGVarianteClick(true);
             CL_Agriculteur* last = nullptr;
             for (CL_Agriculteur* f : V_Agriculteur)
                 if (!last || f->No > last->No) last = f;
             CL_Agriculteur& newest = farm::makeVariant(named("Nord"), programDataSet());
             ASSERT_GT(newest.No, last->No);
             for (int r = 1; r < list.GrilleAgri.RowCount(); ++r)
                 if (list.farmOfRow(r) == &newest) list.GrilleAgri.setRow(r);
             dialogs.then(Answer::Yes);
             list.BtSupprimerClick();
             ASSERT_LT(V_Agriculteur.indexOf(&newest), 0);
         }},
        {"a copy of a series copy",
         [](ReadAgain&) {
             CL_Agriculteur* second = farm::seriesFarm(named("Longue"), 1);
             ASSERT_TRUE(second);
             farm::copyFarm(*second, "Copie longue", programDataSet());
         }},
        {"a series shortened to ten years",
         [](ReadAgain&) {
             ASSERT_FALSE(farm::RaccourcirSerie(named("Longue"), 10, programDataSet()).keptForSet);
         }},
        {"a set's synthetic farm and a variant of the set",
         [](ReadAgain&) {
             auto* set = new CL_Ensemble;
             set->Nom = "Groupe";
             for (const char* name : {"Nord", "Longue"}) {
                 auto* line = new CL_AgriEff(&named(name));
                 for (int& n : line->N_X) n = 3;
                 set->LesAgriEff.insNouveau(line);
             }
             V_Ensemble.insNouveau(set);
             ASSERT_TRUE(tarvel::sets::CreeAgriEnsemble(tarvel::sets::programSetCalculation(), *set,
                                                        tarvel::sets::SyntheticMode::Total, "")
                             .farm);
             ASSERT_TRUE(farm::makeSetVariant(programDataSet(), *set));
         }},
        {"a set's results shown, its total farm current",
         [](ReadAgain&) {
             auto* set = new CL_Ensemble;
             set->Nom = "R\xe9sultats";
             auto* line = new CL_AgriEff(&named("Nord"));
             for (int& n : line->N_X) n = 2;
             set->LesAgriEff.insNouveau(line);
             V_Ensemble.insNouveau(set);
             ASSERT_EQ(tarvel::sets::CalculEnsemble(tarvel::sets::programSetCalculation(), *set),
                       tarvel::sets::SetRun::Done);
             ASSERT_EQ(AgriEnCours, set->AgriTotal);
         }},
        {"a variables row stored by the farm window",
         [](ReadAgain& t) {
             CL_Agriculteur& nord = named("Nord");
             const farm::FarmEntryContext ctx{nord.DefSim->An_0, &programDataSet(),
                                              [](std::string_view, std::string_view key) { return std::string(key); }};
             farm::FarmDraft draft(nord, programDataSet());
             farm::FarmGrid g = farm::IniGrille(farm::section::Variables, ctx.An0, ctx.texts);
             farm::VersGrille(g, draft.farm(), ctx);
             farm::PickedNode node;
             node.text = t.variable->Nom;
             node.level = 1;
             node.item = t.variable;
             ASSERT_EQ(farm::chooseInGrid(g, 2, 1, node, programDataSet()).kind, farm::ChoiceResult::Kind::Chosen);
             bool orderChanged = false;
             ASSERT_EQ(farm::storeSection(g, draft, nord, ctx, true, orderChanged).kind, farm::StoreOutcome::Stored);
             ASSERT_EQ(nord.LesVariables.Nbelt, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(SetUp());
        ASSERT_NO_FATAL_FAILURE(c.edit(*this));
        const std::vector<FarmState> edited = farmStates();
        const std::vector<SetState> editedSets = setStates();
        // The current farm the file can name: none for a set's total farm.
        const int current = V_Agriculteur.indexOf(AgriEnCours) >= 0 ? AgriEnCours->No : -1;
        ASSERT_TRUE(ES->ecrireFichier());
        const std::string written = fileBytes();
        ASSERT_NO_FATAL_FAILURE(reread());
        EXPECT_EQ(farmStates(), edited);
        EXPECT_EQ(setStates(), editedSets);
        EXPECT_EQ(AgriEnCours ? AgriEnCours->No : -1, current);
        ASSERT_TRUE(ES->ecrireFichier());
        EXPECT_EQ(fileBytes() == written, true) << "the file read and written again differs";
    }
}

}  // namespace
