#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "calc/calculation_context.h"
#include "calc/calculation_run.h"
#include "calc/farm_calculation.h"
#include "calc/formula_order.h"
#include "calc/item_formulas.h"
#include "common/error_log.h"
#include "common/text.h"
#include "farm_calculation_fixture.h"
#include "forms/dictionary_picks.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Passe.h"
#include "model/CL_PolStock.h"
#include "model/CL_QuantPrix.h"
#include "model/binary_io.h"
#include "common/random.h"
#include "datafile/datafile_sections.h"
#include "shell/purge_unused.h"
#include "activity/calendar_rules.h"
#include "calc/indicator_catalogue.h"
#include "dict/category_rules.h"
#include "dict/activity_rules.h"
#include "dict/item_kinds.h"
#include "dict/herd_kinds.h"
#include "dict/vector_order.h"
#include "farm/farm_draft.h"
#include "farm/farm_grid.h"
#include "farm/sales_plan.h"
#include "model/dictionary_removals.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"

namespace {

using namespace tarvel::calc;
using tarvel::activity::CalendarNameMode;
using tarvel::activity::CalendarNameResult;
using tarvel::activity::storeCalendarName;

// Two farms of one crop of wheat and straw with its seed, a formula of miscellaneous
// receipts and an indicator; the second farm's receipts read the total charges of
// their own year, which the calculation gives after them.
class Runs : public FarmCalculationTest {
protected:
    void SetUp() override {
        FarmCalculationTest::SetUp();
        crop = activity(V_Culture, "Blé tendre", 15, 3);
        line(crop->V_Produit, ble, {0, 60, 0});
        line(crop->V_Produit, paille, {0, 3, 1});
        line(crop->V_Charge, semence, {2, 1, 0});
        cropRow(crop, {10, 10, 12, 0, 0, 0, 0, 0, 0, 8});
        fermage = item(V_Recdiv, "Fermage", category(V_CatRecDiv, "Divers"), 0);
        eco = category(V_CatIndic, "Eco");
        rank = indicator(eco, "Rang", "N * 10");

        other = new CL_Agriculteur;
        other->Nom = "Voisin";
        other->DefSim->An_0 = 2024;
        V_Agriculteur.insNouveau(other);
        auto* row = new CL_Valeur(crop);
        for (int j = 0; j < 10; ++j) row->Valeur[j] = static_cast<float>(20 + j);
        other->Assolement.insNouveau(row);

        CalculAgri(*farm);  // the dictionary of these items, for the formulas
        // Each farm's receipts read a past value of its own: the wheat's for the first,
        // the straw's for the second.
        storeFarmSection(*farm, tarvel::farm::section::MiscReceipts, [this](CL_Agriculteur& copy) {
            rent = formulaLine(copy.LesRecettesDiverses, reference(0, ble->No) + "(N-1) + 100");
        });
        storeFarmSection(*other, tarvel::farm::section::MiscReceipts, [this](CL_Agriculteur& copy) {
            lateRent = formulaLine(copy.LesRecettesDiverses,
                                   reference(50, 12) + " * 0.1 + " + reference(0, paille->No) + "(N-1)");
        });
        for (auto [f, product, past] : {std::tuple{farm, ble, 5.0f}, {other, paille, 7.0f}}) {
            CL_Passe* record = f->LstPasse.add(new CL_Passe(0, 0, product->No));
            for (float& v : record->ValPasse) v = past;
        }
        tarvel::errorLog().clear();
    }

    static DataSet& data() { return programDataSet(); }

    // A section of a farm edited as the farm window edits it, in the farm's copy, then
    // stored by the routine of the store.
    static void storeFarmSection(CL_Agriculteur& f, int section, const std::function<void(CL_Agriculteur&)>& edit) {
        tarvel::farm::FarmDraft draft(f, programDataSet());
        edit(draft.farm());
        ASSERT_TRUE(draft.putSection(f, section));
    }

    CL_Formule* formulaLine(CL_Vecteur<CL_Formule>& v, const std::string& text) {
        auto* f = new CL_Formule;
        f->No = fermage->No;
        f->Item = fermage;
        f->Nom = fermage->Nom;
        v.ins(f);
        for (int y = 0; y < 10; ++y) EXPECT_TRUE(compileFormulaYear(*Compil, *f, y, text)) << text;
        return f;
    }

    // The element as a formula names it.
    static std::string reference(int nature, int number) {
        for (const CL_Elt* e : V_Elt)
            if (e && e->Nature == nature && e->NoItemElt == number)
                return tarvel::text::trimmed(tarvel::forms::referenceText(*e));
        ADD_FAILURE() << nature << " " << number;
        return {};
    }

    // What a calculation gives and tells: the farm's result lines and totals, its formula
    // values, the indicators, the dictionary as bound and the messages.
    static std::vector<std::string> figures(const CL_Agriculteur& f) {
        return figuresOf(programDataSet(), f, tarvel::errorLog());
    }

    static std::vector<std::string> figuresOf(const DataSet& data, const CL_Agriculteur& f,
                                              const tarvel::ErrorLog& log) {
        std::vector<std::string> out;
        auto values = [&out](const char* what, const float* v, int n) {
            std::string row = what;
            for (int i = 0; i < n; ++i) row += " " + std::to_string(v[i]);
            out.push_back(row);
        };
        const CL_AgriRes& r = *f.Resultat;
        for (const CL_Vecteur<CL_QuanVal>* lines : {r.QVProduit, r.QVCharge, r.QVRecDiv, r.CatProduit, r.CatRecDiv})
            for (const CL_QuanVal* l : *lines) {
                values(("line " + std::to_string(l->No) + " quantities").c_str(), l->Qte, 10);
                values("values", l->Val, 10);
            }
        for (const float* total : {r.TotProduit, r.TotCharge, r.TotRecDiv, r.Solde, r.SoldeCumule, r.ResultatCeg})
            values("total", total, 10);
        for (const CL_Vecteur<CL_Formule>* lines : f.formulaVectors())
            for (const CL_Formule* l : *lines)
                values(("formula " + (l->Item ? l->Item->Nom : l->Nom)).c_str(), l->Valeur, 10);
        for (const CL_Indicateur* ind : data.V_Indicateur)
            values(("indicator " + ind->Nom).c_str(), ind->Valeur, 10);
        for (const CL_Elt* e : data.V_Elt) {
            const std::string name = "element " + e->NomPoste + ":" + e->NomCat + ":" + e->Nom;
            if (e->Valeur)
                values(name.c_str(), e->Valeur, 10);
            else
                out.push_back(name);
            if (e->Passe) values("past", e->Passe, 5);
        }
        for (const std::string& l : log.lines()) out.push_back("told " + l);
        return out;
    }

    // The lines of what was computed that differ from what was expected, each beside
    // the line expected; "" when none does.
    static std::string differences(const std::vector<std::string>& computed, const std::vector<std::string>& expected) {
        std::string out;
        for (size_t i = 0; i < std::max(computed.size(), expected.size()); ++i) {
            const std::string a = i < computed.size() ? computed[i] : "(none)";
            const std::string b = i < expected.size() ? expected[i] : "(none)";
            if (a != b) out += "\n  computed " + a + "\n  expected " + b;
        }
        return out;
    }

    // What a program opened afresh on the data gives for the farm named so: the data as
    // the data file's writer writes it, read back into a new data set, the farm
    // computed there.
    static std::vector<std::string> openedAfresh(const std::string& farmName) {
        tarvel::io::BinaryWriter w;
        w.i32(CL_ES::kCurrentVersion);
        tarvel::datafile::writeGlobal(w, programDataSet());
        tarvel::datafile::writeFarms(w, programDataSet());
        tarvel::datafile::writeSetsAndClosing(w, programDataSet());
        TempFolder folder;
        folder.write("fresh.tvl", w.bytes());

        DataSet opened;
        CL_ES& es = attachDataFileObject(opened);
        attachCompiler(opened);
        es.Textes = ES->Textes;
        es.creerPostes();
        opened.Compilateur->DiagnosticPath.clear();
        ScriptedDialogs dialogs;
        dialogs.okToEveryMessage();
        tarvel::ErrorLog log, trace;
        es.messageLog = &log;
        es.messageDialogs = &dialogs;
        if (es.lireFichier((folder.path() / "fresh.tvl").string(), true) != CL_ES::Read) {
            ADD_FAILURE() << "the data written is not read back";
            return {};
        }
        log.clear();
        CL_Agriculteur* f = nullptr;
        for (CL_Agriculteur* each : opened.V_Agriculteur)
            if (each && each->Nom == farmName) f = each;
        if (!f) {
            ADD_FAILURE() << farmName << " is not in the data read back";
            return {};
        }
        opened.AgriEnCours = f;
        FarmCalculationHooks hooks;
        tarvel::Random random;
        calculateFarm(CalculationContext{opened, *f, resultModeOf(opened.ModeResultat), *opened.Compilateur, hooks,
                                         trace, log, random, dialogs});
        return figuresOf(opened, *f, log);
    }

    // Computed on its own, the log emptied first.
    static std::vector<std::string> alone(CL_Agriculteur& f) {
        tarvel::errorLog().clear();
        CalculAgri(f);
        return figures(f);
    }

    static std::vector<std::string> inRun(CalculationRun& run, CL_Agriculteur& f) {
        tarvel::errorLog().clear();
        AgriEnCours = &f;
        CalculationContext context = programContext(f);
        context.run = &run;
        calculateFarm(context);
        return figures(f);
    }

    // As the first calculation after the file was read: nothing kept from another.
    static std::vector<std::string> fresh(CL_Agriculteur& f) {
        delete f.Resultat;
        f.Resultat = nullptr;
        V_Elt.purge();
        return alone(f);
    }

    // The records named by the fixture, found again by name after the data was read
    // or purged (the records are new ones, or gone).
    void findAgain() {
        auto named = []<class T>(CL_Vecteur<T>& v, const std::string& name) -> T* {
            for (T* each : v)
                if (each && each->Nom == name) return each;
            return nullptr;
        };
        farm = named(V_Agriculteur, "Ferme");
        other = named(V_Agriculteur, "Voisin");
        crop = named(V_Culture, "Blé tendre");
        cereales = named(V_CatProduit, "Céréales");
        inutilisee = named(V_CatProduit, "Fruits");
        ble = named(V_Produit, "Blé");
        paille = named(V_Produit, "Paille");
        engrais = named(V_Charge, "Engrais");
        fermage = named(V_Recdiv, "Fermage");
        eco = named(V_CatIndic, "Eco");
        rank = named(V_Indicateur, "Rang");
        rent = farm && farm->LesRecettesDiverses.Nbelt ? farm->LesRecettesDiverses[0] : nullptr;
        lateRent = other && other->LesRecettesDiverses.Nbelt ? other->LesRecettesDiverses[0] : nullptr;
    }

    // The program's data replaced by what its data file gives back.
    void readAgain() {
        ES->dataFilePath = (folder_.path() / "again.tvl").string();
        ASSERT_TRUE(ES->ecrireFichier());
        ASSERT_EQ(ES->lireFichier(ES->dataFilePath, true), CL_ES::Read);
        findAgain();
    }

    // Each kind of change the user makes, stored by the routine of its kind (which
    // announces it) or through a file read or a purge. `prepare` comes before the change
    // (and before the versions it must move are taken).
    struct Change {
        const char* what;
        std::function<void()> change;
        std::function<void()> prepare = {};
    };
    std::vector<Change> kindsOfChange() {
        using tarvel::model::StoreKind;
        namespace dict = tarvel::dict;
        namespace section = tarvel::farm::section;
        return {
            {"an item added", [&, this] {
                auto* orge = new CL_Item;
                V_Produit.insNouveau(orge);
                dict::storeItem(data(), *orge, dict::ItemFields{"Orge", cereales, paille->Systeme, {}, 150.0f});
                line(crop->V_Produit, orge, {0, 40, 0});
            }},
            {"an item renamed", [&, this] {
                dict::storeItem(data(), *paille, dict::ItemFields{"Paille broyée", paille->Categorie, {}, {}, {}});
            }},
            {"an item removed", [&, this] {
                farm->LesProduits.supNo(paille->No);
                crop->V_Produit.sup(crop->V_Produit[1]);
                tarvel::model::removeDictionaryRecord(data(), V_Produit, paille);
                paille = nullptr;
            }},
            {"an item moved to another category", [&, this] {
                dict::storeItem(data(), *paille, dict::ItemFields{paille->Nom, inutilisee, {}, {}, {}});
            }},
            {"a category renamed", [&, this] { dict::renameCategory(data(), V_CatProduit, *cereales, "Grains"); }},
            {"the products put in another order", [&, this] {
                dict::storeCategoryOrder(data(), V_Produit, cereales, std::vector<CL_Item*>{paille, ble});
            }},
            {"a category added", [&] { dict::createCategory(data(), V_CatProduit, "Légumes"); }},
            {"an indicator's formula changed", [&, this] {
                ASSERT_TRUE(compileIndicator(data(), *Compil, *rank, reference(100, 0) + " / 2"));
            }},
            {"an indicator renamed", [&, this] { renameIndicator(data(), *rank, "Classe"); }},
            {"an indicator added", [&, this] {
                std::unique_ptr<CL_Indicateur> cent = newIndicator("Cent", eco);
                ASSERT_TRUE(compileIndicator(data(), *Compil, *cent, "100"));
                insertIndicator(data(), std::move(cent));
            }},
            {"a farm's formula changed", [&, this] {
                storeFarmSection(*farm, section::MiscReceipts, [&](CL_Agriculteur& copy) {
                    for (int y = 0; y < 10; ++y)
                        ASSERT_TRUE(compileFormulaYear(*Compil, *copy.LesRecettesDiverses[0], y,
                                                       reference(50, 12) + " * 0.2"));
                });
            }},
            {"a product's formula reading the year's charges", [&, this] {
                storeFarmSection(*farm, section::Products, [&](CL_Agriculteur& copy) {
                    CL_Formule* f = formulaLine(copy.LesProduits, reference(50, 12) + " * 0.1");
                    f->No = ble->No;
                    f->Item = ble;
                    f->Nom = ble->Nom;
                });
            }},
            {"a crop made a catch crop", [&, this] { dict::setCatchCrop(data(), *crop, true); }},
            {"a sale planned", [&, this] {
                tarvel::farm::SalesPlan plan;
                plan.open(*farm, data());
                plan.insertSale(0, ble, 2024, 2025, 100.0f, 180.0f);
                plan.close();
            }},
            {"a stock and a stock policy", [&, this] {
                storeFarmSection(*farm, section::InitialStocks, [&](CL_Agriculteur& copy) {
                    auto* stock = new CL_StockIni;
                    stock->Item = ble;
                    stock->NoItem = ble->No;
                    stock->quantite[0] = 50;
                    stock->prixRevient[0] = 120;
                    copy.LesStocks.insNouveau(stock);
                });
                storeFarmSection(*farm, section::StockPolicies, [&](CL_Agriculteur& copy) {
                    auto* policy = new CL_PolStock;
                    policy->Item = ble;
                    policy->NoItem = ble->No;
                    policy->PcentStock = 30;
                    policy->MaxiStockable = 200;
                    policy->Prix = 110;
                    copy.LesPolitiquesStockage.insNouveau(policy);
                });
            }},
            {"a calendar added", [&] {
                CL_Calendrier* made = nullptr;
                EXPECT_EQ(storeCalendarName(data(), made, "Printemps", CalendarNameMode::New),
                          CalendarNameResult::Done);
            }},
            {"a calendar renamed",
             [&] {
                 CL_Calendrier* printemps = V_Calendrier.trouveNom("Printemps");
                 ASSERT_EQ(storeCalendarName(data(), printemps, "Automne", CalendarNameMode::Rename),
                           CalendarNameResult::Done);
             },
             [&, this] {
                 CL_Calendrier* made = nullptr;
                 EXPECT_EQ(storeCalendarName(data(), made, "Printemps", CalendarNameMode::New),
                           CalendarNameResult::Done);
                 alone(*farm);
             }},
            {"the language changed (titles and nature codes' names)", [] {
                ES->Textes.LesTitresCeg[12] = "Total expenses";
                ES->Textes.LesTitresPoste[0] = "Products";
                ES->creerPostes();
            }},
            {"a herd kind added", [&] {
                CL_Categorie* bovins = dict::createCategory(data(), V_CatBestiaux, "Bovins");
                auto* vache = new CL_Bestiaux;
                V_Bestiaux.insNouveau(vache);
                dict::HerdKindFields fields;
                fields.item.name = "Vache";
                fields.item.category = bovins;
                dict::storeHerdKind(data(), *vache, fields);
            }},
            {"the file read again", [this] { readAgain(); }},
            {"unused data purged",
             [this] {
                 tarvel::shell::PurgeChoices choices;
                 choices.definitions.fill(true);
                 choices.indicators[0] = true;
                 tarvel::shell::Nettoyer(choices, *ES);
                 findAgain();
             }},
        };
    }

    // What the kept calculations follow: the data's generation and removals, and the
    // stores of each kind (a farm's included).
    static std::vector<unsigned long> followedVersions() {
        const DataSet& d = programDataSet();
        std::vector<unsigned long> v{d.Generation, d.Removals, d.everyFarmStores()};
        for (int k = 0; k < tarvel::model::kStoreKinds; ++k)
            v.push_back(d.storesOf(static_cast<tarvel::model::StoreKind>(k)));
        return v;
    }

    TempFolder folder_;
    CL_Atelier* crop = nullptr;
    CL_Item* fermage = nullptr;
    CL_Categorie* eco = nullptr;
    CL_Indicateur* rank = nullptr;
    CL_Agriculteur* other = nullptr;
    CL_Formule *rent = nullptr, *lateRent = nullptr;
};

// The farms of a run, each computed twice in turn, give and tell what each computed
// alone gives and tells; the run asks for the dictionary once and checks each farm's
// formulas once.
TEST_F(Runs, ARunGivesWhatEachCalculationAloneGives) {
    const std::vector<std::string> first = alone(*farm), second = alone(*other);
    ASSERT_NE(std::find(second.begin(), second.end(),
                        "told " + lateReferenceMessage(*other, *lateRent, 0, reference(50, 12))),
              second.end());
    CalculationRun run;
    int checksInFirstRound = 0;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(inRun(run, *farm), first) << round;
        EXPECT_EQ(inRun(run, *other), second) << round;
        if (round == 0) checksInFirstRound = run.lateReferenceChecks();
    }
    EXPECT_EQ(run.dictionaryRequests(), 1);
    // The answers the calculations alone kept serve the run (those the second farm's
    // first calculation let go, by storing the lines it made, are made again once).
    EXPECT_LE(checksInFirstRound, 2);
    EXPECT_EQ(run.lateReferenceChecks(), checksInFirstRound);
}

// A farm's formula lines changed between two calculations of a run (the calculation
// itself makes one for an item the results gained, deletes one whose item left them,
// and says so as the farm window's store does): the run checks that farm's formulas
// again, and that farm's only.
TEST_F(Runs, ARunChecksAFarmsFormulasAgainWhenTheirLinesChange) {
    CalculationRun run;
    inRun(run, *farm);
    inRun(run, *other);
    const int checks = run.lateReferenceChecks();
    CL_Formule* late = nullptr;
    storeFarmSection(*farm, tarvel::farm::section::Charges, [&](CL_Agriculteur& copy) {
        late = formulaLine(copy.LesCharges, reference(50, 12) + " * 0.1");
        late->No = engrais->No;
        late->Item = engrais;
        late->Nom = engrais->Nom;
    });
    const std::vector<std::string> inTheRun = inRun(run, *farm);
    EXPECT_EQ(run.lateReferenceChecks(), checks + 1);
    inRun(run, *other);
    EXPECT_EQ(run.lateReferenceChecks(), checks + 1);
    EXPECT_NE(std::find(inTheRun.begin(), inTheRun.end(),
                        "told " + lateReferenceMessage(*farm, *late, 0, reference(50, 12))),
              inTheRun.end());
    EXPECT_EQ(inTheRun, alone(*farm));
}

// Whatever the user changes between two calculations, each change stored by the
// routine of its kind (which announces it), the next one, alone, in a new run or in the
// run that computed before the change, gives what a first calculation gives: nothing of
// the dictionary, the compiler's index of it, the results record or a run's answers
// outlives what it was made from.
TEST_F(Runs, AfterEachKindOfChangeTheNextCalculationIsAFreshOne) {
    const auto changes = kindsOfChange();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        alone(*farm);
        {
            CalculationRun before;
            inRun(before, *farm);
        }
        CalculationRun throughout;
        inRun(throughout, *farm);
        inRun(throughout, *other);
        if (c.prepare) c.prepare();
        // The routine that stores says so: what the calculations kept can tell.
        const std::vector<unsigned long> versions = followedVersions();
        c.change();
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_NE(followedVersions(), versions) << "stored and never said";
        const std::vector<std::string> afterAlone = alone(*farm);
        CalculationRun run;
        const std::vector<std::string> afterInRun = inRun(run, *farm);
        const std::vector<std::string> afterInTheSameRun = inRun(throughout, *farm);
        const std::vector<std::string> first = fresh(*farm);
        EXPECT_EQ(afterAlone, first);
        EXPECT_EQ(afterInRun, first);
        EXPECT_EQ(afterInTheSameRun, first);
    }
}

// Whatever the user changes between two calculations of the same farms, the next
// calculation of each gives and tells what a program opened afresh on the data gives
// and tells: nothing kept from the calculations before the change outlives it.
TEST_F(Runs, AfterEachKindOfChangeTheNextCalculationIsAFreshlyOpenedProgramsOne) {
    const auto changes = kindsOfChange();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The program's data as its file gives it, as the program opened afresh reads it.
        readAgain();
        if (::testing::Test::HasFatalFailure()) return;
        alone(*farm);
        alone(*other);
        if (c.prepare) c.prepare();
        c.change();
        if (::testing::Test::HasFatalFailure()) return;
        const std::string farmName = farm->Nom, otherName = other->Nom;
        const std::vector<std::string> second = alone(*farm), otherSecond = alone(*other);
        EXPECT_EQ(differences(second, openedAfresh(farmName)), "") << farmName;
        EXPECT_EQ(differences(otherSecond, openedAfresh(otherName)), "") << otherName;
    }
}

// Farms computed alone one after the other share the data set's dictionary while
// nothing it is made from is stored: its records are walked again only after a store.
TEST_F(Runs, CalculationsAloneWalkTheDictionaryOnlyAfterAStore) {
    alone(*farm);
    const unsigned long walks = programDataSet().Dictionary.walks();
    const std::vector<std::string> first = alone(*farm), second = alone(*other);
    EXPECT_EQ(alone(*farm), first);
    EXPECT_EQ(alone(*other), second);
    EXPECT_EQ(programDataSet().Dictionary.walks(), walks);
    tarvel::dict::renameCategory(programDataSet(), V_CatProduit, *cereales, "Grains");
    alone(*farm);
    EXPECT_EQ(programDataSet().Dictionary.walks(), walks + 1);
}

}  // namespace
