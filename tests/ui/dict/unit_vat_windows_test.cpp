#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <filesystem>
#include <unistd.h>

#include "common/error_log.h"
#include "dict/TSysUniteFrm.h"
#include "dict/TTvaFrm.h"
#include "datafile/CL_ES.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;

namespace {


// A new data file whose VAT rates have their names.
class NewFile : public NewDataFile {
protected:
    void beforeCreating() override {
        ES->Textes.L_Sans = "Sans";
        ES->Textes.L_Reduit = "Reduit";
        ES->Textes.L_Normal = "Normal";
    }
};

using UnitSystems = NewFile;
using VatRates = NewFile;

TEST_F(UnitSystems, NewFileShowsItsSystemsAndTheCurrency) {
    TSysUniteFrm w;
    w.FormActivate();
    GridModel& g = w.Grille0;
    ASSERT_GT(V_SystemeUnite.Nbelt, 0);
    EXPECT_EQ(g.RowCount(), V_SystemeUnite.Nbelt + 3);
    EXPECT_EQ(g.ColCount(), 8);
    ASSERT_NE(SysMonnaie, nullptr);
    int currencyRows = 0;
    for (int r = 1; r <= V_SystemeUnite.Nbelt; ++r) {
        EXPECT_EQ(g.Objects<CL_SystemeUnite>(0, r), V_SystemeUnite[r - 1]);
        if (g.Cells(7, r) == "  O") {
            ++currencyRows;
            EXPECT_EQ(g.Objects<CL_SystemeUnite>(0, r), SysMonnaie);
        }
    }
    EXPECT_EQ(currencyRows, 1);
    EXPECT_EQ(w.monnaieAffichee(), SysMonnaie->UTrans);
    EXPECT_FALSE(w.LabelModifieVisible());
    EXPECT_TRUE(w.Stocker());  // nothing changed: nothing to check
}

TEST_F(UnitSystems, NewSystemIsCheckedStoredAndReadBack) {
    TSysUniteFrm w;
    w.FormActivate();
    GridModel& g = w.Grille0;
    const int r = V_SystemeUnite.Nbelt + 1;
    const int before = V_SystemeUnite.Nbelt;
    type(g, 2, r, "kg", 3, r);
    // Copy to the right from the first unit fills the two others and both ratios.
    g.userMoveTo(2, r);
    w.BtReportDroitClick();
    EXPECT_EQ(g.Cells(3, r), "kg");
    EXPECT_EQ(g.Cells(4, r), "kg");
    EXPECT_EQ(g.Cells(5, r), "1");
    EXPECT_EQ(g.Cells(6, r), "1");
    // The farm and regional units alike with a ratio other than 1: refused with its row.
    type(g, 6, r, "2", 7, r);
    {
        ScriptedDialogs d;
        EXPECT_FALSE(w.Stocker());
    }
    EXPECT_EQ(V_SystemeUnite.Nbelt, before);
    ASSERT_EQ(tarvel::errorLog().lines().size(), 1u);
    EXPECT_EQ(tarvel::errorLog().lines()[0], "L_Ratio32Pas1");  // tables not read: the key stands
    // A third level in tonnes, then its ratio left out.
    type(g, 4, r, "t", 6, r);
    g.userMoveTo(6, r);
    g.userEdit(6, r, "");
    g.userMoveTo(7, r);
    {
        ScriptedDialogs d;
        EXPECT_FALSE(w.Stocker());
    }
    ASSERT_EQ(tarvel::errorLog().lines().size(), 1u);
    EXPECT_EQ(tarvel::errorLog().lines()[0], "L_PasRatio31");  // tables not read: the key stands
    type(g, 6, r, "1000", 7, r);
    {
        ScriptedDialogs d;
        EXPECT_TRUE(w.Stocker());
    }
    ASSERT_EQ(V_SystemeUnite.Nbelt, before + 1);
    EXPECT_FALSE(w.LabelModifieVisible());
    reread();
    ASSERT_EQ(V_SystemeUnite.Nbelt, before + 1);
    CL_SystemeUnite* s = V_SystemeUnite[before];
    EXPECT_EQ(s->UUt, "kg");
    EXPECT_EQ(s->UGlobal, "t");
    EXPECT_FLOAT_EQ(s->Ratio21, 1.0f);
    EXPECT_FLOAT_EQ(s->Ratio32, 1000.0f);
}

TEST_F(UnitSystems, CurrencyMovesOnlyAtStoreAndNotOverProducts) {
    TSysUniteFrm w;
    w.FormActivate();
    GridModel& g = w.Grille0;
    CL_SystemeUnite* former = SysMonnaie;
    int other = 0;
    for (int r = 1; r <= V_SystemeUnite.Nbelt; ++r)
        if (g.Objects<CL_SystemeUnite>(0, r) != former) other = r;
    ASSERT_GT(other, 0);
    type(g, 7, other, "o", 2, 1);
    EXPECT_EQ(g.Cells(7, other), "  O");
    for (int r = 1; r <= V_SystemeUnite.Nbelt; ++r) {
        if (r != other) {
            EXPECT_EQ(g.Cells(7, r), "  N");
        }
    }
    EXPECT_EQ(SysMonnaie, former);  // not before the store
    ScriptedDialogs d;
    ASSERT_TRUE(w.Stocker());
    EXPECT_EQ(SysMonnaie, g.Objects<CL_SystemeUnite>(0, other));

    // With products the currency stays where it is.
    V_Produit.insNouveau(new CL_Item);
    w.FormActivate();
    d.then(Dialogs::Answer::Ok);
    type(g, 7, 1 == other ? 2 : 1, "O", 2, 1);
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "L_ImpoChg_monnaie");
    EXPECT_EQ(g.Cells(7, other), "  O");
}

TEST_F(UnitSystems, CleaningKeepsUsedSystemsAndTheCurrency) {
    for (CL_SystemeUnite* s : V_SystemeUnite) s->Supprimable = 1;
    TSysUniteFrm w;
    w.FormActivate();
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Yes);
    w.BtBnVideToutClick();
    ASSERT_EQ(V_SystemeUnite.Nbelt, 1);
    EXPECT_EQ(V_SystemeUnite[0], SysMonnaie);
    EXPECT_TRUE(w.LabelModifieVisible());
    EXPECT_EQ(w.Grille0.Objects<CL_SystemeUnite>(0, 1), SysMonnaie);
}

TEST_F(UnitSystems, DeletingAskedAndUsedRefused) {
    auto* spare = new CL_SystemeUnite("m", "m", "km", 1, 1000);
    V_SystemeUnite.insNouveau(spare);
    TSysUniteFrm w;
    w.FormActivate();
    GridModel& g = w.Grille0;
    const int r = V_SystemeUnite.Nbelt;
    const int before = V_SystemeUnite.Nbelt;
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Ok).then(Dialogs::Answer::Yes);
    g.userMoveTo(2, 1);
    SysMonnaie->Supprimable = 0;
    int currencyRow = 0;
    for (int i = 1; i <= before; ++i)
        if (g.Objects<CL_SystemeUnite>(0, i) == SysMonnaie) currencyRow = i;
    g.userMoveTo(2, currencyRow);
    w.BtSupClick();
    EXPECT_EQ(d.shown.back().text, "L_Utilise");
    w.BtBnFermClasstClick();
    g.userMoveTo(3, r);
    w.BtSupClick();
    EXPECT_EQ(d.shown.back().caption, "L_SupT");
    EXPECT_EQ(g.Objects<CL_SystemeUnite>(0, r), nullptr);
    ASSERT_TRUE(w.Stocker());
    EXPECT_EQ(V_SystemeUnite.Nbelt, before - 1);
}

TEST_F(VatRates, NewFileRatesComboBoxesAndStore) {
    TTvaFrm w;
    w.FormActivate();
    GridModel& g = w.Grille0;
    ASSERT_GT(V_Tva.Nbelt, 0);
    EXPECT_EQ(g.RowCount(), V_Tva.Nbelt + 3);
    EXPECT_EQ(w.CBDefaut->count(), V_Tva.Nbelt);
    EXPECT_EQ(w.CBDefaut->currentText().toStdString(), TvaDefaut->Nom);
    const int r = V_Tva.Nbelt + 1;
    type(g, 2, r, "Super reduit", 3, r);
    type(g, 3, r, "0", 2, 1);
    EXPECT_EQ(w.CBDefaut->count(), V_Tva.Nbelt);  // not before the store
    ScriptedDialogs d;
    ASSERT_TRUE(w.Stocker()) << ::testing::PrintToString(tarvel::errorLog().lines());
    ASSERT_EQ(V_Tva.Nbelt, r);
    EXPECT_EQ(V_Tva[r - 1]->Nom, "Super reduit");
    w.FormActivate();
    EXPECT_EQ(g.Cells(3, r), "     0");
    EXPECT_EQ(w.CBImmo->count(), V_Tva.Nbelt);

    // Choosing it as the fixed-asset rate makes it undeletable at once.
    w.CBImmoClick(r - 1);
    EXPECT_EQ(TvaImmo, V_Tva[r - 1]);
    EXPECT_EQ(TvaImmo->Supprimable, 0);
    ES->ecrireFichier();
    reread();
    ASSERT_NE(TvaImmo, nullptr);
    EXPECT_EQ(TvaImmo->Nom, "Super reduit");
}

TEST_F(VatRates, RowWithoutRateIsRefused) {
    TTvaFrm w;
    w.FormActivate();
    GridModel& g = w.Grille0;
    const int r = V_Tva.Nbelt + 1;
    type(g, 2, r, "Sans taux", 2, 1);
    ScriptedDialogs d;
    EXPECT_FALSE(w.Stocker());
    ASSERT_EQ(tarvel::errorLog().lines().size(), 1u);
    EXPECT_EQ(tarvel::errorLog().lines()[0], "LC_PasTaux  " + std::to_string(r) + " ");
    EXPECT_EQ(g.Cells(2, r), "Sans taux");  // the edits stay
}

TEST_F(VatRates, CleaningNeverRemovesDefaultOrFixedAssetRate) {
    auto* spare = new CL_Tva;
    spare->Nom = "Inutile";
    V_Tva.insNouveau(spare);
    for (CL_Tva* t : V_Tva) t->Supprimable = 1;
    TTvaFrm w;
    w.FormActivate();
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Yes);
    w.BtBnVideToutClick();
    for (CL_Tva* t : V_Tva) EXPECT_TRUE(t == TvaDefaut || t == TvaImmo);
    EXPECT_GE(V_Tva.Nbelt, 1);
}

}  // namespace
