#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "calc/calculation_context.h"
#include "calc/formula_order.h"
#include "calc/item_formulas.h"
#include "common/random.h"
#include "common/text.h"
#include "farm_calculation_fixture.h"
#include "forms/dictionary_picks.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/CL_PolStock.h"
#include "model/CL_QuantPrix.h"
#include "model/CL_Tva.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace tarvel::calc;

// A farm with a value in every family of items: a crop of wheat with its seed, a
// structure charge, miscellaneous receipts and expenses, family receipts, VAT on the
// wheat and the seed, an opening cash, and two indicators.
class FormulaOrder : public FarmCalculationTest {
protected:
    void SetUp() override {
        FarmCalculationTest::SetUp();
        vat = new CL_Tva;
        vat->Nom = "Normal";
        vat->Taux = 10;
        V_Tva.insNouveau(vat);
        ble->Tva = vat;
        semence->Tva = vat;
        CL_Atelier* crop = activity(V_Culture, "Blé tendre", 15, 1);
        line(crop->V_Produit, ble, {60});
        line(crop->V_Charge, semence, {2});
        cropRow(crop, Years(10, 10));
        farm->TresoIni = 500;

        assurance = item(V_Chstruct, "Assurance", category(V_CatChStruct, "Frais"), 0);
        formulaLine(farm->LesChargesStruct, assurance, "50");
        auto* divers = category(V_CatRecDiv, "Divers");
        fermage = item(V_Recdiv, "Fermage", divers, 0);
        rentLine = formulaLine(farm->LesRecettesDiverses, fermage, "1");
        location = item(V_Recdiv, "Location", divers, 0);
        formulaLine(farm->LesRecettesDiverses, location, "30");
        frais = item(V_DepDiv, "Frais", category(V_CatDepDiv, "Frais divers"), 0);
        formulaLine(farm->LesDepensesDiverses, frais, "20");
        salaire = item(V_RecFam, "Salaire", category(V_CatRecFam, "Famille"), 0);
        formulaLine(farm->LesRecettesFamiliales, salaire, "10");
        // Engrais has no quantity: its line stays the user's.
        fertiliser = formulaLine(farm->LesCharges, engrais, "7");

        // A second line in these sections, so that their totals are not those of one line.
        formulaLine(farm->LesChargesStruct, item(V_Chstruct, "Entretien", V_CatChStruct[0], 0), "25");
        formulaLine(farm->LesDepensesDiverses, item(V_DepDiv, "Cotisations", V_CatDepDiv[0], 0), "12");
        loyer = item(V_DepFam, "Loyer", category(V_CatDepFam, "Logement"), 0);
        formulaLine(farm->LesDepensesFamiliales, item(V_DepFam, "Habits", V_CatDepFam[0], 0), "8");
        formulaLine(farm->LesDepensesFamiliales, loyer, "15");
        formulaLine(farm->LesRecettesFamiliales, item(V_RecFam, "Pension", V_CatRecFam[0], 0), "5");
        co2Line = formulaLine(farm->LesExternalitesNegatives, co2, "3");
        haiesLine = formulaLine(farm->LesExternalitesPositives, haies, "4");

        // Rapeseed kept in store by its stock policy, barley sold by its sales plan:
        // both valued before the product formulas.
        colza = item(V_Produit, "Colza", inutilisee, 300);
        CL_Atelier* rape = activity(V_Culture, "Colza", 15, 1);
        line(rape->V_Produit, colza, {30});
        cropRow(rape, Years(10, 5));
        auto* policy = new CL_PolStock;
        policy->Item = colza;
        policy->NoItem = colza->No;
        policy->PcentStock = 40;
        policy->MaxiStockable = 1000;
        policy->Prix = 110;
        policy->PcentDecote = 10;
        farm->LesPolitiquesStockage.ins(policy);
        orge = item(V_Produit, "Orge", inutilisee, 150);
        CL_Atelier* barley = activity(V_Culture, "Orge", 15, 1);
        line(barley->V_Produit, orge, {50});
        cropRow(barley, Years(10, 4));
        for (int y = 0; y < 10; ++y) farm->LesVentes.add(new CL_QuantPrix(orge, 2020 + y, 2020 + y, 150, 160.0f + y));

        auto* eco = category(V_CatIndic, "Eco");
        rank = indicator(eco, "Rang", "N * 10");
        CalculAgri(*farm);  // the dictionary of these items, the product lines of the crops
        // Straw, a product of formulas only, after the crops' lines; oats after it.
        strawLine = formulaLine(farm->LesProduits, paille, "1");
        avoine = item(V_Produit, "Avoine", inutilisee, 0);
        formulaLine(farm->LesProduits, avoine, "9");
        costs = indicator(eco, "Charges", reference(50, 12));
        ES->IniV_Elt();
    }

    CL_Formule* formulaLine(CL_Vecteur<CL_Formule>& v, CL_Item* it, const std::string& text) {
        auto* f = new CL_Formule;
        f->No = it->No;
        f->Item = it;
        f->Nom = it->Nom;
        v.ins(f);
        setFormula(*f, text);
        return f;
    }

    static void setFormula(CL_Formule& f, const std::string& text) {
        for (int y = 0; y < 10; ++y) ASSERT_TRUE(compileFormulaYear(*Compil, f, y, text)) << text;
    }

    static CL_Elt* element(int nature, int number) {
        for (CL_Elt* e : V_Elt)
            if (e && e->Nature == nature && e->NoItemElt == number) return e;
        return nullptr;
    }

    // The element as a formula names it.
    static std::string reference(int nature, int number) {
        const CL_Elt* e = element(nature, number);
        EXPECT_NE(e, nullptr) << nature << " " << number;
        return e ? tarvel::text::trimmed(tarvel::forms::referenceText(*e)) : std::string();
    }

    CL_Tva* vat = nullptr;
    CL_Item *assurance = nullptr, *fermage = nullptr, *location = nullptr, *frais = nullptr, *salaire = nullptr;
    CL_Item *loyer = nullptr, *colza = nullptr, *orge = nullptr, *avoine = nullptr;
    CL_Formule *rentLine = nullptr, *fertiliser = nullptr, *strawLine = nullptr, *co2Line = nullptr,
               *haiesLine = nullptr;
    CL_Indicateur *rank = nullptr, *costs = nullptr;
};

struct OrderCase {
    int nature;
    int number;
    std::string year;  // what follows the reference: "", "(N-1)", "(2)"...
    int yearRead;      // the year index it reads from the formula of the second year
    bool late;
};

// A formula of the second year of each section reads each element; the elements said
// to come too late are just those whose value it reads differs from their value once
// the farm is computed. What a line reads is the value the calculation keeps of it:
// a product's, the value of its results line (the product formulas of every year are
// evaluated in the first year); another section's, the line's own.
TEST_F(FormulaOrder, LateReferencesAreThoseTheCalculationReadsUnfinished) {
    struct Section {
        int section;
        CL_Formule* line;
        std::vector<OrderCase> cases;
    };
    const int rent = fermage->No, other = location->No, seed = semence->No, wheat = ble->No;
    const std::vector<Section> sections = {
        {SectionProduits,
         strawLine,
         {
             {0, orge->No, "", 1, false},        // valued by its sales plan
             {0, colza->No, "", 1, false},       // by its stock policy
             {0, colza->No, "(N-1)", 0, false},
             {0, wheat, "", 1, false},           // by a formula line before this one
             {0, avoine->No, "", 1, true},       // by a formula line after it
             {0, paille->No, "(N-1)", 0, true},  // its own line
             {22, wheat, "", 1, false},          // quantities
             {24, wheat, "", 1, false},          // prices
             {1, seed, "", 1, true},             // a charge, even a year before
             {1, seed, "(N-1)", 0, true},
             {100, 0, "", 1, true},              // the products' total
             {50, 1, "", 1, true},               // the income statement's sales
             {19, rank->No, "", 1, false},       // an indicator of the year alone, that year's
             {19, costs->No, "", 1, true},       // an indicator that reads the accounts
             {19, rank->No, "(N)", 1, true},     // an indicator's value as it stands
         }},
        {SectionCharges,
         fertiliser,
         {
             {0, wheat, "", 1, false},
             {0, avoine->No, "", 1, false},
             {100, 0, "", 1, false},
             {1, seed, "", 1, true},  // its own section
             {9, assurance->No, "", 1, true},
             {5, rent, "(N-1)", 0, false},
             {100, 1, "", 1, true},
         }},
        {SectionExtNeg,
         co2Line,
         {
             {1, seed, "", 1, false},  // the charges come before
             {100, 1, "", 1, false},
             {9, assurance->No, "", 1, true},
             {10, salaire->No, "(2)", 1, true},
             {10, salaire->No, "(1)", 0, false},
         }},
        {SectionExtPos,
         haiesLine,
         {
             {50, 13, "", 1, false},  // the income statement's operational charges
             {5, rent, "", 1, true},
         }},
        {SectionChStruct,
         farm->LesChargesStruct[0],
         {
             {1, seed, "", 1, false},
             {0, colza->No, "", 1, false},
             {100, 9, "", 1, true},  // its own section's total
             {5, rent, "", 1, true},
             {5, rent, "(N-1)", 0, false},
         }},
        {SectionRecDiv,
         rentLine,
         {
             {0, wheat, "", 1, false},          // the products' values
             {1, seed, "", 1, false},           // the charges' values
             {9, assurance->No, "", 1, false},  // structure charges
             {22, wheat, "", 1, false},         // quantities
             {100, 0, "", 1, false},            // total of the products
             {100, 1, "", 1, false},            // total of the charges
             {50, 1, "", 1, false},             // income statement: the products
             {50, 13, "", 1, false},            // income statement: the charges
             {51, 10, "", 1, false},            // cash at the opening of the year
             {19, rank->No, "", 1, false},      // an indicator of the year alone
             {50, 12, "(N-1)", 0, false},       // a year before
             {50, 12, "(1)", 0, false},         // the first year, named
             {5, other, "", 1, true},           // its own section
             {6, frais->No, "", 1, true},       // a section after it
             {10, salaire->No, "", 1, true},
             {100, 5, "", 1, true},             // its own section's total, made with it
             {100, 101, "", 1, true},           // the margin, made with the cash
             {100, 27, "", 1, true},            // the cumulated cash
             {50, 12, "", 1, true},             // "Total charges" of the income statement
             {50, 12, "(2)", 1, true},          // the same year, named
             {118, 4, "", 1, true},             // the VAT balance
             {19, costs->No, "", 1, true},      // an indicator that reads the accounts
         }},
        {SectionDepDiv,
         farm->LesDepensesDiverses[0],
         {
             {5, rent, "", 1, false},
             {100, 5, "", 1, false},
             {10, salaire->No, "", 1, true},
             {100, 6, "", 1, true},
         }},
        {SectionRecFam,
         farm->LesRecettesFamiliales[0],
         {
             {6, frais->No, "", 1, false},
             {10, farm->LesRecettesFamiliales[1]->No, "", 1, true},
             {11, loyer->No, "", 1, true},
             {11, loyer->No, "(N-1)", 0, false},
         }},
        {SectionDepFam,
         farm->LesDepensesFamiliales[0],
         {
             {10, salaire->No, "", 1, false},
             {100, 10, "", 1, false},
             {100, 11, "", 1, true},
             {118, 4, "", 1, true},
             {51, 10, "(2)", 1, false},  // the cash at the opening of the second year
             {51, 10, "(3)", 2, true},   // at the closing of the second year
         }},
    };
    tarvel::ErrorLog trace;
    FarmCalculationHooks hooks;
    tarvel::Random random;
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    // An indicator read early keeps the value read for the year: its own value is
    // that of a calculation where no formula reads it.
    CalculAgri(*farm);
    const float costsAlone = costs->Valeur[1];
    // Each section's line has a number in its other years.
    std::vector<std::pair<CL_Formule*, std::string>> numbers;
    for (const Section& s : sections) numbers.emplace_back(s.line, std::to_string(s.section + 10));
    for (const Section& s : sections) {
        ASSERT_NE(s.line, nullptr);
        SCOPED_TRACE(s.section);
        for (auto& [line, number] : numbers) setFormula(*line, number);
        for (const OrderCase& c : s.cases) {
            const std::string text = reference(c.nature, c.number) + c.year;
            SCOPED_TRACE(text);
            ASSERT_TRUE(compileFormulaYear(*Compil, *s.line, 1, text));
            EXPECT_EQ(!lateReferences(*Compil, programDataSet(), *farm, *s.line, *s.line->Prog[1], s.section, 1).empty(),
                      c.late);
            // The calculation's own check of every line tells the same (it walks only
            // the programs that may read something late).
            tarvel::ErrorLog told;
            const CalculationContext check{programDataSet(), *farm, ResultMode::SingleFarm, *Compil, hooks, trace, told,
                                           random,    dialogs};
            EXPECT_EQ(reportLateReferences(check), c.late);

            CalculAgri(*farm);
            const CL_Elt* e = element(c.nature, c.number);
            ASSERT_TRUE(e && e->Valeur);
            const float final = c.nature == 19 && c.number == costs->No ? costsAlone : e->Valeur[c.yearRead];
            float read = s.line->Valeur[1];
            if (s.section == SectionProduits) {
                const CL_QuanVal* kept = resultLine(farm->Resultat->QVProduit, s.line->Item);
                ASSERT_NE(kept, nullptr);
                read = kept->Val[1];
            }
            // Each case tells: the value is not 0, and a late read sees another.
            ASSERT_NE(final, 0.0f);
            EXPECT_EQ(std::abs(read - final) > 1e-3f * std::max(1.0f, std::abs(final)), c.late)
                << "read " << read << ", then " << final;
        }
    }
}

// The products' values of every year are made in the first year: their formulas can
// read nothing the years make, not even a year before; a product without formula,
// sales plan or stock policy is 0 whenever it is read.
TEST_F(FormulaOrder, ProductFormulasReadOnlyWhatComesBeforeTheYears) {
    const struct {
        std::string text;
        bool lateInTheFirstYear, lateInTheFifth;
    } cases[] = {
        {reference(22, ble->No) + " * 2", false, false},
        {reference(24, ble->No), false, false},
        {"N * 3", false, false},
        {reference(1, semence->No) + "(N-1)", false, true},  // the first year's year before is a past value, typed
        {reference(0, ble->No), false, false},               // a line before this one
        {reference(0, avoine->No), true, true},              // after it
        {reference(100, 9), true, true},
    };
    for (const auto& c : cases) {
        setFormula(*strawLine, c.text);
        EXPECT_EQ(!lateReferences(*Compil, programDataSet(), *farm, *strawLine, *strawLine->Prog[0], SectionProduits, 0).empty(),
                  c.lateInTheFirstYear)
            << c.text;
        EXPECT_EQ(!lateReferences(*Compil, programDataSet(), *farm, *strawLine, *strawLine->Prog[4], SectionProduits, 4).empty(),
                  c.lateInTheFifth)
            << c.text;
    }
    // A row being made, not in its section yet, comes after every line.
    CL_Formule newRow;
    newRow.Item = item(V_Produit, "Seigle", inutilisee, 0);
    setFormula(newRow, reference(0, avoine->No));
    EXPECT_TRUE(lateReferences(*Compil, programDataSet(), *farm, newRow, *newRow.Prog[0], SectionProduits, 0).empty());
}

// Typed into a cell, such a formula is refused and says which element it cannot read;
// stored (by an older file, a change file), each calculation lists it once.
TEST_F(FormulaOrder, ALateFormulaIsRefusedWhereTypedAndListedByTheCalculation) {
    tarvel::ErrorLog log, trace;
    FarmCalculationHooks hooks;
    tarvel::Random random;
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    const CalculationContext context{programDataSet(), *farm, ResultMode::SingleFarm, *Compil, hooks, trace, log,
                                     random,    dialogs};
    const std::string totalCharges = reference(50, 12);
    const std::string message = lateReferenceMessage("Fermage", 2021, totalCharges);
    EXPECT_EQ(message, "Formule de Fermage (2021) : ne peut \xeatre calcul\xe9" "e avant ce qu'elle lit :\n   " +
                           totalCharges);

    CL_Prog* before = rentLine->Prog[1];
    EXPECT_FALSE(CompileMemo(context, *rentLine, 1, totalCharges + " * 2", SectionRecDiv));
    EXPECT_EQ(rentLine->Prog[1], before);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{totalCharges + " * 2", message}));
    // A year before is there.
    EXPECT_TRUE(CompileMemo(context, *rentLine, 1, totalCharges + "(N-1) * 2", SectionRecDiv));

    setFormula(*rentLine, totalCharges);
    tarvel::errorLog().clear();
    CalculAgri(*farm);
    CalculAgri(*farm);
    const auto& lines = tarvel::errorLog().lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), lateReferenceMessage("Fermage", 2020, totalCharges)), 1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Formule"); }),
              1);
}

}  // namespace
