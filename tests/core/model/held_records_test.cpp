#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_NewPop.h"
#include "model/CL_Tendance.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"
#include "model/dictionary_removals.h"
#include "model/held_records.h"
#include "model/row_links.h"
#include "support/address_reuse.h"

namespace {

using tarvel::model::HeldFarmRow;
using tarvel::model::HeldRecord;
using tarvel::model::RecordKind;

// The record held is found again by its identity: a record made since at the same
// address, under the same number, in a container of the same kind, is never taken
// for it, while a removal of another record leaves it held.
TEST(HeldRecords, ARecordMadeInThePlaceOfOneGoneIsNotTakenForIt) {
    {
        SCOPED_TRACE("a farm deleted, then a set's total farm made at its address, numbered 0 as it was");
        DataSet data;
        auto* farm = new CL_Agriculteur;
        auto* other = new CL_Agriculteur;
        data.V_Agriculteur.insNouveau(farm);
        data.V_Agriculteur.insNouveau(other);
        ASSERT_EQ(farm->No, 0);
        HeldRecord<CL_Agriculteur> held(farm, data), kept(other, data);
        CL_Agriculteur* total = remadeInPlace(data, data.V_Agriculteur, farm, RecordKind::Farm);
        auto* set = new CL_Ensemble;
        delete set->AgriTotal;
        set->AgriTotal = total;
        data.V_Ensemble.insNouveau(set);
        ASSERT_EQ(total->No, 0);
        EXPECT_EQ(held.find(data), nullptr);
        EXPECT_TRUE(held.went(data));
        EXPECT_EQ(kept.find(data), other);
        EXPECT_EQ(HeldRecord<CL_Agriculteur>(total, data).find(data), total);
    }
    {
        SCOPED_TRACE("a price trend deleted, then a quantity trend made at its address, numbered 0 as it was");
        DataSet data;
        auto* sec = new CL_Tendance;
        sec->Nom = "Sec";
        data.V_TendPrixProd.insNouveau(sec);
        HeldRecord<CL_Tendance> held(sec, data);
        CL_Tendance* humide = remadeInPlace(data, data.V_TendPrixProd, sec, RecordKind::VariationSet);
        humide->Nom = "Humide";
        data.V_TendQProd.insNouveau(humide);
        ASSERT_EQ(humide->No, 0);
        EXPECT_EQ(held.find(data), nullptr);
    }
}

TEST(HeldRecords, TheDataReplacedOrPurgedLeavesOnlyWhatStayedInThem) {
    DataSet data;
    auto* category = new CL_Categorie;
    data.V_CatIndic.insNouveau(category);
    auto* indicator = new CL_Indicateur;
    data.V_Indicateur.insNouveau(indicator);
    HeldRecord<CL_Categorie> heldCategory(category, data);
    HeldRecord<CL_Indicateur> heldIndicator(indicator, data);
    // A purge moves the generation on and keeps what it did not remove.
    ++data.Generation;
    EXPECT_EQ(heldCategory.find(data), category);
    EXPECT_EQ(heldIndicator.find(data), indicator);
    // Another file read: the records held are the other data set's now.
    DataSet read;
    data.exchangeData(read);
    EXPECT_EQ(heldCategory.find(data), nullptr);
    EXPECT_EQ(heldIndicator.find(data), nullptr);
    // Gone for good, even once the records are back in place.
    data.exchangeData(read);
    EXPECT_EQ(heldIndicator.find(data), nullptr);
}

// A row of a farm is looked for among the farm's rows at each use: the farm's own
// windows delete rows without a word.
TEST(HeldRecords, AHerdAndItsLineAreFoundAmongTheirFarmsRows) {
    DataSet data;
    auto* farm = new CL_Agriculteur;
    data.V_Agriculteur.insNouveau(farm);
    auto* herd = farm->LesTroupeaux.add(new CL_Troupeau);
    auto* line = new CL_InvAni;
    herd->LesInvAni.insNouveau(line);
    HeldFarmRow<CL_Troupeau> heldHerd;
    HeldFarmRow<CL_InvAni> heldLine;
    heldHerd.hold(farm, herd, data);
    heldLine.hold(farm, line, data);
    EXPECT_EQ(heldHerd.find(data), herd);
    EXPECT_EQ(heldLine.find(data), line);
    herd->LesInvAni.sup(line);
    EXPECT_EQ(heldLine.find(data), nullptr);
    EXPECT_EQ(heldHerd.find(data), herd);
    farm->LesTroupeaux.remove(herd);
    EXPECT_EQ(heldHerd.find(data), nullptr);
}

// Each dictionary routine announces its removal: in Removals, in the dictionary's
// count, and under its kind; a farm's removal leaves the dictionary's count alone.
TEST(HeldRecords, TheDataSetAnnouncesEachRemovalByKind) {
    DataSet data;
    auto* item = new CL_Item;
    data.V_Produit.insNouveau(item);
    auto* indicator = new CL_Indicateur;
    data.V_Indicateur.insNouveau(indicator);
    struct Case {
        const char* what;
        RecordKind kind;
        bool dictionary;
        std::function<bool()> remove;
    };
    const Case cases[] = {
        {"item", RecordKind::Item, true, [&] { return tarvel::model::removeDictionaryRecord(data, data.V_Produit, item); }},
        {"indicator", RecordKind::Indicator, true,
         [&] { return tarvel::model::removeDictionaryRecord(data, data.V_Indicateur, indicator); }},
        {"farm", RecordKind::Farm, false, [&] {
             data.announceRemoval(RecordKind::Farm);
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned long removals = data.Removals, dictionary = data.DictionaryRemovals,
                            ofKind = data.removalsOf(c.kind), generation = data.Generation;
        ASSERT_TRUE(c.remove());
        EXPECT_EQ(data.Removals, removals + 1);
        EXPECT_EQ(data.DictionaryRemovals, dictionary + (c.dictionary ? 1 : 0));
        EXPECT_EQ(data.removalsOf(c.kind), ofKind + 1);
        EXPECT_EQ(data.Generation, generation);
    }
    // A record the vector does not hold is not removed, and nothing is announced.
    CL_Item stranger;
    const unsigned long removals = data.Removals;
    EXPECT_FALSE(tarvel::model::removeDictionaryRecord(data, data.V_Produit, &stranger));
    EXPECT_EQ(data.Removals, removals);
}

}  // namespace

namespace {

// Rows linking items: checked only once items were removed (a farm removed, as a set
// computed again announces, leaves them unchecked); a row naming an item gone, or an
// item made since at its address, is told apart from one naming an item still there.
TEST(RowLinks, RowsNamingARecordGoneAreToldApartByItsKindAndIdentity) {
    DataSet data;
    auto* ble = new CL_Item;
    auto* mais = new CL_Item;
    data.V_Produit.insNouveau(ble);
    data.V_Produit.insNouveau(mais);
    tarvel::model::RowLinks<CL_Item, int> links(RecordKind::Item);
    EXPECT_FALSE(links.due(data));
    links.restart(data);
    links.link(1, ble);
    links.link(2, mais);
    links.link(3, nullptr);
    data.announceRemoval(RecordKind::Farm);
    EXPECT_FALSE(links.due(data));

    CL_Item* orge = remadeInPlace(data, data.V_Produit, ble, RecordKind::Item);
    data.V_Produit.insNouveau(orge);
    ASSERT_EQ(orge, ble);
    EXPECT_TRUE(links.due(data));
    EXPECT_FALSE(links.there(1, orge, data));
    EXPECT_TRUE(links.there(2, mais, data));
    EXPECT_TRUE(links.there(3, nullptr, data));
    EXPECT_FALSE(links.there(3, mais, data));  // a row linked since the links were noted
    EXPECT_FALSE(links.there(1, mais, data));  // another record than the one noted for the row

    links.restart(data);
    links.link(1, orge);
    EXPECT_FALSE(links.due(data));
    EXPECT_TRUE(links.there(1, orge, data));
}

}  // namespace
