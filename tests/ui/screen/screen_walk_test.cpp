#include <gtest/gtest.h>

#include "support/qt_test_app.h"
#include "french_texts.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <functional>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>

#include "common/text.h"
#include "results/TTVChoixCompFrm.h"
#include "farm/TTypePaletteFrm.h"
#include "dict/TLBTvaFrm.h"
#include "dict/TLBSysUnitFrm.h"
#include "dict/TGereCatItemFrm.h"
#include "dict/TDefItemFrm.h"
#include "dico/TLBChoixFrm.h"
#include "activity/TTVChoixItemFrm.h"
#include "activity/TGereAtelierFrm.h"
#include "activity/TAtelierFrm.h"
#include "activity/TLBProduitFrm.h"
#include "activity/TTVChoixCalendrierFrm.h"
#include "activity/LabourDrawing.h"
#include "activity/TChoixMotifFrm.h"
#include "activity/TTravCalFrm.h"
#include "herd/TLBChoixBestiauxFrm.h"
#include "dico/TTVDicoFrm.h"
#include "exchange/TAgriDataFrm.h"
#include "exchange/TDefActionFrm.h"
#include "exchange/TDefProcedureFrm.h"
#include "exchange/TLBChoixActionFrm.h"
#include "exchange/TTVDonProcedureFrm.h"
#include "exchange/procedure_catalogue.h"
#include "classing/TLBTypeZoneFrm.h"
#include "output/TConversionFrm.h"
#include "forms/TForme00Frm.h"
#include "forms/TForme0Frm.h"
#include "forms/TTVChoixFrm.h"
#include "herd/TTroupeauFrm.h"
#include "herd/TTVChoixAniProChaFrm.h"
#include "indicator/TGereIndicFrm.h"
#include "indicator/TIndicateurFrm.h"
#include "exchange/TGereProcedureFrm.h"
#include "exchange/TImpDeltaFrm.h"
#include "farmlist/TGereAgriFrm.h"
#include "farmlist/TNouvAgriFrm.h"
#include "farmlist/TTVVarianteAgriFrm.h"
#include "montecarlo/TAgriDefSimFrm.h"
#include "montecarlo/TFrequenceFrm.h"
#include "population/TNPDefFrm.h"
#include "qt/beside_keeper.h"
#include "qt/grid_view.h"
#include "qt/widget_helpers.h"
#include "qt/window_manager_answers.h"
#include "qt/qt_dialogs.h"
#include "qt/tree_view.h"
#include "results/TLBCompAgriFrm.h"
#include "results/TResultatFrm.h"
#include "results/TTVChoixEtatFrm.h"
#include "results/results_windows.h"
#include "output/output_dispatch.h"
#include "sales/TCommercialisationFrm.h"
#include "sets/TEnsembleFrm.h"
#include "sets/TGereEnsembleFrm.h"
#include "selection/TLBSelectionAgriFrm.h"
#include "selection/TLBToutAgriFrm.h"
#include "selection/TLBToutEnsembleFrm.h"
#include "selection/TTriAgriFrm.h"
#include "qt/list_views.h"
#include "shell/TErreurFrm.h"
#include "shell/TarvelApplication.h"
#include "states/TDefEtatSortieFrm.h"
#include "states/TGereEtatFrm.h"
#include "shell/main_form_layout.h"
#include "treasury/TTresoDefOcccFrm.h"
#include "treasury/TTresoFrm.h"
#include "treasury/TTresoGraphFrm.h"
#include "treasury/TTresoRepartFrm.h"
#include "treasury/TTresoResFrm.h"
#include "treasury/TTVChoixRepartFrm.h"
#include "treasury/treasury_session_editor.h"
#include "ui/farm/demo_session.h"
#include "variation/TAleaPrixFrm.h"
#include "variation/TAleaRdtFrm.h"
#include "variation/TGereAleaPrixFrm.h"
#include "variation/TTVPrixChoixFrm.h"
#include "variation/TTVRdtChoixFrm.h"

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

bool insideScrolledArea(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

// What of a window a user must reach: its shown, enabled buttons, boxes, fields,
// lists, grids, trees, texts, tabs and menu bar, each as much of it as shows, on the screen.
std::vector<std::pair<QRect, const QWidget*>> controlsOf(const QWidget* window) {
    std::vector<std::pair<QRect, const QWidget*>> out;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isEnabled() || !shownIn(w, window)) continue;
        if (!qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QAbstractScrollArea*>(w) &&
            !qobject_cast<const QComboBox*>(w) && !qobject_cast<const QLineEdit*>(w) &&
            !qobject_cast<const QAbstractSpinBox*>(w) && !qobject_cast<const QTabBar*>(w) &&
            !qobject_cast<const QMenuBar*>(w))
            continue;
        QRect at(w->mapToGlobal(QPoint()), w->size());
        for (const QWidget* p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
            at &= QRect(p->mapToGlobal(QPoint()), p->size());
        if (!at.isEmpty()) out.emplace_back(at, w);
    }
    return out;
}

// Tells the runner under a window manager (under_window_manager.sh) each step the
// walk takes: it stops a walk that takes none for a while and shows the last ones.
// Each line starts with the seconds since the program started: where the walk spends its time.
void step(const std::string& what) {
    static const std::string trace = qEnvironmentVariable("TARVEL_WALK_TRACE").toStdString();
    static const auto started = std::chrono::steady_clock::now();
    if (trace.empty()) return;
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - started;
    std::ofstream(trace, std::ios::app) << std::fixed << std::setprecision(3) << since.count() << " " << what
                                        << std::endl;
}

// A window's frame by the margins the window system gives it now (Qt's own record of
// them lags: a window shown again keeps none until it moves).
QMargins marginsOf(const QWidget& w) {
    const QWindow* handle = w.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QRect frameOf(const QWidget& w) { return w.geometry().marginsAdded(marginsOf(w)); }

std::string text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Every window shown and its frame, to tell where a picker stood among them.
std::string shownFrames() {
    std::vector<std::string> out;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            out.push_back(std::string(w->metaObject()->className()) + " " + text(frameOf(*w)));
    std::sort(out.begin(), out.end());
    std::string all;
    for (const std::string& o : out) all += (all.empty() ? "" : ", ") + o;
    return all;
}

bool underOffscreen() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

// The windows as they stand: each shown window's frame, whether it is mapped, and their
// stacking.
struct Standing {
    std::vector<std::tuple<const QWidget*, QRect, QMargins, bool>> windows;
    std::vector<QWidget*> stacking;
    bool operator==(const Standing&) const = default;
};

Standing standing() {
    Standing s;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
            s.windows.emplace_back(w, w->geometry(), marginsOf(*w), w->windowHandle() && w->windowHandle()->isExposed());
    std::sort(s.windows.begin(), s.windows.end(),
              [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    s.stacking = tarvel::qt::stackedWindows();
    return s;
}

// The most answers of the window manager a step waits for: a program that still moves
// its windows after as many never stands still.
constexpr int kMostAnswers = 25;

// Under a window manager: until it has answered all the program asked of it and the
// program, given those answers, asks nothing more (placements beside another window,
// refits to the screen). An event ends each wait, never a time: the same steps give the
// same frames on an idle or a busy machine.
void settle() {
    // What the step posted (activation, placement beside another window) is done.
    const auto handlePosted = [] {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    handlePosted();
    if (underOffscreen()) return;
    Standing last = standing();
    for (int answers = 0; answers < kMostAnswers; ++answers) {
        ASSERT_TRUE(tarvel::qt::waitForWindowManager()) << "the window manager cannot be asked";
        handlePosted();
        Standing now = standing();
        if (now == last) return;
        last = std::move(now);
    }
    std::string frames;
    for (const auto& [w, geometry, margins, mapped] : last.windows)
        frames += " " + w->objectName().toStdString() + " " + text(geometry.marginsAdded(margins));
    ADD_FAILURE() << "the windows still move after " << kMostAnswers << " answers of the window manager:" << frames;
}

// Answers the next modal dialog once it is up and the window manager has answered what
// the program asked of it: `answer` sees it and closes it. One that never comes fails
// the test.
class NextDialog : public QObject {
public:
    explicit NextDialog(std::function<void(QWidget&)> answer) : answer_(std::move(answer)) {
        qApp->installEventFilter(this);
    }
    ~NextDialog() override {
        qApp->removeEventFilter(this);
        EXPECT_TRUE(answered_) << "no dialog came up";
    }
    QRect frame;  // where it stood

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* d = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && d && d->isModal() && !answered_ && !queued_) {
            queued_ = true;
            // Once its showing is done, in the dialog's own event loop.
            QMetaObject::invokeMethod(this, [this, dialog = QPointer<QDialog>(d)] { answer(dialog); },
                                      Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QWidget&)> answer_;
    bool answered_ = false, queued_ = false;

    void answer(QPointer<QDialog> dialog) {
        settle();
        ASSERT_TRUE(dialog && dialog->isVisible()) << "the dialog went by itself";
        EXPECT_FALSE(marginsOf(*dialog).isNull()) << "the dialog is never framed";
        frame = frameOf(*dialog);
        answered_ = true;
        answer_(*dialog);
        // An answer that failed leaves no dialog waiting.
        if (dialog && dialog->isVisible()) dialog->reject();
    }
};

// A click where a user clicks a button: a radio button or check box takes it on its
// box or its text only, which may end short of the middle of a wide one.
void push(QAbstractButton* b) {
    QPoint at = b->rect().center();
    const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
    if (radio || qobject_cast<QCheckBox*>(b)) {
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        option.icon = b->icon();
        option.iconSize = b->iconSize();
        at = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &option, b)
                 .center();
    }
    QTest::mouseClick(b, Qt::LeftButton, {}, at);
}

// A double click on a node of a tree view, as a user gives it: through the X server
// under a window manager (xdotool), else through Qt. Under a window manager, the
// program has handled it once the window manager has answered a question put after it.
void doubleClick(tarvel::qt::TreeView& view, tarvel::platform::TreeNode* node) {
    ASSERT_TRUE(node);
    const QModelIndex index = view.itemModel()->indexOf(node);
    view.scrollTo(index);
    QApplication::processEvents();
    const QPoint at = view.visualRect(index).center();
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (!underOffscreen() && !xdotool.isEmpty()) {
        const QPoint global = view.viewport()->mapToGlobal(at);
        // Not "--sync": with the pointer there already it would wait for a move that never
        // comes. No delay between the clicks: on a busy machine a pause could outlast the
        // double-click interval, and the two clicks would be two single ones.
        ASSERT_EQ(QProcess::execute(xdotool, {"mousemove", QString::number(global.x()), QString::number(global.y()),
                                              "click", "--repeat", "2", "--delay", "0", "1"}),
                  0);
        settle();
        return;
    }
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

struct ScreenWalk : DemoFileSession, ::testing::WithParamInterface<int> {
    ScriptedDialogs dialogs;
    std::map<std::string, bool> checked;  // the windows seen on screen

    void SetUp() override {
        step(::testing::UnitTest::GetInstance()->current_test_info()->name());
        dialogs.okToEveryMessage();
        DemoFileSession::SetUp();
        MainForm->screenSize = [] { return QGuiApplication::primaryScreen()->size(); };
    }

    QRect screen() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    void choose(int language) {
        step(std::string("  language ") + kLanguages[language] + " chosen");
        MainForm->CBLangue->setCurrentIndex(language);
        MainForm->CBLangueChange(language);
        QApplication::processEvents();
    }

    // A shown window: within the screen, its title bar and borders room, its
    // buttons within it, its menu whole; no text of it left in French.
    void check(QWidget* w, const std::string& name, bool programTexts = true) {
        ASSERT_TRUE(w);
        SCOPED_TRACE(name);
        step(name);
        // Under a window manager the frame comes later: the window is checked once the
        // window manager has framed it and the program has refitted it to the screen.
        settle();
        ASSERT_TRUE(w->isVisible());
        if (!underOffscreen()) {
            EXPECT_TRUE(w->windowHandle()->isExposed()) << "never shown";
        }
        checked[name] = true;
        const QRect free = screen(), frame = frameOf(*w);
        EXPECT_TRUE(free.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
        EXPECT_LE(least.height() + kTitleBar, free.height()) << "needs " << least.height();
        EXPECT_LE(least.width() + kBorders, free.width()) << "needs " << least.width();
        for (const QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!shownIn(b, w) || insideScrolledArea(b, w) || b->objectName().startsWith("qt_")) continue;
            const QRect at(b->mapTo(w, QPoint()), b->size());
            EXPECT_TRUE(w->rect().contains(at)) << b->objectName().toStdString() << " at " << at.x() << "," << at.y();
        }
        for (const QMenuBar* bar : w->findChildren<QMenuBar*>()) {
            const auto* more = bar->findChild<QToolButton*>("qt_menubar_ext_button");
            EXPECT_FALSE(more && more->isVisible()) << "entries of " << bar->objectName().toStdString() << " behind \xC2\xBB";
        }
        if (programTexts) expectNoFrenchLeft(*w, GetParam(), file);
    }

    // No enabled control of a window lies under a picker kept above it, once both
    // stand still; the picker lies on the screen. Of the window that opened the one
    // served, what lay under that one (`front`, where it stood) was out of reach.
    void expectUncovered(QWidget* window, const QWidget* picker, const QRect& front = {}) {
        ASSERT_TRUE(window && picker);
        step(std::string(picker->metaObject()->className()) + " beside " + window->metaObject()->className());
        settle();
        expectUncoveredNow(window, picker, front);
    }

    // The same of windows that stand still already.
    void expectUncoveredNow(QWidget* window, const QWidget* picker, const QRect& front = {}) {
        step(std::string("  ") + picker->metaObject()->className() + " checked beside " + window->metaObject()->className());
        ASSERT_TRUE(picker->isVisible()) << picker->metaObject()->className();
        const QRect above = frameOf(*picker);
        EXPECT_TRUE(screen().contains(above)) << picker->metaObject()->className() << " at " << text(above);
        for (const auto& [at, control] : controlsOf(window))
            EXPECT_FALSE(QRegion(at).subtracted(QRegion(front)).intersects(above))
                << picker->metaObject()->className() << " at " << text(above) << " covers "
                << control->metaObject()->className() << " " << control->objectName().toStdString() << " at "
                << text(at) << " of " << window->metaObject()->className() << " at " << text(frameOf(*window))
                << "; the windows: " << shownFrames();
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
    results->move(screen().right() + 1 - frameOf(*results).width(), 0);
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

// A scenario of the manager of a kind of variation (0 prices, 1 quantities), opened in
// its editor: a new one made through "[...]" under the products' scenarios.
template <class Editor>
Editor* openScenario(ScriptedDialogs& dialogs, int kind, const char* name) {
    MainForm->LBAleaClick(kind);
    auto* manager = static_cast<TGereAleaPrixFrm*>(
        tarvel::ui::windowRegistry().find(kind == 0 ? "GereAleaPrixFrm" : "GereAleaRdtFrm"));
    EXPECT_TRUE(manager && manager->isVisible());
    if (!manager) return nullptr;
    tarvel::platform::TreeModel& tree = manager->editor().TV;
    tarvel::platform::TreeNode* scenarios = tree.Top(0)->Item(1);
    tarvel::platform::TreeNode* fresh = nullptr;
    for (int i = 0; scenarios && i < scenarios->Count(); ++i)
        if (scenarios->Item(i)->Text() == "[...]") fresh = scenarios->Item(i);
    EXPECT_TRUE(fresh);
    if (!fresh) return nullptr;
    dialogs.type(name);
    tree.userSelect(fresh);
    tree.userDoubleClick();
    auto* editor = static_cast<Editor*>(tarvel::ui::windowRegistry().find(kind == 0 ? "AleaPrixFrm" : "AleaRdtFrm"));
    // The new scenario, chosen in the tree, opens with a second double click.
    if (editor && !editor->isVisible()) tree.userDoubleClick();
    EXPECT_TRUE(editor && editor->isVisible());
    return editor && editor->isVisible() ? editor : nullptr;
}

// The set editor's "Autre Agri" on the demonstration's set, its manager's "Effectif"
// opening the editor: the choice of how farms are chosen; with a start (0 by hand,
// 1 by sorting, 2 by addition), that start clicked in it and OK pressed. Gives the
// set editor, null when it did not come.
TEnsembleFrm* farmSelection(int start = -1) {
    MainForm->BtAutreEnsembleClick();
    auto* sets = window<TGereEnsembleFrm>();
    if (!sets || !sets->isVisible()) return nullptr;
    settle();
    sets->GrilleEns.userMoveTo(sets->GrilleEns.Col() == 1 && sets->GrilleEns.Row() == 1 ? 0 : 1, 1);
    push(sets->BtEffectif);
    auto* editor = window<TEnsembleFrm>();
    if (!editor || !editor->isVisible()) return nullptr;
    // Brought forward as a click on it does, before its button is pressed.
    editor->activateWindow();
    settle();
    push(editor->BtAutre);
    auto* choice = window<TLBSelectionAgriFrm>();
    if (start < 0 || !choice || !choice->isVisible()) return editor;
    settle();
    tarvel::qt::ListBoxView* list = choice->LB;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(start, 0)).center());
    push(choice->BtBnOK);
    return editor;
}

// A user at 1024x768 opens the pickers and lists kept on top beside a window in the
// order a user opens them: each leaves every enabled control of the window it serves,
// and of the window that opened that one, in reach. The questions of a new indicator
// come up on the screen over its manager.
TEST_P(ScreenWalk, ThePickersLeaveTheirWindowsInReach) {
    const int language = GetParam();
    SCOPED_TRACE(kLanguages[language]);
    // The boxes the program asks are scripted here (the start-up's own script is gone).
    tarvel::setDialogs(&dialogs);
    choose(language);
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    settle();
    auto* dictionary = static_cast<QWidget*>(tarvel::ui::windowRegistry().find("TVDicoFrm"));
    ASSERT_TRUE(dictionary);

    // Divers > Dépenses diverses > Dico, closed as the user closes it: the dictionary
    // opened next for another window stands beside that one all the same.
    entry->menuItem("ChargesDivers")->trigger();
    settle();
    push(entry->BtDico);
    {
        SCOPED_TRACE("the farm's Dico");
        expectUncovered(entry, dictionary);
        // Moved or resized for it, the farm window keeps its menus whole.
        check(entry, "AgriSaisieFrm", false);
    }
    dictionary->close();

    // Définition > Monte Carlo, then Résultats > Monte Carlo: the frequencies' "Dico"
    // beside their Simulation panel and element lists.
    entry->menuItem("Definition")->trigger();
    auto* definition = window<TAgriDefSimFrm>();
    ASSERT_TRUE(definition && definition->isVisible());
    settle();
    push(definition->RGAleaItems[2]);
    definition->hide();
    entry->menuItem("RESULTATS")->trigger();
    auto* results = window<TResultatFrm>();
    ASSERT_TRUE(results && results->isVisible());
    settle();
    push(results->BtBnMCarlo);
    auto* frequencies = window<TFrequenceFrm>();
    ASSERT_TRUE(frequencies && frequencies->isVisible());
    settle();
    push(frequencies->BtBnDico);
    {
        SCOPED_TRACE("the frequencies' Dico");
        expectUncovered(frequencies, dictionary);
    }
    dictionary->hide();
    frequencies->hide();

    // The price and quantity scenarios' item pickers beside their editors.
    {
        SCOPED_TRACE("the price scenario picker");
        auto* editor = openScenario<TAleaPrixFrm>(dialogs, 0, "Prix W");
        ASSERT_TRUE(editor);
        settle();
        editor->Grille0.setCursor(2, 1);
        push(editor->BtDonnees);
        expectUncovered(editor, window<TTVPrixChoixFrm>());
        push(editor->BtDonnees);
        editor->hide();
    }
    {
        SCOPED_TRACE("the quantity scenario picker");
        auto* editor = openScenario<TAleaRdtFrm>(dialogs, 1, "Rdt W");
        ASSERT_TRUE(editor);
        settle();
        editor->Grille0.setCursor(2, 1);
        push(editor->BtDonnees);
        expectUncovered(editor, window<TTVRdtChoixFrm>());
        push(editor->BtDonnees);
        editor->hide();
    }

    // "Comparaison" from the farm window: the farms' check list beside the results.
    entry->activateWindow();
    entry->menuItem("Comparaison")->trigger();
    {
        SCOPED_TRACE("Comparaison");
        expectUncovered(results, window<TLBCompAgriFrm>());
    }
    window<TLBCompAgriFrm>()->hide();
    dictionary->hide();  // shown too, for a comparison of one element

    // The sales window's products beside it, the current year's figures in sight.
    entry->menuItem("Commercialisation1")->trigger();
    auto* sales = window<TCommercialisationFrm>();
    ASSERT_TRUE(sales && sales->isVisible());
    settle();
    push(sales->BtBnProduit);
    {
        SCOPED_TRACE("the sales products");
        expectUncovered(sales, sales->picker.get());
    }
    sales->picker.get()->hide();
    sales->hide();

    // The indicator manager: a new indicator by a double click on "[...]" under a
    // category, its name asked, then OK; its editor in front of the manager, its
    // dictionary beside both; closing it asks whether to keep it. The real questions.
    MainForm->BtIndicateurClick();
    auto* manager = window<TGereIndicFrm>();
    auto* editor = window<TIndicateurFrm>();
    ASSERT_TRUE(manager && manager->isVisible() && editor);
    settle();
    tarvel::platform::TreeNode* fresh = nullptr;
    for (int i = 0; i < manager->Tree.TopCount() && !fresh; ++i) {
        tarvel::platform::TreeNode* category = manager->Tree.Top(i);
        for (int j = 0; j < category->Count(); ++j)
            if (category->Item(j)->Text() == "[...]") fresh = category->Item(j);
    }
    ASSERT_TRUE(fresh);
    manager->Tree.Expand(fresh->Parent());
    tarvel::qt::QtDialogs real;
    tarvel::setDialogs(&real);
    {
        NextDialog name([](QWidget& d) {
            auto* entry = qobject_cast<QInputDialog*>(&d);
            ASSERT_TRUE(entry);
            entry->setTextValue(QStringLiteral("Marge W"));
            entry->accept();
        });
        step("a new indicator, its name asked");
        doubleClick(*manager->TV, fresh);
        SCOPED_TRACE("the name of a new indicator");
        EXPECT_TRUE(screen().contains(name.frame)) << text(name.frame);
        EXPECT_TRUE(name.frame.intersects(frameOf(*manager))) << text(name.frame);
    }
    ASSERT_TRUE(editor->isVisible());
    settle();
    if (!underOffscreen()) {
        EXPECT_TRUE(editor->isActiveWindow()) << "the editor is not in front of the manager";
    }
    QTest::keyClicks(editor->Edit, "1");
    ASSERT_TRUE(editor->LabelModifie->isVisible()) << "the typing changed nothing";
    const QRect editorFront = frameOf(*editor);
    push(editor->BitBtn1);
    {
        SCOPED_TRACE("the indicator's Dico");
        expectUncovered(editor, dictionary);
        expectUncovered(manager, dictionary, editorFront);
    }
    {
        NextDialog keep([](QWidget& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            ASSERT_TRUE(box && box->button(QMessageBox::No));
            box->button(QMessageBox::No)->click();
        });
        step("the question to keep a new indicator");
        editor->close();
        SCOPED_TRACE("the question to keep a new indicator");
        EXPECT_TRUE(screen().contains(keep.frame)) << text(keep.frame);
        EXPECT_TRUE(keep.frame.intersects(frameOf(*manager))) << text(keep.frame);
    }
    tarvel::setDialogs(&dialogs);
    manager->hide();

    // The output-state manager: a new state's definition and its Dico beside both.
    MainForm->BtEtatSortieClick();
    auto* states = window<TGereEtatFrm>();
    ASSERT_TRUE(states && states->isVisible());
    settle();
    tarvel::platform::TreeNode* newState = nullptr;
    for (int i = 0; i < states->Tree.TopCount() && !newState; ++i)
        for (int j = 0; j < states->Tree.Top(i)->Count(); ++j)
            if (states->Tree.Top(i)->Item(j)->Text() == "[...]") newState = states->Tree.Top(i)->Item(j);
    ASSERT_TRUE(newState);
    dialogs.type("Etat W");
    states->click(newState);
    auto* stateDefinition = window<TDefEtatSortieFrm>();
    ASSERT_TRUE(stateDefinition && stateDefinition->isVisible());
    settle();
    const QRect definitionFront = frameOf(*stateDefinition);
    push(stateDefinition->BtBnDico);
    {
        SCOPED_TRACE("the output state's Dico");
        expectUncovered(stateDefinition, dictionary);
        expectUncovered(states, dictionary, definitionFront);
    }
    dictionary->hide();
    stateDefinition->hide();
    states->hide();

    // The results window's dictionary, its outputs and commands in sight.
    results->activateWindow();
    settle();
    push(results->BtBnDico);
    {
        SCOPED_TRACE("the results' Dico");
        expectUncovered(results, dictionary);
    }
}

// Whether a shown window is a picker or list kept on top of the others.
bool keptOnTop(const QWidget* w) {
    if (!w->isVisible() || w->isModal() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) return false;
    return w->windowType() == Qt::Tool || (w->windowFlags() & Qt::WindowStaysOnTopHint);
}

// Whether a window of the program is a picker: a small window of tools kept beside
// another one (the program's windows of their own are kept on top as normal windows).
bool isPicker(const QWidget* w) { return w->isWindow() && w->windowType() == Qt::Tool; }

// A window the user works in (not a picker, a question, a menu or a tooltip).
bool workWindow(const QWidget* w) {
    return w->isVisible() && !keptOnTop(w) && !w->isModal() && w->windowType() != Qt::Popup &&
           w->windowType() != Qt::ToolTip;
}

std::string className(const QWidget* w) { return w->metaObject()->className(); }

// The windows of a kind (pickers, work windows), in an order of their own and not of
// their addresses: the same seed takes the same steps.
template <class Keep>
std::vector<QWidget*> windowsWhere(Keep keep) {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (keep(w)) out.push_back(w);
    std::sort(out.begin(), out.end(), [](const QWidget* a, const QWidget* b) {
        return std::make_pair(className(a), a->objectName()) < std::make_pair(className(b), b->objectName());
    });
    return out;
}

// A picker stands on top of its own window only: over the enabled controls of no other
// window that stands above its own (brought forward after it), as much of them as the
// windows above that one leave in sight. `owner` gives the window a picker serves.
void expectNoPickerOverOtherWindows(const std::function<QWidget*(const QWidget*)>& owner, const std::string& after) {
    const std::vector<QWidget*> stacking = tarvel::qt::stackedWindows();
    const auto level = [&](const QWidget* w) {
        const auto at = std::find(stacking.begin(), stacking.end(), w);
        return at == stacking.end() ? -1 : static_cast<int>(at - stacking.begin());
    };
    for (QWidget* picker : windowsWhere(keptOnTop)) {
        step("  " + className(picker) + " checked over other windows");
        QWidget* own = owner(picker);
        const QWidget* opener = tarvel::qt::keptBeside(*picker).opener;
        const int pickerLevel = level(picker), ownLevel = own && own->isVisible() ? level(own) : -1;
        if (pickerLevel < 0) continue;
        const QRect above = frameOf(*picker);
        for (QWidget* other : windowsWhere(workWindow)) {
            const int otherLevel = level(other);
            if (other == own || other == opener || otherLevel < 0 || otherLevel > pickerLevel || otherLevel < ownLevel)
                continue;
            QRegion hidden;
            for (size_t i = static_cast<size_t>(otherLevel) + 1; i < stacking.size(); ++i)
                if (workWindow(stacking[i])) hidden += frameOf(*stacking[i]);
            for (const auto& [at, control] : controlsOf(other))
                EXPECT_FALSE(QRegion(at).subtracted(hidden).intersects(above))
                    << "after " << after << ": " << className(picker) << " at " << text(above) << ", of "
                    << (own ? className(own) : std::string("no window")) << ", covers " << className(control) << " "
                    << control->objectName().toStdString() << " at " << text(at) << " of " << className(other)
                    << " at " << text(frameOf(*other)) << ", in front of its own";
        }
    }
}

// The pickers of the program the random walk does not open yet, each with why.
const std::map<std::string, const char*> kPickersNotWalked = {
    {"QWidget", "the variants of a set: opened by ScreenWalk.EveryWindowOpensOnTheScreenInTheLanguage"},
};

// The procedures' rule editor, from the dashboard's Procedures menu, brought forward.
TDefActionFrm* procedureRules() {
    emit MainForm->MenuProcedures->aboutToShow();
    MainForm->DefAction->trigger();
    auto* rules = window<TDefActionFrm>();
    settle();
    if (!rules || !rules->isVisible()) return nullptr;
    rules->activateWindow();
    settle();
    return rules;
}

// A procedure's definition, from the procedures' manager: on a first visit the catalogue
// beside the data file is made, a category and a procedure named as a user names them.
TDefProcedureFrm* procedureDefinition(ScriptedDialogs& dialogs, const std::string& dataFile) {
    auto* definition = window<TDefProcedureFrm>();
    if (!definition->isVisible()) {
        if (!std::filesystem::exists(tarvel::exchange::defaultCatalogueName(dataFile)))
            dialogs.then(tarvel::Dialogs::Answer::Yes);  // "the default name?"
        emit MainForm->MenuProcedures->aboutToShow();
        MainForm->GereProcedure->trigger();
        auto* manager = window<TGereProcedureFrm>();
        settle();
        if (!manager->isVisible() || manager->Tree.TopCount() == 0) return nullptr;
        tarvel::platform::TreeNode* category = manager->Tree.Top(0);
        if (category->Text() == "[...]") {
            dialogs.type("Procedures W");
            manager->click(category);
            category = manager->Tree.Top(0);
        }
        if (category->Count() == 0) return nullptr;
        if (category->Item(0)->Text() == "[...]") dialogs.type("Procedure W");
        manager->click(category->Item(0));
        settle();
        if (!definition->isVisible()) return nullptr;
    }
    definition->activateWindow();
    settle();
    return definition;
}

// A user opens the pickers in any order, after other pickers, with their windows moved
// and resized and the language changed between, and leaves them up as a user does:
// every picker found on the screen (found from the windows, not from a list) lies on it,
// leaves every enabled control of the window it is kept beside in reach, and stands over
// no other window brought forward after its own, whatever came before. The pickers of the
// program are found from its windows: each is opened by the walk, or named among those
// it does not open yet. The order comes from a seed (TARVEL_WALK_SEED, else one a
// language); a failure tells the seed and the steps taken.
TEST_P(ScreenWalk, PickersInAnyOrderLeaveTheirWindowsInReach) {
    const int language = GetParam();
    const unsigned seed = qEnvironmentVariableIsSet("TARVEL_WALK_SEED")
                              ? static_cast<unsigned>(qEnvironmentVariableIntValue("TARVEL_WALK_SEED"))
                              : 8600u + static_cast<unsigned>(language);
    std::mt19937 random(seed);
    std::vector<std::string> taken;
    struct Tell {
        const unsigned seed;
        const std::vector<std::string>& taken;
        ~Tell() {
            if (!::testing::Test::HasFailure()) return;
            std::string all;
            for (const std::string& t : taken) all += "\n  " + t;
            std::cerr << "screen walk: seed " << seed << " (TARVEL_WALK_SEED), its steps:" << all << std::endl;
        }
    } tell{seed, taken};
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

    tarvel::setDialogs(&dialogs);
    choose(language);
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    settle();
    auto* dictionary = static_cast<QWidget*>(tarvel::ui::windowRegistry().find("TVDicoFrm"));
    ASSERT_TRUE(dictionary);
    // The definition's elements, that the frequencies list.
    entry->menuItem("Definition")->trigger();
    auto* definition = window<TAgriDefSimFrm>();
    ASSERT_TRUE(definition && definition->isVisible());
    push(definition->RGAleaItems[2]);
    definition->hide();
    TAleaPrixFrm* prices = nullptr;
    TAleaRdtFrm* quantities = nullptr;

    // Shows a picker by a button that shows and hides it: pressed again when it hid it.
    const auto toggleOn = [](QAbstractButton* button, const std::function<QWidget*()>& picker) {
        push(button);
        QApplication::processEvents();
        if (QWidget* p = picker(); p && !p->isVisible()) push(button);
    };
    // The farm window brought forward; let go of by another window (the farm list):
    // opened again from the list, as a user does.
    const auto farmForward = [&] {
        if (!entry->isVisible() || !entry->farm()) openFarm("Ferme du Moulin");
        entry->show();
        entry->activateWindow();
        // Its menu opens once the click on it has brought it forward (an activation
        // after the farm list opens the farm afresh).
        settle();
    };
    const auto results = [&] {
        farmForward();
        entry->menuItem("RESULTATS")->trigger();
        auto* r = window<TResultatFrm>();
        settle();
        return r;
    };
    // The farm window brought forward on one of its sections.
    const auto farmSection = [&](const char* section) {
        farmForward();
        entry->menuItem(section)->trigger();
        // On a row's name, as a user clicks it before asking for its items.
        entry->Grille0.userMoveTo(2, std::max(1, entry->Grille0.Row()));
        settle();
    };
    // An activity of the demonstration's crops in the activity editor, through its manager.
    const auto activityEditor = [&]() -> TAtelierFrm* {
        MainForm->LBProductionClick(0);
        auto* manager = window<TGereAtelierFrm>();
        if (!manager || !manager->isVisible()) return nullptr;
        tarvel::platform::TreeNode* activity = nullptr;
        for (int i = 0; i < manager->Tree.TopCount() && !activity; ++i)
            for (int j = 0; j < manager->Tree.Top(i)->Count() && !activity; ++j)
                if (manager->Tree.Top(i)->Item(j)->Text() != "[...]") activity = manager->Tree.Top(i)->Item(j);
        if (!activity) return nullptr;
        // Chosen in the tree, as a click chooses it.
        manager->Tree.userSelect(activity);
        auto* editor = window<TAtelierFrm>();
        if (!editor->isVisible()) manager->TVClick();
        settle();
        if (!editor || !editor->isVisible()) return nullptr;
        // Open already, maybe behind others: brought forward as a click on it does.
        editor->activateWindow();
        settle();
        return editor;
    };
    // The product items' grid, its first category chosen in their manager.
    const auto productGrid = [&]() -> TDefProduitFrm* {
        MainForm->LBItemAtelierClick(0);
        auto* manager = window<TGereCatProduitFrm>();
        if (!manager || !manager->isVisible() || manager->LB->count() == 0) return nullptr;
        manager->LB->setCurrentRow(0);
        manager->LBClick();
        auto* grid = window<TDefProduitFrm>();
        settle();
        if (!grid || !grid->isVisible()) return nullptr;
        grid->activateWindow();
        settle();
        return grid;
    };
    // Each opening names the picker it shows; it gives that picker and the window it serves.
    using Opened = std::pair<QWidget*, QWidget*>;
    struct Opening {
        const char* name;
        const char* picker;  // its class
        std::function<Opened()> open;
    };
    const std::vector<Opening> openings = {
        {"the farm's miscellaneous expenses, Dico", "TTVDicoFrm",
         [&] {
             farmSection("ChargesDivers");
             toggleOn(entry->BtDico, [&] { return dictionary; });
             return Opened{dictionary, entry};
         }},
        {"the farm's miscellaneous expenses, their items", "TTVChoixFrm",
         [&] {
             farmSection("ChargesDivers");
             toggleOn(entry->BtDonnees, [] { return static_cast<QWidget*>(window<TTVChoixFrm>()); });
             return Opened{window<TTVChoixFrm>(), entry};
         }},
        {"the farm's miscellaneous expenses, keywords", "TLBChoixMCFrm",
         [&] {
             farmSection("ChargesDivers");
             toggleOn(entry->BtMotCle, [] { return static_cast<QWidget*>(window<TLBChoixMCFrm>()); });
             return Opened{window<TLBChoixMCFrm>(), entry};
         }},
        {"the farm's initial stocks, their products", "TTVChoixFrm",
         [&] {
             farmSection("StockInitial");
             toggleOn(entry->BtDonnees, [] { return static_cast<QWidget*>(window<TTVChoixFrm>()); });
             return Opened{window<TTVChoixFrm>(), entry};
         }},
        {"the farm's assets, their list", "TLBChoixFrm",
         [&] {
             farmSection("Inventaire");
             toggleOn(entry->BtDonnees, [] { return static_cast<QWidget*>(window<TLBChoixFrm>()); });
             return Opened{window<TLBChoixFrm>(), entry};
         }},
        {"the farm's long-term loans, their type palette", "TTypeEmpLTFrm",
         [&] {
             farmSection("LongTerme");
             return Opened{window<TTypeEmpLTFrm>(), entry};
         }},
        {"the farm's short-term loans, their type palette", "TTypeEmpCTFrm",
         [&] {
             farmSection("CourtTerme");
             return Opened{window<TTypeEmpCTFrm>(), entry};
         }},
        {"the farm's placements, their type palette", "TTypePlactFrm",
         [&] {
             farmSection("Placement");
             return Opened{window<TTypePlactFrm>(), entry};
         }},
        {"the farm's assets, their type palette", "TTypeAmorFrm",
         [&] {
             farmSection("Inventaire");
             return Opened{window<TTypeAmorFrm>(), entry};
         }},
        {"the frequencies' Dico", "TTVDicoFrm",
         [&] {
             TResultatFrm* r = results();
             push(r->BtBnMCarlo);
             auto* frequencies = window<TFrequenceFrm>();
             settle();
             push(frequencies->BtBnDico);
             return Opened{dictionary, frequencies};
         }},
        {"the results' Dico", "TTVDicoFrm",
         [&] {
             TResultatFrm* r = results();
             push(r->BtBnDico);
             return Opened{dictionary, r};
         }},
        {"the results' margins list", "TLBMargeFrm",
         [&] {
             TResultatFrm* r = results();
             // "Marges" double-clicked in the outputs' list.
             r->LBSortieDblClick(static_cast<int>(tarvel::output::OutputEntry::Marges));
             return Opened{window<TLBMargeFrm>(), r};
         }},
        {"the results' output states", "TTVChoixEtatFrm",
         [&] {
             TResultatFrm* r = results();
             r->LBSortieDblClick(static_cast<int>(tarvel::output::OutputEntry::EtatDeSortie));
             return Opened{window<TTVChoixEtatFrm>(), r};
         }},
        {"Comparaison", "TLBCompAgriFrm",
         [&] {
             farmForward();
             entry->menuItem("Comparaison")->trigger();
             return Opened{window<TLBCompAgriFrm>(), window<TResultatFrm>()};
         }},
        {"Comparaison, a series", "TTVChoixCompFrm",
         [&] {
             farmForward();
             entry->menuItem("Comparaison")->trigger();
             auto* r = window<TResultatFrm>();
             settle();
             push(r->RGUnOuEnsembleSerie);
             return Opened{window<TTVChoixCompFrm>(), r};
         }},
        {"the sales products", "TTVChoixProduitFrm",
         [&] {
             farmForward();
             entry->menuItem("Commercialisation1")->trigger();
             auto* sales = window<TCommercialisationFrm>();
             settle();
             toggleOn(sales->BtBnProduit, [sales] { return sales->picker.get(); });
             return Opened{sales->picker.get(), sales};
         }},
        {"the herd's products and charges", "TTVChoixAniProChaFrm",
         [&] {
             farmForward();
             entry->menuItem("InventaireAnimaux")->trigger();
             auto* herd = window<TTroupeauFrm>();
             settle();
             if (!herd || !herd->isVisible()) return Opened{};
             push(herd->BtBnProcha);
             return Opened{window<TTVChoixAniProChaFrm>(), herd};
         }},
        {"the price scenario picker", "TTVPrixChoixFrm",
         [&] {
             if (!prices) prices = openScenario<TAleaPrixFrm>(dialogs, 0, "Prix W");
             if (!prices) return Opened{};
             // Brought forward, as a click on it does, before its button is pressed.
             prices->show();
             prices->activateWindow();
             settle();
             prices->Grille0.setCursor(2, 1);
             toggleOn(prices->BtDonnees, [] { return window<TTVPrixChoixFrm>(); });
             return Opened{window<TTVPrixChoixFrm>(), prices};
         }},
        {"the quantity scenario picker", "TTVRdtChoixFrm",
         [&] {
             if (!quantities) quantities = openScenario<TAleaRdtFrm>(dialogs, 1, "Rdt W");
             if (!quantities) return Opened{};
             // Brought forward, as a click on it does, before its button is pressed.
             quantities->show();
             quantities->activateWindow();
             settle();
             quantities->Grille0.setCursor(2, 1);
             toggleOn(quantities->BtDonnees, [] { return window<TTVRdtChoixFrm>(); });
             return Opened{window<TTVRdtChoixFrm>(), quantities};
         }},
        {"the activity editor's items", "TTVChoixItemFrm",
         [&] {
             TAtelierFrm* editor = activityEditor();
             if (!editor) return Opened{};
             editor->chooseTab(0);
             toggleOn(editor->BtBnProduit, [] { return window<TTVChoixItemFrm>(); });
             return Opened{window<TTVChoixItemFrm>(), editor};
         }},
        {"the activity editor's products of a volume charge", "TLBProduitFrm",
         [&] {
             TAtelierFrm* editor = activityEditor();
             if (!editor) return Opened{};
             using tarvel::ui::ActivityEditor;
             editor->chooseTab(ActivityEditor::kVolume);
             // On a row's product column, where the button lists the activity's products.
             editor->editor().grid(ActivityEditor::kVolume).userMoveTo(2, 1);
             settle();
             push(editor->BtBnProduit);
             return Opened{window<TLBProduitFrm>(), editor};
         }},
        {"the activity editor's calendars to copy", "TTVChoixCalendrierFrm",
         [&] {
             TAtelierFrm* editor = activityEditor();
             if (!editor) return Opened{};
             editor->chooseTab(tarvel::ui::ActivityEditor::kTravail);
             // A calendar of the labour tab clicked, as a user does before copying one.
             auto* calendars = editor->findChild<QListWidget*>("LBCalendrier");
             auto* copy = editor->findChild<QPushButton*>("BtBnRecopCal");
             if (!calendars || !copy) return Opened{};
             if (calendars->count() > 0)
                 QTest::mouseClick(calendars->viewport(), Qt::LeftButton, {},
                                   calendars->visualItemRect(calendars->item(0)).center());
             settle();
             push(copy);
             return Opened{window<TTVChoixCalendrierFrm>(), editor};
         }},
        {"the product items' unit systems", "TLBSysUnitFrm",
         [&] {
             TDefProduitFrm* grid = productGrid();
             if (!grid) return Opened{};
             push(grid->BtBnUnite);
             return Opened{window<TLBSysUnitFrm>(), grid};
         }},
        {"the product items' VAT rates", "TLBTvaFrm",
         [&] {
             TDefProduitFrm* grid = productGrid();
             if (!grid) return Opened{};
             push(grid->BtBnTva);
             return Opened{window<TLBTvaFrm>(), grid};
         }},
        {"the variants of a farm", "TTVVarianteAgriFrm",
         [&] {
             MainForm->BtAutreAgriClick();
             auto* farms = window<TGereAgriFrm>();
             settle();
             farms->SelectionneEnCours();
             push(farms->BtVariante);
             return Opened{window<TTVVarianteAgriFrm>(), window<TNouvAgriFrm>()};
         }},
        {"the procedure rules' keywords", "TLBChoixMCIndFrm",
         [&] {
             TDefActionFrm* rules = procedureRules();
             if (!rules) return Opened{};
             toggleOn(rules->BtMotCle, [] { return static_cast<QWidget*>(window<TLBChoixMCIndFrm>()); });
             return Opened{window<TLBChoixMCIndFrm>(), rules};
         }},
        {"the procedure rules' actions", "TLBChoixActionFrm",
         [&] {
             TDefActionFrm* rules = procedureRules();
             if (!rules) return Opened{};
             // A click on an action's kind; on another row's when the cursor stands on this one.
             tarvel::platform::GridModel& actions = rules->editor().SG;
             actions.userMoveTo(0, actions.Col() == 0 && actions.Row() == 1 ? 2 : 1);
             return Opened{window<TLBChoixActionFrm>(), rules};
         }},
        {"the procedure's data", "TTVDonProcedureFrm",
         [&] {
             TDefProcedureFrm* definition = procedureDefinition(dialogs, file);
             if (!definition) return Opened{};
             push(definition->BtBnDico);
             return Opened{window<TTVDonProcedureFrm>(), definition};
         }},
        {"the simulation definition's classification values", "TLBTypeZoneFrm",
         [&] {
             farmForward();
             entry->menuItem("Definition")->trigger();
             auto* definition = window<TAgriDefSimFrm>();
             settle();
             if (!definition->isVisible()) return Opened{};
             tarvel::qt::GridView& view = *definition->GrilleCritereView;
             const QModelIndex zone = view.tableModel()->index(1, 0);
             view.scrollTo(zone);
             QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(zone).center());
             return Opened{window<TLBTypeZoneFrm>(), definition};
         }},
        {"the farm dialog's classification values", "TLBTypeZoneFrm",
         [&] {
             MainForm->BtAutreAgriClick();
             auto* farms = window<TGereAgriFrm>();
             settle();
             farms->SelectionneEnCours();
             push(farms->BtVariante);
             auto* dialog = window<TNouvAgriFrm>();
             settle();
             if (!dialog->isVisible()) return Opened{};
             tarvel::qt::GridView& view = *dialog->GrilleAgriView;
             const auto click = [&view](int col) {
                 const QModelIndex cell = view.tableModel()->index(1, col);
                 view.scrollTo(cell);
                 QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
             };
             const int zone = tarvel::ui::FarmCreationEditor::kFirstKindColumn;
             // Off the cell first when the cursor stands on it: a click there moves nothing.
             if (dialog->GrilleAgri.Col() == zone && dialog->GrilleAgri.Row() == 1) click(1);
             click(zone);
             return Opened{window<TLBTypeZoneFrm>(), dialog};
         }},
        {"the results' currency conversions", "TLBConversionFrm",
         [&] {
             TResultatFrm* r = results();
             push(r->BtBnChgtMonnaie);
             auto* conversion = window<TConversionFrm>();
             settle();
             if (!conversion->isVisible()) return Opened{};
             push(conversion->BtBnMonnaie);
             return Opened{window<TLBConversionFrm>(), conversion};
         }},
        {"the farm selection of a set", "TLBSelectionAgriFrm",
         [&] { return Opened{window<TLBSelectionAgriFrm>(), farmSelection()}; }},
        {"the farm selection by hand: the farms", "TLBToutAgriFrm",
         [&] { return Opened{window<TLBToutAgriFrm>(), farmSelection(0)}; }},
        {"the farm selection by sorting", "TTriAgriFrm",
         [&] { return Opened{window<TTriAgriFrm>(), farmSelection(1)}; }},
        {"the farm selection by addition: the sets", "TLBToutEnsembleFrm",
         [&] { return Opened{window<TLBToutEnsembleFrm>(), farmSelection(2)}; }},
        {"the herd's animal kinds", "TLBChoixBestiauxFrm",
         [&] {
             farmForward();
             entry->menuItem("InventaireAnimaux")->trigger();
             auto* herd = window<TTroupeauFrm>();
             settle();
             if (!herd || !herd->isVisible()) return Opened{};
             // "[...]", the last of the herds, clicked for a new herd.
             auto* herds = herd->findChild<QAbstractItemView*>("LBTroupeau");
             if (!herds) return Opened{};
             const QModelIndex last = herds->model()->index(herds->model()->rowCount() - 1, 0);
             herds->scrollTo(last);
             QTest::mouseClick(herds->viewport(), Qt::LeftButton, {}, herds->visualRect(last).center());
             return Opened{window<TLBChoixBestiauxFrm>(), herd};
         }},
        {"the treasury's distribution keys", "TTVChoixRepartFrm",
         [&] {
             farmForward();
             entry->menuItem("Tresorerie")->trigger();
             auto* treasury = window<TTresoFrm>();
             settle();
             if (!treasury || !treasury->isVisible()) return Opened{};
             treasury->menuItem("Definition")->trigger();
             return Opened{window<TTVChoixRepartFrm>(), treasury};
         }},
        {"the labour legend's patterns", "TChoixMotifFrm",
         [&] {
             TResultatFrm* r = results();
             push(r->BtBnTravail);
             auto* labour = window<TTravCalFrm>();
             settle();
             if (!labour || !labour->isVisible()) return Opened{};
             // Its first calendar clicked, its needs asked for in values, then the legend's
             // first pattern clicked on the window brought forward again.
             auto* calendars = labour->findChild<QAbstractItemView*>("LBCalendrier");
             if (!calendars) return Opened{};
             const QModelIndex first = calendars->model()->index(0, 0);
             QTest::mouseClick(calendars->viewport(), Qt::LeftButton, {}, calendars->visualRect(first).center());
             {
                 // The demonstration's data are incomplete: computed all the same.
                 ScriptedDialogs computeAnyway;
                 computeAnyway.then(tarvel::Dialogs::Answer::Yes).okToEveryMessage();
                 push(labour->BtBnCalcul);
             }
             tarvel::setDialogs(&dialogs);
             settle();
             // The log of what is missing, shown above every window, read and closed.
             if (auto* log = window<TErreurFrm>(); log && log->isVisible()) push(log->BtBnFermer);
             if (labour->LesLegendes.empty()) return Opened{};
             labour->activateWindow();
             settle();
             QTest::mouseClick(labour->LesLegendes.front().CaseMotif, Qt::LeftButton);
             return Opened{window<TChoixMotifFrm>(), static_cast<QWidget*>(labour)};
         }},
    };
    // The window each picker was last opened for (a picker not kept beside one by the program).
    std::map<const QWidget*, QWidget*> openedFor;
    const auto owner = [&openedFor](const QWidget* picker) -> QWidget* {
        if (QWidget* served = tarvel::qt::keptBeside(*picker).served) return served;
        const auto at = openedFor.find(picker);
        return at == openedFor.end() ? nullptr : at->second;
    };

    // Every opening once in each round, the rounds in orders of their own; moves and
    // languages between.
    std::vector<size_t> round;
    const int count = qEnvironmentVariableIsSet("TARVEL_WALK_STEPS") ? qEnvironmentVariableIntValue("TARVEL_WALK_STEPS")
                                                                      : static_cast<int>(openings.size()) * 4 / 3;
    for (int n = 0; n < count && !HasFatalFailure(); ++n) {
        const int what = pick(8);
        if (what == 0) {
            // Another language: the titles and lists change their widths.
            const int other = pick(5);
            taken.push_back(std::string("language ") + kLanguages[other]);
            step(taken.back());
            choose(other);
        } else if (const std::vector<QWidget*> windows = windowsWhere([](const QWidget* w) {
                       return workWindow(w) && w != MainForm;
                   });
                   what == 1 && !windows.empty()) {
            // A window moved and resized by the user.
            QWidget* w = windows[static_cast<size_t>(pick(static_cast<int>(windows.size())))];
            const QRect free = screen();
            const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
            const QSize size(std::max(least.width(), free.width() / 2 + pick(free.width() / 2)),
                             std::max(least.height(), free.height() / 2 + pick(free.height() / 3)));
            const QPoint at(pick(std::max(1, free.width() - size.width() - kBorders)),
                            pick(std::max(1, free.height() - size.height() - kTitleBar)));
            taken.push_back("move " + w->objectName().toStdString() + " to " + text(QRect(at, size)));
            step(taken.back());
            w->resize(size);
            tarvel::qt::moveFrame(w, at);
        } else {
            if (round.empty()) {
                for (size_t i = 0; i < openings.size(); ++i) round.push_back(i);
                std::shuffle(round.begin(), round.end(), random);
            }
            const Opening& opening = openings[round.back()];
            round.pop_back();
            taken.push_back(opening.name);
            step(taken.back());
            const auto [opened, served] = opening.open();
            ASSERT_TRUE(opened && served) << opening.name;
            EXPECT_EQ(className(opened), opening.picker) << opening.name;
            openedFor[opened] = served;
            settle();
            // The one just opened, beside the window it was opened for.
            SCOPED_TRACE(taken.back());
            EXPECT_TRUE(opened->isVisible() && served->isVisible())
                << (opened->isVisible() ? "" : "the picker is not shown; ") << (served->isVisible() ? "" : "its window is not shown");
            if (opened->isVisible() && served->isVisible()) expectUncovered(served, opened);
        }
        settle();
        // Every picker on the screen, left up as a user leaves it: beside the window it
        // serves, over no other.
        for (QWidget* w : windowsWhere(keptOnTop)) {
            SCOPED_TRACE(taken.back() + ": " + className(w));
            EXPECT_TRUE(screen().contains(frameOf(*w))) << text(frameOf(*w));
            QWidget* own = owner(w);
            if (own && own->isVisible()) expectUncoveredNow(own, w);
        }
        // Off only by hand, while the program's pickers still stand over other windows.
        if (qEnvironmentVariableIntValue("TARVEL_WALK_SKIP_OTHER_WINDOWS") != 1)
            expectNoPickerOverOtherWindows(owner, taken.back());
    }

    // Every picker of the program is opened by the walk or named among those it does not
    // open: once, on the smaller screen.
    if (language != 0 || screen().width() > 1024) return;
    std::set<std::string> walked;
    for (const Opening& o : openings) walked.insert(o.picker);
    tarvel::ui::windowRegistry().makeAll();
    for (const QWidget* w : windowsWhere(isPicker)) {
        const std::string name = className(w);
        EXPECT_TRUE(walked.count(name) || kPickersNotWalked.count(name))
            << "the picker " << name << " (" << w->objectName().toStdString()
            << ") is neither opened by the walk nor named among those it does not open";
        EXPECT_FALSE(walked.count(name) && kPickersNotWalked.count(name)) << name << " is walked now";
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
