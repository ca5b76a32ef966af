#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <string>

#include "common/CL_Trad.h"
#include "common/error_log.h"
#include "farm/TAgriSaisieFrm.h"
#include "farm/TErreurImmoSommaireFrm.h"
#include "farm/TTypePaletteFrm.h"
#include "farm/farm_windows.h"
#include "forms/forms_windows.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "output/TForme01Frm.h"
#include "output/output_windows.h"
#include "qt/qt_text.h"
#include "shell/window_registry.h"
#include "support/farm_tree.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

namespace section = tarvel::farm::section;

namespace {

std::string viewText(const QString& s) { return tarvel::qt::fromQString(s).text; }

// A farm with a long-term loan, two fixed assets and an initial stock, opened in
// the data-entry window beside the output table and the check windows.
class FarmViewWindow : public NewDataFile {
protected:
    tarvel::ui::WindowRegistry windows;
    CL_Agriculteur* farm = nullptr;
    TAgriSaisieFrm* entry = nullptr;
    TForme01Frm* table = nullptr;
    ScriptedDialogs dialogs;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        // The new file's own script is gone: this one answers from here on.
        tarvel::setDialogs(&dialogs);
        dialogs.okToEveryMessage();
        DataSet& d = programDataSet();
        auto* category = new CL_Categorie();
        category->Nom = "Grains";
        d.V_CatProduit.insNouveau(category);
        auto* grain = new CL_Item();
        grain->Nom = "Grain";
        grain->Categorie = category;
        grain->NoCategorie = category->No;
        d.V_Produit.insNouveau(grain);
        farm = FarmMaker{d}.farm("Ferme");
        farm->DefSim->An_0 = 2020;
        auto* loan = new CL_EmpLT();
        loan->Nom = "Banque";
        loan->Montant = 10000;
        loan->Duree = 10;
        loan->Taux = 4;
        loan->Type = "CA";
        loan->AReal = 2019;
        loan->MReal = 3;
        loan->ARemb = 2020;
        loan->MRemb = 3;
        farm->LesEmpruntsLT.insNouveau(loan);
        for (const char* name : {"Tracteur", "Hangar"}) {
            auto* asset = new CL_Immo();
            asset->Nom = name;
            asset->ValAchat = 50000;
            asset->AAchat = 2018;
            asset->MAchat = 4;
            asset->TypeAmor = 'L';
            asset->Duree = 10;
            asset->Tva = d.TvaImmo;
            farm->LesMateriels.insNouveau(asset);
        }
        auto* stock = new CL_StockIni();
        stock->Item = grain;
        stock->NoItem = grain->No;
        stock->quantite[9] = 40;
        stock->prixRevient[9] = 2;
        farm->LesStocks.insNouveau(stock);
        ASSERT_TRUE(ES->ecrireFichier());
        tarvel::ui::registerFormsWindows(windows);
        tarvel::ui::registerOutputWindows(windows);
        tarvel::ui::registerFarmWindows(windows);
        entry = windows.find<TAgriSaisieFrm>();
        table = windows.find<TForme01Frm>();
        ASSERT_TRUE(entry && table);
        entry->openOn(*farm);
    }
    void TearDown() override {
        windows.clear();
        NewDataFile::TearDown();
    }

    void menu(const char* name) {
        QAction* a = entry->menuItem(name);
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    void voir(int row) {
        entry->Grille0.userMoveTo(2, row);
        ASSERT_TRUE(entry->BtBnVoir->isVisible());
        ASSERT_TRUE(entry->BtBnVoir->isEnabled());
        entry->BtBnVoir->click();
    }
};

// The loan's schedule in the output table; a row its check refuses shows the log
// and no schedule, though the table has the kind.
TEST_F(FarmViewWindow, TheLoanRowShowsItsScheduleOrTheLog) {
    ASSERT_NO_FATAL_FAILURE(menu("LongTerme"));
    ASSERT_NO_FATAL_FAILURE(voir(1));
    ASSERT_TRUE(table->isVisible());
    EXPECT_EQ(table->TypeEcheancier, "lt");
    EXPECT_EQ(viewText(table->windowTitle()), "Banque");
    EXPECT_EQ(table->table().cell(0, 1), "2019");
    EXPECT_EQ(table->table().cell(0, 2), "2020");
    // The row is read into the farm's copy the window edits; the farm, at the store.
    EXPECT_EQ(entry->draftFarm()->LesEmpruntsLT[0]->Statut, 'M');
    // Closing the farm takes the table with it.
    entry->companions.hideCompanions();
    EXPECT_FALSE(table->isVisible());
    ASSERT_NO_FATAL_FAILURE(voir(1));
    ASSERT_TRUE(table->isVisible());

    table->hide();
    table->TypeEcheancier.clear();
    tarvel::errorLog().clear();
    type(entry->Grille0, 10, 1, "1 2019", 2, 1);  // repaid before it is realised
    ASSERT_NO_FATAL_FAILURE(voir(1));
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(table->TypeEcheancier, "lt");
    EXPECT_FALSE(tarvel::errorLog().empty());
    EXPECT_EQ(farm->LesEmpruntsLT[0]->ARemb, 2020);
}

// The depreciation palette's whole-table choice shows every asset; its first
// choice the current asset's schedule.
TEST_F(FarmViewWindow, TheAssetsShowTheRowOrTheWholeTable) {
    ASSERT_NO_FATAL_FAILURE(menu("Inventaire"));
    auto* palette = windows.find<TTypeAmorFrm>();
    ASSERT_TRUE(palette->isVisible());
    palette->findChild<QRadioButton*>("RgAffMatAmor1")->click();
    ASSERT_NO_FATAL_FAILURE(voir(1));
    ASSERT_TRUE(table->isVisible());
    EXPECT_EQ(table->TypeEcheancier, "immo");
    EXPECT_EQ(table->table().cell(1, 1), "Tracteur");
    EXPECT_EQ(table->table().cell(1, 2), "Hangar");

    palette->findChild<QRadioButton*>("RgAffMatAmor0")->click();
    ASSERT_NO_FATAL_FAILURE(voir(2));
    EXPECT_EQ(viewText(table->windowTitle()), "Hangar");
    EXPECT_EQ(table->table().cell(0, 1), "2019");
}

// The initial stocks: three rows per stock, from the year before the first one.
TEST_F(FarmViewWindow, TheInitialStocksShowTheStockTable) {
    ASSERT_NO_FATAL_FAILURE(menu("StockInitial"));
    ASSERT_NO_FATAL_FAILURE(voir(1));
    ASSERT_TRUE(table->isVisible());
    const tarvel::output::OutputTable& t = table->table();
    EXPECT_EQ(t.cell(1, 0), "  2019");
    EXPECT_EQ(t.cell(11, 0), "  2029");
    EXPECT_EQ(t.cell(0, 1), "Grain");
    EXPECT_EQ(t.cell(0, 2), messageOrKey(tarvel::farm::kWindowTexts, "L_Stocks"));
    EXPECT_EQ(t.cell(0, 3), messageOrKey(tarvel::farm::kWindowTexts, "L_Vente"));
    EXPECT_EQ(t.cell(1, 3), "");  // the sales start in the first year
}

// A consistent summary finance section: the check window says so in aqua.
TEST_F(FarmViewWindow, AConsistentSummaryShowsNoError) {
    ASSERT_NO_FATAL_FAILURE(menu("Sommaire"));
    ASSERT_NO_FATAL_FAILURE(voir(1));
    auto* check = windows.find<TErreurFinSommaireFrm>();
    ASSERT_TRUE(check->isVisible());
    EXPECT_EQ(viewText(check->GB->title()), "PAS D'ERREUR");
    EXPECT_EQ(check->GB->palette().color(QPalette::Window), QColor(Qt::cyan));
    EXPECT_FALSE(check->RE->isVisible());
}

// "PASSE" without past values: an empty warning titled "L_PasDon", and the
// window stays on its section.
TEST_F(FarmViewWindow, PastValuesWithoutAnyKeepTheSection) {
    ASSERT_NO_FATAL_FAILURE(menu("LongTerme"));
    const QString label = entry->LabSais->text();
    dialogs.shown.clear();
    ASSERT_NO_FATAL_FAILURE(menu("Passe"));
    EXPECT_EQ(entry->section(), section::LongLoans);
    EXPECT_EQ(entry->LabSais->text(), label);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "");
    EXPECT_EQ(dialogs.shown[0].caption, messageOrKey(tarvel::farm::kWindowTexts, "L_PasDon"));
    EXPECT_EQ(dialogs.shown[0].icon, tarvel::Dialogs::Icon::Warning);
}

}  // namespace
