#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QPushButton>
#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "activity/TGereAtelierFrm.h"
#include "activity/TGereEspeceFrm.h"
#include "dict/TGereCatItemFrm.h"
#include "indicator/TGereIndicFrm.h"
#include "indicator/TIndicateurFrm.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "print_service.h"
#include "shell/TMainForm.h"
#include "ui/farm/demo_session.h"

namespace {

// The texts of a printed document, page after page.
std::vector<std::string> printedLines(const tarvel::platform::PrintDocument& doc) {
    std::vector<std::string> out;
    for (const auto& page : doc.pages)
        for (const auto& c : page.commands())
            if (auto t = std::get_if<tarvel::platform::TextCommand>(&c)) out.push_back(t->text);
    return out;
}

bool has(const std::vector<std::string>& texts, const std::string& s) {
    return std::find(texts.begin(), texts.end(), s) != texts.end();
}

// The print preview replaced by a recorder for the time of a test.
struct RecordedPrinting {
    tarvel::platform::RecordingPrintService printed;
    RecordedPrinting() { tarvel::platform::setPrintService(&printed); }
    ~RecordedPrinting() { tarvel::platform::setPrintService(nullptr); }
};

// Clicks a manager's print button: the texts the preview was given, empty when none.
std::vector<std::string> printedBy(QWidget* manager, QPushButton* print, RecordedPrinting& printing) {
    const size_t before = printing.printed.previewed.size();
    EXPECT_TRUE(manager && manager->isVisible());
    EXPECT_TRUE(print->isVisible() && print->isEnabled());
    print->click();
    if (printing.printed.previewed.size() != before + 1) return {};
    return printedLines(printing.printed.previewed.back());
}

// Every element of the vector printed by name; the vector is not empty.
template <class T>
void expectNamed(const std::vector<std::string>& printed, const CL_Vecteur<T>& v) {
    EXPECT_GT(v.Nbelt, 0);
    for (const T* e : v) EXPECT_TRUE(has(printed, e->Nom)) << e->Nom;
}

TEST_F(DemoFileSession, CategoryListsArePrintedFromTheirManagers) {
    RecordedPrinting printing;
    DataSet& data = programDataSet();
    // Products: every category of products with its products, units, price and VAT rate.
    MainForm->LBItemAtelierClick(0);
    auto* products = window<TGereCatProduitFrm>();
    const auto productList = printedBy(products, products->BtBnImp, printing);
    EXPECT_TRUE(has(productList, "Produits"));  // the title the window keeps for the kind
    EXPECT_TRUE(has(productList, "Prix"));
    expectNamed(productList, data.V_CatProduit);
    expectNamed(productList, data.V_Produit);

    // Crops: the activities under their categories, names only.
    MainForm->LBProductionClick(0);
    auto* crops = window<TGereAtelierFrm>();
    const auto cropList = printedBy(crops, crops->BtBnImp, printing);
    EXPECT_FALSE(has(cropList, "Prix"));
    expectNamed(cropList, data.V_CatCulture);
    expectNamed(cropList, data.V_Culture);

    // Perennials: the orchards under their species.
    MainForm->LBProductionClick(2);
    auto* perennials = window<TGereEspeceFrm>();
    const auto orchards = printedBy(perennials, perennials->BtBnImp, printing);
    expectNamed(orchards, data.V_Espece);
    expectNamed(orchards, data.V_Perenne);
    EXPECT_EQ(printing.printed.previewed.size(), 3u);
}

TEST_F(DemoFileSession, TheIndicatorsFormulaIsPrintedUnderItsName) {
    RecordedPrinting printing;
    MainForm->BtIndicateurClick();
    auto* manager = window<TGereIndicFrm>();
    ASSERT_TRUE(manager && manager->isVisible());
    ASSERT_GT(programDataSet().V_Indicateur.Nbelt, 0);
    CL_Indicateur* indicator = programDataSet().V_Indicateur[0];
    manager->click(manager->nodeOf(indicator));
    auto* editor = window<TIndicateurFrm>();
    ASSERT_TRUE(editor && editor->isVisible());
    ASSERT_TRUE(editor->BtBnImp->isEnabled());
    editor->BtBnImp->click();
    ASSERT_EQ(printing.printed.previewed.size(), 1u);
    const auto memo = printedLines(printing.printed.previewed[0]);
    EXPECT_TRUE(has(memo, "Indicateur: " + indicator->Nom));
    std::string all;
    for (const std::string& t : memo) all += t + "|";
    // The formula as the indicator keeps it, wheat's product in thousands.
    ASSERT_TRUE(indicator->Prog);
    EXPECT_NE(indicator->Prog->Texte.find("tendre"), std::string::npos);
    EXPECT_TRUE(has(memo, indicator->Prog->Texte)) << all;
}

}  // namespace
