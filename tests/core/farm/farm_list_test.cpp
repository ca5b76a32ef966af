/*
 * Checks pruning, deletion, sorting and listing of farms that form trees of variants and series of
 * elements. The tests build their farms through the fixture helpers, run the library call on them,
 * then compare the returned counts and flags with what is left in the data set. Removal is checked
 * in several places at once: the farm list, the parent's list of variants, the list of definitions
 * and the current farm in AgriEnCours. Use by a set is what holds farms back, so tests that need a
 * farm to stay call usedBy before the removal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "farm/farm_list.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "support/farm_tree.h"

using namespace tarvel::farm;

namespace {

// Farms, variants, series and sets in a data set of the test's own.
struct FarmTree : ::testing::Test {
    DataSet data;
    // Must stay declared after data, because members are built in order of declaration and the
    // maker takes a reference to it.
    FarmMaker make{data};

    CL_Agriculteur* farm(const std::string& name) { return make.farm(name); }
    CL_Agriculteur* variant(CL_Agriculteur* parent, const std::string& name) { return make.variant(parent, name); }
    void series(CL_Agriculteur* head, std::vector<CL_Agriculteur*> later) { make.series(head, later); }
    void usedBy(const std::string& setName, CL_Agriculteur* f) { make.usedBy(setName, f); }
    // Looks for the pointer in the list and treats a negative index as absent. Nothing is read
    // through f here, so the tests can also ask about a farm that has just been removed.
    bool present(const CL_Agriculteur* f) const { return data.V_Agriculteur.indexOf(f) >= 0; }
    std::vector<std::string> names() const { return make.names(); }
    bool definitionListed(const CL_AgriDefSim* d) const { return data.V_AgriDefSim.indexOf(d) >= 0; }
};

TEST_F(FarmTree, PruningTakesEveryUnusedVariantInOneRun) {
    CL_Agriculteur* root = farm("Nord");
    CL_Agriculteur* a = variant(root, "Nord a");
    CL_Agriculteur* b = variant(root, "Nord b");
    CL_Agriculteur* c = variant(root, "Nord c");
    // Fetched before the run, since b is expected to have left the data set afterwards and its
    // DefSim should not be read then.
    CL_AgriDefSim* bDefinition = b->DefSim;
    data.AgriEnCours = b;
    // Only a rise of this counter is checked further down, so the test does not fix how many steps
    // one pruning adds to it.
    const unsigned long removals = data.Removals;
    FarmRemoval done = Elaguer(*root, data);

    // The three variants count, the root does not: pruning started on a farm that is no variant
    // clears what is below it and leaves the farm itself.
    EXPECT_EQ(done.removed, 3);
    EXPECT_FALSE(done.keptForSet);
    EXPECT_TRUE(done.currentReset);
    EXPECT_EQ(data.AgriEnCours, nullptr);
    EXPECT_EQ(names(), std::vector<std::string>{"Nord"});
    EXPECT_TRUE(root->LstVariante.empty());
    // A variant's definition has to leave its own list together with the variant, while the root's
    // stays.
    EXPECT_FALSE(definitionListed(bDefinition));
    EXPECT_TRUE(definitionListed(root->DefSim));
    EXPECT_GT(data.Removals, removals);
    for (const CL_Agriculteur* gone : {a, b, c}) EXPECT_FALSE(present(gone));
}

// A set uses only a1, yet a must stay too, or a1 would lose its parent. The other branch b and the
// sibling a2 have no such tie and go, so the tree shrinks from five farms to three.
TEST_F(FarmTree, APrunedVariantUsedBelowStaysWithItsAncestors) {
    CL_Agriculteur* root = farm("Sud");
    CL_Agriculteur* a = variant(root, "Sud a");
    CL_Agriculteur* a1 = variant(a, "Sud a1");
    CL_Agriculteur* a2 = variant(a, "Sud a2");
    CL_Agriculteur* b = variant(root, "Sud b");
    usedBy("Ensemble", a1);
    data.AgriEnCours = root;

    FarmRemoval done = Elaguer(*root, data);
    EXPECT_EQ(done.removed, 2);  // a2 and b
    EXPECT_TRUE(done.keptForSet);
    // The current farm is the root, which survives, so AgriEnCours keeps pointing to it and no
    // reset is reported.
    EXPECT_FALSE(done.currentReset);
    EXPECT_EQ(data.AgriEnCours, root);
    EXPECT_TRUE(present(a) && present(a1));
    EXPECT_EQ(names(), (std::vector<std::string>{"Sud", "Sud a", "Sud a1"}));
    // Asserted rather than expected, because the next line reads entry 0.
    ASSERT_EQ(a->LstVariante.Count(), 1);
    EXPECT_EQ(a->LstVariante[0]->Agri, a1);
    (void)a2;
    (void)b;

    // A farm that is no variant is never taken by pruning, even with nothing under it.
    CL_Agriculteur* alone = farm("Seule");
    EXPECT_EQ(Elaguer(*alone, data).removed, 0);
    EXPECT_TRUE(present(alone));
}

// Starting on a variant differs from starting on a root: the starting farm is itself free to go.
// Here a and a1 make the count of 2, and the sibling b is untouched.
TEST_F(FarmTree, PruningAVariantTakesItWithItsSubtree) {
    CL_Agriculteur* root = farm("Est");
    CL_Agriculteur* a = variant(root, "Est a");
    variant(a, "Est a1");
    variant(root, "Est b");
    FarmRemoval done = Elaguer(*a, data);
    EXPECT_EQ(done.removed, 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"Est", "Est b"}));
    // The parent's own list must lose the entry as well, otherwise it would still refer to the
    // pruned variant.
    ASSERT_EQ(root->LstVariante.Count(), 1);
    EXPECT_EQ(root->LstVariante[0]->Agri->Nom, "Est b");
}

// Use is looked for through the whole tree below a farm and along its series. One set use lies
// three levels under root, the other in the second element of a series, so each path is tested
// separately.
TEST_F(FarmTree, DeletableWhenNoSetUsesTheFarmOrAnyVariantOrSeriesElement) {
    CL_Agriculteur* root = farm("Ouest");
    CL_Agriculteur* a = variant(root, "Ouest a");
    CL_Agriculteur* deep = variant(variant(a, "Ouest a1"), "Ouest a11");
    // Bears the same name as root but belongs to the series of other, so a lookup by name instead
    // of by farm would show up in the checks on root.
    CL_Agriculteur* later = farm("Ouest");
    CL_Agriculteur* other = farm("Autre");
    series(other, {later});
    EXPECT_TRUE(ToutSupprimable(*root, data));
    EXPECT_TRUE(ToutSupprimable(*other, data));
    usedBy("E1", deep);
    usedBy("E2", later);
    EXPECT_FALSE(ToutSupprimable(*root, data));
    EXPECT_FALSE(ToutSupprimable(*a, data));
    // usedBySet covers the farm and its series but not its variants: deep is used, and root still
    // answers false. ToutSupprimable is the one that goes down the tree.
    EXPECT_FALSE(usedBySet(*root, data));
    EXPECT_TRUE(usedBySet(*other, data));  // through the later element of its series
    EXPECT_FALSE(ToutSupprimable(*other, data));
}

TEST_F(FarmTree, DeletingAVariantTakesItOutOfItsParentsList) {
    CL_Agriculteur* root = farm("Centre");
    variant(root, "Centre a");
    CL_Agriculteur* b = variant(root, "Centre b");
    // Cell 1 is the number of direct variants, given as text.
    EXPECT_EQ(farmListCells(*root, data.V_CatTypeZone)[1], "2");
    FarmRemoval done = deleteFarm(*b, data);
    EXPECT_EQ(done.removed, 1);
    EXPECT_EQ(farmListCells(*root, data.V_CatTypeZone)[1], "1");
    EXPECT_EQ(names(), (std::vector<std::string>{"Centre", "Centre a"}));
}

// Deleting the head removes all three elements although they share one name, and the current farm
// is reset even when it is a later element and not the head.
TEST_F(FarmTree, DeletingASeriesHeadTakesItsLaterElements) {
    CL_Agriculteur* head = farm("Long");
    CL_Agriculteur* second = farm("Long");
    CL_Agriculteur* third = farm("Long");
    farm("Autre");
    series(head, {second, third});
    data.AgriEnCours = third;
    CL_AgriDefSim* thirdDefinition = third->DefSim;
    FarmRemoval done = deleteFarm(*head, data);
    EXPECT_EQ(done.removed, 3);
    EXPECT_TRUE(done.currentReset);
    EXPECT_EQ(data.AgriEnCours, nullptr);
    EXPECT_EQ(names(), std::vector<std::string>{"Autre"});
    EXPECT_FALSE(definitionListed(thirdDefinition));
    // The one definition left is that of "Autre"; the three of the series are gone.
    EXPECT_EQ(data.V_AgriDefSim.Nbelt, 1);
}

// The parts share one data set and depend on their order: the first must leave the farm list empty
// for the names compared in the second to hold, and the third works on the variant that the second
// kept.
TEST_F(FarmTree, DeletingAFarmWithVariants) {
    // Every variant free: the farm goes with them.
    CL_Agriculteur* free = farm("Libre");
    variant(variant(free, "Libre a"), "Libre a1");
    data.AgriEnCours = free;
    FarmRemoval all = deleteFarm(*free, data);
    EXPECT_EQ(all.removed, 3);
    EXPECT_FALSE(all.keptForSet);
    EXPECT_EQ(data.AgriEnCours, nullptr);
    EXPECT_EQ(data.V_Agriculteur.Nbelt, 0);

    // A variant a set uses: it and the farm stay, the free one goes.
    CL_Agriculteur* kept = farm("Tenue");
    CL_Agriculteur* used = variant(kept, "Tenue a");
    variant(kept, "Tenue b");
    usedBy("E", used);
    FarmRemoval some = deleteFarm(*kept, data);
    // Only "Tenue b" is removed. The farm itself stays because a variant under it has to stay.
    EXPECT_EQ(some.removed, 1);
    EXPECT_TRUE(some.keptForSet);
    EXPECT_EQ(names(), (std::vector<std::string>{"Tenue", "Tenue a"}));

    // The farm a set uses is not deleted at all.
    FarmRemoval none = deleteFarm(*used, data);
    // Unlike the case above, nothing is removed here, and keptForSet is what tells the caller the
    // reason.
    EXPECT_EQ(none.removed, 0);
    EXPECT_TRUE(none.keptForSet);
    EXPECT_TRUE(present(used));
}

TEST_F(FarmTree, SortingByNameKeepsEveryFarmOnceAndPutsTheLaterOfEqualNamesFirst) {
    CL_Agriculteur* beta = farm("beta");
    CL_Agriculteur* upper = farm("Alpha");
    CL_Agriculteur* lower = farm("alpha");
    CL_Agriculteur* again = farm("BETA");
    CL_Agriculteur* gamma = farm("gamma");
    // Sorting may move the farms but must leave the list's NoX as it was.
    const int noX = data.V_Agriculteur.NoX;
    TriAlpha(data.V_Agriculteur);
    std::vector<CL_Agriculteur*> order(data.V_Agriculteur.begin(), data.V_Agriculteur.end());
    // Case is ignored, so "Alpha" ties with "alpha" and "beta" with "BETA". Within each tie the
    // farm added later comes first: lower before upper, again before beta.
    EXPECT_EQ(order, (std::vector<CL_Agriculteur*>{lower, upper, again, beta, gamma}));
    EXPECT_EQ(data.V_Agriculteur.NoX, noX);

    // Many equal names: none dropped, none doubled.
    for (int k = 0; k < 30; ++k) farm(k % 2 ? "Même" : "même");
    std::vector<CL_Agriculteur*> before(data.V_Agriculteur.begin(), data.V_Agriculteur.end());
    // This order compares lengths only, so the thirty new names, equal in length, all tie with one
    // another.
    TriAlpha(data.V_Agriculteur, [](std::string_view a, std::string_view b) { return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0; });
    std::vector<CL_Agriculteur*> after(data.V_Agriculteur.begin(), data.V_Agriculteur.end());
    ASSERT_EQ(after.size(), before.size());
    // Both copies are put in pointer order, so the comparison ignores the sequence and fails only
    // if a farm is lost, doubled or replaced.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

TEST_F(FarmTree, ListedFarmsAndTheirCells) {
    CL_Agriculteur* north = farm("Nord");
    CL_Agriculteur* a = variant(north, "Nord a");
    variant(a, "Nord a1");
    variant(north, "Nord b");
    CL_Agriculteur* south = farm("Sud");
    CL_Agriculteur* later = farm("Sud");
    series(south, {later});
    auto namesOf = [](const std::vector<CL_Agriculteur*>& farms) {
        std::vector<std::string> out;
        for (const CL_Agriculteur* f : farms) out.push_back(f->Nom);
        return out;
    };
    // Without variants only the heads remain; the second "Sud" is a later element of a series and
    // is left out in both modes.
    EXPECT_EQ(namesOf(listedFarms(data, false)), (std::vector<std::string>{"Nord", "Sud"}));
    // Each variant follows its parent at once, with its own variants before the next sibling:
    // "Nord a1" comes ahead of "Nord b".
    EXPECT_EQ(namesOf(listedFarms(data, true)),
              (std::vector<std::string>{"Nord", "Nord a", "Nord a1", "Nord b", "Sud"}));

    auto* region = new CL_Categorie();
    region->Nom = "Région";
    data.V_CatTypeZone.insNouveau(region);
    auto* size = new CL_Categorie();
    size->Nom = "Taille";
    data.V_CatTypeZone.insNouveau(size);
    auto* plain = new CL_Item();
    plain->Nom = "Plaine";
    plain->Categorie = region;
    data.V_TypeZone.insNouveau(plain);
    north->LstCritere.push_back(plain);
    north->DefSim->NbAnSim = 20;
    // The cells are name, direct variants, variant number, NbAnSim and then one cell per kind in
    // list order. "Nord a1" is not in the count of 2. The farm has a value of "Région" but none of
    // "Taille", which therefore shows kNoClassification.
    EXPECT_EQ(farmListCells(*north, data.V_CatTypeZone),
              (std::vector<std::string>{"Nord", "2", "1", "20", "Plaine", kNoClassification}));
    // A variant's number extends its parent's: Nord is 1, so its first variant is 11.
    EXPECT_EQ(farmListCells(*a, data.V_CatTypeZone)[2], "11");
    // A farm that is in no tree of variants shows 0, though reading numbers it 1.
    south->NoVariante = 1;
    EXPECT_EQ(farmListCells(*south, data.V_CatTypeZone)[2], "0");
}

}  // namespace
