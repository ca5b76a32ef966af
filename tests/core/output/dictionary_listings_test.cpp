/*
 * Compares the exact text of the CSV listings of activities, categories and species written
 * through CL_Excel. Tests link items, units and categories by pointer, open a file in a temporary
 * folder, call a listing function and read the file back. The activity listing closes the file
 * itself and a later Fermer still succeeds, which lets run() use one sequence of open, write and
 * close for the different listings.
 */
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "forms/CL_Excel.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "output/dictionary_listings.h"

using namespace tarvel::output;

namespace {

// A small dictionary: two items with their category and unit, a charge driven by volume.
class DictionaryListings : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed clock keeps the expected text constant; kDate below is the same instant with the
        // line ends that surround it.
        excel.dateTime = [] { return std::string("01/02/2024 10:00:00"); };
        cereals.Nom = "Cereales";
        inputs.Nom = "Intrants";
        tonnes.UUt = "t";
        kilos.UUt = "kg";
        wheat.Nom = "Ble";
        wheat.Categorie = &cereals;
        wheat.Systeme = &tonnes;
        seed.Nom = "Semence";
        seed.Categorie = &inputs;
        seed.Systeme = &kilos;
        drying.Nom = "Sechage";
        drying.Systeme = &tonnes;
    }
    void TearDown() override {
        categories.purge();
        species.purge();
        activities.purge();
    }

    CL_ItemParAtelier* line(CL_Vecteur<CL_ItemParAtelier>& into, CL_Item* item, std::vector<float> values) {
        auto* l = new CL_ItemParAtelier;
        l->Item = item;
        l->Valeurs = std::move(values);
        into.insNouveau(l);
        return l;
    }
    // Opening with false starts the file afresh, so one test can call this several times with the
    // same name and compare whole contents.
    std::string run(const std::function<void()>& write) {
        const std::string path = (folder.path() / "out.csv").string();
        EXPECT_TRUE(excel.Ouvrir(path, false));
        write();
        EXPECT_TRUE(excel.Fermer());
        return folder.read("out.csv");
    }

    TempFolder folder;
    CL_Excel excel;
    CL_Categorie cereals, inputs;
    CL_SystemeUnite tonnes, kilos;
    CL_Item wheat, seed, drying;
    CL_Vecteur<CL_Categorie> categories;
    CL_Vecteur<CL_Espece> species;
    CL_Vecteur<CL_Atelier> activities;
};

const std::string kDate = "\r\n\r\n\r\n01/02/2024 10:00:00;\r\n\r\n";

}  // namespace

TEST_F(DictionaryListings, ActivityWithEverySectionAndMorePhasesThanHeadingColumns) {
    CL_Atelier crop;
    crop.Nom = "Ble tendre";
    crop.Nature = 17;
    crop.NbPhase = 4;
    // Values print with two decimals in eight characters, so 7.5 becomes four blanks and 7.50, and
    // 1234.567 becomes one blank and 1234.57.
    line(crop.V_Produit, &wheat, {0, 7.5f, 8, 1234.567f});
    line(crop.V_Charge, &seed, {180, 0, 0, -2});
    CL_ItemParAtelier* product = crop.V_Produit[0];
    auto* driven = new CL_ItemParAtelier;
    driven->Charge = &drying;
    // With a product line set, the listing shows its name and unit after the charge's own unit;
    // the second charge below has none and gets a blank in both cells.
    driven->LigneProduit = product;
    driven->Valeurs = {1, 2, 3, 4};
    crop.V_ChargeVolume.insNouveau(driven);
    auto* undriven = new CL_ItemParAtelier;
    undriven->Charge = &drying;
    undriven->Valeurs = {0.5f};  // fewer values than phases: the rest are 0
    crop.V_ChargeVolume.insNouveau(undriven);
    line(crop.V_Externalite, &seed, {1, 1, 1, 1});

    const std::string path = (folder.path() / "out.csv").string();
    ASSERT_TRUE(excel.Ouvrir(path, false));
    EXPECT_TRUE(EcrireAtelier(excel, crop));
    EXPECT_FALSE(excel.isOpen());  // closed by the listing; the caller's close finds nothing
    EXPECT_TRUE(excel.Fermer());
    // Three phase headings stand over four value columns: for this nature the heading row stays at
    // Avant 1, 1, 2 and does not follow NbPhase, as the empty activity with a single phase also
    // shows for nature 15.
    EXPECT_EQ(folder.read("out.csv"),
              kDate + "Ble tendre;\r\n"
                      "\r\n;Nom;Categorie;Unit\xe9 Atelier;;Avant 1;1;2;\r\n"
                      "Produits\r\n"
                      " ;Ble;Cereales;t;;    0.00;    7.50;    8.00; 1234.57;\r\n"
                      "Charges\r\n"
                      " ;Semence;Intrants;kg;;  180.00;    0.00;    0.00;   -2.00;\r\n"
                      "Charges f(volume)\r\n"
                      " ;Sechage;t;Ble;t;    1.00;    2.00;    3.00;    4.00;\r\n"
                      " ;Sechage;t; ; ;    0.50;    0.00;    0.00;    0.00;\r\n"
                      "Externalit\xe9s\r\n"
                      " ;Semence;Intrants;kg;;    1.00;    1.00;    1.00;    1.00;\r\n");
}

TEST_F(DictionaryListings, ActivityWithoutLinesGivesItsHeadingsOnly) {
    CL_Atelier empty;
    empty.Nom = "Vide";
    empty.Nature = 15;
    empty.NbPhase = 1;
    const std::string path = (folder.path() / "out.csv").string();
    ASSERT_TRUE(excel.Ouvrir(path, true));  // appended: LF line ends
    EXPECT_TRUE(EcrireAtelier(excel, empty));
    // No Fermer is needed before reading, since EcrireAtelier has closed the file; without lines,
    // the section titles are left out too.
    EXPECT_EQ(folder.read("out.csv"), "\n\n\n01/02/2024 10:00:00;\n\nVide;\n\n;Nom;Categorie;Unit\xe9 Atelier;;Avant 1;1;2;\n");
}

// The phase headings of a perennial come from its species: one year alone, a longer
// phase "et +"; the last phase is always open-ended.
TEST_F(DictionaryListings, PerennialHeadingsFollowTheSpeciesPhases) {
    // In the second case the activity uses three phases of a species that has four, so the phase
    // from 5 ends at 6 and is one year alone; in the first case the species stops at 5, and the
    // same phase is open and reads "5 et +".
    struct Case {
        std::vector<int> starts;
        int phases;
        std::string cells;
    } cases[] = {
        {{1, 2, 5}, 3, "   1;   2 et +;   5 et +;"},
        {{1, 2, 5, 6}, 3, "   1;   2 et +;   5;"},
        {{0, 1, 2, 10}, 4, "   0;   1;   2 et +;  10 et +;"},
    };
    for (const Case& c : cases) {
        CL_Espece apple;
        for (size_t i = 0; i < c.starts.size(); ++i) apple.Phase[i] = c.starts[i];
        apple.NbPhase = static_cast<int>(c.starts.size());
        CL_Atelier orchard;
        orchard.Nom = "Verger";
        orchard.Nature = 16;
        orchard.Espece = &apple;
        orchard.NbPhase = c.phases;
        line(orchard.V_Produit, &wheat, std::vector<float>(static_cast<size_t>(c.phases), 2.0f));
        std::string expectedValues;
        for (int j = 0; j < c.phases; ++j) expectedValues += "    2.00;";
        const std::string text = run([&] { EcrireAtelier(excel, orchard); });
        EXPECT_EQ(text, kDate + "Verger;\r\n\r\n;Nom;Categorie;Unit\xe9 Atelier;;Avant 1;" + c.cells +
                            "\r\nProduits\r\n ;Ble;Cereales;t;;" + expectedValues + "\r\n")
            << c.cells;
    }
}

TEST_F(DictionaryListings, CategoriesAndSpeciesListTheirActivitiesInVectorOrder) {
    // Crops have no species and perennials no category (0); the dictionary numbers from 1.
    auto named = [](auto* e, const char* name, int no) {
        e->Nom = name;
        e->No = no;
        return e;
    };
    auto* c1 = named(new CL_Categorie, "Cultures", 1);
    // ins keeps the number set by hand; insNouveau would give 0 to the first one, and 0 stands for
    // no category or species in the activities.
    categories.ins(c1);
    categories.ins(named(new CL_Categorie, "Sans atelier", 2));
    species.ins(named(new CL_Espece, "Pommier", 1));
    auto* s2 = named(new CL_Espece, "Poirier", 2);
    species.ins(s2);
    auto add = [&](const char* name, int category, int kind) {
        auto* a = new CL_Atelier;
        a->Nom = name;
        a->NoCategorie = category;
        a->NoEspece = kind;
        activities.insNouveau(a);
    };
    // Crops and orchards alternate, so both lists have to pick their activities from between the
    // others; Orge before Ble tells vector order from alphabetical order.
    add("Orge", c1->No, 0);
    add("Verger bio", 0, s2->No);
    add("Ble", c1->No, 0);
    add("Verger", 0, s2->No);

    EXPECT_EQ(run([&] { EcrireCategoriesAtelier(excel, categories, activities); }),
              kDate + "Nom;Categorie;\r\nCultures;\r\n   ;Orge;\r\n   ;Ble;\r\nSans atelier;\r\n");
    EXPECT_EQ(run([&] { EcrireCategoriesEspece(excel, species, activities); }),
              kDate + "Nom;Categorie;\r\nPommier;\r\nPoirier;\r\n   ;Verger bio;\r\n   ;Verger;\r\n");
}

// A write that fails shows in the result, so the caller can say the file is incomplete.
TEST_F(DictionaryListings, ActivityOnAFullDeviceReportsTheFailure) {
    // On Linux /dev/full opens normally and refuses writes with a no-space error; where the device
    // is missing the test is skipped.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    CL_Atelier crop;
    crop.Nom = "Ble tendre";
    crop.Nature = 15;
    crop.NbPhase = 3;
    line(crop.V_Produit, &wheat, {1, 2, 3});
    ASSERT_TRUE(excel.Ouvrir("/dev/full", false));
    // Buffered output may fail only when it is flushed, so the result has to take in the closing
    // of the file as well; the file ends up closed even then.
    EXPECT_FALSE(EcrireAtelier(excel, crop));
    EXPECT_FALSE(excel.isOpen());
}
