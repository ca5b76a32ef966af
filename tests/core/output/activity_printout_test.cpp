/*
 * Checks how ImpAtelier turns an activity into printable rows and column headings. Tests build a
 * CL_Atelier by hand, hang lines on its vectors, with items taken from a small linked Dictionary,
 * then compare the returned texts cell by cell. Sections that have lines come out as title, lines
 * and blank row, and the headings depend on Nature, NbPhase and, for nature 16, the phase starts
 * of the species.
 */
#include <gtest/gtest.h>

#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "output/activity_printout.h"

using namespace tarvel::output;

namespace {

// The items point at members of the same object, so a Dictionary must stay in place and outlive
// the printing of the activities that refer to it; a copy would still point into the original.
struct Dictionary {
    CL_Categorie cereals;
    CL_SystemeUnite tonnes;
    CL_Item wheat, drying;
    Dictionary() {
        cereals.Nom = "Cereales";
        tonnes.UUt = "t";
        wheat.Nom = "Ble";
        wheat.Categorie = &cereals;
        wheat.Systeme = &tonnes;
        drying.Nom = "Sechage";
    }
};

// The vector receives the raw pointer; the same pointer is returned so that a volume charge can
// name this line as its LigneProduit.
CL_ItemParAtelier* addLine(CL_Vecteur<CL_ItemParAtelier>& into, CL_Item* item, std::vector<float> values) {
    auto* l = new CL_ItemParAtelier;
    l->Item = item;
    l->Valeurs = std::move(values);
    into.insNouveau(l);
    return l;
}

using Headings = std::array<std::string, kActivityColumns>;

}  // namespace

TEST(ActivityPrintout, SectionsHoldTitleLinesAndBlankAndSkipEmptyVectors) {
    Dictionary d;
    CL_Atelier crop;
    crop.Nom = "Ble tendre";
    crop.Nature = 15;
    crop.NbPhase = 3;
    CL_ItemParAtelier* product = addLine(crop.V_Produit, &d.wheat, {0, 1234.6f, -1234.4f});
    auto* volume = new CL_ItemParAtelier;
    // This charge has no unit or category in the Dictionary, so those cells stay empty; the
    // product's name and unit go to NomAppro and NomUniteAppro.
    volume->Charge = &d.drying;
    volume->LigneProduit = product;
    volume->Valeurs = {2.5f, 0, 1e7f};
    crop.V_ChargeVolume.insNouveau(volume);

    const std::string farm = "Ferme du Bois";
    const ActivityPrintout p = ImpAtelier(crop, &farm, "old", ActivityPrintoutTexts{});
    EXPECT_EQ(p.NomAgri, farm);
    EXPECT_EQ(p.TitreEtat, "Ble tendre");
    EXPECT_TRUE(p.knownNature);
    EXPECT_EQ(p.C, (Headings{"Avant 1", "1", "2"}));

    // Charges and externalities are empty: neither title nor blank row.
    ASSERT_EQ(p.rows.size(), 6u);
    EXPECT_EQ(p.rows[0].Genre, ActivityPrintoutRow::Title);
    EXPECT_EQ(p.rows[0].NomPro, "Produits");
    EXPECT_EQ(p.rows[0].Retrait, 0);
    const ActivityPrintoutRow& item = p.rows[1];
    EXPECT_EQ(item.Genre, ActivityPrintoutRow::Item);
    EXPECT_EQ(item.Retrait, 10);
    EXPECT_EQ((std::array{item.NomPro, item.NomCat, item.NomUnite, item.NomAppro}),
              (std::array<std::string, 4>{"Ble", "Cereales", "t", ""}));
    EXPECT_EQ(item.V, (Headings{"", "1 235", "-1 234"}));  // 0 leaves its cell empty
    EXPECT_EQ(p.rows[2], ActivityPrintoutRow{});
    EXPECT_EQ(p.rows[3].NomPro, "Charges fonction de la Production");
    const ActivityPrintoutRow& charge = p.rows[4];
    EXPECT_EQ(charge.Genre, ActivityPrintoutRow::VolumeCharge);
    EXPECT_EQ((std::array{charge.NomPro, charge.NomCat, charge.NomUnite, charge.NomAppro, charge.NomUniteAppro}),
              (std::array<std::string, 5>{"Sechage", "", "", "Ble", "t"}));
    // Values are rounded to whole numbers, 2.5 up to 3, and grouped by thousands with spaces.
    EXPECT_EQ(charge.V, (Headings{"3", "", "10 000 000"}));
    EXPECT_EQ(p.rows[5], ActivityPrintoutRow{});
}

TEST(ActivityPrintout, HeadingsByNature) {
    CL_Espece apple;
    const int starts[] = {1, 2, 4, 5};
    for (int i = 0; i < 4; ++i) apple.Phase[i] = starts[i];
    // Headings is a fixed-size array, so names left out are empty strings and the comparison also
    // proves that the cells beyond the last heading are empty.
    struct Case {
        int nature, phases;
        Headings headings;
        bool known;
    } cases[] = {
        {14, 1, {"Avant 1"}, true},
        {17, 4, {"Avant 1", "1", "2", "3"}, true},
        {15, 20, {"Avant 1", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"}, true},
        // Ages 1, 2, 4, 5: the phase starting at 2 lasts two years; the last is open.
        {16, 4, {" Avant 1", " 1", " 2 et +", " 4", " 5 et +"}, true},
        {12, 3, {}, false},
    };
    for (const Case& c : cases) {
        CL_Atelier a;
        a.Nature = c.nature;
        a.NbPhase = c.phases;
        a.Espece = &apple;
        const ActivityPrintout p = ImpAtelier(a, nullptr, "", ActivityPrintoutTexts{});
        EXPECT_EQ(p.C, c.headings) << c.nature;
        EXPECT_EQ(p.knownNature, c.known) << c.nature;
    }
}

TEST(ActivityPrintout, ManyPhasesStopAtFourteenColumnsAndFarmLineIsKeptWithoutFarm) {
    Dictionary d;
    CL_Atelier a;
    a.Nature = 17;
    a.NbPhase = 20;
    std::vector<float> values(20);
    for (int j = 0; j < 20; ++j) values[static_cast<size_t>(j)] = static_cast<float>(j + 1);
    addLine(a.V_Externalite, &d.wheat, values);
    const ActivityPrintout p = ImpAtelier(a, nullptr, "Ferme precedente", ActivityPrintoutTexts{});
    EXPECT_EQ(p.NomAgri, "Ferme precedente");
    ASSERT_EQ(p.rows.size(), 3u);
    EXPECT_EQ(p.rows[0].NomPro, "Externalit\xe9s");
    // Values run 1 to 20, so the cell at index 13 holds 14, the value of the fourteenth phase.
    EXPECT_EQ(p.rows[1].V[13], "14");
}
