#include <gtest/gtest.h>

#include "dict/herd_kinds.h"
#include "model/DataSet.h"

using namespace tarvel::dict;

namespace {

std::string key(const std::string& k) { return k + " %d %d"; }

}  // namespace

TEST(HerdKinds, OriginChecks) {
    // Rows 1..4 filled in a grid of 7 rows (title, four kinds, two empty).
    std::vector<bool> filled = {false, true, true, true, true, false, false};
    struct Case {
        const char* what;
        std::vector<HerdRow> rows;
        std::vector<std::string> lines;
    } cases[] = {
        {"fine", {{1, "10", "12", ""}, {2, "5", "6", "1"}}, {}},
        {"values missing", {{1, "", " ", ""}}, {"L_PasValInv 1 %d", "L_PasPrix 1 %d"}},
        {"own row", {{2, "1", "1", "2"}, {3, "1", "1", "9"}}, {"L_OretDest 2 %d"}},  // stops there
        {"empty row", {{2, "1", "1", "5"}}, {"L_PasOrigine 2 %d"}},
        {"past the grid", {{2, "1", "1", "40"}}, {"L_PasOrigine 2 %d"}},
        {"title row", {{2, "1", "1", "0"}}, {"L_PasOrigine 2 %d"}},
        {"negative", {{2, "1", "1", "-3"}}, {"L_PasOrigine 2 %d"}},
        {"same origin", {{2, "1", "1", "1"}, {3, "1", "1", "1"}}, {"L_MemeOrig 2 3", "L_MemeOrig 3 2"}},
    };
    for (const Case& c : cases) {
        auto check = checkHerdRows(c.rows, 7, filled, key);
        EXPECT_EQ(check.lines, c.lines) << c.what;
    }
    auto same = checkHerdRows({{2, "1", "1", "1"}, {3, "1", "1", "1"}, {4, "1", "1", ""}}, 7, filled, key);
    EXPECT_EQ(same.origins, (std::vector<std::pair<int, int>>{{2, 1}, {3, 1}, {4, -1}}));
}

TEST(HerdKinds, LinksFollowMovesAndRemovals) {
    EXPECT_EQ(linkAfterSwap(2, 2, 3), 3);
    EXPECT_EQ(linkAfterSwap(3, 2, 3), 2);
    EXPECT_EQ(linkAfterSwap(4, 2, 3), 4);
    EXPECT_EQ(linkAfterRemoval(3, 2), 2);
    EXPECT_EQ(linkAfterRemoval(4, 2), 3);
    EXPECT_EQ(linkAfterRemoval(1, 2), 1);
    EXPECT_EQ(linkAfterRemoval(2, 2), 0);  // the removed kind: no link, not its successor
}

TEST(HerdKinds, CopyTakesTheHerdParameters) {
    CL_Categorie a, b;
    b.No = 7;
    DataSet data;
    CL_Vecteur<CL_Bestiaux>& v = data.V_Bestiaux;
    auto* vache = new CL_Bestiaux;
    vache->Categorie = &a;
    vache->Nom = "Vache";
    vache->NoOrigine = 2;
    vache->Donne[0] = 3;
    vache->DonnePcent[0] = 90;
    vache->ValInv = 800;
    vache->Supprimable = 0;
    v.insNouveau(vache);
    EXPECT_TRUE(herdHoldsKinds(v, &a));
    EXPECT_FALSE(herdHoldsKinds(v, &b));
    EXPECT_EQ(copyHerdKinds(data, &a, &b), 1);
    ASSERT_EQ(v.Nbelt, 2);
    EXPECT_EQ(v[1]->Categorie, &b);
    EXPECT_EQ(v[1]->NoCategorie, 7);
    EXPECT_EQ(v[1]->NoOrigine, 2);
    EXPECT_EQ(v[1]->Donne[0], 3);
    EXPECT_FLOAT_EQ(v[1]->DonnePcent[0], 90);
    EXPECT_FLOAT_EQ(v[1]->ValInv, 800);
    EXPECT_EQ(v[1]->Supprimable, 1);
    EXPECT_NE(v[1]->No, v[0]->No);
}
