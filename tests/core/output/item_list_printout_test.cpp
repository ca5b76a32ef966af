/*
 * Checks how lists of items, activities and perennials are built and then laid out. A builder
 * walks the categories or species in their vector order and puts the members under each title,
 * giving a printout whose lines point to the model objects. itemListBands then turns those lines
 * into label contents according to the printout's form. The vectors handed to the builders borrow
 * objects that live in the test itself. The last tests cover the choice of form by nature number
 * and the captions, which follow the language tables in force.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "output/item_list_printout.h"
#include "support/translated_tables.h"

using namespace tarvel::output;

namespace {

// Borrowed elements: the vectors let go of them without deleting.
template <class T>
struct Borrowed : CL_Vecteur<T> {
    Borrowed(std::initializer_list<T*> elements) {
        for (T* e : elements) this->ins(e);
    }
    // Empties the vector before the base class destructor runs, since the elements are fixture
    // members or locals and must not be deleted through it.
    ~Borrowed() { this->vide(); }
};

// Wheat carries a unit system, a VAT rate, a price and a use mark, while barley and apple get a
// name and a category, so one set of data shows both filled and empty labels.
class ItemLists : public ::testing::Test {
protected:
    void SetUp() override {
        cereals.Nom = "Cereales";
        fruits.Nom = "Fruits";
        empty.Nom = "Vide";
        normal.Nom = "Normal";
        wheat.Nom = "Ble";
        wheat.Categorie = &cereals;
        wheat.Systeme = &kilos;
        wheat.Tva = &normal;
        wheat.Prix = 1234.5f;
        wheat.Supprimable = 0;  // other data use it
        barley.Nom = "Orge";
        barley.Categorie = &cereals;
        apple.Nom = "Pomme";
        apple.Categorie = &fruits;
    }

    CL_SystemeUnite kilos{"kg/ha", "kg", "t", 1, 1000};
    // Serves as the currency: its unit opens the price label, as in "EUR / kg" for wheat, whose
    // second unit closes it.
    CL_SystemeUnite euros{"EUR", "EUR", "kEUR", 1, 1000};
    CL_Tva normal;
    CL_Categorie cereals, fruits, empty;
    CL_Item wheat, barley, apple;
};

TEST_F(ItemLists, CategoriesInTheirVectorOrderEachWithItsItemsAndEmptyOnesKeepTheirTitle) {
    Borrowed<CL_Item> items{&apple, &barley, &wheat};
    // The order is not alphabetical, so the result shows that categories follow this vector.
    // Within a category the item vector decides: Orge comes before Ble because barley was inserted
    // first.
    Borrowed<CL_Categorie> categories{&fruits, &empty, &cereals};
    const auto p = ImpItems(ItemListForm::Names, "Ferme", "Produits", items, categories);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->NomAgri, "Ferme");
    EXPECT_EQ(p->TitreEtat, "Produits");
    std::vector<std::pair<int, std::string>> got;
    // A title line holds its text in Texte, whereas an item line is read through its pointer, so
    // the items must outlive the use of the printout.
    for (const ItemListLine& l : p->lines) got.emplace_back(l.Genre, l.Genre == ItemListLine::Item ? l.item->Nom : l.Texte);
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "Fruits"}, {2, "Pomme"}, {1, "Vide"}, {1, "Cereales"}, {2, "Orge"}, {2, "Ble"}};
    EXPECT_EQ(got, expected);
}

TEST_F(ItemLists, NoCategoryNothingToPrint) {
    // An item alone is not enough: without a category the result is empty, not a printout with
    // zero lines.
    Borrowed<CL_Item> items{&wheat};
    Borrowed<CL_Categorie> none{};
    EXPECT_FALSE(ImpItems(ItemListForm::All, "", "", items, none));
    Borrowed<CL_Atelier> activities{};
    EXPECT_FALSE(ImpAteliers("", "", activities, none));
    Borrowed<CL_Espece> species{};
    EXPECT_FALSE(ImpEspeces("", "", activities, species));
}

TEST_F(ItemLists, ActivitiesByCategoryAndPerennialsBySpecies) {
    CL_Atelier crop, other, orchard;
    crop.Nom = "Mais";
    crop.Categorie = &cereals;
    other.Nom = "Colza";
    other.Categorie = &fruits;
    CL_Espece apples;
    apples.Nom = "Pommiers";
    orchard.Nom = "Verger";
    orchard.Espece = &apples;
    Borrowed<CL_Atelier> crops{&other, &crop};
    Borrowed<CL_Categorie> categories{&cereals, &fruits};
    const auto byCategory = ImpAteliers("F", "Cultures", crops, categories);
    ASSERT_TRUE(byCategory);
    ASSERT_EQ(byCategory->lines.size(), 4u);
    EXPECT_EQ(byCategory->lines[1].activity, &crop);
    EXPECT_EQ(byCategory->lines[3].activity, &other);
    // ImpAteliers takes no form argument; its printout comes out with the names form.
    EXPECT_EQ(byCategory->form, ItemListForm::Names);

    Borrowed<CL_Atelier> perennials{&orchard};
    Borrowed<CL_Espece> species{&apples};
    const auto bySpecies = ImpEspeces("F", "Perennes", perennials, species);
    ASSERT_TRUE(bySpecies);
    ASSERT_EQ(bySpecies->lines.size(), 2u);
    EXPECT_EQ(bySpecies->lines[0].Texte, "Pommiers");
    EXPECT_EQ(bySpecies->lines[1].activity, &orchard);
    const auto bands = itemListBands(*bySpecies, &euros);
    EXPECT_EQ(bands[1].NomPro, "Verger");
    EXPECT_EQ(bands[1].left, ItemListBand::kMemberLeft);
    EXPECT_FALSE(bands[1].forgotten);
}

// One band per line by kind and form: what each label shows.
TEST_F(ItemLists, BandsOfEachKindOnEachForm) {
    CL_Atelier crop;
    crop.Nom = "Mais";
    // One printout serves the four cases: its lines do not depend on the form, which is read when
    // the bands are made.
    ItemListPrintout p;
    p.lines.push_back(ItemListLine{});  // the blank line no builder makes
    p.AjoutCategorie("Cereales");
    p.AjoutItem(wheat);   // in use: "*"
    p.AjoutItem(barley);  // free: no mark, no unit system, no VAT rate
    p.AjoutAtelier(crop);

    auto band = [](std::string sup, std::string name, int left, bool bold) {
        ItemListBand b;
        b.Sup = std::move(sup);
        b.NomPro = std::move(name);
        b.left = left;
        b.bold = bold;
        return b;
    };
    const ItemListBand blank;
    const ItemListBand title = band("", "Cereales", 0, true);
    const ItemListBand barleyBand = band("", "Orge", 20, false);
    // On the three forms other than names, an activity line gives a band marked forgotten, with
    // its labels left at their defaults.
    ItemListBand forgotten;
    forgotten.forgotten = true;

    struct Case {
        ItemListForm form;
        ItemListBand wheatBand, barleyBand, activityBand;
    };
    ItemListBand wheatNames = band("*", "Ble", 20, false);
    ItemListBand wheatVat = wheatNames;
    wheatVat.TauxTva = "Normal";
    ItemListBand wheatUnits = wheatNames;
    wheatUnits.UUt = "kg/ha";
    wheatUnits.UTrans = "kg";
    wheatUnits.UGlobal = "t";
    ItemListBand wheatAll = wheatUnits;
    // 1234.5 prints with two decimals and a space between thousands.
    wheatAll.PrixPro = "1 234.50";
    wheatAll.UnPro = "EUR / kg";
    wheatAll.TauxTva = "Normal";
    ItemListBand barleyAll = barleyBand;
    // A zero price is still printed, and without a unit system nothing follows the slash.
    barleyAll.PrixPro = "0.00";
    barleyAll.UnPro = "EUR / ";
    // On the names form an activity keeps the mark the label held: empty after a title.
    ItemListBand activityNames = band("", "Mais", 20, false);
    const std::vector<Case> cases = {
        {ItemListForm::Names, wheatNames, barleyBand, activityNames},
        {ItemListForm::NamesVat, wheatVat, barleyBand, forgotten},
        {ItemListForm::NamesUnits, wheatUnits, barleyBand, forgotten},
        {ItemListForm::All, wheatAll, barleyAll, forgotten},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.form));
        p.form = c.form;
        const std::vector<ItemListBand> bands = itemListBands(p, &euros);
        // Asserted first because the lines below index five bands: a printout line gives one band
        // even when that band is blank or forgotten.
        ASSERT_EQ(bands.size(), 5u);
        EXPECT_EQ(bands[0], blank);
        EXPECT_EQ(bands[1], title);
        EXPECT_EQ(bands[2], c.wheatBand);
        EXPECT_EQ(bands[3], c.barleyBand);
        EXPECT_EQ(bands[4], c.activityBand);
    }
}

TEST_F(ItemLists, AnActivityAfterAnItemKeepsItsMarkOnTheNamesForm) {
    CL_Atelier crop;
    crop.Nom = "Mais";
    ItemListPrintout p;
    p.AjoutItem(wheat);
    p.AjoutAtelier(crop);
    // The names form shows no price, so no currency is needed here. An activity does not set the
    // Sup label, which therefore still holds the mark left by wheat.
    const auto bands = itemListBands(p, nullptr);
    EXPECT_EQ(bands[1].Sup, "*");
    EXPECT_EQ(bands[1].NomPro, "Mais");
}

TEST(ItemListForms, FormByNature) {
    // Several natures share one form, and a nature without a list form gives no value, as 15 and 2
    // do.
    const std::vector<std::pair<int, std::optional<ItemListForm>>> cases = {
        {0, ItemListForm::All},         {1, ItemListForm::All},       {3, ItemListForm::NamesUnits},
        {119, ItemListForm::NamesUnits}, {5, ItemListForm::NamesVat},  {9, ItemListForm::NamesVat},
        {10, ItemListForm::NamesVat},    {11, ItemListForm::NamesVat}, {8, ItemListForm::Names},
        {45, ItemListForm::Names},       {15, std::nullopt},           {2, std::nullopt},
        // The negative externalities and the miscellaneous expenses share their managers'
        // forms with the positive externalities and the miscellaneous receipts.
        {4, ItemListForm::NamesUnits},   {6, ItemListForm::NamesVat}};
    for (const auto& [nature, form] : cases) EXPECT_EQ(itemListFormOfNature(nature), form) << nature;
}

// The captions the layout prints come from the tables while the program runs.
TEST(ItemListTextsTest, SpeakTheLanguageOfTheTables) {
    EXPECT_EQ(ItemListTexts::current(), ItemListTexts{});  // French without tables
    {
        // The English tables are in force while this object lives. The inner block ends its life
        // so that the return to the French defaults can be checked afterwards, and the texts must
        // be taken inside it.
        TranslatedTables tables('E', {});
        const ItemListTexts t = ItemListTexts::current();
        EXPECT_EQ(t.allCaption, "Full list by category");
        EXPECT_EQ(t.farmLevel, "Farm");
        EXPECT_EQ(t.regionLevel, "Region");
        EXPECT_EQ(t.activityLevel, "Activity");
        EXPECT_EQ(t.vat, "VAT");
        EXPECT_EQ(t.name, "Name");
        EXPECT_EQ(t.memoCaption, "Memo");
    }
    EXPECT_EQ(ItemListTexts::current(), ItemListTexts{});
}

}  // namespace
