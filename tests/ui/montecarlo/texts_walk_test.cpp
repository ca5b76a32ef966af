#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QLabel>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <string>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "montecarlo/TAgriDefSimFrm.h"
#include "montecarlo/TFrequenceFrm.h"
#include "qt/qt_text.h"
#include "results/TAssolFrm.h"
#include "results/TResultatFrm.h"
#include "ui/farm/demo_session.h"

namespace {

// What the user reads once the language is changed: the farm window keeps the farm's
// name, the results list's last entry and the definition's quantity rows are in the
// language (not French, and not the price rows' words).
TEST_F(DemoFileSession, TextsFollowTheLanguageAndTheFarmKeepsItsName) {
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    const QString farmName = tarvel::qt::toQString(entry->farm()->NomAvecCriteres());
    ScriptedDialogs d;
    d.okToEveryMessage();
    entry->menuItem("RESULTATS")->trigger();
    auto* results = window<TResultatFrm>();
    entry->menuItem("Definition")->trigger();
    auto* definition = window<TAgriDefSimFrm>();
    ASSERT_TRUE(results->isVisible() && definition->isVisible());
    EXPECT_EQ(definition->variantText, "0");  // no variant: as a copy shows
    ASSERT_TRUE(entry->companions.areaTable);
    entry->companions.areaTable(*entry->farm());
    auto* areas = window<TAssolFrm>();
    ASSERT_TRUE(areas->isVisible());

    const struct {
        int index;
        const char* itemUse;
        const char* quantityProduct;
        const char* areasTitle;
    } languages[] = {{1, "Use of...", "Product", "Crop allocation"},
                     {2, "Empleo de...", "Producto", "Distribución de cultivos"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.index);
        MainForm->CBLangueChange(l.index);
        EXPECT_EQ(entry->windowTitle(), farmName);
        ASSERT_EQ(results->LBSortie->count(), 19);
        EXPECT_EQ(results->LBSortie->item(18)->text(), QString::fromUtf8(l.itemUse));
        auto* quantityProduct = definition->findChild<QLabel*>("LabQProduit");
        auto* priceProduct = definition->findChild<QLabel*>("LabPProduit");
        ASSERT_TRUE(quantityProduct && priceProduct);
        EXPECT_EQ(quantityProduct->text(), QString::fromUtf8(l.quantityProduct));
        EXPECT_NE(quantityProduct->text(), priceProduct->text());
        EXPECT_EQ(areas->windowTitle(), QString::fromUtf8(l.areasTitle));
    }
    MainForm->CBLangueChange(0);
    EXPECT_EQ(entry->windowTitle(), farmName);

    // The frequencies' question on the draws, in every language.
    results->BtBnMCarlo->click();
    auto* frequencies = window<TFrequenceFrm>();
    ASSERT_TRUE(frequencies->isVisible());
    const struct {
        int index;
        const char *question, *yes, *no;
    } randomize[] = {{0, "Hasard renouvelé", "Oui", "Non"},
                     {1, "Fresh random draws", "Yes", "No"},
                     {2, "Azar renovado", "Sí", "No"},
                     {3, "Nieuw toeval", "Ja", "Nee"},
                     {4, "Acaso renovado", "Sim", "Não"}};
    for (const auto& r : randomize) {
        MainForm->CBLangueChange(r.index);
        EXPECT_EQ(frequencies->RGBRandomize->title(), QString::fromUtf8(r.question)) << r.index;
        EXPECT_EQ(frequencies->RGBRandomizeO->text(), QString::fromUtf8(r.yes)) << r.index;
        EXPECT_EQ(frequencies->RGBRandomizeN->text(), QString::fromUtf8(r.no)) << r.index;
        // Simuler without a scenario says what is missing and names the button that opens
        // the definition, where a scenario is chosen.
        ASSERT_EQ(entry->farm()->DefSim->ScenPrixProd, nullptr);
        const size_t boxes = d.shown.size();
        frequencies->BtBnSimu->click();
        ASSERT_EQ(d.shown.size(), boxes + 1) << r.index;
        const QString said = tarvel::qt::toQString(d.shown.back().text);
        EXPECT_TRUE(said.contains(frequencies->BtBnDefSim->text())) << r.index << " " << said.toStdString();
        EXPECT_TRUE(said.contains(frequencies->BtBnSimu->text())) << r.index << " " << said.toStdString();
    }
    MainForm->CBLangueChange(0);
}

}  // namespace
