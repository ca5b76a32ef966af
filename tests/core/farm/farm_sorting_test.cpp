#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "farm/farm_sorting.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "support/farm_tree.h"

using namespace tarvel::farm;

namespace {

// Kinds K1, K2, K3; values a, b of K1, c, d of K3, e of K2, held in V_TypeZone as a, e, b, c, d.
struct Classified {
    DataSet data;
    FarmMaker make{data};
    std::vector<CL_Categorie*> kinds;
    std::map<char, CL_Item*> value;

    Classified() {
        for (const char* name : {"K1", "K2", "K3"}) {
            auto* k = new CL_Categorie();
            k->Nom = name;
            data.V_CatTypeZone.insNouveau(k);
            kinds.push_back(k);
        }
        for (auto [letter, kind] : {std::pair{'a', 0}, {'e', 1}, {'b', 0}, {'c', 2}, {'d', 2}}) {
            auto* v = new CL_Item();
            v->Nom = std::string(1, letter);
            v->Categorie = kinds[static_cast<std::size_t>(kind)];
            v->NoCategorie = v->Categorie->No;
            data.V_TypeZone.insNouveau(v);
            value[letter] = v;
        }
    }

    CL_Agriculteur* farm(const std::string& name, int no, int variant, const std::string& letters) {
        CL_Agriculteur* f = make.farm(name);
        f->No = no;
        f->NoVariante = variant;
        for (char c : letters) f->LstCritere.push_back(value.at(c));
        return f;
    }

    ClassificationKeys keys(const std::vector<bool>& ticks) const {
        ClassificationKeys out = keysOfKinds(data.V_CatTypeZone);
        for (std::size_t i = 0; i < ticks.size(); ++i) out[i].ticked = ticks[i];
        return out;
    }

    std::string farmOrder() const {
        std::string out;
        for (const CL_Agriculteur* f : data.V_Agriculteur) out += (out.empty() ? "" : " ") + f->Nom;
        return out;
    }
    std::string valueOrder() const {
        std::string out;
        for (const CL_Item* v : data.V_TypeZone) out += v->Nom;
        return out;
    }
};

struct FarmSpec {
    const char* name;
    int no;
    int variant;
    const char* values;
};

struct SortCase {
    const char* label;
    std::vector<bool> ticks;        // K1, K2, K3
    bool dAboveC;                   // d moved up over c in the order grid
    std::vector<FarmSpec> farms;    // in vector order
    const char* farmsAfter;
    const char* valuesAfter;
};

TEST(FarmSorting, OrdersFarmsByRanksThenNumbers) {
    const std::vector<SortCase> cases = {
        {"ticked and unticked keys; a missing value after every rank", {true, false, true}, false,
         {{"bc", 0, 1, "bc"}, {"a", 1, 1, "a"}, {"ade", 2, 1, "ade"}, {"c", 3, 1, "c"}},
         "ade a bc c", "abcde"},
        {"the unticked key's value changes nothing", {true, false, true}, false,
         {{"ae", 0, 1, "ae"}, {"a", 1, 1, "a"}},
         "ae a", "abcde"},
        {"equal ranks: No, then NoVariante", {true, false, false}, false,
         {{"x53", 5, 3, "a"}, {"x51", 5, 1, "a"}, {"x29", 2, 9, "a"}, {"b0", 0, 1, "b"}},
         "x29 x51 x53 b0", "abecd"},
        {"no key ticked: by No and NoVariante, values unchanged", {false, false, false}, false,
         {{"n7", 7, 1, "b"}, {"n3v2", 3, 2, "a"}, {"n3v1", 3, 1, "c"}},
         "n3v1 n3v2 n7", "aebcd"},
        {"a value moved up", {false, false, true}, true,
         {{"c", 0, 1, "c"}, {"d", 1, 1, "d"}, {"none", 2, 1, ""}},
         "d c none", "dcaeb"},
        {"two values of one kind: the later counts", {true, false, false}, false,
         {{"ab", 0, 1, "ab"}, {"ba", 1, 1, "ba"}},
         "ba ab", "abecd"},
        {"numbers past what two characters hold, and full ties, keep every farm", {false, false, false}, false,
         {{"big", 9000, 1, ""}, {"mid", 8100, 1, ""}, {"zero", 0, 1, ""}, {"twin1", 8100, 1, ""},
          {"bigvar", 0, 8200, ""}},
         "zero bigvar mid twin1 big", "aebcd"},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.label);
        Classified s;
        for (const FarmSpec& f : c.farms) s.farm(f.name, f.no, f.variant, f.values);
        s.data.V_Agriculteur.NoX = 9001;
        ClassificationKeys keys = s.keys(c.ticks);
        OrderGrid grid = orderGrid(keys, s.data.V_TypeZone);
        if (c.dAboveC) {
            OrderColumn& k3 = grid.back();
            ASSERT_EQ(k3.kind, s.kinds[2]);
            ASSERT_TRUE(moveValue(k3, 1, -1));
        }
        const int farmCount = s.data.V_Agriculteur.Nbelt;
        const int valuesNoX = s.data.V_TypeZone.NoX;
        Trier(s.data.V_Agriculteur, s.data.V_TypeZone, keys, grid);
        EXPECT_EQ(s.farmOrder(), c.farmsAfter);
        EXPECT_EQ(s.valueOrder(), c.valuesAfter);
        EXPECT_EQ(s.data.V_Agriculteur.Nbelt, farmCount);
        EXPECT_EQ(s.data.V_Agriculteur.NoX, 9001);
        EXPECT_EQ(s.data.V_TypeZone.NoX, valuesNoX);
    }
}

TEST(FarmSorting, RanksFollowTheKeysListAndLeaveEveryMarkAlone) {
    Classified s;
    CL_Agriculteur* bc = s.farm("bc", 0, 1, "bc");
    CL_Agriculteur* a = s.farm("a", 1, 1, "a");
    for (CL_Item* v : s.data.V_TypeZone) v->Flag = 'N';
    for (CL_Categorie* k : s.data.V_CatTypeZone) k->Flag = 'O';
    bc->Flag = 'O';
    a->Flag = 'N';

    ClassificationKeys keys = s.keys({true, false, true});
    OrderGrid grid = orderGrid(keys, s.data.V_TypeZone);
    const int M = kMissingRank;
    EXPECT_EQ(sortRanks(*bc, keys, grid), (std::vector<int>{2, M, 1}));
    EXPECT_EQ(sortRanks(*a, keys, grid), (std::vector<int>{1, M, M}));

    // K3 moved to the top of the list becomes the most significant key.
    ASSERT_TRUE(moveKey(keys, 2, -1));
    ASSERT_TRUE(moveKey(keys, 1, -1));
    EXPECT_FALSE(moveKey(keys, 0, -1));
    EXPECT_FALSE(moveKey(keys, 2, 1));
    grid = orderGrid(keys, s.data.V_TypeZone);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0].kind, s.kinds[2]);
    Trier(s.data.V_Agriculteur, s.data.V_TypeZone, keys, grid);
    EXPECT_EQ(s.farmOrder(), "bc a");
    EXPECT_EQ(s.valueOrder(), "cdabe");

    for (const CL_Item* v : s.data.V_TypeZone) EXPECT_EQ(v->Flag, 'N');
    for (const CL_Categorie* k : s.data.V_CatTypeZone) EXPECT_EQ(k->Flag, 'O');
    EXPECT_EQ(bc->Flag, 'O');
    EXPECT_EQ(a->Flag, 'N');
}

TEST(FarmSorting, KeysListRebuiltFromTheStoredTicks) {
    Classified s;
    const int k1 = s.kinds[0]->No, k3 = s.kinds[2]->No;
    ClassificationKeys keys = keysFromChosen(s.data.V_CatTypeZone, {k3, 999, k1, k3});
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].kind, s.kinds[2]);
    EXPECT_EQ(keys[1].kind, s.kinds[0]);
    EXPECT_EQ(keys[2].kind, s.kinds[1]);
    EXPECT_TRUE(keys[0].ticked && keys[1].ticked);
    EXPECT_FALSE(keys[2].ticked);
    EXPECT_EQ(chosenKinds(keys), (std::vector<int>{k3, k1}));
    EXPECT_EQ(chosenKinds(keysFromChosen(s.data.V_CatTypeZone, {})), (std::vector<int>{}));
}

// The program's keys list is kept by kind number: a kind gone drops out, a kind
// made since joins unticked, and the chosen kinds always follow the ticks in list order.
TEST(FarmSorting, ProgramKeysFollowTheKindsAndKeepTheChosenKindsInStep) {
    Classified s;
    const int k1 = s.kinds[0]->No, k2 = s.kinds[1]->No, k3 = s.kinds[2]->No;
    ClassificationKeys never = programKeys(s.data);
    ASSERT_EQ(never.size(), 3u);
    EXPECT_FALSE(never[0].ticked || never[1].ticked || never[2].ticked);

    ClassificationKeys keys = {{s.kinds[2], true}, {s.kinds[1], false}, {s.kinds[0], true}};
    setProgramKeys(s.data, keys);
    EXPECT_EQ(s.data.Document.ChosenClassificationKinds, (std::vector<int>{k3, k1}));

    s.data.V_CatTypeZone.sup(s.kinds[2]);
    auto* k4 = new CL_Categorie();
    k4->Nom = "K4";
    s.data.V_CatTypeZone.insNouveau(k4);
    ClassificationKeys now = programKeys(s.data);
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[0].kind, s.kinds[1]);
    EXPECT_EQ(now[1].kind, s.kinds[0]);
    EXPECT_EQ(now[2].kind, k4);
    EXPECT_TRUE(now[1].ticked);
    EXPECT_FALSE(now[0].ticked || now[2].ticked);

    // The stored ticks rebuild the list as a file read does.
    s.data.Document.ChosenClassificationKinds = {k2};
    rebuildClassificationKeys(s.data);
    EXPECT_EQ(s.data.Document.ClassificationKeys,
              (std::vector<ClassificationKeyEntry>{{k2, true}, {k1, false}, {k4->No, false}}));
}

TEST(FarmSorting, ALateRankStillComesBeforeAMissingValue) {
    Classified s;
    std::vector<CL_Item*> many;
    for (int i = 0; i < 70; ++i) {
        auto* v = new CL_Item();
        v->Nom = "v" + std::to_string(i);
        v->Categorie = s.kinds[1];
        s.data.V_TypeZone.insNouveau(v);
        many.push_back(v);
    }
    s.farm("missing", 0, 1, "");
    CL_Agriculteur* late = s.farm("late", 1, 1, "");
    late->LstCritere.push_back(many[66]);
    CL_Agriculteur* early = s.farm("early", 2, 1, "");
    early->LstCritere.push_back(many[0]);
    ClassificationKeys keys = s.keys({false, true, false});
    Trier(s.data.V_Agriculteur, s.data.V_TypeZone, keys, orderGrid(keys, s.data.V_TypeZone));
    EXPECT_EQ(s.farmOrder(), "early late missing");
    EXPECT_EQ(s.data.V_TypeZone[67]->Nom, "v66");
}

}  // namespace
