#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/CL_EtatSortie.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/program_parts.h"

namespace {

Branche node(int code, int a0, int a1, int a2, float valeur = 0.0f, int type = 302) {
    Branche b;
    b.code = code;
    b.arg[0] = a0;
    b.arg[1] = a1;
    b.arg[2] = a2;
    b.valeur = valeur;
    b.type = type;
    return b;
}

// A program "x + 2" with a one-step network, named so copies can be recognised.
CL_Prog* makeProgram(const std::string& text) {
    auto* p = new CL_Prog;
    p->Texte = text;
    p->Arbre = new CL_Arbre(2, 5);
    p->Arbre->addNode(node(310, 0, 3, 7));
    p->Arbre->addNode(node(301, -1, -1, -1, 2.0f));
    p->Arbre->addNode(node('+', 0, 1, -1));
    p->Reseau = new CL_Reseau(4, 4);
    p->Reseau->addCell(Maille{302, 2, -1, -1});
    return p;
}

}  // namespace

TEST(ProgTest, DefaultHoldsNothing) {
    CL_Prog p;
    EXPECT_EQ(p.Texte, "");
    EXPECT_EQ(p.Arbre, nullptr);
    EXPECT_EQ(p.Reseau, nullptr);
}

TEST(ProgTest, FromValueIsOneNumberNode) {
    std::unique_ptr<CL_Prog> made = tarvel::model::numberProgram(5.0f);
    ASSERT_NE(made, nullptr);
    const CL_Prog& p = *made;
    EXPECT_EQ(p.Texte, "");
    EXPECT_EQ(p.Reseau, nullptr);
    ASSERT_NE(p.Arbre, nullptr);
    EXPECT_EQ(p.Arbre->Nalloc, 1);
    EXPECT_EQ(p.Arbre->Increment, 10);
    ASSERT_EQ(p.Arbre->BrancheX, 1);
    const Branche& n = p.Arbre->Nodes[0];
    EXPECT_EQ(n.code, 301);
    EXPECT_EQ(n.arg[0], -1);
    EXPECT_EQ(n.arg[1], -1);
    EXPECT_EQ(n.arg[2], -1);
    EXPECT_FLOAT_EQ(n.valeur, 5.0f);
    EXPECT_EQ(n.type, 302);
}

TEST(ProgTest, CopyIsDeepAndIndependent) {
    CL_Prog* source = makeProgram("x+2");
    CL_Prog copy(*source);
    EXPECT_EQ(copy.Texte, "x+2");
    ASSERT_NE(copy.Arbre, nullptr);
    ASSERT_NE(copy.Reseau, nullptr);
    EXPECT_NE(copy.Arbre, source->Arbre);
    EXPECT_NE(copy.Reseau, source->Reseau);
    EXPECT_NE(copy.Arbre->Nodes, source->Arbre->Nodes);
    EXPECT_EQ(copy.Arbre->BrancheX, 3);
    EXPECT_EQ(copy.Arbre->Nodes[2].code, '+');
    EXPECT_EQ(copy.Reseau->Cells[0].branche, 2);

    source->Arbre->Nodes[1].valeur = 9.0f;
    source->Reseau->Cells[0].code = 322;
    delete source;
    EXPECT_FLOAT_EQ(copy.Arbre->Nodes[1].valeur, 2.0f);
    EXPECT_EQ(copy.Reseau->Cells[0].code, 302);

    std::unique_ptr<CL_Prog> bare = tarvel::model::numberProgram(3.0f);
    CL_Prog bareCopy(*bare);
    EXPECT_EQ(bareCopy.Reseau, nullptr);
    ASSERT_NE(bareCopy.Arbre, nullptr);
    EXPECT_FLOAT_EQ(bareCopy.Arbre->Nodes[0].valeur, 3.0f);
}

TEST(ArbreTest, GrowsByItsStepAndCopyKeepsCapacity) {
    CL_Arbre a(1, 10);
    EXPECT_EQ(a.BrancheX, 0);
    EXPECT_EQ(a.addNode(node(301, -1, -1, -1, 1.0f)), 0);
    EXPECT_EQ(a.addNode(node(301, -1, -1, -1, 2.0f)), 1);
    EXPECT_EQ(a.Nalloc, 11);
    EXPECT_EQ(a.BrancheX, 2);
    EXPECT_FLOAT_EQ(a.Nodes[0].valeur, 1.0f);
    EXPECT_FLOAT_EQ(a.Nodes[1].valeur, 2.0f);

    CL_Arbre c(a);
    EXPECT_EQ(c.Nalloc, 11);
    EXPECT_EQ(c.Increment, 10);
    EXPECT_EQ(c.BrancheX, 2);
    EXPECT_FLOAT_EQ(c.Nodes[1].valeur, 2.0f);
}

// Past its step, a full array at least doubles: filled a node at a time (a file's
// formula of a million nodes), it is copied a few dozen times, not a hundred
// thousand; so is a network.
TEST(ArbreTest, GrowsAtLeastByItselfOnceLargerThanItsStep) {
    CL_Arbre a(1, 10);
    CL_Reseau r(1, 10);
    int treeCopies = 0, networkCopies = 0;
    for (int i = 0; i < 1000000; ++i) {
        const int before = a.Nalloc, cellsBefore = r.Nalloc;
        a.addNode(node(301, -1, -1, -1, 1.0f));
        r.addCell(Maille{302, 0, -1, -1});
        treeCopies += a.Nalloc != before;
        networkCopies += r.Nalloc != cellsBefore;
    }
    EXPECT_EQ(a.BrancheX, 1000000);
    EXPECT_LE(treeCopies, 20);
    EXPECT_LE(networkCopies, 20);
    EXPECT_LE(a.Nalloc, 2 * 1000000);
}

// A tree of one node keeps it in itself: a copy has its own, and a tree that
// starts with room for none grows through it to an array of its step.
TEST(ArbreTest, ATreeOfOneNodeAndItsCopyEachKeepTheirOwn) {
    CL_Arbre one(1, 10);
    one.addNode(node(301, -1, -1, -1, 4.0f));
    CL_Arbre copy(one);
    ASSERT_NE(copy.Nodes, one.Nodes);
    copy.Nodes[0].valeur = 9.0f;
    EXPECT_FLOAT_EQ(one.Nodes[0].valeur, 4.0f);
    EXPECT_EQ(copy.addNode(node(301, -1, -1, -1, 5.0f)), 1);
    EXPECT_FLOAT_EQ(copy.Nodes[0].valeur, 9.0f);
    EXPECT_EQ(one.BrancheX, 1);

    CL_Arbre empty(0, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(empty.addNode(node(301, -1, -1, -1, static_cast<float>(i))), i);
    EXPECT_EQ(empty.Nalloc, 4);
    EXPECT_FLOAT_EQ(empty.Nodes[0].valeur, 0.0f);
    EXPECT_FLOAT_EQ(empty.Nodes[2].valeur, 2.0f);
}

TEST(ReseauTest, CopyTrimsCapacityToLinksInUseAndStillGrows) {
    CL_Reseau r(8, 4);
    r.addCell(Maille{322, 0, 1, 2});
    r.addCell(Maille{302, 1, -1, -1});
    CL_Reseau c(r);
    EXPECT_EQ(c.MailleX, 2);
    EXPECT_EQ(c.Nalloc, 2);
    EXPECT_EQ(c.Increment, 4);
    EXPECT_EQ(c.Cells[0].apD, 2);
    EXPECT_EQ(c.addCell(Maille{308, -1, -1, -1}), 2);
    EXPECT_EQ(c.Nalloc, 6);
    EXPECT_EQ(c.Cells[1].code, 302);
    EXPECT_EQ(r.MailleX, 2);
}

TEST(ReseauTest, EmptyNetworkWithoutStepStillAcceptsLinks) {
    CL_Reseau empty(0, 0);
    CL_Reseau c(empty);
    EXPECT_EQ(c.Nalloc, 0);
    c.addCell(Maille{302, 0, -1, -1});
    c.addCell(Maille{302, 1, -1, -1});
    EXPECT_EQ(c.MailleX, 2);
    EXPECT_EQ(c.Cells[1].branche, 1);
}

TEST(FormuleTest, Defaults) {
    CL_Formule f;
    EXPECT_EQ(f.No, 0);
    EXPECT_EQ(f.Supprimable, 1);
    EXPECT_EQ(f.Nature, 0);
    EXPECT_EQ(f.Item, nullptr);
    EXPECT_EQ(f.Origine, ' ');
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(f.Valeur[y], 0.0f);
        EXPECT_EQ(f.Prog[y], nullptr);
    }
}

// Each pattern gives, per year, a program label ('.' for none); equal labels share.
class FormuleSharingTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FormuleSharingTest, CopyKeepsThePatternWithNewPrograms) {
    const std::string pattern = GetParam();
    ASSERT_EQ(pattern.size(), 10u);
    auto* source = new CL_Formule;
    source->No = 12;
    source->Nature = 1;
    source->Item = reinterpret_cast<CL_Item*>(0x1000);  // shared, never followed
    source->Supprimable = 0;
    source->Origine = 'C';
    source->Present = 1;
    source->Flag = 'N';
    source->Nom = "unused";
    for (int y = 0; y < 10; ++y) {
        source->Valeur[y] = float(y) * 1.5f;
        if (pattern[y] == '.') continue;
        size_t first = pattern.find(pattern[y]);
        source->Prog[y] = int(first) == y ? makeProgram(std::string(1, pattern[y]))
                                           : source->Prog[first];
    }

    auto* copy = new CL_Formule(*source);
    EXPECT_EQ(copy->No, 12);
    EXPECT_EQ(copy->Nature, 1);
    EXPECT_EQ(copy->Item, source->Item);
    EXPECT_EQ(copy->Supprimable, 0);
    EXPECT_EQ(copy->Origine, 'C');
    EXPECT_EQ(copy->Present, 0);
    EXPECT_EQ(copy->Flag, ' ');
    for (int y = 0; y < 10; ++y) {
        EXPECT_FLOAT_EQ(copy->Valeur[y], float(y) * 1.5f);
        if (pattern[y] == '.') {
            EXPECT_EQ(copy->Prog[y], nullptr) << "year " << y;
            continue;
        }
        ASSERT_NE(copy->Prog[y], nullptr) << "year " << y;
        EXPECT_EQ(copy->Prog[y]->Texte, std::string(1, pattern[y]));
        for (CL_Prog* original : source->Prog) EXPECT_NE(copy->Prog[y], original);
        for (int z = 0; z < 10; ++z)
            EXPECT_EQ(copy->Prog[y] == copy->Prog[z], pattern[y] == pattern[z])
                << "years " << y << " and " << z;
    }

    // Each formula deletes its own programs once, in either order (checked by the
    // sanitizers); the copy's programs outlive the source.
    delete source;
    for (int y = 0; y < 10; ++y) {
        if (copy->Prog[y]) {
            EXPECT_EQ(copy->Prog[y]->Texte, std::string(1, pattern[y]));
        }
    }
    delete copy;
}

INSTANTIATE_TEST_SUITE_P(Patterns, FormuleSharingTest,
                         ::testing::Values("AAAAAAAAAA",   // one program for ten years
                                           "AAA.BBBBBB",   // A, none, B
                                           "ABCDEFGHIJ",   // nothing shared
                                           "..........",   // no program
                                           "ABABABABAB",   // sharing across gaps
                                           ".A..A....A"));

TEST(FormuleTest, ReplacingAProgramDeletesItOnlyWithItsLastYear) {
    CL_Formule f;
    CL_Prog* shared = makeProgram("s");
    f.Prog[0] = f.Prog[1] = shared;
    EXPECT_TRUE(f.replaceProgram(0, tarvel::model::numberProgram(1.0f).release()));
    EXPECT_EQ(f.Prog[1], shared);  // still used by year 2
    EXPECT_EQ(f.Prog[1]->Texte, "s");
    EXPECT_TRUE(f.replaceProgram(1, nullptr));  // last user: deleted (leak check)
    EXPECT_TRUE(f.replaceProgram(0, f.Prog[0]));  // same program: kept
    ASSERT_NE(f.Prog[0], nullptr);
    EXPECT_FLOAT_EQ(f.Prog[0]->Arbre->Nodes[0].valeur, 1.0f);

    CL_Prog* stray = new CL_Prog;
    EXPECT_FALSE(f.replaceProgram(10, stray));
    EXPECT_FALSE(f.replaceProgram(-1, stray));
    delete stray;  // refused: still the caller's
}

TEST(FormuleTest, VectorOfFormulasCopiesDeeply) {
    CL_Vecteur<CL_Formule> v;
    auto* f = new CL_Formule;
    CL_Prog* p = makeProgram("p");
    for (CL_Prog*& slot : f->Prog) slot = p;
    v.insNouveau(f);
    CL_Vecteur<CL_Formule> copy(v);
    ASSERT_EQ(copy.Nbelt, 1);
    EXPECT_NE(copy[0]->Prog[0], p);
    for (CL_Prog* q : copy[0]->Prog) EXPECT_EQ(q, copy[0]->Prog[0]);
    v.purge();
    copy.purge();
}

TEST(ProgTest, MarksOnlyTheIndicatorsItsNodesName) {
    CL_Vecteur<CL_Indicateur> indicators;
    for (int i = 0; i < 4; ++i) indicators.insNouveau(new CL_Indicateur);
    CL_Prog p;
    p.Arbre = new CL_Arbre(4, 4);
    p.Arbre->addNode(node(310, 19, 0, 2));   // indicator 2
    p.Arbre->addNode(node(310, 0, 0, 3));    // a product numbered 3, not an indicator
    p.Arbre->addNode(node(310, 19, 0, 99));  // no such indicator
    p.Arbre->addNode(node(301, 19, -1, 1));  // a number node, whatever its arguments
    p.markReferencedIndicators(indicators);
    EXPECT_EQ(indicators[0]->Supprimable, 1);
    EXPECT_EQ(indicators[1]->Supprimable, 1);
    EXPECT_EQ(indicators[2]->Supprimable, 0);
    EXPECT_EQ(indicators[3]->Supprimable, 1);

    CL_Prog empty;
    empty.markReferencedIndicators(indicators);  // no node array: nothing to mark
    indicators.purge();
}

TEST(IndicateurTest, DefaultsHoldAnEmptyProgram) {
    CL_Indicateur ind;
    EXPECT_EQ(ind.No, 0);
    EXPECT_EQ(ind.Nom, "");
    EXPECT_EQ(ind.Notes, "");
    EXPECT_EQ(ind.Supprimable, 1);
    EXPECT_EQ(ind.NoSysteme, 0);
    EXPECT_EQ(ind.SystemeUnite, nullptr);
    EXPECT_EQ(ind.Compile, 0);
    for (float v : ind.Valeur) EXPECT_EQ(v, 0.0f);
    ASSERT_NE(ind.Prog, nullptr);
    EXPECT_EQ(ind.Prog->Arbre, nullptr);
    EXPECT_EQ(ind.Prog->Texte, "");
}

TEST(IndicateurTest, CopyKeepsIdentityAndCopiesTheProgram) {
    auto* source = new CL_Indicateur;
    source->No = 7;
    source->Nom = "Marge/ha";
    source->Notes = "notes";
    source->NoCategorie = 2;
    source->Categorie = reinterpret_cast<CL_Categorie*>(0x10);
    source->NoSysteme = 3;
    source->SystemeUnite = reinterpret_cast<CL_SystemeUnite*>(0x20);
    source->Type = 4;
    source->Supprimable = 0;
    source->Flag = 1;
    source->Compile = 1;
    source->Valeur[5] = 42.0f;
    delete source->Prog;
    source->Prog = makeProgram("a+2");

    CL_Indicateur copy(*source);
    EXPECT_EQ(copy.No, 7);
    EXPECT_EQ(copy.Nom, "Marge/ha");
    EXPECT_EQ(copy.Notes, "");
    EXPECT_EQ(copy.NoCategorie, 2);
    EXPECT_EQ(copy.Categorie, source->Categorie);
    EXPECT_EQ(copy.NoSysteme, 3);
    EXPECT_EQ(copy.SystemeUnite, source->SystemeUnite);
    EXPECT_EQ(copy.Type, 4);
    EXPECT_EQ(copy.Supprimable, 1);
    EXPECT_EQ(copy.Flag, ' ');
    EXPECT_EQ(copy.Compile, 0);
    for (float v : copy.Valeur) EXPECT_EQ(v, 0.0f);
    ASSERT_NE(copy.Prog, nullptr);
    EXPECT_NE(copy.Prog, source->Prog);
    delete source;
    EXPECT_EQ(copy.Prog->Texte, "a+2");
    EXPECT_EQ(copy.Prog->Arbre->BrancheX, 3);
}

TEST(EtatSortieTest, DefaultsAndCopy) {
    CL_EtatSortie e;
    EXPECT_EQ(e.Nom, "");
    EXPECT_EQ(e.Notes, "");
    EXPECT_EQ(e.Supprimable, 1);
    ASSERT_NE(e.LesElts, nullptr);
    EXPECT_EQ(e.LesElts->Nbelt, 0);

    e.No = 4;
    e.Nom = "Bilan";
    e.Notes = "n";
    e.NoCategorie = 1;
    e.Categorie = reinterpret_cast<CL_Categorie*>(0x30);
    e.Supprimable = 0;
    e.Flag = 'O';
    e.LesElts->NoX = 12;
    CL_EtatSortie c(e);
    EXPECT_EQ(c.No, 4);
    EXPECT_EQ(c.Nom, "Bilan");
    EXPECT_EQ(c.Notes, "");
    EXPECT_EQ(c.NoCategorie, 1);
    EXPECT_EQ(c.Categorie, e.Categorie);
    EXPECT_EQ(c.Supprimable, 1);
    EXPECT_EQ(c.Flag, ' ');
    ASSERT_NE(c.LesElts, nullptr);
    EXPECT_NE(c.LesElts, e.LesElts);
    EXPECT_EQ(c.LesElts->NoX, 12);
}
