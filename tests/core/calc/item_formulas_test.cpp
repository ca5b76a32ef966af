#include <iterator>
#include <memory>
#include <string>

#include "calc/calculation_context.h"
#include "calc/compil_texts.h"
#include "calc/item_formulas.h"
#include "farm_calculation_fixture.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "common/random.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace tarvel::calc;

class ItemFormulas : public FarmCalculationTest {
protected:
    void SetUp() override {
        FarmCalculationTest::SetUp();
        crop = activity(V_Culture, "Blé tendre", 15, 2);
        line(crop->V_Produit, ble, {0, 60});
        line(crop->V_Charge, semence, {0, 2});
        line(crop->V_Externalite, co2, {0, 5});
        line(crop->V_Externalite, haies, {0, 1});
        row = cropRow(crop, {10, 10, 12, 12, 12, 12, 12, 12, 12, 12});
    }

    // A user line whose years get the given texts (empty: no program).
    CL_Formule* userLine(CL_Vecteur<CL_Formule>& v, CL_Item* it, int nature, const std::vector<std::string>& texts) {
        auto* f = new CL_Formule;
        f->No = it->No;
        f->Item = it;
        f->Nom = it->Nom;
        f->Nature = nature;
        for (int y = 0; y < 10; ++y) {
            const std::string& text = texts[static_cast<size_t>(y)];
            if (!text.empty()) {
                EXPECT_TRUE(compileFormulaYear(*Compil, *f, y, text));
            }
        }
        v.ins(f);
        return f;
    }

    static bool sharesOneProgram(const CL_Formule& f) {
        for (CL_Prog* p : f.Prog)
            if (!p || p != f.Prog[0]) return false;
        return true;
    }

    CL_Atelier* crop = nullptr;
    CL_Valeur* row = nullptr;
};

TEST_F(ItemFormulas, ItemsWithQuantitiesGetADefaultLineThatLeavesWithThem) {
    CalculAgri(*farm);
    ASSERT_EQ(farm->LesProduits.Nbelt, 1);
    CL_Formule* f = farm->LesProduits.trouve(ble->No);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Origine, 'C');
    EXPECT_EQ(f->Flag, 'N');
    EXPECT_EQ(f->Nature, 0);
    EXPECT_EQ(f->Calcule, 1);
    EXPECT_TRUE(sharesOneProgram(*f));
    // Quantity times price: 6 t/ha x area x 200.
    EXPECT_TRUE(near(tenOf(f->Valeur), {12000, 12000, 14400, 14400, 14400, 14400, 14400, 14400, 14400, 14400}));
    CL_Formule* c = farm->LesCharges.trouve(semence->No);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Nature, 1);
    EXPECT_TRUE(near(tenOf(c->Valeur), {1000, 1000, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200}));
    // Externalities: the quantity alone, in the section of their category.
    ASSERT_EQ(farm->LesExternalitesNegatives.Nbelt, 1);
    EXPECT_EQ(farm->LesExternalitesNegatives[0]->Nature, 4);
    EXPECT_TRUE(near(tenOf(farm->LesExternalitesNegatives[0]->Valeur), {50, 50, 60, 60, 60, 60, 60, 60, 60, 60}));
    ASSERT_EQ(farm->LesExternalitesPositives.Nbelt, 1);
    EXPECT_EQ(farm->LesExternalitesPositives[0]->Item, haies);
    EXPECT_EQ(farm->LesExternalitesPositives[0]->Nature, 3);

    // The activity goes: the lines the calculation made go with it.
    farm->Assolement.purge();
    CalculAgri(*farm);
    EXPECT_EQ(farm->LesProduits.Nbelt, 0);
    EXPECT_EQ(farm->LesCharges.Nbelt, 0);
    EXPECT_EQ(farm->LesExternalitesNegatives.Nbelt, 0);
    EXPECT_EQ(farm->LesExternalitesPositives.Nbelt, 0);
}

TEST_F(ItemFormulas, UserLinesAreKeptAndTakenOver) {
    // Paille has no quantities: its line is never deleted.
    CL_Formule* own = userLine(farm->LesProduits, paille, 0, std::vector<std::string>(10, "7"));
    // Blé has quantities: its typed line is taken over and keeps its formulas.
    CL_Formule* typed = userLine(farm->LesProduits, ble, 0, std::vector<std::string>(10, "100"));
    CalculAgri(*farm);
    ASSERT_EQ(farm->LesProduits.Nbelt, 2);
    EXPECT_EQ(farm->LesProduits.trouve(paille->No), own);
    EXPECT_EQ(own->Origine, ' ');
    EXPECT_TRUE(near(tenOf(own->Valeur), Years(10, 7)));
    EXPECT_EQ(farm->LesProduits.trouve(ble->No), typed);
    EXPECT_EQ(typed->Origine, 'C');
    EXPECT_TRUE(near(tenOf(typed->Valeur), Years(10, 100)));

    // Taken over, the line now follows its item: it goes when the item's quantities go.
    farm->Assolement.purge();
    CalculAgri(*farm);
    EXPECT_EQ(farm->LesProduits.Nbelt, 1);
    EXPECT_EQ(farm->LesProduits[0], own);
}

TEST_F(ItemFormulas, ALineWithoutAFirstYearGetsTheDefaultThereOnly) {
    std::vector<std::string> texts(10, "5");
    texts[0].clear();
    CL_Formule* typed = userLine(farm->LesCharges, semence, 1, texts);
    CalculAgri(*farm);
    ASSERT_EQ(farm->LesCharges.Nbelt, 1);
    EXPECT_EQ(farm->LesCharges[0], typed);
    EXPECT_TRUE(near(tenOf(typed->Valeur), {1000, 5, 5, 5, 5, 5, 5, 5, 5, 5}));

    // A line with no program at all gets the default in every year.
    farm->LesProduits.purge();
    CL_Formule* empty = userLine(farm->LesProduits, ble, 0, std::vector<std::string>(10, ""));
    CalculAgri(*farm);
    EXPECT_EQ(farm->LesProduits.trouve(ble->No), empty);
    EXPECT_TRUE(sharesOneProgram(*empty));
    EXPECT_TRUE(near(tenOf(empty->Valeur), {12000, 12000, 14400, 14400, 14400, 14400, 14400, 14400, 14400, 14400}));
}

TEST_F(ItemFormulas, OneYearReplacedInASharedRunAndOneYearCleared) {
    auto* f = new CL_Formule;
    f->No = paille->No;
    f->Item = paille;
    ASSERT_TRUE(compileFormulaYear(*Compil, *f, 2, "3"));
    for (int y = 3; y < 10; ++y) f->Prog[y] = f->Prog[2];
    farm->LesProduits.ins(f);
    CL_Prog* shared = f->Prog[2];
    ASSERT_TRUE(compileFormulaYear(*Compil, *f, 4, "9"));
    EXPECT_EQ(f->Valeur[4], 9);
    for (int y : {2, 3, 5, 6, 7, 8, 9}) EXPECT_EQ(f->Prog[y], shared) << y;
    EXPECT_NE(f->Prog[4], shared);
    // A text that does not compile changes nothing.
    EXPECT_FALSE(compileFormulaYear(*Compil, *f, 4, "9 +"));
    EXPECT_EQ(f->Valeur[4], 9);

    f->replaceProgram(6, nullptr);
    for (int y = 0; y < 10; ++y) {
        CalculFormulesAn(*Compil, farm->LesProduits, y);
    }
    EXPECT_TRUE(near(tenOf(f->Valeur), {0, 0, 3, 3, 9, 3, 0, 3, 3, 3}));
}

TEST_F(ItemFormulas, OtherSectionsAreNotCompleted) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    EXPECT_FALSE(CompleteFormule(*Compil, *farm, SectionChStruct));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "CompleteFormule A Faire");
}

TEST_F(ItemFormulas, TheWindowHearsOfSectionsThatGotALine) {
    std::vector<int> changed;
    farmCalculationHooks().formulaSectionChanged = [&](int s) { changed.push_back(s); };
    CalculAgri(*farm);
    EXPECT_EQ(changed, (std::vector<int>{SectionProduits, SectionCharges, SectionExtNeg, SectionExtPos}));
    changed.clear();
    CalculAgri(*farm);
    EXPECT_TRUE(changed.empty());
}

}  // namespace

namespace {

using namespace tarvel::calc;

// The farm's calculation context of its own, and a straw line typed into.
class MemoFormulas : public ItemFormulas {
protected:
    void SetUp() override {
        ItemFormulas::SetUp();
        f = new CL_Formule;
        f->No = paille->No;
        f->Item = paille;
        farm->LesProduits.ins(f);
    }
    tarvel::ErrorLog log, trace;
    FarmCalculationHooks hooks;
    tarvel::Random random;
    ScriptedDialogs dialogs;
    CalculationContext context() {
        return {programDataSet(), *farm, ResultMode::SingleFarm, *Compil, hooks, trace, log, random, dialogs};
    }
    CL_Formule* f = nullptr;
};

// A formula typed for one year of a line, on a context of its own: its messages go
// to the context's log, and the compiler is left as it was.
TEST_F(MemoFormulas, CompiledOnAnExplicitContext) {
    tarvel::errorLog().clear();
    log.add("an older line");

    ASSERT_TRUE(CompileMemo(context(), *f, 3, "2 * 3", SectionProduits));
    EXPECT_FLOAT_EQ(f->Valeur[3], 6);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"2 * 3"});  // the compiler heads its log with the text

    EXPECT_FALSE(CompileMemo(context(), *f, 3, "2 *", SectionProduits));
    EXPECT_GT(log.lines().size(), 1u);
    EXPECT_TRUE(tarvel::errorLog().empty());
    EXPECT_FLOAT_EQ(f->Valeur[3], 6);
    EXPECT_EQ(Compil->Context, nullptr);
    EXPECT_EQ(Compil->Farm, nullptr);
}

// A formula's value is held to the bounds of a typed number: beyond them the formula
// is refused with the reason, and the line keeps its program and value. A division by
// zero or an overflow counts 0, as in the calculation: the formula is taken and the
// log names the farm, the line, the year and the cause.
TEST_F(MemoFormulas, AValueBeyondATypedNumberIsRefusedAndADivisionByZeroCountsZero) {
    ASSERT_TRUE(CompileMemo(context(), *f, 3, "1000000000000000", SectionProduits));  // the largest a cell takes
    EXPECT_FLOAT_EQ(f->Valeur[3], 1e15f);
    ASSERT_TRUE(CompileMemo(context(), *f, 3, "7", SectionProduits));
    const CL_Prog* kept = f->Prog[3];
    int shown = 0;
    log.setOnShow([&shown] { ++shown; });
    const std::string beyond = "Nombre hors limites : de -1 000 000 000 000 000 \xE0 1 000 000 000 000 000";
    for (const char* text : {"340282350000000000000000000000000000000*10",  // the undefined value passes on
                             "340282350000000000000000000000000000000", "1000000000000000*2",
                             "0-340282350000000000000000000000000000000*10"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(CompileMemo(context(), *f, 3, text, SectionProduits));
        EXPECT_EQ(log.lines(), (std::vector<std::string>{text, beyond}));
        EXPECT_EQ(f->Prog[3], kept);
        EXPECT_FLOAT_EQ(f->Valeur[3], 7);
    }
    EXPECT_EQ(shown, 4);

    const std::string byZero = "Ferme : Paille, 2023 : division par z\xE9ro, compt\xE9""e 0";
    const std::string overflow = "Ferme : Paille, 2023 : r\xE9sultat hors des nombres (d\xE9passement), compt\xE9 0";
    const struct {
        const char* text;
        float value;
        const std::string& why;
    } taken[] = {
        {"1 / 0", 0, byZero},
        {"0 / 0", 0, byZero},
        {"2 + 1 / (N - 4)", 2, byZero},  // the fourth year divides by zero
        {"30000000000000000000000000000000000000*30", 0, overflow},
        {"EXP(100)", 0, overflow},
        {"EXP(100) + 5", 5, overflow},
    };
    for (const auto& c : taken) {
        SCOPED_TRACE(c.text);
        shown = 0;
        EXPECT_TRUE(CompileMemo(context(), *f, 3, c.text, SectionProduits));
        EXPECT_EQ(log.lines(), (std::vector<std::string>{c.text, c.why}));
        ASSERT_NE(f->Prog[3], nullptr);
        EXPECT_EQ(f->Prog[3]->Texte, c.text);  // the year's program is the one typed
        EXPECT_FLOAT_EQ(f->Valeur[3], c.value);
        EXPECT_EQ(shown, 1);
    }
    // Another year divides by a number.
    ASSERT_TRUE(CompileMemo(context(), *f, 4, "2 + 1 / (N - 4)", SectionProduits));
    EXPECT_FLOAT_EQ(f->Valeur[4], 3);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"2 + 1 / (N - 4)"});
}

}  // namespace
