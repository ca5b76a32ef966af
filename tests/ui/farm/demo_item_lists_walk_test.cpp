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
std::vector<std::string> textsOf(const tarvel::platform::PrintDocument& doc) {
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

TEST_F(DemoFileSession, CategoryListsArePrintedFromTheirManagers) {
    RecordedPrinting printing;
    DataSet& data = Donnees();
    // Products: every category of products with its products, units, price and VAT rate.
    MainForm->LBItemAtelierClick(0);
    auto* products = window<TGereCatProduitFrm>();
    ASSERT_TRUE(products && products->isVisible());
    ASSERT_TRUE(products->BtBnImp->isEnabled());
    products->BtBnImp->click();
    ASSERT_EQ(printing.printed.previewed.size(), 1u);
    const auto productList = textsOf(printing.printed.previewed[0]);
    EXPECT_TRUE(has(productList, "Produits"));  // the title the window keeps for the kind
    EXPECT_TRUE(has(productList, "Prix"));
    ASSERT_GT(data.V_CatProduit.Nbelt, 0);
    for (const CL_Categorie* c : data.V_CatProduit) EXPECT_TRUE(has(productList, c->Nom)) << c->Nom;
    for (const CL_Item* p : data.V_Produit) EXPECT_TRUE(has(productList, p->Nom)) << p->Nom;

    // Crops: the activities under their categories, names only.
    MainForm->LBProductionClick(0);
    auto* crops = window<TGereAtelierFrm>();
    ASSERT_TRUE(crops && crops->isVisible());
    ASSERT_TRUE(crops->BtBnImp->isVisible());
    crops->BtBnImp->click();
    ASSERT_EQ(printing.printed.previewed.size(), 2u);
    const auto cropList = textsOf(printing.printed.previewed[1]);
    EXPECT_FALSE(has(cropList, "Prix"));
    ASSERT_GT(data.V_Culture.Nbelt, 0);
    for (const CL_Categorie* c : data.V_CatCulture) EXPECT_TRUE(has(cropList, c->Nom)) << c->Nom;
    for (const CL_Atelier* a : data.V_Culture) EXPECT_TRUE(has(cropList, a->Nom)) << a->Nom;

    // Perennials: the orchards under their species.
    MainForm->LBProductionClick(2);
    auto* perennials = window<TGereEspeceFrm>();
    ASSERT_TRUE(perennials && perennials->isVisible());
    ASSERT_TRUE(perennials->BtBnImp->isVisible());
    perennials->BtBnImp->click();
    ASSERT_EQ(printing.printed.previewed.size(), 3u);
    const auto orchards = textsOf(printing.printed.previewed[2]);
    ASSERT_GT(data.V_Espece.Nbelt, 0);
    for (const CL_Espece* e : data.V_Espece) EXPECT_TRUE(has(orchards, e->Nom)) << e->Nom;
    for (const CL_Atelier* a : data.V_Perenne) EXPECT_TRUE(has(orchards, a->Nom)) << a->Nom;
}

TEST_F(DemoFileSession, TheIndicatorsFormulaIsPrintedUnderItsName) {
    RecordedPrinting printing;
    MainForm->BtIndicateurClick();
    auto* manager = window<TGereIndicFrm>();
    ASSERT_TRUE(manager && manager->isVisible());
    ASSERT_GT(Donnees().V_Indicateur.Nbelt, 0);
    CL_Indicateur* indicator = Donnees().V_Indicateur[0];
    manager->click(manager->nodeOf(indicator));
    auto* editor = window<TIndicateurFrm>();
    ASSERT_TRUE(editor && editor->isVisible());
    ASSERT_TRUE(editor->BtBnImp->isEnabled());
    editor->BtBnImp->click();
    ASSERT_EQ(printing.printed.previewed.size(), 1u);
    const auto memo = textsOf(printing.printed.previewed[0]);
    EXPECT_TRUE(has(memo, "Indicateur: " + indicator->Nom));
    std::string all;
    for (const std::string& t : memo) all += t + "|";
    // The formula as the indicator keeps it, wheat's product in thousands.
    ASSERT_TRUE(indicator->Prog);
    EXPECT_NE(indicator->Prog->Texte.find("tendre"), std::string::npos);
    EXPECT_TRUE(has(memo, indicator->Prog->Texte)) << all;
}

}  // namespace
