#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "forms/CL_Excel.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

namespace {

class CsvWriter : public ::testing::Test {
protected:
    void SetUp() override {
        programDataSet().reset();
        excel.dateTime = [] { return std::string("01/02/2024 10:00:00"); };
    }
    void TearDown() override {
        excel.Fermer();
        AgriEnCours = nullptr;
        programDataSet().reset();
    }
    std::string path(const char* name = "out.csv") const { return (folder.path() / name).string(); }
    std::string written(const char* name = "out.csv") const { return folder.read(name); }

    TempFolder folder;
    CL_Excel excel;
};

CellTable sampleGrid() {
    CellTable g(5, 4);
    const char* rows[4][5] = {
        {"", "", "Nom", "2024", "Unité"},
        {"1", "", "Blé", "1 234,56", "0,5"},
        {"2", "", "", "", ""},  // blank from column 1 on: left out
        {"3", "", "   ", "-12", "12 ha"},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) g.setCell(c, r, rows[r][c]);
    return g;
}

}  // namespace

TEST_F(CsvWriter, GridWithoutFarmHasNoHeadingAndRewritesLeadingDigits) {
    ASSERT_TRUE(excel.Ouvrir(path(), false));
    excel.EcrireGrille(sampleGrid(), "Produits", true, programDataSet());
    ASSERT_TRUE(excel.Fermer());
    EXPECT_EQ(written(),
              "\r\n\r\nProduits\r\n"
              "Nom;2024;Unité;\r\n"
              "Blé;1234.56;0,5;\r\n"
              "  ;-12;12;\r\n"
              "\r\n");
}

TEST_F(CsvWriter, AllColumnsWhenNotSkipped) {
    CellTable g(2, 3);
    g.setCell(0, 0, "A");
    g.setCell(1, 0, "");
    g.setCell(0, 1, "only column 0");  // blank from column 1 on: not written
    g.setCell(1, 2, "1.5.2");          // not a number: unchanged
    ASSERT_TRUE(excel.Ouvrir(path(), false));
    excel.EcrireGrille(g, "", false, programDataSet());
    excel.Fermer();
    EXPECT_EQ(written(), "\r\n\r\nA;;\r\n  ;1.5.2;\r\n\r\n");
}

TEST_F(CsvWriter, BlankRowsOnly) {
    CellTable g(3, 3);
    g.setCell(2, 0, "Nom");
    ASSERT_TRUE(excel.Ouvrir(path(), false));
    excel.EcrireGrille(g, "T", true, programDataSet());
    excel.Fermer();
    EXPECT_EQ(written(), "\r\n\r\nT\r\nNom;\r\n\r\n");
}

TEST_F(CsvWriter, AppendingUsesLineFeedsAfterAResetFile) {
    ASSERT_TRUE(excel.Ouvrir(path(), false));
    excel.EcrireTitre(1, "first");
    excel.Fermer();
    ASSERT_TRUE(excel.Ouvrir(path(), true));
    excel.EcrireTitre(0, "second");
    excel.Fermer();
    EXPECT_EQ(written(), "   ;first;\r\nsecond;\n");
}

TEST_F(CsvWriter, RowWriters) {
    float v[11] = {1, -2.5f, 0, 1234.567f, 5, 6, 7, 8, 9, 10, 11};
    ASSERT_TRUE(excel.Ouvrir(path(), true));
    excel.EcritLigneAnnees(2, 2020);
    excel.EcritLigneIndent(1, "", 4, v);
    excel.EcritLigneValeurs(0, "x", nullptr);
    excel.EcritLigneNValeurs(0, "n", v, 10);
    excel.EcrireBlancs(3, 1);
    excel.Fermer();
    std::string values = "    1.00;   -2.50;    0.00; 1234.57;    5.00;    6.00;    7.00;    8.00;    9.00;   10.00;";
    EXPECT_EQ(written(), "   ;   ;2020;2021;2022;2023;2024;2025;2026;2027;2028;2029;\n"
                         "   ;  ;   ;   ;" + values + "\n"
                         "x;\n"
                         "n;   ;" + values + "\n");
}

TEST_F(CsvWriter, FarmHeadingOfTheCurrentFarm) {
    auto* kind1 = new CL_Categorie;
    kind1->No = 1;
    kind1->Nom = "Region";
    auto* kind2 = new CL_Categorie;
    kind2->No = 2;
    kind2->Nom = "Taille";
    V_CatTypeZone.ins(kind1);
    V_CatTypeZone.ins(kind2);
    CL_Item value;
    value.Nom = "Nord";
    value.Categorie = kind1;
    value.NoCategorie = 1;
    CL_Tendance scen;
    scen.Nom = "Sec";

    CL_Agriculteur farm;
    farm.Nom = "Dupont";
    farm.NoVariante = 3;
    farm.LstCritere.push_back(&value);
    farm.DefSim->ScenQProd = &scen;
    AgriEnCours = &farm;

    CellTable g(3, 1);
    g.setCell(2, 0, "Nom");
    ASSERT_TRUE(excel.Ouvrir(path(), true));
    excel.EcrireGrille(g, "", true, programDataSet());
    excel.Fermer();
    EXPECT_EQ(written(), "\n\n\n\n\n01/02/2024 10:00:00;\n\n"
                         "Agriculteur;Dupont;\n"
                         "N° Variante;3\n"
                         "Critères;Region;Taille;\n"
                         " ;Nord; ;\n"
                         "Alea Rendement;     Sec;\n\n"
                         "Nom;\n\n");
}

TEST_F(CsvWriter, OpeningFailsInAMissingFolder) {
    EXPECT_FALSE(excel.Ouvrir((folder.path() / "none" / "x.csv").string(), false));
    EXPECT_FALSE(excel.isOpen());
    EXPECT_FALSE(excel.Ouvrir("", true));
    EXPECT_TRUE(excel.Fermer());  // nothing open
    excel.EcrireTitre(0, "lost");  // writes nothing, fails nothing
}

TEST(CsvNumbers, GridNumberForm) {
    EXPECT_EQ(CL_Excel::gridNumber(1234.5), "1234.5");
    EXPECT_EQ(CL_Excel::gridNumber(12), "12");
    EXPECT_EQ(CL_Excel::gridNumber(1234.56), "1234.56");
    EXPECT_EQ(CL_Excel::gridNumber(12000000), "12000000");
}
