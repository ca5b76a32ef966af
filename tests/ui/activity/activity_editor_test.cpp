#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "activity/TAtelierFrm.h"
#include "activity_test_support.h"
#include "common/error_log.h"
#include "grid_model.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "qt/qt_text.h"
#include "support/grid_input.h"
#include "support/scripted_dialogs.h"
#include "support/french_tables.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;
using tarvel::platform::Payload;

namespace {

std::string cp(const char* utf8) { return tarvel::qt::fromQString(QString::fromUtf8(utf8)).text; }

// A new data file with a unit system, products, charges, an externality, a
// species (phases from years 1, 2, 4, 8), two calendars, and one activity of
// each nature; the editor made offscreen.
class ActivityEditor : public NewDataFile {
protected:
    std::unique_ptr<TAtelierFrm> f;
    CL_Item *ble = nullptr, *paille = nullptr, *engrais = nullptr, *semence = nullptr, *co2 = nullptr;
    CL_Calendrier *mois = nullptr, *semaines = nullptr;
    CL_Espece* pommier = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        auto* kg = new CL_SystemeUnite("kg", "t", "kt", 1000, 1000);
        V_SystemeUnite.insNouveau(kg);
        auto item = [kg](CL_Vecteur<CL_Categorie>& cats, CL_Vecteur<CL_Item>& items, const char* name, float price) {
            if (cats.Nbelt == 0) {
                auto* c = new CL_Categorie;
                c->Nom = "Cat";
                cats.insNouveau(c);
            }
            auto* it = new CL_Item;
            it->Nom = name;
            it->Prix = price;
            it->Categorie = cats[0];
            it->NoCategorie = cats[0]->No;
            it->Systeme = kg;
            it->NoSysteme = kg->No;
            items.insNouveau(it);
            return it;
        };
        ble = item(V_CatProduit, V_Produit, "Ble", 200);
        paille = item(V_CatProduit, V_Produit, "Paille", 50);
        engrais = item(V_CatCharge, V_Charge, "Engrais", 500);
        semence = item(V_CatCharge, V_Charge, "Semence", 1000);
        co2 = item(V_CatExternalite, V_Externalite, "CO2", 0);
        auto calendar = [](const char* name, int periods) {
            auto* c = new CL_Calendrier;
            c->Nom = name;
            for (int i = 0; i < periods; ++i) {
                auto* p = new CL_Periode;
                p->Nom = "P" + std::to_string(i + 1);
                p->JDeb = 1;
                p->MDeb = i % 12 + 1;
                p->JFin = 1;
                p->MFin = (i + 1) % 12 + 1;
                c->V_Periode.insNouveau(p);
            }
            V_Calendrier.insNouveau(c);
            return c;
        };
        mois = calendar("Mois", 3);
        semaines = calendar("Semaines", 4);
        pommier = new CL_Espece;
        pommier->Nom = "Pommier";
        const int starts[] = {1, 2, 4, 8};
        for (int i = 0; i < 4; ++i) pommier->Phase[i] = starts[i];
        pommier->NbPhase = 4;
        pommier->DebAmor = 4;
        pommier->DurAmor = 20;
        V_Espece.insNouveau(pommier);
        makeActivity(V_CatCulture, V_Culture, 15, "Mais", 3);
        makeActivity(V_CatAnimaux, V_Animaux, 14, "Lait", 3);
        makeActivity(V_CatVivrier, V_Vivrier, 17, "Manioc", 5);
        CL_Atelier* p = makeActivity(V_CatCulture, V_Perenne, 16, "Verger", 5);
        p->Categorie = nullptr;
        p->NoCategorie = 0;
        p->Espece = pommier;
        p->NoEspece = pommier->No;
        ASSERT_TRUE(ES->ecrireFichier());
        tarvel::errorLog().clear();
        f = std::make_unique<TAtelierFrm>();
    }
    void TearDown() override {
        f.reset();
        NewDataFile::TearDown();
    }

    CL_Atelier* makeActivity(CL_Vecteur<CL_Categorie>& cats, CL_Vecteur<CL_Atelier>& v, int nature,
                             const char* name, int nbPhase) {
        if (cats.Nbelt == 0) {
            auto* c = new CL_Categorie;
            c->Nom = "Groupe";
            cats.insNouveau(c);
        }
        auto* a = new CL_Atelier;
        a->Nom = name;
        a->Nature = nature;
        a->NbPhase = nbPhase;
        a->Categorie = cats[0];
        a->NoCategorie = cats[0]->No;
        v.insNouveau(a);
        return a;
    }

    CL_Atelier* open(CL_Vecteur<CL_Atelier>& v) {
        CL_Atelier* a = v[0];
        f->Ouvrir(a, "Groupe", a->Nature, a->Espece);
        return a;
    }

    // A line of the item with these values per phase, added to the vector.
    static CL_ItemParAtelier* addLine(CL_Vecteur<CL_ItemParAtelier>& v, CL_Item* item, std::vector<float> values) {
        auto* line = new CL_ItemParAtelier;
        line->Item = item;
        line->NoItem = item->No;
        line->Valeurs = std::move(values);
        v.insNouveau(line);
        return line;
    }

    // What the item picker does on the current grid: a new line on the row.
    void choose(GridModel& g, int row, CL_Item* item) {
        auto line = std::make_unique<CL_ItemParAtelier>();
        line->Flag = 'N';
        line->Item = item;
        line->NoItem = item->No;
        g.setPayload(0, row, Payload::adopt(std::move(line)));
        g.setCell(0, row, std::to_string(row));
        g.setCell(2, row, item->Nom);
        g.setCell(3, row, item->Categorie->Nom);
        g.setCell(4, row, item->Systeme->UUt);
        f->showModified(true);
        f->AjouteLigne();
    }
    // A volume charge: product line followed (as the product list does), then the charge.
    void chooseVolume(GridModel& g, int row, CL_ItemParAtelier* product, CL_Item* charge) {
        auto line = std::make_unique<CL_ItemParAtelier>();
        line->Flag = 'N';
        line->LigneProduit = product;
        line->NoProduit = product->No;
        line->Charge = charge;
        line->NoCharge = charge ? charge->No : 0;
        g.setPayload(0, row, Payload::adopt(std::move(line)));
        g.setCell(0, row, std::to_string(row));
        g.setCell(2, row, product->Item->Nom);
        g.setCell(3, row, product->Item->Systeme->UUt);
        if (charge) {
            g.setCell(4, row, charge->Nom);
            g.setCell(5, row, charge->Systeme->UUt);
        }
        f->showModified(true);
        f->AjouteLigne();
    }
    // Moves to a cell and types, as a user does; the cursor then leaves the cell.
    void type(GridModel& g, int col, int row, const std::string& text) {
        g.userMoveTo(col, row);
        g.userType(text);
    }
    void leave(GridModel& g, int col, int row) { g.userMoveTo(col, row); }
    void reread() {
        f->OublierAtelier(f->Atelier);
        NewDataFile::reread();
    }
};

TEST_F(ActivityEditor, TabsFollowTheNature) {
    struct Case {
        CL_Vecteur<CL_Atelier>* v;
        bool valInv, avance, prodImmo, prodImmoEnabled, parPied;
        std::vector<std::string> titles;
    } cases[] = {
        {&V_Animaux, true, false, false, false, false, {"L_Avant1", "  1", "  2"}},
        {&V_Culture, false, true, true, true, true, {"L_Avant1", "  1", "  2"}},
        {&V_Vivrier, false, true, true, false, true, {"L_Avant1", "  1", "  2", "  3", "  4"}},
        {&V_Perenne, false, true, true, true, true, {"L_Avant1", "   1", "   2 -  3", "   4 -  7", "   8 ..."}},
    };
    for (const Case& c : cases) {
        CL_Atelier* a = open(*c.v);
        SCOPED_TRACE(a->Nom);
        EXPECT_EQ(f->PC->isTabVisible(f->PC->indexOf(f->TSValInv)), c.valInv);
        EXPECT_EQ(f->PC->isTabVisible(f->PC->indexOf(f->TSAvance)), c.avance);
        EXPECT_EQ(f->PC->isTabVisible(f->PC->indexOf(f->TSProdImmo)), c.prodImmo);
        EXPECT_EQ(f->PC->isTabEnabled(f->PC->indexOf(f->TSProdImmo)), c.prodImmoEnabled);
        for (QWidget* t : {f->TSPiedHa, f->TSProdPied, f->TSChPied})
            EXPECT_EQ(f->PC->isTabVisible(f->PC->indexOf(t)), c.parPied);
        std::vector<std::string> shown;
        for (int col = 5; col < f->GrilleProduits->ColCount(); ++col) shown.push_back(f->GrilleProduits->Cells(col, 0));
        EXPECT_EQ(shown, c.titles);
        EXPECT_EQ(f->GrilleChargeVolume->Cells(6, 0), "L_Avant1");
        EXPECT_EQ(f->PC->currentWidget(), f->TSProduit);
        ASSERT_TRUE(f->Fermer());
    }
}

// In the volume charges the picker button opens the product list in column 2 and
// the charges in column 4: its caption says which, from the tab's first cell on.
TEST_F(ActivityEditor, VolumePickerButtonSaysWhatItOpens) {
    open(V_Culture);
    ASSERT_TRUE(f->ChoisirOnglet(f->TSChargeVolume));
    ASSERT_EQ(f->GrilleChargeVolume->Col(), 2);
    const std::string produit = f->BtBnProduit->text().toStdString();
    f->GrilleChargeVolume->userMoveTo(4, 1);
    const std::string charge = f->BtBnProduit->text().toStdString();
    EXPECT_NE(produit, charge);
    f->GrilleChargeVolume->userMoveTo(2, 1);
    EXPECT_EQ(f->BtBnProduit->text().toStdString(), produit);
    ASSERT_TRUE(f->ChoisirOnglet(f->TSCharge));
    EXPECT_EQ(f->BtBnProduit->text().toStdString(), charge);
}

// Copies to the right start at the first quantity column and fill only the empty
// cells unless "Report Tout" is ticked.
TEST_F(ActivityEditor, CopiesToTheRightFillQuantities) {
    CL_Atelier* a = V_Culture[0];
    addLine(a->V_Produit, ble, {0, 0, 0});
    open(V_Culture);
    GridModel& g = *f->GrilleProduits;
    type(g, 6, 1, "12");
    type(g, 5, 1, "7");
    f->BtBnReportDroitClick();
    EXPECT_EQ(g.Cells(6, 1), "12.00");  // filled cells are kept
    EXPECT_EQ(g.Cells(7, 1), "7");
    f->ReportTout = true;
    f->BtBnReportDroitClick();
    EXPECT_EQ(g.Cells(6, 1), "7");
    f->ReportTout = false;

    // In the volume charges the charge's unit (column 5) is not copied into the quantities.
    ASSERT_TRUE(f->ChoisirOnglet(f->TSChargeVolume));
    GridModel& v = *f->GrilleChargeVolume;
    chooseVolume(v, 1, a->V_Produit[0], engrais);
    v.userMoveTo(5, 1);
    f->BtBnReportDroitClick();
    EXPECT_EQ(v.Cells(6, 1), "");
    type(v, 6, 1, "0,5");
    f->BtBnReportDroitClick();
    EXPECT_EQ(v.Cells(8, 1), "0.5");
    ASSERT_TRUE(f->ChoisirOnglet(f->TSProduit));
    ASSERT_EQ(a->V_ChargeVolume.Nbelt, 1);
    EXPECT_EQ(a->V_ChargeVolume[0]->Valeurs, (std::vector<float>{0.5f, 0.5f, 0.5f}));
}

// A quantity typed and left shows as the stored ones beside it do.
TEST_F(ActivityEditor, ATypedQuantityIsShownLikeTheStoredOnes) {
    CL_Atelier* a = V_Culture[0];
    addLine(a->V_Produit, ble, {78, 0, 0});
    open(V_Culture);
    f->show();
    GridModel& g = *f->GrilleProduits;
    auto* view = f->findChild<tarvel::qt::GridView*>("GrilleProduits");
    ASSERT_NE(view, nullptr);
    grid_input::focus(*view);
    grid_input::click(*view, 6, 1);
    grid_input::keys(*view, "50");
    grid_input::key(*view, Qt::Key_Tab);
    EXPECT_EQ(g.Cells(5, 1), "78.00");
    EXPECT_EQ(g.Cells(6, 1), "50.00");
    grid_input::keys(*view, "1234.5");
    grid_input::key(*view, Qt::Key_Return);
    EXPECT_EQ(g.Cells(7, 1), "1 234.50");
    f->hide();
}

TEST_F(ActivityEditor, ItemGridShowsTwoDecimalsAndRefusesValuesWithoutAnItem) {
    CL_Atelier* a = V_Culture[0];
    addLine(a->V_Produit, ble, {10, 0, 12.5f});
    open(V_Culture);
    GridModel& g = *f->GrilleProduits;
    EXPECT_EQ(g.Cells(2, 1), "Ble");
    EXPECT_EQ(g.Cells(3, 1), ble->Categorie->Nom);
    EXPECT_EQ(g.Cells(4, 1), "kg");
    EXPECT_EQ(g.Cells(5, 1), "10.00");
    EXPECT_EQ(g.Cells(6, 1), "");
    EXPECT_EQ(g.Cells(7, 1), "12.50");
    EXPECT_EQ(g.RowCount(), 4);

    ScriptedDialogs d;
    d.okToEveryMessage();
    {
        FrenchTables french;
        type(g, 5, 2, "3");
        leave(g, 6, 2);
    }
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "Pas de produit");
    EXPECT_EQ(d.shown[0].caption, "Erreur");
    EXPECT_EQ(g.Col(), 5);  // the cursor is put back
    choose(g, 2, paille);
    leave(g, 6, 2);
    EXPECT_EQ(d.shown.size(), 1u);
    type(g, 6, 1, "7");
    ASSERT_TRUE(f->ChoisirOnglet(f->TSCharge));
    ASSERT_EQ(a->V_Produit.Nbelt, 2);
    EXPECT_EQ(a->V_Produit[0]->Valeurs, (std::vector<float>{10, 7, 12.5f}));
    EXPECT_EQ(a->V_Produit[1]->Item, paille);
    EXPECT_EQ(a->V_Produit[1]->Valeurs, (std::vector<float>{3, 0, 0}));
    EXPECT_EQ(a->V_Produit[1]->Flag, 'O');
}

TEST_F(ActivityEditor, RowChecksWriteTheirLinesAndKeepTheTab) {
    CL_Atelier* a = V_Culture[0];
    CL_ItemParAtelier* product = addLine(a->V_Produit, ble, {0, 1, 0});
    open(V_Culture);
    ASSERT_TRUE(f->ChoisirOnglet(f->TSChargeVolume));
    GridModel& g = *f->GrilleChargeVolume;
    ScriptedDialogs d;
    d.okToEveryMessage();
    FrenchTables french;
    // A product and no charge nor quantity: refused with the name of the grid's tab.
    chooseVolume(g, 1, product, nullptr);
    EXPECT_FALSE(f->ChoisirOnglet(f->TSExternalite));
    EXPECT_EQ(f->PC->currentWidget(), f->TSChargeVolume);
    EXPECT_EQ(tarvel::errorLog().lines(), (std::vector<std::string>{cp("Charges f(quantité) ligne 1 : pas de quantité")}));
    // A quantity typed before the product is refused and emptied.
    type(g, 7, 2, "4");
    leave(g, 8, 2);
    EXPECT_EQ(g.Cells(7, 2), "");
    EXPECT_EQ(f->ColGrille[2], 3);
    EXPECT_EQ(f->LigneGrille[2], 2);
    // A quantity and no charge is refused too: the data file keeps no volume line without its charge.
    g.clearRows(1);
    f->ColGrille[2] = 2;
    f->LigneGrille[2] = 1;
    chooseVolume(g, 1, product, nullptr);
    type(g, 6, 1, "3");
    leave(g, 7, 1);
    EXPECT_FALSE(f->ChoisirOnglet(f->TSExternalite));
    EXPECT_EQ(tarvel::errorLog().lines(), (std::vector<std::string>{cp("Charges f(quantité) ligne 1 : pas de charge")}));
    // With a charge and no quantity the line passes: the charge's unit is a filled cell.
    g.clearRows(1);
    f->ColGrille[2] = 2;
    f->LigneGrille[2] = 1;
    chooseVolume(g, 1, product, engrais);
    EXPECT_TRUE(f->ChoisirOnglet(f->TSExternalite));
    ASSERT_EQ(a->V_ChargeVolume.Nbelt, 1);
    EXPECT_EQ(a->V_ChargeVolume[0]->Charge, engrais);

    // A row needs its item's name: the remembered cell (the name) is refused
    // first, then the row is named by the data-entry window's format.
    GridModel& e = *f->GrilleExternalite;
    choose(e, 1, co2);
    e.setCell(2, 1, "");
    e.setCell(5, 1, "1");
    f->showModified(true);
    EXPECT_FALSE(f->ChoisirOnglet(f->TSProduit));
    EXPECT_EQ(tarvel::errorLog().lines(),
              (std::vector<std::string>{cp("Externalités ligne 1 : pas de quantité"), "Ligne 1 : pas de nom"}));
}

TEST_F(ActivityEditor, AdvancesBecomeRunsAndSideTotalsShowCharges) {
    CL_Atelier* a = V_Vivrier[0];
    addLine(a->V_Charge, engrais, {0, 200, 0, 0, 10});  // 500 per t, 1000 kg per t: 0.5 per kg
    open(V_Vivrier);
    ASSERT_TRUE(f->ChoisirOnglet(f->TSAvance));
    std::vector<std::string> side;
    for (int r = 0; r < f->SGAV->RowCount(); ++r) side.push_back(f->SGAV->Cells(0, r) + "|" + f->SGAV->Cells(1, r));
    EXPECT_EQ(side, (std::vector<std::string>{"L_Avant1|0", "   1|100", "   2|0", "   3|0", "   4|5"}));
    GridModel& g = *f->GrilleAvance;
    for (int m : {1, 2, 3}) type(g, 2, m, "100");
    for (int m : {6, 7, 8}) type(g, 2, m, "200");
    type(g, 1, 3, "50");
    ASSERT_TRUE(f->ChoisirOnglet(f->TSProduit));
    std::vector<std::vector<int>> runs;
    for (CL_EEF* e : a->V_EEF) runs.push_back({e->Debut, e->Fin, static_cast<int>(e->Valeur)});
    EXPECT_EQ(runs, (std::vector<std::vector<int>>{{3, 3, 50}, {13, 15, 100}, {18, 20, 200}}));
    // Emptied again: no run is left.
    ASSERT_TRUE(f->ChoisirOnglet(f->TSAvance));
    EXPECT_EQ(g.Cells(2, 6), "200");
    for (int m : {1, 2, 3, 6, 7, 8}) type(g, 2, m, std::string(3, '\b'));
    type(g, 1, 3, "\b\b");
    ASSERT_TRUE(f->ChoisirOnglet(f->TSProduit));
    EXPECT_EQ(a->V_EEF.Nbelt, 0);
}

TEST_F(ActivityEditor, LabourTabKeepsOneNeedPerCalendar) {
    CL_Atelier* a = open(V_Culture);
    ASSERT_TRUE(f->ChoisirOnglet(f->TSTravail));
    ASSERT_EQ(f->LBCalendrier->count(), 3);
    EXPECT_EQ(f->LBCalendrier->item(2)->text().toStdString(), "[...]");
    EXPECT_EQ(f->CalendrierChoisi(), mois);
    GridModel& g = *f->GrilleTravail;
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.Cells(0, 2), "P2");
    ASSERT_NE(f->BesTravEnCours, nullptr);
    EXPECT_EQ(a->V_BesTrav.Nbelt, 0);  // a new need waits for its hours

    // Hours typed, the cursor leaves the cell, then another calendar is chosen: kept.
    type(g, 1, 1, "10");
    type(g, 2, 3, "1,5");
    leave(g, 3, 3);
    EXPECT_EQ(g.Cells(1, 4), "10.00");
    EXPECT_EQ(f->EdTotalBesoins->text().toStdString(), "11.50");
    f->LBCalendrier->setCurrentRow(1);
    f->LBCalendrierClick();
    ASSERT_EQ(a->V_BesTrav.Nbelt, 1);
    EXPECT_FLOAT_EQ(a->V_BesTrav[0]->Besoins->Val(0, 0), 10);
    EXPECT_FLOAT_EQ(a->V_BesTrav[0]->Besoins->Val(2, 1), 1.5f);
    EXPECT_EQ(f->CalendrierChoisi(), semaines);  // the calendar clicked, not the first marked
    EXPECT_EQ(f->LBCalendrier->item(0)->text().toStdString(), "* Mois");
    EXPECT_EQ(f->LBCalendrier->item(1)->text().toStdString(), "  Semaines");
    EXPECT_EQ(g.RowCount(), 6);

    // Typing then leaving the tab adds the second need.
    type(g, 3, 4, "2");
    ASSERT_TRUE(f->ChoisirOnglet(f->TSProduit));
    ASSERT_EQ(a->V_BesTrav.Nbelt, 2);
    EXPECT_FLOAT_EQ(a->V_BesTrav[1]->Besoins->Val(3, 2), 2);

    // The calendar gained a period: the old hours in the rows both share.
    auto* p = new CL_Periode;
    p->Nom = "P4";
    mois->V_Periode.insNouveau(p);
    ASSERT_TRUE(f->ChoisirOnglet(f->TSTravail));
    f->LBCalendrier->setCurrentRow(0);
    f->LBCalendrierClick();
    CL_BesTrav* need = f->BesTravEnCours;
    ASSERT_NE(need, nullptr);
    EXPECT_EQ(need->NbPeriodeCal, 4);
    EXPECT_EQ(need->Besoins->NbLigne, 4);
    EXPECT_FLOAT_EQ(need->Besoins->Val(2, 1), 1.5f);
    EXPECT_EQ(g.Cells(2, 3), "1.50");
    EXPECT_EQ(g.Cells(0, 5), "   Total Annuel");

    // Deleting the need of the selected calendar takes its mark away.
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::Yes);
        f->BtBnSupBesTravClick();
    }
    EXPECT_EQ(a->V_BesTrav.Nbelt, 1);
    EXPECT_EQ(f->LBCalendrier->item(0)->text().toStdString(), "  Mois");
    ASSERT_TRUE(f->ChoisirOnglet(f->TSProduit));
    EXPECT_EQ(a->V_BesTrav.Nbelt, 1);

    // "[...]" with a bad row in the current grid opens nothing.
    int opened = 0;
    f->OuvrirCalendriers = [&opened] { ++opened; };
    ScriptedDialogs d;
    d.okToEveryMessage();
    type(*f->GrilleProduits, 5, 1, "4");
    leave(*f->GrilleProduits, 6, 1);
    f->LBCalendrier->setCurrentRow(2);
    f->LBCalendrierClick();
    EXPECT_EQ(opened, 0);
    f->GrilleProduits->setCell(5, 1, "");
    f->LBCalendrierClick();
    EXPECT_EQ(opened, 1);
}

TEST_F(ActivityEditor, CalendarsChangedInTheirManagerAreShownOnReturn) {
    open(V_Culture);
    ASSERT_TRUE(f->ChoisirOnglet(f->TSTravail));
    f->LBCalendrier->setCurrentRow(1);
    f->LBCalendrierClick();
    ASSERT_EQ(f->CalendrierChoisi(), semaines);
    // The manager deletes the calendar shown and makes another one.
    f->OuvrirCalendriers = [this] {
        V_Calendrier.sup(semaines);
        semaines = nullptr;
        auto* c = new CL_Calendrier;
        c->Nom = "Quinzaines";
        V_Calendrier.insNouveau(c);
    };
    f->LBCalendrier->setCurrentRow(2);
    f->LBCalendrierClick();
    EXPECT_EQ(f->BesTravEnCours, nullptr);
    EXPECT_EQ(f->GrilleTravail->Cells(0, 1), "");
    // A stale entry names no calendar, so nothing reaches the deleted one.
    f->LBCalendrier->setCurrentRow(1);
    EXPECT_EQ(f->CalendrierChoisi(), nullptr);
    f->FormActivate();
    ASSERT_EQ(f->LBCalendrier->count(), 3);
    EXPECT_EQ(f->LBCalendrier->item(1)->text().toStdString(), "  Quinzaines");
    EXPECT_EQ(f->CalendrierChoisi(), mois);
    EXPECT_EQ(f->GrilleTravail->Cells(0, 1), "P1");
}

// The manager opened from the main window while the editor shows a new need
// with hours typed: the need's calendar is deleted there and another one made.
TEST_F(ActivityEditor, ANewNeedGoesWithItsCalendarDeletedWhileTheEditorIsOpen) {
    CL_Atelier* a = open(V_Culture);
    ASSERT_TRUE(f->ChoisirOnglet(f->TSTravail));
    f->LBCalendrier->setCurrentRow(1);
    f->LBCalendrierClick();
    GridModel& g = *f->GrilleTravail;
    type(g, 1, 1, "10");
    leave(g, 2, 1);
    V_Calendrier.sup(semaines);
    semaines = nullptr;
    auto* c = new CL_Calendrier;
    c->Nom = "Quinzaines";
    V_Calendrier.insNouveau(c);

    ScriptedDialogs d;
    d.okToEveryMessage();
    f->FormActivate();
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "Revoir Calendrier de Travail");
    ASSERT_EQ(f->LBCalendrier->count(), 3);
    EXPECT_EQ(f->LBCalendrier->item(1)->text().toStdString(), "  Quinzaines");
    EXPECT_EQ(f->CalendrierChoisi(), mois);
    EXPECT_EQ(g.Cells(0, 1), "P1");
    EXPECT_EQ(g.Cells(1, 1), "");
    // Nothing is stored for the deleted calendar, nor given to the new one.
    ASSERT_TRUE(f->ChoisirOnglet(f->TSProduit));
    EXPECT_EQ(a->V_BesTrav.Nbelt, 0);
}

TEST_F(ActivityEditor, RefusedStoreKeepsEditsAndCatchCropAloneWritesTheFile) {
    CL_Atelier* a = open(V_Culture);
    GridModel& g = *f->GrilleProduits;
    {
        ScriptedDialogs d;
        d.okToEveryMessage();
        choose(g, 1, ble);
        g.setCell(2, 1, "");
        type(g, 5, 1, "9");
        EXPECT_FALSE(f->Fermer());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(g.Cells(5, 1), "9.00");
        EXPECT_TRUE(f->LabelModifieVisible());
        EXPECT_EQ(a->V_Produit.Nbelt, 0);
    }
    g.setCell(2, 1, "Ble");
    ASSERT_TRUE(f->Fermer());
    ASSERT_EQ(a->V_Produit.Nbelt, 1);

    std::filesystem::remove(file);
    open(V_Culture);
    f->RGDerobeClick(1);
    EXPECT_EQ(f->LabAtelier->text().toStdString(), "Mais  L_Derobe");
    ASSERT_TRUE(f->Fermer());
    ASSERT_TRUE(std::filesystem::exists(file));
    reread();
    EXPECT_EQ(V_Culture[0]->Derobe, 1);
}

// The four natures defined through the window, stored, read back from the file.
TEST_F(ActivityEditor, FourNaturesRoundTripThroughTheFile) {
    struct Expected {
        std::string name;
        std::vector<float> product, charge, volume, exter;
        std::vector<std::vector<int>> runs;
        float hours;
    };
    std::vector<Expected> expected;
    for (CL_Vecteur<CL_Atelier>* v : {&V_Culture, &V_Animaux, &V_Perenne, &V_Vivrier}) {
        CL_Atelier* a = open(*v);
        const int n = a->NbPhase;
        Expected e{a->Nom, std::vector<float>(n, 0), std::vector<float>(n, 0), std::vector<float>(n, 0),
                   std::vector<float>(n, 0), {}, 0};
        e.product[1] = 80;
        e.charge[0] = 1.5f;
        e.volume[n - 1] = 0.25f;
        e.exter[1] = 3;
        choose(*f->GrilleProduits, 1, ble);
        type(*f->GrilleProduits, 6, 1, "80");
        ASSERT_TRUE(f->ChoisirOnglet(f->TSCharge));
        choose(*f->GrilleCharges, 1, engrais);
        type(*f->GrilleCharges, 5, 1, "1.5");
        ASSERT_TRUE(f->ChoisirOnglet(f->TSChargeVolume));
        chooseVolume(*f->GrilleChargeVolume, 1, a->V_Produit[0], semence);
        type(*f->GrilleChargeVolume, 5 + n, 1, "0,25");
        ASSERT_TRUE(f->ChoisirOnglet(f->TSExternalite));
        choose(*f->GrilleExternalite, 1, co2);
        type(*f->GrilleExternalite, 6, 1, "3");
        if (a->Nature != 14) {
            ASSERT_TRUE(f->ChoisirOnglet(f->TSAvance));
            type(*f->GrilleAvance, 2, 4, "120");
            type(*f->GrilleAvance, 2, 5, "120");
            e.runs = {{16, 17, 120}};
        }
        ASSERT_TRUE(f->ChoisirOnglet(f->TSTravail));
        type(*f->GrilleTravail, 1, 2, "6.5");
        e.hours = 6.5f;
        ASSERT_TRUE(f->ChoisirOnglet(f->TSProduit));
        ASSERT_TRUE(f->Fermer());
        expected.push_back(e);
    }
    reread();
    std::vector<CL_Atelier*> read = {V_Culture[0], V_Animaux[0], V_Perenne[0], V_Vivrier[0]};
    for (size_t i = 0; i < read.size(); ++i) {
        CL_Atelier* a = read[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        ASSERT_EQ(a->Nom, e.name);
        ASSERT_EQ(a->V_Produit.Nbelt, 1);
        EXPECT_EQ(a->V_Produit[0]->Item->Nom, "Ble");
        EXPECT_EQ(a->V_Produit[0]->Valeurs, e.product);
        ASSERT_EQ(a->V_Charge.Nbelt, 1);
        EXPECT_EQ(a->V_Charge[0]->Item->Nom, "Engrais");
        EXPECT_EQ(a->V_Charge[0]->Valeurs, e.charge);
        ASSERT_EQ(a->V_ChargeVolume.Nbelt, 1);
        EXPECT_EQ(a->V_ChargeVolume[0]->LigneProduit, a->V_Produit[0]);
        EXPECT_EQ(a->V_ChargeVolume[0]->Charge->Nom, "Semence");
        EXPECT_EQ(a->V_ChargeVolume[0]->Valeurs, e.volume);
        ASSERT_EQ(a->V_Externalite.Nbelt, 1);
        EXPECT_EQ(a->V_Externalite[0]->Valeurs, e.exter);
        std::vector<std::vector<int>> runs;
        for (CL_EEF* r : a->V_EEF) runs.push_back({r->Debut, r->Fin, static_cast<int>(r->Valeur)});
        EXPECT_EQ(runs, e.runs);
        ASSERT_EQ(a->V_BesTrav.Nbelt, 1);
        EXPECT_EQ(a->V_BesTrav[0]->Calendrier->Nom, "Mois");
        EXPECT_FLOAT_EQ(a->V_BesTrav[0]->Besoins->Val(1, 0), e.hours);
        EXPECT_TRUE(a->V_BesTrav[0]->Besoins->Val(0, 0) == 0);
    }
    // The perennial shows its species' phase titles again.
    open(V_Perenne);
    EXPECT_EQ(f->GrilleProduits->Cells(8, 0), "   4 -  7");
    EXPECT_EQ(f->GrilleProduits->Cells(6, 1), "80.00");
}

}  // namespace
