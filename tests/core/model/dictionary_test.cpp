#include <gtest/gtest.h>

#include "common/cell_table.h"
#include "model/CL_Categorie.h"
#include "model/CL_Conversion.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/CL_Vecteur.h"
#include "model/binary_io.h"

using tarvel::io::BinaryReader;
using tarvel::io::BinaryWriter;

namespace {

TEST(DictionaryDefaults, SmallRecords) {
    CL_SystemeUnite su;
    EXPECT_EQ(su.No, 0);
    EXPECT_EQ(su.Supprimable, 1);
    EXPECT_EQ(su.Flag, ' ');
    EXPECT_EQ(su.Ratio21, 0.0f);
    EXPECT_TRUE(su.UUt.empty() && su.UTrans.empty() && su.UGlobal.empty());

    CL_SystemeUnite ha("ha", "ha", "ha", 1.0f, 1000.0f);
    EXPECT_EQ(ha.UTrans, "ha");
    EXPECT_EQ(ha.Ratio32, 1000.0f);
    EXPECT_EQ(ha.Supprimable, 1);

    CL_Tva tva;
    EXPECT_EQ(tva.Taux, 0.0f);
    EXPECT_EQ(tva.Defaut, 0);
    EXPECT_EQ(tva.Supprimable, 1);

    CL_Categorie cat;
    EXPECT_EQ(cat.No, 0);
    EXPECT_EQ(cat.Supprimable, 1);
    CL_Categorie negative("Négative", 4);
    EXPECT_EQ(negative.Nom, "N\xE9gative");  // Windows-1252 bytes
    EXPECT_EQ(negative.No, 4);
    EXPECT_EQ(negative.Supprimable, 0);
}

TEST(DictionaryDefaults, ItemIsUnnumberedUntilInserted) {
    CL_Item item;
    EXPECT_EQ(item.No, -1);
    EXPECT_EQ(item.NoCategorie, -1);
    EXPECT_EQ(item.NoSysteme, -1);
    EXPECT_EQ(item.NoTva, -1);
    EXPECT_EQ(item.Categorie, nullptr);
    EXPECT_EQ(item.Systeme, nullptr);
    EXPECT_EQ(item.Tva, nullptr);
    EXPECT_EQ(item.Supprimable, 1);

    CL_Vecteur<CL_Item> v;
    v.insNouveau(new CL_Item);
    v.insNouveau(new CL_Item);
    EXPECT_EQ(v[1]->No, 1);
    v.purge();
}

TEST(DictionaryCopies, ItemSharesItsLinksAndIsRenumbered) {
    CL_Categorie cat("Céréales", 2);
    CL_SystemeUnite su;
    CL_Tva tva;
    CL_Item src;
    src.No = 7;
    src.Nom = "Blé";
    src.Prix = 180.5f;
    src.NoCategorie = 2;
    src.Categorie = &cat;
    src.Systeme = &su;
    src.NoSysteme = 0;
    src.Tva = &tva;
    src.NoTva = 3;
    src.Supprimable = 0;
    src.Flag = 'O';

    CL_Item copy(src);
    EXPECT_EQ(copy.No, -1);
    EXPECT_EQ(copy.Nom, src.Nom);
    EXPECT_EQ(copy.Prix, 180.5f);
    EXPECT_EQ(copy.Categorie, &cat);
    EXPECT_EQ(copy.Systeme, &su);
    EXPECT_EQ(copy.Tva, &tva);
    EXPECT_EQ(copy.NoTva, 3);
    EXPECT_EQ(copy.Supprimable, 1);
    EXPECT_EQ(copy.Flag, ' ');
}

TEST(DictionaryCopies, AnimalKindCopiesItsHerdParameters) {
    CL_Bestiaux def;
    EXPECT_EQ(def.No, -1);
    EXPECT_EQ(def.NoOrigine, -1);
    EXPECT_EQ(def.Donne[3], 0);
    EXPECT_EQ(def.DonnePcent[0], 0.0f);
    EXPECT_EQ(def.ValInv, 0.0f);

    CL_Bestiaux src;
    src.No = 4;
    src.Nom = "Vache";
    src.Flag = 'O';
    src.Supprimable = 0;
    src.NoOrigine = 2;
    src.Donne[0] = 5;
    src.DonnePcent[0] = 45.0f;
    src.ValInv = 900.0f;
    CL_Bestiaux copy(src);
    EXPECT_EQ(copy.No, -1);
    EXPECT_EQ(copy.Flag, ' ');
    EXPECT_EQ(copy.Supprimable, 1);
    EXPECT_EQ(copy.Nom, "Vache");
    EXPECT_EQ(copy.NoOrigine, 2);
    EXPECT_EQ(copy.Donne[0], 5);
    EXPECT_EQ(copy.DonnePcent[0], 45.0f);
    EXPECT_EQ(copy.ValInv, 900.0f);
}

TEST(DictionaryDefaults, ConversionStartsNeutral) {
    CL_Conversion none;
    EXPECT_EQ(none.SysBase, nullptr);
    EXPECT_EQ(none.NoBase, 0);
    EXPECT_EQ(none.NoSortie, 0);
    EXPECT_EQ(none.APartirDe, 0);
    for (int i = 0; i < CL_Conversion::kFactors; ++i) {
        EXPECT_EQ(none.FVE[i], 1.0f);
        EXPECT_EQ(none.EVF[i], 1.0f);
    }

    CL_SystemeUnite euro, franc;
    euro.No = 3;
    franc.No = 5;
    CL_Conversion c(&euro, &franc);
    EXPECT_EQ(c.SysBase, &euro);
    EXPECT_EQ(c.NoBase, 3);
    EXPECT_EQ(c.SysSortie, &franc);
    EXPECT_EQ(c.NoSortie, 5);
    EXPECT_EQ(c.FVE[9], 1.0f);
}

// ---- distribution keys

CL_Repart keyOf(std::initializer_list<CL_IntFloat> pairs) {
    CL_Repart k;
    k.Detail.assign(pairs.begin(), pairs.end());
    return k;
}

TEST(RepartGrid, PairsLandInTheirYearColumnAndMonthRow) {
    CL_Repart k = keyOf({{1, 50.0f}, {13, 30.0f}, {36, 20.0f}});
    CellTable grid(4, 13);
    grid.setCell(2, 5, "stale");
    k.VersGrille(grid, 0.0f);
    EXPECT_EQ(grid.cell(1, 1), "50");
    EXPECT_EQ(grid.cell(2, 1), "30");
    EXPECT_EQ(grid.cell(3, 12), "20");
    EXPECT_EQ(grid.cell(2, 5), "");
    EXPECT_EQ(k.TotalValeurs(), 100.0f);
    EXPECT_EQ(CL_Repart::Total(grid), 100.0f);
}

TEST(RepartGrid, ShareAndAmountTexts) {
    EXPECT_EQ(CL_Repart::shareText(12.5f), "12.50");
    EXPECT_EQ(CL_Repart::shareText(12.0f), "12");
    EXPECT_EQ(CL_Repart::shareText(0.0f), " ");
    EXPECT_EQ(CL_Repart::shareText(-3.25f), "-3.25");

    CL_Repart k = keyOf({{2, 12.5f}, {3, 0.0f}});
    CellTable grid(7, 13);
    k.VersGrille(grid, 1000.0f);
    EXPECT_EQ(grid.cell(1, 2), "12.50");
    EXPECT_EQ(grid.cell(4, 2), "125");
    EXPECT_EQ(grid.cell(1, 3), " ");
    EXPECT_EQ(grid.cell(4, 3), " ");
    k.VersGrille(grid, 1000.0f, true);
    EXPECT_EQ(grid.cell(4, 2), "125.00");

    CL_Repart big = keyOf({{1, 100.0f}});
    big.VersGrille(grid, 1234567.0f);
    EXPECT_EQ(grid.cell(4, 1), "1 234 567");
    EXPECT_EQ(grid.cell(4, 2), "");  // the previous key's amount is gone
}

TEST(RepartGrid, AmountsNeedMoreThanSixColumns) {
    CL_Repart k = keyOf({{1, 10.0f}});
    CellTable grid(6, 13);
    grid.setCell(4, 1, "keep");
    k.VersGrille(grid, 1000.0f);
    EXPECT_EQ(grid.cell(4, 1), "keep");
}

TEST(RepartGrid, MonthsOutsideTheThreeYearsAreSkipped) {
    CL_Repart k = keyOf({{0, 5.0f}, {37, 5.0f}, {-4, 5.0f}, {1000, 5.0f}, {24, 7.0f}});
    CellTable grid(7, 13);
    k.VersGrille(grid, 100.0f);
    EXPECT_EQ(grid.cell(2, 12), "7");
    EXPECT_EQ(CL_Repart::Total(grid), 7.0f);
    for (int c = 0; c < grid.ColCount; ++c) EXPECT_EQ(grid.cell(c, 0), "");
}

TEST(RepartGrid, CellReader) {
    struct Case {
        const char* text;
        float value;
    } cases[] = {
        {"", 0.0f},       {"   ", 0.0f},    {"12", 12.0f},       {" 12.5 ", 12.5f},
        {"12,5", 125.0f}, {"1 234", 1234.0f}, {"-3", -3.0f},      {"1-2", -12.0f},
        {"abc", 0.0f},    {"12%", 12.0f},   {".", 0.0f},         {"1.2.3", 1.2f},
        {"--5", -5.0f},   {"\xE9" "7", 7.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CL_Repart::LireCellule(c.text), c.value) << c.text;
}

TEST(RepartGrid, DeGrilleReadsColumnByColumn) {
    CellTable grid(7, 13);
    CL_Repart k = keyOf({{5, 1.0f}});
    k.DeGrille(grid);
    EXPECT_TRUE(k.Detail.empty());

    grid.setCell(2, 3, "20");
    grid.setCell(1, 12, "30,0");   // the comma is dropped: 300
    grid.setCell(3, 1, "abc");     // reads 0: no pair
    grid.setCell(1, 1, "50");
    grid.setCell(0, 1, "99");      // headings are not read
    grid.setCell(4, 1, "99");      // nor amounts
    k.DeGrille(grid);
    ASSERT_EQ(k.Detail.size(), 3u);
    EXPECT_EQ(k.Detail[0].Mois, 1);
    EXPECT_EQ(k.Detail[0].Valeur, 50.0f);
    EXPECT_EQ(k.Detail[1].Mois, 12);
    EXPECT_EQ(k.Detail[1].Valeur, 300.0f);
    EXPECT_EQ(k.Detail[2].Mois, 15);
    EXPECT_EQ(k.Detail[2].Valeur, 20.0f);
    EXPECT_EQ(CL_Repart::Total(grid), 370.0f);
}

TEST(RepartGrid, GridRoundTripKeepsTheKey) {
    CL_Repart k = keyOf({{1, 8.33f}, {14, 25.0f}, {30, 0.5f}});
    CellTable grid(7, 13);
    k.VersGrille(grid, 500.0f);
    CL_Repart back;
    back.DeGrille(grid);
    ASSERT_EQ(back.Detail.size(), 3u);
    EXPECT_EQ(back.Detail[0].Mois, 1);
    EXPECT_FLOAT_EQ(back.Detail[0].Valeur, 8.33f);
    EXPECT_EQ(back.Detail[2].Mois, 30);
    EXPECT_FLOAT_EQ(back.Detail[2].Valeur, 0.5f);
}

TEST(RepartCopies, KeyCopyOwnsItsPairs) {
    CL_Categorie cat("Mensuel", 0);
    CL_Repart src = keyOf({{1, 40.0f}, {2, 60.0f}});
    src.No = 6;
    src.Nom = "Lait";
    src.Categorie = &cat;
    src.NoCategorie = 0;
    CL_Repart copy(src);
    EXPECT_EQ(copy.Nom, "Lait");
    EXPECT_EQ(copy.No, 0);
    EXPECT_EQ(copy.Categorie, &cat);
    copy.Detail[0].Valeur = 1.0f;
    EXPECT_EQ(src.Detail[0].Valeur, 40.0f);
}

TEST(RepartCopies, ItemRepartSharesItsKeys) {
    CL_ItemRepart def;
    EXPECT_EQ(def.No, 0);
    EXPECT_EQ(def.NoItem, 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(def.NoRepartQ[i], -1);
        EXPECT_EQ(def.NoRepartV[i], -1);
        EXPECT_EQ(def.RepartQ[i], nullptr);
        EXPECT_EQ(def.RepartV[i], nullptr);
    }
    CL_ItemRepart made(12, 1);
    EXPECT_EQ(made.NoItem, 12);
    EXPECT_EQ(made.NoFamille, 1);
    EXPECT_EQ(made.NoRepartV[9], -1);

    CL_Repart a, b;
    made.No = 3;
    made.Flag = 'M';
    made.RepartQ[0] = &a;
    made.NoRepartQ[0] = 4;
    made.RepartV[9] = &b;
    made.NoRepartV[9] = 5;
    CL_ItemRepart copy(made);
    EXPECT_EQ(copy.No, 0);
    EXPECT_EQ(copy.Flag, ' ');
    EXPECT_EQ(copy.NoItem, 12);
    EXPECT_EQ(copy.RepartQ[0], &a);
    EXPECT_EQ(copy.NoRepartQ[0], 4);
    EXPECT_EQ(copy.RepartV[9], &b);
    EXPECT_EQ(copy.NoRepartV[9], 5);
}

// ---- data-file records

TEST(RepartFile, KeyRoundTripLinksItsCategory) {
    CL_Vecteur<CL_Categorie> cats;
    cats.ins(new CL_Categorie("Défaut", 0));
    cats.ins(new CL_Categorie("Lait", 2));

    CL_Repart k = keyOf({{3, 50.0f}, {40, 50.0f}});
    k.No = 9;
    k.Nom = "  Traite  ";
    k.NoCategorie = 2;
    BinaryWriter w;
    k.Ecrire(w);
    EXPECT_EQ(w.size(), 4u + (4 + 6 + 1) + 4 + 4 + 2 * 8);  // the name is written trimmed

    CL_Repart back;
    BinaryReader r(w.bytes());
    ASSERT_TRUE(back.Lire(r, cats));
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(back.No, 9);
    EXPECT_EQ(back.Nom, "Traite");
    EXPECT_EQ(back.Categorie, cats[1]);
    ASSERT_EQ(back.Detail.size(), 2u);
    EXPECT_EQ(back.Detail[1].Mois, 40);  // kept as stored; the grid skips it

    back.NoCategorie = 7;
    BinaryWriter w2;
    back.Ecrire(w2);
    CL_Repart orphan;
    BinaryReader r2(w2.bytes());
    ASSERT_TRUE(orphan.Lire(r2, cats));
    EXPECT_EQ(orphan.Categorie, nullptr);
    cats.purge();
}

TEST(RepartFile, DamagedPairCountFailsTheReader) {
    BinaryWriter w;
    w.i32(1);
    w.text("k");
    w.i32(0);
    w.i32(1000000);  // far more pairs than bytes
    w.i32(1);
    w.f32(100.0f);
    CL_Vecteur<CL_Categorie> cats;
    CL_Repart k;
    BinaryReader r(w.bytes());
    EXPECT_FALSE(k.Lire(r, cats));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(k.Detail.empty());
}

TEST(RepartFile, ItemRepartRoundTripLinksKnownKeys) {
    CL_Vecteur<CL_Repart> keys;
    auto* k0 = new CL_Repart;
    keys.ins(k0);  // No 0: a real key, not "none"
    auto* k5 = new CL_Repart;
    k5->No = 5;
    keys.ins(k5);

    CL_ItemRepart ir(8, 0);
    ir.NoRepartQ[0] = 0;
    ir.NoRepartQ[1] = 5;
    ir.NoRepartV[2] = 77;  // no such key
    BinaryWriter w;
    ir.Ecrire(w);
    EXPECT_EQ(w.size(), 88u);

    CL_ItemRepart back;
    BinaryReader r(w.bytes());
    ASSERT_TRUE(back.Lire(r, keys));
    EXPECT_EQ(back.NoItem, 8);
    EXPECT_EQ(back.RepartQ[0], k0);
    EXPECT_EQ(back.RepartQ[1], k5);
    EXPECT_EQ(back.RepartQ[2], nullptr);
    EXPECT_EQ(back.NoRepartV[2], 77);
    EXPECT_EQ(back.RepartV[2], nullptr);
    keys.purge();
}

}  // namespace
