#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/CL_0.h"
#include "model/CL_Vecteur.h"
#include "model/binary_io.h"

using tarvel::io::BinaryReader;
using tarvel::io::BinaryWriter;

namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

struct Named : CL_0 {};

void writeNamed(BinaryWriter& w, const Named& n) {
    w.i32(n.No);
    w.text(n.Nom);
}

Named* readNamed(BinaryReader& r) {
    auto* n = new Named;
    n->No = r.i32();
    n->Nom = r.text();
    return n;
}

TEST(BinaryWriter, ScalarsAreLittleEndian) {
    BinaryWriter w;
    w.i32(136);
    w.i32(-1);
    w.u8('C');
    w.f32(1.5f);
    EXPECT_EQ(w.bytes(), bytes({0x88, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'C', 0, 0, 0xC0, 0x3F}));
}

TEST(BinaryWriter, TextIsTrimmedLengthBytesAndZero) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"", bytes({0, 0, 0, 0, 0})},
        {"   \t\r\n ", bytes({0, 0, 0, 0, 0})},
        {"  Blé dur ", bytes({7, 0, 0, 0, 'B', 'l', 0xE9, ' ', 'd', 'u', 'r', 0})},
        // a byte above 127 at the ends is a letter, not a blank
        {"\xE9t\xE9", bytes({3, 0, 0, 0, 0xE9, 't', 0xE9, 0})},
    };
    for (const auto& c : cases) {
        BinaryWriter w;
        w.text(c.in);
        EXPECT_EQ(w.bytes(), c.out) << c.in;
    }
}

TEST(BinaryWriter, TitleBytesCountTheirZero) {
    BinaryWriter w;
    w.titleBytes("Marge");
    EXPECT_EQ(w.bytes(), bytes({6, 0, 0, 0, 'M', 'a', 'r', 'g', 'e', 0}));
    BinaryWriter empty;
    empty.titleBytes("");
    EXPECT_EQ(empty.bytes(), bytes({1, 0, 0, 0, 0}));
}

TEST(BinaryWriter, OutcomeChainIsTenLettersAndZero) {
    BinaryWriter w;
    w.outcomeChain("ABCDEFGHIJ");
    EXPECT_EQ(w.bytes(), std::string("ABCDEFGHIJ") + '\0');
    BinaryWriter shortChain;
    shortChain.outcomeChain("AB");
    EXPECT_EQ(shortChain.bytes().size(), 11u);
}

TEST(BinaryIo, EveryPrimitiveRoundTrips) {
    float ten[10], eleven[11];
    int32_t tenI[10];
    for (int i = 0; i < 11; ++i) eleven[i] = i * 0.25f - 1.0f;
    for (int i = 0; i < 10; ++i) {
        ten[i] = i * 1000.5f;
        tenI[i] = -i * 7;
    }
    Named a, b;
    a.No = 3;
    a.Nom = "Lait";
    b.No = 9;
    b.Nom = "Viande";

    BinaryWriter w;
    w.i32(-123456);
    w.f32(-2.75f);
    w.u8(0xFE);
    w.text(std::string(150, 'x'));
    w.titleBytes("Total");
    w.outcomeChain("AAAAAAAAAJ");
    w.tenFloats(ten);
    w.elevenFloats(eleven);
    w.tenInts(tenI);
    w.link(&b, -1);
    w.link<Named>(nullptr, -1);
    std::vector<int> plain = {4, 5};
    w.list(plain, [](BinaryWriter& out, int x) { out.i32(x); });

    BinaryReader r(w.bytes());
    EXPECT_EQ(r.i32(), -123456);
    EXPECT_EQ(r.f32(), -2.75f);
    EXPECT_EQ(r.u8(), 0xFE);
    EXPECT_EQ(r.text(), std::string(150, 'x'));
    EXPECT_EQ(r.titleBytes(), "Total");
    EXPECT_EQ(r.outcomeChain(), "AAAAAAAAAJ");
    float ten2[10], eleven2[11];
    int32_t tenI2[10];
    r.tenFloats(ten2);
    r.elevenFloats(eleven2);
    r.tenInts(tenI2);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(ten2[i], ten[i]);
        EXPECT_EQ(tenI2[i], tenI[i]);
    }
    for (int i = 0; i < 11; ++i) EXPECT_EQ(eleven2[i], eleven[i]);
    EXPECT_EQ(r.i32(), 9);
    EXPECT_EQ(r.i32(), -1);
    int32_t n = r.count(4, "valeurs");
    ASSERT_EQ(n, 2);
    EXPECT_EQ(r.i32(), 4);
    EXPECT_EQ(r.i32(), 5);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.atEnd());
}

// Every kind of write, some longer than a piece, so that pieces end inside them.
void writeMixture(BinaryWriter& w) {
    float ten[10];
    int32_t tenI[10];
    for (int i = 0; i < 10; ++i) {
        ten[i] = i * 0.5f;
        tenI[i] = i - 5;
    }
    for (int k = 0; k < 20; ++k) {
        w.i32(k);
        w.f32(k * 1.5f);
        w.u8(static_cast<uint8_t>(k));
        w.text(std::string(static_cast<size_t>(k), 'a' + static_cast<char>(k % 26)));
        w.titleBytes("Titre");
        w.outcomeChain("ABC");
        w.tenFloats(ten);
        w.tenInts(tenI);
        w.raw("xyz", 3);
    }
}

TEST(BinaryWriter, PiecesHandedToASinkAreTheBytesBuiltInMemory) {
    BinaryWriter whole;
    writeMixture(whole);
    for (size_t piece : {size_t(1), size_t(7), size_t(64), whole.size() - 1, whole.size(), whole.size() * 2}) {
        std::string received;
        int calls = 0;
        BinaryWriter w(
            [&](std::string_view bytes) {
                ++calls;
                received += bytes;
                return true;
            },
            piece);
        writeMixture(w);
        EXPECT_EQ(w.size(), whole.size()) << piece;
        EXPECT_TRUE(w.flush()) << piece;
        EXPECT_TRUE(received == whole.bytes()) << piece;
        EXPECT_TRUE(w.bytes().empty());
        // A piece is handed over as soon as it is full; the flush takes the rest.
        EXPECT_GE(calls, static_cast<int>(whole.size() / (piece + 150))) << piece;
        EXPECT_TRUE(w.flush());
    }
}

TEST(BinaryWriter, ASinkThatFailsGetsNothingMoreAndTheFlushSaysSo) {
    std::vector<std::string> pieces;
    BinaryWriter w(
        [&](std::string_view bytes) {
            pieces.emplace_back(bytes);
            return pieces.size() < 2;
        },
        16);
    writeMixture(w);
    EXPECT_FALSE(w.flush());
    EXPECT_EQ(pieces.size(), 2u);
    EXPECT_FALSE(w.flush());
    // Without a sink every byte stays in memory and a flush has nothing to fail.
    BinaryWriter memory;
    writeMixture(memory);
    EXPECT_TRUE(memory.flush());
    EXPECT_EQ(memory.bytes().size(), memory.size());
}

TEST(BinaryIo, VectorKeepsNumbersOrderAndNoX) {
    CL_Vecteur<Named> v;
    for (const char* name : {"a", "b", "c"}) {
        auto* e = new Named;
        e->Nom = name;
        v.insNouveau(e);
    }
    v.supNo(1);
    v.NoX = 12;
    BinaryWriter w;
    w.vector(v, writeNamed);
    EXPECT_EQ(w.bytes().substr(0, 8), bytes({2, 0, 0, 0, 12, 0, 0, 0}));

    CL_Vecteur<Named> back;
    back.insNouveau(new Named);  // what was there is replaced
    BinaryReader r(w.bytes());
    ASSERT_TRUE(r.vector(back, 9, "éléments", readNamed));
    ASSERT_EQ(back.Nbelt, 2);
    EXPECT_EQ(back[0]->No, 0);
    EXPECT_EQ(back[0]->Nom, "a");
    EXPECT_EQ(back[1]->No, 2);
    EXPECT_EQ(back[1]->Nom, "c");
    EXPECT_EQ(back.NoX, 12);
    v.purge();
    back.purge();
}

TEST(BinaryIo, EmptyVectorKeepsItsNoX) {
    CL_Vecteur<Named> v;
    v.NoX = 5;
    BinaryWriter w;
    w.vector(v, writeNamed);
    EXPECT_EQ(w.bytes(), bytes({0, 0, 0, 0, 5, 0, 0, 0}));
    CL_Vecteur<Named> back;
    BinaryReader r(w.bytes());
    EXPECT_TRUE(r.vector(back, 9, "éléments", readNamed));
    EXPECT_EQ(back.NoX, 5);
}

TEST(BinaryReader, TextIsCutAtItsFirstZeroAndTrimmed) {
    std::string b = bytes({6, 0, 0, 0, ' ', 'a', 'b', 0, 'z', 'z', 0});
    BinaryReader r(b);
    EXPECT_EQ(r.text(), "ab");
    EXPECT_TRUE(r.atEnd());
}

// A file cut anywhere must be refused, never read past its end.
TEST(BinaryReader, TruncationAtEveryByteIsRefused) {
    BinaryWriter w;
    w.i32(7);
    w.text("Vaches laitières");
    w.f32(3.5f);
    w.titleBytes("T");
    w.outcomeChain("ABABABABAB");
    const std::string& full = w.bytes();
    for (size_t cut = 0; cut < full.size(); ++cut) {
        BinaryReader r(full.data(), cut);
        r.i32();
        r.text();
        r.f32();
        r.titleBytes();
        r.outcomeChain();
        EXPECT_FALSE(r.ok()) << "cut at " << cut;
        EXPECT_LE(r.offset(), cut);
    }
}

// A whole array is taken at once; a file cut inside one gives the values it has,
// then zeros, and the failure.
TEST(BinaryReader, AnArrayCutShortGivesTheValuesItHasThenZeros) {
    float ten[10];
    int32_t tenI[10];
    for (int i = 0; i < 10; ++i) {
        ten[i] = i + 0.5f;
        tenI[i] = -i - 1;
    }
    BinaryWriter w;
    w.tenFloats(ten);
    w.tenInts(tenI);
    const std::string& full = w.bytes();
    for (size_t cut : {size_t{0}, size_t{3}, size_t{26}, size_t{40}, size_t{58}, full.size()}) {
        BinaryReader r(full.data(), cut);
        float f[10];
        int32_t n[10];
        r.tenFloats(f);
        r.tenInts(n);
        for (size_t i = 0; i < 10; ++i) {
            EXPECT_EQ(f[i], 4 * (i + 1) <= cut ? ten[i] : 0.0f) << "cut at " << cut << ", value " << i;
            EXPECT_EQ(n[i], 40 + 4 * (i + 1) <= cut ? tenI[i] : 0) << "cut at " << cut << ", value " << i;
        }
        EXPECT_EQ(r.ok(), cut == full.size()) << "cut at " << cut;
    }
}

TEST(BinaryReader, ImpossibleLengthsAndCountsAreRefused) {
    struct Case {
        const char* what;
        std::string data;
        int kind;  // 0 text, 1 title, 2 count
    } cases[] = {
        {"negative text length", bytes({0xFF, 0xFF, 0xFF, 0xFF, 0}), 0},
        {"text longer than the file", bytes({0x00, 0x00, 0x00, 0x70, 'a', 0}), 0},
        {"text missing its zero", bytes({2, 0, 0, 0, 'a', 'b'}), 0},
        {"negative title length", bytes({0xFE, 0xFF, 0xFF, 0xFF}), 1},
        {"title longer than the file", bytes({9, 0, 0, 0, 'a', 0}), 1},
        {"negative count", bytes({0xFF, 0xFF, 0xFF, 0xFF}), 2},
        {"count the file cannot hold", bytes({0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4}), 2},
    };
    for (const auto& c : cases) {
        BinaryReader r(c.data);
        if (c.kind == 0) {
            EXPECT_EQ(r.text(), "") << c.what;
        } else if (c.kind == 1) {
            EXPECT_EQ(r.titleBytes(), "") << c.what;
        } else {
            EXPECT_EQ(r.count(4, "lignes"), 0) << c.what;
        }
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_FALSE(r.error().empty()) << c.what;
    }
}

TEST(BinaryReader, FirstFailureIsKeptAndLaterReadsGiveZero) {
    std::string b = bytes({1, 0});
    BinaryReader r(b);
    EXPECT_EQ(r.i32(), 0);
    std::string first = r.error();
    EXPECT_NE(first.find("octet 0"), std::string::npos);
    EXPECT_EQ(r.f32(), 0.0f);
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.text(), "");
    EXPECT_EQ(r.error(), first);
}

TEST(BinaryReader, DamagedVectorLeavesNoElementBehind) {
    CL_Vecteur<Named> v;
    v.insNouveau(new Named);
    BinaryWriter w;
    w.vector(v, writeNamed);
    std::string cut = w.bytes().substr(0, w.size() - 2);
    CL_Vecteur<Named> back;
    BinaryReader r(cut);
    EXPECT_FALSE(r.vector(back, 9, "éléments", readNamed));
    EXPECT_EQ(back.Nbelt, 0);
    v.purge();
}

TEST(BinaryReader, HugeVectorCountAllocatesNothing) {
    std::string b = bytes({0x00, 0xCA, 0x9A, 0x3B, 0, 0, 0, 0});  // one thousand million elements
    CL_Vecteur<Named> back;
    BinaryReader r(b);
    EXPECT_FALSE(r.vector(back, 9, "éléments", readNamed));
    EXPECT_EQ(back.Nalloc, 20);
}

}  // namespace
