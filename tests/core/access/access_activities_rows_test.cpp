/*
 * Checks how crops, animals and perennials are written out as table rows and read back into a
 * fresh data set. A test builds a small DataSet by hand, runs chosen writers on an
 * ActivityDatabase and compares the rows with literal text. It may then run readers into a second
 * DataSet and check values and links there. Steps are picked by id and run in the order listed.
 * Foreign keys are off in these databases, so a test can leave out a writer or delete a row and
 * see how the readers cope. Where lines name items, both sides are given the same dictionary
 * beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access_activities_support.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

namespace tarvel::access::testing {
// Named apart: the tests of one build batch share their file-local names.
namespace activity_rows_test {

using Rows = std::vector<std::string>;

// The number is set before ins, unlike in addLine, which leaves the numbering to insNouveau: tests
// look items up by the number chosen here, as in trouve(5).
CL_Item* addItem(CL_Vecteur<CL_Item>& v, int no, int category) {
    auto* item = new CL_Item;
    item->No = no;
    item->Nom = "item " + std::to_string(no);
    item->NoCategorie = category;
    v.ins(item);
    return item;
}

CL_Categorie* addCategory(CL_Vecteur<CL_Categorie>& v, int no, const char* name) {
    auto* c = new CL_Categorie;
    c->No = no;
    c->Nom = name;
    v.ins(c);
    return c;
}

// The nature decides what the last argument means: for 16, a perennial, it is the number of a
// species, while for 14 (animals) and 15 (crops) it is the number of a category. The lines added
// afterwards should hold as many values as there are phases.
CL_Atelier* addActivity(CL_Vecteur<CL_Atelier>& v, int no, int nature, int phases, int category) {
    auto* a = new CL_Atelier;
    a->No = no;
    a->Nom = "activity " + std::to_string(no);
    a->Nature = nature;
    a->NbPhase = phases;
    if (nature == 16)
        a->NoEspece = category;
    else
        a->NoCategorie = category;
    v.ins(a);
    return a;
}

// The line's No is not set here, so callers read it from the returned pointer after insertion;
// addSmallCrop does so to tie a charge to its product line.
CL_ItemParAtelier* addLine(CL_Vecteur<CL_ItemParAtelier>& v, int item, std::vector<float> values) {
    auto* l = new CL_ItemParAtelier;
    l->NoItem = item;
    l->Valeurs = std::move(values);
    v.insNouveau(l);
    return l;
}

// The dictionary both sides of an exchange share: products 12 and 5 (category 4),
// charges 3 (category 2) and 4 (category 9).
void addSmallDictionary(DataSet& d) {
    addItem(d.V_Produit, 12, 4);
    addItem(d.V_Produit, 5, 4);
    addItem(d.V_Charge, 3, 2);
    addItem(d.V_Charge, 4, 9);
}

// A crop numbered 7 of category 2: products on items 12 then 5, a charge on item 3,
// a charge by volume of charge 4 following the product line of item 5.
CL_Atelier* addSmallCrop(DataSet& d) {
    addCategory(d.V_CatCulture, 2, "cereals");
    CL_Atelier* crop = addActivity(d.V_Culture, 7, 15, 3, 2);
    // Item 12 goes in before item 5, so the order of the lines differs from the order of the item
    // numbers. The tests can then tell a line's place (0, 1) from its item (12, 5).
    addLine(crop->V_Produit, 12, {0.0f, 70.0f, 75.5f});
    CL_ItemParAtelier* followed = addLine(crop->V_Produit, 5, {0.0f, 60.0f, 65.25f});
    addLine(crop->V_Charge, 3, {120.0f, 80.0f, 80.0f});
    auto* volume = new CL_ItemParAtelier;
    volume->NoCharge = 4;
    // This is the number of the product line, not of its item 5, so the product line has to be
    // inserted first.
    volume->NoProduit = followed->No;
    volume->Valeurs = {0.0f, 0.5f, 0.25f};
    crop->V_ChargeVolume.insNouveau(volume);
    crop->PiedHa[0] = 250.0f;
    crop->PiedHa[1] = 240.0f;
    crop->PiedHa[2] = 230.0f;
    return crop;
}

// Expects no refused row from any of the writers and shows the id of a step that refuses one. The
// later steps still run after a refusal, so look at the first id reported.
void writeAll(ActivityDatabase& db, DataSet& d, std::initializer_list<std::string_view> ids) {
    for (std::string_view id : ids) EXPECT_EQ(db.write(d, id), 0) << id;
}

// The row of the charge by volume mixes two elements: C1IdDefItem is 5, the followed product, but
// C1IdDefCateg is 9, the category of charge 4 and not the product's 4. The charge itself stands in
// the C3 columns as 2, 9, 4. With three phases, Ph3 must be NULL, shown as "-", whereas a phase
// worth zero is written as 0.0.
TEST(AccessActivityLines, CropLinesGiveTheRowsWorkedOutByHand) {
    DataSet d;
    addSmallDictionary(d);
    addSmallCrop(d);
    ActivityDatabase db;
    // The writer ending in 4 runs as well but must add nothing: the rows expected below belong to
    // lists 1 to 3.
    writeAll(db, d, {"EcrireAte_CatAtelierV_CatCulture", "EcrireAte_AtelierAte_SousCategCULTURE",
                     "EcrireAte_ItemV_Culture1", "EcrireAte_ItemV_Culture2", "EcrireAte_ItemV_Culture3",
                     "EcrireAte_ItemV_Culture4", "EcrireAte_ItemItemPiedHaV_Culture9"});

    // Position in the list, list, item kind, item category, item (for a charge by
    // volume: the followed product's item, then the charge), three phases.
    EXPECT_EQ(db.rows("SELECT IdAteliers, IdAteCateg, IdAteSousCateg, IdAteItem, IdList, C1IdDefinitions, "
                      "C1IdDefCateg, C1IdDefItem, C3IdDefinitions, C3IdDefCateg, C3IdDefItem, Ph0, Ph1, Ph2, Ph3 "
                      "FROM Ate_Item ORDER BY IdList, IdAteItem"),
              (Rows{"1 2 7 0 1 1 4 12 - - - 0.0 70.0 75.5 -",
                    "1 2 7 1 1 1 4 5 - - - 0.0 60.0 65.25 -",
                    "1 2 7 0 2 2 2 3 - - - 120.0 80.0 80.0 -",
                    "1 2 7 0 3 1 9 5 2 9 4 0.0 0.5 0.25 -"}));
    // Plants per hectare go to a table of their own under list number 9, with PiedHa[0] to
    // PiedHa[2] in Ph0 to Ph2.
    EXPECT_EQ(db.rows("SELECT IdAteliers, IdAteCateg, IdAteSousCateg, IdAteItem, IdList, Ph0, Ph1, Ph2, Ph3 FROM Ate_PiedHa"),
              (Rows{"1 2 7 0 9 250.0 240.0 230.0 -"}));
}

TEST(AccessActivityLines, ChargeByVolumeFindsItsProductLineAgain) {
    DataSet d;
    addSmallDictionary(d);
    addSmallCrop(d);
    ActivityDatabase db;
    writeAll(db, d, {"EcrireAte_CatAtelierV_CatCulture", "EcrireAte_AtelierAte_SousCategCULTURE",
                     "EcrireAte_ItemV_Culture1", "EcrireAte_ItemV_Culture2", "EcrireAte_ItemV_Culture3",
                     "EcrireAte_ItemItemPiedHaV_Culture9"});

    DataSet back;
    // The steps run below bring back activities but no items, so the reading side needs its
    // dictionary first. Item and Charge are then compared with the elements of back, not with
    // those of d.
    addSmallDictionary(back);
    EXPECT_TRUE(db.read(back, {"R_AteCatCulture", "R_AteCulture", "R_AteItemCulture", "R_AtePiedHaCulture",
                               "AdresseChFVol"})
                    .empty());
    ASSERT_EQ(back.V_Culture.Nbelt, 1);
    const CL_Atelier& crop = *back.V_Culture[0];
    EXPECT_EQ(crop.No, 7);
    EXPECT_EQ(crop.NbPhase, 3);
    EXPECT_EQ(crop.Categorie, back.V_CatCulture.trouve(2));
    // Product lines in the order written, each numbered by its place: a second
    // journey writes them at the same places again.
    ASSERT_EQ(crop.V_Produit.Nbelt, 2);
    EXPECT_EQ(crop.V_Produit[1]->NoItem, 5);
    EXPECT_EQ(crop.V_Produit[1]->No, 1);
    EXPECT_EQ(crop.V_Produit[1]->Item, back.V_Produit.trouve(5));
    EXPECT_EQ(crop.V_Produit[1]->Valeurs, (std::vector<float>{0.0f, 60.0f, 65.25f}));
    EXPECT_EQ(crop.V_Produit[0]->NoItem, 12);
    EXPECT_EQ(crop.V_Produit[0]->No, 0);
    ASSERT_EQ(crop.V_ChargeVolume.Nbelt, 1);
    const CL_ItemParAtelier& volume = *crop.V_ChargeVolume[0];
    EXPECT_EQ(volume.NoProduit, 1);
    EXPECT_EQ(volume.LigneProduit, crop.V_Produit[1]);
    EXPECT_EQ(volume.NoCharge, 4);
    EXPECT_EQ(volume.Charge, back.V_Charge.trouve(4));
    EXPECT_EQ(volume.Valeurs, (std::vector<float>{0.0f, 0.5f, 0.25f}));
    EXPECT_EQ(crop.V_Charge[0]->NoItem, 3);
    EXPECT_EQ(crop.PiedHa[1], 240.0f);
}

TEST(AccessActivityLines, ChargeByVolumeWithoutItsProductIsRefusedOrReported) {
    DataSet d;
    addSmallDictionary(d);
    CL_Atelier* crop = addSmallCrop(d);
    crop->V_ChargeVolume[0]->NoProduit = 99;  // no such product line
    ActivityDatabase db;
    // The writer of product lines is left out. Ate_Item is therefore empty unless the charge by
    // volume gets in, and the row inserted by hand later finds no product line on item 12.
    writeAll(db, d, {"EcrireAte_CatAtelierV_CatCulture", "EcrireAte_AtelierAte_SousCategCULTURE"});
    EXPECT_EQ(db.write(d, "EcrireAte_ItemV_Culture3"), 1);
    EXPECT_TRUE(db.rows("SELECT * FROM Ate_Item").empty());

    // A database whose product line is missing: the line comes back unlinked, reported.
    ASSERT_TRUE(db.exec("INSERT INTO Ate_Item (IdAteliers, IdAteCateg, IdAteSousCateg, IdAteItem, IdList, "
                        "C1IdDefinitions, C1IdDefCateg, C1IdDefItem, C3IdDefinitions, C3IdDefCateg, C3IdDefItem, Ph0) "
                        "VALUES (1, 2, 7, 0, 3, 1, 9, 12, 2, 9, 4, 1.5)"));
    DataSet back;
    addSmallDictionary(back);
    const std::vector<std::string> problems =
        db.read(back, {"R_AteCatCulture", "R_AteCulture", "R_AteItemCulture", "AdresseChFVol"});
    ASSERT_EQ(problems.size(), 1u);
    // Item 12 is in the dictionary; what is missing is the crop's line on it, and the report must
    // name that item.
    EXPECT_NE(problems[0].find("12"), std::string::npos) << problems[0];
    ASSERT_EQ(back.V_Culture[0]->V_ChargeVolume.Nbelt, 1);
    EXPECT_EQ(back.V_Culture[0]->V_ChargeVolume[0]->LigneProduit, nullptr);
    // The number becomes -1 and not 0, because 0 is the number of a real first line.
    EXPECT_EQ(back.V_Culture[0]->V_ChargeVolume[0]->NoProduit, -1);
}

// The figures keep an activity one phase longer than its species: 13 against 12 for activity 4,
// and 3 against 2 for activity 5.
TEST(AccessActivityLines, PerennialsHoldTheirPhasesAndPerPlantLines) {
    DataSet d;
    addSmallDictionary(d);
    for (int no : {0, 1}) {
        auto* species = new CL_Espece;
        species->No = no;
        species->Nom = "species";
        species->NbPhase = no == 0 ? 12 : 2;
        // Phase[11] becomes 2 * 11 + 1 = 23, the figure expected in Ph12 and again after reading;
        // a shift by one place would show as 21.
        for (int i = 0; i < species->NbPhase; ++i) species->Phase[i] = 2 * i + 1;
        species->DebAmor = 3;
        species->DurAmor = 20;
        d.V_Espece.ins(species);
    }
    // The last argument is a species here, and 0 is a real species number, not the absence of one.
    CL_Atelier* orchard = addActivity(d.V_Perenne, 4, 16, 13, 0);
    orchard->ValInvRepro = 12.5f;
    std::vector<float> ramp(13);
    // A value equals its index, so a value that lands in the wrong column shows at once: Ph12 must
    // hold 12.0.
    for (int i = 0; i < 13; ++i) ramp[static_cast<size_t>(i)] = static_cast<float>(i);
    addLine(orchard->V_ProdPied, 12, ramp);
    addLine(orchard->V_ChPied, 3, ramp);
    addActivity(d.V_Perenne, 5, 16, 3, 1);
    ActivityDatabase db;
    writeAll(db, d, {"EcrireAte_CatPerenne", "EcrireAte_AtelierAte_SousCategV_Perenne", "EcrireAte_ItemPer10",
                     "EcrireAte_ItemPer11", "EcrirePhase"});

    EXPECT_EQ(db.rows("SELECT IdAteliers, IdAteCateg, NbPhase, DebAmor, DurAmor FROM Ate_Categ ORDER BY IdAteCateg"),
              (Rows{"3 0 12 3 20", "3 1 2 3 20"}));
    // The phases of a species start at Ph1, unlike the values of a line, which start at Ph0:
    // Phase[0] = 1 goes to Ph1 and Phase[11] = 23 to Ph12.
    EXPECT_EQ(db.rows("SELECT IdPhase, Ph1, Ph12, Ph13 FROM Ate_CatPhase WHERE IdAteCateg = 0"), (Rows{"- 1 23 -"}));
    EXPECT_EQ(db.rows("SELECT IdList, C1IdDefinitions, C1IdDefItem, Ph0, Ph12, Ph13 FROM Ate_Item ORDER BY IdList"),
              (Rows{"10 1 12 0.0 12.0 -", "11 2 3 0.0 12.0 -"}));

    // The second species loses its row of phases: it is not read back, and its
    // activity, without a species, is skipped and reported.
    ASSERT_TRUE(db.exec("DELETE FROM Ate_CatPhase WHERE IdAteCateg = 1"));
    DataSet back;
    addSmallDictionary(back);
    const std::vector<std::string> problems =
        db.read(back, {"LireR_Ate_CatPerenne", "LireR_Ate_Atelier", "R_AteItemPerenne"});
    EXPECT_EQ(problems.size(), 1u);
    ASSERT_EQ(back.V_Espece.Nbelt, 1);
    EXPECT_EQ(back.V_Espece[0]->Phase[11], 23);
    EXPECT_EQ(back.V_Espece[0]->Phase[12], 0);
    ASSERT_EQ(back.V_Perenne.Nbelt, 1);
    const CL_Atelier& a = *back.V_Perenne[0];
    EXPECT_EQ(a.NbPhase, 13);
    // These two were set on species 0 and not on the activity, so the reader has to hand them on
    // from the species.
    EXPECT_EQ(a.DebAmor, 3);
    EXPECT_EQ(a.DurAmor, 20);
    EXPECT_EQ(a.ValInvRepro, 12.5f);
    ASSERT_EQ(a.V_ProdPied.Nbelt, 1);
    EXPECT_EQ(a.V_ProdPied[0]->Valeurs, ramp);
    ASSERT_EQ(a.V_ChPied.Nbelt, 1);
    EXPECT_EQ(a.V_ChPied[0]->NoItem, 3);
}

// The crop and the herd share number 3 and category 1, so IdAteliers (1 for crops, 2 for animals)
// is what keeps their rows apart.
TEST(AccessActivityRecords, InventoryValuesAndCatchCropsComeBackByKind) {
    DataSet d;
    addCategory(d.V_CatCulture, 1, "c");
    addCategory(d.V_CatAnimaux, 1, "a");
    CL_Atelier* crop = addActivity(d.V_Culture, 3, 15, 3, 1);
    crop->ValInvRepro = 40.0f;
    crop->Derobe = 1;
    // The model holds an accented letter as one byte, E9, and the database as two, C3 A9, so text
    // is converted both ways. In such a literal the character after the escape must not be a hex
    // digit, or it would become part of the escape.
    crop->Notes = "notes \xE9t\xE9";
    CL_Atelier* herd = addActivity(d.V_Animaux, 3, 14, 3, 1);
    herd->ValInvRepro = 1250.5f;
    herd->ValInvAutre = 300.0f;
    ActivityDatabase db;
    writeAll(db, d, {"EcrireAte_CatAtelierV_CatCulture", "EcrireAte_CatAtelierV_CatAnimaux",
                     "EcrireAte_AtelierAte_SousCategCULTURE", "EcrireAte_AtelierAte_SousCategANIMAUX"});
    // The crop's 40.0 does reach the table; it is on reading that the value is dropped.
    EXPECT_EQ(db.rows("SELECT IdAteliers, Derobe, ValInvRepro, Notes FROM Ate_SousCateg ORDER BY IdAteliers"),
              (Rows{"1 1 40.0 notes \xC3\xA9t\xC3\xA9", "2 0 1250.5 "}));

    DataSet back;
    EXPECT_TRUE(db.read(back, {"R_AteCatCulture", "R_AteCatAnimaux", "R_AteCulture", "R_AteAnimaux"}).empty());
    ASSERT_EQ(back.V_Culture.Nbelt, 1);
    EXPECT_EQ(back.V_Culture[0]->Derobe, 1);
    EXPECT_EQ(back.V_Culture[0]->Notes, "notes \xE9t\xE9");
    EXPECT_EQ(back.V_Culture[0]->ValInvRepro, 0.0f);  // crops keep none
    ASSERT_EQ(back.V_Animaux.Nbelt, 1);
    EXPECT_EQ(back.V_Animaux[0]->ValInvRepro, 1250.5f);
    EXPECT_EQ(back.V_Animaux[0]->ValInvAutre, 300.0f);
    EXPECT_EQ(back.V_Animaux[0]->Nature, 14);
}

}  // namespace activity_rows_test
}  // namespace tarvel::access::testing
