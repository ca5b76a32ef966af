#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "model/data_follow.h"
#include "model/dictionary_removals.h"
#include "model/held_records.h"

namespace {

using tarvel::model::DataFollower;
using tarvel::model::DataMoved;
using tarvel::model::RecordKind;

// What each step told the answer, in words: "replaced", the kinds removed by number,
// nothing for a step that had nothing to say.
struct Told {
    std::vector<std::string> answers;
    DataFollower::Answer answer() {
        return [this](const DataMoved& m) {
            if (m.replaced) {
                answers.push_back("replaced");
                return;
            }
            std::string kinds;
            for (int k = 0; k < tarvel::model::kRecordKinds; ++k)
                if (m.removed[static_cast<size_t>(k)]) kinds += (kinds.empty() ? "" : ",") + std::to_string(k);
            answers.push_back(kinds);
        };
    }
};

// The step says nothing while nothing moved, the kinds removed since it ran last (once
// each, however many removals), and the data replaced above any removal.
TEST(DataFollow, TheStepSaysWhatMovedSinceItRanLast) {
    DataSet data;
    Told told;
    DataFollower follower(data, "test", told.answer());
    follower.follow();
    EXPECT_TRUE(told.answers.empty());

    data.announceRemoval(RecordKind::Item);
    data.announceRemoval(RecordKind::Item);
    data.announceRemoval(RecordKind::Farm);
    EXPECT_TRUE(follower.moved().lost({RecordKind::Farm}));
    EXPECT_FALSE(follower.moved().lost({RecordKind::Set, RecordKind::Calendar}));
    EXPECT_TRUE(follower.moved().lostDictionary());
    follower.follow();
    follower.follow();
    const std::string itemAndFarm =
        std::to_string(static_cast<int>(RecordKind::Farm)) + "," + std::to_string(static_cast<int>(RecordKind::Item));
    EXPECT_EQ(told.answers, (std::vector<std::string>{itemAndFarm}));

    data.announceRemoval(RecordKind::Set);
    ++data.Generation;
    follower.follow();
    EXPECT_EQ(told.answers.back(), "replaced");
    EXPECT_TRUE(follower.moved().nothing());

    // A window that just filled itself from the data has nothing to follow.
    data.announceRemoval(RecordKind::Calendar);
    follower.see();
    follower.follow();
    EXPECT_EQ(told.answers.size(), 2u);
}

// Every follower stands in its data set's list while it lives; the steps of all run in
// the order they came, one gone meanwhile is not run; the removal routines tell the
// observers of the data set as they announce.
TEST(DataFollow, TheDataSetKnowsItsFollowersAndTellsItsObservers) {
    DataSet data, other;
    Told first, second;
    std::vector<RecordKind> announced;
    const int observer = data.observeRemovals([&announced](RecordKind k) { announced.push_back(k); });
    DataFollower one(data, "one", first.answer());
    auto* kept = new CL_Item;
    data.V_Produit.insNouveau(kept);
    one.record<CL_Item>().hold(kept, data);
    auto two = std::make_unique<DataFollower>(data, "two", second.answer());
    DataFollower elsewhere(other, "elsewhere", {});
    ASSERT_EQ(data.followers().size(), 2u);
    EXPECT_EQ(data.followers()[0]->name(), "one");
    EXPECT_EQ(data.followers()[0]->held(), (std::vector<tarvel::model::RecordId>{kept->Id.value()}));
    EXPECT_TRUE(data.followers()[1]->held().empty());

    auto* item = new CL_Item;
    data.V_Produit.insNouveau(item);
    ASSERT_TRUE(tarvel::model::removeDictionaryRecord(data, data.V_Produit, item));
    EXPECT_EQ(announced, (std::vector<RecordKind>{RecordKind::Item}));
    data.stopObservingRemovals(observer);
    data.announceRemoval(RecordKind::Farm);
    EXPECT_EQ(announced.size(), 1u);

    // A step whose answer closes a window that came after it: that window's step is not run.
    two.reset();
    std::unique_ptr<DataFollower> closed;
    DataFollower closing(data, "closing", [&closed](const DataMoved&) { closed.reset(); });
    closed = std::make_unique<DataFollower>(data, "closed", second.answer());
    data.announceRemoval(RecordKind::Set);
    tarvel::model::followAll(data);
    EXPECT_EQ(first.answers.size(), 1u);
    EXPECT_EQ(closed, nullptr);
    EXPECT_TRUE(second.answers.empty());
    EXPECT_EQ(data.followers().size(), 2u);
    EXPECT_EQ(other.followers().size(), 1u);
}

// While a command is under way (its question open, its long work between two steps)
// no follower answers: followAll runs nothing and says so. When the last command ends
// the ones waiting are told, and the next step gives each what moved meanwhile.
TEST(DataFollow, NoAnswerRunsWhileACommandIsUnderWay) {
    DataSet data;
    Told told;
    DataFollower follower(data, "test", told.answer());
    int over = 0;
    const int observer = data.observeCommandsOver([&over] { ++over; });
    {
        tarvel::model::CommandUnderWay command(data);
        data.announceRemoval(RecordKind::Farm);
        {
            tarvel::model::CommandUnderWay question(data);
            EXPECT_FALSE(tarvel::model::followAll(data));
        }
        EXPECT_EQ(over, 0);
        EXPECT_FALSE(tarvel::model::followAll(data));
        EXPECT_TRUE(told.answers.empty());
    }
    EXPECT_EQ(over, 1);
    EXPECT_EQ(data.commandsUnderWay(), 0);
    EXPECT_TRUE(tarvel::model::followAll(data));
    EXPECT_EQ(told.answers, std::vector<std::string>{std::to_string(static_cast<int>(RecordKind::Farm))});
    data.stopObservingCommandsOver(observer);
    { tarvel::model::CommandUnderWay again(data); }
    EXPECT_EQ(over, 1);
}

// What a window holds is read from its follower's holders, whatever their shape, and
// the data set counts the holders of its followers: one that left its list would show.
// A follower given another data set lets go of what it held in the first.
TEST(DataFollow, AFollowersHoldersAreWhatItHolds) {
    DataSet data, other;
    auto item = [&data](const char* name) {
        auto* i = new CL_Item;
        i->Nom = name;
        data.V_Produit.insNouveau(i);
        return i;
    };
    CL_Item *a = item("a"), *b = item("b"), *c = item("c"), *d = item("d");
    const auto id = [](const CL_Item* i) { return i->Id.value(); };
    {
        DataFollower window(data, "window");
        auto& one = window.record<CL_Item>();
        auto& list = window.records<CL_Item>();
        auto& rows = window.rowLinks<CL_Item, int>(RecordKind::Item);
        auto& cells = window.make<std::map<int, tarvel::model::HeldRecord<CL_Item>>>();
        EXPECT_EQ(window.holders(), 4u);
        EXPECT_EQ(data.holders(), 4);
        EXPECT_TRUE(window.held().empty());

        one.hold(a, data);
        list.emplace_back(b, data);
        rows.restart(data);
        rows.link(1, c);
        cells[7].hold(d, data);
        EXPECT_EQ(window.held(), (std::vector<tarvel::model::RecordId>{id(a), id(b), id(c), id(d)}));

        // A record gone stays held, by its identity, until its holder lets go.
        const tarvel::model::RecordId gone = id(a);
        ASSERT_TRUE(tarvel::model::removeDictionaryRecord(data, data.V_Produit, a));
        EXPECT_EQ(window.held().front(), gone);
        one.letGo();
        EXPECT_EQ(window.held(), (std::vector<tarvel::model::RecordId>{id(b), id(c), id(d)}));

        window.watch(other);
        EXPECT_TRUE(window.held().empty());
        EXPECT_EQ(data.holders(), 0);
        EXPECT_EQ(other.holders(), 4);
        EXPECT_TRUE(data.followers().empty());
        ASSERT_EQ(other.followers().size(), 1u);
    }
    EXPECT_EQ(other.holders(), 0);
    EXPECT_TRUE(other.followers().empty());
}

}  // namespace
