/*
 * Drives the product category manager through one refused name and one accepted name, checking the
 * prompt, the refusal message and the category finally stored.
 */
#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QListWidget>

#include "dict/TGereCatItemFrm.h"
#include "model/CL_Categorie.h"
#include "shell/DashboardWindow.h"
#include "support/new_data_file.h"

namespace {

using NameEntry = NewDataFile;

TEST_F(NameEntry, ANewCategorysEntrySaysWhatToTypeAndARefusalSaysWhyThenTheName) {
    TGereCatProduitFrm m;
    tarvel::ui::ManagerRequest r;
    r.nature = 0;
    r.clearInitialised = true;
    m.openFrom(r);
    const int before = V_CatProduit.Nbelt;
    ScriptedDialogs d;
    // Queued before the click, which runs the whole exchange: the hyphen gets the first name
    // refused, and the second answers the repeated question.
    d.type("Ble-dur").type("Ble dur").okToEveryMessage();
    m.click(m.LB->count() - 1);  // "[...]": a new category
    ASSERT_EQ(d.asked.size(), 2u);
    EXPECT_EQ(d.asked[0].prompt, ES->nameRule());
    EXPECT_NE(d.asked[0].prompt.find("lettre"), std::string::npos);
    ASSERT_EQ(d.shown.size(), 1u);
    const std::string& body = d.shown[0].text;
    EXPECT_EQ(body.rfind("Caract", 0), 0u) << body;  // the reason first
    EXPECT_NE(body.find(": -"), std::string::npos) << body;
    // Eleven characters: two line breaks, two quotes and the seven of the refused name.
    EXPECT_EQ(body.substr(body.size() - 11), "\n\n\"Ble-dur\"");
    EXPECT_EQ(d.shown[0].caption, d.asked[0].caption);
    ASSERT_EQ(V_CatProduit.Nbelt, before + 1);
    // The old count is the index of the appended category.
    EXPECT_EQ(V_CatProduit[before]->Nom, "Ble dur");
}

}  // namespace
