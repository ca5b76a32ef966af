#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <filesystem>
#include <limits>
#include <string>

#include "support/temp_folder.h"
#include "forms/CL_Excel.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"

namespace {

// The farm table of a farm: a header, then one row per dictionary element.
class FarmTable : public ::testing::Test {
protected:
    void SetUp() override {
        programDataSet().reset();
        farm.No = 4;
        farm.Nom = "Ferme du Moulin";
        farm.NoVariante = 2;
        farm.NbVariante = 3;
        farm.EstVariante = 1;
        for (int k = 0; k < 11; ++k) balance[k] = 1000.0f * k + 0.125f;
        for (int k = 0; k < 10; ++k) wheat[k] = -2.5f * k;
        element(51, -1, 0, 3, "Stocks", "", "Bilan", balance);
        element(0, 2, 0, 7, "Blé", "Céréales", "Produits", wheat);
        element(19, 1, 0, 5, "Marge/ha", "Economie", "Indicateurs", nullptr);  // not bound
    }
    void TearDown() override {
        excel.Fermer();
        programDataSet().reset();
    }

    void element(int nature, int categ, int code2, int no, const char* nom, const char* cat, const char* poste,
                 float* values) {
        auto* e = new CL_Elt;
        e->Nature = nature;
        e->NoCateg = categ;
        e->Code2 = code2;
        e->NoItemElt = no;
        e->Nom = nom;
        e->NomCat = cat;
        e->NomPoste = poste;
        e->Valeur = values;
        V_Elt.insNouveau(e);
    }
    CL_Categorie* kind(const char* nom) {
        auto* c = new CL_Categorie;
        c->Nom = nom;
        V_CatTypeZone.insNouveau(c);
        return c;
    }
    CL_Item* value(CL_Categorie* k, const char* nom, int no) {
        auto* v = new CL_Item;
        v->Nom = nom;
        v->Categorie = k;
        V_TypeZone.insNouveau(v);
        v->No = no;
        return v;
    }
    std::string write() {
        EXPECT_TRUE(excel.Ouvrir(path, false));
        excel.EcrireEnteteTableurAgri(programDataSet());
        excel.EcrireTableurAgri(farm, programDataSet());
        EXPECT_TRUE(excel.Fermer());
        return folder.read("table.csv");
    }

    TempFolder folder;
    std::string path = (folder.path() / "table.csv").string();
    CL_Excel excel;
    CL_Agriculteur farm;
    float balance[11];
    float wheat[10];
};

TEST_F(FarmTable, WithoutClassificationKinds) {
    EXPECT_EQ(write(),
              "NoAgri;NomAgri;N°Variante;NbVariante;EstVariante;"
              "N°Famille;N°Categorie;N°Type;N°Item;Nom;NomCat;NomFamille\r\n"
              "4;  Ferme du Moulin; 2;   3;  1;  51;  -1;   0;   3;Stocks;;Bilan;"
              "  0.12;1000.12;2000.12;3000.12;4000.12;5000.12;6000.12;7000.12;8000.12;9000.12;10000.12;\r\n"
              "4;  Ferme du Moulin; 2;   3;  1;   0;   2;   0;   7;Blé;Céréales;Produits;"
              "  0.00; -2.50; -5.00; -7.50;-10.00;-12.50;-15.00;-17.50;-20.00;-22.50;\r\n"
              "4;  Ferme du Moulin; 2;   3;  1;  19;   1;   0;   5;Marge/ha;Economie;Indicateurs;\r\n");
}

TEST_F(FarmTable, AMissingClassificationKindKeepsTheColumnsAligned) {
    CL_Categorie* region = kind("Région");
    CL_Categorie* size = kind("Taille");
    kind("Statut");
    value(region, "Nord", 12);
    CL_Item* big = value(size, "Grande", 3);
    CL_Item* small = value(size, "Petite", 4);
    farm.LstCritere = {big, small};  // no region, two sizes: the first counts, no status
    farm.EstVariante = 0;
    const std::string text = write();
    const std::string header =
        "NoAgri;NomAgri; Région; N°Critere;  Taille; N°Critere;  Statut; N°Critere; "
        "N°Variante;NbVariante;EstVariante;N°Famille;N°Categorie;N°Type;N°Item;Nom;NomCat;NomFamille\r\n";
    ASSERT_EQ(text.substr(0, header.size()), header);
    const std::string firstRow = text.substr(header.size(), text.find("\r\n", header.size()) - header.size());
    EXPECT_EQ(firstRow.substr(0, firstRow.find("  51;")),
              "4;  Ferme du Moulin; ; ;Grande;    3;  ; ; 2;   3;  0;");
    // As many fields before the element's nature as the header has before N°Famille.
    auto fieldsBefore = [](const std::string& line, const std::string& mark) {
        const std::string head = line.substr(0, line.find(mark));
        return std::count(head.begin(), head.end(), ';');
    };
    EXPECT_EQ(fieldsBefore(header, "N°Famille"), fieldsBefore(firstRow, "  51;"));
}

TEST_F(FarmTable, NumbersTakeAPointWhateverTheLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // A desktop in a language with a decimal comma (where one is installed).
    for (const char* name : {"fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    const std::string text = write();
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_NE(text.find(";  0.12;1000.12;"), std::string::npos);
    EXPECT_EQ(text.find(",12"), std::string::npos);
}

// No cell of the table holds an infinity or a NaN: such a figure counts 0.
TEST_F(FarmTable, AFigureThatIsNoNumberIsWrittenAsZero) {
    wheat[1] = std::numeric_limits<float>::infinity();
    wheat[2] = std::numeric_limits<float>::quiet_NaN();
    wheat[3] = -std::numeric_limits<float>::infinity();
    const std::string text = write();
    EXPECT_NE(text.find("Produits;  0.00;  0.00;  0.00;  0.00;-10.00;"), std::string::npos) << text;
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(lower.find("inf"), std::string::npos);
    EXPECT_EQ(lower.find("nan"), std::string::npos);
}

TEST_F(FarmTable, NothingWithoutAnOpenFile) {
    excel.EcrireEnteteTableurAgri(programDataSet());
    excel.EcrireTableurAgri(farm, programDataSet());
    EXPECT_TRUE(excel.Fermer());
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
