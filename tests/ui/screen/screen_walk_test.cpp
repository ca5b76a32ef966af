#include <gtest/gtest.h>

#include "support/qt_test_app.h"
#include "french_texts.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "common/text.h"
#include "exchange/TAgriDataFrm.h"
#include "forms/TForme00Frm.h"
#include "forms/TForme0Frm.h"
#include "herd/TTroupeauFrm.h"
#include "exchange/TGereProcedureFrm.h"
#include "exchange/TImpDeltaFrm.h"
#include "farmlist/TGereAgriFrm.h"
#include "farmlist/TNouvAgriFrm.h"
#include "farmlist/TTVVarianteAgriFrm.h"
#include "montecarlo/TAgriDefSimFrm.h"
#include "montecarlo/TFrequenceFrm.h"
#include "population/TNPDefFrm.h"
#include "qt/grid_view.h"
#include "results/TLBCompAgriFrm.h"
#include "results/TResultatFrm.h"
#include "sets/TEnsembleFrm.h"
#include "sets/TGereEnsembleFrm.h"
#include "shell/TarvelApplication.h"
#include "shell/main_form_layout.h"
#include "treasury/TTresoDefOcccFrm.h"
#include "treasury/TTresoFrm.h"
#include "treasury/TTresoGraphFrm.h"
#include "treasury/TTresoRepartFrm.h"
#include "treasury/TTresoResFrm.h"
#include "treasury/TTVChoixRepartFrm.h"
#include "treasury/treasury_session_editor.h"
#include "ui/farm/demo_session.h"

// The offscreen platform's own screen is 800x600: this program's is 1024x768.
QApplication* makeTestApplication(int& argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return new TarvelApplication(argc, argv);
    const QString config =
        QDir::temp().filePath(QStringLiteral("tarvel_screen_%1.json").arg(QCoreApplication::applicationPid()));
    QFile f(config);
    if (f.open(QIODevice::WriteOnly))
        f.write(R"({"screens":[{"name":"Screen1024","x":0,"y":0,"width":1024,"height":768,)"
                R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    auto* app = new TarvelApplication(argc, argv);
    QFile::remove(config);
    return app;
}

namespace {

// A window manager's title bar and borders: the offscreen platform draws a frame of
// 2 pixels, a real one takes about this much more.
constexpr int kTitleBar = 32;
constexpr int kBorders = 8;

// The windows of the treasury, the results and their charts, the sets and their
// population, the selection, the variation sets, Monte Carlo, the exchanges and the
// database, by the names the program registers them under; the farm window and the
// dictionary pickers they are opened from.
const char* const kWindows[] = {
    "AgriSaisieFrm", "TVDicoFrm", "LBChoixMCFrm", "LBChoixMCIndFrm", "ResGraphFrm", "Forme01Frm",
    // treasury
    "TresoFrm", "TresoRepartFrm", "TVChoixRepartFrm", "FenRepartDefFrm", "FenRepartFrm", "TresoDefOcccFrm",
    "TresoResFrm", "TresoGraphFrm",
    // results
    "AgriAtelierMargeFrm", "LBMargeFrm", "QuiUtiliseFrm", "AssolFrm", "LesStocksFrm", "LBCompAgriFrm",
    "TVChoixCompFrm", "ResultatFrm", "SortieEcranFrm", "TVChoixEtatFrm",
    // sets, selection, population
    "EnsembleFrm", "GereEnsembleFrm", "LBSelectionAgriFrm", "LBToutAgriFrm", "LBToutEnsembleFrm", "TriAgriFrm",
    "SimulationFrm", "NPDefFrm",
    // variation
    "TVPrixChoixFrm", "AleaPrixFrm", "TVRdtChoixFrm", "AleaRdtFrm", "GereAleaPrixFrm", "GereAleaRdtFrm",
    "GereAleaVariableFrm", "AlVariableFrm",
    // exchange, procedures, database
    "AgriDataFrm", "ImpDeltaFrm", "DefProcedureFrm", "TVDonProcedureFrm", "GereProcedureFrm", "DefActionFrm",
    "LBChoixActionFrm", "EcrireAccessFrm", "LireAccessFrm",
    // Monte Carlo and the long-duration table
    "SortieLDFrm", "MCarloRes1Frm", "MCarloResFrm", "AgriDefSimFrm", "FrequenceFrm"};

const char* const kLanguages[] = {"French", "English", "Spanish", "Dutch", "Portuguese"};

// Whether a widget is shown within its window (not in a hidden page or panel).
bool shown(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        if (p->isHidden()) return false;
    return true;
}

bool insideScrolledArea(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

struct ScreenWalk : DemoFileSession, ::testing::WithParamInterface<int> {
    ScriptedDialogs dialogs;
    std::map<std::string, bool> checked;  // the windows seen on screen

    void SetUp() override {
        dialogs.okToEveryMessage();
        DemoFileSession::SetUp();
        MainForm->screenSize = [] { return QSize(1024, 768); };
    }

    static bool underOffscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

    QRect screen() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    void choose(int language) {
        MainForm->CBLangue->setCurrentIndex(language);
        MainForm->CBLangueChange(language);
        QApplication::processEvents();
    }

    // A shown window: within the screen, its title bar and borders room, its
    // buttons within it, its menu whole; no text of it left in French.
    void check(QWidget* w, const std::string& name, bool programTexts = true) {
        ASSERT_TRUE(w);
        SCOPED_TRACE(name);
        // What the showing posted (activation, placement beside another window) is done.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        // Under a window manager the frame comes later: the window is checked once framed.
        if (!underOffscreen()) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w)) << "never shown";
            static_cast<void>(QTest::qWaitFor([w] { return w->frameGeometry() != w->geometry(); }, 2000));
            QTest::qWait(150);
        }
        ASSERT_TRUE(w->isVisible());
        checked[name] = true;
        const QRect free = screen(), frame = w->frameGeometry();
        EXPECT_TRUE(free.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        EXPECT_LE(least.height() + kTitleBar, free.height()) << "needs " << least.height();
        EXPECT_LE(least.width() + kBorders, free.width()) << "needs " << least.width();
        for (const QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!shown(b, w) || insideScrolledArea(b, w) || b->objectName().startsWith("qt_")) continue;
            const QRect at(b->mapTo(w, QPoint()), b->size());
            EXPECT_TRUE(w->rect().contains(at)) << b->objectName().toStdString() << " at " << at.x() << "," << at.y();
        }
        for (const QMenuBar* bar : w->findChildren<QMenuBar*>()) {
            const auto* more = bar->findChild<QToolButton*>("qt_menubar_ext_button");
            EXPECT_FALSE(more && more->isVisible()) << "entries of " << bar->objectName().toStdString() << " behind \xC2\xBB";
        }
        if (programTexts) expectNoFrenchLeft(*w, GetParam(), file);
    }

    // No button or choice of a window lies under a picker kept above it.
    void expectUncovered(QWidget* window, const QWidget* picker) {
        const QRect above = picker->frameGeometry();
        for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (!shown(b, window) || b->window() != window) continue;
            const QRect at(b->mapToGlobal(QPoint()), b->size());
            EXPECT_FALSE(above.intersects(at)) << picker->metaObject()->className() << " covers "
                                               << b->objectName().toStdString();
        }
    }

    template <class W>
    W* shownWindow(const char* name) {
        auto* w = window<W>();
        EXPECT_TRUE(w && w->isVisible()) << name;
        if (w && w->isVisible()) check(w, name);
        return w && w->isVisible() ? w : nullptr;
    }
};

// A user at 1024x768 in each language goes through the subsystems on the demonstration
// file: every window opens within the screen with its title bar, its buttons and menus
// in reach, and speaks the language.
TEST_P(ScreenWalk, EveryWindowOpensOnTheScreenInTheLanguage) {
    ASSERT_EQ(screen().size(), QSize(1024, 768));
    const int language = GetParam();
    SCOPED_TRACE(kLanguages[language]);
    choose(language);

    // The farm window, its menu whole.
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    check(entry, "AgriSaisieFrm");

    // The herd window of the demonstration's herd, page by page: the commands of a
    // page never make it wider than the screen.
    CL_Agriculteur* breeder = nullptr;
    for (CL_Agriculteur* f : V_Agriculteur)
        if (f->LesTroupeaux.Count() > 0) breeder = f;
    ASSERT_TRUE(breeder);
    auto* herd = window<TTroupeauFrm>();
    ASSERT_TRUE(herd);
    herd->openOn(*breeder);
    for (int page = 0; page < tarvel::ui::HerdWindowEditor::kPageCount; ++page) {
        herd->PC->setCurrentIndex(page);
        check(herd, "TroupeauFrm");
    }
    herd->close();

    // The treasury: its menu, the keys of the products, the tree of keys, a table and its chart, the settings.
    entry->menuItem("Tresorerie")->trigger();
    auto* treasury = shownWindow<TTresoFrm>("TresoFrm");
    ASSERT_TRUE(treasury);
    treasury->menuItem("Produits1")->trigger();
    shownWindow<TTresoRepartFrm>("TresoRepartFrm");
    treasury->menuItem("Definition")->trigger();
    shownWindow<TTVChoixRepartFrm>("TVChoixRepartFrm");
    treasury->menuItem("TresoDetail")->trigger();
    auto* table = shownWindow<TTresoResFrm>("TresoResFrm");
    ASSERT_TRUE(table);
    for (int r = 1, marked = 0; r < table->SG.RowCount() && marked < 2; ++r) {
        const CL_TresoMens* line = table->table()->rowLines[static_cast<size_t>(r)];
        if (!line || line->TypeLigne != CL_TresoMens::ItemRow) continue;
        table->SGClick(r);
        ++marked;
    }
    table->BtBnGraphiqueClick();
    shownWindow<TTresoGraphFrm>("TresoGraphFrm");
    treasury->menuItem("Occc")->trigger();
    shownWindow<TTresoDefOcccFrm>("TresoDefOcccFrm");
    treasury->close();

    // The results, their dictionary and a stock table; the comparison's check list.
    entry->menuItem("RESULTATS")->trigger();
    auto* results = shownWindow<TResultatFrm>("ResultatFrm");
    ASSERT_TRUE(results);
    // The results window where the dictionary, at the screen's right edge, would cover it.
    results->move(350, 0);
    QTest::mouseClick(results->BtBnDico, Qt::LeftButton);
    auto* dictionary = static_cast<QWidget*>(tarvel::ui::windowRegistry().find("TVDicoFrm"));
    ASSERT_TRUE(dictionary);
    check(dictionary, "TVDicoFrm");
    // Kept on top, it leaves the results window's commands ("Une Série") in sight.
    expectUncovered(results, dictionary);
    results->LBSortieDblClick(15);
    check(static_cast<QWidget*>(tarvel::ui::windowRegistry().find("LesStocksFrm")), "LesStocksFrm");
    QTest::mouseClick(results->BtBnMCarlo, Qt::LeftButton);
    auto* frequencies = shownWindow<TFrequenceFrm>("FrequenceFrm");
    ASSERT_TRUE(frequencies);
    // At its least height, the window keeps its size when "Modifié !" shows: OK stays
    // under the pointer.
    frequencies->resize(frequencies->width(), 0);
    QApplication::processEvents();
    const QRect before = frequencies->geometry();
    const QPoint ok = frequencies->BtBnOk->mapToGlobal(QPoint());
    frequencies->LabelModifie->show();
    QApplication::processEvents();
    EXPECT_EQ(frequencies->geometry(), before);
    EXPECT_EQ(frequencies->BtBnOk->mapToGlobal(QPoint()), ok);
    frequencies->LabelModifie->hide();
    // The comparison of one element: the farms' check list, the dictionary beside
    // the results window, its "Une Série" in sight.
    results->move(screen().right() + 1 - results->frameGeometry().width(), 0);
    entry->menuItem("Comparaison")->trigger();
    shownWindow<TLBCompAgriFrm>("LBCompAgriFrm");
    ASSERT_TRUE(results->RGUnOuEnsembleSerie->isVisible());
    results->RGUnOuEnsembleUn->click();
    ASSERT_TRUE(dictionary->isVisible());
    check(dictionary, "TVDicoFrm");
    expectUncovered(results, dictionary);
    entry->menuItem("Definition")->trigger();
    shownWindow<TAgriDefSimFrm>("AgriDefSimFrm");

    // The sets: the manager, the editor of the demonstration's set, its population.
    MainForm->BtAutreEnsembleClick();
    auto* sets = shownWindow<TGereEnsembleFrm>("GereEnsembleFrm");
    ASSERT_TRUE(sets);
    sets->GrilleEns.userMoveTo(sets->GrilleEns.Col() == 1 && sets->GrilleEns.Row() == 1 ? 0 : 1, 1);
    QTest::mouseClick(sets->BtEffectif, Qt::LeftButton);
    shownWindow<TEnsembleFrm>("EnsembleFrm");
    QTest::mouseClick(sets->BtBnEffectifs, Qt::LeftButton);
    shownWindow<TNPDefFrm>("NPDefFrm");
    QTest::mouseClick(sets->BtVariantes, Qt::LeftButton);
    ASSERT_TRUE(sets->VariantTreeWindow->isVisible());
    check(sets->VariantTreeWindow, "the variants of a set");
    expectUncovered(sets, sets->VariantTreeWindow);

    // The farm list and its variants dialog, the variant tree beside it.
    MainForm->BtAutreAgriClick();
    auto* farms = shownWindow<TGereAgriFrm>("GereAgriFrm");
    ASSERT_TRUE(farms);
    farms->SelectionneEnCours();
    QTest::mouseClick(farms->BtVariante, Qt::LeftButton);
    auto* variants = shownWindow<TNouvAgriFrm>("NouvAgriFrm");
    auto* farmTree = shownWindow<TTVVarianteAgriFrm>("TVVarianteAgriFrm");
    ASSERT_TRUE(variants && farmTree);
    expectUncovered(variants, farmTree);
    variants->close();
    farms->close();

    // The variation managers, the exchanges, the procedures.
    const char* const managers[] = {"GereAleaPrixFrm", "GereAleaRdtFrm", "GereAleaVariableFrm"};
    for (int kind = 0; kind < 3; ++kind) {
        MainForm->LBAleaClick(kind);
        check(static_cast<QWidget*>(tarvel::ui::windowRegistry().find(managers[kind])), managers[kind]);
    }
    MainForm->ImporterDonneesCSV->trigger();
    shownWindow<TAgriDataFrm>("AgriDataFrm");
    MainForm->ImportDelta->trigger();
    shownWindow<TImpDeltaFrm>("ImpDeltaFrm");
    emit MainForm->MenuProcedures->aboutToShow();
    MainForm->GereProcedure->trigger();
    shownWindow<TGereProcedureFrm>("GereProcedureFrm");

    // Every other window of these subsystems, shown as it comes when first asked for.
    for (const char* name : kWindows) {
        if (checked.count(name)) continue;
        auto* w = qobject_cast<QWidget*>(tarvel::ui::windowRegistry().find(name));
        ASSERT_TRUE(w) << name;
        const bool wasShown = w->isVisible();
        if (!wasShown) w->show();
        check(w, name);
        if (!wasShown) w->hide();
    }
}

// A language changed with the treasury window open: the window fits the menu of the
// new language (no entry behind "»").
// Every data window of the program, shown on its own as the demonstration file
// stands: on the screen, title bar included, its commands within it.
TEST_P(ScreenWalk, EveryDataWindowShownLiesOnTheScreen) {
    choose(GetParam());
    SCOPED_TRACE(kLanguages[GetParam()]);
    tarvel::ui::windowRegistry().makeAll();
    std::vector<QPointer<TForme0Frm>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<TForme0Frm*>(w);
            f && f != window<TForme0Frm>() && f != window<TForme00Frm>() && !f->isVisible())
            windows.emplace_back(f);
    ASSERT_GT(windows.size(), 10u);
    for (const QPointer<TForme0Frm>& w : windows) {
        if (!w) continue;
        w->show();
        if (!w->isVisible()) continue;  // a window with nothing to show closes itself
        check(w, w->objectName().toStdString());
        if (w) w->hide();
    }
}

TEST_P(ScreenWalk, TheTreasuryWindowRefitsToANewLanguage) {
    choose(1);
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    entry->menuItem("Tresorerie")->trigger();
    auto* treasury = window<TTresoFrm>();
    ASSERT_TRUE(treasury && treasury->isVisible());
    choose(GetParam());
    check(treasury, "TresoFrm");
    treasury->close();
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenWalk, ::testing::Values(0, 1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kLanguages[info.param]); });

}  // namespace
