#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "model/CL_Item.h"
#include "model/CL_NewPop.h"
#include "model/record_identity.h"

namespace {

using tarvel::model::RecordId;

TEST(RecordIdentity, GivenWhenMadeNewForACopyKeptThroughAnAssignment) {
    CL_Item a;
    CL_Item b;
    const RecordId first = a.Id;
    EXPECT_NE(first, 0u);
    EXPECT_NE(a.Id.value(), b.Id.value());
    const CL_Item copy(a);
    EXPECT_NE(copy.Id.value(), first);
    EXPECT_NE(copy.Id.value(), b.Id.value());
    b = copy;
    EXPECT_EQ(b.Nom, copy.Nom);
    EXPECT_NE(b.Id.value(), copy.Id.value());
    // Kinds without the common base have one too, and so do their copies.
    CL_NewPop scenario("Sec");
    const CL_NewPop scenarioCopy(scenario);
    EXPECT_NE(scenario.Id.value(), scenarioCopy.Id.value());
}

// A set or a Monte Carlo run makes farms side by side: records made at once on
// several threads never share an identity.
TEST(RecordIdentity, RecordsMadeSideBySideNeverShareOne) {
    constexpr int kThreads = 4, kRecords = 20000;
    std::vector<std::vector<RecordId>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&made, t] {
            for (int k = 0; k < kRecords; ++k) {
                const CL_Item item;
                made[static_cast<size_t>(t)].push_back(item.Id);
            }
        });
    for (std::thread& t : threads) t.join();
    std::set<RecordId> all;
    for (const auto& ids : made) all.insert(ids.begin(), ids.end());
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kRecords));
    EXPECT_EQ(all.count(0), 0u);
}

}  // namespace
