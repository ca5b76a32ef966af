#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/data_file_titles.h"
#include "support/temp_folder.h"

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/random.h"
#include "datafile/CL_ES.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"
#include "treasury/item_distribution.h"

using namespace tarvel::treasury;

namespace {

class QuietDialogs : public tarvel::Dialogs {
public:
    std::vector<std::string> shown;
    Answer message(const std::string& text, const std::string&, Buttons, Icon) override {
        shown.push_back(text);
        return Answer::Ok;
    }
    bool inputText(const std::string&, const std::string&, std::string&) override { return false; }
};

// A data set of its own with its data-file object and compiler.
struct OwnData {
    DataSet data;
    tarvel::calc::FarmCalculationHooks hooks;
    tarvel::ErrorLog trace, log;
    tarvel::Random random;
    QuietDialogs dialogs;

    OwnData() {
        CL_ES& es = attachDataFileObject(data);
        attachCompiler(data);
        fillTitles(es.Textes);
        es.creerPostes();
        es.messageLog = &log;
        es.messageDialogs = &dialogs;
        data.Compilateur->DiagnosticPath.clear();
    }

    void compute(CL_Agriculteur& farm) {
        tarvel::calc::calculateFarm({data, farm, tarvel::calc::ResultMode::SingleFarm, *data.Compilateur, hooks,
                                     trace, log, random, dialogs});
    }

    CL_Repart* key(const std::string& name) const { return data.V_Repart.trouveNom(name); }
};

// (item number, nature) of a record.
using Pair = std::pair<int, int>;

Pair pairOf(const CL_ItemRepart* r) { return r ? Pair{r->NoItem, r->NoFamille} : Pair{-99, -99}; }

void giveValueKey(CL_ItemRepart& r, int year, CL_Repart* key) {
    r.RepartV[year] = key;
    r.NoRepartV[year] = key->No;
}

// A farm computed from a wheat crop (wheat and straw, seed, a negative externality),
// two herds (cows sold and bought in the first, calves sold; cows sold in the second)
// and ten small-equipment rows; two keys in a key category.
class ItemLinks : public ::testing::Test {
protected:
    ItemLinks() {
        DataSet& d = own.data;
        auto* cereals = category(d.V_CatProduit, "Céréales");
        auto* inputs = category(d.V_CatCharge, "Intrants");
        auto* cattle = category(d.V_CatBestiaux, "Bovins");
        auto* keys = category(d.V_CatRepart, "Clés");
        auto* quintal = new CL_SystemeUnite("q", "t", "kt", 10.0f, 1000.0f);
        d.V_SystemeUnite.insNouveau(quintal);
        ble = item(d.V_Produit, "Blé", cereals, 200);
        ble->Systeme = quintal;
        paille = item(d.V_Produit, "Paille", cereals, 30);
        orge = item(d.V_Produit, "Orge", cereals, 150);  // in no activity
        semence = item(d.V_Charge, "Semence", inputs, 50);
        co2 = item(d.V_Externalite, "CO2", d.V_CatExternalite.trouve(kCatExternaliteNegative), 0);
        vache = animal("Vache", cattle);
        veau = animal("Veau", cattle);
        jan = repart("Janvier", keys, {{13, 100}});
        half = repart("Moitié", keys, {{13, 50}, {19, 50}});

        auto* crop = new CL_Atelier;
        crop->Nom = "Blé tendre";
        crop->Nature = 15;
        crop->NbPhase = 1;
        d.V_Culture.insNouveau(crop);
        activityLine(crop->V_Produit, ble, 60);
        activityLine(crop->V_Produit, paille, 3);
        activityLine(crop->V_Charge, semence, 2);
        activityLine(crop->V_Externalite, co2, 5);

        farm = new CL_Agriculteur;
        farm->Nom = "Ferme";
        farm->DefSim->An_0 = 2020;
        d.V_Agriculteur.insNouveau(farm);
        auto* row = new CL_Valeur(crop);
        for (float& v : row->Valeur) v = 10;
        farm->Assolement.insNouveau(row);

        auto* first = herd(cattle);
        inventory(*first, vache, 2, 3000, 1, 1200);
        inventory(*first, veau, 4, 800, 0, 0);
        inventory(*herd(cattle), vache, 1, 1500, 0, 0);
        for (int y = 0; y < 10; ++y) {
            auto* p = new CL_Petit;
            p->ValAchat = 100.0f * static_cast<float>(y);
            farm->LesPetitsMateriels.insNouveau(p);
        }
        own.compute(*farm);
    }

    CL_AgriRes& res() const { return *farm->Resultat; }
    static CL_QuanVal* lineOf(const CL_AgriRes::Lines* lines, const CL_Item* it, int nth = 0) {
        for (CL_QuanVal* l : *lines)
            if (l->Item == it && nth-- == 0) return l;
        return nullptr;
    }

    OwnData own;
    CL_Agriculteur* farm = nullptr;
    CL_Item *ble, *paille, *orge, *semence, *co2;
    CL_Bestiaux *vache, *veau;
    CL_Repart *jan, *half;
    ItemDistribution links;

private:
    static CL_Categorie* category(CL_Vecteur<CL_Categorie>& v, const char* name) {
        auto* c = new CL_Categorie;
        c->Nom = name;
        v.insNouveau(c);
        return c;
    }
    static CL_Item* item(CL_Vecteur<CL_Item>& v, const char* name, CL_Categorie* c, float price) {
        auto* i = new CL_Item;
        i->Nom = name;
        i->Categorie = c;
        i->NoCategorie = c->No;
        i->Prix = price;
        v.insNouveau(i);
        return i;
    }
    CL_Bestiaux* animal(const char* name, CL_Categorie* c) {
        auto* a = new CL_Bestiaux;
        a->Nom = name;
        a->Categorie = c;
        a->NoCategorie = c->No;
        own.data.V_Bestiaux.insNouveau(a);
        return a;
    }
    CL_Repart* repart(const char* name, CL_Categorie* c, std::vector<CL_IntFloat> pairs) {
        auto* k = new CL_Repart;
        k->Nom = name;
        k->Categorie = c;
        k->NoCategorie = c->No;
        k->Detail = std::move(pairs);
        own.data.V_Repart.insNouveau(k);
        return k;
    }
    static void activityLine(CL_Vecteur<CL_ItemParAtelier>& v, CL_Item* it, float value) {
        auto* l = new CL_ItemParAtelier;
        l->Item = it;
        l->NoItem = it->No;
        l->Valeurs = {value};
        v.insNouveau(l);
    }
    CL_Troupeau* herd(CL_Categorie* c) {
        auto* h = new CL_Troupeau;
        h->CatBestiaux = c;
        h->NoCatBestiau = c->No;
        farm->LesTroupeaux.add(h);
        return h;
    }
    static void inventory(CL_Troupeau& h, CL_Bestiaux* a, float sold, float soldValue, float bought,
                          float boughtValue) {
        auto* inv = new CL_InvAni;
        inv->Animal = a;
        inv->NoAnimal = a->No;
        for (int y = 0; y < 10; ++y) {
            inv->effVendu[y] = sold;
            inv->valVente[y] = soldValue;
            inv->effAchete[y] = bought;
            inv->valAchat[y] = boughtValue;
        }
        h.LesInvAni.insNouveau(inv);
    }
};

TEST_F(ItemLinks, EveryLineGetsTheRecordOfItsItemAndNature) {
    links.open(own.data, *farm);
    EXPECT_TRUE(links.needsLinking());
    ASSERT_TRUE(links.LierItemRepart());
    EXPECT_FALSE(links.needsLinking());

    const CL_AgriRes& r = res();
    const std::tuple<const char*, const CL_AgriRes::Lines*, const CL_Item*, int, int> cases[] = {
        {"wheat", r.QVProduit, ble, 0, nature::Produit},
        {"straw", r.QVProduit, paille, 0, nature::Produit},
        {"seed", r.QVCharge, semence, 0, nature::Charge},
        {"CO2", r.QVExtNeg, co2, 0, nature::ExtNeg},
        {"cows sold, first herd", r.QVVenteAni, vache, 0, nature::Animaux},
        {"cows sold, second herd", r.QVVenteAni, vache, 1, nature::Animaux},
        {"calves sold", r.QVVenteAni, veau, 0, nature::Animaux},
        {"cows bought", r.QVAchatAni, vache, 0, nature::Animaux},
    };
    for (const auto& [what, lines, it, nth, natureCode] : cases) {
        const CL_QuanVal* l = lineOf(lines, it, nth);
        ASSERT_NE(l, nullptr) << what;
        EXPECT_EQ(pairOf(l->Repart), Pair(it->No, natureCode)) << what;
    }
    // The herd lines come from the herds: heads as quantities, values as values.
    EXPECT_EQ(r.QVVenteAni->Nbelt, 3);
    EXPECT_EQ(r.QVAchatAni->Nbelt, 1);
    EXPECT_FLOAT_EQ(lineOf(r.QVVenteAni, veau)->Qte[4], 4);
    EXPECT_FLOAT_EQ(lineOf(r.QVAchatAni, vache)->Val[9], 1200);
    // One record for a kind sold and bought, and for a kind sold by two herds.
    EXPECT_EQ(lineOf(r.QVVenteAni, vache)->Repart, lineOf(r.QVAchatAni, vache)->Repart);
    EXPECT_EQ(lineOf(r.QVVenteAni, vache, 1)->Repart, lineOf(r.QVAchatAni, vache)->Repart);

    // Small equipment: the rows' values, a record of its own nature without item.
    const CL_QuanVal& petit = *farm->QVPetitMateriel;
    EXPECT_FLOAT_EQ(petit.Val[7], 700);
    EXPECT_EQ(pairOf(petit.Repart), Pair(-1, nature::PetitMateriel));

    // Nothing enters the farm before a store.
    EXPECT_EQ(farm->LesRepartItem.Nbelt, 0);
    EXPECT_EQ(links.pendingCount(), 7);
}

TEST_F(ItemLinks, AFarmWithoutResultsOrHerdsIsLeftAlone) {
    delete farm->Resultat;
    farm->Resultat = nullptr;
    links.open(own.data, *farm);
    EXPECT_FALSE(links.LierItemRepart());
    EXPECT_EQ(links.pendingCount(), 0);

    // Without herds the herd lines are kept as they are, and linked.
    own.compute(*farm);
    farm->LesTroupeaux.clear();
    auto* kept = new CL_QuanVal;
    kept->Item = vache;
    kept->Val[0] = 5;
    res().QVVenteAni->ins(kept);
    links.open(own.data, *farm);
    ASSERT_TRUE(links.LierItemRepart());
    ASSERT_EQ(res().QVVenteAni->Nbelt, 1);
    EXPECT_EQ(res().QVVenteAni->Elements[0], kept);
    EXPECT_EQ(pairOf(kept->Repart), Pair(vache->No, nature::Animaux));
}

TEST_F(ItemLinks, AStoreKeepsOneRecordPerPairInListOrderAndTheFileGivesThemBack) {
    // Stored records of the farm: wheat (with a key), and a product no line has any more.
    auto* storedWheat = new CL_ItemRepart(ble->No, nature::Produit);
    giveValueKey(*storedWheat, 0, half);
    auto* gone = new CL_ItemRepart(orge->No, nature::Produit);
    giveValueKey(*gone, 3, jan);
    farm->LesRepartItem.insNouveau(gone);
    farm->LesRepartItem.insNouveau(storedWheat);

    links.open(own.data, *farm);
    ASSERT_TRUE(links.LierItemRepart());
    EXPECT_EQ(lineOf(res().QVProduit, ble)->Repart, storedWheat);
    giveValueKey(*lineOf(res().QVVenteAni, veau)->Repart, 2, jan);
    giveValueKey(*lineOf(res().QVAchatAni, vache)->Repart, 1, half);
    giveValueKey(*farm->QVPetitMateriel->Repart, 9, jan);
    links.StockerItemRepart();

    // Products, herd sales, herd purchases (cows already in), charges, externalities,
    // small equipment; numbered from 0; the barley record is freed (the sanitizer
    // build would report it otherwise).
    std::vector<Pair> order;
    for (const CL_ItemRepart* r : farm->LesRepartItem) order.push_back(pairOf(r));
    const std::vector<Pair> expected = {
        {ble->No, nature::Produit},     {paille->No, nature::Produit}, {vache->No, nature::Animaux},
        {veau->No, nature::Animaux},    {semence->No, nature::Charge}, {co2->No, nature::ExtNeg},
        {-1, nature::PetitMateriel}};
    EXPECT_EQ(order, expected);
    for (int i = 0; i < farm->LesRepartItem.Nbelt; ++i) EXPECT_EQ(farm->LesRepartItem[i]->No, i);
    EXPECT_EQ(farm->LesRepartItem.NoX, 7);
    EXPECT_EQ(links.pendingCount(), 0);

    // Written and read back into a data set of its own, computed and linked again:
    // the same keys on the same lines, and no record to make.
    TempFolder dir;
    const std::string path = (dir.path() / "liens.tvl").string();
    own.data.Es->dataFilePath = path;
    ASSERT_TRUE(own.data.Es->ecrireFichier());

    OwnData back;
    ASSERT_EQ(back.data.Es->lireFichier(path, true), CL_ES::Read);
    ASSERT_EQ(back.data.V_Agriculteur.Nbelt, 1);
    CL_Agriculteur& read = *back.data.V_Agriculteur[0];
    ASSERT_EQ(read.LesRepartItem.Nbelt, 7);
    back.compute(read);
    ItemDistribution again;
    again.open(back.data, read);
    ASSERT_TRUE(again.LierItemRepart());
    EXPECT_EQ(again.pendingCount(), 0);

    auto keyName = [](const CL_QuanVal* l, int year) {
        return l && l->Repart && l->Repart->RepartV[year] ? l->Repart->RepartV[year]->Nom : std::string("-");
    };
    const CL_AgriRes& r = *read.Resultat;
    const CL_Item* readWheat = back.data.V_Produit.trouveNom("Blé");
    const CL_Item* readCalf = back.data.V_Bestiaux.trouveNom("Veau");
    const CL_Item* readCow = back.data.V_Bestiaux.trouveNom("Vache");
    ASSERT_TRUE(readWheat && readCalf && readCow);
    EXPECT_EQ(keyName(lineOf(r.QVProduit, readWheat), 0), "Moitié");
    EXPECT_EQ(keyName(lineOf(r.QVVenteAni, readCalf), 2), "Janvier");
    EXPECT_EQ(keyName(lineOf(r.QVVenteAni, readCow), 1), "Moitié");  // set through the purchases
    EXPECT_EQ(keyName(read.QVPetitMateriel, 9), "Janvier");
    EXPECT_EQ(keyName(lineOf(r.QVProduit, readWheat), 1), "-");
    EXPECT_EQ(lineOf(r.QVVenteAni, readCow)->Repart->NoRepartV[1], half->No);
}

TEST_F(ItemLinks, LinkingAfterANewCalculationKeepsTheKeysOfTheOpening) {
    auto* storedSeed = new CL_ItemRepart(semence->No, nature::Charge);
    giveValueKey(*storedSeed, 4, jan);
    farm->LesRepartItem.insNouveau(storedSeed);
    links.open(own.data, *farm);
    ASSERT_TRUE(links.LierItemRepart());
    // A key given to a record made in this opening, not stored yet.
    CL_ItemRepart* wheat = lineOf(res().QVProduit, ble)->Repart;
    giveValueKey(*wheat, 0, jan);
    const int made = links.pendingCount();

    own.compute(*farm);  // new lines, without records
    EXPECT_EQ(lineOf(res().QVProduit, ble)->Repart, nullptr);
    EXPECT_TRUE(links.needsLinking());
    ASSERT_TRUE(links.LierItemRepart());
    EXPECT_FALSE(links.needsLinking());
    EXPECT_EQ(lineOf(res().QVProduit, ble)->Repart, wheat);
    EXPECT_EQ(wheat->RepartV[0], jan);
    EXPECT_EQ(lineOf(res().QVCharge, semence)->Repart, storedSeed);
    EXPECT_EQ(links.pendingCount(), made);
    links.StockerItemRepart();
    EXPECT_EQ(farm->LesRepartItem.Nbelt, made + 1);
    EXPECT_EQ(farm->LesRepartItem[0], wheat);
}

// A new calculation renews the farm's results record in place: a farm whose results
// have herd lines and no item line gets its herd lines again at the next linking.
TEST_F(ItemLinks, ARecordRenewedByANewCalculationIsLinkedAgain) {
    farm->Assolement.purge();
    own.compute(*farm);
    links.open(own.data, *farm);
    ASSERT_TRUE(links.LierItemRepart());
    ASSERT_EQ(res().QVProduit->Nbelt, 0);
    ASSERT_EQ(res().QVVenteAni->Nbelt, 3);
    const CL_AgriRes* record = farm->Resultat;

    own.compute(*farm);
    ASSERT_EQ(farm->Resultat, record);
    EXPECT_EQ(res().QVVenteAni->Nbelt, 0);
    EXPECT_TRUE(links.needsLinking());
    ASSERT_TRUE(links.LierItemRepart());
    EXPECT_EQ(res().QVVenteAni->Nbelt, 3);
    EXPECT_EQ(res().QVAchatAni->Nbelt, 1);
}

TEST_F(ItemLinks, RecordsNoLineUsesAreFreedAndTheirLinksCleared) {
    // Read from a file: the small-equipment line holds the stored record of its nature.
    auto* stored = new CL_ItemRepart(-1, nature::PetitMateriel);
    giveValueKey(*stored, 0, jan);
    farm->LesRepartItem.insNouveau(stored);
    farm->QVPetitMateriel->Repart = stored;
    farm->LesPetitsMateriels.purge();  // the rows are gone since

    links.open(own.data, *farm);
    ASSERT_TRUE(links.LierItemRepart());
    CL_QuanVal* extra = new CL_QuanVal;  // a line of a list the treasury does not spread
    extra->Item = orge;
    res().QVExternalite->ins(extra);
    extra->Repart = lineOf(res().QVProduit, paille)->Repart;
    links.StockerItemRepart();
    for (const CL_ItemRepart* r : farm->LesRepartItem) EXPECT_NE(r->NoFamille, nature::PetitMateriel);
    EXPECT_EQ(farm->QVPetitMateriel->Repart, farm->PetitMaterielRepart);
    EXPECT_EQ(extra->Repart, lineOf(res().QVProduit, paille)->Repart);  // still in use

    // Records made by an opening and never stored go at the next one, links cleared.
    own.compute(*farm);
    farm->LesRepartItem.purge();  // the new lines hold no record yet
    links.open(own.data, *farm);
    ASSERT_TRUE(links.LierItemRepart());
    CL_QuanVal* wheat = lineOf(res().QVProduit, ble);
    ASSERT_NE(wheat->Repart, nullptr);
    EXPECT_GT(links.pendingCount(), 0);
    links.open(own.data, *farm);
    EXPECT_EQ(links.pendingCount(), 0);
    EXPECT_EQ(wheat->Repart, nullptr);
    EXPECT_EQ(farm->QVPetitMateriel->Repart, farm->PetitMaterielRepart);
}

TEST_F(ItemLinks, TheWindowLinksOnceAnOpeningAndStoresOnlyAfterAChange) {
    TempFolder dir;
    const std::string path = (dir.path() / "fenetre.tvl").string();
    own.data.Es->dataFilePath = path;
    QuietDialogs dialogs;

    // No results: told, nothing linked, and the next activation tries again.
    CL_AgriRes* results = farm->Resultat;
    farm->Resultat = nullptr;
    EXPECT_FALSE(links.activate(own.data, farm, dialogs));
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{links.texts.choixAgri});
    EXPECT_FALSE(links.built());
    farm->Resultat = results;
    ASSERT_TRUE(links.activate(own.data, farm, dialogs));
    EXPECT_TRUE(links.built());
    EXPECT_EQ(own.data.V_CatRepart.Nbelt, 1);  // a key category is there already
    CL_ItemRepart* wheat = lineOf(res().QVProduit, ble)->Repart;
    ASSERT_NE(wheat, nullptr);
    const int made = links.pendingCount();

    // Closing without a key change stores nothing and writes nothing.
    EXPECT_TRUE(links.close());
    EXPECT_EQ(farm->LesRepartItem.Nbelt, 0);
    EXPECT_FALSE(std::filesystem::exists(path));

    // Back to the window: the same records. Computed again meanwhile: linked again,
    // the key given in this opening kept and the change still to store.
    ASSERT_TRUE(links.activate(own.data, farm, dialogs));
    EXPECT_EQ(links.pendingCount(), made);
    giveValueKey(*wheat, 5, half);
    links.markChanged();
    own.compute(*farm);
    ASSERT_TRUE(links.activate(own.data, farm, dialogs));
    EXPECT_EQ(lineOf(res().QVProduit, ble)->Repart, wheat);
    EXPECT_TRUE(links.changed());
    EXPECT_TRUE(links.close());
    EXPECT_EQ(farm->LesRepartItem.Nbelt, made);
    EXPECT_EQ(farm->LesRepartItem[0], wheat);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(links.changed());

    // A new opening from the farm window clears the changed flag.
    links.markChanged();
    links.clearOpening();
    ASSERT_TRUE(links.activate(own.data, farm, dialogs));
    EXPECT_FALSE(links.changed());
    EXPECT_EQ(links.pendingCount(), 0);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// The farm's records of every pair its results spread, each with a key in its own
// year; the small-equipment record last.
std::vector<CL_ItemRepart*> keyedRecords(CL_Agriculteur& farm, const std::vector<Pair>& pairs, CL_Repart* key) {
    std::vector<CL_ItemRepart*> made;
    int year = 0;
    for (const auto& [item, natureCode] : pairs) {
        auto* r = new CL_ItemRepart(item, natureCode);
        giveValueKey(*r, year++ % 10, key);
        farm.LesRepartItem.insNouveau(r);
        made.push_back(r);
    }
    return made;
}

// The pairs and keys of the farm's records, in their order.
std::vector<std::pair<Pair, std::vector<std::string>>> recordKeys(const CL_Agriculteur& farm) {
    std::vector<std::pair<Pair, std::vector<std::string>>> out;
    for (const CL_ItemRepart* r : farm.LesRepartItem) {
        std::vector<std::string> keys;
        for (int y = 0; y < 10; ++y) keys.push_back(r->RepartV[y] ? r->RepartV[y]->Nom : "");
        out.emplace_back(pairOf(r), keys);
    }
    return out;
}

// The treasury open on a farm whose lines have keyed records, a key changed, the farm
// computed by another window, the treasury closed: the records go by item, not by the
// lines of the calculation, so none is lost; the written file gives them all back.
TEST_F(ItemLinks, AStoreAfterAnotherWindowComputedKeepsEveryRecord) {
    TempFolder dir;
    const std::string path = (dir.path() / "calcul.tvl").string();
    own.data.Es->dataFilePath = path;
    const std::vector<Pair> pairs = {
        {ble->No, nature::Produit}, {paille->No, nature::Produit}, {vache->No, nature::Animaux},
        {veau->No, nature::Animaux}, {semence->No, nature::Charge}, {co2->No, nature::ExtNeg},
        {-1, nature::PetitMateriel}};
    const std::vector<CL_ItemRepart*> stored = keyedRecords(*farm, pairs, jan);
    QuietDialogs dialogs;
    ASSERT_TRUE(links.activate(own.data, farm, dialogs));
    ASSERT_EQ(links.pendingCount(), 0);
    giveValueKey(*lineOf(res().QVCharge, semence)->Repart, 9, half);
    links.markChanged();

    const CL_AgriRes* record = farm->Resultat;
    own.compute(*farm);
    ASSERT_EQ(farm->Resultat, record);  // renewed in place: its lines point at nothing
    ASSERT_EQ(lineOf(res().QVProduit, ble)->Repart, nullptr);
    const auto before = recordKeys(*farm);
    ASSERT_TRUE(links.close());

    EXPECT_EQ(recordKeys(*farm), before);
    EXPECT_EQ(std::vector<CL_ItemRepart*>(farm->LesRepartItem.begin(), farm->LesRepartItem.end()), stored);
    EXPECT_EQ(lineOf(res().QVProduit, ble)->Repart, stored[0]);
    EXPECT_EQ(stored[4]->RepartV[9], half);

    OwnData back;
    ASSERT_EQ(back.data.Es->lireFichier(path, true), CL_ES::Read);
    ASSERT_EQ(back.data.V_Agriculteur.Nbelt, 1);
    EXPECT_EQ(recordKeys(*back.data.V_Agriculteur[0]), before);
}

// A set's run puts its members' results aside and leaves them without: a store then
// keeps every record of the farm, and the keys given in the opening to records made in
// it; the records without a key are freed (the sanitized build would tell a leak).
TEST_F(ItemLinks, AStoreOfAFarmWithoutResultsKeepsItsRecords) {
    const std::vector<CL_ItemRepart*> stored =
        keyedRecords(*farm, {{ble->No, nature::Produit}, {orge->No, nature::Produit}}, half);
    QuietDialogs dialogs;
    ASSERT_TRUE(links.activate(own.data, farm, dialogs));
    CL_ItemRepart* calves = lineOf(res().QVVenteAni, veau)->Repart;
    ASSERT_TRUE(calves && calves != stored[0]);
    giveValueKey(*calves, 3, jan);
    links.markChanged();
    ASSERT_GT(links.pendingCount(), 1);

    delete farm->Resultat;
    farm->Resultat = nullptr;
    links.StockerItemRepart();
    ASSERT_EQ(farm->LesRepartItem.Nbelt, 3);
    EXPECT_EQ(farm->LesRepartItem[0], stored[0]);
    EXPECT_EQ(farm->LesRepartItem[1], stored[1]);
    EXPECT_EQ(farm->LesRepartItem[2], calves);
    EXPECT_EQ(calves->RepartV[3], jan);
    EXPECT_EQ(links.pendingCount(), 0);
    EXPECT_EQ(farm->QVPetitMateriel->Repart, farm->PetitMaterielRepart);
}

TEST_F(ItemLinks, SmallEquipmentNeedsTheFarmsRows) {
    QuietDialogs dialogs;
    ASSERT_TRUE(links.activate(own.data, farm, dialogs));
    EXPECT_TRUE(links.smallEquipmentShown(dialogs));
    EXPECT_TRUE(dialogs.shown.empty());
    farm->LesPetitsMateriels.purge();
    EXPECT_FALSE(links.smallEquipmentShown(dialogs));
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{links.texts.aucun});
}

TEST_F(ItemLinks, TheKeysWindowGetsTheListsAndTheRecordsOfLinesWithout) {
    QuietDialogs dialogs;
    ASSERT_TRUE(links.activate(own.data, farm, dialogs));
    auto names = [](const std::vector<CL_QuanVal*>& lines) {
        std::vector<std::string> out;
        for (const CL_QuanVal* l : lines) out.push_back(l->Item ? l->Item->Nom : "?");
        return out;
    };
    const KeysGridLines products = links.linesFor(list::Produits);
    EXPECT_EQ(names(products.lines), (std::vector<std::string>{"Blé", "Paille"}));
    const auto& catProduit = own.data.V_CatProduit;
    EXPECT_EQ(products.categories, std::vector<CL_Categorie*>(catProduit.begin(), catProduit.end()));
    EXPECT_EQ(names(links.linesFor(list::AchatsAnimaux).lines), (std::vector<std::string>{"Vache", "Veau", "Vache"}));
    const KeysGridLines ext = links.linesFor(list::Externalites);
    EXPECT_EQ(names(ext.lines), std::vector<std::string>{"CO2"});
    EXPECT_TRUE(ext.positive.empty());
    ASSERT_EQ(ext.categories.size(), 2u);
    EXPECT_EQ(ext.categories[0]->No, kCatExternaliteNegative);
    EXPECT_EQ(ext.categories[1]->No, kCatExternalitePositive);
    const KeysGridLines small = links.linesFor(list::PetitMateriel);
    EXPECT_EQ(small.smallEquipment, farm->QVPetitMateriel);
    EXPECT_TRUE(small.hasSmallEquipment);
    EXPECT_TRUE(links.linesFor(list::Financement).lines.empty());

    // Computed again while the keys window shows: a key given to a line without its
    // record makes the record the next linking gives that line.
    own.compute(*farm);
    TreasuryKeysGrid grid(dialogs);
    grid.recordFor = [this](CL_QuanVal& l) { return links.recordFor(l); };
    grid.treasuryChanged = [this] { links.markChanged(); };
    grid.chooseList(list::Charges, links.linesFor(list::Charges));
    ASSERT_TRUE(grid.FormActivate(2020));
    ASSERT_TRUE(grid.setKey(3, 1, jan));
    CL_ItemRepart* seed = lineOf(res().QVCharge, semence)->Repart;
    ASSERT_NE(seed, nullptr);
    EXPECT_EQ(pairOf(seed), Pair(semence->No, nature::Charge));
    EXPECT_EQ(seed->RepartV[2], jan);
    EXPECT_TRUE(links.changed());
    EXPECT_EQ(links.recordFor(*res().CatProduit->Elements[0]), nullptr);  // not spread
    ASSERT_TRUE(links.activate(own.data, farm, dialogs));
    EXPECT_EQ(lineOf(res().QVCharge, semence)->Repart, seed);
}

TEST(StandardKeyCategory, MadeOnlyWhenTheDataHasNone) {
    DataSet data;
    CL_Categorie* made = ItemDistribution::categorieStandard(data, "Standard");
    ASSERT_EQ(data.V_CatRepart.Nbelt, 1);
    EXPECT_EQ(made, data.V_CatRepart[0]);
    EXPECT_EQ(made->Nom, "Standard");
    EXPECT_EQ(made->No, 0);
    EXPECT_EQ(data.V_CatRepart.NoX, 1);
    EXPECT_EQ(ItemDistribution::categorieStandard(data, "Autre"), made);
    EXPECT_EQ(data.V_CatRepart.Nbelt, 1);
}

}  // namespace
