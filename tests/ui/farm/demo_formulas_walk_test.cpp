#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

#include "common/error_log.h"
#include "farm/farm_sections.h"
#include "forms/TTVChoixFrm.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Formule.h"
#include "model/CL_Item.h"
#include "qt/qt_text.h"
#include "ui/farm/demo_session.h"

namespace {

namespace section = tarvel::farm::section;

// A user typing formulas into the cells of the demonstration's cereal farm, as the
// walks did.
struct DemoFormulas : DemoFileSession {
    void menu(const char* name) {
        QAction* a = entry->menuItem(name);
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    // Texts here are UTF-8; the model's, Windows-1252.
    int rowOf(const char* item) {
        for (int r = 1; r < entry->Grille0.RowCount(); ++r)
            if (tarvel::qt::toQString(entry->Grille0.Cells(2, r)) == QString::fromUtf8(item)) return r;
        return -1;
    }
    int columnOf(int year) const { return 4 + year - entry->farm()->DefSim->An_0; }
    // The memo typed for the cell of the year, then double-clicked: true when the
    // cell took it.
    bool typeFormula(int row, int year, const char* text) {
        entry->Grille0.userMoveTo(columnOf(year), row);
        entry->Memo->setPlainText(QString::fromUtf8(text));
        return entry->memoToCurrentCell();
    }
    std::string lastLine() const {
        const auto& lines = tarvel::errorLog().lines();
        return lines.empty() ? std::string() : tarvel::qt::toQString(lines.back()).toStdString();
    }
};

TEST_F(DemoFormulas, FormulasTypedIntoTheCellsOfTheCerealFarm) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    const int an0 = entry->farm()->DefSim->An_0;

    // The barley's line reads the wheat's value (a product line before it) and the
    // rapeseed's (sold by its sales plan): both are there when it is computed.
    ASSERT_NO_FATAL_FAILURE(menu("PRODUITS"));
    ASSERT_EQ(entry->section(), section::Products);
    const int barley = rowOf("Orge");
    ASSERT_GT(barley, 0);
    tarvel::errorLog().clear();
    EXPECT_TRUE(typeFormula(barley, 2028, "Produits:Céréales:Blé tendre * 0.1")) << lastLine();
    EXPECT_NE(entry->Grille0.Cells(columnOf(2028), barley), "");
    EXPECT_TRUE(typeFormula(barley, 2028, "Produits:Oléagineux:Colza (N-1) * 0.1")) << lastLine();
    // The rapeseed's sales of the year before: 40 t at 470 and 140 t at 460.
    ASSERT_EQ(an0 + 1, 2027);
    EXPECT_EQ(tarvel::qt::toQString(entry->Grille0.Cells(columnOf(2028), barley)), QString::fromUtf8("8 320"));
    // A charge is given after the products: refused, the formula and the charge named.
    EXPECT_FALSE(typeFormula(barley, 2030, "Charges:Engrais:Ammonitrate * 2"));
    EXPECT_EQ(lastLine().rfind("Formule de Orge (2030) : ne peut être calculée avant ce qu'elle lit :", 0), 0u)
        << lastLine();
    EXPECT_NE(lastLine().find("Ammonitrate"), std::string::npos) << lastLine();
    tarvel::errorLog().clear();
    ASSERT_TRUE(entry->CestBon());
    const CL_Formule* line = nullptr;
    for (const CL_Formule* f : entry->farm()->LesProduits)
        if (f && f->Item && tarvel::qt::toQString(f->Item->Nom) == QString::fromUtf8("Orge")) line = f;
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->Valeur[2028 - an0], 8320.0f);
    for (const std::string& l : tarvel::errorLog().lines()) EXPECT_EQ(l.find("Formule de Orge"), std::string::npos);

    // Miscellaneous expenses: the crop insurance, in 2032.
    ASSERT_NO_FATAL_FAILURE(menu("ChargesDivers"));
    ASSERT_EQ(entry->section(), section::MiscExpenses);
    int insurance = rowOf("Assurance récolte");
    if (insurance < 0) {
        // Not on the farm yet: the data button's list gives it a row.
        insurance = entry->Grille0.RowCount() - 1;
        entry->Grille0.userMoveTo(2, insurance);
        entry->BtDonnees->click();
        auto* picker = window<TTVChoixFrm>();
        ASSERT_TRUE(picker && picker->isVisible());
        tarvel::platform::TreeNode* node = nullptr;
        for (tarvel::platform::TreeNode* n : picker->TV.nodesInOrder())
            if (tarvel::qt::toQString(n->Text()) == QString::fromUtf8("Assurance récolte")) node = n;
        ASSERT_NE(node, nullptr);
        picker->TV.userSelect(node);
        picker->TV.userDoubleClick();
        ASSERT_EQ(rowOf("Assurance récolte"), insurance);
    }
    EXPECT_FALSE(typeFormula(insurance, 2032, "2 * 3 + 4)"));
    EXPECT_EQ(lastLine(), "cette parenthèse fermante ne ferme aucune parenthèse ouvrante à la position 10 : « ) »");
    EXPECT_FALSE(typeFormula(insurance, 2032, "2 + 3)"));
    // A division by zero counts 0, and the log says so.
    EXPECT_TRUE(typeFormula(insurance, 2032, "1 / 0"));
    EXPECT_EQ(lastLine(), "Ferme du Moulin : Assurance récolte, 2032 : division par zéro, comptée 0");
    EXPECT_EQ(entry->Grille0.Cells(columnOf(2032), insurance), " ");  // 0 shows as a blank cell
    EXPECT_FALSE(typeFormula(insurance, 2032, "Charges:Engrais:Inconnu"));
    EXPECT_EQ(lastLine(), "Charges : Engrais : rien ne s'appelle Inconnu à la position 17 : « Inconnu »");
    EXPECT_FALSE(typeFormula(insurance, 2032, "1e300 * 10"));
    // A no-break space between a number and an operator is a blank.
    EXPECT_TRUE(typeFormula(insurance, 2032, "2\u00A0+ 1")) << lastLine();
    EXPECT_EQ(entry->Grille0.Cells(columnOf(2032), insurance), "3");
    ASSERT_TRUE(entry->CestBon());
}

}  // namespace
