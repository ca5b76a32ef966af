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

        auto* eco = category(V_CatIndic, "Eco");
        rank = indicator(eco, "Rang", "N * 10");
        CalculAgri(*farm);  // the dictionary of these items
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
        for (int y = 0; y < 10; ++y) ASSERT_TRUE(compileFormulaYear(f, y, text)) << text;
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
    CL_Formule *rentLine = nullptr, *fertiliser = nullptr;
    CL_Indicateur *rank = nullptr, *costs = nullptr;
};

struct OrderCase {
    int nature;
    int number;
    std::string year;  // what follows the reference: "", "(N-1)", "(2)"...
    int yearRead;      // the year index it reads from the formula of the second year
    bool late;
};

// A formula of the second year reads each element; the elements said to come too late
// are just those whose value it reads differs from their value once the farm is computed.
TEST_F(FormulaOrder, LateReferencesAreThoseTheCalculationReadsUnfinished) {
    struct Section {
        int section;
        CL_Formule* line;
        std::vector<OrderCase> cases;
    };
    const int rent = fermage->No, other = location->No, seed = semence->No, wheat = ble->No;
    const std::vector<Section> sections = {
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
        {SectionCharges,
         fertiliser,
         {
             {0, wheat, "", 1, false},
             {1, seed, "", 1, true},  // its own section
             {9, assurance->No, "", 1, true},
             {5, rent, "(N-1)", 0, false},
         }},
    };
    // An indicator read early keeps the value read for the year: its own value is
    // that of a calculation where no formula reads it.
    CalculAgri(*farm);
    const float costsAlone = costs->Valeur[1];
    for (const Section& s : sections) {
        setFormula(*rentLine, "40");
        setFormula(*fertiliser, "7");
        for (const OrderCase& c : s.cases) {
            const std::string text = reference(c.nature, c.number) + c.year;
            SCOPED_TRACE(text);
            setFormula(*s.line, text);
            EXPECT_EQ(!lateReferences(*Compil, Donnees(), *s.line->Prog[1], s.section, 1).empty(), c.late);

            CalculAgri(*farm);
            const CL_Elt* e = element(c.nature, c.number);
            ASSERT_TRUE(e && e->Valeur);
            const float final = c.nature == 19 && c.number == costs->No ? costsAlone : e->Valeur[c.yearRead];
            const float read = s.line->Valeur[1];
            // Each case tells: the value is not 0, and a late read sees another.
            ASSERT_NE(final, 0.0f);
            EXPECT_EQ(std::abs(read - final) > 1e-3f * std::max(1.0f, std::abs(final)), c.late)
                << "read " << read << ", then " << final;
        }
    }
}

// The products' values of every year are made in the first year: their formulas can
// read nothing the years make, not even a year before.
TEST_F(FormulaOrder, ProductFormulasReadOnlyWhatComesBeforeTheYears) {
    CL_Formule* straw = formulaLine(farm->LesProduits, paille, "1");
    const struct {
        std::string text;
        bool lateInTheFirstYear, lateInTheFifth;
    } cases[] = {
        {reference(22, ble->No) + " * 2", false, false},
        {reference(24, ble->No), false, false},
        {"N * 3", false, false},
        // The first year's year before is a past value, typed.
        {reference(1, semence->No) + "(N-1)", false, true},
        {reference(0, ble->No), true, true},
        {reference(100, 9), true, true},
    };
    for (const auto& c : cases) {
        setFormula(*straw, c.text);
        EXPECT_EQ(!lateReferences(*Compil, Donnees(), *straw->Prog[0], SectionProduits, 0).empty(),
                  c.lateInTheFirstYear)
            << c.text;
        EXPECT_EQ(!lateReferences(*Compil, Donnees(), *straw->Prog[4], SectionProduits, 4).empty(), c.lateInTheFifth)
            << c.text;
    }
}

// Typed into a cell, such a formula is refused and says which element it cannot read;
// stored (by an older file, a change file), each calculation lists it once.
TEST_F(FormulaOrder, ALateFormulaIsRefusedWhereTypedAndListedByTheCalculation) {
    tarvel::ErrorLog log, trace;
    FarmCalculationHooks hooks;
    tarvel::Random random;
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    const CalculationContext context{Donnees(), *farm, ResultMode::SingleFarm, *Compil, hooks, trace, log,
                                     random,    dialogs};
    const std::string totalCharges = reference(50, 12);
    const std::string message = lateReferenceMessage("Fermage", 2021, totalCharges);
    EXPECT_EQ(message, "Formule de Fermage (2021) : " + totalCharges +
                           " est calcul\xe9 apr\xe8s elle, elle ne peut pas \xeatre calcul\xe9" "e");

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
