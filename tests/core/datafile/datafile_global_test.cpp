/*
 * Checks how the global section of a data file is written and read back, working on the one
 * program-wide data set. A typical test fills that data, writes it to a byte string, resets the
 * data, reads the bytes back and looks at what the reader rebuilt. Others patch or shorten the
 * bytes between the two steps, so they depend on exact offsets and on the texts the small add
 * helpers store. Since reading creates new elements, a pointer taken before a round trip must be
 * looked up again after it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "common/error_log.h"
#include "datafile_fixture.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Conversion.h"
#include "model/CL_Espece.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "datafile/datafile_sections.h"

using tarvel::io::BinaryReader;
using tarvel::io::BinaryWriter;
namespace df = tarvel::datafile;

namespace {

using datafile_fixture::getI32;
using datafile_fixture::putI32;
using ReadOutcome = datafile_fixture::SectionRead;

// Writing is not free of side effects: it sets Flag to 'O' on the elements it stores, so the
// program data differs slightly after the call.
std::string writeGlobalBytes() { return datafile_fixture::writeSection(df::writeGlobal); }

// Does not reset the data first. The bytes are read over whatever the data set holds at that
// moment, which ReadersEmptyTheirVectorsFirst relies on; a test wanting a clean start resets
// before calling.
ReadOutcome readGlobalBytes(const std::string& bytes, tarvel::ErrorLog* log = nullptr) {
    return datafile_fixture::readSection(df::readGlobal, bytes, log);
}

// Writes the data, empties it, reads the bytes back.
ReadOutcome roundTrip(tarvel::ErrorLog* log = nullptr) {
    // The bytes must be taken before the reset, because the writer reads the same data set that
    // the next line empties.
    std::string bytes = writeGlobalBytes();
    programDataSet().reset();
    return readGlobalBytes(bytes, log);
}

// Offset just after the text record holding `s` (its zero byte included).
size_t afterText(const std::string& bytes, const std::string& s) {
    // Finds the first occurrence, so the text must be unique in the bytes; the tests use marker
    // names such as ATELIERMARQUE for that. The extra 1 skips the zero byte, which puts the result
    // on the field after the name.
    size_t at = bytes.find(s);
    EXPECT_NE(at, std::string::npos) << s;
    return at + s.size() + 1;
}

// The data is global to the test program, so it is emptied on both sides of each test: before, to
// drop what another suite left, and after, to leave nothing behind for the next one.
class DataFileGlobal : public ::testing::Test {
protected:
    void SetUp() override { programDataSet().reset(); }
    void TearDown() override { programDataSet().reset(); }
};

// Compares text dumps rather than bytes, because reading may legitimately renumber advances and
// change markers, which the dump leaves out. The second trip starts from data that was itself
// read, and so catches a reader whose result would not be written the same way again.
TEST_F(DataFileGlobal, RoundTripKeepsEveryStoredField) {
    datafile_fixture::buildRichGlobalData();
    std::string before = datafile_fixture::dumpGlobalData();

    ReadOutcome read = roundTrip();
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(read.atEnd);
    EXPECT_EQ(datafile_fixture::dumpGlobalData(), before);

    // A second write and read changes nothing more.
    read = roundTrip();
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(datafile_fixture::dumpGlobalData(), before);
}

TEST_F(DataFileGlobal, WriterMarksWrittenElements) {
    datafile_fixture::buildRichGlobalData();
    writeGlobalBytes();
    EXPECT_EQ(V_SystemeUnite[0]->Flag, 'O');
    EXPECT_EQ(V_Tva[2]->Flag, 'O');
    EXPECT_EQ(V_CatRepart[0]->Flag, 'O');
    EXPECT_EQ(V_CatTypeZone[1]->Flag, 'O');
    EXPECT_EQ(V_Produit[1]->Flag, 'O');
    EXPECT_EQ(V_Dico[0]->Flag, 'O');
    EXPECT_EQ(V_Bestiaux[0]->Flag, 'O');
    EXPECT_EQ(V_Espece[0]->Flag, 'O');
    EXPECT_EQ(V_Perenne[0]->Flag, 'O');
    // The fixed externality categories are not written, so not marked.
    EXPECT_EQ(V_CatExternalite[0]->Flag, ' ');
}

// The file holds numbers, not pointers. This test checks that the reader turns them back into
// links to the newly read elements, and what it leaves when a number means none, as with the -1 of
// the item without a VAT rate.
TEST_F(DataFileGlobal, ReaderMakesTheLinksItOwns) {
    datafile_fixture::buildRichGlobalData();
    ASSERT_TRUE(roundTrip().ok);

    ASSERT_NE(SysMonnaie, nullptr);
    EXPECT_EQ(SysMonnaie->No, 1);
    EXPECT_EQ(V_SystemeUnite.trouve(0)->Monnaie, 'N');
    EXPECT_EQ(V_SystemeUnite.trouve(4)->Monnaie, 'N');
    EXPECT_EQ(TvaDefaut, V_Tva.trouve(1));
    EXPECT_EQ(TvaImmo, V_Tva.trouve(2));

    CL_Item* ble = V_Produit.trouve(0);
    EXPECT_EQ(ble->Categorie, V_CatProduit.trouve(1));
    EXPECT_EQ(ble->Systeme, V_SystemeUnite.trouve(1));
    EXPECT_EQ(ble->Tva, V_Tva.trouve(1));
    CL_Item* pomme = V_Produit.trouve(3);
    EXPECT_EQ(pomme->Tva, nullptr);
    EXPECT_EQ(pomme->NoTva, -1);
    EXPECT_EQ(V_Externalite.trouve(0)->Categorie, V_CatExternalite.trouve(kCatExternaliteNegative));
    // Used dictionary entries are not deletable; unused ones are.
    EXPECT_EQ(V_CatProduit.trouve(1)->Supprimable, 0);
    EXPECT_EQ(V_SystemeUnite.trouve(4)->Supprimable, 0);
    EXPECT_EQ(V_Tva.trouve(0)->Supprimable, 0);
    EXPECT_EQ(V_Tva.trouve(2)->Supprimable, 1);
    EXPECT_EQ(V_CatCulture.trouve(0)->Supprimable, 1);
    EXPECT_EQ(V_CatDico.trouve(0)->Supprimable, 1);
    // Shortcuts are kept as read.
    EXPECT_EQ(V_Dico[0]->Categorie, nullptr);
    // The number 99 survives although no category is linked: unlike items, shortcuts do not fall
    // back to a first category.
    EXPECT_EQ(V_Dico[0]->NoCategorie, 99);

    EXPECT_EQ(V_Bestiaux.trouve(1)->Categorie, V_CatBestiaux.trouve(1));
    EXPECT_EQ(V_Bestiaux.trouve(1)->Tva, V_Tva.trouve(1));
    EXPECT_EQ(V_Indicateur.trouve(0)->SystemeUnite, V_SystemeUnite.trouve(1));

    // The same number can exist in several vectors, so the place looked in matters. Product price
    // trends find their item in V_Produit and charge price scenarios in V_Charge, while the
    // activity may come from V_Culture, V_Perenne or V_Vivrier.
    const CL_Tendance* hausse = V_TendPrixProd[0];
    EXPECT_EQ(hausse->Lines->trouve(0)->Item, ble);
    EXPECT_EQ(hausse->Lines->trouve(0)->Atelier, V_Culture.trouve(0));
    EXPECT_EQ(hausse->Lines->trouve(1)->Atelier, nullptr);
    EXPECT_EQ(hausse->Lines->trouve(3)->Atelier, V_Perenne.trouve(5));
    EXPECT_EQ(V_ScenPrixCharge[0]->Lines->trouve(0)->Item, V_Charge.trouve(2));
    EXPECT_EQ(V_TendQExt[0]->Lines->trouve(0)->Atelier, V_Vivrier.trouve(2));

    EXPECT_EQ(ConversionEnCours, V_Conversion.trouve(0));
    EXPECT_EQ(ConversionEnCours->SysBase, V_SystemeUnite.trouve(1));
    EXPECT_EQ(ConversionEnCours->SysSortie, V_SystemeUnite.trouve(4));
    EXPECT_EQ(V_Repart[0]->Categorie, V_CatRepart.trouve(0));
    EXPECT_GT(V_Calendrier[0]->V_Periode[0]->Duree, 0);
    EXPECT_EQ(V_Indicateur.trouve(0)->Compile, 1);
}

// Advances are numbered anew at each read, so that the vector's next number stays the
// one stored; a stored one below their count (no writer of ours leaves one) counts them.
TEST_F(DataFileGlobal, AdvancesAreNumberedUpToTheStoredNoX) {
    struct Case {
        int storedNoX;
        int first, noX;
    };
    // With two advances, the first number is the stored NoX minus 2 when that is not negative: 7
    // gives 5 and 6, and NoX stays 7. A stored 0 is below the count, so numbering starts at 0 and
    // NoX becomes 2. INT_MAX gives INT_MAX - 2 and INT_MAX - 1, which shows that the numbering
    // reaches the limit without overflowing.
    for (const Case c : {Case{7, 5, 7}, Case{2, 0, 2}, Case{0, 0, 2}, Case{INT_MAX, INT_MAX - 2, INT_MAX}}) {
        SCOPED_TRACE(c.storedNoX);
        programDataSet().reset();
        datafile_fixture::buildRichGlobalData();
        V_Perenne[0]->V_EEF.NoX = c.storedNoX;
        ASSERT_TRUE(roundTrip().ok);
        const CL_Vecteur<CL_EEF>& advances = V_Perenne[0]->V_EEF;
        ASSERT_EQ(advances.Nbelt, 2);
        EXPECT_EQ(advances[0]->No, c.first);
        EXPECT_EQ(advances[1]->No, c.first + 1);
        EXPECT_EQ(advances.NoX, c.noX);
    }
}

// Pins the byte layout itself, which a round trip cannot do: a writer and a reader changed in the
// same way would still agree with each other while no longer reading existing files.
TEST_F(DataFileGlobal, EmptyDataHasTheFixedLayout) {
    std::string bytes = writeGlobalBytes();
    // An empty text takes 5 bytes (a length and a zero byte) and an empty vector 8. The three
    // texts, the 52 vectors and the seven lone numbers make 15 + 416 + 28 = 459.
    ASSERT_EQ(bytes.size(), 459u);

    // The same layout built record by record.
    BinaryWriter expected;
    // A vector starts with its element count followed by its NoX, both 0 here.
    auto emptyVector = [&] {
        expected.i32(0);
        expected.i32(0);
    };
    auto vectors = [&](int n) {
        for (int k = 0; k < n; ++k) emptyVector();
    };
    expected.text("");                 // notes
    emptyVector();                     // unit systems
    expected.i32(0);                   // no currency
    expected.text("");                 // notes of the unit systems
    emptyVector();                     // VAT rates
    expected.i32(0);
    expected.i32(0);
    vectors(15);                       // categories and items, animal kinds
    expected.text("");                 // notes of the species
    vectors(1 + 4 + 5 + 2);            // species, activities, items, classifications
    expected.i32(0);                   // no chosen classification kind
    vectors(10 + 10 + 1 + 1);          // definitions, trends, calendars, conversions
    expected.i32(-1);                  // no current conversion
    vectors(2);                        // distribution keys
    EXPECT_EQ(bytes, expected.bytes());

    // And it reads back empty, the fixed externality categories kept.
    ASSERT_TRUE(readGlobalBytes(bytes).ok);
    EXPECT_EQ(SysMonnaie, nullptr);
    EXPECT_EQ(TvaDefaut, nullptr);
    EXPECT_EQ(ConversionEnCours, nullptr);
    // These two categories are not in the bytes, so the count shows that reading an empty file
    // does not remove them.
    EXPECT_EQ(V_CatExternalite.Nbelt, 2);
}

// NoX is stored in the vector header even when the count is 0. If it were lost, numbers already
// given to deleted elements could be handed out again.
TEST_F(DataFileGlobal, EmptyVectorKeepsItsNoX) {
    V_Produit.NoX = 17;
    V_Conversion.NoX = 5;
    V_ScenQExt.NoX = 3;
    ASSERT_TRUE(roundTrip().ok);
    EXPECT_EQ(V_Produit.NoX, 17);
    EXPECT_EQ(V_Conversion.NoX, 5);
    EXPECT_EQ(V_ScenQExt.NoX, 3);
}

TEST_F(DataFileGlobal, TextsAreTrimmedAndHaveNoLengthLimit) {
    std::string longText(150, 'x');
    longText[0] = 'D';
    longText[149] = '\xE9';  // an accented letter is not trimmed
    programDataSet().Document.Notes = longText;
    // Blanks, tabs and line ends go from both ends, while the accented letter inside the word
    // stays.
    programDataSet().Document.NotesEspece = "  \t espèces \r\n";
    ASSERT_TRUE(roundTrip().ok);
    EXPECT_EQ(programDataSet().Document.Notes, longText);
    EXPECT_EQ(programDataSet().Document.NotesEspece, "espèces");
}

CL_Categorie* addCategory(CL_Vecteur<CL_Categorie>& v, int no) {
    auto* c = new CL_Categorie;
    c->No = no;
    c->Nom = "cat " + std::to_string(no);
    v.ins(c);
    return c;
}

// Sets only the numbers and leaves the links to the category, unit system and rate unset. The
// numbers may therefore name elements that do not exist, which is how the tests provoke the
// reader's fallbacks.
CL_Item* addItem(CL_Vecteur<CL_Item>& v, int no, int cat, int sys, int tva) {
    auto* i = new CL_Item;
    i->No = no;
    i->Nom = "item " + std::to_string(no);
    i->NoCategorie = cat;
    i->NoSysteme = sys;
    i->NoTva = tva;
    v.ins(i);
    return i;
}

// The three texts are one character each, and the currency offset in
// FirstUnitSystemBecomesTheCurrencyWhenNoneIsStored counts on it: 4 + 1 + 1 bytes per text. Longer
// texts here would move that offset.
CL_SystemeUnite* addUnit(int no) {
    auto* s = new CL_SystemeUnite("u", "t", "g", 1.0f, 1.0f);
    s->No = no;
    V_SystemeUnite.ins(s);
    return s;
}

// The name is 5 characters long for a one-digit number, and VatNumbersAfterTheRates counts those 5
// bytes in its offset. A two-digit number would shift it.
CL_Tva* addTva(int no) {
    auto* t = new CL_Tva;
    t->No = no;
    t->Nom = "tva " + std::to_string(no);
    V_Tva.ins(t);
    return t;
}

TEST_F(DataFileGlobal, ItemsFallBackToTheFirstCategoryAndTheCurrency) {
    addUnit(2);
    // The currency is deliberately the second system, so that falling back to it (5) can be told
    // apart from falling back to the first one (2).
    SysMonnaie = addUnit(5);
    addTva(1);
    addCategory(V_CatProduit, 4);
    addCategory(V_CatProduit, 6);
    addItem(V_Produit, 0, 9, 8, 7);      // category, system and rate all gone
    addItem(V_Produit, 1, 6, 2, 1);
    addItem(V_Charge, 0, 0, 2, 1);       // no charge category at all: dropped
    addItem(V_Externalite, 0, 9, 2, 1);  // goes to the first fixed category
    addItem(V_DepDiv, 3, 0, 2, 1);       // no category of its kind either

    ASSERT_TRUE(roundTrip().ok);
    ASSERT_EQ(V_Produit.Nbelt, 2);
    CL_Item* lost = V_Produit.trouve(0);
    EXPECT_EQ(lost->Categorie, V_CatProduit.trouve(4));
    EXPECT_EQ(lost->NoCategorie, 4);
    EXPECT_EQ(lost->Systeme, SysMonnaie);
    EXPECT_EQ(lost->NoSysteme, 5);
    EXPECT_EQ(lost->Tva, nullptr);
    // The missing rate is handled differently from the category and the system: the link is empty
    // but the number 7 is kept, whereas the other two numbers are replaced by those of the
    // fallback.
    EXPECT_EQ(lost->NoTva, 7);
    EXPECT_EQ(V_Produit.trouve(1)->Categorie, V_CatProduit.trouve(6));
    EXPECT_EQ(V_Charge.Nbelt, 0);
    EXPECT_EQ(V_DepDiv.Nbelt, 0);
    ASSERT_EQ(V_Externalite.Nbelt, 1);
    EXPECT_EQ(V_Externalite[0]->NoCategorie, kCatExternaliteNegative);
}

TEST_F(DataFileGlobal, FirstUnitSystemBecomesTheCurrencyWhenNoneIsStored) {
    addUnit(1);
    addUnit(2);
    std::string bytes = writeGlobalBytes();
    // Notes (5 bytes), then the vector: 8 bytes of header and two systems.
    size_t currencyAt = 5 + 8 + 2 * (4 + 3 * (4 + 1 + 1) + 8);
    // The offset is 13 + 2 * 30 = 73. The 0 stored there stands for no currency, and since the
    // systems are numbered 1 and 2 it matches neither, so the reader takes the first.
    EXPECT_EQ(getI32(bytes, currencyAt), 0);
    programDataSet().reset();
    ASSERT_TRUE(readGlobalBytes(bytes).ok);
    ASSERT_EQ(SysMonnaie, V_SystemeUnite[0]);
    EXPECT_EQ(V_SystemeUnite[0]->Monnaie, 'O');
    EXPECT_EQ(V_SystemeUnite[1]->Monnaie, 'N');

    // 0 is also a number: a system numbered 0 is the currency the 0 names.
    programDataSet().reset();
    addUnit(3);
    // Inserted second on purpose: the lookup by number must find it, while the fallback to the
    // first system would give number 3.
    addUnit(0);
    ASSERT_TRUE(roundTrip().ok);
    EXPECT_EQ(SysMonnaie, V_SystemeUnite.trouve(0));
}

TEST_F(DataFileGlobal, FamilyItemsTakeTheDefaultRate) {
    addCategory(V_CatRecFam, 0);
    addCategory(V_CatDepFam, 0);
    addTva(3);
    addTva(4);
    addItem(V_RecFam, 0, 0, 0, 3);
    addItem(V_DepFam, 0, 0, 0, -1);

    // Without a default rate the items keep what they were written with.
    ASSERT_TRUE(roundTrip().ok);
    EXPECT_EQ(V_RecFam[0]->NoTva, 3);
    EXPECT_EQ(V_DepFam[0]->NoTva, -1);

    // Looked up only now, because the round trip above replaced the rates. Rate 4 differs from
    // both stored values, 3 and -1, so the checks below show that the default overrides a real
    // rate as well as an absent one.
    TvaDefaut = V_Tva.trouve(4);
    ASSERT_TRUE(roundTrip().ok);
    EXPECT_EQ(V_RecFam[0]->NoTva, 4);
    EXPECT_EQ(V_RecFam[0]->Tva, TvaDefaut);
    EXPECT_EQ(V_DepFam[0]->Tva, TvaDefaut);
}

TEST_F(DataFileGlobal, VatNumbersAfterTheRates) {
    addTva(1);
    addTva(2);
    size_t after = 5 + 8 + 4 + 5 + 8 + 2 * (4 + 4 + 5 + 1 + 4);  // notes, units, rates
    std::string bytes = writeGlobalBytes();
    // The offset is 30 + 2 * 18 = 66. An unset default rate is written as 0, followed 4 bytes
    // later by the second number, for TvaImmo.
    EXPECT_EQ(getI32(bytes, after), 0);
    EXPECT_EQ(getI32(bytes, after + 4), 0);

    TvaDefaut = V_Tva.trouve(2);
    TvaImmo = V_Tva.trouve(1);
    bytes = writeGlobalBytes();
    EXPECT_EQ(getI32(bytes, after), 2);
    EXPECT_EQ(getI32(bytes, after + 4), 1);

    // A number no rate has leaves that rate empty.
    putI32(bytes, after + 4, 9);
    programDataSet().reset();
    ASSERT_TRUE(readGlobalBytes(bytes).ok);
    EXPECT_EQ(TvaDefaut, V_Tva.trouve(2));
    EXPECT_EQ(TvaImmo, nullptr);
}

// After a read, NoX is the larger of the stored value and the highest number in use plus one.
// Category 5 with a stored 2 gives 6, category 1 with a stored 8 keeps 8, and species 4 gives 5. A
// lower value would let a new element take a number already in use.
TEST_F(DataFileGlobal, CategoryAndSpeciesNoXNeverBelowANumberInUse) {
    addCategory(V_CatCharge, 5);
    V_CatCharge.NoX = 2;
    addCategory(V_CatIndic, 1);
    V_CatIndic.NoX = 8;
    auto* e = new CL_Espece;
    e->No = 4;
    e->NbPhase = 2;
    e->Phase[0] = 0;  // read as 1
    e->Phase[1] = 3;
    V_Espece.ins(e);
    ASSERT_TRUE(roundTrip().ok);
    EXPECT_EQ(V_CatCharge.NoX, 6);
    EXPECT_EQ(V_CatIndic.NoX, 8);
    EXPECT_EQ(V_Espece.NoX, 5);
    EXPECT_EQ(V_Espece[0]->Phase[0], 1);
    EXPECT_EQ(V_Espece[0]->Phase[1], 3);
}

// Covers corrections the reader makes to activities: the nature follows from the vector, the needs
// matrices take as many columns as the activity has phases, and a perennial loses its category and
// can take its amortization from its species.
TEST_F(DataFileGlobal, ActivityRules) {
    auto* e = new CL_Espece;
    e->No = 0;
    e->DebAmor = 3;
    e->DurAmor = 15;
    e->NbPhase = 3;
    e->Phase[0] = 1;
    V_Espece.ins(e);

    auto* crop = new CL_Atelier;
    crop->No = 0;
    crop->Nature = 99;  // the vector says what it is
    crop->NbPhase = 3;
    // Needs stored with five columns and with two, for an activity of three phases.
    auto* wide = new CL_BesTrav;
    wide->NbPhase = 5;
    wide->NbPeriodeCal = 2;
    wide->Besoins = new CL_Matrice(2, 5);
    // Each value encodes its row and column, so a shifted or transposed copy shows. After the cut
    // from five columns to three, row 1, column 2 must still hold 10 * 1 + 2 = 12.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 5; ++j) wide->Besoins->MetVal(i, j, 10.0f * i + j);
    crop->V_BesTrav.ins(wide);
    auto* narrow = new CL_BesTrav;
    narrow->NbPhase = 2;
    narrow->NbPeriodeCal = 1;
    narrow->Besoins = new CL_Matrice(1, 2);
    narrow->Besoins->MetVal(0, 0, 1.0f);
    narrow->Besoins->MetVal(0, 1, 2.0f);
    crop->V_BesTrav.ins(narrow);
    V_Culture.ins(crop);

    auto* orchard = new CL_Atelier;
    orchard->No = 1;
    orchard->Nature = 16;
    orchard->NbPhase = 2;
    orchard->NoCategorie = 4;  // perennials have no category
    orchard->NoEspece = 0;
    orchard->DebAmor = 0;      // taken with the duration from the species
    orchard->DurAmor = 30;
    V_Perenne.ins(orchard);

    ASSERT_TRUE(roundTrip().ok);
    CL_Atelier* c = V_Culture[0];
    EXPECT_EQ(c->Nature, 15);
    ASSERT_EQ(c->V_BesTrav.Nbelt, 2);
    const CL_Matrice& w = *c->V_BesTrav[0]->Besoins;
    ASSERT_EQ(w.NbCol, 3);
    ASSERT_EQ(w.NbLigne, 2);
    EXPECT_EQ(w.Val(1, 2), 12.0f);
    EXPECT_EQ(w.Val(0, 0), 0.0f);
    const CL_Matrice& n = *c->V_BesTrav[1]->Besoins;
    ASSERT_EQ(n.NbCol, 3);
    EXPECT_EQ(n.Val(0, 1), 2.0f);
    // The narrow matrix had only two columns; the third one is added and filled with 0.
    EXPECT_EQ(n.Val(0, 2), 0.0f);

    CL_Atelier* o = V_Perenne[0];
    EXPECT_EQ(o->Nature, 16);
    EXPECT_EQ(o->NoCategorie, 0);
    EXPECT_EQ(o->DebAmor, 3);
    // The stored duration of 30 is replaced too: a start of 0 makes the reader take both values
    // from the species, so 3 goes with 15.
    EXPECT_EQ(o->DurAmor, 15);
}

// The repair applies to code 310 with a first argument of 40: a second argument of 150 or 159
// becomes 161, while 160 and 165 stay. The last two cases change the first argument or the code,
// and show that 150 is then left alone.
TEST_F(DataFileGlobal, HerdReferencesOfFormulasAreRepaired) {
    struct Case {
        int code, arg0, arg1, expected;
    } cases[] = {
        {310, 40, 150, 161}, {310, 40, 159, 161}, {310, 40, 160, 160}, {310, 40, 165, 165},
        {310, 41, 150, 150}, {301, 40, 150, 150},
    };
    auto* ind = new CL_Indicateur;
    ind->Prog->Arbre = new CL_Arbre(1, 1);
    for (const Case& k : cases) {
        Branche b;
        b.code = k.code;
        b.arg[0] = k.arg0;
        b.arg[1] = k.arg1;
        ind->Prog->Arbre->addNode(b);
    }
    V_Indicateur.ins(ind);
    ASSERT_TRUE(roundTrip().ok);
    const CL_Arbre* a = V_Indicateur[0]->Prog->Arbre;
    // The count must hold before the loop, which pairs nodes with cases by position.
    ASSERT_EQ(a->BrancheX, static_cast<int>(std::size(cases)));
    for (int k = 0; k < a->BrancheX; ++k) EXPECT_EQ(a->Nodes[k].arg[1], cases[k].expected) << k;
    EXPECT_EQ(V_Indicateur[0]->Prog->Reseau, nullptr);
}

TEST_F(DataFileGlobal, TrendLinesWithoutTheirItemAreDropped) {
    addCategory(V_CatCharge, 0);
    addItem(V_Charge, 2, 0, 0, -1);
    auto* crop = new CL_Atelier;
    crop->No = 0;
    V_Culture.ins(crop);
    auto* t = new CL_Tendance;
    for (int no : {0, 1, 2}) {
        auto* d = new CL_Delta;
        d->No = no;
        d->NoItem = no == 1 ? 5 : 2;  // line 1's charge no longer exists
        d->Nature = no == 2 ? 13 : 15;
        d->Pcent[99] = 42.0f;
        t->Lines->ins(d);
    }
    t->Lines->NoX = 3;
    V_TendQCharge.ins(t);
    ASSERT_TRUE(roundTrip().ok);
    const CL_Vecteur<CL_Delta>& lines = *V_TendQCharge[0]->Lines;
    ASSERT_EQ(lines.Nbelt, 2);
    EXPECT_EQ(lines[0]->No, 0);
    EXPECT_EQ(lines[0]->Atelier, V_Culture[0]);
    EXPECT_EQ(lines[1]->No, 2);
    EXPECT_EQ(lines[1]->Atelier, nullptr);  // no activity for nature 13
    EXPECT_EQ(lines[1]->Pcent[99], 42.0f);
    // NoX stays at the stored 3 although two lines remain, so the number of a dropped line does
    // not lower it.
    EXPECT_EQ(lines.NoX, 3);
}

TEST_F(DataFileGlobal, ChosenClassificationKindsKeepOnlyExistingKinds) {
    for (int no : {0, 1, 2, 3, 4}) addCategory(V_CatTypeZone, no);
    programDataSet().Document.ChosenClassificationKinds = {2, 4};
    std::string bytes = writeGlobalBytes();
    // The explicit length of 12 is needed because the text contains zero bytes, at which a plain C
    // string would stop. It holds the count 2 and then the kinds 2 and 4, as little-endian int32
    // values.
    std::string twoKinds("\x02\0\0\0\x02\0\0\0\x04\0\0\0", 12);
    EXPECT_NE(bytes.find(twoKinds), std::string::npos);

    // Kind 9 does not exist and the second 2 is a duplicate, so {2, 0} comes back, in the stored
    // order rather than sorted.
    programDataSet().Document.ChosenClassificationKinds = {9, 2, 2, 0};
    ASSERT_TRUE(roundTrip().ok);
    EXPECT_EQ(programDataSet().Document.ChosenClassificationKinds, (std::vector<int>{2, 0}));
    for (CL_Categorie* c : V_CatTypeZone) EXPECT_EQ(c->Flag, ' ');
    // The sorting keys list comes back with the stored ticks first, every other kind unticked.
    EXPECT_EQ(programDataSet().Document.ClassificationKeys,
              (std::vector<ClassificationKeyEntry>{{2, true}, {0, true}, {1, false}, {3, false}, {4, false}}));
}

TEST_F(DataFileGlobal, CurrentConversionByNumber) {
    addUnit(0);
    auto* conv = new CL_Conversion;
    conv->No = 3;
    V_Conversion.ins(conv);
    ConversionEnCours = conv;
    std::string bytes = writeGlobalBytes();
    size_t at = bytes.size() - 16 - 4;  // before the two empty key vectors
    EXPECT_EQ(getI32(bytes, at), 3);

    // -1 means no current conversion and 7 names none that exists. Both leave the link empty
    // without failing the read or losing conversion 3.
    for (int stored : {-1, 7}) {
        putI32(bytes, at, stored);
        programDataSet().reset();
        ASSERT_TRUE(readGlobalBytes(bytes).ok);
        EXPECT_EQ(ConversionEnCours, nullptr) << stored;
        EXPECT_EQ(V_Conversion.Nbelt, 1);
    }
}

TEST_F(DataFileGlobal, ReadersEmptyTheirVectorsFirst) {
    datafile_fixture::buildRichGlobalData();
    std::string bytes = writeGlobalBytes();
    // Left-overs that a read must not keep (calendars, conversions and keys too).
    V_Calendrier.ins(new CL_Calendrier);
    V_Conversion.ins(new CL_Conversion);
    V_Repart.ins(new CL_Repart);
    V_Produit.ins(new CL_Item);
    // There is no reset before this read, so the elements added above disappear only if each
    // reader empties its own vector. Otherwise the counts below would be one higher.
    ASSERT_TRUE(readGlobalBytes(bytes).ok);
    EXPECT_EQ(V_Calendrier.Nbelt, 1);
    EXPECT_EQ(V_Conversion.Nbelt, 1);
    EXPECT_EQ(V_Repart.Nbelt, 1);
    EXPECT_EQ(V_Produit.Nbelt, 2);
}

TEST_F(DataFileGlobal, ExternalityCategoriesAreRestoredBeforeReading) {
    auto* ext = new CL_Item;
    ext->No = 0;
    // The positive category is used because the negative one is the fallback for unknown numbers;
    // with the negative one, a failed lookup would go unnoticed.
    ext->NoCategorie = kCatExternalitePositive;
    V_Externalite.ins(ext);
    std::string bytes = writeGlobalBytes();
    programDataSet().reset();
    // Removes the fixed categories after the reset, so the reader has to put them back itself, and
    // before it links the items to them.
    V_CatExternalite.purge();
    ASSERT_TRUE(readGlobalBytes(bytes).ok);
    ASSERT_EQ(V_Externalite.Nbelt, 1);
    EXPECT_EQ(V_Externalite[0]->Categorie, V_CatExternalite.trouve(kCatExternalitePositive));
}

TEST_F(DataFileGlobal, KeyMonthOutsideTheThreeYearsIsLogged) {
    auto* key = new CL_Repart;
    key->Nom = "Hors grille";
    // Month 40 lies beyond the 36 months of three years, while month 2 is inside. The reader
    // reports the key in one log line that names it, and keeps both entries.
    key->Detail = {CL_IntFloat(40, 5.0f), CL_IntFloat(2, 95.0f)};
    V_Repart.ins(key);
    tarvel::ErrorLog log;
    ASSERT_TRUE(roundTrip(&log).ok);
    ASSERT_EQ(V_Repart[0]->Detail.size(), 2u);  // nothing is lost
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Hors grille"), std::string::npos);
}

TEST_F(DataFileGlobal, TruncatedDataFailsCleanlyAtEveryCut) {
    datafile_fixture::buildRichGlobalData();
    std::string bytes = writeGlobalBytes();
    // Tries every proper prefix, from no bytes up to all but the last. Each pass starts from reset
    // data, since a failed read may leave part of its elements. Every cut reads its prefix again,
    // so the time grows with the square of the data size.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        programDataSet().reset();
        BinaryReader r(bytes.data(), cut);
        df::ReadContext ctx(programDataSet());
        EXPECT_FALSE(df::readGlobal(r, ctx)) << cut;
        EXPECT_FALSE(r.error().empty()) << cut;
    }
}

TEST_F(DataFileGlobal, DamagedCountsFailCleanly) {
    auto* e = new CL_Espece;
    e->No = 0;
    e->Nom = "ESPECEMARQUE";
    e->NbPhase = 2;
    V_Espece.ins(e);
    auto* a = new CL_Atelier;
    a->No = 0;
    a->Nom = "ATELIERMARQUE";
    a->NbPhase = 2;
    V_Culture.ins(a);
    auto* p = new CL_ItemParAtelier;
    p->Valeurs = {1.0f, 2.0f};
    a->V_Produit.ins(p);
    const std::string good = writeGlobalBytes();
    // The unpatched bytes must read correctly first; otherwise the failures below could come from
    // the data rather than from the damaged count.
    ASSERT_TRUE(readGlobalBytes(good).ok);

    // The offsets in the table count from just after each name, where the phase count sits 8 bytes
    // further on. A field added to the record before one of those counts means adjusting them.
    size_t activity = afterText(good, "ATELIERMARQUE");
    size_t species = afterText(good, "ESPECEMARQUE");
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
    } cases[] = {
        {"notes length", 0, 0x7FFFFFFF},
        {"negative notes length", 0, -2},
        {"unit count", 5, 1000000},
        {"negative unit count", 5, -1},
        {"activity phases", activity + 8, 41},
        {"negative activity phases", activity + 8, -3},
        {"species phases", species + 8, 400},
        {"line count", activity + 25, 50000000},  // after the activity's empty notes
    };
    for (const Case& k : cases) {
        // Each case patches a fresh copy, so it contains a single damaged value.
        std::string bytes = good;
        putI32(bytes, k.at, k.value);
        programDataSet().reset();
        ReadOutcome out = readGlobalBytes(bytes);
        EXPECT_FALSE(out.ok) << k.what;
        EXPECT_FALSE(out.error.empty()) << k.what;
    }
}

TEST_F(DataFileGlobal, VersionsNoReaderKnowsAreRefused) {
    std::string bytes = writeGlobalBytes();
    // The bytes are valid for the current version and only the number in the context changes, so
    // the refusal comes from the version check and not from the content.
    for (int version : {100, 137}) {
        BinaryReader r(bytes);
        df::ReadContext ctx(programDataSet());
        ctx.version = version;
        EXPECT_FALSE(df::readGlobal(r, ctx)) << version;
        EXPECT_FALSE(r.error().empty()) << version;
    }
}

}  // namespace
