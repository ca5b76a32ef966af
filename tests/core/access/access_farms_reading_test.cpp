#include <string>
#include <vector>

#include "access_farms_tables.h"

#include "calc/CL_Compil.h"
#include "farm/long_series.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Espece.h"
#include "model/CL_Formule.h"
#include "model/CL_Item.h"
#include "model/CL_Tva.h"

namespace {

class FarmReading : public FarmTablesTest {
protected:
    CL_Agriculteur& farmNo(int no) {
        CL_Agriculteur* f = imported.V_Agriculteur.trouve(no);
        EXPECT_NE(f, nullptr) << no;
        return *f;
    }
    static std::vector<int> numbers(const OwnedList<EntreeVariante>* list) {
        std::vector<int> out;
        if (list)
            for (const EntreeVariante* e : *list) out.push_back(e->Agri ? e->No : -100 + e->No);
        return out;
    }
};

// Links are made once every farm exists: a variant of a variant read before its
// parent is in its direct parent's list only; a 30-year series gets its head and
// its two elements in every member's own list, a decade without a row the form of
// a slot not made; an element made on a variant gets its slot, variant flag and
// parent without entering the parent's list of variants.
TEST_F(FarmReading, VariantsAndSeriesAreLinkedWhateverTheRowOrder) {
    exec("INSERT INTO Agri VALUES (1, 111, 'C', 2, NULL, 0, 10, 2020, NULL)");
    exec("INSERT INTO Agri VALUES (2, 11, 'B', 0, NULL, 0, 10, 2020, 'b')");
    exec("INSERT INTO Agri VALUES (0, 1, 'A', NULL, NULL, 0, 10, 2020, 'a')");
    exec("INSERT INTO Agri VALUES (3, 1, 'D', NULL, NULL, 0, 30, 2021, NULL)");
    exec("INSERT INTO Agri VALUES (4, NULL, NULL, NULL, 3, 1, 30, 2021, NULL)");
    exec("INSERT INTO Agri VALUES (5, NULL, NULL, NULL, 3, 2, 30, 2021, NULL)");
    exec("INSERT INTO Agri VALUES (6, 1, 'E', NULL, NULL, 0, 40, 2022, NULL)");
    exec("INSERT INTO Agri VALUES (7, 12, NULL, 0, 6, 2, 40, 2022, NULL)");
    EXPECT_TRUE(read("LireR_Agri").empty());

    ASSERT_EQ(imported.V_Agriculteur.Nbelt, 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(imported.V_Agriculteur[i]->No, i);
    EXPECT_EQ(numbers(&farmNo(0).LstVariante), std::vector<int>{2});
    EXPECT_EQ(numbers(&farmNo(2).LstVariante), std::vector<int>{1});
    EXPECT_EQ(farmNo(1).AgriPere, &farmNo(2));
    EXPECT_EQ(farmNo(1).NoVariante, 111);
    EXPECT_EQ(farmNo(2).AgriPere, &farmNo(0));
    EXPECT_EQ(farmNo(0).EstVariante, 0);
    EXPECT_EQ(farmNo(2).Notes, "b");

    const std::vector<int> series{3, 4, 5};
    for (int no : {3, 4, 5}) EXPECT_EQ(numbers(farmNo(no).LstSerie), series) << no;
    EXPECT_NE(farmNo(4).LstSerie, farmNo(3).LstSerie);
    EXPECT_EQ(farmNo(5).EstSerie, 1);
    EXPECT_EQ(farmNo(5).NoSerie, 2);
    EXPECT_EQ(farmNo(5).Nom, "");

    // Decades 1 and 3 of the 40-year series have no row.
    const int notMade = -100 + tarvel::farm::kNoSeriesFarm;
    EXPECT_EQ(numbers(farmNo(6).LstSerie), (std::vector<int>{6, notMade, 7, notMade}));
    EXPECT_EQ(farmNo(7).EstSerie, 1);
    EXPECT_EQ(farmNo(7).EstVariante, 1);
    EXPECT_EQ(farmNo(7).AgriPere, &farmNo(0));
    EXPECT_EQ(farmNo(7).NoVariante, 12);
    EXPECT_EQ(numbers(&farmNo(0).LstVariante), std::vector<int>{2});
    EXPECT_EQ(numbers(farmNo(7).LstSerie), numbers(farmNo(6).LstSerie));
    EXPECT_EQ(farmNo(3).DefSim->No, 3);
    EXPECT_EQ(imported.V_AgriDefSim.Nbelt, 8);
}

// A farm read takes the fixed-asset rate of the data read for its small equipment,
// not the program's, which an import replaces.
TEST_F(FarmReading, SmallEquipmentTakesTheRateOfTheDataRead) {
    auto* rate = new CL_Tva;
    rate->No = 2;
    imported.V_Tva.ins(rate);
    imported.TvaImmo = rate;
    exec("INSERT INTO Agri VALUES (0, 1, 'A', NULL, NULL, 0, 10, 2020, NULL)");
    read("LireR_Agri");
    EXPECT_EQ(farmNo(0).PetitMaterielItem->Tva, rate);
    EXPECT_EQ(farmNo(0).PetitMaterielItem->NoTva, 2);
}

// Rows naming what does not exist are reported and leave the farms whole.
TEST_F(FarmReading, BrokenFarmLinksAreReported) {
    exec("INSERT INTO Agri VALUES (0, 1, 'A', 9, NULL, 0, 10, 2020, NULL)");
    exec("INSERT INTO Agri VALUES (1, 1, 'B', NULL, NULL, 0, 20, 2020, NULL)");
    exec("INSERT INTO Agri VALUES (2, NULL, NULL, NULL, 1, 5, 20, 2020, NULL)");
    EXPECT_EQ(read("LireR_Agri").size(), 2u);
    EXPECT_EQ(farmNo(0).EstVariante, 0);
    EXPECT_EQ(numbers(farmNo(1).LstSerie), (std::vector<int>{1, -100 + tarvel::farm::kNoSeriesFarm}));
}

// Planting lines take their NoItem as number; perennials the species of their
// activity; an empty year column reads 0; lines come in activity order.
TEST_F(FarmReading, ActivityLinesKeepTheirNumbers) {
    imported.V_Agriculteur.ins(new CL_Agriculteur);
    auto* species = new CL_Espece;
    species->No = 3;
    imported.V_Espece.ins(species);
    auto* orchard = new CL_Atelier;
    orchard->No = 8;
    orchard->Espece = species;
    imported.V_Perenne.ins(orchard);
    auto* crop = new CL_Atelier;
    crop->No = 2;
    imported.V_Culture.ins(crop);
    exec("INSERT INTO Agri_Perenne VALUES (0, 5, 3, 8, 2015, 2040, 2.5)");
    exec("INSERT INTO Agri_Perenne VALUES (0, 7, 3, 9, 2016, 2041, 1.5)");
    exec("INSERT INTO Agri_Vivrier VALUES (0, 4, 4, 1, 2019, 3, 0.5)");
    exec("INSERT INTO Agri_Assol (NoAgri, NoItem, IdAteliers, NoAteSousCateg, An1, An3) VALUES (0, 6, 1, 5, 1, 3)");
    exec("INSERT INTO Agri_Assol (NoAgri, NoItem, IdAteliers, NoAteSousCateg, An1, An10) VALUES (0, 1, 1, 2, 4, 9)");
    EXPECT_EQ(read("R_Agri_Perenne").size(), 1u);  // activity 9 is missing
    EXPECT_TRUE(read("R_Agri_Vivrier").size() == 1u);
    EXPECT_TRUE(read("R_Agri_Assol").empty());
    const CL_Agriculteur& f = *imported.V_Agriculteur[0];
    ASSERT_EQ(f.LesPerennes.Nbelt, 2);
    EXPECT_EQ(f.LesPerennes[0]->No, 5);
    EXPECT_EQ(f.LesPerennes[0]->Atelier, orchard);
    EXPECT_EQ(f.LesPerennes[0]->Espece, species);
    EXPECT_EQ(f.LesPerennes[0]->NoEspece, 3);
    EXPECT_EQ(f.LesPerennes[0]->AnArr, 2040);
    EXPECT_FLOAT_EQ(f.LesPerennes[0]->Surface, 2.5f);
    EXPECT_EQ(f.LesPerennes[1]->No, 7);
    EXPECT_EQ(f.LesPerennes[1]->Atelier, nullptr);
    ASSERT_EQ(f.LesVivriers.Nbelt, 1);
    EXPECT_EQ(f.LesVivriers[0]->No, 4);
    EXPECT_EQ(f.LesVivriers[0]->AnArr, 3);
    ASSERT_EQ(f.Assolement.Nbelt, 2);
    EXPECT_EQ(f.Assolement[0]->No, 1);
    EXPECT_EQ(f.Assolement[0]->Atelier, crop);
    EXPECT_FLOAT_EQ(f.Assolement[0]->Valeur[9], 9.0f);
    EXPECT_EQ(f.Assolement[1]->NoAtelier, 5);
    EXPECT_EQ(f.Assolement[1]->Atelier, nullptr);
    EXPECT_FLOAT_EQ(f.Assolement[1]->Valeur[1], 0.0f);
    EXPECT_FLOAT_EQ(f.Assolement[1]->Valeur[2], 3.0f);
}

// A formula without node rows gets its values as one-node programs; a NULL node
// value reads 0; years without rows keep no program. Formulas come back in the
// order of their rank, whatever their items.
TEST_F(FarmReading, FormulaProgramsComeFromTheirNodeRows) {
    imported.V_Agriculteur.ins(new CL_Agriculteur);
    exec("INSERT INTO Agri_Formule (NoAgri, NoFormule, IdDefinitions, IdList, NoItem, Origine, An1, An2) "
         "VALUES (0, 0, 1, 1, 4, 67, 1.5, 2.5)");
    exec("INSERT INTO Agri_Formule (NoAgri, NoFormule, IdDefinitions, IdList, NoItem, Origine, An1) "
         "VALUES (0, 1, 1, 1, 2, 32, 7)");
    exec("INSERT INTO Agri_FormuleArbre VALUES (0, 1, 1, 1, 2, 3, 2, 1, 301, -1, -1, -1, NULL, 302, 0)");
    exec("INSERT INTO Agri_FormuleArbre VALUES (0, 1, 1, 1, 2, 3, 2, 0, 301, -1, -1, -1, 8, 302, 0)");
    EXPECT_TRUE(read("R_Agri_FormuleProduit").empty());
    const CL_Vecteur<CL_Formule>& formulas = imported.V_Agriculteur[0]->LesProduits;
    ASSERT_EQ(formulas.Nbelt, 2);
    const CL_Formule& byItem2 = *formulas[1];
    EXPECT_EQ(byItem2.No, 2);
    EXPECT_EQ(byItem2.Nature, 0);
    EXPECT_EQ(byItem2.Origine, ' ');
    for (int y = 0; y < 10; ++y) EXPECT_EQ(byItem2.Prog[y] != nullptr, y == 3) << y;
    ASSERT_EQ(byItem2.Prog[3]->Arbre->BrancheX, 2);
    EXPECT_FLOAT_EQ(byItem2.Prog[3]->Arbre->Nodes[0].valeur, 8.0f);
    EXPECT_FLOAT_EQ(byItem2.Prog[3]->Arbre->Nodes[1].valeur, 0.0f);
    const CL_Formule& byItem4 = *formulas[0];
    EXPECT_EQ(byItem4.No, 4);
    EXPECT_EQ(byItem4.Origine, 'C');
    for (int y = 0; y < 10; ++y) {
        ASSERT_NE(byItem4.Prog[y], nullptr) << y;
        ASSERT_EQ(byItem4.Prog[y]->Arbre->BrancheX, 1);
        EXPECT_EQ(byItem4.Prog[y]->Arbre->Nodes[0].code, 301);
        EXPECT_FLOAT_EQ(byItem4.Prog[y]->Arbre->Nodes[0].valeur, byItem4.Valeur[y]);
    }
    EXPECT_FLOAT_EQ(byItem4.Valeur[1], 2.5f);
    for (int y = 1; y < 10; ++y) EXPECT_NE(byItem4.Prog[y], byItem4.Prog[0]);
}

// A formula's node rows make a tree checked as it is read: one as deep as it is
// long (100 000 nodes, each adding the one before) comes in and computes; one that
// would print without end, one with a gap in its numbers or a node reading itself
// refuses the database, the farm, the item and the year named.
TEST_F(FarmReading, FormulaTreesAreCheckedAsTheyAreRead) {
    auto farm = [this] {
        imported.V_Agriculteur.purge();
        auto* f = new CL_Agriculteur;
        f->Nom = "Moulin";
        f->DefSim->An_0 = 2024;
        imported.V_Agriculteur.ins(f);
        auto* orge = new CL_Item;
        orge->No = 2;
        orge->Nom = "Orge";
        imported.V_Produit.purge();
        imported.V_Produit.ins(orge);
        for (const char* table : {"Agri_Formule", "Agri_FormuleArbre"}) exec(std::string("DELETE FROM ") + table);
        exec("INSERT INTO Agri_Formule (NoAgri, NoFormule, IdDefinitions, IdList, NoItem) VALUES (0, 0, 1, 1, 2)");
    };
    // Nodes 0 to n - 1 of year 3 (2027): the first the number 1, node k the operator code over operands
    // a(k) and b(k), written as SQL of k.
    auto nodes = [this](int n, int code, const std::string& a, const std::string& b, int announced = -1) {
        exec("WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < " + std::to_string(n - 1) +
             ") INSERT INTO Agri_FormuleArbre (NoAgri, NoFormule, IdDefinitions, IdList, NoItem, NoAn, nbrBranche, "
             "noBranche, code, arg1, arg2, arg3, valeur, type, dateBranche) SELECT 0, 0, 1, 1, 2, 3, " +
             std::to_string(announced < 0 ? n : announced) + ", k, CASE WHEN k = 0 THEN 301 ELSE " +
             std::to_string(code) + " END, CASE WHEN k = 0 THEN -1 ELSE " + a + " END, CASE WHEN k = 0 THEN -1 ELSE " +
             b + " END, -1, CASE WHEN k = 0 THEN 1 ELSE NULL END, 302, 0 FROM n");
    };
    auto failure = [this] {
        tarvel::access::ImportRun run(imported, db, log);
        for (const auto& r : tarvel::access::farmSteps().readers)
            if (r.id == "R_Agri_FormuleProduit") r.read(run);
        return run.failure;
    };

    farm();
    nodes(100000, '+', "k - 1", "0");
    EXPECT_EQ(failure(), "");
    const CL_Formule& chain = *imported.V_Agriculteur[0]->LesProduits[0];
    ASSERT_NE(chain.Prog[3], nullptr);
    ASSERT_EQ(chain.Prog[3]->Arbre->BrancheX, 100000);
    CL_Compil& compiler = attachCompiler(imported);
    float values[10] = {};
    EXPECT_TRUE(compiler.Calcul(chain.Prog[3], 3, 4, values));
    EXPECT_EQ(values[3], 100000.0f);

    const std::string named = "formule de Moulin, Orge, 2027 : ";
    const struct {
        const char* what;
        int count, code;
        std::string a, b;
        int announced;
        std::string message;
    } cases[] = {
        {"each node the one before twice", 64, '+', "k - 1", "k - 1", -1,
         named + "son texte \xE9" "crirait plus de 1000000 termes"},
        {"a node reading itself", 3, '+', "k", "0", -1,
         named + "le noeud 1 lit le noeud 1, qui ne le pr\xE9" "c\xE8" "de pas"},
        {"a node reading the one after it", 3, '*', "k + 1", "0", -1,
         named + "le noeud 1 lit le noeud 2, qui ne le pr\xE9" "c\xE8" "de pas"},
        {"more nodes announced than given", 2, '+', "0", "0", 3, named + "3 noeuds de formule annonc\xE9s, 2 donn\xE9s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        farm();
        nodes(c.count, c.code, c.a, c.b, c.announced);
        EXPECT_EQ(failure(), c.message);
    }
    // A gap in the numbers: the root would have been the comparison after it.
    farm();
    nodes(2, '<', "0", "0");
    exec("UPDATE Agri_FormuleArbre SET noBranche = 2 WHERE noBranche = 1");
    EXPECT_EQ(failure(), named + "noeuds de formule mal num\xE9rot\xE9s, de 0 et sans trou (num\xE9ro 1)");
}

// A conditional formula evaluates as before once read back: its network travels
// with its nodes, each year with a program of its own.
TEST_F(FarmReading, AConditionalFormulaEvaluatesAsBefore) {
    attachCompiler(data);
    auto* f = new CL_Agriculteur;
    data.V_Agriculteur.ins(f);
    auto* item = new CL_Item;
    item->No = 3;
    data.V_Chstruct.ins(item);
    auto* formula = new CL_Formule;
    formula->No = 3;
    formula->Item = item;
    formula->Nature = 9;
    CL_Prog* p = data.Compilateur->takeProgram("SI (N < 3) 1 SINONSI (N < 6) 2 SINON 3");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->Reseau, nullptr);
    for (int y = 0; y < 10; ++y) formula->Prog[y] = p;
    f->LesChargesStruct.ins(formula);
    write("EcrireAgriFormuleCHSTRUCT");
    imported.V_Agriculteur.ins(new CL_Agriculteur);
    EXPECT_TRUE(read("R_Agri_FormuleChStruct").empty());
    const CL_Formule& back = *imported.V_Agriculteur[0]->LesChargesStruct[0];

    float before[10] = {}, after[10] = {};
    ASSERT_TRUE(data.Compilateur->Calcul(p, 0, 10, before));
    for (int y = 0; y < 10; ++y) {
        ASSERT_NE(back.Prog[y], nullptr);
        ASSERT_NE(back.Prog[y]->Reseau, nullptr) << y;
        float one[10] = {};
        ASSERT_TRUE(data.Compilateur->Calcul(back.Prog[y], y, y + 1, one));
        after[y] = one[y];
    }
    for (int y = 0; y < 10; ++y) EXPECT_FLOAT_EQ(after[y], before[y]) << y;
    EXPECT_FLOAT_EQ(before[0], 1.0f);
    EXPECT_FLOAT_EQ(before[4], 2.0f);
    EXPECT_FLOAT_EQ(before[9], 3.0f);
}

// A classification value the list lacks leaves no entry; the values come back by
// category and number.
TEST_F(FarmReading, CriteriaComeBackOrderedAndKnownOnly) {
    imported.V_Agriculteur.ins(new CL_Agriculteur);
    for (auto [no, cat] : {std::pair{5, 1}, std::pair{2, 1}, std::pair{8, 0}}) {
        auto* v = new CL_Item;
        v->No = no;
        v->NoCategorie = cat;
        imported.V_TypeZone.ins(v);
        exec("INSERT INTO Def_Critere VALUES (" + std::to_string(cat) + ", 13, " + std::to_string(no) + ", 'v')");
    }
    exec("INSERT INTO Def_Critere VALUES (0, 13, 9, 'gone')");
    for (int no : {5, 9, 2, 8, 11}) exec("INSERT INTO Agri_Critere VALUES (0, " + std::to_string(no) + ")");
    EXPECT_EQ(read("LireR_Agri_Critere").size(), 1u);  // 9; 11 is not in Def_Critere
    std::vector<int> got;
    for (const CL_Item* v : imported.V_Agriculteur[0]->LstCritere) got.push_back(v->No);
    EXPECT_EQ(got, (std::vector<int>{8, 2, 5}));
}

}  // namespace
