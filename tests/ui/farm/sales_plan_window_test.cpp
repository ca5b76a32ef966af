#include <gtest/gtest.h>

#include "farm/farm_list.h"
#include "support/qt_test_app.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <string>
#include <vector>

#include "farm/TAgriSaisieFrm.h"
#include "farm/farm_windows.h"
#include "model/CL_QuantPrix.h"
#include "model/dictionary_removals.h"
#include "output/TForme01Frm.h"
#include "output/output_windows.h"
#include "qt/qt_text.h"
#include "sales/TCommercialisationFrm.h"
#include "sales/sales_windows.h"
#include "shell/window_registry.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "ui/farm_editor/sales_plan_fixture.h"

using Answer = tarvel::Dialogs::Answer;

namespace {

// The stored-wheat farm with its data file written, and the program's farm, output and
// sales windows.
class SalesPlanWindow : public StoredWheatFarm {
protected:
    void SetUp() override {
        StoredWheatFarm::SetUp();
        ES->dataFilePath = (folder.path() / "sales.tvl").string();
        ASSERT_TRUE(ES->ecrireFichier());
        tarvel::ui::registerOutputWindows(windows);
        tarvel::ui::registerFarmWindows(windows);
        tarvel::ui::registerSalesWindows(windows);
        entry = windows.find<TAgriSaisieFrm>();
        plan = windows.find<TCommercialisationFrm>();
        picker = windows.find<TTVChoixProduitFrm>();
        ASSERT_TRUE(entry && plan && picker);
        entry->openOn(*farm);
    }
    void TearDown() override {
        windows.clear();
        StoredWheatFarm::TearDown();
    }

    // "Commercialisation" in the farm window's menu.
    void openPlan() {
        QAction* a = entry->menuItem("Commercialisation1");
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        ASSERT_TRUE(plan->isVisible());
    }
    // "Produits", then a click on the product in the picker.
    void chooseWheat() {
        plan->BtBnProduit->click();
        ASSERT_TRUE(picker->isVisible());
        tarvel::platform::TreeNode* node = nullptr;
        for (tarvel::platform::TreeNode* n : picker->TV.nodesInOrder())
            if (n->Level() == 1 && n->Text() == ble->Nom) node = n;
        ASSERT_NE(node, nullptr);
        picker->TV.userSelect(node);
        ASSERT_EQ(plan->editor().current()->Item, ble);
    }
    void chooseYear(int index) {
        plan->CBAn->setCurrentIndex(index);
        emit plan->CBAn->activated(index);
    }
    void typeSale(int col, int block, const std::string& q, const std::string& price) {
        auto& g = plan->editor().GrilleComm;
        g.userMoveTo(col, 3 * block - 1);
        g.userType(price);
        g.userMoveTo(col, 3 * block - 2);
        g.userType(q);
    }
    std::vector<std::string> sales(const CL_Agriculteur& f) const {
        std::vector<std::string> out;
        for (const CL_QuantPrix* s : f.LesVentes)
            out.push_back(std::to_string(s->NoItem) + " " + std::to_string(s->AnProd) + ">" + std::to_string(s->AnVente) +
                          " " + std::to_string(s->Quantite) + " @" + std::to_string(s->Prix));
        return out;
    }
    static const CL_QuanVal* lineOf(const CL_Agriculteur& f, int product) {
        for (const CL_QuanVal* l : *f.Resultat->QVProduit)
            if (l && l->Item && l->Item->No == product) return l;
        return nullptr;
    }

    TempFolder folder;
    tarvel::ui::WindowRegistry windows;
    TAgriSaisieFrm* entry = nullptr;
    TCommercialisationFrm* plan = nullptr;
    TTVChoixProduitFrm* picker = nullptr;
};

// Sales of the initial stock and of two harvests are stored, the rest carried over, the
// file reads back the same, and the farm's product values follow after a calculation.
TEST_F(SalesPlanWindow, SalesStoredCarriedOverReopenedAndValued) {
    ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(openPlan());
    EXPECT_EQ(plan->CBAn->count(), 20);
    EXPECT_EQ(plan->CBAn->currentText(), "2020");
    ASSERT_NO_FATAL_FAILURE(chooseWheat());
    EXPECT_EQ(plan->editor().current()->Production[10], 1000);
    EXPECT_TRUE(plan->LabelModifie->isHidden());

    chooseYear(9);  // 2019, the stock
    typeSale(1, 1, "20", "180");
    typeSale(3, 1, "30", "190");
    EXPECT_FALSE(plan->LabelModifie->isHidden());
    chooseYear(10);  // 2020: stored without a word (all sold)
    EXPECT_EQ(plan->editor().selectedYear(), 2020);
    typeSale(1, 1, "600", "200");
    typeSale(2, 1, "400", "210");
    chooseYear(11);
    typeSale(2, 1, "700", "205");
    dialogs.then(Answer::Yes);  // 700 < 1000: go on
    dialogs.then(Answer::Yes);  // carry the rest over
    ASSERT_TRUE(plan->close());
    EXPECT_FALSE(plan->isVisible());
    EXPECT_EQ(dialogs.shown.size(), 2u);

    const std::vector<std::string> stored = sales(*farm);
    ASSERT_GE(stored.size(), 6u);
    EXPECT_EQ(farm->LesVentes[0]->AnProd, 2019);
    EXPECT_EQ(farm->LesVentes[2]->Quantite, 600);
    int carried = 0;
    for (const CL_QuantPrix* s : farm->LesVentes)
        if (s->AnVente == 2030) {
            ++carried;
            EXPECT_EQ(s->Prix, 0);
            if (s->AnProd == 2021) { EXPECT_EQ(s->Quantite, 300); }
            EXPECT_NE(s->AnProd, 2019);
            EXPECT_NE(s->AnProd, 2020);
        }
    EXPECT_GE(carried, 1);

    // The file written on leaving reads back the same sales.
    const int wheat = ble->No;
    windows.clear();
    programDataSet().purgeData();
    ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    ASSERT_EQ(V_Agriculteur.Nbelt, 1);
    CL_Agriculteur* read = V_Agriculteur[0];
    EXPECT_EQ(sales(*read), stored);

    // Values by hand: sales at their prices; the stock at the balance dates at the
    // 2019 unit value (150) or the price (200).
    tarvel::calc::CalculAgri(*read);
    const CL_QuanVal* l = lineOf(*read, wheat);
    ASSERT_NE(l, nullptr);
    EXPECT_FLOAT_EQ(l->Val[0], 20 * 180 + 600 * 200);
    EXPECT_FLOAT_EQ(l->Val[1], 400 * 210 + 700 * 205);
    EXPECT_FLOAT_EQ(l->Val[2], 30 * 190);
    EXPECT_FLOAT_EQ(l->Val[3], 0);
    EXPECT_FLOAT_EQ(l->Tab11[0], 50 * 150);
    EXPECT_FLOAT_EQ(l->Tab11[1], 30 * 150 + 400 * 200);
    EXPECT_FLOAT_EQ(l->Tab11[2], 30 * 150 + 300 * 200);
}

// Tables go to the output table; "Tous" asks once; "Quitter" ends without storing.
TEST_F(SalesPlanWindow, TablesDeletionAndQuit) {
    ScriptedDialogs dialogs;
    farm->LesVentes.add(new CL_QuantPrix(ble, 2020, 2021, 100, 10));
    ASSERT_NO_FATAL_FAILURE(openPlan());
    ASSERT_NO_FATAL_FAILURE(chooseWheat());
    plan->BtBnVenteVal->click();
    auto* out = windows.find<TForme01Frm>();
    ASSERT_TRUE(out && out->isVisible());
    EXPECT_EQ(out->table().cell(2, 1), tarvel::output::cellText(1000, 0));
    plan->BtBnStockQ->click();
    EXPECT_EQ(out->table().colCount(), 12);

    dialogs.then(Answer::Yes);
    plan->RgSupprime1->click();
    EXPECT_TRUE(farm->LesVentes.empty());
    EXPECT_FALSE(plan->RgSupprime1->isChecked());

    const auto size = std::filesystem::file_size(ES->dataFilePath);
    typeSale(1, 1, "5", "1");
    int quits = 0;
    auto previous = TForme0Frm::QuitNow;
    TForme0Frm::QuitNow = [&] { ++quits; };
    dialogs.then(Answer::Yes);
    plan->BtBnQuitter->click();
    TForme0Frm::QuitNow = previous;
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(std::filesystem::file_size(ES->dataFilePath), size);
    EXPECT_EQ(dialogs.shown.back().icon, tarvel::Dialogs::Icon::Warning);
}

// The picker stays open beside the plan: a product it shows, deleted since (once the
// farm stored no stock of it any more), is chosen no more.
TEST_F(SalesPlanWindow, AProductDeletedWhileThePickerShowsItIsChosenNoMore) {
    ScriptedDialogs dialogs;
    CL_Item* orge = item(V_Produit, "Orge", cereales, 100.0f);
    auto* stock = new CL_StockIni;
    stock->Item = orge;
    stock->NoItem = orge->No;
    stock->quantite[9] = 20;
    farm->LesStocks.insNouveau(stock);
    ASSERT_NO_FATAL_FAILURE(openPlan());
    plan->BtBnProduit->click();
    ASSERT_TRUE(picker->isVisible());
    tarvel::platform::TreeNode* node = nullptr;
    for (tarvel::platform::TreeNode* n : picker->TV.nodesInOrder())
        if (n->Level() == 1 && n->Text() == "Orge") node = n;
    ASSERT_NE(node, nullptr);
    farm->LesStocks.sup(stock);
    ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_Produit, orge));
    picker->TV.userSelect(node);
    EXPECT_EQ(plan->editor().current(), nullptr);
    EXPECT_EQ(plan->editor().productLabel(), "");
}

// The farm deleted elsewhere: the farm window lets it go at its next command, and
// takes the sales plan shown on it away.
TEST_F(SalesPlanWindow, TheFarmGoingHidesThePlan) {
    ScriptedDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(openPlan());
    ASSERT_NO_FATAL_FAILURE(chooseWheat());
    tarvel::farm::FarmRemoval done;
    tarvel::farm::removeFarm(*farm, programDataSet(), done);
    tarvel::model::followAll(programDataSet());
    EXPECT_EQ(entry->farm(), nullptr);
    EXPECT_FALSE(plan->isVisible());
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(plan->editor().farm(), nullptr);
}

}  // namespace
