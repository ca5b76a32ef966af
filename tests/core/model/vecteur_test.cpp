/*
 * Exercises CL_Vecteur, a vector of pointers that can delete its elements, through a small counted
 * element: growth, numbering, lookup, deletion and copying. The fixture holds the vector `v`;
 * tests fill it with `new Elem`, then check order, numbers and the shared counter Elem::live,
 * which tells a deleted element from one merely dropped. SetUp zeroes that counter and TearDown
 * purges `v` and expects zero, so a test must itself release what it took out of `v` or put in a
 * second vector.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/CL_0.h"
#include "model/CL_Vecteur.h"

namespace {

// An element that counts its live instances, so tests see deletions.
struct Elem : CL_0 {
    static int live;
    Elem() { ++live; }
    explicit Elem(const char* name) { Nom = name; ++live; }
    // The implicit copy constructor would not count, while the destructor still subtracts, so
    // copied elements would drive `live` below the true number.
    Elem(const Elem& o) : CL_0(o) { ++live; }
    ~Elem() { --live; }
};
int Elem::live = 0;

struct VecteurTest : ::testing::Test {
    void SetUp() override { Elem::live = 0; }
    void TearDown() override { v.purge(); EXPECT_EQ(Elem::live, 0); }
    CL_Vecteur<Elem> v;

    void fill(int n) {
        for (int i = 0; i < n; ++i) v.insNouveau(new Elem);
    }
    std::vector<int> numbers() const {
        std::vector<int> out;
        for (Elem* e : v) out.push_back(e->No);
        return out;
    }
};

TEST_F(VecteurTest, StartsEmptyWithCapacityTwenty) {
    EXPECT_EQ(v.Nalloc, 20);
    EXPECT_EQ(v.Nbelt, 0);
    EXPECT_EQ(v.Increment, 20);
    EXPECT_EQ(v.NoX, 0);
}

TEST_F(VecteurTest, CapacityGrowsByTwentyAndSurvivesPurge) {
    fill(20);
    EXPECT_EQ(v.Nalloc, 20);
    v.insNouveau(new Elem);
    EXPECT_EQ(v.Nalloc, 40);
    fill(20);
    EXPECT_EQ(v.Nalloc, 60);
    v.purge();
    EXPECT_EQ(Elem::live, 0);
    EXPECT_EQ(v.Nbelt, 0);
    EXPECT_EQ(v.Nalloc, 60);
    auto* e = new Elem;
    v.insNouveau(e);
    EXPECT_EQ(e->No, 0);
}

// The capacity shown grows by twenty; the array behind it moves only now and then,
// so that a long run of insertions (the farms of a large file) costs linear time.
TEST_F(VecteurTest, ALongRunOfInsertionsShowsGrowthByTwentyAndRarelyMovesTheArray) {
    int moves = 0;
    Elem** array = v.Elements;
    for (int i = 0; i < 10001; ++i) {
        v.insNouveau(new Elem);
        if (v.Elements != array) ++moves;
        array = v.Elements;
        // Capacity is checked after the insertion: i = 19 makes 20 elements and still shows 20, i
        // = 20 makes 21 and shows 40.
        ASSERT_EQ(v.Nalloc, (i / 20 + 1) * 20);
    }
    EXPECT_LE(moves, 20);
    EXPECT_EQ(v[10000]->No, 10000);
    CL_Vecteur<Elem> copy(v);
    EXPECT_EQ(copy.Nalloc, 10020);
    EXPECT_EQ(copy[10000]->No, 10000);
    copy.purge();
}

TEST_F(VecteurTest, InsNouveauNeverReusesANumberGivenBefore) {
    fill(8);  // numbers 0..7
    // Removing the highest number is the telling case: a next number taken from the largest one
    // present would give 7 again, whereas NoX stands at 8.
    v.supNo(7);
    auto* e = new Elem;
    v.insNouveau(e);
    EXPECT_EQ(e->No, 8);
    EXPECT_EQ(v.NoX, 9);
}

TEST_F(VecteurTest, InsKeepsTheNumberAndLeavesNoXAlone) {
    auto* e = new Elem;
    e->No = 41;
    v.ins(e);
    EXPECT_EQ(e->No, 41);
    EXPECT_EQ(v.NoX, 0);
    EXPECT_EQ(v.trouve(41), e);
}

TEST_F(VecteurTest, SupOfAnAbsentElementDeletesNothing) {
    fill(3);
    auto* outsider = new Elem;
    v.sup(outsider);
    EXPECT_EQ(v.Nbelt, 3);
    EXPECT_EQ(Elem::live, 4);
    delete outsider;
    v.supNo(99);
    EXPECT_EQ(v.Nbelt, 3);
}

TEST_F(VecteurTest, SupDeletesAndClosesTheGap) {
    fill(5);
    v.sup(v[1]);
    EXPECT_EQ(numbers(), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(Elem::live, 4);
    v.supNo(3);
    EXPECT_EQ(numbers(), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(v.NoX, 5);
}

TEST_F(VecteurTest, SupNoActsOnTheFirstOfDuplicateNumbers) {
    auto* a = new Elem("a");
    auto* b = new Elem("b");
    a->No = b->No = 3;
    v.ins(a);
    v.ins(b);
    EXPECT_EQ(v.trouve(3), a);
    v.supNo(3);
    EXPECT_EQ(v.trouve(3), b);
}

TEST_F(VecteurTest, NettoyerRemovesDeletableRunKeepingOrder) {
    fill(7);
    // Three neighbours in a row, since a removal that closes the gap and then steps on would skip
    // the one that slid into its place.
    for (int i : {2, 3, 4}) v[i]->Supprimable = 1;
    v.nettoyer();
    EXPECT_EQ(numbers(), (std::vector<int>{0, 1, 5, 6}));
    EXPECT_EQ(Elem::live, 4);
    EXPECT_EQ(v.NoX, 7);
}

TEST_F(VecteurTest, VideForgetsWithoutDeletingAndNumbersFromZeroAgain) {
    fill(3);
    // The pointers are saved first because vide() drops them undeleted; without the loop at the
    // end they would leak and TearDown would find `live` at 3.
    std::vector<Elem*> kept(v.begin(), v.end());
    v.vide();
    EXPECT_EQ(v.Nbelt, 0);
    EXPECT_EQ(Elem::live, 3);
    auto* e = new Elem;
    v.insNouveau(e);
    EXPECT_EQ(e->No, 0);
    for (Elem* k : kept) delete k;
}

TEST_F(VecteurTest, MarquerSetsEveryFlag) {
    fill(3);
    v.marquer('N');
    for (Elem* e : v) EXPECT_EQ(e->Flag, 'N');
}

TEST_F(VecteurTest, TrouveNomComparesBytesExactly) {
    v.insNouveau(new Elem("Blé"));
    v.insNouveau(new Elem("Orge"));
    EXPECT_NE(v.trouveNom("Blé"), nullptr);
    EXPECT_EQ(v.trouveNom("blé"), nullptr);
    EXPECT_EQ(v.trouveNom("Orge "), nullptr);
    EXPECT_EQ(v.trouveNom("Seigle"), nullptr);
    EXPECT_EQ(v.trouve(12), nullptr);
}

TEST_F(VecteurTest, CopyIsDeepWithSameOrderCapacityAndNextNumber) {
    for (int i = 0; i < 25; ++i) v.insNouveau(new Elem(std::to_string(i).c_str()));
    {
        CL_Vecteur<Elem> copy(v);
        // 25 elements need two blocks of twenty, hence 40.
        EXPECT_EQ(copy.Nalloc, 40);
        EXPECT_EQ(copy.Nbelt, 25);
        for (int i = 0; i < 25; ++i) {
            EXPECT_NE(copy[i], v[i]);
            EXPECT_EQ(copy[i]->Nom, v[i]->Nom);
        }
        copy[0]->Nom = "changed";
        EXPECT_EQ(v[0]->Nom, "0");
        auto* a = new Elem;
        auto* b = new Elem;
        copy.insNouveau(a);
        v.insNouveau(b);
        EXPECT_EQ(a->No, b->No);
        // The copy holds its 25 clones and `a`; purging them here leaves the 25 originals and `b`,
        // the 26 counted below.
        copy.purge();
    }
    EXPECT_EQ(Elem::live, 26);
}

}  // namespace
