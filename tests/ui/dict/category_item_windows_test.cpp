#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <unistd.h>

#include "common/error_log.h"
#include "dict/TDefBestiauxFrm.h"
#include "dict/TDefItemFrm.h"
#include "dict/TGereCatItemFrm.h"
#include "dict/TLBSysUnitFrm.h"
#include "dict/TLBTvaFrm.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "model/dictionary_removals.h"
#include "shell/DashboardWindow.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "support/french_tables.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;

namespace {

// A new data file with every item grid and the managers that open them.
class Dictionary : public ::testing::Test {
protected:
    TempFolder temp_;  // removed with the fixture
    std::filesystem::path dir;
    std::unique_ptr<TDefProduitFrm> produits;
    std::unique_ptr<TDefChStructFrm> structure;
    std::unique_ptr<TDefVariableFrm> variables;
    std::unique_ptr<TDefZoneFrm> classes;
    std::unique_ptr<TDefBestiauxFrm> animaux;

    void SetUp() override {
        dir = temp_.path();
        programDataSet().reset();
        ES->creerPostes();
        ES->dataFilePath = (dir / "neuf.tvl").string();
        ScriptedDialogs d;
        d.okToEveryMessage();
        ASSERT_TRUE(ES->initNouveau());
        tarvel::errorLog().clear();
        produits = std::make_unique<TDefProduitFrm>();
        structure = std::make_unique<TDefChStructFrm>();
        variables = std::make_unique<TDefVariableFrm>();
        classes = std::make_unique<TDefZoneFrm>();
        animaux = std::make_unique<TDefBestiauxFrm>();
    }
    void TearDown() override {
        animaux.reset();
        classes.reset();
        variables.reset();
        structure.reset();
        produits.reset();
        programDataSet().purgeData();
        ES->dataFilePath.clear();
        std::filesystem::remove_all(dir);
    }
    void reread() {
        programDataSet().purgeData();
        ScriptedDialogs d;
        d.okToEveryMessage();
        ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    }
    static void type(GridModel& g, int col, int row, const std::string& text, int nextCol, int nextRow) {
        g.userMoveTo(col, row);
        g.userEdit(col, row, text);
        g.userMoveTo(nextCol, nextRow);
    }
    // Opens a manager of the kind on the fixture's grid of that kind.
    void open(TGereCatItemFrm& m, int nature) {
        if (dynamic_cast<TGereCatProduitFrm*>(&m)) m.itemGrid = produits.get();
        if (dynamic_cast<TGereCatChStructFrm*>(&m)) m.itemGrid = structure.get();
        if (dynamic_cast<TGereCatVariableFrm*>(&m)) m.itemGrid = variables.get();
        if (dynamic_cast<TGereCatZoneFrm*>(&m)) m.itemGrid = classes.get();
        if (dynamic_cast<TGereCatBestiauxFrm*>(&m)) m.itemGrid = animaux.get();
        tarvel::ui::ManagerRequest r;
        r.nature = nature;
        r.clearInitialised = true;
        r.title = "Produits";
        m.openFrom(r);
    }
    // A unit system other than the currency.
    static CL_SystemeUnite* notCurrency() {
        for (CL_SystemeUnite* s : V_SystemeUnite)
            if (s != SysMonnaie) return s;
        return nullptr;
    }
    static std::vector<std::string> entries(const TGereCatItemFrm& m) {
        std::vector<std::string> out;
        for (int i = 0; i < m.LB->count(); ++i) out.push_back(m.LB->item(i)->text().toStdString());
        return out;
    }
};

TEST_F(Dictionary, ProductsBuiltFromEmptyAndFoundAgainInTheFile) {
    TGereCatProduitFrm m;
    open(m, 0);
    const int before = V_CatProduit.Nbelt;  // the new file's own categories
    ASSERT_EQ(m.LB->count(), before + 1);
    ASSERT_EQ(entries(m).back(), "[...]");
    ScriptedDialogs d;
    d.type("Cereales");
    m.click(before);
    ASSERT_EQ(V_CatProduit.Nbelt, before + 1);
    EXPECT_EQ(entries(m)[before], "Cereales");
    EXPECT_EQ(entries(m).back(), "[...]");
    EXPECT_TRUE(m.modifiedShown());
    ASSERT_TRUE(produits->isVisible());
    EXPECT_EQ(produits->Categorie(), V_CatProduit[before]);
    GridModel& g = produits->Grille0;
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.ColCount(), 8);

    type(g, 2, 1, "Ble", 2, 2);
    type(g, 2, 2, "Orge", 6, 2);
    type(g, 6, 2, "12.5", 2, 3);
    EXPECT_EQ(V_Produit.Nbelt, 0);  // not before the store
    // Neither row has a unit system yet: one line each, nothing stored.
    EXPECT_FALSE(produits->Stocker());
    ASSERT_EQ(tarvel::errorLog().lines(), (std::vector<std::string>{"L_PasUnite", "L_PasUnite"}));
    EXPECT_EQ(V_Produit.Nbelt, 0);
    // The unit of the first row copied down the whole row's way.
    tarvel::errorLog().clear();
    g.userMoveTo(3, 1);
    produits->MettreUnite(notCurrency());
    produits->BtRepBasClick();
    EXPECT_EQ(g.Cells(3, 2), notCurrency()->UUt);
    ASSERT_TRUE(produits->Stocker());
    EXPECT_TRUE(tarvel::errorLog().lines().empty());
    ASSERT_EQ(V_Produit.Nbelt, 2);
    // No VAT rate chosen: the default one.
    EXPECT_EQ(g.Objects<CL_Tva>(7, 1), TvaDefaut);

    d.then(Dialogs::Answer::Yes);
    EXPECT_TRUE(m.FormCloseQuery());
    EXPECT_FALSE(produits->isVisible());
    reread();
    ASSERT_EQ(V_CatProduit.Nbelt, before + 1);
    ASSERT_EQ(V_Produit.Nbelt, 2);
    EXPECT_EQ(V_Produit[0]->Nom, "Ble");
    EXPECT_EQ(V_Produit[1]->Nom, "Orge");
    EXPECT_FLOAT_EQ(V_Produit[1]->Prix, 12.5f);
    EXPECT_EQ(V_Produit[1]->Categorie, V_CatProduit[before]);
    ASSERT_NE(V_Produit[1]->Systeme, nullptr);
    EXPECT_EQ(V_Produit[1]->Systeme->UUt, notCurrency()->UUt);
    ASSERT_NE(V_Produit[1]->Tva, nullptr);
}

// The unit and VAT pickers of an item grid come up over the right of its cells, one
// above the other, clear of the window's commands (Stocker, Imprimer, Fermer).
TEST_F(Dictionary, TheUnitAndVatPickersLeaveTheCommandsInSight) {
    TGereCatProduitFrm m;
    open(m, 0);
    ASSERT_GT(V_CatProduit.Nbelt, 0);
    m.click(0);
    ASSERT_TRUE(produits->isVisible());
    TLBSysUnitFrm units;
    TLBTvaFrm rates;
    produits->unitPicker = &units;
    produits->vatPicker = &rates;
    produits->setGeometry(0, 30, 1000, 640);
    QApplication::processEvents();
    produits->findChild<QPushButton*>("BtBnUnite")->click();
    produits->findChild<QPushButton*>("BtBnTva")->click();
    QApplication::processEvents();
    ASSERT_TRUE(units.isVisible());
    ASSERT_TRUE(rates.isVisible());
    EXPECT_FALSE(units.frameGeometry().intersects(rates.frameGeometry()));
    for (const QWidget* picker : {static_cast<QWidget*>(&units), static_cast<QWidget*>(&rates)}) {
        const QRect above = picker->frameGeometry();
        for (const QPushButton* b : produits->findChildren<QPushButton*>()) {
            if (!b->isVisible()) continue;
            EXPECT_FALSE(above.intersects(QRect(b->mapToGlobal(QPoint()), b->size())))
                << picker->objectName().toStdString() << " covers " << b->objectName().toStdString();
        }
    }
    ScriptedDialogs d;
    d.okToEveryMessage();
    produits->close();
}

TEST_F(Dictionary, CategoryNamesCopyDeleteAndCancelledCreation) {
    TGereCatChStructFrm m;
    open(m, 9);
    ScriptedDialogs d;
    // "[...]" cancelled: no category, no grid.
    d.cancel();
    m.click(0);
    EXPECT_EQ(V_CatChStruct.Nbelt, 0);
    EXPECT_FALSE(structure->isVisible());
    d.type("Batiments");
    m.BtBnCreerClick();
    d.type("batiments");  // another case is another name
    m.BtBnCreerClick();
    d.type("Batiments").then(Dialogs::Answer::Ok);
    m.BtBnCreerClick();
    ASSERT_EQ(V_CatChStruct.Nbelt, 2);
    EXPECT_EQ(d.shown.back().text, "L_Existe");
    EXPECT_EQ(d.shown.back().caption, "L_Erreur");

    // Two items in the first category through its grid.
    m.click(0);
    ASSERT_TRUE(structure->isVisible());
    GridModel& g = structure->Grille0;
    type(g, 2, 1, "Assurance", 2, 2);
    type(g, 2, 2, "Entretien", 2, 3);
    d.then(Dialogs::Answer::Yes);
    ASSERT_TRUE(structure->close());
    ASSERT_EQ(V_Chstruct.Nbelt, 2);
    EXPECT_EQ(V_Chstruct[0]->Tva, TvaDefaut);

    // A copy under the proposed name is refused and copies nothing.
    m.LB->setCurrentRow(0);
    d.type("Batiments").then(Dialogs::Answer::Ok);
    m.BtBnCopierClick();
    EXPECT_EQ(V_CatChStruct.Nbelt, 2);
    EXPECT_EQ(V_Chstruct.Nbelt, 2);
    d.type("Hangars");
    m.BtBnCopierClick();
    ASSERT_EQ(V_CatChStruct.Nbelt, 3);
    ASSERT_EQ(V_Chstruct.Nbelt, 4);
    EXPECT_EQ(V_Chstruct[2]->Categorie, V_CatChStruct[2]);
    EXPECT_EQ(V_Chstruct[3]->Nom, "Entretien");
    EXPECT_NE(V_Chstruct[3]->No, V_Chstruct[1]->No);

    // A category holding items stays; an empty one goes and the file is written.
    m.editor().choose(V_CatChStruct[0]);
    d.then(Dialogs::Answer::Ok);
    m.BtSupprimerClick();
    EXPECT_EQ(d.shown.back().text, "L_CatAElt");
    EXPECT_EQ(V_CatChStruct.Nbelt, 3);
    m.editor().choose(V_CatChStruct[1]);
    d.then(Dialogs::Answer::Yes);
    m.BtSupprimerClick();
    EXPECT_EQ(d.shown.back().text, "L_JSup");
    EXPECT_EQ(V_CatChStruct.Nbelt, 2);
    EXPECT_FALSE(m.modifiedShown());
    reread();
    EXPECT_EQ(V_CatChStruct.Nbelt, 3 - 1);
    EXPECT_EQ(V_Chstruct.Nbelt, 4);

    // Without a chosen category renaming and copying say so.
    TGereCatChStructFrm fresh;
    open(fresh, 9);
    ScriptedDialogs again;
    again.then(Dialogs::Answer::Ok).then(Dialogs::Answer::Ok);
    fresh.BtModifierNomClick();
    fresh.BtBnCopierClick();
    ASSERT_EQ(again.shown.size(), 2u);
    EXPECT_EQ(again.shown[0].text, "L_PasSel");
    EXPECT_EQ(again.shown[1].text, "L_RienACop");
}

TEST_F(Dictionary, CategoryOrderMovesAndStoresOnYes) {
    for (const char* n : {"A", "B", "C"}) {
        auto* c = new CL_Categorie;
        c->Nom = n;
        V_CatVar.insNouveau(c);
    }
    CL_Categorie* a = V_CatVar[0];
    TGereCatVariableFrm m;
    open(m, 119);
    m.BtClasserClick();
    EXPECT_FALSE(m.BtBnCreer->isEnabled());
    // Up on the first, down on the last category: nothing.
    m.IndexLB = 0;
    m.BtClHautClick();
    m.IndexLB = 2;
    m.BtClBasClick();
    EXPECT_FALSE(m.modifiedShown());
    m.IndexLB = 0;
    m.BtClBasClick();
    m.BtClBasClick();
    EXPECT_EQ(entries(m), (std::vector<std::string>{"B", "C", "A", "[...]"}));
    m.BtBnFermClasstClick();
    EXPECT_TRUE(m.BtBnCreer->isEnabled());
    EXPECT_EQ(V_CatVar[0], a);  // not before the close question
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Yes);
    EXPECT_TRUE(m.FormCloseQuery());
    EXPECT_EQ(V_CatVar[2], a);
    EXPECT_EQ(V_CatVar.Nbelt, 3);
    reread();
    EXPECT_EQ(V_CatVar[2]->Nom, "A");
    // "A" sorts without asking anything at closing; "[...]" stays last.
    TGereCatVariableFrm again;
    open(again, 119);
    again.BtClasserClick();
    again.BtClAlphaClick();
    EXPECT_EQ(entries(again), (std::vector<std::string>{"A", "B", "C", "[...]"}));
    EXPECT_TRUE(again.FormCloseQuery());
    EXPECT_EQ(V_CatVar[0]->Nom, "B");
    // Cancel closes too; the category created stays in memory and is listed again.
    ScriptedDialogs more;
    more.type("D").then(Dialogs::Answer::Cancel);
    again.BtBnCreerClick();
    EXPECT_TRUE(again.FormCloseQuery());
    again.BtClasserClick();
    again.FormActivate();
    EXPECT_FALSE(again.orderingShown());
    EXPECT_TRUE(again.BtBnCreer->isEnabled());
    EXPECT_EQ(entries(again), (std::vector<std::string>{"B", "C", "A", "D", "[...]"}));
}

TEST_F(Dictionary, CurrencyPriceRefusedWhenTypedAndAtStore) {
    auto* c = new CL_Categorie;
    c->Nom = "Vente";
    V_CatProduit.insNouveau(c);
    TGereCatProduitFrm m;
    open(m, 0);
    m.click(V_CatProduit.Nbelt - 1);
    GridModel& g = produits->Grille0;
    // A price typed first creates the item; no unit yet, so no currency rule.
    type(g, 6, 1, "25", 2, 1);
    ASSERT_NE(produits->itemOfRow(1), nullptr);
    EXPECT_EQ(g.Cells(6, 1), "25.00");  // shown as the stored prices are
    type(g, 2, 1, "Service", 2, 2);
    g.userMoveTo(3, 1);
    produits->MettreUnite(SysMonnaie);
    EXPECT_EQ(g.Cells(6, 1), "1");
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Ok);
    type(g, 6, 1, "1.5", 2, 2);
    EXPECT_EQ(d.shown.back().text, "L_UnParDef");
    EXPECT_EQ(g.Cells(6, 1), "1");
    // Typed past the check (read back from a sheet, say): refused at the store.
    g.userMoveTo(2, 2);
    g.setCell(6, 1, "1.5");
    EXPECT_FALSE(produits->Stocker());
    EXPECT_EQ(tarvel::errorLog().lines(), std::vector<std::string>{"L_PrixEg1"});
    EXPECT_EQ(g.Cells(6, 1), "1");
    EXPECT_TRUE(produits->Stocker());
    ASSERT_EQ(V_Produit.Nbelt, 1);
    EXPECT_FLOAT_EQ(V_Produit[0]->Prix, 1.0f);
    // A picker choice on a row without an item.
    g.userMoveTo(3, 2);
    d.then(Dialogs::Answer::Ok);
    produits->MettreTva(TvaDefaut);
    EXPECT_EQ(d.shown.back().text, "L_NonDef");
}

TEST_F(Dictionary, NamesRowsDeletionCleaningAndOrder) {
    auto* cat = new CL_Categorie;
    cat->Nom = "Sols";
    V_CatTypeZone.insNouveau(cat);
    auto* other = new CL_Categorie;
    other->Nom = "Climat";
    V_CatTypeZone.insNouveau(other);
    // Three classes in slots 0, 2 and 4, interleaved with another kind's.
    for (const char* n : {"Argile", "Sec", "Limon", "Humide", "Sable"}) {
        auto* it = new CL_Item;
        it->Nom = n;
        const bool sol = std::string(n) == "Argile" || std::string(n) == "Limon" || std::string(n) == "Sable";
        it->Categorie = sol ? cat : other;
        it->NoCategorie = it->Categorie->No;
        V_TypeZone.insNouveau(it);
    }
    CL_Item* argile = V_TypeZone[0];
    CL_Item* limon = V_TypeZone[2];
    CL_Item* sable = V_TypeZone[4];
    TGereCatZoneFrm m;
    open(m, 8);
    m.click(0);
    GridModel& g = classes->Grille0;
    ASSERT_EQ(g.RowCount(), 6);
    ScriptedDialogs d;
    // The placeholder left as a name is refused and stays.
    d.then(Dialogs::Answer::Ok);
    type(g, 2, 2, "??????", 2, 3);
    EXPECT_EQ(g.Cells(2, 2), "??????");
    EXPECT_EQ(g.Row(), 2);
    g.setCell(2, 2, "Limon");
    // A name of another row is refused.
    d.then(Dialogs::Answer::Ok);
    type(g, 2, 4, "Argile", 2, 1);
    EXPECT_EQ(V_TypeZone.Nbelt, 5);
    g.setCell(2, 4, "");
    g.userMoveTo(2, 1);

    // Sable moves to the top: the kind's slots are kept.
    classes->Classer();
    g.setRow(3);
    classes->moveRowUp();
    classes->moveRowUp();
    classes->BtBnFermClasstClick();
    EXPECT_EQ(g.Objects<CL_Item>(0, 1), sable);
    EXPECT_EQ(g.Cells(2, 1), "Sable");
    ASSERT_TRUE(classes->Stocker());
    EXPECT_EQ(V_TypeZone[0], sable);
    EXPECT_EQ(V_TypeZone[2], argile);
    EXPECT_EQ(V_TypeZone[4], limon);
    EXPECT_EQ(V_TypeZone[1]->Nom, "Sec");

    // A used class cannot be deleted; a deletion answered No at closing is undone.
    auto* farm = new CL_Agriculteur;
    farm->Nom = "Ferme";
    farm->LstCritere.push_back(argile);
    V_Agriculteur.insNouveau(farm);
    g.setRow(2);
    d.then(Dialogs::Answer::Ok);
    classes->BtSupClick();
    EXPECT_EQ(d.shown.back().text, "L_Utilise");
    g.setRow(3);
    d.then(Dialogs::Answer::Yes).then(Dialogs::Answer::No);
    classes->BtSupClick();
    EXPECT_EQ(g.Cells(2, 3), "");
    EXPECT_TRUE(classes->FormCloseQuery());
    EXPECT_EQ(V_TypeZone.Nbelt, 5);

    // Cleaning removes the unused classes of this kind only.
    classes->Initialise = 0;
    classes->FormActivate();
    d.then(Dialogs::Answer::Yes);
    {
        FrenchTables french;
        classes->BtBnVideToutClick();
    }
    EXPECT_EQ(d.shown.back().caption, "Nettoyage");
    ASSERT_EQ(V_TypeZone.Nbelt, 3);
    EXPECT_EQ(g.Objects<CL_Item>(0, 1), argile);
    EXPECT_TRUE(classes->LabelModifieVisible());
    EXPECT_TRUE(classes->Stocker());
    reread();
    EXPECT_EQ(V_TypeZone.Nbelt, 3);
}

TEST_F(Dictionary, GridStoresIntoItsOwnKindAfterAnotherManagerComesForward) {
    auto* cp = new CL_Categorie;
    cp->Nom = "Produits";
    V_CatProduit.insNouveau(cp);
    auto* cc = new CL_Categorie;
    cc->Nom = "Charges";
    V_CatCharge.insNouveau(cc);
    TGereCatProduitFrm m;
    open(m, 0);
    m.click(V_CatProduit.Nbelt - 1);
    GridModel& g = produits->Grille0;
    type(g, 2, 1, "Lait", 3, 1);
    produits->MettreUnite(notCurrency());
    // The same manager opened on charges meanwhile (a picker's "[...]", say).
    open(m, 1);
    EXPECT_TRUE(produits->isVisible());
    ASSERT_TRUE(produits->Stocker());
    ASSERT_EQ(V_Produit.Nbelt, 1);
    EXPECT_EQ(V_Charge.Nbelt, 0);
    EXPECT_EQ(V_Produit[0]->Categorie, cp);
}

TEST_F(Dictionary, VariablesNeedAUnitAndKeepACopiedOne) {
    auto* c = new CL_Categorie;
    c->Nom = "Meteo";
    V_CatVar.insNouveau(c);
    TGereCatVariableFrm m;
    open(m, 119);
    m.click(0);
    GridModel& g = variables->Grille0;
    type(g, 2, 1, "Pluie", 2, 2);
    type(g, 2, 2, "Gel", 2, 3);
    EXPECT_FALSE(variables->Stocker());
    EXPECT_EQ(tarvel::errorLog().lines().size(), 2u);
    g.userMoveTo(3, 1);
    variables->MettreUnite(notCurrency());
    variables->BtRecopBasClick();
    ASSERT_TRUE(variables->Stocker());
    reread();
    ASSERT_EQ(V_Variable.Nbelt, 2);
    ASSERT_NE(V_Variable[1]->Systeme, nullptr);
    EXPECT_EQ(V_Variable[1]->Systeme->UUt, notCurrency()->UUt);
}

TEST_F(Dictionary, AnimalKindsLinksChecksAndStore) {
    TGereCatBestiauxFrm m;
    open(m, 45);
    const int herd = V_CatBestiaux.Nbelt;
    ScriptedDialogs d;
    d.type("Bovins");
    m.click(herd);
    ASSERT_TRUE(animaux->isVisible());
    GridModel& g = animaux->Grille0;
    ASSERT_EQ(g.ColCount(), 15);
    // Four kinds: calves come from nothing, heifers from calves, cows from heifers.
    const char* names[] = {"Veau", "Genisse", "Vache", "Taureau"};
    for (int r = 1; r <= 4; ++r) {
        type(g, 2, r, names[r - 1], 3, r);
        type(g, 3, r, "100", 4, r);
        type(g, 4, r, "150", 2, r + 1);
    }
    type(g, 6, 2, "1", 6, 3);
    type(g, 6, 3, "2", 7, 3);
    type(g, 7, 3, "1", 8, 3);
    type(g, 8, 3, "90", 2, 5);
    type(g, 6, 4, "4", 2, 5);  // its own row
    EXPECT_FALSE(animaux->Stocker());
    EXPECT_EQ(tarvel::errorLog().lines(), std::vector<std::string>{"L_OretDest"});
    tarvel::errorLog().clear();
    type(g, 6, 4, "1", 2, 5);  // the same origin as row 2
    EXPECT_FALSE(animaux->Stocker());
    EXPECT_EQ(tarvel::errorLog().lines(), (std::vector<std::string>{"L_MemeOrig", "L_MemeOrig"}));
    tarvel::errorLog().clear();
    g.userMoveTo(6, 4);
    g.userEdit(6, 4, "");
    g.userMoveTo(2, 5);

    // The cows move up one: every 2 becomes 3 and every 3 becomes 2.
    animaux->Classer();
    g.setRow(3);
    animaux->moveRowUp();
    animaux->BtBnFermClasstClick();
    EXPECT_EQ(g.Cells(2, 2), "Vache");
    EXPECT_EQ(g.Cells(6, 2), "3");  // the cows come from the heifers, now row 3
    EXPECT_EQ(g.Cells(6, 3), "1");
    EXPECT_EQ(g.Cells(7, 2), "1");
    ASSERT_TRUE(animaux->Stocker());
    ASSERT_EQ(V_Bestiaux.Nbelt, 4);
    EXPECT_EQ(V_Bestiaux[1]->Nom, "Vache");
    EXPECT_EQ(V_Bestiaux[1]->NoOrigine, 3);
    EXPECT_EQ(V_Bestiaux[1]->Donne[0], 1);
    EXPECT_FLOAT_EQ(V_Bestiaux[1]->DonnePcent[0], 90);
    EXPECT_EQ(V_Bestiaux[0]->Tva, TvaDefaut);

    // Removing the heifers (row 3): the cows' origin names nothing, row 4 becomes 3.
    type(g, 7, 4, "4", 2, 5);
    g.setRow(3);
    d.then(Dialogs::Answer::Yes);
    animaux->BtSupClick();
    EXPECT_EQ(d.shown.back().text, "L_AttSupp");
    EXPECT_EQ(g.Cells(2, 3), "Taureau");
    EXPECT_EQ(g.Cells(6, 2), "");
    EXPECT_EQ(g.Cells(7, 3), "3");
    ASSERT_TRUE(animaux->Stocker());
    ASSERT_EQ(V_Bestiaux.Nbelt, 3);
    EXPECT_EQ(V_Bestiaux[1]->NoOrigine, -1);

    // The herd holds kinds: it cannot go; its copy takes them along.
    m.editor().choose(V_CatBestiaux[herd]);
    d.then(Dialogs::Answer::Ok);
    {
        FrenchTables french;
        m.BtSupprimerClick();
    }
    EXPECT_EQ(d.shown.back().caption, "Impossible");
    d.type("Ovins");
    m.BtBnCopierClick();
    ASSERT_EQ(V_Bestiaux.Nbelt, 6);
    EXPECT_EQ(V_Bestiaux[4]->Categorie, V_CatBestiaux[herd + 1]);
    d.then(Dialogs::Answer::Yes);
    EXPECT_TRUE(m.FormCloseQuery());
    reread();
    ASSERT_EQ(V_Bestiaux.Nbelt, 6);
    EXPECT_EQ(V_Bestiaux[4]->Nom, "Vache");
    EXPECT_EQ(V_Bestiaux[3]->Categorie, V_CatBestiaux[herd + 1]);
    EXPECT_EQ(V_Bestiaux[5]->Donne[0], 3);
}

TEST_F(Dictionary, PickersHandTheirChoiceToTheCallingGrid) {
    auto* c = new CL_Categorie;
    c->Nom = "Engrais";
    V_CatCharge.insNouveau(c);
    TLBSysUnitFrm units;
    TLBTvaFrm rates;
    produits->unitPicker = &units;
    produits->vatPicker = &rates;
    units.productGrid = produits.get();
    rates.productGrid = produits.get();
    TGereCatProduitFrm m;
    open(m, 1);
    m.click(V_CatCharge.Nbelt - 1);
    GridModel& g = produits->Grille0;
    type(g, 2, 1, "Azote", 3, 1);
    produits->BtBnUnite->click();
    ASSERT_TRUE(units.isVisible());
    EXPECT_EQ(units.VientDe, "DefProduitFrm");
    ASSERT_EQ(units.LB->count(), V_SystemeUnite.Nbelt + 1);
    CL_SystemeUnite* chosen = V_SystemeUnite[V_SystemeUnite.Nbelt - 1];
    units.LBDblClick(V_SystemeUnite.Nbelt - 1);
    EXPECT_TRUE(units.isVisible());  // stays for the next rows
    EXPECT_EQ(g.Objects<CL_SystemeUnite>(3, 1), chosen);
    produits->BtBnTva->click();
    ASSERT_TRUE(rates.isVisible());
    ASSERT_GT(V_Tva.Nbelt, 0);
    CL_Tva* rate = V_Tva[V_Tva.Nbelt - 1];
    g.userMoveTo(7, 1);
    rates.LBDblClick(V_Tva.Nbelt - 1);
    EXPECT_EQ(g.Cells(7, 1), rate->Nom);
    // The store closes both pickers and keeps the choices.
    ASSERT_TRUE(produits->Stocker());
    EXPECT_FALSE(units.isVisible());
    EXPECT_FALSE(rates.isVisible());
    ASSERT_EQ(V_Charge.Nbelt, 1);
    EXPECT_EQ(V_Charge[0]->Systeme, chosen);
    EXPECT_EQ(V_Charge[0]->Tva, rate);

    // A rate deleted in its grid while the picker shows it is handed to nobody: the
    // list is filled again without it.
    auto* passing = new CL_Tva;
    passing->Nom = "Passager";
    V_Tva.insNouveau(passing);
    produits->BtBnTva->click();
    ASSERT_TRUE(rates.isVisible());
    ASSERT_EQ(rates.LB->count(), V_Tva.Nbelt + 1);
    ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), programDataSet().V_Tva, passing));
    g.userMoveTo(7, 1);
    rates.LBDblClick(V_Tva.Nbelt);
    EXPECT_EQ(g.Cells(7, 1), rate->Nom);
    EXPECT_EQ(rates.LB->count(), V_Tva.Nbelt + 1);
}

}  // namespace
