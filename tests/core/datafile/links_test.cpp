/*
 * Checks ES->LesAdresses(), which turns the numbers stored in activities, farms, states,
 * indicators and sets into pointers. The fixture fills a small dictionary with known numbers; a
 * test adds records holding numbers only, runs the linking and compares the pointers, the error
 * log and the message boxes. Found numbers must link in silence. Missing ones are treated by kind:
 * some leave a null pointer, some fall back to a first item, some remove the line, and some are
 * also logged. Several tests run the linking twice, because it must give the same result on
 * records already linked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error_log.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/CL_EnCours.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Espece.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "support/scripted_dialogs.h"
#include "common/CL_Trad.h"

namespace {

// A dictionary in the program-wide vectors; the records under test carry their
// stored numbers and no pointers, as a read leaves them.
struct Links : ::testing::Test {
    // These pointers serve to compare results and are refilled by SetUp. The objects sit in the
    // program-wide vectors, so a pointer is no longer usable once a test purges its vector.
    CL_Categorie* catCulture = nullptr;
    CL_Categorie* catVivrier = nullptr;
    CL_Item* ble = nullptr;    // first product
    CL_Item* colza = nullptr;
    CL_Item* engrais = nullptr;  // first charge
    CL_Item* semence = nullptr;
    CL_Item* bruit = nullptr;    // first externality
    CL_Espece* pommier = nullptr;
    CL_Calendrier* cal3 = nullptr;  // three periods
    CL_Calendrier* cal2 = nullptr;  // two periods
    // Counts how often the log asks to be shown. A linking run is expected to ask once if it
    // logged something, however many problems it met, and not at all otherwise.
    int showCount = 0;

    void SetUp() override {
        programDataSet().reset();
        tarvel::errorLog().clear();
        // The callback captures the fixture, so TearDown has to remove it before the fixture goes
        // away.
        tarvel::errorLog().setOnShow([this] { ++showCount; });
        // Without a translation object the messages use their built-in French labels, such as
        // "Produits" or "Inconnu", which the expected texts rely on.
        Trad = nullptr;

        catCulture = add(V_CatCulture, "Grandes cultures", 7);
        add(V_CatAnimaux, "Lait", 2);
        catVivrier = add(V_CatVivrier, "Manioc", 4);
        // The order matters: the first item of a vector is the one a missing number falls back to.
        // Most tests link the second item, so a proper link cannot be mistaken for the fallback.
        ble = item(V_Produit, "Blé", 10);
        colza = item(V_Produit, "Colza", 11);
        engrais = item(V_Charge, "Engrais", 20);
        semence = item(V_Charge, "Semence", 21);
        bruit = item(V_Externalite, "Bruit", 30);
        pommier = new CL_Espece;
        pommier->Nom = "Pommier";
        pommier->No = 5;
        V_Espece.ins(pommier);
        // Number and period count differ on purpose: calendar 1 has three periods. This separates
        // a calendar found by its number from one chosen by its count.
        cal3 = calendar("Trois", 1, 3);
        cal2 = calendar("Deux", 2, 2);
    }

    void TearDown() override {
        tarvel::errorLog().setOnShow(nullptr);
        tarvel::errorLog().clear();
        programDataSet().reset();
    }

    // The helpers insert with ins where a test picks the number itself, and with insNouveau where
    // the number is read back from the inserted record.
    static CL_Categorie* add(CL_Vecteur<CL_Categorie>& v, const char* nom, int no) {
        auto* c = new CL_Categorie(nom, no);
        v.ins(c);
        return c;
    }
    static CL_Item* item(CL_Vecteur<CL_Item>& v, const char* nom, int no) {
        auto* i = new CL_Item;
        i->Nom = nom;
        i->No = no;
        v.ins(i);
        return i;
    }
    static CL_Calendrier* calendar(const char* nom, int no, int periods) {
        auto* c = new CL_Calendrier;
        c->Nom = nom;
        c->No = no;
        for (int k = 0; k < periods; ++k) c->V_Periode.insNouveau(new CL_Periode);
        V_Calendrier.ins(c);
        return c;
    }
    // Only the item number is set. The Item pointer is left for the linking to fill.
    static CL_ItemParAtelier* line(CL_Vecteur<CL_ItemParAtelier>& v, int noItem) {
        auto* l = new CL_ItemParAtelier;
        l->NoItem = noItem;
        v.insNouveau(l);
        return l;
    }
    // The first number is that of a product line in the same activity, not that of a product, so
    // tests pass prod->No and not prod->NoItem.
    static CL_ItemParAtelier* volumeLine(CL_Atelier& a, int noProduit, int noCharge) {
        auto* l = new CL_ItemParAtelier;
        l->NoProduit = noProduit;
        l->NoCharge = noCharge;
        a.V_ChargeVolume.insNouveau(l);
        return l;
    }
    // The period count is given apart from the calendar number, so a test can make the two
    // disagree. The phase count comes from the activity and sizes the matrix with it.
    static CL_BesTrav* need(CL_Atelier& a, int noCalendrier, int periods) {
        auto* n = new CL_BesTrav;
        n->NoCalendrier = noCalendrier;
        n->NbPhase = a.NbPhase;
        n->NbPeriodeCal = periods;
        n->Besoins = new CL_Matrice(periods, a.NbPhase);
        a.V_BesTrav.ins(n);
        return n;
    }
    static CL_Atelier* activity(CL_Vecteur<CL_Atelier>& v, const char* nom, int no, int noCat,
                                int noEspece = 0) {
        auto* a = new CL_Atelier;
        a->Nom = nom;
        a->No = no;
        a->NbPhase = 1;
        a->NoCategorie = noCat;
        a->NoEspece = noEspece;
        v.ins(a);
        return a;
    }
    // The number is taken as given, which lets a test insert two farms with the same one.
    static CL_Agriculteur* farm(const char* nom, int no) {
        auto* f = new CL_Agriculteur;
        f->Nom = nom;
        f->No = no;
        V_Agriculteur.ins(f);
        return f;
    }

    // Any message is answered OK, then reported as a failure by the check on the recorded ones.
    // The scripted dialogs last for this one run.
    static void runExpectingNoBox() {
        ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
        ES->LesAdresses();
        EXPECT_TRUE(dialogs.shown.empty());
    }
};

TEST_F(Links, EveryLinkOfActivitiesPointsAtItsObject) {
    CL_Atelier* crop = activity(V_Culture, "Blé tendre", 3, 7, /*noEspece*/ 5);
    // The crop has a species number that exists, 5, and a pointer already set. The link must still
    // end up null, since species belong to perennials.
    crop->Espece = pommier;  // a left-over species link of a crop is cleared
    CL_ItemParAtelier* prod = line(crop->V_Produit, 11);
    CL_ItemParAtelier* charge = line(crop->V_Charge, 21);
    CL_ItemParAtelier* ext = line(crop->V_Externalite, 30);
    CL_ItemParAtelier* vol = volumeLine(*crop, prod->No, 20);
    CL_BesTrav* n = need(*crop, 2, 2);

    CL_Atelier* orchard = activity(V_Perenne, "Verger", 4, 7, 5);
    orchard->Categorie = catCulture;  // perennials have no category
    CL_ItemParAtelier* perPlant = line(orchard->V_ProdPied, 10);
    CL_ItemParAtelier* perPlantCharge = line(orchard->V_ChPied, 20);
    CL_Atelier* cassava = activity(V_Vivrier, "Manioc", 6, 4);
    // Category 99 does not exist. Unlike a missing item, a missing category gives a null pointer
    // with no fallback and no log line, as the empty log at the end shows.
    CL_Atelier* lost = activity(V_Culture, "Orpheline", 8, 99);

    runExpectingNoBox();

    EXPECT_EQ(crop->Categorie, catCulture);
    EXPECT_EQ(crop->Espece, nullptr);
    EXPECT_EQ(prod->Item, colza);
    EXPECT_EQ(charge->Item, semence);
    EXPECT_EQ(ext->Item, bruit);
    EXPECT_EQ(vol->LigneProduit, prod);
    EXPECT_EQ(vol->Charge, engrais);
    EXPECT_EQ(n->Calendrier, cal2);
    EXPECT_EQ(orchard->Espece, pommier);
    EXPECT_EQ(orchard->Categorie, nullptr);
    EXPECT_EQ(perPlant->Item, ble);
    EXPECT_EQ(perPlantCharge->Item, engrais);
    EXPECT_EQ(cassava->Categorie, catVivrier);
    EXPECT_EQ(lost->Categorie, nullptr);
    EXPECT_TRUE(tarvel::errorLog().empty());
    EXPECT_EQ(showCount, 0);
}

TEST_F(Links, EveryLinkOfFarmsStatesIndicatorsAndSetsPointsAtItsObject) {
    CL_Atelier* crop = activity(V_Culture, "Blé tendre", 3, 7);
    // Both rows below store activity number 3. The area must reach the crop and the herd row the
    // cow, so the list a row stands in decides which vector is searched.
    CL_Atelier* cow = activity(V_Animaux, "Vaches", 3, 2);  // same number, other vector
    CL_Atelier* orchard = activity(V_Perenne, "Verger", 4, 0, 5);
    CL_Atelier* cassava = activity(V_Vivrier, "Manioc", 6, 4);
    CL_Item* pluie = item(V_Variable, "Pluie", 40);
    CL_Item* loyer = item(V_Chstruct, "Loyer", 50);
    CL_Item* don = item(V_Recdiv, "Don", 51);
    CL_Item* taxe = item(V_DepDiv, "Taxe", 52);

    CL_Agriculteur* head = farm("Ferme", 1);
    CL_Agriculteur* variant = farm("Ferme", 2);
    CL_Agriculteur* later = farm("Ferme", 3);
    head->LstVariante.add(new EntreeVariante(2, nullptr));
    // Kept without a farm: the variant numbering removes it.
    head->LstVariante.add(new EntreeVariante(77, nullptr));
    head->LstSerie = new OwnedList<EntreeVariante>;
    // The head is the first entry of its own series. Position gives the series number: the head
    // gets 0 and is not marked as a member, farm 3 gets 1 and is.
    head->LstSerie->add(new EntreeVariante(1, nullptr));
    head->LstSerie->add(new EntreeVariante(3, nullptr));

    auto* area = new CL_Valeur;
    area->NoAtelier = 3;
    head->Assolement.ins(area);
    auto* herd = new CL_Valeur;
    herd->NoAtelier = 3;
    head->LesAnimaux.ins(herd);
    auto* planting = new CL_Verger;
    planting->NoAtelier = 4;
    head->LesPerennes.ins(planting);
    auto* field = new CL_Verger;
    field->NoAtelier = 6;
    head->LesVivriers.ins(field);
    auto* missingPlanting = new CL_Verger;
    // The planting starts with valid but outdated pointers. When its number is not found both must
    // be cleared, or the row would go on pointing at an orchard it does not name.
    missingPlanting->NoAtelier = 99;
    missingPlanting->Atelier = orchard;
    missingPlanting->Espece = pommier;
    head->LesPerennes.ins(missingPlanting);
    auto* rain = new CL_Valeur;
    rain->NoAtelier = -1;
    rain->NoVariable = 40;
    head->LesVariables.ins(rain);
    // The family selects the vector to search: 0 products, 1 charges, 5 V_Recdiv, 6 V_DepDiv and 9
    // structure charges. The numbers are all different, so a search in the wrong vector finds
    // nothing.
    std::vector<std::pair<int, int>> families = {{0, 11}, {1, 20}, {5, 51}, {6, 52}, {9, 50}};
    for (auto [family, no] : families) {
        auto* e = new CL_EnCours;
        e->NoFamille = family;
        e->NoItem = no;
        head->LesCreances.ins(e);
    }
    auto* debt = new CL_EnCours;
    debt->NoFamille = 9;
    debt->NoItem = 50;
    head->LesDettes.ins(debt);
    auto* stock = new CL_StockIni;
    stock->NoItem = 10;
    head->LesStocks.ins(stock);

    CL_Categorie* catEtat = add(V_CatEtatSortie, "Etats", 3);
    CL_Categorie* catSerie = add(V_CatSerieComp, "Séries", 4);
    CL_Categorie* catIndic = add(V_CatIndic, "Marges", 5);
    auto* state = new CL_EtatSortie;
    state->NoCategorie = 3;
    V_EtatSortie.ins(state);
    auto* series = new CL_EtatSortie;
    series->NoCategorie = 4;
    V_SerieComp.ins(series);
    auto* ind = new CL_Indicateur;
    ind->NoCategorie = 5;
    V_Indicateur.ins(ind);

    auto* setA = new CL_Ensemble;
    setA->No = 0;
    V_Ensemble.ins(setA);
    auto* setB = new CL_Ensemble;
    setB->No = 1;
    V_Ensemble.ins(setB);
    auto* eff = new CL_AgriEff;
    eff->NoAgri = 3;
    eff->Nom = "ancien nom";
    setA->LesAgriEff.ins(eff);
    // Being listed here is what makes setB a variant: the linking sets its EstVariante to 1 and
    // leaves that of the listing set at 0.
    setA->LstVariante.add(new EntreeEnsemble(1, nullptr));

    runExpectingNoBox();

    EXPECT_EQ(head->LstVariante[0]->Agri, variant);
    // Entry 77 matches no farm and stays in the list with a null pointer, so code that runs after
    // the linking must expect such entries.
    EXPECT_EQ(head->LstVariante.Count(), 2);
    EXPECT_EQ(head->LstVariante[1]->Agri, nullptr);
    EXPECT_EQ((*head->LstSerie)[0]->Agri, head);
    EXPECT_EQ((*head->LstSerie)[1]->Agri, later);
    EXPECT_EQ(head->NoSerie, 0);
    EXPECT_EQ(head->EstSerie, 0);
    EXPECT_EQ(later->NoSerie, 1);
    EXPECT_EQ(later->EstSerie, 1);
    EXPECT_EQ(area->Atelier, crop);
    EXPECT_EQ(herd->Atelier, cow);
    EXPECT_EQ(planting->Atelier, orchard);
    EXPECT_EQ(planting->Espece, pommier);
    EXPECT_EQ(field->Atelier, cassava);
    EXPECT_EQ(field->Espece, nullptr);  // a pluriannual's species link is cleared
    EXPECT_EQ(missingPlanting->Atelier, nullptr);
    EXPECT_EQ(missingPlanting->Espece, nullptr);
    EXPECT_EQ(rain->Variable, pluie);
    std::vector<CL_Item*> expected = {colza, engrais, don, taxe, loyer};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(head->LesCreances[k]->Item, expected[k]) << k;
    EXPECT_EQ(debt->Item, loyer);
    EXPECT_EQ(stock->Item, ble);
    EXPECT_EQ(state->Categorie, catEtat);
    EXPECT_EQ(series->Categorie, catSerie);
    EXPECT_EQ(ind->Categorie, catIndic);
    EXPECT_EQ(eff->Agri, later);
    // The line takes over the current name of its farm, replacing the outdated one it was stored
    // with.
    EXPECT_EQ(eff->Nom, "Ferme");
    EXPECT_EQ(setA->LstVariante[0]->Ensemble, setB);
    EXPECT_EQ(setB->EstVariante, 1);
    EXPECT_EQ(setA->EstVariante, 0);
}

TEST_F(Links, AMissingItemFallsBackToTheFirstItemAndIsReportedAtEveryRun) {
    CL_Atelier* crop = activity(V_Culture, "Blé tendre", 3, 7);
    CL_ItemParAtelier* prod = line(crop->V_Produit, 999);
    CL_ItemParAtelier* charge = line(crop->V_ChPied, 998);
    CL_ItemParAtelier* ext = line(crop->V_Externalite, 997);

    // The second run starts from lines that already have an item. They must be reported again,
    // because their stored numbers are still wrong.
    for (int run = 1; run <= 2; ++run) {
        runExpectingNoBox();
        EXPECT_EQ(prod->Item, ble);
        EXPECT_EQ(prod->NoItem, 999);  // the stored number stays for the next write
        EXPECT_EQ(charge->Item, engrais);
        EXPECT_EQ(ext->Item, bruit);
        // Each problem gives two entries. The order is that of the linking, not of the data above:
        // the per-plant charge was added second but is reported last. Six entries after both runs
        // show that the log starts empty each time.
        std::vector<std::string> log = {
            "Atelier Blé tendre Produits Probleme de lecture ", " A VERIFIER",
            "Atelier Blé tendre Externalités Probleme de lecture ", " A VERIFIER",
            "Atelier Blé tendre Charges Probleme de lecture ", " A VERIFIER"};
        EXPECT_EQ(tarvel::errorLog().lines(), log) << "run " << run;
        EXPECT_EQ(showCount, run);
    }
}

// With readInProgress set, the line logged earlier stays in front of the new ones; a plain run
// starts with an empty log. The 300-character name must also come through whole.
TEST_F(Links, TheLabelsAreTheSharedTextsAndAReadKeepsItsOwnLogLines) {
    CL_Trad trad;
    trad.L_Produit = "Products";
    Trad = &trad;
    CL_Atelier* crop = activity(V_Culture, std::string(300, 'x').c_str(), 3, 7);
    line(crop->V_Produit, 999);
    tarvel::errorLog().add("Lecture  F  Subvention !?");

    ES->LesAdresses(/*readInProgress*/ true);
    // The translation object is local to the test, so the global pointer is cleared before it goes
    // out of scope.
    Trad = nullptr;

    std::vector<std::string> log = {"Lecture  F  Subvention !?",
                                    "Atelier " + std::string(300, 'x') +
                                        " Products Probleme de lecture ",
                                    " A VERIFIER"};
    EXPECT_EQ(tarvel::errorLog().lines(), log);
}

TEST_F(Links, WithoutAnyItemOfItsKindALineLinksNothingButIsReported) {
    // The purge takes away the item with number 30 and also the first item a fallback would use.
    // The pointer stays null, and the two log entries stand for one problem.
    V_Externalite.purge();
    CL_Atelier* crop = activity(V_Culture, "Blé tendre", 3, 7);
    CL_ItemParAtelier* ext = line(crop->V_Externalite, 30);
    runExpectingNoBox();
    EXPECT_EQ(ext->Item, nullptr);
    EXPECT_EQ(tarvel::errorLog().lines().size(), 2u);
}

TEST_F(Links, BrokenLinesOfChargesByVolumeAreRemovedAndEachIsReported) {
    CL_Atelier* crop = activity(V_Culture, "Blé tendre", 3, 7);
    CL_ItemParAtelier* prod = line(crop->V_Produit, 10);
    volumeLine(*crop, 55, 20);                      // product line missing
    // Two broken lines in a row show that removing one does not make the walk skip the next.
    volumeLine(*crop, 56, 20);                      // product line missing
    volumeLine(*crop, prod->No, 999);               // charge missing
    CL_ItemParAtelier* good = volumeLine(*crop, prod->No, 21);

    runExpectingNoBox();

    ASSERT_EQ(crop->V_ChargeVolume.Nbelt, 1);
    EXPECT_EQ(crop->V_ChargeVolume[0], good);
    EXPECT_EQ(good->Charge, semence);
    const auto& log = tarvel::errorLog().lines();
    // Three removed lines give 3 * 2 = 6 entries. The size is asserted first because the loop
    // below reads them by index.
    ASSERT_EQ(log.size(), 6u);
    for (size_t k = 0; k < 6; k += 2) {
        EXPECT_EQ(log[k], "Atelier Blé tendre Charges proportionnelles Probleme de lecture ");
        EXPECT_EQ(log[k + 1], " A VERIFIER");
    }
    EXPECT_EQ(showCount, 1);
}

// The stored calendar number is tried first, then the period count, and a need that matches
// neither is removed. The rule holds for crops and perennials alike, hence the loop over both
// vectors.
TEST_F(Links, LabourNeedsMoveToACalendarOfTheirPeriodCountOrAreRemovedSilently) {
    for (CL_Vecteur<CL_Atelier>* v : {&V_Culture, &V_Perenne}) {
        SCOPED_TRACE(v == &V_Culture ? "crop" : "perennial");
        CL_Atelier* a = activity(*v, "A", 40, 7, 5);
        need(*a, 90, 5);                      // no calendar of five periods
        need(*a, 91, 4);                      // none of four either
        CL_BesTrav* moved = need(*a, 92, 3);  // goes to the three-period calendar
        // Calendar 2 exists, so the need stays with it even though it has three periods and the
        // calendar two. The count is looked at only when the number is unknown.
        CL_BesTrav* kept = need(*a, 2, 3);    // its own calendar, whatever its count

        runExpectingNoBox();

        ASSERT_EQ(a->V_BesTrav.Nbelt, 2);
        EXPECT_EQ(a->V_BesTrav[0], moved);
        EXPECT_EQ(moved->Calendrier, cal3);
        // Here the stored number is rewritten from 92 to 1, unlike the number of a missing item,
        // which is left as it was.
        EXPECT_EQ(moved->NoCalendrier, 1);
        EXPECT_EQ(a->V_BesTrav[1], kept);
        EXPECT_EQ(kept->Calendrier, cal2);
        EXPECT_TRUE(tarvel::errorLog().empty());
        EXPECT_EQ(showCount, 0);
    }
}

// Family 7 selects no vector, so the link stays null although number 10 is that of a product. The
// problem goes to a message box, and fresh dialogs for each run show that it comes back once per
// run.
TEST_F(Links, AReceivableOfAnUnknownNatureShowsItsMessageAtEveryRun) {
    CL_Agriculteur* f = farm("Ferme", 1);
    auto* e = new CL_EnCours;
    e->NoFamille = 7;
    e->NoItem = 10;
    f->LesCreances.ins(e);
    for (int run = 0; run < 2; ++run) {
        ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
        ES->LesAdresses();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, "adresseAgriCreanceDette Oubli");
        EXPECT_EQ(dialogs.shown[0].buttons, tarvel::Dialogs::Buttons::Ok);
        EXPECT_EQ(e->Item, nullptr);
    }
}

// Farms are found by number once for the whole run; a number held twice (the user
// declined the renumbering) links the first farm holding it, as a search would.
TEST_F(Links, ARepeatedFarmNumberLinksItsFirstFarm) {
    CL_Agriculteur* first = farm("Premier", 5);
    farm("Second", 5);
    CL_Agriculteur* head = farm("Tête", 6);
    // The same lookup serves variant entries and set lines, so both must settle on the farm
    // inserted first.
    head->LstVariante.add(new EntreeVariante(5, nullptr));
    auto* s = new CL_Ensemble;
    V_Ensemble.ins(s);
    auto* eff = new CL_AgriEff;
    eff->NoAgri = 5;
    s->LesAgriEff.ins(eff);

    runExpectingNoBox();
    EXPECT_EQ(head->LstVariante[0]->Agri, first);
    EXPECT_EQ(eff->Agri, first);
    EXPECT_EQ(eff->Nom, "Premier");
}

// A set line without its farm is kept, with its yearly figures and a placeholder name, whereas an
// entry for a missing other set is dropped. Farm variants differ: their unmatched entries stay in
// the list.
TEST_F(Links, SetLinesOfMissingFarmsAndMissingOtherSets) {
    auto* s = new CL_Ensemble;
    s->No = 0;
    V_Ensemble.ins(s);
    auto* other = new CL_Ensemble;
    other->No = 4;
    V_Ensemble.ins(other);
    auto* eff = new CL_AgriEff;
    eff->NoAgri = 12;
    for (int y = 0; y < 10; ++y) eff->N_X[y] = y + 1;
    s->LesAgriEff.ins(eff);
    // The two missing sets come first and side by side, so the entry for set 4 is reached only if
    // removal does not upset the walk.
    s->LstVariante.add(new EntreeEnsemble(8, nullptr));
    s->LstVariante.add(new EntreeEnsemble(9, nullptr));
    s->LstVariante.add(new EntreeEnsemble(4, nullptr));

    runExpectingNoBox();
    EXPECT_EQ(eff->Agri, nullptr);
    EXPECT_EQ(eff->Nom, "Inconnu");
    EXPECT_EQ(eff->N_X[9], 10);
    ASSERT_EQ(s->LstVariante.Count(), 1);
    EXPECT_EQ(s->LstVariante[0]->Ensemble, other);
    EXPECT_EQ(other->EstVariante, 1);

    CL_Trad trad;
    trad.L_Inconnu = "Unknown";
    // The second run must write the name again from the current label, not keep the "Inconnu" left
    // by the first.
    Trad = &trad;
    runExpectingNoBox();
    Trad = nullptr;
    EXPECT_EQ(eff->Nom, "Unknown");
}

}  // namespace
