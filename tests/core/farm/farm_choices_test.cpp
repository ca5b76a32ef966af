/*
 * Drives chooseInGrid and chooseFromList, which put a picked activity, item, externality or VAT
 * rate into a row of a farm grid. A test adds records to the fixture's data, shows a section as a
 * grid, makes a choice in a column and row, then checks three things against each other: the
 * returned ChoiceResult, the model line behind the row, and the text in its cells. ScriptedDialogs
 * stands in for the message boxes, so an answer has to be queued before the choice that asks for
 * it. Line flags run through the checks: 'N' for a new line, 'O' for an untouched one of the farm,
 * 'M' for a changed one.
 */
#include <gtest/gtest.h>

#include "farm/farm_choices.h"
#include "farm_test_support.h"
#include "support/address_reuse.h"
#include "support/scripted_dialogs.h"

namespace tarvel::farm {
namespace {

using Answer = Dialogs::Answer;
using Kind = ChoiceResult::Kind;
using test::FarmFixture;

// Builds the PickedNode values that the tree picker would hand over. GoogleTest makes a new
// fixture object for each test, so records added or lines changed in one test don't reach the
// next.
class FarmChoices : public ::testing::Test, public FarmFixture {
protected:
    // Only the activity is set; the item stays at its default, so the choice has to go by the
    // activity.
    static PickedNode leaf(CL_Atelier* a) {
        PickedNode n;
        n.text = a->Nom;
        n.level = 1;
        n.activity = a;
        return n;
    }
    // The level counts in the debts section: the same item is refused at level 1 and taken at
    // level 2. The other sections tested here take it at level 1.
    static PickedNode leaf(CL_Item* i, int level = 1) {
        PickedNode n;
        n.text = i->Nom;
        n.level = level;
        n.item = i;
        return n;
    }
    // A familyNature of -1 says the entry stands under no family. Debts reads the manager's nature
    // from this field and refuses -1; the other sections take the nature from the section itself.
    static PickedNode newEntry(int familyNature = -1) {
        PickedNode n;
        n.text = "[...]";
        n.level = 1;
        n.familyNature = familyNature;
        return n;
    }
};

// A list entry names its externality or rate by identity: one deleted since the list
// was filled is gone, even where a record made since took its address.
TEST_F(FarmChoices, AListEntryOfARecordDeletedSinceIsGone) {
    auto* noise = add(data.V_Externalite, new CL_Item());
    noise->Nom = "Bruit";
    // The Id is kept beside the pointer because an address alone can't tell this record from a
    // later one stored in the same place.
    const ListEntry entry{noise->Nom, noise, nullptr, noise->Id};
    EXPECT_FALSE(listEntryGone(entry, data));
    // The "[...]" entry names no record, so it has nothing that could be deleted and is never
    // reported gone.
    EXPECT_FALSE(listEntryGone(ListEntry{"[...]"}, data));
    // From here on noise must not be read: the entry still holds the old pointer and the old Id,
    // while dust is a different record.
    CL_Item* dust = remadeInPlace(data, data.V_Externalite, noise, model::RecordKind::Item);
    dust->Nom = "Poussiere";
    data.V_Externalite.insNouveau(dust);
    EXPECT_TRUE(listEntryGone(entry, data));
}

// Filling an empty row asks nothing and makes a new line; choosing over an existing line asks
// first and then changes that line in place. The flag afterwards depends on what the line was: 'N'
// stays 'N', 'O' becomes 'M'.
TEST_F(FarmChoices, ACropOnAnEmptyRowThenReplaced) {
    FarmGrid g = show(section::Crops);  // two crops, rows 3 and 4 empty
    ScriptedDialogs dialogs;
    // No answer is queued here, since row 3 has no line yet and there is nothing to replace.
    ChoiceResult r = chooseInGrid(g, 2, 3, leaf(maize), data);
    EXPECT_EQ(r.kind, Kind::Chosen);
    EXPECT_TRUE(r.modified && r.addRow && r.nextRow);
    auto* line = g.objectAs<CL_Valeur>(3);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Flag, 'N');
    EXPECT_EQ(line->Atelier, maize);
    // The line holds the activity both as a pointer and by number, and the two must be set
    // together.
    EXPECT_EQ(line->NoAtelier, maize->No);
    EXPECT_EQ(g.text(0, 3), "3");
    EXPECT_EQ(g.text(2, 3), "Maïs");
    EXPECT_EQ(g.text(3, 3), "Grandes cultures");
    EXPECT_TRUE(dialogs.shown.empty());

    // Again on the same row: asked, and a new line stays new.
    dialogs.then(Answer::Yes);
    EXPECT_EQ(chooseInGrid(g, 2, 3, leaf(wheat), data).kind, Kind::Chosen);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, kReplaceQuestion);
    EXPECT_EQ(dialogs.shown[0].caption, kReplaceCaption);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Question);
    // Still the same object: replacing changes the line's activity and doesn't put another line in
    // the row.
    EXPECT_EQ(g.objectAs<CL_Valeur>(3), line);
    EXPECT_EQ(line->Atelier, wheat);
    EXPECT_EQ(line->Flag, 'N');

    // A line of the farm: No keeps it, Yes marks it changed.
    CL_Valeur* stored = g.objectAs<CL_Valeur>(1);
    CL_Atelier* before = stored->Atelier;
    dialogs.then(Answer::No);
    // An answer of No comes back as Nothing, not Refused, and leaves the flag at 'O', so the line
    // isn't taken for a changed one.
    EXPECT_EQ(chooseInGrid(g, 2, 1, leaf(maize), data).kind, Kind::Nothing);
    EXPECT_EQ(stored->Atelier, before);
    EXPECT_EQ(stored->Flag, 'O');
    dialogs.then(Answer::Yes);
    chooseInGrid(g, 2, 1, leaf(maize), data);
    EXPECT_EQ(stored->Atelier, maize);
    EXPECT_EQ(stored->Flag, 'M');
    EXPECT_EQ(g.text(2, 1), "Maïs");
}

// Clicks that can't mean a choice are passed over without a message, and the manager entry asks
// nothing either.
TEST_F(FarmChoices, SilentRefusalsAndTheManagerEntry) {
    FarmGrid g = show(section::Crops);
    ScriptedDialogs dialogs;
    // Outside the name column, on a category node, on a node without an element.
    EXPECT_EQ(chooseInGrid(g, 4, 3, leaf(maize), data).kind, Kind::Nothing);
    // The node still carries maize; hasChildren alone is enough to make it a category and not a
    // choice.
    PickedNode category = leaf(maize);
    category.hasChildren = true;
    EXPECT_EQ(chooseInGrid(g, 2, 3, category, data).kind, Kind::Nothing);
    EXPECT_EQ(chooseInGrid(g, 2, 3, PickedNode{"Rien"}, data).kind, Kind::Nothing);
    // The refusals come before any line is made, so row 3 is still empty after all three.
    EXPECT_EQ(g.object(3), nullptr);
    EXPECT_TRUE(dialogs.shown.empty());

    // "[...]" opens the manager of the section's elements.
    const std::pair<int, int> managers[] = {
        {section::Crops, 15},   {section::Animals, 14},      {section::Variables, 119},
        {section::Perennials, 16}, {section::Pluriannuals, 17}, {section::Products, 0},
        {section::Charges, 1},  {section::StructureCharges, 9}, {section::FamilyReceipts, 10},
        {section::FamilyExpenses, 11}, {section::MiscReceipts, 5}, {section::MiscExpenses, 6},
        {section::InitialStocks, 0}, {section::StockPolicies, 0},
    };
    // Each section gets a bare grid whose row 1 has no line. The nature tells the caller which
    // manager to open: 15 for crops, for instance, and 0 for products, initial stocks and stock
    // policies alike.
    for (auto [s, nature] : managers) {
        FarmGrid grid = IniGrille(s, kAn0, test::keyTexts());
        grid.setRowCount(3);
        ChoiceResult r = chooseInGrid(grid, 2, 1, newEntry(), data);
        EXPECT_EQ(r.kind, Kind::OpenManager) << s;
        EXPECT_EQ(r.nature, nature) << s;
        // Asking for the manager must not leave a half-made line in the row.
        EXPECT_EQ(grid.object(1), nullptr) << s;
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

// A perennial line carries a species of its own beside its activity. Replacing the activity has to
// bring the new species along, as pointer, number and cell text, or the line would name pears and
// still show the old species.
TEST_F(FarmChoices, AnotherSpeciesReplacesThePerennialsSpecies) {
    auto* pears = add(data.V_Perenne, new CL_Atelier());
    pears->Nom = "Poiriers";
    auto* pear = add(data.V_Espece, new CL_Espece());
    pear->Nom = "Poirier";
    pears->Espece = pear;
    pears->NoEspece = pear->No;
    FarmGrid g = show(section::Perennials);
    ScriptedDialogs dialogs;
    // Row 1 already holds a planting, so the choice asks before replacing it.
    dialogs.then(Answer::Yes);
    EXPECT_EQ(chooseInGrid(g, 2, 1, leaf(pears), data).kind, Kind::Chosen);
    auto* orchard = g.objectAs<CL_Verger>(1);
    EXPECT_EQ(orchard->Atelier, pears);
    EXPECT_EQ(orchard->Espece, pear);
    EXPECT_EQ(orchard->NoEspece, pear->No);
    EXPECT_EQ(g.text(3, 1), "Poirier");
    EXPECT_EQ(orchard->Surface, 2.5f);  // the planting's figures stay
}

// Lines of the charges and products sections are CL_Formule objects. A computed one refuses to
// have its item replaced; an ordinary one takes the new item and keeps its figures.
TEST_F(FarmChoices, FormulaRows) {
    auto* charges = add(data.V_CatCharge, new CL_Categorie());
    charges->Nom = "Engrais";
    auto* nitrogen = add(data.V_Charge, new CL_Item());
    nitrogen->Nom = "Azote";
    nitrogen->Categorie = charges;
    auto* potash = add(data.V_Charge, new CL_Item());
    potash->Nom = "Potasse";
    potash->Categorie = charges;
    auto* computed = new CL_Formule();
    computed->Item = nitrogen;
    computed->No = nitrogen->No;
    // Origine 'C' marks the line as computed, and this is what gets the choice below refused.
    computed->Origine = 'C';
    computed->Valeur[0] = 55;
    farm.LesCharges.ins(computed);
    FarmGrid g = show(section::Charges);
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();

    ChoiceResult refused = chooseInGrid(g, 2, 1, leaf(potash), data);
    EXPECT_EQ(refused.kind, Kind::Refused);
    // The memo is to be cleared even on a refusal, as it is when a new line is made further down.
    EXPECT_TRUE(refused.clearMemo);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, kComputedText);
    EXPECT_EQ(dialogs.shown[0].caption, kComputedCaption);
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Error);
    // After the refusal both the line and its cell still name the old item.
    EXPECT_EQ(computed->Item, nitrogen);
    EXPECT_EQ(g.text(2, 1), "Azote");

    // A new line takes the section's nature; replacing keeps the values.
    ChoiceResult made = chooseInGrid(g, 2, 2, leaf(potash), data);
    EXPECT_TRUE(made.clearMemo);
    auto* line = g.objectAs<CL_Formule>(2);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Nature, 1);
    EXPECT_EQ(line->No, potash->No);
    FarmGrid products = show(section::Products);
    CL_Formule* hayLine = products.objectAs<CL_Formule>(1);
    // Kept to show that replacing hay with straw leaves the first value as it was.
    const float first = hayLine->Valeur[0];
    ScriptedDialogs yes;
    yes.then(Answer::Yes);
    chooseInGrid(products, 2, 1, leaf(straw), data);
    EXPECT_EQ(hayLine->Item, straw);
    EXPECT_EQ(hayLine->Valeur[0], first);
    EXPECT_EQ(hayLine->Flag, 'M');
}

// A stock takes two rows, its own and a cost price row below it. Stocks therefore start in odd
// rows: 1, 3, then 5 for the next one.
TEST_F(FarmChoices, InitialStocks) {
    FarmGrid g = show(section::InitialStocks);  // two stocks in rows 1 to 4
    const int rows = g.rowCount();
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    // Row 2 is the cost price row of the first stock, so no product can be chosen there.
    EXPECT_EQ(chooseInGrid(g, 2, 2, leaf(straw), data).kind, Kind::Refused);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, kCostPriceRow);

    ChoiceResult r = chooseInGrid(g, 2, 5, leaf(straw), data);
    EXPECT_EQ(r.kind, Kind::Chosen);
    EXPECT_TRUE(r.modified);
    // addRow stays false although the grid grows, because the choice has already added the two
    // rows itself.
    EXPECT_FALSE(r.addRow || r.nextRow);
    auto* stock = g.objectAs<CL_StockIni>(5);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->Item, straw);
    // The number shown counts stocks, not rows: row 5 holds the third stock.
    EXPECT_EQ(g.text(0, 5), "3");
    EXPECT_EQ(g.text(2, 6), kCostPriceLabel);
    EXPECT_EQ(g.rowCount(), rows + 2);
}

// In this section the picker mixes items of several families, so the family has to be found from
// the node or the item, since the section can't supply it.
TEST_F(FarmChoices, DebtsAndReceivables) {
    auto* structure = add(data.V_CatChStruct, new CL_Categorie());
    auto* rent = add(data.V_Chstruct, new CL_Item());
    rent->Nom = "Fermage";
    rent->Categorie = structure;
    FarmGrid g = show(section::Debts);
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();

    // The node carries an item, yet at level 1 it is refused; the same item at level 2 is accepted
    // below.
    EXPECT_EQ(chooseInGrid(g, 2, 2, leaf(rent, 1), data).kind, Kind::Refused);
    EXPECT_EQ(dialogs.shown.back().text, kNotAnItem);
    EXPECT_EQ(chooseInGrid(g, 2, 2, newEntry(9), data).nature, 9);
    EXPECT_EQ(chooseInGrid(g, 2, 2, newEntry(6), data).nature, 6);
    EXPECT_EQ(chooseInGrid(g, 2, 2, newEntry(-1), data).kind, Kind::Refused);
    EXPECT_EQ(dialogs.shown.back().text, kNoFamily);

    EXPECT_EQ(chooseInGrid(g, 2, 2, leaf(rent, 2), data).kind, Kind::Chosen);
    auto* debt = g.objectAs<CL_EnCours>(2);
    ASSERT_NE(debt, nullptr);
    EXPECT_EQ(debt->Item, rent);
    EXPECT_EQ(debt->NoItem, rent->No);
    // The family is found from the item: rent is a structure charge, which gives 9, the nature
    // that the structure charges section also uses for its manager.
    EXPECT_EQ(debt->NoFamille, 9);
    EXPECT_EQ(g.text(2, 2), "Fermage");

    // An item of no known family: said, and counted a product.
    const size_t before = dialogs.shown.size();
    // This item has no category and was added to no list, so no family matches and the answer
    // falls back to 0 after a message.
    CL_Item stray;
    EXPECT_EQ(trouveFamille(stray, data), 0);
    ASSERT_EQ(dialogs.shown.size(), before + 1);
    EXPECT_EQ(dialogs.shown.back().text, kFamilyNotFound);
}

// A stock policy row is overwritten without a question, unlike the crop and product rows, and any
// column will do. Sections that have no tree choice answer with a message instead of staying
// silent.
TEST_F(FarmChoices, StockPolicyRowIsRewrittenAndSectionsWithoutChoiceSaySo) {
    FarmGrid g = show(section::StockPolicies);
    auto* policy = g.objectAs<CL_PolStock>(1);
    ASSERT_NE(policy, nullptr);
    ScriptedDialogs dialogs;
    // No column condition here, and no question: the policy starts again for the product.
    ChoiceResult r = chooseInGrid(g, 5, 1, leaf(hay), data);
    EXPECT_EQ(r.kind, Kind::Chosen);
    EXPECT_TRUE(r.modified && r.addRow);
    EXPECT_FALSE(r.nextRow);
    // The policy object is kept and its contents are reset: the product changes and the stock
    // percentage goes back to 0.
    EXPECT_EQ(g.objectAs<CL_PolStock>(1), policy);
    EXPECT_EQ(policy->Item, hay);
    EXPECT_EQ(policy->PcentStock, 0);
    EXPECT_EQ(g.text(1, 1), "Foin");

    chooseInGrid(g, 2, 3, leaf(straw), data);
    auto* fresh = g.objectAs<CL_PolStock>(3);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Item, straw);

    dialogs.okToEveryMessage();
    for (int s : {section::NegativeExternalities, section::LongLoans, section::Notes}) {
        // A bare grid with just a section and some rows is enough, as the refusal depends on the
        // section and not on any line.
        FarmGrid other;
        other.section = s;
        other.setRowCount(3);
        EXPECT_EQ(chooseInGrid(other, 2, 1, leaf(hay), data).kind, Kind::Refused);
        EXPECT_EQ(dialogs.shown.back().text, kNoChoice);
    }
}

// The list picker: externalities take the section's nature, computed lines are
// refused, and the entry "[...]" opens the externality manager from column 2 only.
TEST_F(FarmChoices, ExternalitiesFromTheList) {
    auto* negatives = add(data.V_CatExternalite, new CL_Categorie());
    negatives->Nom = "Négative";
    auto* erosion = add(data.V_Externalite, new CL_Item());
    erosion->Nom = "Erosion";
    // The item's category is negative, yet the loop below offers it to both sections: the line's
    // nature comes from the section, and column 3 shows the item's own category.
    erosion->Categorie = negatives;
    // 4 and 3 are the natures given to new lines of the two externality sections; -1 says the
    // section has no externality category.
    EXPECT_EQ(externalityCategory(section::NegativeExternalities), 4);
    EXPECT_EQ(externalityCategory(section::PositiveExternalities), 3);
    EXPECT_EQ(externalityCategory(section::Products), -1);

    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    for (const auto& [s, nature] : {std::pair{section::NegativeExternalities, 4}, {section::PositiveExternalities, 3}}) {
        FarmGrid g = show(s);
        ListEntry entry{erosion->Nom, erosion, nullptr};
        EXPECT_EQ(chooseFromList(g, 3, 1, entry).kind, Kind::Nothing) << s;
        EXPECT_EQ(g.object(1), nullptr);
        ChoiceResult r = chooseFromList(g, 2, 1, entry);
        EXPECT_EQ(r.kind, Kind::Chosen) << s;
        EXPECT_TRUE(r.modified);
        EXPECT_FALSE(r.nextRow);  // the cursor stays on the row
        auto* line = g.objectAs<CL_Formule>(1);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Flag, 'N');
        EXPECT_EQ(line->Nature, nature);
        EXPECT_EQ(line->Item, erosion);
        EXPECT_EQ(line->No, erosion->No);
        EXPECT_EQ(g.text(0, 1), "1");
        EXPECT_EQ(g.text(2, 1), "Erosion");
        EXPECT_EQ(g.text(3, 1), "Négative");

        // The manager opens with nature 3 from either section, even where new lines get nature 4.
        ChoiceResult manager = chooseFromList(g, 2, 2, ListEntry{"[...]"});
        EXPECT_EQ(manager.kind, Kind::OpenManager);
        EXPECT_EQ(manager.nature, 3);
        EXPECT_FALSE(manager.vatManager);
    }
    EXPECT_TRUE(dialogs.shown.empty());

    auto* computed = new CL_Formule();
    computed->Origine = 'C';
    computed->Nature = 4;
    computed->Item = erosion;
    computed->No = erosion->No;
    farm.LesExternalitesNegatives.ins(computed);
    FarmGrid g = show(section::NegativeExternalities);
    // The computed line has to be the one in row 1, or the refusal below would be tried on some
    // other line.
    ASSERT_EQ(g.object(1), computed);
    auto* other = add(data.V_Externalite, new CL_Item());
    other->Nom = "Bruit";
    EXPECT_EQ(chooseFromList(g, 2, 1, ListEntry{other->Nom, other, nullptr}).kind, Kind::Refused);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, kComputedText);
    EXPECT_EQ(computed->Item, erosion);
}

// A VAT rate goes into an asset or small-equipment line in its column only; a row
// without a line is left alone.
TEST_F(FarmChoices, VatRatesFromTheList) {
    // The rate goes to two kinds of line, CL_Immo and CL_Petit, which share no typed access here,
    // so the common checks use the grid and the base object and the rest is checked per section.
    auto* reduced = add(data.V_Tva, new CL_Tva());
    reduced->Nom = "Réduit";
    struct Case {
        int section, column, wrongColumn;
    };
    for (const Case& c : {Case{section::Assets, 7, 6}, Case{section::SmallEquipment, 4, 3}}) {
        FarmGrid g = show(c.section);
        const ListEntry entry{reduced->Nom, nullptr, reduced};
        CL_0* line = g.object(1);
        ASSERT_NE(line, nullptr) << c.section;
        const char before = line->Flag;
        EXPECT_EQ(chooseFromList(g, c.wrongColumn, 1, entry).kind, Kind::Nothing);
        // A rate dropped in the wrong column must not mark the line as changed.
        EXPECT_EQ(line->Flag, before);
        ChoiceResult r = chooseFromList(g, c.column, 1, entry);
        EXPECT_EQ(r.kind, Kind::Chosen) << c.section;
        EXPECT_TRUE(r.modified);
        EXPECT_EQ(g.text(c.column, 1), "Réduit");
        if (c.section == section::Assets) {
            auto* immo = g.objectAs<CL_Immo>(1);
            EXPECT_EQ(immo->Tva, reduced);
            EXPECT_EQ(immo->NoTva, reduced->No);
            EXPECT_EQ(immo->Flag, 'M');
            // The empty row below the assets has no line: nothing happens there.
            const int empty = g.rowCount() - 1;
            ASSERT_EQ(g.object(empty), nullptr);
            EXPECT_EQ(chooseFromList(g, c.column, empty, entry).kind, Kind::Nothing);
            EXPECT_EQ(g.text(c.column, empty), "");
        } else {
            auto* petit = g.objectAs<CL_Petit>(1);
            EXPECT_EQ(petit->Tva, reduced);
            EXPECT_EQ(petit->NoTva, reduced->No);
            EXPECT_EQ(petit->Flag, 'N');  // a line the first display made stays new
        }
        // Row 1 already has a rate by now; the entry still opens the manager, with vatManager
        // telling it apart from the externality one.
        ChoiceResult manager = chooseFromList(g, c.column, 1, ListEntry{"[...]"});
        EXPECT_EQ(manager.kind, Kind::OpenManager);
        EXPECT_TRUE(manager.vatManager);
    }
    // The list serves its four sections only.
    FarmGrid products = show(section::Products);
    EXPECT_EQ(chooseFromList(products, 2, 1, ListEntry{reduced->Nom, nullptr, reduced}).kind, Kind::Nothing);
}

}  // namespace
}  // namespace tarvel::farm
