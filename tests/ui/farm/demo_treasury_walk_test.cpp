#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <string>
#include <vector>

#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_PossibOcPlact.h"
#include "model/CL_Repart.h"
#include "model/DataSet.h"
#include "print_service.h"
#include "qt/qt_print_service.h"
#include "qt/qt_text.h"
#include "qt/tree_view.h"
#include "treasury/TFenRepartDefFrm.h"
#include "treasury/TFenRepartFrm.h"
#include "treasury/TTVChoixRepartFrm.h"
#include "treasury/TTresoDefOcccFrm.h"
#include "treasury/TTresoFrm.h"
#include "treasury/TTresoGraphFrm.h"
#include "treasury/TTresoRepartFrm.h"
#include "treasury/TTresoResFrm.h"
#include "ui/farm/demo_session.h"

using Answer = tarvel::Dialogs::Answer;
namespace treasury = tarvel::treasury;

namespace {

// The treasury as a user walks it on the demonstration farm, every window the program's.
struct TreasuryWalk : DemoFileSession {
    TTresoFrm* menu = nullptr;

    void openTreasury() {
        ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
        entry->menuItem("Tresorerie")->trigger();
        menu = window<TTresoFrm>();
        ASSERT_TRUE(menu && menu->isVisible());
    }
    tarvel::ui::TreasurySession& session() { return menu->session(); }
    // The tree's node of that text; under a category, or "[...]" under the first.
    int node(const std::string& text, bool underFirstCategory) {
        for (size_t i = 0; i < session().tree.nodes.size(); ++i) {
            const auto& n = session().tree.nodes[i];
            if (n.text != text) continue;
            if (!underFirstCategory || (n.parent >= 0 && n.category == V_CatRepart[0])) return static_cast<int>(i);
        }
        return -1;
    }
    void doubleClick(TTVChoixRepartFrm& tree, int index) {
        tarvel::platform::TreeNode* n = tree.nodeAt(index);
        ASSERT_TRUE(n) << index;
        if (n->Parent()) tree.TV.Expand(n->Parent());
        QTreeView& view = *tree.TVView;
        const QModelIndex at = tree.TVView->itemModel()->indexOf(n);
        view.scrollTo(at);
        const QPoint centre = view.visualRect(at).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centre);
    }
    CL_Agriculteur* moulin() const {
        for (CL_Agriculteur* f : V_Agriculteur)
            if (f->Nom == "Ferme du Moulin") return f;
        return nullptr;
    }
};

// The demonstration farm's charges have no key: their amounts reach no month, and the
// table says so above its grid, naming them, in the language in use.
TEST_F(TreasuryWalk, TheTableNamesTheChargesItLeavesOutForWantOfAKey) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openTreasury());
    std::vector<std::string> unkeyed;
    for (const CL_QuanVal* l : *moulin()->Resultat->QVCharge)
        for (int y = 0; y < 10; ++y)
            if (l->Val[y] != 0 && (!l->Repart || !l->Repart->RepartV[y])) {
                unkeyed.push_back(l->Item->Nom);
                break;
            }
    ASSERT_FALSE(unkeyed.empty());

    menu->menuItem("TresoDetail")->trigger();
    auto* table = window<TTresoResFrm>();
    ASSERT_TRUE(table && table->isVisible());
    ASSERT_TRUE(table->LabSansCle->isVisible());
    const QString said = table->LabSansCle->text();
    EXPECT_TRUE(said.startsWith(QString::fromUtf8("Montants sans clé de répartition"))) << said.toStdString();
    for (const std::string& name : unkeyed)
        EXPECT_TRUE(said.contains(tarvel::qt::toQString(name))) << name;

    MainForm->CBLangueChange(1);
    EXPECT_TRUE(table->LabSansCle->text().startsWith("Amounts without a distribution key"))
        << table->LabSansCle->text().toStdString();
    MainForm->CBLangueChange(0);
}

// Define a key, give it to a charge for every year and copy it down, view the three
// tables, chart two marked lines as curves and bars, print, set an overdraft rate and
// see the short list; close; the file read again holds the same keys and settings.
TEST_F(TreasuryWalk, KeysTablesChartPrintoutAndSettingsSurviveReopening) {
    tarvel::platform::RecordingPrintService printed;
    tarvel::platform::setPrintService(&printed);
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openTreasury());

    // A key "Trimestre" in the first category, its year spread by 100/12.
    menu->menuItem("Definition")->trigger();
    auto* tree = window<TTVChoixRepartFrm>();
    ASSERT_TRUE(tree && tree->isVisible());
    ASSERT_NO_FATAL_FAILURE(doubleClick(*tree, node("[...]", true)));
    auto* definition = window<TFenRepartDefFrm>();
    ASSERT_TRUE(definition && definition->isVisible());
    QTest::keyClicks(definition->EdCode, "Trimestre");
    definition->LaGrille.userMoveTo(2, 1);
    definition->BtBnEgal->click();
    EXPECT_EQ(definition->EdTotPcent->text(), "100");
    d.then(Answer::Yes);  // store
    definition->BoutFermer->click();
    EXPECT_FALSE(definition->isVisible());
    CL_Repart* trimestre = V_Repart.trouveNom("Trimestre");
    ASSERT_TRUE(trimestre);
    ASSERT_GE(node("Trimestre", true), 0);

    // The operational charges: the first one's year 1 has no key, a double click makes
    // the tree choose; the key shown for that line, OK gives it to every year.
    menu->menuItem("Oprationnelles1")->trigger();
    auto* keys = window<TTresoRepartFrm>();
    ASSERT_TRUE(keys && keys->isVisible());
    ASSERT_TRUE(keys->model()->lineOf(1));
    ASSERT_TRUE(keys->model()->lineOf(2));
    const std::string firstCharge = keys->model()->lineOf(1)->Item->Nom;
    const std::string secondCharge = keys->model()->lineOf(2)->Item->Nom;
    keys->SG.userMoveTo(1, 1);
    keys->SGDblClick();
    EXPECT_EQ(session().tree.Mode, "Choisir");
    ASSERT_NO_FATAL_FAILURE(doubleClick(*tree, node("Trimestre", true)));
    auto* itemKey = window<TFenRepartFrm>();
    ASSERT_TRUE(itemKey && itemKey->isVisible());
    itemKey->BtBnOk->click();
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(keys->SG.Cells(c, 1), "Trimestre") << c;
    keys->SG.userMoveTo(1, 1);
    keys->BtRepBasClick();
    EXPECT_EQ(keys->SG.Cells(1, 2), "Trimestre");
    EXPECT_TRUE(session().distribution.changed());

    // The three tables of the whole treasury.
    const std::pair<const char*, int> tables[] = {{"TresoDetail", treasury::kDetailed},
                                                  {"TresoSemiDetail", treasury::kSemiDetailed},
                                                  {"TresoSynthese", treasury::kSynthesis}};
    auto* table = static_cast<TTresoResFrm*>(nullptr);
    for (auto [name, mode] : tables) {
        SCOPED_TRACE(name);
        menu->menuItem(name)->trigger();
        table = window<TTresoResFrm>();
        ASSERT_TRUE(table && table->isVisible());
        EXPECT_EQ(table->table()->ModeAff, mode);
        EXPECT_EQ(table->table()->Construit, 1);
        EXPECT_GT(table->SG.RowCount(), 3);
    }
    // Detailed again: the first two lines that are not titles are marked and charted.
    menu->menuItem("TresoDetail")->trigger();
    int marked = 0;
    for (int r = 1; r < table->SG.RowCount() && marked < 2; ++r) {
        const CL_TresoMens* line = table->table()->rowLines[static_cast<size_t>(r)];
        if (!line || line->TypeLigne != CL_TresoMens::ItemRow) continue;
        table->SGClick(r);
        ++marked;
    }
    ASSERT_EQ(marked, 2);
    table->BtBnGraphiqueClick();
    auto* chart = window<TTresoGraphFrm>();
    ASSERT_TRUE(chart && chart->isVisible());
    EXPECT_EQ(session().chart.leftLines.size(), 2u);
    EXPECT_EQ(session().chart.leftMode, tarvel::output::ChartKind::Curves);
    chart->SpBtHistoGClick();
    EXPECT_EQ(session().chart.leftMode, tarvel::output::ChartKind::Histograms);
    // The chart open, the marks cleared and the last row marked: "Graphique" draws
    // that line alone, its scale in the Maximum box as the core writes it.
    table->BtBnEffSelection->click();
    int last = table->SG.RowCount() - 1;
    while (last > 0 && (!table->table()->rowLines[static_cast<size_t>(last)] ||
                        table->table()->rowLines[static_cast<size_t>(last)]->TypeLigne == CL_TresoMens::GroupTitle ||
                        table->table()->rowLines[static_cast<size_t>(last)]->TypeLigne == CL_TresoMens::SectionTitle))
        --last;
    ASSERT_GT(last, 0);
    table->SGClick(last);
    table->BtBnGraphiqueClick();
    ASSERT_TRUE(chart->isVisible());
    ASSERT_EQ(session().chart.leftLines.size(), 1u);
    EXPECT_EQ(session().chart.leftLines[0], table->table()->rowLines[static_cast<size_t>(last)]);
    EXPECT_EQ(tarvel::qt::fromQString(chart->EditMaxG->text()).text, session().chart.left.maxText);
    // Another table built while the chart is open deletes the lines it draws: the
    // chart closes rather than draw them at its next repaint.
    menu->menuItem("TresoSynthese")->trigger();
    EXPECT_FALSE(chart->isVisible());
    EXPECT_TRUE(session().chart.leftLines.empty());
    chart->resize(chart->width() + 10, chart->height());
    menu->menuItem("TresoDetail")->trigger();

    // The table printed: the preview of a landscape document, then a PDF file.
    table->BtBnImpClick();
    ASSERT_EQ(printed.previewed.size(), 1u);
    EXPECT_EQ(printed.previewed[0].orientation, tarvel::platform::Orientation::Landscape);
    tarvel::qt::QtPrintService qtPrinting;
    tarvel::platform::setPrintService(&qtPrinting);
    const std::string pdf = path("tresorerie.pdf");
    std::string error;
    ASSERT_TRUE(menu->valuePrintout.writePdf(pdf, error)) << error;
    tarvel::platform::setPrintService(nullptr);
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);

    // The overdraft: a rate for line 1 in year 1, stored; "Résultats" shows the short list.
    menu->menuItem("Occc")->trigger();
    auto* settings = window<TTresoDefOcccFrm>();
    ASSERT_TRUE(settings && settings->isVisible());
    settings->Grille0.userMoveTo(1, treasury::TreasurySettingsGrid::kTauxOc1);
    settings->Grille0.userEdit(1, treasury::TreasurySettingsGrid::kTauxOc1, "7.5");
    settings->BtBnStockerClick();
    settings->BtBnCalculClick();
    EXPECT_EQ(table->table()->NatureTreso, treasury::kShortList);
    EXPECT_TRUE(table->isVisible());

    // Everything closes: the records are stored and the file written.
    table->close();
    settings->close();
    keys->close();
    menu->close();

    // The file read again.
    d.then(Answer::Yes);  // leave the farm
    entry->close();
    ASSERT_NO_FATAL_FAILURE(openThroughMenu(file));
    CL_Agriculteur* farm = moulin();
    ASSERT_TRUE(farm);
    trimestre = V_Repart.trouveNom("Trimestre");
    ASSERT_TRUE(trimestre);
    EXPECT_EQ(trimestre->Detail.size(), 12u);
    ASSERT_TRUE(farm->PossibOcPlact);
    EXPECT_FLOAT_EQ(farm->PossibOcPlact->TauxOc1[0], 7.5f);
    // The records of the two charges hold the key given, by item.
    const CL_ItemRepart *first = nullptr, *second = nullptr;
    for (CL_ItemRepart* r : farm->LesRepartItem) {
        if (r->NoFamille != 1) continue;
        const CL_Item* item = V_Charge.trouve(r->NoItem);
        if (item && item->Nom == firstCharge) first = r;
        if (item && item->Nom == secondCharge) second = r;
    }
    ASSERT_TRUE(first && second);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(first->RepartV[y], trimestre) << y;
    EXPECT_EQ(second->RepartV[0], trimestre);
    EXPECT_EQ(second->RepartV[1], nullptr);
    // The wheat keeps the demonstration's harvest key.
    bool harvest = false;
    for (CL_ItemRepart* r : farm->LesRepartItem)
        harvest = harvest || (r->NoFamille == 0 && r->RepartV[0] && r->RepartV[0]->Nom == "Moisson");
    EXPECT_TRUE(harvest);
}

}  // namespace
