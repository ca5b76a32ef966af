#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <string>
#include <vector>

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "common/numbers.h"
#include "forms/editor_services.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/DataSet.h"
#include "shell/window_captions.h"
#include "qt/control_captions.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "qt/tree_view.h"
#include "support/new_data_file.h"
#include "support/translated_tables.h"
#include "treasury/TFenRepartDefFrm.h"
#include "treasury/TFenRepartFrm.h"
#include "treasury/TTVChoixRepartFrm.h"
#include "treasury/item_distribution.h"
#include "treasury/key_definition.h"
#include "treasury/treasury_keys_grid.h"

using namespace tarvel::treasury;
using Answer = tarvel::Dialogs::Answer;

namespace {

// The demonstration's cereal farm, computed and linked as the treasury window links it,
// its products in the keys grid, and the three key windows over the key models, wired
// to each other as the program wires them.
class KeyWindows : public NewDataFile {
protected:
    ScriptedDialogs dialogs;
    CL_Agriculteur* farm = nullptr;
    std::unique_ptr<ItemDistribution> distribution;
    std::unique_ptr<TreasuryKeysGrid> keysGrid;
    std::unique_ptr<KeyDefinition> definition;
    std::unique_ptr<ItemKeyWindow> itemKey;
    std::unique_ptr<KeyTree> tree;
    std::unique_ptr<TTVChoixRepartFrm> treeWindow;
    std::unique_ptr<TFenRepartDefFrm> definitionWindow;
    std::unique_ptr<TFenRepartFrm> itemWindow;
    int treeShown = 0, assignments = 0, treasuryChanges = 0;

    void SetUp() override {
        NewDataFile::SetUp();
        ES->dataFilePath = TARVEL_DEMO_FILE;
        reread();
        ES->dataFilePath.clear();  // nothing here writes over the demonstration
        tarvel::setDialogs(&dialogs);  // the reading's own script is gone
        for (CL_Agriculteur* f : V_Agriculteur)
            if (f->Nom == "Ferme du Moulin") farm = f;
        ASSERT_TRUE(farm);
        compute();
        distribution = std::make_unique<ItemDistribution>();
        ASSERT_TRUE(distribution->activate(programDataSet(), farm, dialogs));
        keysGrid = std::make_unique<TreasuryKeysGrid>(dialogs);
        keysGrid->chooseList(list::Produits, distribution->linesFor(list::Produits));
        ASSERT_TRUE(keysGrid->FormActivate(farm->DefSim->An_0));
        keysGrid->treasuryChanged = [this] { ++treasuryChanges; };

        definition = std::make_unique<KeyDefinition>(dialogs, programDataSet());
        itemKey = std::make_unique<ItemKeyWindow>(*keysGrid, programDataSet());
        itemKey->An0 = farm->DefSim->An_0;
        tree = std::make_unique<KeyTree>(dialogs, programDataSet(), *definition, *itemKey);
        treeWindow = std::make_unique<TTVChoixRepartFrm>();
        definitionWindow = std::make_unique<TFenRepartDefFrm>();
        itemWindow = std::make_unique<TFenRepartFrm>();
        treeWindow->attach(*tree);
        definitionWindow->attach(*definition);
        itemWindow->attach(*itemKey);
        tree->showDefinition = [this] { definitionWindow->display(); };
        tree->showItemKey = [this] { itemWindow->display(); };
        tree->hideItemKey = [this] { itemWindow->hide(); };
        tree->treasuryChanged = [this] { ++treasuryChanges; };
        definitionWindow->showTree = [this] {
            ++treeShown;
            treeWindow->show();
        };
        itemWindow->assigned = [this] { ++assignments; };
        treeWindow->show();
    }
    void TearDown() override {
        itemWindow.reset();
        definitionWindow.reset();
        treeWindow.reset();
        tree.reset();
        itemKey.reset();
        definition.reset();
        keysGrid.reset();
        distribution.reset();
        NewDataFile::TearDown();
    }

    void compute() {
        tarvel::ui::EditorServices s = tarvel::ui::programEditorServices();
        CL_Compil& compiler = s.data.Compilateur ? *s.data.Compilateur : attachCompiler(s.data);
        tarvel::calc::calculateFarm(
            {s.data, *farm, tarvel::calc::ResultMode::SingleFarm, compiler, s.hooks, s.trace, s.log, s.random, s.dialogs});
        ASSERT_TRUE(farm->Resultat);
    }

    // The tree's node of that text (under that category's node, or a root).
    int node(const std::string& text, const CL_Categorie* under = nullptr) const {
        for (size_t i = 0; i < tree->nodes.size(); ++i) {
            const KeyTree::Node& n = tree->nodes[i];
            const bool root = n.parent < 0;
            if (n.text == text && (under ? !root && n.category == under : root)) return static_cast<int>(i);
        }
        return -1;
    }
    // A double click on a node as the user makes it, on the tree shown.
    void doubleClick(int index) {
        tarvel::platform::TreeNode* n = treeWindow->nodeAt(index);
        ASSERT_TRUE(n) << index;
        if (n->Parent()) treeWindow->TV.Expand(n->Parent());
        QTreeView& view = *treeWindow->TVView;
        const QModelIndex at = treeWindow->TVView->itemModel()->indexOf(n);
        view.scrollTo(at);
        const QPoint centre = view.visualRect(at).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centre);
    }
    // A cell of the definition grid chosen as the user does.
    void select(int col, int row) { definitionWindow->LaGrille.userMoveTo(col, row); }
    std::vector<std::string> column(const tarvel::platform::GridModel& g, int col) const {
        std::vector<std::string> out;
        for (int r = 1; r <= 12; ++r) out.push_back(g.Cells(col, r));
        return out;
    }
    CL_Categorie* categoryOf(const CL_Repart* key) const {
        for (CL_Categorie* c : V_CatRepart)
            if (c->No == key->NoCategorie) return c;
        return nullptr;
    }
    CL_Repart* keyNamed(const std::string& name, const CL_Categorie* category) const {
        for (CL_Repart* k : V_Repart)
            if (k->Nom == name && k->NoCategorie == category->No) return k;
        return nullptr;
    }
    // The window closed by its close button, as the user closes it.
    static void closeByButton(TForme0Frm& w) { w.BoutFermer->click(); }
};

// The tree lists every category with its keys and a "[...]" under it, then a root
// "[...]"; its title tells the mode.
TEST_F(KeyWindows, TheTreeShowsCategoriesKeysAndItsMode) {
    ASSERT_GE(V_CatRepart.Nbelt, 1);
    CL_Categorie* first = V_CatRepart[0];
    tarvel::platform::TreeModel& tv = treeWindow->TV;
    ASSERT_EQ(tv.TopCount(), V_CatRepart.Nbelt + 1);
    EXPECT_EQ(tv.Top(0)->Text(), first->Nom);
    EXPECT_EQ(tv.Top(V_CatRepart.Nbelt)->Text(), "[...]");
    int keysOfFirst = 0;
    for (CL_Repart* k : V_Repart) keysOfFirst += k->NoCategorie == first->No;
    ASSERT_EQ(tv.Top(0)->Count(), keysOfFirst + 1);
    EXPECT_EQ(tv.Top(0)->Item(keysOfFirst)->Text(), "[...]");
    EXPECT_EQ(treeWindow->windowTitle(), QString::fromUtf8("Répartitions - Définir"));
    treeWindow->setMode("Choisir");
    EXPECT_EQ(tree->Mode, "Choisir");
    EXPECT_EQ(treeWindow->windowTitle(), QString::fromUtf8("Répartitions - Choisir"));
    // Another mode text is reported, and nothing opens.
    tree->Mode = "Autre";
    dialogs.then(Answer::Ok);
    ASSERT_NO_FATAL_FAILURE(doubleClick(node("[...]", first)));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "oubli dans TTVChoixRepartFrm::TVDblClick");
    EXPECT_FALSE(definitionWindow->isVisible());
}

// The session keeps the key models longer than the windows: a window gone first is
// no longer reached by its model's hooks.
TEST_F(KeyWindows, TheModelsOutliveTheirWindows) {
    treeWindow.reset();
    definitionWindow.reset();
    tree->setMode("Copier");
    tree->RemplirTVRepart(true);
    ASSERT_TRUE(definition->AffRepart(V_CatRepart[0], nullptr));
    definition->copyFrom(*V_Repart[0]);
    EXPECT_TRUE(definition->modifiedShown());
    EXPECT_EQ(tree->Mode, "Copier");
    // And the other way round: a window whose models went first closes quietly.
    auto otherDefinition = std::make_unique<KeyDefinition>(dialogs, programDataSet());
    auto otherItemKey = std::make_unique<ItemKeyWindow>(*keysGrid, programDataSet());
    auto otherTree = std::make_unique<KeyTree>(dialogs, programDataSet(), *otherDefinition, *otherItemKey);
    auto window = std::make_unique<TTVChoixRepartFrm>();
    auto definitionShown = std::make_unique<TFenRepartDefFrm>();
    window->attach(*otherTree);
    definitionShown->attach(*otherDefinition);
    otherTree.reset();
    otherItemKey.reset();
    otherDefinition.reset();
    window.reset();
    definitionShown.reset();
}

TEST_F(KeyWindows, TheTreeTitleAndItsMessagesInTheFiveLanguages) {
    struct Case {
        char letter;
        const char *choose, *codeGiven;
    } cases[] = {
        {'F', "Répartitions - Choisir", "Code déjà donné"},
        {'E', "Distribution keys - Choose", "Code already given"},
        {'S', "Repartos - Elegir", "Código ya dado"},
        {'N', "Verdeelsleutels - Kiezen", "Code al gegeven"},
        {'P', "Repartições - Escolher", "Código já dado"},
    };
    tree->Mode = "Choisir";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        TranslatedTables tables(c.letter, {{"FenRepartDefFrm", definitionWindow.get()}});
        treeWindow->showMode();
        EXPECT_EQ(treeWindow->windowTitle(), QString::fromUtf8(c.choose));
        EXPECT_EQ(tarvel::qt::toQString(definition->texts.codeDonne), QString::fromUtf8(c.codeGiven));
    }
}

TEST_F(KeyWindows, CaptionsOfTheDefinitionAndItemWindowsInTheFiveLanguages) {
    struct Case {
        char letter;
        const char* title;
        const char* rest;
        const char* copyOther;
        const char* itemTitle;
        const char* precision;
    } cases[] = {
        {'F', "Répartition Définition", "Le Reste", "Copier Autre Repartition", "Repartition", "Précision"},
        {'E', "Distribution key definition", "The rest", "Copy another key", "Distribution", "Precision"},
        {'S', "Definición del reparto", "El resto", "Copiar otro reparto", "Reparto", "Precisión"},
        {'N', "Definitie van de verdeelsleutel", "De rest", "Andere sleutel kopiëren", "Verdeling", "Nauwkeurigheid"},
        {'P', "Definição da repartição", "O resto", "Copiar outra repartição", "Repartição", "Precisão"},
    };
    // Every entry of their tables names a control of the window.
    for (auto [window, table] : {std::pair<QWidget*, const char*>{definitionWindow.get(), "FenRepartDef"},
                                 {itemWindow.get(), "FenRepart"}}) {
        const auto entries = tarvel::shell::captionTable(table);
        EXPECT_FALSE(entries.empty()) << table;
        for (const tarvel::shell::CaptionEntry& e : entries)
            EXPECT_TRUE(tarvel::qt::captionTarget(*window, e)) << table << " " << e.key;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        TranslatedTables tables(c.letter,
                                {{"FenRepartDefFrm", definitionWindow.get()}, {"FenRepartFrm", itemWindow.get()}});
        EXPECT_EQ(definitionWindow->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(definitionWindow->BtBnReste->text(), QString::fromUtf8(c.rest));
        EXPECT_EQ(definitionWindow->BtBnCopieRepart->text(), QString::fromUtf8(c.copyOther));
        EXPECT_EQ(itemWindow->windowTitle(), QString::fromUtf8(c.itemTitle));
        EXPECT_EQ(itemWindow->RGPrecision->title(), QString::fromUtf8(c.precision));
    }
    // The grids' year heading comes from the shared texts.
    {
        TranslatedTables english('E', {{"FenRepartDefFrm", definitionWindow.get()}});
        ASSERT_TRUE(definition->AffRepart(V_CatRepart[0], nullptr));
        definitionWindow->display();
        EXPECT_EQ(definitionWindow->LaGrille.Cells(1, 0), "Before");
        EXPECT_EQ(definitionWindow->LaGrille.Cells(2, 0), "   1");
    }
    dialogs.then(Answer::No);
    closeByButton(*definitionWindow);
}

// Defining a key from the tree: "[...]" under a category opens an empty definition,
// "100/12" fills the year, the store adds the key and the tree shows it.
TEST_F(KeyWindows, ANewKeyIsDefinedFilledStoredAndShownInTheTree) {
    CL_Categorie* category = V_CatRepart[0];
    const int before = V_Repart.Nbelt;
    ASSERT_NO_FATAL_FAILURE(doubleClick(node("[...]", category)));
    ASSERT_TRUE(definitionWindow->isVisible());
    EXPECT_EQ(definition->mode(), KeyDefinition::kNew);
    EXPECT_EQ(definitionWindow->EdCategorie->text(), tarvel::qt::toQString(category->Nom));
    EXPECT_EQ(definitionWindow->EdCode->text(), "");
    EXPECT_EQ(definitionWindow->EdTotPcent->text(), "0");
    EXPECT_FALSE(definitionWindow->LabelModifie->isVisible());
    EXPECT_EQ(definitionWindow->LaGrille.Cells(0, 1), "Janv");
    EXPECT_EQ(definitionWindow->LaGrille.Cells(1, 0), "Avant");

    QTest::keyClicks(definitionWindow->EdCode, "Trimestre");
    EXPECT_TRUE(definitionWindow->LabelModifie->isVisible());
    select(2, 1);
    definitionWindow->BtBnEgal->click();
    const std::string a = "8.34", b = "8.33";
    EXPECT_EQ(column(definitionWindow->LaGrille, 2),
              (std::vector<std::string>{a, a, a, a, b, b, b, b, b, b, b, b}));
    EXPECT_EQ(definitionWindow->EdTotPcent->text(), "100");

    dialogs.then(Answer::Yes);  // store the changes
    closeByButton(*definitionWindow);
    EXPECT_FALSE(definitionWindow->isVisible());
    ASSERT_EQ(V_Repart.Nbelt, before + 1);
    CL_Repart* made = keyNamed("Trimestre", category);
    ASSERT_TRUE(made);
    ASSERT_EQ(made->Detail.size(), 12u);
    EXPECT_EQ(made->Detail[0].Mois, 13);
    EXPECT_FLOAT_EQ(made->Detail[0].Valeur, 8.34f);
    // The tree shows it, every category opened.
    const int shown = node("Trimestre", category);
    ASSERT_GE(shown, 0);
    tarvel::platform::TreeNode* n = treeWindow->nodeAt(shown);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->Text(), "Trimestre");
    EXPECT_TRUE(n->Parent()->Expanded());
}

// Closing the definition: Cancel, at either question, keeps the window open with
// nothing stored; No drops the changes; a name taken in the category is refused.
TEST_F(KeyWindows, ClosingTheDefinitionAsksAndChecks) {
    CL_Categorie* category = V_CatRepart[0];
    ASSERT_GE(V_Repart.Nbelt, 1);
    CL_Repart* existing = nullptr;
    for (CL_Repart* k : V_Repart)
        if (k->NoCategorie == category->No) existing = k;
    ASSERT_TRUE(existing);
    const int before = V_Repart.Nbelt;
    ASSERT_NO_FATAL_FAILURE(doubleClick(node("[...]", category)));
    QTest::keyClicks(definitionWindow->EdCode, "Essai");
    select(1, 1);
    definitionWindow->BtBn100->click();

    dialogs.then(Answer::Cancel);  // the store question
    closeByButton(*definitionWindow);
    EXPECT_TRUE(definitionWindow->isVisible());
    EXPECT_EQ(V_Repart.Nbelt, before);

    select(1, 2);
    definitionWindow->BtBn100->click();  // 200 %
    EXPECT_EQ(definitionWindow->EdTotPcent->text(), "200");
    dialogs.then(Answer::Yes).then(Answer::Cancel);  // store, then the total question
    closeByButton(*definitionWindow);
    EXPECT_TRUE(definitionWindow->isVisible());
    EXPECT_EQ(dialogs.shown.back().text, "Vous corrigez ?");
    EXPECT_EQ(dialogs.shown.back().caption, "Total  =200");
    EXPECT_EQ(V_Repart.Nbelt, before);

    definitionWindow->BtBn0->click();  // back to 100
    definitionWindow->EdCode->selectAll();
    QTest::keyClicks(definitionWindow->EdCode, tarvel::qt::toQString(existing->Nom));
    dialogs.then(Answer::Yes).then(Answer::Ok);
    closeByButton(*definitionWindow);
    EXPECT_TRUE(definitionWindow->isVisible());
    EXPECT_EQ(dialogs.shown.back().text, "Code d\xe9j\xe0 donn\xe9");
    EXPECT_EQ(V_Repart.Nbelt, before);

    dialogs.then(Answer::No);  // the changes are dropped
    closeByButton(*definitionWindow);
    EXPECT_FALSE(definitionWindow->isVisible());
    EXPECT_EQ(V_Repart.Nbelt, before);
}

// A key opened for modification: "0 partout" marks the change and shows the new
// total; a rename onto another key of the category says so; the store keeps it.
TEST_F(KeyWindows, ModifyingAKeyClearsRenamesAndStores) {
    CL_Categorie* category = nullptr;
    CL_Repart *edited = nullptr, *other = nullptr;
    for (CL_Categorie* c : V_CatRepart) {
        std::vector<CL_Repart*> ks;
        for (CL_Repart* k : V_Repart)
            if (k->NoCategorie == c->No) ks.push_back(k);
        if (ks.size() >= 2) {
            category = c;
            edited = ks[0];
            other = ks[1];
            break;
        }
    }
    if (!category) {
        // The demonstration has one key per category: a second one is added.
        category = V_CatRepart[0];
        for (CL_Repart* k : V_Repart)
            if (k->NoCategorie == category->No) edited = k;
        ASSERT_TRUE(edited);
        other = new CL_Repart(*edited);
        other->Nom = "Seconde";
        V_Repart.insNouveau(other);
        tree->RemplirTVRepart();
    }
    ASSERT_NO_FATAL_FAILURE(doubleClick(node(edited->Nom, category)));
    ASSERT_TRUE(definitionWindow->isVisible());
    EXPECT_EQ(definition->mode(), KeyDefinition::kModification);
    EXPECT_EQ(definitionWindow->EdCode->text(), tarvel::qt::toQString(edited->Nom));
    EXPECT_FALSE(definitionWindow->LabelModifie->isVisible());

    definitionWindow->BtBnMaz->click();
    EXPECT_TRUE(definitionWindow->LabelModifie->isVisible());
    EXPECT_EQ(definitionWindow->EdTotPcent->text(), "0");
    select(3, 12);
    definitionWindow->BtBnReste->click();
    EXPECT_EQ(definitionWindow->LaGrille.Cells(3, 12), "100");

    definitionWindow->EdCode->selectAll();
    QTest::keyClicks(definitionWindow->EdCode, tarvel::qt::toQString(other->Nom));
    dialogs.then(Answer::Yes).then(Answer::Ok);
    closeByButton(*definitionWindow);
    EXPECT_TRUE(definitionWindow->isVisible());
    EXPECT_EQ(dialogs.shown.back().text, "Code d\xe9j\xe0 donn\xe9");

    definitionWindow->EdCode->selectAll();
    QTest::keyClicks(definitionWindow->EdCode, "Fin d'annee");
    dialogs.then(Answer::Yes);
    closeByButton(*definitionWindow);
    EXPECT_FALSE(definitionWindow->isVisible());
    EXPECT_EQ(edited->Nom, "Fin d'annee");
    ASSERT_EQ(edited->Detail.size(), 1u);
    EXPECT_EQ(edited->Detail[0].Mois, 36);
    EXPECT_GE(node("Fin d'annee", category), 0);
}

// The grid takes digits, the point, the minus sign and backspace, and nothing else
// (the comma included); every key it takes marks the change.
TEST_F(KeyWindows, TheDefinitionGridFiltersItsKeys) {
    ASSERT_NO_FATAL_FAILURE(doubleClick(node("[...]", V_CatRepart[0])));
    struct Case {
        const char* typed;
        const char* cell;
    } cases[] = {
        {"12.5", "12.5"}, {"12,5", "125"}, {"-3", "-3"}, {"7a%", "7"}, {"45\b", "4"},
    };
    int row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        select(1, row);
        definitionWindow->LaGrille.userType(c.typed);
        EXPECT_EQ(definitionWindow->LaGrille.Cells(1, row), c.cell);
        EXPECT_EQ(definition->Grid.cell(1, row), c.cell);
        ++row;
    }
    EXPECT_TRUE(definitionWindow->LabelModifie->isVisible());
    // Typed on the keyboard into the grid shown, the same.
    select(3, 12);
    definitionWindow->LaGrilleView->setFocus();
    QTest::keyClick(definitionWindow->LaGrilleView, '3');  // opens the cell's editor
    QWidget* editor = definitionWindow->LaGrilleView->cellEditor();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, ",5x");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(definition->Grid.cell(3, 12), "35");
    select(1, 12);  // the total follows the selection
    EXPECT_EQ(definitionWindow->EdTotPcent->text(), tarvel::qt::toQString(
                                                        tarvel::numbers::formatNumber(12.5 + 125 - 3 + 7 + 4 + 35, 0)));
    dialogs.then(Answer::No);
    closeByButton(*definitionWindow);
    // A refused key alone does not mark a change.
    ASSERT_NO_FATAL_FAILURE(doubleClick(node(V_Repart[0]->Nom, categoryOf(V_Repart[0]))));
    select(1, 1);
    EXPECT_FALSE(definitionWindow->LaGrilleKeyPress(','));
    EXPECT_FALSE(definitionWindow->LabelModifie->isVisible());
    // The copy buffer: "A Copier" takes the cell, "Copier" writes it elsewhere.
    definitionWindow->BtBn0->click();
    definitionWindow->LaGrille.userType("25");
    definitionWindow->BtBnACopier->click();
    select(2, 5);
    definitionWindow->BtBnCopier->click();
    EXPECT_EQ(definitionWindow->LaGrille.Cells(2, 5), "25");
    EXPECT_FALSE(definitionWindow->BtBnSup->isEnabled());
    dialogs.then(Answer::No);
    closeByButton(*definitionWindow);
}

// "Copier Autre Repartition": the tree, in sight, copies the key double-clicked into
// the definition, and goes back to defining when the definition closes.
TEST_F(KeyWindows, CopyModeFillsTheDefinitionFromAnotherKey) {
    CL_Repart* moisson = V_Repart.trouveNom("Moisson");
    ASSERT_TRUE(moisson);
    CL_Categorie* category = V_CatRepart[0];
    ASSERT_NO_FATAL_FAILURE(doubleClick(node("[...]", category)));
    definitionWindow->BtBnCopieRepart->click();
    EXPECT_EQ(tree->Mode, "Copier");
    EXPECT_EQ(treeShown, 1);
    EXPECT_EQ(treeWindow->windowTitle(), QString::fromUtf8("Répartitions - Copier"));

    ASSERT_NO_FATAL_FAILURE(doubleClick(node("Moisson", categoryOf(moisson))));
    EXPECT_TRUE(definitionWindow->LabelModifie->isVisible());
    EXPECT_EQ(definitionWindow->EdTotPcent->text(), "100");
    CellTable expected(4, 13);
    moisson->VersGrille(expected, 0.0f);
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 12; ++r) EXPECT_EQ(definitionWindow->LaGrille.Cells(c, r), expected.cell(c, r)) << c << r;
    // Other nodes copy nothing.
    definitionWindow->BtBn0->click();
    ASSERT_NO_FATAL_FAILURE(doubleClick(node("[...]", category)));
    EXPECT_EQ(tree->Mode, "Copier");
    EXPECT_EQ(definitionWindow->LaGrille.Cells(1, 1), "");
    definitionWindow->BtBnCopier->click();  // the buffer is empty: nothing changes

    QTest::keyClicks(definitionWindow->EdCode, "Copie");
    dialogs.then(Answer::Yes);
    closeByButton(*definitionWindow);
    EXPECT_EQ(tree->Mode, "Definir");
    EXPECT_EQ(treeWindow->windowTitle(), QString::fromUtf8("Répartitions - Définir"));
    CL_Repart* copy = keyNamed("Copie", category);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Detail.size(), moisson->Detail.size());
}

// Choosing: a key double-clicked is shown for the keys grid's current cell and "OK"
// gives it to that year and, with "Report Tout", to the years after it.
TEST_F(KeyWindows, ChooseModeGivesAKeyToTheKeysGrid) {
    CL_Repart* moisson = V_Repart.trouveNom("Moisson");
    ASSERT_TRUE(moisson);
    int row = -1;
    for (int r = 1; r < keysGrid->SG.RowCount; ++r)
        if (keysGrid->lineOf(r) && keysGrid->lineOf(r)->Val[3] != 0) {
            row = r;
            break;
        }
    ASSERT_GT(row, 0);
    CL_QuanVal* line = keysGrid->lineOf(row);
    std::vector<CL_Repart*> earlier;
    for (int c = 1; c <= 3; ++c) earlier.push_back(keysGrid->keyOf(c, row));
    keysGrid->Col = 4;
    keysGrid->Row = row;
    keysGrid->ReportTout = true;

    treeWindow->setMode("Choisir");
    // A category does nothing.
    ASSERT_NO_FATAL_FAILURE(doubleClick(node(categoryOf(moisson)->Nom)));
    EXPECT_FALSE(itemWindow->isVisible());
    EXPECT_FALSE(definitionWindow->isVisible());

    ASSERT_NO_FATAL_FAILURE(doubleClick(node("Moisson", categoryOf(moisson))));
    ASSERT_TRUE(itemWindow->isVisible());
    EXPECT_EQ(treasuryChanges, 1);
    EXPECT_EQ(itemWindow->EdCode->text(), "Moisson");
    EXPECT_EQ(itemWindow->EdProduit->text(), tarvel::qt::toQString(line->Item->Nom));
    EXPECT_EQ(itemWindow->EdAn->text(), QString::number(farm->DefSim->An_0 + 3));
    EXPECT_EQ(itemWindow->EdValeur->text(), tarvel::qt::toQString(tarvel::numbers::formatNumber(line->Val[3], 0)));
    EXPECT_EQ(itemWindow->EdTotPcent->text(), tarvel::qt::toQString(tarvel::numbers::formatNumber(moisson->TotalValeurs(), 0)));
    EXPECT_EQ(itemWindow->LaGrille.Cells(4, 0), "Avant");
    // The value columns follow the precision.
    const CL_IntFloat& first = moisson->Detail.front();
    const int col = 1 + (first.Mois - 1) / 12, r = 1 + (first.Mois - 1) % 12;
    using tarvel::numbers::formatNumber;
    EXPECT_EQ(itemWindow->LaGrille.Cells(col + 3, r), formatNumber(line->Val[3] * first.Valeur / 100, 0));
    itemWindow->RGPrecision2->click();
    EXPECT_EQ(itemWindow->LaGrille.Cells(col + 3, r), formatNumber(line->Val[3] * first.Valeur / 100, 2));

    itemWindow->BtBnOk->click();
    EXPECT_FALSE(itemWindow->isVisible());
    EXPECT_EQ(assignments, 1);
    for (int c = 4; c <= 10; ++c) EXPECT_EQ(keysGrid->keyOf(c, row), moisson) << c;
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(keysGrid->keyOf(c, row), earlier[c - 1]) << c;
    EXPECT_EQ(line->Repart->RepartV[3], moisson);
    EXPECT_EQ(line->Repart->RepartV[9], moisson);

    // "[...]" hides the key window and defines a new key in the current category.
    itemWindow->display();
    ASSERT_NO_FATAL_FAILURE(doubleClick(node("[...]", categoryOf(moisson))));
    EXPECT_FALSE(itemWindow->isVisible());
    ASSERT_TRUE(definitionWindow->isVisible());
    EXPECT_EQ(definition->mode(), KeyDefinition::kNew);
    dialogs.then(Answer::No);
    closeByButton(*definitionWindow);
}

// Opening a category makes it the current one: "[...]" at the root in choose mode
// then defines a key there; before any, the first category takes it.
TEST_F(KeyWindows, TheCategoryOpenedLastTakesANewKeyInChooseMode) {
    treeWindow->setMode("Choisir");
    ASSERT_NO_FATAL_FAILURE(doubleClick(node("[...]")));
    ASSERT_TRUE(definitionWindow->isVisible());
    EXPECT_EQ(definition->category(), V_CatRepart[0]);
    dialogs.then(Answer::No);
    closeByButton(*definitionWindow);

    // A second category, opened by the user.
    treeWindow->setMode("Definir");
    dialogs.type("Vergers");
    ASSERT_NO_FATAL_FAILURE(doubleClick(node("[...]")));
    const int vergers = node("Vergers");
    ASSERT_GE(vergers, 0);
    treeWindow->setMode("Choisir");
    treeWindow->TVView->expand(treeWindow->TVView->itemModel()->indexOf(treeWindow->nodeAt(vergers)));
    EXPECT_EQ(tree->currentCategory(), tree->nodes[static_cast<size_t>(vergers)].category);
    ASSERT_NO_FATAL_FAILURE(doubleClick(node("[...]")));
    EXPECT_EQ(definitionWindow->EdCategorie->text(), "Vergers");
    dialogs.then(Answer::No);
    closeByButton(*definitionWindow);
}

}  // namespace
