#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/output_state_catalogue.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"

namespace {

using namespace tarvel::calc;
using tarvel::dict::CategoryNameCheck;

class OutputStateCatalogue : public ::testing::Test {
protected:
    void SetUp() override { programDataSet().reset(); }
    void TearDown() override { programDataSet().reset(); }

    static CL_Categorie* category(CL_Vecteur<CL_Categorie>& v, const std::string& name) {
        auto* c = new CL_Categorie;
        c->Nom = name;
        v.insNouveau(c);
        return c;
    }
    static CL_Elt* line(CL_EtatSortie& s, int nature, int noCateg, int noItem, const std::string& name = "") {
        auto* e = new CL_Elt;
        e->Nature = nature;
        e->NoCateg = noCateg;
        e->NoItemElt = noItem;
        e->Nom = name;
        s.LesElts->insNouveau(e);
        return e;
    }
    static std::vector<std::string> names(const CL_Vecteur<CL_EtatSortie>& v) {
        std::vector<std::string> out;
        for (const CL_EtatSortie* s : v) out.push_back(s->Nom);
        return out;
    }
};

TEST_F(OutputStateCatalogue, EachNatureHasItsOwnVectors) {
    auto states = outputStateVectors(programDataSet(), 20);
    auto series = outputStateVectors(programDataSet(), 28);
    ASSERT_TRUE(states && series);
    EXPECT_EQ(states->states, &V_EtatSortie);
    EXPECT_EQ(states->categories, &V_CatEtatSortie);
    EXPECT_EQ(series->states, &V_SerieComp);
    EXPECT_EQ(series->categories, &V_CatSerieComp);
    EXPECT_FALSE(outputStateVectors(programDataSet(), 19));
}

TEST_F(OutputStateCatalogue, NamesAreUniqueAcrossCategoriesExactlyAndPerNature) {
    CL_Categorie* a = category(V_CatEtatSortie, "A");
    CL_Categorie* b = category(V_CatEtatSortie, "B");
    ASSERT_NE(createState(V_EtatSortie, "  Marges ", a), nullptr);
    EXPECT_EQ(V_EtatSortie[0]->Nom, "Marges");
    EXPECT_EQ(V_EtatSortie[0]->Categorie, a);
    struct Case {
        const char* name;
        CategoryNameCheck expected;
    };
    for (const Case& c : {Case{"Marges", CategoryNameCheck::AlreadyGiven},  // another category too
                          Case{" Marges  ", CategoryNameCheck::AlreadyGiven},
                          Case{"marges", CategoryNameCheck::Ok},  // the comparison is exact
                          Case{"Marges 2", CategoryNameCheck::Ok},
                          Case{"   ", CategoryNameCheck::Empty}})
        EXPECT_EQ(checkStateName(V_EtatSortie, c.name), c.expected) << c.name;
    EXPECT_EQ(createState(V_EtatSortie, "Marges", b), nullptr);
    EXPECT_EQ(createState(V_EtatSortie, "Sans", nullptr), nullptr);
    // The series are a name space of their own.
    CL_Categorie* s = category(V_CatSerieComp, "S");
    EXPECT_NE(createState(V_SerieComp, "Marges", s), nullptr);

    EXPECT_FALSE(renameState(V_EtatSortie, *V_EtatSortie[0], "Marges"));
    EXPECT_FALSE(renameState(V_EtatSortie, *V_EtatSortie[0], ""));
    EXPECT_TRUE(renameState(V_EtatSortie, *V_EtatSortie[0], " Marges brutes "));
    EXPECT_EQ(V_EtatSortie[0]->Nom, "Marges brutes");
}

TEST_F(OutputStateCatalogue, CopiesOwnTheirLinesAndKeepTheSourceCategory) {
    CL_Categorie* a = category(V_CatEtatSortie, "A");
    CL_EtatSortie* source = createState(V_EtatSortie, "Marges", a);
    source->Notes = "notes";
    line(*source, 0, 1, 2, "Blé")->Digits = 2;
    line(*source, 102, -1, CL_Elt::LayoutTitle, "Titre");
    source->Supprimable = 0;

    EXPECT_EQ(copyState(V_EtatSortie, *source, "Marges"), nullptr);
    CL_EtatSortie* copy = copyState(V_EtatSortie, *source, "Copie");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->No, 1);
    EXPECT_EQ(copy->Categorie, a);
    EXPECT_EQ(copy->NoCategorie, a->No);
    EXPECT_EQ(copy->Supprimable, 1);
    EXPECT_TRUE(copy->Notes.empty());
    ASSERT_EQ(copy->LesElts->Nbelt, 2);
    EXPECT_NE((*copy->LesElts)[0], (*source->LesElts)[0]);
    EXPECT_EQ((*copy->LesElts)[0]->Digits, 2);
    EXPECT_EQ((*copy->LesElts)[1]->Nom, "Titre");
    // Deleting the source leaves the copy whole (sanitizers watch the lines).
    V_EtatSortie.sup(source);
    EXPECT_EQ((*copy->LesElts)[1]->Nom, "Titre");
}

TEST_F(OutputStateCatalogue, CopyOfACategoryCopiesItsStatesUnderTheirNames) {
    CL_Categorie* a = category(V_CatEtatSortie, "A");
    CL_Categorie* b = category(V_CatEtatSortie, "B");
    line(*createState(V_EtatSortie, "Un", a), 0, 1, 2);
    createState(V_EtatSortie, "Autre", b);
    createState(V_EtatSortie, "Deux", a);
    CL_Categorie* c = category(V_CatEtatSortie, "C");
    EXPECT_EQ(copyCategoryStates(V_EtatSortie, a, c), 2);
    EXPECT_EQ(names(V_EtatSortie), (std::vector<std::string>{"Un", "Autre", "Deux", "Un", "Deux"}));
    EXPECT_EQ(V_EtatSortie[3]->Categorie, c);
    EXPECT_EQ(V_EtatSortie[4]->NoCategorie, c->No);
    EXPECT_EQ(V_EtatSortie[3]->No, 3);
    EXPECT_EQ(V_EtatSortie[3]->LesElts->Nbelt, 1);
    EXPECT_EQ(copyCategoryStates(V_EtatSortie, a, a), 0);
}

TEST_F(OutputStateCatalogue, OrderFollowsTheTreeAndLosesNothing) {
    CL_Categorie* a = category(V_CatEtatSortie, "A");
    CL_Categorie* b = category(V_CatEtatSortie, "B");
    CL_EtatSortie* un = createState(V_EtatSortie, "Un", a);
    CL_EtatSortie* deux = createState(V_EtatSortie, "Deux", b);
    CL_EtatSortie* trois = createState(V_EtatSortie, "Trois", a);
    // A state the tree does not show and a pointer the vector does not hold.
    CL_EtatSortie stranger;
    orderStates(V_CatEtatSortie, V_EtatSortie, {b, a}, {deux, &stranger, trois, un, trois});
    EXPECT_EQ(V_CatEtatSortie[0], b);
    EXPECT_EQ(names(V_EtatSortie), (std::vector<std::string>{"Deux", "Trois", "Un"}));
    // Numbers are not changed by the order.
    EXPECT_EQ(V_EtatSortie[0]->No, 1);
}

TEST_F(OutputStateCatalogue, LinesFindTheirElementHerdFiguresByFigureCode) {
    auto dict = [](int nature, int noCateg, int noItem, int code2, const char* name) {
        auto* e = new CL_Elt;
        e->Nature = nature;
        e->NoCateg = noCateg;
        e->NoItemElt = noItem;
        e->Code2 = code2;
        e->Nom = name;
        e->NomCat = std::string("cat ") + name;
        e->NomPoste = "poste";
        V_Elt.insNouveau(e);
        return e;
    };
    dict(0, 1, 2, 0, "Blé");
    dict(40, 3, 7, CL_Elt::Effectifs, "Vaches");
    CL_Elt* sold = dict(40, 3, 7, CL_Elt::EffVendus, "Vaches vendues");
    CL_Categorie* s = category(V_CatSerieComp, "S");
    CL_EtatSortie* serie = createState(V_SerieComp, "Série", s);
    CL_Elt* ble = line(*serie, 0, 1, 2, "ancien");
    CL_Elt* herd = line(*serie, 40, CL_Elt::EffVendus, 7, "ancien");
    CL_Elt* lost = line(*serie, 0, 1, 99, "disparu");
    CL_Elt* title = line(*serie, 102, -1, CL_Elt::LayoutTitle, "Titre");
    EXPECT_EQ(matchingElement(V_Elt, *herd), sold);
    CompleteSeries(V_SerieComp, V_Elt);
    EXPECT_EQ(ble->Nom, "Blé");
    EXPECT_EQ(ble->NomCat, "cat Blé");
    EXPECT_EQ(ble->NomPoste, "poste");
    EXPECT_EQ(herd->Nom, "Vaches vendues");
    EXPECT_EQ(lost->Nom, "disparu");
    EXPECT_EQ(title->Nom, "Titre");
}

TEST_F(OutputStateCatalogue, HerdFigureNamesAreComposedPerLine) {
    auto* kind = new CL_Bestiaux;
    kind->Nom = "Vaches laitières de race normande";
    V_Bestiaux.insNouveau(kind);
    CL_Elt picked;  // as the dictionary gives it: category number and figure code apart
    picked.Nature = 40;
    picked.NoCateg = 3;
    picked.Code2 = CL_Elt::ValInv;
    picked.NoItemElt = kind->No;
    normaliseHerdFigure(picked);
    EXPECT_EQ(picked.NoCateg, CL_Elt::ValInv);
    const std::string name = herdFigureName(picked, V_Bestiaux);
    EXPECT_EQ(name, std::string("Vaches laitières de race normande  Val I"));
    EXPECT_EQ(name.size(), 40u);
    // As read from a file: the figure in NoCateg only.
    CL_Elt read;
    read.Nature = 40;
    read.NoCateg = CL_Elt::Effectifs;
    read.NoItemElt = kind->No;
    normaliseHerdFigure(read);
    EXPECT_EQ(read.Code2, CL_Elt::Effectifs);
    kind->Nom = "Brebis";
    EXPECT_EQ(herdFigureName(read, V_Bestiaux), "Brebis  Effectifs");
}

TEST_F(OutputStateCatalogue, SetLinesRenumbersAdoptsAndFreesWhatIsLeftOut) {
    CL_Categorie* a = category(V_CatEtatSortie, "A");
    CL_EtatSortie* s = createState(V_EtatSortie, "Un", a);
    CL_Elt* first = line(*s, 0, 1, 2, "un");
    line(*s, 0, 1, 3, "gone");  // left out: deleted (sanitizers see a leak otherwise)
    CL_Elt* third = line(*s, 0, 1, 4, "trois");
    third->Flag = 'S';
    CL_Elt rule;
    rule.Nature = 102;
    rule.NoItemElt = CL_Elt::LayoutRule;
    CL_Elt* fresh = layoutCopy(rule);
    setStateLines(*s, {third, fresh, first, first});
    ASSERT_EQ(s->LesElts->Nbelt, 4);
    EXPECT_EQ((*s->LesElts)[0], third);
    EXPECT_EQ((*s->LesElts)[1], fresh);
    EXPECT_EQ((*s->LesElts)[2], first);
    EXPECT_NE((*s->LesElts)[3], first);  // never held twice
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ((*s->LesElts)[i]->No, i);
        EXPECT_EQ((*s->LesElts)[i]->Flag, ' ');
    }
    EXPECT_EQ(s->LesElts->NoX, 4);
    setStateLines(*s, {});
    EXPECT_EQ(s->LesElts->Nbelt, 0);
}

}  // namespace
