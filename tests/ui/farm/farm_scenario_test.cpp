#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "farm/TAgriSaisieFrm.h"
#include "dico/TLBChoixFrm.h"
#include "farm/TTypePaletteFrm.h"
#include "output/TForme01Frm.h"
#include "farmlist/TGereAgriFrm.h"
#include "forms/TTVChoixFrm.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Atelier.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Espece.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Plact.h"
#include "model/CL_Sub.h"
#include "model/CL_Occc.h"
#include "model/CL_PolStock.h"
#include "model/CL_Tva.h"
#include "qt/grid_view.h"
#include "support/grid_input.h"
#include "ui/farm/demo_session.h"

namespace section = tarvel::farm::section;

namespace {

// A text as the model holds it (Windows-1252), from the UTF-8 of this file.
std::string cp(const char* utf8) { return tarvel::qt::fromQString(QString::fromUtf8(utf8)).text; }

template <class T>
T* named(CL_Vecteur<T>& v, const std::string& name) {
    for (T* e : v)
        if (e && e->Nom == name) return e;
    return nullptr;
}

// The program with the demonstration file open, and the tree picker.
struct DemoSession : DemoFileSession {
    TTVChoixFrm* picker = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoFileSession::SetUp());
        picker = window<TTVChoixFrm>();
        ASSERT_TRUE(picker);
    }

    void menu(const char* name) {
        QAction* a = entry->menuItem(name);
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }

    // A click on a cell of the farm grid, scrolled into view first as a user would.
    void click(int col, int row) {
        tarvel::qt::GridView& view = *entry->Grille0View;
        grid_input::focus(view);
        QModelIndex index = view.tableModel()->index(row, col);
        view.scrollTo(index);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
        ASSERT_EQ(entry->Grille0.Col(), col);
        ASSERT_EQ(entry->Grille0.Row(), row);
    }
    // Clicks a cell, types into it and leaves it with Tab. QTest types ASCII only: an
    // accented letter is sent as the keyboard sends it, its key with its text.
    void type(int col, int row, const char* text) {
        ASSERT_NO_FATAL_FAILURE(click(col, row));
        tarvel::qt::GridView& view = *entry->Grille0View;
        for (QChar ch : QString::fromUtf8(text)) {
            if (ch.unicode() < 128) {
                grid_input::keys(view, QString(ch).toLatin1().constData());
                continue;
            }
            QWidget* target = grid_input::editor(view) ? static_cast<QWidget*>(grid_input::editor(view)) : &view;
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(ch.toUpper().unicode()), QString(ch), {});
        }
        grid_input::key(view, Qt::Key_Tab);
    }
    // "Données" on a cell, then a double click on the element in the tree picker.
    void pick(int col, int row, const char* name) {
        ASSERT_NO_FATAL_FAILURE(click(col, row));
        ASSERT_TRUE(entry->BtDonnees->isEnabled());
        entry->BtDonnees->click();
        ASSERT_TRUE(picker->isVisible());
        tarvel::platform::TreeNode* node = nullptr;
        for (tarvel::platform::TreeNode* n : picker->TV.nodesInOrder())
            if (n->Text() == cp(name)) node = n;
        ASSERT_NE(node, nullptr) << name;
        picker->TV.userSelect(node);
        picker->TV.userDoubleClick();
        entry->BtDonnees->click();  // the picker goes away
        EXPECT_FALSE(picker->isVisible());
        EXPECT_EQ(entry->Grille0.Cells(col, row), cp(name));
    }
    // A formula typed into the memo over what it held, then Enter.
    void memo(const char* formula) {
        entry->Memo->setFocus();
        QTest::keyClick(entry->Memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(entry->Memo, formula);
        QTest::keyClick(entry->Memo, Qt::Key_Return);
    }
    // The first row of the grid without a name.
    int firstEmptyRow(int nameCol = 2) const {
        for (int r = 1; r < entry->Grille0.RowCount(); ++r)
            if (entry->Grille0.Cells(nameCol, r).find_first_not_of(' ') == std::string::npos) return r;
        return -1;
    }
    QRadioButton* radio(QGroupBox* group, int index) const {
        return group->findChild<QRadioButton*>(group->objectName() + QString::number(index));
    }

    // The program quits (yes to its question, which writes the file), then starts
    // again on a fresh data set and reopens the file it was on.
    void quitAndReopen() {
        {
            ScriptedDialogs d;
            d.then(Answer::Yes);
            ASSERT_TRUE(MainForm->close());
        }
        tarvel::ui::destroyApplicationWindows();
        programDataSet().reset();
        FicOuvert = 0;
        tarvel::ui::createApplicationWindows();
        MainForm->setFolders(dir.path(), TARVEL_TABLES_DIR, startupFile());
        MainForm->screenSize = [] { return QSize(1280, 800); };
        MainForm->endProgram = [this](int status) { endedWith = status; };
        ScriptedDialogs d;
        d.then(Answer::Yes);  // reopen the file used last
        MainForm->FormActivate();
        ASSERT_EQ(d.shown.size(), 1u);
        ASSERT_EQ(FicOuvert, 1);
        entry = window<TAgriSaisieFrm>();
        picker = window<TTVChoixFrm>();
    }
};

// A user opens the cereal farm of the demonstration file from the farm list and
// enters, through the farm window, crop areas, an orchard, a straw formula through
// the memo, a long-term loan with its palette, a fixed asset, overdraft lines, an
// initial stock and a stock policy; stores, quits, reopens the file and finds every
// value as typed.
TEST_F(DemoSession, EveryValueEnteredInTheFarmWindowSurvivesQuittingAndReopening) {
    ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(openFarm(cp("Ferme du Moulin")));
    const int an0 = entry->farm()->DefSim->An_0;
    const std::string y0 = std::to_string(an0);

    // Crop areas: the barley's first two years.
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    ASSERT_EQ(entry->Grille0.Cells(2, 2), cp("Orge d'hiver"));
    ASSERT_NO_FATAL_FAILURE(type(4, 2, "45"));
    grid_input::keys(*entry->Grille0View, "38.5");
    grid_input::key(*entry->Grille0View, Qt::Key_Return);
    EXPECT_EQ(entry->Grille0.Cells(4, 2), "45.00");
    EXPECT_EQ(entry->Grille0.Cells(5, 2), "38.50");
    EXPECT_TRUE(entry->LabelModifie->isVisible());

    // A second orchard, planted this year for 25 years.
    ASSERT_NO_FATAL_FAILURE(menu("Perennes"));
    EXPECT_FALSE(entry->LabelModifie->isVisible());
    const int orchardRow = firstEmptyRow();
    ASSERT_NO_FATAL_FAILURE(pick(2, orchardRow, "Pommes de table"));
    ASSERT_NO_FATAL_FAILURE(type(4, orchardRow, "2.5"));
    ASSERT_NO_FATAL_FAILURE(type(5, orchardRow, y0.c_str()));
    ASSERT_NO_FATAL_FAILURE(type(6, orchardRow, std::to_string(an0 + 25).c_str()));

    // Straw sold (ha x t/ha x EUR/t): a formula through the memo, copied right, another in year 3.
    ASSERT_NO_FATAL_FAILURE(menu("PRODUITS"));
    EXPECT_TRUE(entry->Memo->isVisible());
    const int strawRow = firstEmptyRow();
    ASSERT_NO_FATAL_FAILURE(pick(2, strawRow, "Paille"));
    ASSERT_NO_FATAL_FAILURE(click(4, strawRow));
    memo("70*2.5*60");
    EXPECT_EQ(entry->Grille0.Cells(4, strawRow), "10 500");
    ASSERT_TRUE(entry->BtReportDroit->isEnabled());
    entry->BtReportDroit->click();
    ASSERT_NO_FATAL_FAILURE(click(6, strawRow));
    EXPECT_EQ(entry->Memo->toPlainText(), "70*2.5*60");
    memo("80*2.5*60");
    EXPECT_EQ(entry->Grille0.Cells(6, strawRow), "12 000");

    // A long-term loan; its type and owner from the palette.
    ASSERT_NO_FATAL_FAILURE(menu("LongTerme"));
    auto* loanPalette = window<TTypeEmpLTFrm>();
    ASSERT_TRUE(loanPalette->isVisible());
    const int loanRow = firstEmptyRow();
    ASSERT_NO_FATAL_FAILURE(type(2, loanRow, "Prêt hangar"));
    ASSERT_NO_FATAL_FAILURE(type(3, loanRow, "60000"));
    ASSERT_NO_FATAL_FAILURE(type(4, loanRow, "12"));
    ASSERT_NO_FATAL_FAILURE(type(5, loanRow, "2.9"));
    ASSERT_NO_FATAL_FAILURE(type(9, loanRow, ("6 " + y0).c_str()));
    ASSERT_NO_FATAL_FAILURE(type(10, loanRow, ("6 " + std::to_string(an0 + 1)).c_str()));
    ASSERT_NO_FATAL_FAILURE(click(2, loanRow));
    radio(loanPalette->RGTypeRemb, 1)->click();   // constant capital
    radio(loanPalette->RGFrequence, 1)->click();  // half-yearly
    radio(loanPalette->RGEP, 1)->click();         // private
    loanPalette->BtBnOk->click();
    EXPECT_EQ(entry->Grille0.Cells(8, loanRow), "VS");
    EXPECT_EQ(entry->Grille0.Cells(11, loanRow), "P");
    // "Voir": the row is checked and read into its loan, whose schedule shows.
    ASSERT_NO_FATAL_FAILURE(click(2, loanRow));
    ASSERT_TRUE(entry->BtBnVoir->isEnabled());
    entry->BtBnVoir->click();
    auto* schedule = window<TForme01Frm>();
    ASSERT_TRUE(schedule->isVisible());
    EXPECT_EQ(schedule->TypeEcheancier, "lt");
    EXPECT_EQ(tarvel::qt::fromQString(schedule->windowTitle()).text, cp("Prêt hangar"));
    {
        // Realised in June of the first year: half a year's interest at 2.9 % on 60 000;
        // then 23 half-yearly shares of capital from the next June.
        const tarvel::output::OutputTable& t = schedule->table();
        EXPECT_EQ(t.cell(0, 1), std::to_string(an0 - 1));
        ASSERT_EQ(t.cell(0, 2), y0);
        EXPECT_EQ(t.cell(3, 2), "870");
        EXPECT_EQ(t.cell(4, 2), "60 000");
        ASSERT_EQ(t.cell(0, 3), std::to_string(an0 + 1));
        EXPECT_EQ(t.cell(2, 3), "5 217");
        EXPECT_EQ(t.cell(4, 3), "54 783");
    }
    schedule->hide();

    // A fixed asset, depreciated on the straight line from the palette; it takes the
    // reduced VAT rate.
    ASSERT_NO_FATAL_FAILURE(menu("Inventaire"));
    EXPECT_FALSE(loanPalette->isVisible());
    auto* assetPalette = window<TTypeAmorFrm>();
    ASSERT_TRUE(assetPalette->isVisible());
    const int assetRow = firstEmptyRow();
    ASSERT_NO_FATAL_FAILURE(type(2, assetRow, "Pulvérisateur"));
    ASSERT_NO_FATAL_FAILURE(type(3, assetRow, "35000"));
    ASSERT_NO_FATAL_FAILURE(type(4, assetRow, ("9 " + y0).c_str()));
    ASSERT_NO_FATAL_FAILURE(type(6, assetRow, "8"));
    ASSERT_NO_FATAL_FAILURE(click(2, assetRow));
    radio(assetPalette->RGAmor, 1)->click();
    assetPalette->BtBnOk->click();
    EXPECT_EQ(entry->Grille0.Cells(5, assetRow), "L");
    // Its VAT rate, the reduced one, from the list that "Données" opens on the rates.
    ASSERT_NO_FATAL_FAILURE(click(7, assetRow));
    ASSERT_TRUE(entry->BtDonnees->isEnabled());
    entry->BtDonnees->click();
    auto* rates = window<TLBChoixFrm>();
    ASSERT_TRUE(rates->isVisible());
    int reducedEntry = -1;
    for (int i = 0; i < rates->LB.Count(); ++i)
        if (rates->LB.text(i) == cp("Réduit")) reducedEntry = i;
    ASSERT_GE(reducedEntry, 0);
    rates->LB.userSelect(reducedEntry);
    EXPECT_EQ(entry->Grille0.Cells(7, assetRow), cp("Réduit"));
    entry->BtDonnees->click();
    EXPECT_FALSE(rates->isVisible());

    // The overdraft of the second year.
    ASSERT_NO_FATAL_FAILURE(menu("Occc"));
    EXPECT_FALSE(assetPalette->isVisible());
    ASSERT_NO_FATAL_FAILURE(type(1, 2, "35000"));
    ASSERT_NO_FATAL_FAILURE(type(2, 2, "40"));
    ASSERT_NO_FATAL_FAILURE(type(3, 2, "5.5"));
    EXPECT_EQ(entry->Grille0.Cells(4, 2), "770");

    // Barley in store before the first year, at its cost price.
    ASSERT_NO_FATAL_FAILURE(menu("StockInitial"));
    const int stockRow = firstEmptyRow();
    ASSERT_NO_FATAL_FAILURE(pick(2, stockRow, "Orge"));
    ASSERT_FALSE(entry->Grille0.Cells(2, stockRow + 1).empty());  // its cost-price row
    ASSERT_NO_FATAL_FAILURE(type(12, stockRow, "60"));
    ASSERT_NO_FATAL_FAILURE(type(12, stockRow + 1, "140.5"));

    // Half the barley kept each year.
    ASSERT_NO_FATAL_FAILURE(menu("PolitiqueStockage1"));
    const int policyRow = firstEmptyRow(1);
    ASSERT_NO_FATAL_FAILURE(pick(1, policyRow, "Orge"));
    ASSERT_NO_FATAL_FAILURE(type(4, policyRow, "50"));
    ASSERT_NO_FATAL_FAILURE(type(5, policyRow, "100"));
    ASSERT_NO_FATAL_FAILURE(type(6, policyRow, "103"));
    ASSERT_NO_FATAL_FAILURE(type(7, policyRow, "2"));

    entry->BtBnStocker->click();
    EXPECT_FALSE(entry->LabelModifie->isVisible());
    // The picker left open goes with the window.
    ASSERT_NO_FATAL_FAILURE(click(1, policyRow + 1));
    entry->BtDonnees->click();
    ASSERT_TRUE(picker->isVisible());
    dialogs.then(Answer::Yes);  // "Quitter cet agriculteur ?"
    entry->BoutFermer->click();
    EXPECT_FALSE(entry->isVisible());
    EXPECT_FALSE(picker->isVisible());
    for (QWidget* palette : std::initializer_list<QWidget*>{loanPalette, assetPalette, window<TTypeEmpCTFrm>(),
                                                            window<TTypePlactFrm>()})
        EXPECT_FALSE(palette->isVisible()) << palette->objectName().toStdString();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, cp("Quitter cet agriculteur ?"));

    ASSERT_NO_FATAL_FAILURE(quitAndReopen());
    // The file keeps the farm last opened: the dashboard's current-farm button opens it.
    ScriptedDialogs again;
    MainForm->BtAgriEnCoursClick();
    ASSERT_TRUE(entry->isVisible());
    CL_Agriculteur* f = entry->farm();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Nom, cp("Ferme du Moulin"));

    CL_Valeur* barley = nullptr;
    for (CL_Valeur* v : f->Assolement)
        if (v->Atelier && v->Atelier->Nom == cp("Orge d'hiver")) barley = v;
    ASSERT_NE(barley, nullptr);
    EXPECT_FLOAT_EQ(barley->Valeur[0], 45);
    EXPECT_FLOAT_EQ(barley->Valeur[1], 38.5f);
    EXPECT_FLOAT_EQ(barley->Valeur[2], 40);

    ASSERT_EQ(f->LesPerennes.Nbelt, 2);
    CL_Verger* orchard = f->LesPerennes[1];
    ASSERT_NE(orchard->Atelier, nullptr);
    EXPECT_EQ(orchard->Atelier->Nom, "Pommes de table");
    ASSERT_NE(orchard->Espece, nullptr);
    EXPECT_EQ(orchard->Espece->Nom, "Pommier");
    EXPECT_FLOAT_EQ(orchard->Surface, 2.5f);
    EXPECT_EQ(orchard->AnPlant, an0);
    EXPECT_EQ(orchard->AnArr, an0 + 25);

    CL_Formule* straw = nullptr;
    for (CL_Formule* p : f->LesProduits)
        if (p->Item && p->Item->Nom == "Paille") straw = p;
    ASSERT_NE(straw, nullptr);
    // The file keeps a formula compiled: the window shows it printed back, in the
    // printer's spacing and decimals.
    ASSERT_NO_FATAL_FAILURE(menu("PRODUITS"));
    int shownRow = -1;
    for (int r = 1; r < entry->Grille0.RowCount(); ++r)
        if (entry->Grille0.Cells(2, r) == "Paille") shownRow = r;
    ASSERT_GT(shownRow, 0);
    for (int y = 0; y < 10; ++y) {
        SCOPED_TRACE(y);
        ASSERT_NE(straw->Prog[y], nullptr);
        EXPECT_FLOAT_EQ(straw->Valeur[y], y == 2 ? 12000 : 10500);
        ASSERT_NO_FATAL_FAILURE(click(4 + y, shownRow));
        EXPECT_EQ(entry->Memo->toPlainText().toStdString(),
                  y == 2 ? " 80.00  *  2.50  *  60.00" : " 70.00  *  2.50  *  60.00");
        EXPECT_EQ(entry->Grille0.Cells(4 + y, shownRow), y == 2 ? "12 000" : "10 500");
    }
    EXPECT_FALSE(entry->LabelModifie->isVisible());

    CL_EmpLT* loan = named(f->LesEmpruntsLT, cp("Prêt hangar"));
    ASSERT_NE(loan, nullptr);
    EXPECT_FLOAT_EQ(loan->Montant, 60000);
    EXPECT_EQ(loan->Duree, 12);
    EXPECT_FLOAT_EQ(loan->Taux, 2.9f);
    EXPECT_EQ(loan->Duree2, 0);
    EXPECT_EQ(loan->Type, "VS");
    EXPECT_EQ(loan->AReal, an0);
    EXPECT_EQ(loan->MReal, 6);
    EXPECT_EQ(loan->ARemb, an0 + 1);
    EXPECT_EQ(loan->MRemb, 6);
    EXPECT_EQ(loan->Pour, 'P');
    ASSERT_NE(named(f->LesEmpruntsLT, cp("Prêt tracteur")), nullptr);

    CL_Immo* sprayer = named(f->LesMateriels, cp("Pulvérisateur"));
    ASSERT_NE(sprayer, nullptr);
    EXPECT_FLOAT_EQ(sprayer->ValAchat, 35000);
    EXPECT_EQ(sprayer->AAchat, an0);
    EXPECT_EQ(sprayer->MAchat, 9);
    EXPECT_EQ(sprayer->TypeAmor, 'L');
    EXPECT_EQ(sprayer->Duree, 8);
    EXPECT_FLOAT_EQ(sprayer->ValVente, 0);
    ASSERT_NE(sprayer->Tva, nullptr);
    EXPECT_EQ(sprayer->Tva->Nom, cp("Réduit"));
    EXPECT_FLOAT_EQ(sprayer->Tva->Taux, 5.5f);

    ASSERT_EQ(f->LesOccc.Nbelt, 10);
    EXPECT_FLOAT_EQ(f->LesOccc[1]->Montant, 35000);
    EXPECT_FLOAT_EQ(f->LesOccc[1]->Pcent, 40);
    EXPECT_FLOAT_EQ(f->LesOccc[1]->Taux, 5.5f);
    EXPECT_FLOAT_EQ(f->LesOccc[1]->Frais, 770);
    EXPECT_FLOAT_EQ(f->LesOccc[0]->Montant, 20000);

    // After the demo's wheat and rapeseed.
    ASSERT_EQ(f->LesStocks.Nbelt, 3);
    CL_StockIni* barleyStock = f->LesStocks[2];
    ASSERT_NE(barleyStock->Item, nullptr);
    EXPECT_EQ(barleyStock->Item->Nom, "Orge");
    for (int y = 0; y < 10; ++y) {
        SCOPED_TRACE(y);
        EXPECT_FLOAT_EQ(barleyStock->quantite[y], y == 9 ? 60 : 0);
        EXPECT_FLOAT_EQ(barleyStock->prixRevient[y], y == 9 ? 140.5f : 0);
    }
    EXPECT_FLOAT_EQ(f->LesStocks[0]->quantite[9], 120);

    ASSERT_EQ(f->LesPolitiquesStockage.Nbelt, 2);
    CL_PolStock* policy = f->LesPolitiquesStockage[1];
    ASSERT_NE(policy->Item, nullptr);
    EXPECT_EQ(policy->Item->Nom, "Orge");
    EXPECT_FLOAT_EQ(policy->PcentStock, 50);
    EXPECT_FLOAT_EQ(policy->MaxiStockable, 100);
    EXPECT_FLOAT_EQ(policy->Prix, 103);
    EXPECT_FLOAT_EQ(policy->PcentDecote, 2);
}

// The demonstration farm opened from the dashboard's farm list shows each of its
// sections without a message, unchanged, with the rows the demonstration gives it.
// (The past values come from the dictionary, which holds none here.)
TEST_F(DemoSession, TheDemonstrationFarmShowsEverySectionWithoutAMessage) {
    ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(openFarm(cp("Ferme du Moulin")));
    const std::string y0 = std::to_string(entry->farm()->DefSim->An_0);
    struct Shown {
        const char* item;
        int section;
        int col, row;        // a cell the demonstration fills, or -1
        std::string text;
    };
    const Shown sections[] = {
        {"Assolement", section::Crops, 2, 1, cp("Blé tendre")},
        {"Perennes", section::Perennials, 2, 1, "Pommes de table"},
        {"Animaux", section::Animals, -1, -1, {}},
        {"Vivriers", section::Pluriannuals, -1, -1, {}},
        {"VARIABLES", section::Variables, -1, -1, {}},
        {"PRODUITS", section::Products, 2, 4, "Pommes"},
        {"ChargesOpe1", section::Charges, 2, 4, "Plateaux"},
        {"Structure1", section::StructureCharges, -1, -1, {}},
        {"Produits1", section::MiscReceipts, -1, -1, {}},
        {"ChargesDivers", section::MiscExpenses, -1, -1, {}},
        {"Negatives", section::NegativeExternalities, -1, -1, {}},
        {"Positives", section::PositiveExternalities, -1, -1, {}},
        {"Inventaire", section::Assets, 2, 3, "Moissonneuse"},
        {"PetitMatriel", section::SmallEquipment, 2, 1, y0},
        {"InvSommaire", section::AssetSummary, -1, -1, {}},
        {"LongTerme", section::LongLoans, 8, 1, "CA"},
        {"CourtTerme", section::ShortLoans, 2, 1, "Avance de campagne"},
        {"Occc", section::Overdrafts, 4, 10, "300"},
        {"Subvention", section::Subsidies, 2, 1, cp("Aide à la plantation")},
        {"Placement", section::Placements, 2, 1, cp("Compte à terme")},
        {"Sommaire", section::FinanceSummary, -1, -1, {}},
        {"Recettes", section::FamilyReceipts, -1, -1, {}},
        {"Depenses", section::FamilyExpenses, -1, -1, {}},
        {"PolitiqueStockage1", section::StockPolicies, 4, 1, "30"},
        {"StockInitial", section::InitialStocks, 12, 2, "155.00"},
        {"Creances1", section::Receivables, -1, -1, {}},
        {"Dettes1", section::Debts, -1, -1, {}},
    };
    // Both farms of the demonstration: the dairy farm's sections, mostly empty, too.
    for (const std::string& name : {cp("Ferme du Moulin"), cp("GAEC des Prés")}) {
        SCOPED_TRACE(name);
        const bool cereals = name == cp("Ferme du Moulin");
        if (!cereals) { ASSERT_NO_FATAL_FAILURE(openFarm(name)); }
        for (const Shown& s : sections) {
            SCOPED_TRACE(s.item);
            ASSERT_NO_FATAL_FAILURE(menu(s.item));
            EXPECT_EQ(entry->section(), s.section);
            EXPECT_TRUE(entry->Grille0View->isVisible());
            EXPECT_FALSE(entry->LabelModifie->isVisible());
            if (cereals && s.col >= 0) { EXPECT_EQ(entry->Grille0.Cells(s.col, s.row), s.text); }
        }
        EXPECT_TRUE(dialogs.shown.empty());
        dialogs.then(Answer::Yes);
        EXPECT_TRUE(entry->close());
        dialogs.shown.clear();
    }
}

// The farm list comes to the front while the farm window holds edits: they are
// stored as leaving their section would, or kept on screen when their rows are refused.
TEST_F(DemoSession, EditsOfTheFarmWindowSurviveAVisitToTheFarmList) {
    ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(openFarm(cp("Ferme du Moulin")));
    CL_Agriculteur* farm = entry->farm();
    auto* list = window<TGereAgriFrm>();
    auto visitList = [&] {
        QApplication::setActiveWindow(list);
        QApplication::processEvents();
        ASSERT_TRUE(list->isActiveWindow());
        QApplication::setActiveWindow(entry);
        QApplication::processEvents();
        ASSERT_TRUE(entry->isActiveWindow());
    };
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    ASSERT_NO_FATAL_FAILURE(type(4, 2, "45"));
    ASSERT_TRUE(entry->LabelModifie->isVisible());
    ASSERT_NO_FATAL_FAILURE(visitList());
    EXPECT_FLOAT_EQ(farm->Assolement[1]->Valeur[0], 45);
    EXPECT_FALSE(entry->LabelModifie->isVisible());

    // An area without a crop: the row is refused, the edit stays where it was typed.
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    ASSERT_NO_FATAL_FAILURE(type(4, 4, "7"));
    ASSERT_NO_FATAL_FAILURE(visitList());
    EXPECT_EQ(entry->section(), section::Crops);
    EXPECT_EQ(entry->Grille0.Cells(4, 4), "7.00");
    EXPECT_TRUE(entry->LabelModifie->isVisible());
    EXPECT_FALSE(tarvel::errorLog().empty());
    EXPECT_TRUE(dialogs.shown.empty());

    // Mended, the row goes; the list's next visit lets the window start afresh.
    ASSERT_NO_FATAL_FAILURE(click(4, 4));
    grid_input::key(*entry->Grille0View, Qt::Key_Delete);
    ASSERT_NO_FATAL_FAILURE(type(4, 4, ""));
    ASSERT_NO_FATAL_FAILURE(visitList());
    EXPECT_EQ(entry->section(), section::None);
    EXPECT_FALSE(entry->LabelModifie->isVisible());
    EXPECT_EQ(farm->Assolement.Nbelt, 3);
}

// Quitting the program while the farm window holds edits says they would be lost;
// no keeps them, to be stored.
TEST_F(DemoSession, QuittingWithEditsInTheFarmWindowWarnsOfTheirLoss) {
    ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(openFarm(cp("Ferme du Moulin")));
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    ASSERT_NO_FATAL_FAILURE(type(4, 2, "45"));
    dialogs.then(Answer::No);
    EXPECT_FALSE(MainForm->close());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, cp("Des modifications ne sont pas stockées : elles seront perdues.\n\n"
                                        "Voulez-vous quitter Tarvel ?"));
    EXPECT_TRUE(entry->LabelModifie->isVisible());
    entry->BtBnStocker->click();
    dialogs.then(Answer::Yes);
    EXPECT_TRUE(MainForm->close());
    EXPECT_EQ(dialogs.shown[1].text, cp("Voulez-vous quitter Tarvel ?"));
}

// What the window shows of its section in the language loaded: the grid's title row
// and the labels of its fixed rows, the section's captions and its buttons.
struct SectionTexts {
    std::vector<std::string> titles, rowLabels;
    QString label, caption, data, dico;
    bool operator==(const SectionTexts&) const = default;
};

SectionTexts sectionTexts(const TAgriSaisieFrm& entry) {
    SectionTexts t;
    const tarvel::platform::GridModel& g = entry.Grille0;
    for (int c = 0; c < g.ColCount(); ++c) t.titles.push_back(g.Cells(c, 0));
    for (int r = 1; r < g.RowCount(); ++r) t.rowLabels.push_back(g.Cells(2, r));
    t.label = entry.LabSais->text();
    t.caption = entry.LabEnCours->text();
    t.data = entry.BtDonnees->text();
    t.dico = entry.BtDico->text();
    return t;
}

// A language changed while a section is open retitles it at once, as opening it in
// that language would show it; what was typed stays, "Modifié !" with it.
TEST_F(DemoSession, TheSectionShownFollowsALiveChangeOfLanguage) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    auto choose = [](int language) {
        MainForm->CBLangue->setCurrentIndex(language);
        MainForm->CBLangueChange(language);
        QApplication::processEvents();
    };
    ASSERT_NO_FATAL_FAILURE(openFarm(cp("Ferme du Moulin")));
    // Years and names, formulas, loans, and a summary with its fixed rows.
    for (const char* section : {"Assolement", "PRODUITS", "LongTerme", "Sommaire"}) {
        SCOPED_TRACE(section);
        choose(0);
        ASSERT_NO_FATAL_FAILURE(menu(section));
        const SectionTexts french = sectionTexts(*entry);
        choose(1);
        const SectionTexts live = sectionTexts(*entry);
        ASSERT_NO_FATAL_FAILURE(menu(section));
        const SectionTexts english = sectionTexts(*entry);
        EXPECT_NE(english.titles, french.titles);
        EXPECT_EQ(live.titles, english.titles);
        EXPECT_EQ(live.rowLabels, english.rowLabels);
        EXPECT_EQ(live.label, english.label);
        EXPECT_EQ(live.caption, english.caption);
        EXPECT_EQ(live.data, english.data);
        EXPECT_EQ(live.dico, english.dico);
    }
    // A value typed and not stored stays through the change, shown as modified.
    choose(0);
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    ASSERT_NO_FATAL_FAILURE(type(4, 2, "45"));
    ASSERT_TRUE(entry->LabelModifie->isVisible());
    choose(1);
    EXPECT_EQ(entry->Grille0.Cells(4, 2), "45.00");
    EXPECT_TRUE(entry->LabelModifie->isVisible());
    EXPECT_EQ(entry->Grille0.Cells(2, 0), Trad->Message("AgriSaisieFrm", "L_Nom"));
    entry->BtBnStocker->click();
    EXPECT_FLOAT_EQ(entry->farm()->Assolement[1]->Valeur[0], 45);
}

// Every section of the demonstration farm shown, a value of it typed again in
// another form, and stored: the file the program writes when it quits holds what
// it read, byte for byte. The
// first opening completes the farm's formula rows from its activities, and the
// summary sections make their empty lines when first shown: the file written
// after them is the reference.
TEST_F(DemoSession, StoringEverySectionUnchangedLeavesTheFileAsItWas) {
    auto bytes = [](const std::string& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The numbering of a set's farm lines goes on at each reading (the file stores
    // no line numbers): it is put back to what the reference was written with.
    std::string reference;
    int setLines = 0;
    {
        ScriptedDialogs dialogs;
        ASSERT_NO_FATAL_FAILURE(openFarm(cp("Ferme du Moulin")));
        ASSERT_NO_FATAL_FAILURE(menu("InvSommaire"));
        ASSERT_NO_FATAL_FAILURE(menu("Sommaire"));
        dialogs.then(Answer::Yes);
        EXPECT_TRUE(entry->close());
        ASSERT_EQ(V_Ensemble.Nbelt, 1);
        setLines = V_Ensemble[0]->LesAgriEff.NoX;
        ASSERT_NO_FATAL_FAILURE(quitAndReopen());
        reference = bytes(file);
    }
    ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(openFarm(cp("Ferme du Moulin")));
    // A value typed again in another form: the section is stored, its rows read back.
    struct Retyped {
        const char* item;
        int col, row;
        const char* text;
    };
    const Retyped sections[] = {
        {"Assolement", 4, 1, "70"},      {"Perennes", 4, 1, "4"},          {"Animaux", -1, -1, nullptr},
        {"Vivriers", -1, -1, nullptr},   {"VARIABLES", -1, -1, nullptr},   {"PRODUITS", -1, -1, nullptr},
        {"ChargesOpe1", -1, -1, nullptr}, {"Structure1", -1, -1, nullptr}, {"Produits1", -1, -1, nullptr},
        {"ChargesDivers", -1, -1, nullptr}, {"Negatives", -1, -1, nullptr}, {"Positives", -1, -1, nullptr},
        {"Inventaire", 3, 1, "110000.0"}, {"PetitMatriel", -1, -1, nullptr}, {"InvSommaire", -1, -1, nullptr},
        {"LongTerme", 5, 1, "3.2"},      {"CourtTerme", 3, 1, "25000.0"},  {"Occc", 3, 1, "6"},
        {"Subvention", 3, 1, "12000.0"}, {"Placement", 4, 1, "2.5"},       {"Sommaire", -1, -1, nullptr},
        {"Recettes", -1, -1, nullptr},   {"Depenses", -1, -1, nullptr},    {"PolitiqueStockage1", 4, 1, "30.0"},
        {"StockInitial", 12, 2, "155"},  {"Creances1", -1, -1, nullptr},   {"Dettes1", -1, -1, nullptr},
    };
    for (const Retyped& r : sections) {
        SCOPED_TRACE(r.item);
        ASSERT_NO_FATAL_FAILURE(menu(r.item));
        if (r.text) {
            ASSERT_NO_FATAL_FAILURE(type(r.col, r.row, r.text));
            EXPECT_TRUE(entry->LabelModifie->isVisible());
        }
        entry->BtBnStocker->click();
        EXPECT_FALSE(entry->LabelModifie->isVisible());
    }
    dialogs.then(Answer::Yes).then(Answer::Yes);
    EXPECT_TRUE(entry->close());
    V_Ensemble[0]->LesAgriEff.NoX = setLines;
    EXPECT_TRUE(MainForm->close());
    EXPECT_TRUE(bytes(file) == reference);
}


// "Voir" on financial rows typed through the farm window: each schedule as the
// economist works it out by hand (months count from January, the demonstration's
// opening month).
TEST_F(DemoSession, VoirShowsEachScheduleAsWorkedOutByHand) {
    ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(openFarm(cp("Ferme du Moulin")));
    const int an0 = entry->farm()->DefSim->An_0;
    auto date = [&](int month, int year) { return std::to_string(month) + " " + std::to_string(an0 + year); };
    struct Palette {
        QGroupBox* group;
        int index;
    };
    struct Line {
        int year;  // -1: the opening balance; 10: the loan's total
        std::vector<std::string> cells;
    };
    struct Case {
        const char* name;
        const char* item;
        const char* kind;
        std::vector<std::pair<int, std::string>> typed;
        std::vector<Palette> palette;
        std::vector<Line> expected;  // the rows not listed show no amount
    };
    auto* lt = window<TTypeEmpLTFrm>();
    auto* ct = window<TTypeEmpCTFrm>();
    auto* pl = window<TTypePlactFrm>();
    auto* am = window<TTypeAmorFrm>();
    const Case cases[] = {
        // 10 000 at 5 % over 5 years, yearly annuity 2 309.75 from the next January.
        {"Annuites", "LongTerme", "lt",
         {{3, "10000"}, {4, "5"}, {5, "5"}, {9, date(1, 0)}, {10, date(1, 1)}},
         {{lt->RGTypeRemb, 0}, {lt->RGFrequence, 0}},
         {{-1, {"", "", "", ""}},
          {0, {"", "", "", "10 000"}},
          {1, {"2 310", "1 810", "500", "8 190"}},
          {2, {"2 310", "1 900", "410", "6 290"}},
          {3, {"2 310", "1 995", "315", "4 295"}},
          {4, {"2 310", "2 095", "215", "2 200"}},
          {5, {"2 310", "2 200", "110", ""}},
          {10, {"11 549", "10 000", "1 549", ""}}}},
        // 12 000 at 4 % over 3 years, quarterly from June: 12 payments of 1 066.19; the
        // first charges the interest of three months only.
        {"Trimestres", "LongTerme", "lt",
         {{3, "12000"}, {4, "3"}, {5, "4"}, {9, date(3, 0)}, {10, date(6, 0)}},
         {{lt->RGTypeRemb, 0}, {lt->RGFrequence, 2}},
         {{0, {"3 199", "2 867", "332", "9 133"}},
          {1, {"4 265", "3 958", "306", "5 175"}},
          {2, {"4 265", "4 119", "146", "1 056"}},
          {3, {"1 066", "1 056", "11", ""}},
          {10, {"12 794", "12 000", "794", ""}}}},
        // Two years at 5 %, then two at 10 % on what is left.
        {"Deux taux", "LongTerme", "lt",
         {{3, "10000"}, {4, "2"}, {5, "5"}, {6, "2"}, {7, "10"}, {9, date(1, 0)}, {10, date(1, 1)}},
         {{lt->RGTypeRemb, 0}, {lt->RGFrequence, 0}},
         {{0, {"", "", "", "10 000"}},
          {1, {"2 820", "2 320", "500", "7 680"}},
          {2, {"2 820", "2 436", "384", "5 244"}},
          {3, {"3 021", "2 497", "524", "2 747"}},
          {4, {"3 021", "2 747", "275", ""}},
          {10, {"11 683", "10 000", "1 683", ""}}}},
        // Two years deferred, their interest added to the debt, then 8 annuities.
        {"Differe", "LongTerme", "lt",
         {{3, "10000"}, {4, "10"}, {5, "5"}, {9, date(1, 0)}, {10, date(1, 3)}},
         {{lt->RGTypeRemb, 2}, {lt->RGFrequence, 3}},
         {{0, {"", "", "", "10 000"}},
          {1, {"", "", "500", "10 500"}},
          {2, {"", "", "525", "11 025"}},
          {3, {"1 706", "1 155", "551", "9 870"}},
          {4, {"1 706", "1 212", "494", "8 658"}},
          {5, {"1 706", "1 273", "433", "7 385"}},
          {6, {"1 706", "1 337", "369", "6 049"}},
          {7, {"1 706", "1 403", "302", "4 645"}},
          {8, {"1 706", "1 474", "232", "3 172"}},
          {9, {"1 706", "1 547", "159", "1 625"}},
          {10, {"13 646", "10 000", "3 646", ""}}}},
        // Constant capital, monthly: 24 shares of 500 from February at 1 % a month.
        {"Mensuel", "LongTerme", "lt",
         {{3, "12000"}, {4, "2"}, {5, "12"}, {9, date(1, 0)}, {10, date(2, 0)}},
         {{lt->RGTypeRemb, 1}, {lt->RGFrequence, 3}},
         {{0, {"6 545", "5 500", "1 045", "6 500"}},
          {1, {"6 450", "6 000", "450", "500"}},
          {2, {"505", "500", "5", ""}},
          {10, {"13 500", "12 000", "1 500", ""}}}},
        // 20 000 at 6 % for 18 months, the interest paid in advance: 18 200 received,
        // 20 000 owed until repaid.
        {"Avance", "CourtTerme", "ct",
         {{3, "20000"}, {4, "6"}, {6, date(4, 0)}, {7, date(10, 1)}},
         {{ct->RGInteret, 1}},
         {{0, {"18 200", "", "1 800", "20 000"}}, {1, {"", "20 000", "", ""}}}},
        // The same with its interest paid at the repayment.
        {"Campagne", "CourtTerme", "ct",
         {{3, "20000"}, {4, "6"}, {6, date(4, 0)}, {7, date(10, 1)}},
         {{ct->RGInteret, 0}},
         {{0, {"20 000", "", "", "20 000"}}, {1, {"", "20 000", "1 800", ""}}}},
        // 12 000 written back over 6 years from April: 9 months' share first.
        {"Aide", "Subvention", "sub",
         {{3, "12000"}, {4, date(4, 0)}, {5, "6"}},
         {},
         {{0, {"1 500", "10 500"}},
          {1, {"2 000", "8 500"}},
          {2, {"2 000", "6 500"}},
          {3, {"2 000", "4 500"}},
          {4, {"2 000", "2 500"}},
          {5, {"2 000", "500"}},
          {6, {"500", ""}}}},
        // 10 000 at 3 % for three years, the interest added to the capital.
        {"Livret", "Placement", "plact",
         {{3, "10000"}, {4, "3"}, {6, date(5, 0)}, {7, date(5, 3)}},
         {{pl->RGInteret, 1}},
         {{0, {"10 000", "", "", "10 000"}},
          {1, {"", "300", "", "10 300"}},
          {2, {"", "309", "", "10 609"}},
          {3, {"", "318", "10 927", ""}}}},
        // Declining balance over 5 years (rate 40 %), linear once below 2 000 a year.
        {"Semoir", "Inventaire", "immo",
         {{3, "10000"}, {4, date(1, 0)}, {6, "5"}},
         {{am->RGAmor, 0}},
         {{0, {"4 000", "6 000"}},
          {1, {"2 400", "3 600"}},
          {2, {"1 200", "2 400"}},
          {3, {"1 200", "1 200"}},
          {4, {"1 200", ""}}}},
        // Linear over 4 years from July, sold in April of the third year.
        {"Herse", "Inventaire", "immo",
         {{3, "8000"}, {4, date(7, 0)}, {6, "4"}, {8, "3000"}, {9, date(4, 2)}},
         {{am->RGAmor, 1}},
         {{0, {"1 000", "7 000"}}, {1, {"2 000", "5 000"}}, {2, {"500", ""}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(menu(c.item));
        const int row = firstEmptyRow();
        ASSERT_GT(row, 0);
        ASSERT_NO_FATAL_FAILURE(type(2, row, c.name));
        for (const auto& [col, text] : c.typed) ASSERT_NO_FATAL_FAILURE(type(col, row, text.c_str()));
        ASSERT_NO_FATAL_FAILURE(click(2, row));
        if (!c.palette.empty()) {
            for (const Palette& p : c.palette) radio(p.group, p.index)->click();
            if (QWidget* w = c.palette[0].group->window(); w == am) am->BtBnOk->click();
            else if (w == lt) lt->BtBnOk->click();
            else if (w == ct) ct->BtBnOk->click();
            else pl->BtBnOk->click();
        }
        entry->BtBnVoir->click();
        auto* schedule = window<TForme01Frm>();
        ASSERT_TRUE(schedule->isVisible());
        EXPECT_EQ(schedule->TypeEcheancier, c.kind);
        const tarvel::output::OutputTable& t = schedule->table();
        for (int y = -1; y <= (std::string(c.kind) == "lt" ? 10 : 9); ++y) {
            SCOPED_TRACE(y);
            const int r = y + 2;
            if (y < 10) { EXPECT_EQ(t.cell(0, r), std::to_string(an0 + y)); }
            else EXPECT_NE(t.cell(0, r), "");
            std::vector<std::string> shown;
            for (int col = 1; col <= (int)(std::string(c.kind) == "sub" || std::string(c.kind) == "immo" ? 2 : 4); ++col)
                shown.push_back(t.cell(col, r));
            std::vector<std::string> want(shown.size());
            for (const Line& l : c.expected)
                if (l.year == y) want = l.cells;
            EXPECT_EQ(shown, want);
        }
        schedule->hide();
        entry->BtBnStocker->click();
    }
    EXPECT_TRUE(dialogs.shown.empty());
}


// Another farm opened from the list while the first one's window holds edits: they
// are kept, and the first farm shows them when it comes back.
TEST_F(DemoSession, EditsSurviveOpeningAnotherFarmFromTheList) {
    ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(openFarm(cp("Ferme du Moulin")));
    CL_Agriculteur* moulin = entry->farm();
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    ASSERT_NO_FATAL_FAILURE(type(4, 2, "45"));
    ASSERT_TRUE(entry->LabelModifie->isVisible());
    ASSERT_NO_FATAL_FAILURE(openFarm(cp("GAEC des Prés")));
    EXPECT_FALSE(entry->LabelModifie->isVisible());
    EXPECT_FLOAT_EQ(moulin->Assolement[1]->Valeur[0], 45);
    ASSERT_NO_FATAL_FAILURE(openFarm(cp("Ferme du Moulin")));
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    EXPECT_EQ(entry->Grille0.Cells(4, 2), "45.00");
    for (const auto& d : dialogs.shown) ADD_FAILURE() << "asked: " << d.text;
}

// Copy down of a crop's area in the real window: the rows below take it, the row
// above does not.
TEST_F(DemoSession, CopyDownAndRightInTheCropSection) {
    ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(openFarm(cp("Ferme du Moulin")));
    CL_Agriculteur* f = entry->farm();
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    const std::string above = entry->Grille0.Cells(5, 1);
    ASSERT_NO_FATAL_FAILURE(type(5, 2, "33"));
    ASSERT_NO_FATAL_FAILURE(click(5, 2));
    ASSERT_TRUE(entry->BtReportBas->isEnabled());
    entry->BtReportBas->click();
    EXPECT_EQ(entry->Grille0.Cells(5, 1), above);
    EXPECT_EQ(entry->Grille0.Cells(5, 2), "33.00");
    EXPECT_EQ(entry->Grille0.Cells(5, 3), "33.00");
    EXPECT_EQ(entry->Grille0.Cells(5, 4), "");  // no crop there
    ASSERT_NO_FATAL_FAILURE(click(5, 3));
    ASSERT_TRUE(entry->BtReportDroit->isEnabled());
    entry->BtReportDroit->click();
    for (int c = 5; c <= 13; ++c) EXPECT_EQ(entry->Grille0.Cells(c, 3), "33.00") << c;
    EXPECT_TRUE(entry->LabelModifie->isVisible());
    entry->BtBnStocker->click();
    EXPECT_FLOAT_EQ(f->Assolement[1]->Valeur[1], 33);
    for (int y = 1; y < 10; ++y) EXPECT_FLOAT_EQ(f->Assolement[2]->Valeur[y], 33) << y;
    for (const auto& d : dialogs.shown) ADD_FAILURE() << "asked: " << d.text;
}


// "Voir" on new financial rows, then another section: each row is stored once, as
// typed, and the window says so.
TEST_F(DemoSession, RowsSeenWithVoirAreStoredOnceWhenTheSectionIsLeft) {
    ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(openFarm(cp("Ferme du Moulin")));
    CL_Agriculteur* f = entry->farm();
    const int an0 = f->DefSim->An_0;
    const int loans = f->LesEmpruntsLT.Nbelt, assets = f->LesMateriels.Nbelt;
    ASSERT_NO_FATAL_FAILURE(menu("LongTerme"));
    const int row = firstEmptyRow();
    ASSERT_NO_FATAL_FAILURE(type(2, row, "Silo"));
    ASSERT_NO_FATAL_FAILURE(type(3, row, "10000"));
    ASSERT_NO_FATAL_FAILURE(type(4, row, "5"));
    ASSERT_NO_FATAL_FAILURE(type(5, row, "5"));
    ASSERT_NO_FATAL_FAILURE(type(9, row, ("1 " + std::to_string(an0)).c_str()));
    ASSERT_NO_FATAL_FAILURE(type(10, row, ("1 " + std::to_string(an0 + 1)).c_str()));
    ASSERT_NO_FATAL_FAILURE(click(2, row));
    window<TTypeEmpLTFrm>()->BtBnOk->click();
    entry->BtBnVoir->click();
    ASSERT_TRUE(window<TForme01Frm>()->isVisible());
    window<TForme01Frm>()->hide();
    entry->BtBnVoir->click();  // twice
    window<TForme01Frm>()->hide();
    EXPECT_TRUE(entry->LabelModifie->isVisible());
    ASSERT_NO_FATAL_FAILURE(type(3, row, "12000"));  // changed after Voir
    ASSERT_NO_FATAL_FAILURE(menu("Inventaire"));
    EXPECT_EQ(f->LesEmpruntsLT.Nbelt, loans + 1);
    CL_EmpLT* silo = named(f->LesEmpruntsLT, "Silo");
    ASSERT_NE(silo, nullptr);
    EXPECT_FLOAT_EQ(silo->Montant, 12000);

    const int arow = firstEmptyRow();
    ASSERT_NO_FATAL_FAILURE(type(2, arow, "Cuve"));
    ASSERT_NO_FATAL_FAILURE(type(3, arow, "5000"));
    ASSERT_NO_FATAL_FAILURE(type(4, arow, ("1 " + std::to_string(an0)).c_str()));
    ASSERT_NO_FATAL_FAILURE(type(6, arow, "5"));
    ASSERT_NO_FATAL_FAILURE(click(2, arow));
    window<TTypeAmorFrm>()->BtBnOk->click();
    entry->BtBnVoir->click();
    ASSERT_TRUE(window<TForme01Frm>()->isVisible());
    window<TForme01Frm>()->hide();
    ASSERT_NO_FATAL_FAILURE(menu("LongTerme"));
    EXPECT_EQ(f->LesMateriels.Nbelt, assets + 1);
    EXPECT_EQ(f->LesEmpruntsLT.Nbelt, loans + 1);
    EXPECT_FALSE(entry->LabelModifie->isVisible());
    for (const auto& d : dialogs.shown) ADD_FAILURE() << "asked: " << d.text;
}


// Looking without changing: "Voir" on the rows the demonstration gives, the pickers
// opened and closed, cells clicked and left. "Modifié !" never shows, and storing
// leaves the farm's figures as they were.
TEST_F(DemoSession, LookingWithoutChangingShowsNoModification) {
    ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(openFarm(cp("Ferme du Moulin")));
    CL_Agriculteur* f = entry->farm();
    const float loanAmount = f->LesEmpruntsLT[0]->Montant;
    for (const char* item : {"LongTerme", "CourtTerme", "Subvention", "Placement", "Inventaire", "StockInitial",
                             "Occc", "Assolement", "PRODUITS"}) {
        SCOPED_TRACE(item);
        ASSERT_NO_FATAL_FAILURE(menu(item));
        ASSERT_NO_FATAL_FAILURE(click(entry->section() == section::Overdrafts ? 1 : 2, 1));
        if (entry->BtBnVoir->isEnabled()) {
            entry->BtBnVoir->click();
            if (auto* t = window<TForme01Frm>()) t->hide();
        }
        EXPECT_FALSE(entry->LabelModifie->isVisible()) << "after Voir";
        if (entry->BtDonnees->isEnabled()) {
            entry->BtDonnees->click();
            entry->BtDonnees->click();
        }
        EXPECT_FALSE(entry->LabelModifie->isVisible()) << "after Données";
        ASSERT_NO_FATAL_FAILURE(click(4, 1));
        grid_input::key(*entry->Grille0View, Qt::Key_Tab);
        EXPECT_FALSE(entry->LabelModifie->isVisible()) << "after a cell left";
    }
    EXPECT_FLOAT_EQ(f->LesEmpruntsLT[0]->Montant, loanAmount);
    for (const auto& d : dialogs.shown) ADD_FAILURE() << "asked: " << d.text;
}


// Another farm, which a set uses, deleted from the list while the farm window holds
// edits: the farm stays, said once; the window stays on its farm with its edits, which
// reach the file.
TEST_F(DemoSession, DeletingAnotherFarmKeepsTheEditsOfTheOpenOne) {
    ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(openFarm(cp("Ferme du Moulin")));
    CL_Agriculteur* moulin = entry->farm();
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    ASSERT_NO_FATAL_FAILURE(type(4, 2, "45"));
    MainForm->BtAutreAgriClick();
    auto* list = window<TGereAgriFrm>();
    int row = -1;
    for (int r = 1; r < list->GrilleAgri.RowCount(); ++r)
        if (list->GrilleAgri.Cells(0, r) == cp("GAEC des Prés")) row = r;
    ASSERT_GT(row, 0);
    tarvel::qt::GridView& view = *list->GrilleAgriView;
    QModelIndex index = view.tableModel()->index(row, 0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
    dialogs.then(Answer::Ok);
    list->BtSupprimer->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, cp("Cet élément est utilisé : il ne peut pas être supprimé"));
    int left = 0;
    for (CL_Agriculteur* a : V_Agriculteur) left += a && a->Nom == cp("GAEC des Prés");
    EXPECT_EQ(left, 1);
    EXPECT_EQ(entry->farm(), moulin);
    EXPECT_TRUE(entry->isVisible());
    QApplication::setActiveWindow(entry);
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    EXPECT_EQ(entry->Grille0.Cells(4, 2), "45.00");
    ASSERT_NO_FATAL_FAILURE(quitAndReopen());
    CL_Agriculteur* again = nullptr;
    for (CL_Agriculteur* a : V_Agriculteur)
        if (a->Nom == cp("Ferme du Moulin")) again = a;
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->Assolement[1]->Valeur[0], 45);
}


// A loan repaid before it is taken out: storing refuses it, the section stays and
// nothing reaches the farm; mended, it is stored once.
TEST_F(DemoSession, ARefusedLoanIsNotStoredUntilMended) {
    ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(openFarm(cp("Ferme du Moulin")));
    CL_Agriculteur* f = entry->farm();
    const int an0 = f->DefSim->An_0;
    const int loans = f->LesEmpruntsLT.Nbelt;
    ASSERT_NO_FATAL_FAILURE(menu("LongTerme"));
    const int row = firstEmptyRow();
    ASSERT_NO_FATAL_FAILURE(type(2, row, "Bâtiment"));
    ASSERT_NO_FATAL_FAILURE(type(3, row, "50000"));
    ASSERT_NO_FATAL_FAILURE(type(4, row, "15"));
    ASSERT_NO_FATAL_FAILURE(type(5, row, "3"));
    ASSERT_NO_FATAL_FAILURE(type(9, row, ("6 " + std::to_string(an0 + 1)).c_str()));
    ASSERT_NO_FATAL_FAILURE(type(10, row, ("6 " + std::to_string(an0)).c_str()));
    ASSERT_NO_FATAL_FAILURE(click(2, row));
    window<TTypeEmpLTFrm>()->BtBnOk->click();
    tarvel::errorLog().clear();
    entry->BtBnStocker->click();
    EXPECT_FALSE(tarvel::errorLog().empty());
    EXPECT_TRUE(entry->LabelModifie->isVisible());
    EXPECT_EQ(f->LesEmpruntsLT.Nbelt, loans);
    tarvel::errorLog().clear();
    QAction* subsidies = entry->menuItem("Subvention");
    subsidies->trigger();
    EXPECT_EQ(entry->section(), section::LongLoans);
    EXPECT_FALSE(tarvel::errorLog().empty());
    EXPECT_EQ(f->LesEmpruntsLT.Nbelt, loans);
    entry->BtBnVoir->click();
    EXPECT_FALSE(window<TForme01Frm>()->isVisible());
    EXPECT_EQ(f->LesEmpruntsLT.Nbelt, loans);

    ASSERT_NO_FATAL_FAILURE(type(10, row, ("6 " + std::to_string(an0 + 2)).c_str()));
    entry->BtBnStocker->click();
    EXPECT_FALSE(entry->LabelModifie->isVisible());
    ASSERT_EQ(f->LesEmpruntsLT.Nbelt, loans + 1);
    CL_EmpLT* loan = named(f->LesEmpruntsLT, cp("Bâtiment"));
    ASSERT_NE(loan, nullptr);
    EXPECT_EQ(loan->AReal, an0 + 1);
    EXPECT_EQ(loan->ARemb, an0 + 2);
    ASSERT_NO_FATAL_FAILURE(menu("Subvention"));
    EXPECT_EQ(f->LesEmpruntsLT.Nbelt, loans + 1);
}


// "Voir" with the palette's "Tous": the table of every fixed asset of the farm, the new
// one, once stored, with its yearly depreciation as worked out by hand, the total adding it.
TEST_F(DemoSession, VoirOnEveryAssetShowsTheNewOneAndTheTotal) {
    ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(openFarm(cp("Ferme du Moulin")));
    const int an0 = entry->farm()->DefSim->An_0;
    ASSERT_NO_FATAL_FAILURE(menu("Inventaire"));
    auto* palette = window<TTypeAmorFrm>();
    ASSERT_NO_FATAL_FAILURE(click(2, 1));
    radio(palette->RgAffMatAmor, 1)->click();
    entry->BtBnVoir->click();
    auto* table = window<TForme01Frm>();
    ASSERT_TRUE(table->isVisible());
    const tarvel::output::OutputTable before = table->table();
    const int assetsBefore = entry->farm()->LesMateriels.Nbelt;
    ASSERT_EQ(before.cell(1, assetsBefore + 2), "Total");
    table->hide();

    const int row = firstEmptyRow();
    ASSERT_NO_FATAL_FAILURE(type(2, row, "Semoir"));
    ASSERT_NO_FATAL_FAILURE(type(3, row, "10000"));
    ASSERT_NO_FATAL_FAILURE(type(4, row, ("1 " + std::to_string(an0)).c_str()));
    ASSERT_NO_FATAL_FAILURE(type(6, row, "5"));
    ASSERT_NO_FATAL_FAILURE(click(2, row));
    radio(palette->RGAmor, 0)->click();
    palette->BtBnOk->click();
    entry->BtBnStocker->click();
    ASSERT_NO_FATAL_FAILURE(click(2, row));
    entry->BtBnVoir->click();
    ASSERT_TRUE(table->isVisible());
    const tarvel::output::OutputTable& t = table->table();
    int semoir = -1;
    for (int r = 1; r < t.rowCount(); ++r)
        if (t.cell(1, r) == "Semoir") semoir = r;
    ASSERT_GT(semoir, 0);
    const char* expected[10] = {"4 000", "2 400", "1 200", "1 200", "1 200", "", "", "", "", ""};
    const float added[10] = {4000, 2400, 1200, 1200, 1200, 0, 0, 0, 0, 0};
    for (int y = 0; y < 10; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(t.cell(2 + y, semoir), expected[y]);
        auto number = [](std::string s) {
            s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
            return s.empty() ? 0.0f : std::stof(s);
        };
        EXPECT_FLOAT_EQ(number(t.cell(2 + y, assetsBefore + 3)), number(before.cell(2 + y, assetsBefore + 2)) + added[y]);
    }
}

}  // namespace
