/*
 * Checks how CL_Procedure::CompleteElt turns a procedure's elements, given as name, category,
 * family and nature, into elements bound to one farm's data. The caller passes the list that
 * receives the bound elements and, if wanted, a second list for messages about unknown families.
 * Bound elements point into the farm's own arrays, so the tests compare addresses, and the farm
 * must outlive them. The last test covers CL_Procedure::FormuleEnValeurs, which tells whether a
 * formula holds plain numbers rather than something to compute.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CL_FN_Xp1.h"
#include "model/program_parts.h"
#include "procedure_fixture.h"

namespace {

// One farm holding one entry of each kind the families bind to, and a second
// entry of the same name that must not be taken (wrong category, computed).
struct BindingFarm : ProcedureFarms {
    CL_Categorie* cereals = category("Cereales");
    CL_Categorie* other = category("Autres");
    CL_Atelier* wheat = activity("Ble", cereals);
    CL_Atelier* wheatElsewhere = activity("Ble", other);
    CL_Atelier* cows = activity("Vaches", other);
    CL_Item* grain = item("Grain", cereals);
    CL_Item* computed = item("Calcule", cereals);
    CL_Item* looped = item("Reseau", cereals);
    CL_Item* rain = item("Pluie", other);
    CL_Agriculteur* agri = farm("Ferme");
    CL_Valeur* wheatLine = nullptr;
    CL_Valeur* cowLine = nullptr;
    CL_Valeur* rainLine = nullptr;
    CL_Ensemble* group = set("Groupe");

    BindingFarm() {
        // The line with the wrong category goes in first, so a search by name alone would stop at
        // it instead of at wheatLine.
        line(agri->Assolement, wheatElsewhere, 100);
        wheatLine = line(agri->Assolement, wheat, 1);
        cowLine = line(agri->LesAnimaux, cows, 50);
        rainLine = variable(agri, rain, 600);
        // A computed formula of the same item comes first: it is passed over.
        CL_Formule* reference = formula(agri->LesProduits, computed, 0);
        // Changing one node of the program in slot 3 is enough to make the formula count as
        // computed, so the test expects no binding for "Calcule".
        reference->Prog[3]->Arbre->Nodes[0].code = 310;
        CL_Formule* network = formula(agri->LesProduits, looped, 0);
        network->Prog[0]->Reseau = new CL_Reseau(1, 1);
        network->Prog[0]->Reseau->addCell(Maille{302, 0, -1, -1});
        member(group, agri, 1);
    }
};

TEST(ProcedureBinding, EachFamilyFindsItsEntry) {
    BindingFarm f;
    CL_Agriculteur& a = *f.agri;
    // One formula of item "Grain" in every list, told apart by its values.
    struct ListCase {
        const char* family;
        CL_Vecteur<CL_Formule>* list;
    };
    const std::vector<ListCase> lists = {
        {"Produits", &a.LesProduits},
        {"Charges", &a.LesCharges},
        {"Charges Structure", &a.LesChargesStruct},
        {"Recettes Diverses", &a.LesRecettesDiverses},
        {"Dépenses Diverses", &a.LesDepensesDiverses},
        {"Négatives", &a.LesExternalitesNegatives},
        {"Positives", &a.LesExternalitesPositives},
        {"Recettes Privées", &a.LesRecettesFamiliales},
        {"Dépenses Privées", &a.LesDepensesFamiliales},
    };
    std::vector<CL_Formule*> formulas;
    float start = 1000;
    // start grows before each call uses it, so the nine formulas get 1100, 1200 and so on up to
    // 1900.
    for (const ListCase& l : lists) formulas.push_back(ProcedureFarms::formula(*l.list, f.grain, start += 100));

    struct Case {
        std::string family, name, category, nature;
        char type;                    // 0: not bound
        // Members left out of an initializer stay null, and null is then the expected answer: a
        // set has no values and no formula, a crop line has no formula and no set.
        const float* values = nullptr;
        const CL_Formule* formula = nullptr;
        const CL_Ensemble* set = nullptr;
    };
    // A blank type stands for a line or variable bound by its values, 'F' for a formula and 'E'
    // for a set. "Négatives" and "Positives" both hold "Grain", and "Externalités" must give
    // formulas[5], the one from "Négatives".
    std::vector<Case> cases = {
        {"Assolement", "Ble", "Cereales", "Production", ' ', f.wheatLine->Valeur},
        {"Assolement", "Ble", "Nulle part", "Production", 0},
        {"Animaux", "Vaches", "Autres", "Effectifs", ' ', f.cowLine->Valeur},
        {"Animaux", "Ble", "Cereales", "Effectifs", 0},  // a crop is no animal line
        {"Variables", "Pluie", "Autres", "Valeur", ' ', f.rainLine->Valeur},
        {"Variables", "Pluie", "Cereales", "Valeur", 0},
        {"Produits", "Calcule", "Cereales", "Formule", 0},  // computes from other data
        {"Produits", "Reseau", "Cereales", "Formule", 0},   // has a decision network
        {"produits", "Grain", "Cereales", "Formule", 0},    // the family's case counts
        {"Externalités", "Grain", "Cereales", "Formule", 'F', formulas[5]->Valeur, formulas[5]},
        {"Autre", "Groupe", "", "Effectifs et Assolements", 'E', nullptr, nullptr, f.group},
        {"Assolement", "Groupe", "", "Effectifs et Assolements", 0},  // a known family wins
        {"Autre", "Inconnu", "", "Effectifs et Assolements", 0},
        {"Prix", "Grain", "Cereales", "Production", 0},
    };
    // The nine lists hold the same item, so a family led to the wrong list shows up as a different
    // address.
    for (size_t i = 0; i < lists.size(); ++i)
        cases.push_back({lists[i].family, "Grain", "Cereales", "Formule", 'F', formulas[i]->Valeur, formulas[i]});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.family + " / " + c.name + " / " + c.category);
        CL_Procedure procedure("P");
        CL_EltProc* source = procedure.ajouteElt(c.name, c.category, c.family, c.nature);
        BoundElements bound;
        std::vector<std::string> unknown;
        const int count = procedure.CompleteElt(f.data, f.agri, bound, &unknown);
        // Bound elements are new objects placed in bound, which leaves the procedure free to be
        // applied to another farm.
        EXPECT_FALSE(source->isBound()) << "the procedure's own element stays unbound";
        if (!c.type) {
            EXPECT_EQ(count, 0);
            EXPECT_TRUE(bound.empty());
            continue;
        }
        ASSERT_EQ(count, 1);
        ASSERT_EQ(bound.size(), 1u);
        EXPECT_EQ(bound[0]->Type, c.type);
        EXPECT_EQ(bound[0]->Agri, f.agri);
        EXPECT_EQ(bound[0]->Valeurs, c.values);
        EXPECT_EQ(bound[0]->Formule, c.formula);
        EXPECT_EQ(bound[0]->Ensemble, c.set);
        EXPECT_EQ(bound[0]->NomElt, c.name);
        EXPECT_TRUE(unknown.empty());
    }
}

// Asking for an element of a summary family makes the family's whole set of rows, 7 for
// "Immobilisation" and 8 for "Financement". That holds even when the name is not one of the
// family's: "Dette LT" under "Immobilisation" binds nothing but still leaves 7 rows.
TEST(ProcedureBinding, SummaryRowsAreMadeWhenMissingAndFoundByPosition) {
    struct Case {
        const char* family;
        const char* name;
        int position;  // -1: not bound
        int rows;
    };
    const Case cases[] = {
        {"Immobilisation", "V. Résiduelle", 0, 7},   {"Immobilisation", "Achat", 2, 7},
        {"Immobilisation", "Production d'Immo", 6, 7}, {"Immobilisation", "Dette LT", -1, 7},
        {"Financement", "Dette LT", 0, 8},          {"Financement", "Nouveaux CT", 7, 8},
        {"Financement", "Achat", -1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " / " + c.name);
        // Each case needs a new farm, since rows made by one case would hide whether the next one
        // makes them.
        BindingFarm f;
        CL_Procedure procedure("P");
        procedure.ajouteElt(c.name, " ", c.family, "Global");
        BoundElements bound;
        const int count = procedure.CompleteElt(f.data, f.agri, bound);
        CL_Vecteur<CL_FN_Xp1>& rows =
            std::string(c.family) == "Immobilisation" ? f.agri->LesImmoGlobales : f.agri->LesEmpGlobaux;
        ASSERT_EQ(rows.Nbelt, c.rows);
        for (CL_FN_Xp1* row : rows)
            for (float v : row->Val) EXPECT_EQ(v, 0.0f);
        if (c.position < 0) {
            EXPECT_EQ(count, 0);
            continue;
        }
        ASSERT_EQ(count, 1);
        EXPECT_EQ(bound[0]->Valeurs, rows[c.position]->Val);
    }
    // Rows already there are kept; a short list binds nothing past its end.
    BindingFarm f;
    // With one row present the list is not filled up to 8. "Dette LT" has position 0 and gets this
    // row; "Interet CT" has no row to point at and is dropped, so the count is 1.
    auto* only = new CL_FN_Xp1;
    only->Val[0] = 42;
    f.agri->LesEmpGlobaux.insNouveau(only);
    CL_Procedure procedure("P");
    procedure.ajouteElt("Dette LT", " ", "Financement", "Global");
    procedure.ajouteElt("Interet CT", " ", "Financement", "Global");
    BoundElements bound;
    EXPECT_EQ(procedure.CompleteElt(f.data, f.agri, bound), 1);
    EXPECT_EQ(f.agri->LesEmpGlobaux.Nbelt, 1);
    EXPECT_EQ(bound[0]->Valeurs, only->Val);
}

// Both calls append to the same bound and unknown lists, while the return value counts the current
// call: 1 for the first farm and 2 for the second, 3 elements in all. The first farm has no "Mais"
// line, which is passed over without a message, because the messages concern unknown families,
// here "Quantités".
TEST(ProcedureBinding, FarmByFarmInProcedureOrderAndUnknownFamiliesNamed) {
    ProcedureFarms f;
    CL_Categorie* cat = f.category("C");
    CL_Atelier* wheat = f.activity("Ble", cat);
    CL_Atelier* maize = f.activity("Mais", cat);
    CL_Agriculteur* first = f.farm("Un");
    CL_Agriculteur* second = f.farm("Deux");
    ProcedureFarms::line(first->Assolement, wheat, 1);
    ProcedureFarms::line(second->Assolement, wheat, 10);
    ProcedureFarms::line(second->Assolement, maize, 20);
    CL_Procedure procedure("P");
    procedure.ajouteElt("Ble", "C", "Assolement", "Production");
    procedure.ajouteElt("Mais", "C", "Assolement", "Production");
    procedure.ajouteElt("Ble", "C", "Quantités", "Production");
    BoundElements bound;
    std::vector<std::string> unknown;
    EXPECT_EQ(procedure.CompleteElt(f.data, first, bound, &unknown), 1);
    EXPECT_EQ(procedure.CompleteElt(f.data, second, bound, &unknown), 2);
    ASSERT_EQ(bound.size(), 3u);
    EXPECT_EQ(bound[0]->Agri, first);
    EXPECT_EQ(bound[1]->Agri, second);
    EXPECT_EQ(bound[1]->NomElt, "Ble");
    EXPECT_EQ(bound[2]->NomElt, "Mais");
    EXPECT_EQ(bound[2]->Valeurs, second->Assolement[1]->Valeur);
    ASSERT_EQ(unknown.size(), 2u) << "once per element and farm";
    EXPECT_EQ(unknown[0], "CL_Procedure::CompleteElt A finir : Quantités / Ble (Un)");
    EXPECT_EQ(unknown[1], "CL_Procedure::CompleteElt A finir : Quantités / Ble (Deux)");
}

// A formula without programs counts as plain. The typed program in slot 4 is replaced by a blank
// one before slot 9 is tried, so each refusal has a single cause.
TEST(ProcedureBinding, PlainNumbersAreNumberNodesWithoutNetwork) {
    CL_Formule empty;
    EXPECT_TRUE(CL_Procedure::FormuleEnValeurs(empty)) << "no program at all";
    CL_Formule plain;
    plain.replaceProgram(0, tarvel::model::numberProgram(3.0f).release());
    EXPECT_TRUE(CL_Procedure::FormuleEnValeurs(plain));
    auto* typed = new CL_Prog;
    typed->Texte = "Grain * 2";  // not compiled yet
    plain.replaceProgram(4, typed);
    EXPECT_FALSE(CL_Procedure::FormuleEnValeurs(plain));
    auto* blank = new CL_Prog;
    blank->Texte = "  ";
    plain.replaceProgram(4, blank);
    EXPECT_TRUE(CL_Procedure::FormuleEnValeurs(plain));
    auto* sum = tarvel::model::numberProgram(1.0f).release();
    sum->Arbre->addNode(Branche{301, {-1, -1, -1}, 2.0f, 302, 0});
    // The operator names nodes 0 and 1 as its operands, so it is added after them: the tree is 1 +
    // 2. Even with constant operands it is not a plain number.
    sum->Arbre->addNode(Branche{'+', {0, 1, -1}, 0.0f, 302, 0});
    plain.replaceProgram(9, sum);
    EXPECT_FALSE(CL_Procedure::FormuleEnValeurs(plain)) << "an operator computes";
}

}  // namespace
