#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>
#include <string>

#include "common/CL_Trad.h"
#include "common/error_log.h"
#include "common/text.h"
#include "datafile/CL_ES.h"
#include "dico/TLBChoixFrm.h"
#include "dico/TTVDicoFrm.h"
#include "dico/dico_windows.h"
#include "farm/TAgriSaisieFrm.h"
#include "farm/TTypePaletteFrm.h"
#include "farm/farm_windows.h"
#include "forms/TTVChoixFrm.h"
#include "forms/dictionary_picks.h"
#include "forms/forms_windows.h"
#include "grid_printout.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Tva.h"
#include "print_service.h"
#include "qt/qt_text.h"
#include "shell/window_registry.h"
#include "support/farm_tree.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

namespace section = tarvel::farm::section;

namespace {

std::string pickerText(const QString& s) { return tarvel::qt::fromQString(s).text; }

// A data file with a crop, a product, two externalities of each sign, two VAT
// rates and a farm holding a fixed asset; the windows of the forms, the
// dictionary and the farm data entry, the window opened on the farm.
class FarmPickers : public NewDataFile {
protected:
    tarvel::ui::WindowRegistry windows;
    CL_Agriculteur* farm = nullptr;
    CL_Tva* reduced = nullptr;
    TAgriSaisieFrm* entry = nullptr;
    TLBChoixFrm* list = nullptr;
    TLBChoixMCFrm* keywords = nullptr;
    TTVDicoFrm* dico = nullptr;
    TTVChoixFrm* tree = nullptr;
    ScriptedDialogs dialogs;

    template <class T>
    static T* add(CL_Vecteur<T>& v, const std::string& name, CL_Categorie* category = nullptr) {
        auto* e = new T();
        e->Nom = name;
        if constexpr (requires { e->Categorie; }) {
            e->Categorie = category;
            e->NoCategorie = category ? category->No : 0;
        }
        v.insNouveau(e);
        return e;
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        dialogs.okToEveryMessage();
        DataSet& d = programDataSet();
        add(d.V_Culture, "Blé", add(d.V_CatCulture, "Céréales"))->NbPhase = 1;
        add(d.V_Produit, "Grain", add(d.V_CatProduit, "Grains"));
        CL_Categorie* negative = d.V_CatExternalite.trouve(kCatExternaliteNegative);
        CL_Categorie* positive = d.V_CatExternalite.trouve(kCatExternalitePositive);
        ASSERT_TRUE(negative && positive);
        add(d.V_Externalite, "Erosion", negative);
        add(d.V_Externalite, "Nitrates", negative);
        add(d.V_Externalite, "Paysage", positive);
        add(d.V_Tva, "Normal");
        reduced = add(d.V_Tva, "Réduit");
        farm = FarmMaker{d}.farm("Ferme");
        farm->DefSim->An_0 = 2020;
        auto* tractor = new CL_Immo();
        tractor->Nom = "Tracteur";
        tractor->ValAchat = 50000;
        tractor->AAchat = 2018;
        tractor->MAchat = 4;
        tractor->TypeAmor = 'L';
        tractor->Duree = 10;
        farm->LesMateriels.insNouveau(tractor);
        ASSERT_TRUE(ES->ecrireFichier());
        tarvel::ui::registerFormsWindows(windows);
        tarvel::ui::registerDicoWindows(windows);
        tarvel::ui::registerFarmWindows(windows);
        entry = windows.find<TAgriSaisieFrm>();
        list = windows.find<TLBChoixFrm>();
        keywords = windows.find<TLBChoixMCFrm>();
        dico = windows.find<TTVDicoFrm>();
        tree = windows.find<TTVChoixFrm>();
        ASSERT_TRUE(entry && list && keywords && dico && tree);
        entry->openOn(*farm);
        ASSERT_TRUE(entry->isVisible());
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
    std::vector<std::string> listed() const {
        std::vector<std::string> out;
        for (int i = 0; i < list->LB.Count(); ++i) out.push_back(list->LB.text(i));
        return out;
    }
    int entryOf(const std::string& text) const {
        for (int i = 0; i < list->LB.Count(); ++i)
            if (list->LB.text(i) == text) return i;
        return -1;
    }
    // "Données" at column 2 of row 1, then the element chosen in the tree picker.
    void pickIntoFirstRow(const std::string& name) {
        entry->Grille0.userMoveTo(2, 1);
        entry->BtDonnees->click();
        for (tarvel::platform::TreeNode* n : tree->TV.nodesInOrder())
            if (n->Text() == name) tree->TV.userSelect(n);
        tree->TV.userDoubleClick();
        entry->BtDonnees->click();
        ASSERT_EQ(entry->Grille0.Cells(2, 1), name);
    }
    // A product chosen into row 1 of the products.
    void productRow() {
        ASSERT_NO_FATAL_FAILURE(menu("PRODUITS"));
        ASSERT_NO_FATAL_FAILURE(pickIntoFirstRow("Grain"));
    }
    void caretAt(int position) {
        QTextCursor c = entry->Memo->textCursor();
        c.setPosition(position);
        entry->Memo->setTextCursor(c);
    }
};

// "Données" of the externality sections toggles the list of the section's
// externalities; a click writes the chosen one into the current row.
TEST_F(FarmPickers, DataButtonTogglesTheListOfTheSectionsExternalities) {
    ASSERT_NO_FATAL_FAILURE(menu("Negatives"));
    entry->Grille0.userMoveTo(3, 1);
    EXPECT_FALSE(entry->BtDonnees->isEnabled());
    entry->Grille0.userMoveTo(2, 1);
    ASSERT_TRUE(entry->BtDonnees->isEnabled());
    entry->BtDonnees->click();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(listed(), (std::vector<std::string>{"Erosion", "Nitrates", "[...]"}));
    EXPECT_EQ(pickerText(list->windowTitle()), messageOrKey("AgriSaisieFrm", "L_ExtNeg"));

    list->LB.userSelect(entryOf("Nitrates"));
    EXPECT_EQ(entry->Grille0.Cells(2, 1), "Nitrates");
    EXPECT_TRUE(entry->LabelModifie->isVisible());
    auto* line = entry->farmGrid().objectAs<CL_Formule>(1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Nature, 4);
    EXPECT_EQ(line->Item->Nom, "Nitrates");

    entry->BtDonnees->click();
    EXPECT_FALSE(list->isVisible());
    entry->BtDonnees->click();
    EXPECT_TRUE(list->isVisible());

    // Another section closes the list; the positive ones are listed there.
    ASSERT_NO_FATAL_FAILURE(menu("Positives"));
    EXPECT_FALSE(list->isVisible());
    ASSERT_EQ(farm->LesExternalitesNegatives.Nbelt, 1);
    EXPECT_EQ(farm->LesExternalitesNegatives[0]->Item->Nom, "Nitrates");
    entry->Grille0.userMoveTo(2, 1);
    entry->BtDonnees->click();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Paysage", "[...]"}));
}

// A VAT rate chosen into the asset's column 7 and the small equipment's column 4
// reaches the farm at the store, and the data file.
TEST_F(FarmPickers, VatRatesGoIntoAssetAndSmallEquipmentRows) {
    ASSERT_NO_FATAL_FAILURE(menu("Inventaire"));
    EXPECT_TRUE(windows.find<TTypeAmorFrm>()->isVisible());
    entry->Grille0.userMoveTo(5, 1);
    EXPECT_TRUE(entry->BtDonnees->isEnabled());  // any column of the fixed assets
    entry->BtDonnees->click();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->LB.Count(), V_Tva.Nbelt + 1);
    EXPECT_EQ(list->LB.text(entryOf("Réduit") + 1), "[...]");
    list->LB.userSelect(entryOf("Réduit"));
    EXPECT_EQ(entry->Grille0.Cells(7, 1), "");  // not the rate's column
    entry->Grille0.userMoveTo(7, 1);
    list->LB.userSelect(entryOf("Réduit"));
    EXPECT_EQ(entry->Grille0.Cells(7, 1), "Réduit");
    EXPECT_TRUE(entry->LabelModifie->isVisible());
    entry->BtBnStocker->click();
    EXPECT_FALSE(entry->LabelModifie->isVisible());
    ASSERT_EQ(farm->LesMateriels.Nbelt, 1);
    EXPECT_EQ(farm->LesMateriels[0]->Tva, reduced);

    // In the small equipment the list opens from column 2 and serves column 4.
    ASSERT_NO_FATAL_FAILURE(menu("PetitMatriel"));
    entry->Grille0.userMoveTo(4, 2);
    EXPECT_FALSE(entry->BtDonnees->isEnabled());
    entry->Grille0.userMoveTo(2, 2);
    entry->BtDonnees->click();
    ASSERT_TRUE(list->isVisible());
    entry->Grille0.userMoveTo(4, 2);
    list->LB.userSelect(entryOf("Réduit"));
    EXPECT_EQ(entry->Grille0.Cells(4, 2), "Réduit");
    entry->BtBnStocker->click();
    ASSERT_GE(farm->LesPetitsMateriels.Nbelt, 2);
    EXPECT_EQ(farm->LesPetitsMateriels[1]->Tva, reduced);

    entry->hide();
    reread();
    CL_Agriculteur* back = V_Agriculteur[0];
    ASSERT_EQ(back->LesMateriels.Nbelt, 1);
    ASSERT_NE(back->LesMateriels[0]->Tva, nullptr);
    EXPECT_EQ(back->LesMateriels[0]->Tva->Nom, "Réduit");
    ASSERT_GE(back->LesPetitsMateriels.Nbelt, 2);
    ASSERT_NE(back->LesPetitsMateriels[1]->Tva, nullptr);
    EXPECT_EQ(back->LesPetitsMateriels[1]->Tva->Nom, "Réduit");
}

// "Mot Cle" and "Dico" toggle their lists; a keyword goes into the memo at the
// caret (at the end when the caret is at the start), a dictionary element as its
// reference, taken into the current cell.
TEST_F(FarmPickers, KeywordsAndDictionaryInsertIntoTheMemo) {
    ASSERT_NO_FATAL_FAILURE(productRow());
    entry->Grille0.userMoveTo(4, 1);
    entry->Memo->setPlainText("23");
    caretAt(1);
    keywords->Appelant.clear();
    ASSERT_TRUE(entry->BtMotCle->isEnabled());
    entry->BtMotCle->click();
    ASSERT_TRUE(keywords->isVisible());
    EXPECT_EQ(keywords->Appelant, "AgriSaisie");
    keywords->LB.userSelect(0);  // " + "
    EXPECT_EQ(entry->memoText(), "2 +   3");
    EXPECT_EQ(pickerText(entry->Memo->toPlainText()), "2 +   3");
    caretAt(0);
    keywords->LB.userSelect(2);  // " *"
    EXPECT_EQ(entry->memoText(), "2 +   3 *  ");
    EXPECT_TRUE(entry->LabelModifie->isVisible());
    entry->BtMotCle->click();
    EXPECT_FALSE(keywords->isVisible());

    entry->Memo->setPlainText("2*");
    caretAt(0);
    ASSERT_TRUE(entry->BtDico->isEnabled());
    entry->BtDico->click();
    ASSERT_TRUE(dico->isVisible());
    EXPECT_EQ(dico->Mode, 18);
    tarvel::platform::TreeNode* leaf = nullptr;
    for (tarvel::platform::TreeNode* n : dico->TV.nodesInOrder())
        if (!n->HasChildren() && n->Level() > 0 && n->Objects<CL_Elt>() && n->Objects<CL_Elt>()->Nom == "Grain")
            leaf = n;
    ASSERT_NE(leaf, nullptr);
    const std::string reference = tarvel::text::trimmed(tarvel::forms::referenceText(*leaf->Objects<CL_Elt>()));
    // A click selects; the double click picks.
    dico->TV.userSelect(leaf);
    EXPECT_EQ(entry->memoText(), "2*");
    dico->TV.userDoubleClick();
    EXPECT_EQ(entry->memoText(), "2*" + reference);
    // The memo went to the year's cell: this bare data file has no family names,
    // so the compiler refuses the reference and says so with the formula.
    const auto& log = tarvel::errorLog().lines();
    EXPECT_NE(std::find(log.begin(), log.end(), entry->memoText()), log.end());
    // The caret stayed after it: a second pick follows there, set apart, never glued on.
    dico->TV.userDoubleClick();
    EXPECT_EQ(entry->memoText(), "2*" + reference + " " + reference);
    // Put at the caret placed after "2*": the reference brings its own blanks.
    caretAt(2);
    dico->TV.userDoubleClick();
    EXPECT_EQ(entry->memoText(), "2*" + reference + "  " + reference + " " + reference);
    entry->BtDico->click();
    EXPECT_FALSE(dico->isVisible());

    // Both close with the section.
    entry->BtMotCle->click();
    entry->BtDico->click();
    ASSERT_NO_FATAL_FAILURE(menu("ChargesOpe1"));
    EXPECT_FALSE(keywords->isVisible());
    EXPECT_FALSE(dico->isVisible());
}

// "Dico" of the crops checks the rows first: a failing row shows the log and
// nothing is read back; passing rows are read into the farm's copy the window edits,
// which the area table shows. The farm changes at the store.
TEST_F(FarmPickers, DicoOfTheCropsChecksTheRowsBeforeTheAreaTable) {
    int areaTables = 0, logShown = 0;
    CL_Agriculteur* shown = nullptr;
    entry->companions.areaTable = [&](CL_Agriculteur& f) {
        EXPECT_EQ(&f, entry->draftFarm());
        shown = &f;
        ++areaTables;
    };
    tarvel::errorLog().setOnShow([&] { ++logShown; });
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    EXPECT_EQ(pickerText(entry->BtDico->text()), messageOrKey("AgriSaisieFrm", "L_Surface"));
    type(entry->Grille0, 4, 1, "7", 5, 1);  // an area without a crop
    entry->BtDico->click();
    EXPECT_EQ(logShown, 1);
    EXPECT_EQ(areaTables, 0);
    EXPECT_EQ(farm->Assolement.Nbelt, 0);
    EXPECT_FALSE(dico->isVisible());

    ASSERT_NO_FATAL_FAILURE(pickIntoFirstRow("Blé"));
    entry->BtDico->click();
    EXPECT_EQ(logShown, 1);
    EXPECT_EQ(areaTables, 1);
    ASSERT_EQ(shown->Assolement.Nbelt, 1);
    EXPECT_FLOAT_EQ(shown->Assolement[0]->Valeur[0], 7);
    EXPECT_EQ(farm->Assolement.Nbelt, 0);
    ASSERT_TRUE(entry->CestBon());
    ASSERT_EQ(farm->Assolement.Nbelt, 1);
    EXPECT_FLOAT_EQ(farm->Assolement[0]->Valeur[0], 7);
    tarvel::errorLog().setOnShow(nullptr);
}

// The printout takes the grid, the section title as its title and the window's
// caption (the farm with its classification) as its farm label.
TEST_F(FarmPickers, PrintoutIsTitledWithTheSectionAndTheFarm) {
    tarvel::platform::RecordingPrintService printer;
    tarvel::platform::setPrintService(&printer);
    ASSERT_NO_FATAL_FAILURE(menu("Inventaire"));
    entry->setWindowTitle("Ferme [Nord]");
    entry->BtBnImp->click();
    const auto& report = tarvel::platform::QRGrille00Frm;
    EXPECT_EQ(report.LaGrille, &entry->Grille0);
    EXPECT_EQ(report.NomAgri, "Ferme [Nord]");
    EXPECT_EQ(report.TitreEtat, pickerText(entry->LabEnCours->text()));
    EXPECT_EQ(report.TitreEtat, messageOrKey("AgriSaisieFrm", "L_Immo"));
    EXPECT_EQ(report.TypeCol, entry->TypeCol);
    EXPECT_EQ(printer.previewed.size(), 1u);
    tarvel::platform::setPrintService(nullptr);
}

// The formula sections show the memo at its design height above the grid, before
// and after the window is resized.
TEST_F(FarmPickers, TheMemoKeepsItsHeightAboveTheGrid) {
    ASSERT_GT(entry->HauteurMemo, 0);
    ASSERT_NO_FATAL_FAILURE(menu("PRODUITS"));
    for (const QSize size : {QSize(1001, 700), QSize(1200, 900), QSize(900, 500)}) {
        entry->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(entry->Memo->height(), entry->HauteurMemo);
        EXPECT_LE(entry->Memo->geometry().bottom(), entry->Grille0View->geometry().top());
        EXPECT_EQ(entry->Memo->width(), entry->Grille0View->width());
    }
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    EXPECT_FALSE(entry->Memo->isVisible());
}

}  // namespace
