#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "model/CL_Agriculteur.h"
#include "model/CL_Formule.h"
#include "model/program_parts.h"
#include "model/record_pool.h"

using tarvel::model::RecordPool;

namespace {

// Every record given is aligned for any type, apart from every other one held,
// and keeps what is written into it while the others come and go.
TEST(RecordPool, RecordsAreAlignedApartAndKeepTheirBytes) {
    RecordPool pool;
    std::vector<std::pair<unsigned char*, size_t>> held;
    for (size_t size : {size_t(1), size_t(8), size_t(16), size_t(17), size_t(184), size_t(1216), RecordPool::kLargest}) {
        for (int k = 0; k < 500; ++k) {
            auto* p = static_cast<unsigned char*>(pool.allocate(size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u) << size;
            std::memset(p, static_cast<int>(held.size() % 251), size);
            held.emplace_back(p, size);
        }
    }
    // Every other record back to the pool, and as many new ones taken.
    for (size_t i = 0; i < held.size(); i += 2) pool.release(held[i].first, held[i].second);
    for (size_t i = 0; i < held.size(); i += 2) {
        held[i].first = static_cast<unsigned char*>(pool.allocate(held[i].second));
        std::memset(held[i].first, static_cast<int>(i % 251), held[i].second);
    }
    std::vector<std::pair<unsigned char*, unsigned char*>> ranges;
    for (size_t i = 0; i < held.size(); ++i) {
        const auto [p, size] = held[i];
        EXPECT_TRUE(std::all_of(p, p + size, [&](unsigned char b) { return b == i % 251; })) << i;
        ranges.emplace_back(p, p + size);
    }
    std::sort(ranges.begin(), ranges.end());
    for (size_t i = 1; i < ranges.size(); ++i) ASSERT_LE(ranges[i - 1].second, ranges[i].first);
    EXPECT_EQ(pool.held(), held.size());
    for (const auto& [p, size] : held) pool.release(p, size);
    EXPECT_EQ(pool.held(), 0u);
}

TEST(RecordPool, ARecordGivenBackIsTheNextOfItsSize) {
    RecordPool pool;
    void* a = pool.allocate(100);
    void* b = pool.allocate(100);
    pool.release(a, 100);
    EXPECT_EQ(pool.allocate(112), a);  // the same step of 16 bytes
    EXPECT_NE(pool.allocate(100), b);
}

// Records larger than the pool's come from the heap and never enter its pieces.
TEST(RecordPool, LargeRecordsComeFromTheHeap) {
    RecordPool pool;
    void* big = pool.allocate(RecordPool::kLargest + 1);
    EXPECT_EQ(pool.reserved(), 0u);
    EXPECT_EQ(pool.held(), 0u);
    pool.release(big, RecordPool::kLargest + 1);
}

// A file's records made, then all of them deleted (the next file read): the pool
// keeps only its first piece, and makes the next records from its start.
TEST(RecordPool, PiecesGoBackWhenTheLastRecordGoes) {
    RecordPool pool;
    std::vector<void*> records;
    for (int k = 0; k < 100000; ++k) records.push_back(pool.allocate(184));
    const size_t grown = pool.reserved();
    EXPECT_GE(grown, 100000u * 192);
    EXPECT_LT(grown, 2 * 100000u * 192 + RecordPool::kLargestPiece);
    void* first = records.front();
    for (void* p : records) pool.release(p, 184);
    EXPECT_EQ(pool.reserved(), RecordPool::kFirstPiece);
    EXPECT_EQ(pool.allocate(184), first);
}

// A data set that outgrows the first piece gets pieces of whole large pages (2 MB,
// aligned as such), which the system can give as a few large pages made ready at
// once instead of thousands of small ones.
TEST(RecordPool, PiecesAfterTheFirstAreWholeLargePages) {
    constexpr size_t kLargePage = size_t{2} << 20;
    RecordPool pool;
    std::vector<void*> records;
    for (size_t k = 0; k < RecordPool::kFirstPiece / 16; ++k) records.push_back(pool.allocate(16));
    EXPECT_EQ(pool.reserved(), RecordPool::kFirstPiece);
    void* second = pool.allocate(16);
    records.push_back(second);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(second) % kLargePage, 0u);
    EXPECT_EQ(pool.reserved(), RecordPool::kFirstPiece + kLargePage);
    std::memset(second, 0xAB, 16);
    for (size_t k = 0; k < kLargePage / 64; ++k) records.push_back(pool.allocate(64));
    EXPECT_EQ(pool.reserved(), RecordPool::kFirstPiece + kLargePage + std::min(2 * kLargePage, RecordPool::kLargestPiece));
    for (size_t k = 0; k < records.size(); ++k) pool.release(records[k], k <= RecordPool::kFirstPiece / 16 ? 16 : 64);
    EXPECT_EQ(pool.held(), 0u);
    EXPECT_EQ(pool.reserved(), RecordPool::kFirstPiece);
}

TEST(RecordPool, ThreadsShareItWithoutLosingOrDoublingARecord) {
    RecordPool pool;
    constexpr int kThreads = 4, kRounds = 20000;
    std::vector<std::vector<void*>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&pool, &mine = kept[t], t] {
            for (int k = 0; k < kRounds; ++k) {
                void* p = pool.allocate(32 + 16 * static_cast<size_t>(t));
                std::memset(p, t, 32);
                if (k % 3 == 0)
                    pool.release(p, 32 + 16 * static_cast<size_t>(t));
                else
                    mine.push_back(p);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    std::set<void*> distinct;
    size_t total = 0;
    for (int t = 0; t < kThreads; ++t) {
        for (void* p : kept[t]) EXPECT_EQ(*static_cast<unsigned char*>(p), t);
        distinct.insert(kept[t].begin(), kept[t].end());
        total += kept[t].size();
    }
    EXPECT_EQ(distinct.size(), total);
    EXPECT_EQ(pool.held(), total);
    for (int t = 0; t < kThreads; ++t)
        for (void* p : kept[t]) pool.release(p, 32 + 16 * static_cast<size_t>(t));
    EXPECT_EQ(pool.held(), 0u);
}

// A vector's array comes zeroed, also where a released one is taken again.
TEST(RecordPool, PointerArraysComeZeroed) {
    for (int round = 0; round < 3; ++round) {
        auto** a = static_cast<void**>(tarvel::model::allocatePointerArray(20 * sizeof(void*)));
        for (int i = 0; i < 20; ++i) {
            ASSERT_EQ(a[i], nullptr) << round << " " << i;
            a[i] = &a;
        }
        tarvel::model::releasePointerArray(a, 20 * sizeof(void*));
    }
    CL_Vecteur<CL_Valeur> v;
    for (int k = 0; k < 45; ++k) v.ins(new CL_Valeur);
    CL_Vecteur<CL_Valeur> copy(v);
    ASSERT_EQ(copy.Nbelt, 45);
    EXPECT_NE(copy[44], v[44]);
    v.purge();
    copy.purge();
}

// The records keep their owners' contract: made with new, deleted with delete,
// copied whole, whatever memory they come from.
TEST(RecordPool, FarmRecordsAreMadeCopiedAndDeletedAsBefore) {
    auto* farm = new CL_Agriculteur;
    farm->Nom = "Ferme";
    for (int k = 0; k < 50; ++k) {
        auto* f = new CL_Formule;
        f->No = k;
        f->Valeur[3] = static_cast<float>(k);
        f->replaceProgram(0, tarvel::model::numberProgram(2.5f).release());
        farm->LesProduits.ins(f);
        auto* row = new CL_Valeur;
        row->Valeur[9] = static_cast<float>(k);
        farm->Assolement.ins(row);
    }
    auto* copy = new CL_Agriculteur(*farm);
    delete farm;
    ASSERT_EQ(copy->LesProduits.Nbelt, 50);
    EXPECT_EQ(copy->LesProduits[49]->Valeur[3], 49.0f);
    EXPECT_EQ(copy->Assolement[49]->Valeur[9], 49.0f);
    ASSERT_NE(copy->LesProduits[7]->Prog[0], nullptr);
    delete copy;
}

}  // namespace
