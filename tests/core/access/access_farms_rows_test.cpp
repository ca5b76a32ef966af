#include <cstring>
#include <string>
#include <vector>

#include "access_farms_tables.h"

#include "farm/long_series.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Espece.h"
#include "model/CL_Formule.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/CL_Tendance.h"
#include "model/program_parts.h"

namespace {

using Rows = std::vector<std::string>;

class FarmRows : public FarmTablesTest {
protected:
    CL_Agriculteur* farm(int no, const char* name, int years = 10) {
        auto* f = new CL_Agriculteur;
        f->No = no;
        f->Nom = name;
        f->DefSim->An_0 = 2020;
        f->DefSim->NbAnSim = years;
        data.V_Agriculteur.ins(f);
        return f;
    }
    static void makeVariant(CL_Agriculteur& v, CL_Agriculteur& parent, int number) {
        v.EstVariante = 1;
        v.AgriPere = &parent;
        v.NoVariante = number;
        parent.LstVariante.add(new EntreeVariante(v.No, &v));
    }
    // A series list of `years`/10 slots, the head first, the others not made.
    static void makeSeries(CL_Agriculteur& head, int years) { tarvel::farm::CreerSerie(head, years); }
    static void makeElement(CL_Agriculteur& head, int slot, CL_Agriculteur& e) {
        EntreeVariante& entry = *(*head.LstSerie)[slot];
        entry.No = e.No;
        entry.Agri = &e;
        e.EstSerie = 1;
        e.NoSerie = slot;
    }
};

// Plain farms first, then variants each after its parent (the variant of a variant
// waits for its parent, later in the vector, and comes after the next variant), then the series elements; a decade
// not made writes no row; an element made on a variant names both; an empty OrVar
// or OrSerie is NULL, since farm 0 is a real farm; an element keeps its own name. The
// keys are on: every row goes in.
TEST_F(FarmRows, AgriRowsComeInThreePassesWithTheirLinks) {
    exec("PRAGMA foreign_keys = ON");
    CL_Agriculteur* a = farm(0, "A");
    CL_Agriculteur* c = farm(2, "C");
    CL_Agriculteur* b = farm(1, "B");
    CL_Agriculteur* d = farm(3, "D", 30);
    CL_Agriculteur* d1 = farm(4, "D", 30);
    CL_Agriculteur* e = farm(5, "E", 20);
    CL_Agriculteur* e1 = farm(6, "E", 20);
    a->Notes = "notes \xE9";
    makeVariant(*b, *a, 11);
    makeVariant(*c, *b, 111);
    makeVariant(*e, *a, 12);
    makeSeries(*d, 30);
    makeElement(*d, 1, *d1);  // slot 2 not made
    makeSeries(*e, 20);
    makeElement(*e, 1, *e1);
    e1->EstVariante = 1;
    e1->AgriPere = a;
    e1->NoVariante = 12;
    d1->DefSim->An_0 = 2030;

    write("EcrireAgri");
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(rows("SELECT IdAgri, NoVariante, Nom, OrVar, OrSerie, NoSerie, NbAnSim, An_0, Notes FROM Agri "
                   "ORDER BY rowid"),
              (Rows{"0|1|A|-|-|0|10|2020|notes \xC3\xA9", "3|1|D|-|-|0|30|2020|", "1|11|B|0|-|0|10|2020|",
                    "5|12|E|0|-|0|20|2020|", "2|111|C|1|-|0|10|2020|", "4|-|D|-|3|1|30|2020|",
                    "6|12|E|0|5|1|20|2020|"}));
}

// Each year's node array, a year that shares its program with others writing the
// same nodes under its own NoAn; a value of 0 or of the undefined value goes as NULL;
// the network of a formula with conditions goes into Agri_FormuleReseau.
TEST_F(FarmRows, FormulaNodeRowsMatchTablesWorkedOutByHand) {
    CL_Agriculteur* f = farm(0, "A");
    auto item = [](CL_Vecteur<CL_Item>& v, int no) {
        auto* i = new CL_Item;
        i->No = no;
        v.ins(i);
        return i;
    };
    // Given as values: one number node per year.
    auto* plain = new CL_Formule;
    plain->Item = item(data.V_Produit, 7);
    plain->No = 7;
    for (int y = 0; y < 10; ++y) {
        plain->Valeur[y] = 2.0f * static_cast<float>(y);
        plain->Prog[y] = tarvel::model::numberProgram(plain->Valeur[y]).release();
    }
    f->LesProduits.ins(plain);
    // Shared by years 0 and 1: 4 + undefined; no program in the other years.
    auto* shared = new CL_Formule;
    shared->Item = item(data.V_Charge, 3);
    shared->No = 3;
    shared->Origine = 'C';
    auto* p = new CL_Prog;
    p->Arbre = new CL_Arbre(3, 1);
    p->Arbre->addNode({301, {-1, -1, -1}, 4.0f, 302, 0});
    p->Arbre->addNode({301, {-1, -1, -1}, 1e20f, 302, 0});
    p->Arbre->addNode({'+', {0, 1, -1}, 0.0f, 302, 0});
    shared->Prog[0] = shared->Prog[1] = p;
    f->LesCharges.ins(shared);
    // Conditional, in year 9 only: if node 0 then node 1 else node 2.
    auto* conditional = new CL_Formule;
    conditional->Item = item(data.V_Chstruct, 5);
    conditional->No = 5;
    auto* q = new CL_Prog;
    q->Arbre = new CL_Arbre(3, 1);
    q->Arbre->addNode({310, {9, 1, 2}, 0.0f, 303, -1});
    q->Arbre->addNode({301, {-1, -1, -1}, 1.5f, 302, 0});
    q->Arbre->addNode({301, {-1, -1, -1}, -2.5f, 302, 0});
    q->Reseau = new CL_Reseau(3, 1);
    q->Reseau->addCell({322, 0, 1, 2});
    q->Reseau->addCell({302, 1, -1, -1});
    q->Reseau->addCell({302, 2, -1, -1});
    conditional->Prog[9] = q;
    f->LesChargesStruct.ins(conditional);

    for (const char* id : {"EcrireAgriFormulePRODUIT", "EcrireAgriFormuleCHARGE", "EcrireAgriFormuleCHSTRUCT"})
        write(id);
    EXPECT_EQ(rows("SELECT NoAgri, NoFormule, IdDefinitions, IdList, NoItem, Origine, An1, An2, An10 "
                   "FROM Agri_Formule ORDER BY rowid"),
              (Rows{"0|0|1|1|7|32|0.0|2.0|18.0", "0|0|2|2|3|67|0.0|0.0|0.0", "0|0|6|3|5|32|0.0|0.0|0.0"}));
    const std::string nodes =
        "SELECT NoFormule, IdDefinitions, NoItem, IdList, NoAn, nbrBranche, noBranche, code, arg1, arg2, arg3, "
        "valeur, type, dateBranche FROM Agri_FormuleArbre WHERE IdList = ";
    Rows plainRows = rows(nodes + "1 ORDER BY NoAn");
    ASSERT_EQ(plainRows.size(), 10u);
    EXPECT_EQ(plainRows[0], "0|1|7|1|0|1|0|301|-1|-1|-1|-|302|0");
    EXPECT_EQ(plainRows[3], "0|1|7|1|3|1|0|301|-1|-1|-1|6.0|302|0");
    EXPECT_EQ(rows(nodes + "2 ORDER BY NoAn, noBranche"),
              (Rows{"0|2|3|2|0|3|0|301|-1|-1|-1|4.0|302|0", "0|2|3|2|0|3|1|301|-1|-1|-1|-|302|0",
                    "0|2|3|2|0|3|2|43|0|1|-1|-|302|0", "0|2|3|2|1|3|0|301|-1|-1|-1|4.0|302|0",
                    "0|2|3|2|1|3|1|301|-1|-1|-1|-|302|0", "0|2|3|2|1|3|2|43|0|1|-1|-|302|0"}));
    EXPECT_EQ(rows(nodes + "3 ORDER BY noBranche"),
              (Rows{"0|6|5|3|9|3|0|310|9|1|2|-|303|-1", "0|6|5|3|9|3|1|301|-1|-1|-1|1.5|302|0",
                    "0|6|5|3|9|3|2|301|-1|-1|-1|-2.5|302|0"}));
    EXPECT_EQ(rows("SELECT NoAgri, NoFormule, NoItem, IdList, NoAn, nbrMaille, NoMaille, codeReseau, codeBranche, "
                   "apDreseau, apGreseau FROM Agri_FormuleReseau ORDER BY NoMaille"),
              (Rows{"0|0|5|3|9|3|0|322|0|2|1", "0|0|5|3|9|3|1|302|1|-1|-1", "0|0|5|3|9|3|2|302|2|-1|-1"}));
}

// Variables go into Agri_Formule, list 10, ranked within their farm, without origin
// or nodes.
TEST_F(FarmRows, VariablesGoIntoListTen) {
    CL_Agriculteur* f = farm(4, "A");
    for (int no : {9, 2}) {
        auto* v = new CL_Valeur;
        v->NoVariable = no;
        v->Valeur[0] = static_cast<float>(no);
        f->LesVariables.insNouveau(v);
    }
    write("EcrireAgriVariable");
    EXPECT_EQ(rows("SELECT NoAgri, NoFormule, IdDefinitions, IdList, NoItem, Origine, An1 FROM Agri_Formule"),
              (Rows{"4|0|11|10|9|-|9.0", "4|1|11|10|2|-|2.0"}));
}

// A kind may hold a trend and a scenario at once, which the calculation applies
// both: such a choice travels whole (kind 3, the scenario in the thousands).
TEST_F(FarmRows, SimulationDefinitionRowsKeepEveryChoice) {
    CL_AgriDefSim& d = *farm(0, "A")->DefSim;
    d.MDeb = 4;
    d.AnCalage = 2;
    d.TypeAlea = 2;
    std::memcpy(d.Chaine, "ABCDEABCDE", 10);
    d.NoTPProd = 2;          // trend alone
    d.NoSPCharge = 3;        // scenario alone
    d.NoTQProd = 1;          // both
    d.NoSQProd = 4;
    d.NoTQCharge = -1;       // never chosen
    write("EcrireAgri_DefSim");
    EXPECT_EQ(rows("SELECT * FROM Agri_DefSim"),
              (Rows{"0|2020|10|4|2|2|2|3|4001|-1|-1|1|2|3|0|0|ABCDEABCDE"}));

    read("LireR_Agri_DefSim");  // no farm yet: the row is skipped
    EXPECT_EQ(skipped, 1);
    imported.V_Agriculteur.ins(new CL_Agriculteur);
    for (int i = 0; i < 5; ++i) imported.V_TendQProd.insNouveau(new CL_Tendance);
    for (int i = 0; i < 5; ++i) imported.V_ScenQProd.insNouveau(new CL_Tendance);
    EXPECT_TRUE(read("LireR_Agri_DefSim").empty());
    const CL_AgriDefSim& back = *imported.V_Agriculteur[0]->DefSim;
    EXPECT_EQ(back.NoTPProd, 2);
    EXPECT_EQ(back.NoSPProd, 0);
    EXPECT_EQ(back.NoSPCharge, 3);
    EXPECT_EQ(back.NoTQProd, 1);
    EXPECT_EQ(back.NoSQProd, 4);
    EXPECT_EQ(back.TendQProd, imported.V_TendQProd[0]);
    EXPECT_EQ(back.ScenQProd, imported.V_ScenQProd[3]);
    EXPECT_EQ(back.TendQCharge, nullptr);
    EXPECT_EQ(std::string(back.Chaine), "ABCDEABCDE");
    EXPECT_EQ(back.MDeb, 4);
    EXPECT_EQ(back.AnCalage, 2);
    EXPECT_EQ(back.TypeAlea, 2);
}

// The row's kind decides which positions it fills; an unknown kind fills none and
// is reported; a chain longer than ten letters is cut to ten and reported.
TEST_F(FarmRows, SimulationDefinitionChoicesAndChainAreRead) {
    for (int no = 0; no < 6; ++no) imported.V_Agriculteur.ins([no] {
            auto* f = new CL_Agriculteur;
            f->No = no;
            return f;
        }());
    struct Case {
        int kind, number, trend, scenario;
        const char* chain;
        std::string expectedChain;
        size_t reports;
    };
    const std::vector<Case> cases = {
        {0, -1, 0, 0, "AAAAAAAAAA", "AAAAAAAAAA", 0}, {1, 5, 5, 0, "AB", "AB", 0},
        {2, 6, 0, 6, "ABCDEFGHIJ", "ABCDEFGHIJ", 0}, {3, 7002, 2, 7, "", "", 0},
        {7, 3, 0, 0, "A", "A", 1},                    {1, 1, 1, 0, "ABCDEFGHIJKL", "ABCDEFGHIJ", 1},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        exec("INSERT INTO Agri_DefSim (NoAgri, TouSPrixProd, NoPrixProd, Chaine) VALUES (" + std::to_string(i) +
             ", " + std::to_string(cases[i].kind) + ", " + std::to_string(cases[i].number) + ", '" +
             cases[i].chain + "')");
    const std::vector<std::string> reports = read("LireR_Agri_DefSim");
    size_t expectedReports = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const CL_AgriDefSim& d = *imported.V_Agriculteur[static_cast<int>(i)]->DefSim;
        EXPECT_EQ(d.NoTPProd, cases[i].trend) << i;
        EXPECT_EQ(d.NoSPProd, cases[i].scenario) << i;
        EXPECT_EQ(std::string(d.Chaine), cases[i].expectedChain) << i;
        expectedReports += cases[i].reports;
    }
    EXPECT_EQ(reports.size(), expectedReports);
}

// Rows whose farm is missing are skipped and reported; the rows after them are
// still read, in every farm table.
TEST_F(FarmRows, ARowWithoutItsFarmIsSkippedAndLaterRowsStillRead) {
    for (int no : {1, 3}) {
        auto* f = new CL_Agriculteur;
        f->No = no;
        imported.V_Agriculteur.ins(f);
    }
    auto* value = new CL_Item;
    value->No = 4;
    imported.V_TypeZone.ins(value);
    for (CL_Vecteur<CL_Atelier>* activities :
         {&imported.V_Culture, &imported.V_Animaux, &imported.V_Perenne, &imported.V_Vivrier}) {
        auto* a = new CL_Atelier;
        a->No = 8;
        activities->ins(a);
    }
    exec("INSERT INTO Def_Critere VALUES (0, 13, 4, 'Zone')");
    exec("INSERT INTO Def_Critere VALUES (0, 13, 5, 'Absent')");
    struct Case {
        const char* table;
        const char* reader;
        const char* columns;
        std::vector<std::string> inserts;
        int (*count)(const CL_Agriculteur&);
    };
    const char* kLine = "NoAgri, NoItem, IdAteliers, NoAteSousCateg";
    const std::vector<Case> cases = {
        {"Agri_Assol", "R_Agri_Assol", kLine, {"(1, 0, 1, 8)", "(2, 0, 1, 8)", "(3, 0, 1, 8)"},
         [](const CL_Agriculteur& f) { return f.Assolement.Nbelt; }},
        {"Agri_Animaux", "R_Agri_Animaux", kLine, {"(1, 0, 2, 8)", "(2, 0, 2, 8)", "(3, 0, 2, 8)"},
         [](const CL_Agriculteur& f) { return f.LesAnimaux.Nbelt; }},
        {"Agri_Perenne", "R_Agri_Perenne", kLine, {"(1, 0, 3, 8)", "(2, 0, 3, 8)", "(3, 0, 3, 8)"},
         [](const CL_Agriculteur& f) { return f.LesPerennes.Nbelt; }},
        {"Agri_Vivrier", "R_Agri_Vivrier", kLine, {"(1, 0, 4, 8)", "(2, 0, 4, 8)", "(3, 0, 4, 8)"},
         [](const CL_Agriculteur& f) { return f.LesVivriers.Nbelt; }},
        {"Agri_Formule", "R_Agri_FormuleProduit", "NoAgri, NoFormule, IdDefinitions, IdList, NoItem", {"(1, 0, 1, 1, 6)", "(2, 0, 1, 1, 6)", "(3, 0, 1, 1, 6)"},
         [](const CL_Agriculteur& f) { return f.LesProduits.Nbelt; }},
        {"Agri_Critere", "LireR_Agri_Critere", "NoAgri, NoCritere", {"(1, 4)", "(2, 4)", "(3, 4)", "(3, 5)"},
         [](const CL_Agriculteur& f) { return static_cast<int>(f.LstCritere.size()); }},
        {"Agri_RepartItem", "LireR_AgriRepartItem", "IdRepartItem, NoAgri, NoFamille", {"(6, 1, 0)", "(6, 2, 0)", "(6, 3, 0)"},
         [](const CL_Agriculteur& f) { return f.LesRepartItem.Nbelt; }},
    };
    for (const Case& c : cases) {
        for (const std::string& values : c.inserts)
            exec(std::string("INSERT INTO ") + c.table + " (" + c.columns + ") VALUES " + values);
        skipped = 0;
        const std::vector<std::string> reports = read(c.reader);
        // The criteria's fourth row names a value the classification list lacks.
        const size_t expected = std::string(c.table) == "Agri_Critere" ? 2 : 1;
        EXPECT_EQ(reports.size(), expected) << c.table;
        EXPECT_EQ(skipped, static_cast<int>(expected)) << c.table;
        EXPECT_EQ(c.count(*imported.V_Agriculteur[0]), 1) << c.table;
        EXPECT_EQ(c.count(*imported.V_Agriculteur[1]), 1) << c.table;
    }
}

}  // namespace
