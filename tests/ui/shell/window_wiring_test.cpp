/*
 * Checks how windows are registered, made, linked, translated and released, and how they reach
 * help and managers through a replaceable set of services. The first tests use small probe widgets
 * with a local registry; the later ones run the program's real windows under the shell fixture. A
 * registry entry becomes a window at its first lookup, whether by class, by name, through a link
 * or from the dashboard, and clearing the registry walks the entries backwards. The installed
 * services, the translation participants and the program's own registry are shared by the whole
 * process, so tests that replace or fill them must put them back or clear them.
 */
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <set>
#include <string>
#include <vector>

#include "activity/TAtelierFrm.h"
#include "activity/TAtelierMDetailFrm.h"
#include "activity/TAtelierMargeFrm.h"
#include "activity/TChoixMotifFrm.h"
#include "activity/TCopierDansFrm.h"
#include "activity/TDefCalendrierFrm.h"
#include "activity/TGereAtelierFrm.h"
#include "farmlist/TGereAgriFrm.h"
#include "farmlist/TNouvAgriFrm.h"
#include "classing/TAgriClasstFrm.h"
#include "classing/TLBTypeZoneFrm.h"
#include "farmlist/TTVVarianteAgriFrm.h"
#include "farm/TAgriSaisieFrm.h"
#include "herd/TLBChoixBestiauxFrm.h"
#include "herd/TTVChoixAniProChaFrm.h"
#include "herd/TMvtAnneeFrm.h"
#include "herd/TTroupeauFrm.h"
#include "forms/TTVChoixFrm.h"
#include "activity/TGereCalendrierFrm.h"
#include "activity/TGereEspeceFrm.h"
#include "indicator/TGereIndicFrm.h"
#include "indicator/TIndicateurFrm.h"
#include "activity/TLBProduitFrm.h"
#include "activity/TTVChoixCalendrierFrm.h"
#include "activity/TTVChoixItemFrm.h"
#include "activity/TTravCalFrm.h"
#include "activity/TTravGraphFrm.h"
#include "states/TDefEtatSortieFrm.h"
#include "states/TGereEtatFrm.h"
#include "common/CL_Trad.h"
#include "dico/TLBChoixFrm.h"
#include "dico/TTVDicoFrm.h"
#include "dict/TDefBestiauxFrm.h"
#include "dict/TDefItemFrm.h"
#include "dict/TEspeceFrm.h"
#include "dict/TGereCatItemFrm.h"
#include "dict/TLBSysUnitFrm.h"
#include "dict/TLBTvaFrm.h"
#include "dict/TSysUniteFrm.h"
#include "dict/TTvaFrm.h"
#include "farm/TErreurImmoSommaireFrm.h"
#include "farm/TSituDepartFrm.h"
#include "treasury/TTresoFrm.h"
#include "sets/TEnsembleFrm.h"
#include "sets/TGereEnsembleFrm.h"
#include "results/TResultatFrm.h"
#include "treasury/TTresoRepartFrm.h"
#include "treasury/TTresoDefOcccFrm.h"
#include "treasury/TTresoResFrm.h"
#include "treasury/TTresoGraphFrm.h"
#include "treasury/TTVChoixRepartFrm.h"
#include "variation/TTVRdtChoixFrm.h"
#include "variation/TAleaRdtFrm.h"
#include "treasury/TFenRepartDefFrm.h"
#include "treasury/TFenRepartFrm.h"
#include "farm/TTypePaletteFrm.h"
#include "forms/TForme00Frm.h"
#include "forms/TForme0Frm.h"
#include "forms/dictionary_picks.h"
#include "output/TConversionFrm.h"
#include "output/TForme01Frm.h"
#include "output/TResGraphFrm.h"
#include "qt/beside_keeper.h"
#include "qt/help_viewer.h"
#include "shell/TAProposFrm.h"
#include "shell/TEffacerFrm.h"
#include "shell/TErreurFrm.h"
#include "notes/TNoteAgriFrm.h"
#include "notes/TNoteEnsembleFrm.h"
#include "selection/TLBSelectionAgriFrm.h"
#include "selection/TLBToutAgriFrm.h"
#include "selection/TLBToutEnsembleFrm.h"
#include "selection/TTriAgriFrm.h"
#include "population/TNPDefFrm.h"
#include "exchange/TAgriDataFrm.h"
#include "exchange/TImpDeltaFrm.h"
#include "exchange/TDefActionFrm.h"
#include "exchange/TDefProcedureFrm.h"
#include "exchange/TGereProcedureFrm.h"
#include "exchange/TLBChoixActionFrm.h"
#include "exchange/TTVDonProcedureFrm.h"
#include "access/TEcrireAccessFrm.h"
#include "access/TLireAccessFrm.h"
#include "variation/TAleaPrixFrm.h"
#include "variation/TTVPrixChoixFrm.h"
#include "population/TSimulationFrm.h"
#include "variation/TGereAleaPrixFrm.h"
#include "variation/TAlVariableFrm.h"
#include "montecarlo/TSortieLDFrm.h"
#include "montecarlo/TMCarloRes1Frm.h"
#include "montecarlo/TMCarloResFrm.h"
#include "montecarlo/TAgriDefSimFrm.h"
#include "montecarlo/TFrequenceFrm.h"
#include "shell/TMemoireFrm.h"
#include "shell/window_services.h"
#include "shell_fixture.h"
#include "results/TAssolFrm.h"
#include "results/TLesStocksFrm.h"
#include "results/TQRSortieQuantFrm.h"
#include "results/TQRSortieValFrm.h"
#include "results/TSortieEcranFrm.h"
#include "results/TTVChoixEtatFrm.h"
#include "results/results_windows.h"
#include "results/TLBCompAgriFrm.h"
#include "results/TTVChoixCompFrm.h"
#include "sales/TCommercialisationFrm.h"

using tarvel::ui::Manager;
using tarvel::ui::ManagerRequest;
using tarvel::ui::WindowRegistry;
using tarvel::ui::windowRegistry;

namespace {

// Services that record what the windows ask of them.
struct RecordingServices : tarvel::ui::WindowServices {
    // Read afresh at each language() call, so a test changes language by assigning this field,
    // with no new installation.
    char letter = 'F';
    // Both keep their arguments in call order, so a test checks how many requests came, their
    // values and their sequence in one comparison.
    std::vector<int> helps, natures;
    std::vector<Manager> managers;

    char language() const override { return letter; }
    void showHelp(int context) override { helps.push_back(context); }
    void openManagerOfNature(int nature) override { natures.push_back(nature); }
    // The request's contents are dropped; only the manager asked for is kept. Tests that need the
    // nature inside a request use a FakeManager on the dashboard instead.
    void openManager(Manager which, const ManagerRequest&) override { managers.push_back(which); }
};

// Installs recording services for one test, then puts back those in use before.
struct ServicesInstalled {
    RecordingServices services;
    // This initialiser runs before the constructor body, so it takes the services in use before
    // they are replaced. Read after the installation, it would hold the address of the recorder
    // itself, and the destructor would put back an object about to die.
    tarvel::ui::WindowServices* before = &tarvel::ui::services();
    ServicesInstalled() { tarvel::ui::installServices(&services); }
    // A destructor body runs before the members are destroyed, so the shared pointer has already
    // left the recorder when the recorder goes.
    ~ServicesInstalled() { tarvel::ui::installServices(before); }
};

// ----- the registry on its own

struct Probe : QWidget {
    // Not owned. It may be null, and then the deletion is not recorded; otherwise the vector must
    // outlive the probe, which writes to it from its destructor.
    std::vector<std::string>* log;
    std::string name;
    Probe(std::vector<std::string>* l = nullptr, std::string n = {}) : log(l), name(std::move(n)) {}
    ~Probe() override {
        // The name is read at deletion, not at construction. The registry builds probes with
        // default arguments, so tests set log and name afterwards and still get the right entry.
        if (log) log->push_back("delete " + name);
    }
};
// Adds nothing to its base on purpose: only its type differs, which is what the lookups by exact
// class need in order to be told apart.
struct OtherProbe : Probe {};

TEST(WindowRegistry, FindsByClassAndNameAndReleasesInReverseWithItsSteps) {
    // Declared first so that it is destroyed last: the probe below still pushes its own deletion
    // into it on leaving the test, after the final check.
    std::vector<std::string> log;
    Probe outside(&log, "outside");
    {
        // The registry lives in an inner block so that its destructor also runs before the last
        // size check. Three entries there mean that neither clear() nor the destructor deleted the
        // adopted window.
        WindowRegistry windows;
        Probe* first = windows.make<Probe>("First", WindowRegistry::Texts::Own);
        first->log = &log;
        first->name = "first";
        // Placed between the two windows, so that its position in the release shows that steps and
        // windows share one sequence, not two separate lists.
        windows.onClear([&log] { log.push_back("step"); });
        auto* second = windows.make<OtherProbe>("Second", WindowRegistry::Texts::Own);
        second->log = &log;
        second->name = "second";
        // An adopted window is found and listed like the others, but the registry does not own it.
        // It is on the stack here, so deleting it would be an error.
        windows.adopt("Outside", &outside);

        // By exact class: the derived window is not taken for its base.
        EXPECT_EQ(windows.find<Probe>(), first);
        EXPECT_EQ(windows.find<OtherProbe>(), second);
        // QWidget is a base of all three registered windows, yet nothing is found: a lookup by
        // class never falls back to a derived one.
        EXPECT_EQ(windows.find<QWidget>(), nullptr);
        EXPECT_EQ(windows.find("Second"), second);
        EXPECT_EQ(windows.find("Missing"), nullptr);
        EXPECT_EQ(windows.names(), (std::vector<std::string>{"First", "Second", "Outside"}));
        // A link follows the registry: it finds the window only while it is there.
        tarvel::ui::WindowLink<Probe> link = windows.link<Probe>();
        EXPECT_EQ(link.get(), first);

        windows.clear();
        // The registration order was first, step, second, outside. Walked backwards, outside
        // leaves no entry since it is not deleted, then come second, the step and first, which
        // gives these three strings.
        EXPECT_EQ(log, (std::vector<std::string>{"delete second", "step", "delete first"}));
        EXPECT_TRUE(windows.names().empty());
        EXPECT_EQ(link.get(), nullptr);
        windows.clear();  // twice does nothing more
        EXPECT_EQ(log.size(), 3u);
    }
    // The adopted window belongs to its owner.
    EXPECT_EQ(log.size(), 3u);
}

TEST(WindowRegistry, AWindowWithTextsJoinsTheTranslationUnderItsNameUnlessItDoesSoItself) {
    // This table is shared by the program while the registry below is local, so clear() must take
    // its windows out of it. Otherwise the table would go on pointing at deleted windows.
    auto& participants = tarvel::shell::programParticipants();
    WindowRegistry windows;
    auto* joined = windows.make<TLBTvaFrm>("LBTvaFrm");
    // Texts::Own tells the registry to leave the joining to the window. This one has not joined by
    // itself, so the table has no entry under its name, although the window exists.
    auto* own = windows.make<TLBSysUnitFrm>("LBSysUnitFrm", WindowRegistry::Texts::Own);
    EXPECT_EQ(participants.find("LBTvaFrm"), joined);
    EXPECT_EQ(participants.find("LBSysUnitFrm"), nullptr);
    EXPECT_NE(own, nullptr);
    windows.clear();
    EXPECT_EQ(participants.find("LBTvaFrm"), nullptr);
}

// A window with texts, counting its makings.
struct TextsProbe : Probe, tarvel::shell::TranslationParticipant {
    // One count for all instances and all tests of the process. The release test further down
    // makes a TextsProbe too, so a test that reads the count sets it to zero first.
    static int made;
    TextsProbe() { ++made; }
};
int TextsProbe::made = 0;

TEST(WindowRegistry, AWindowIsMadeWhenFirstAskedForOnceAndWiredThen) {
    TextsProbe::made = 0;
    auto& participants = tarvel::shell::programParticipants();
    WindowRegistry windows;
    std::vector<std::string> translated;
    // Called with the name of a window made after registration, so that it can take the texts
    // already loaded. The name arrives as a view and is copied into a string, since the vector
    // keeps it beyond the call.
    windows.setLateTranslation([&translated](std::string_view name) { translated.emplace_back(name); });
    int wired = 0;
    // Texts::Own is not passed, so this window joins the translation when it is made. The function
    // given here receives the finished window; counting its runs shows that later lookups do not
    // wire again.
    windows.add<TextsProbe>("LBTvaFrm", [&wired](TextsProbe& w) {
        ++wired;
        w.name = "wired";
    });
    windows.add<OtherProbe>("Other", WindowRegistry::Texts::Own);
    // Registered, not made: no window, no participant of the translation.
    EXPECT_EQ(TextsProbe::made, 0);
    // Names are listed from registration on, made or not, so a name in this list does not mean
    // that a window exists.
    EXPECT_EQ(windows.names(), (std::vector<std::string>{"LBTvaFrm", "Other"}));
    // existing(), isMade() and ifMade() only look, while find() and get() make the window. Code
    // that must not bring a window into being has to use the first group; the count is still zero
    // after all three.
    EXPECT_EQ(windows.existing<TextsProbe>(), nullptr);
    EXPECT_FALSE(windows.isMade("LBTvaFrm"));
    EXPECT_EQ(participants.find("LBTvaFrm"), nullptr);
    tarvel::ui::WindowLink<TextsProbe> link = windows.link<TextsProbe>();
    // available() says that the class is registered, not that its window is made. It is true here
    // while ifMade() still gives null.
    EXPECT_TRUE(link.available());
    EXPECT_EQ(link.ifMade(), nullptr);
    EXPECT_EQ(TextsProbe::made, 0);

    // Asked for by class, by name or through a link: the same one window, wired once.
    TextsProbe* w = windows.find<TextsProbe>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->name, "wired");
    EXPECT_EQ(windows.find<TextsProbe>(), w);
    EXPECT_EQ(windows.find("LBTvaFrm"), w);
    EXPECT_EQ(link.get(), w);
    EXPECT_EQ(link.ifMade(), w);
    EXPECT_EQ(windows.existing<TextsProbe>(), w);
    EXPECT_EQ(TextsProbe::made, 1);
    EXPECT_EQ(wired, 1);
    // It joined the translation, and took the texts of the tables loaded.
    EXPECT_EQ(participants.find("LBTvaFrm"), w);
    // The vector holds exactly one name after several lookups, so the late translation ran once,
    // at the making, and not at each access.
    EXPECT_EQ(translated, std::vector<std::string>{"LBTvaFrm"});
    EXPECT_FALSE(windows.isMade("Other"));
    // TextsProbe and OtherProbe both derive from Probe, but a link asks for the exact class, and
    // Probe itself was never registered in this registry.
    EXPECT_EQ(windows.link<Probe>().available(), false);  // not registered
    windows.clear();
    EXPECT_EQ(participants.find("LBTvaFrm"), nullptr);
    EXPECT_EQ(link.get(), nullptr);
}

// The steps for a window (another subsystem's wiring) run when it is made, in the
// order given, or at once when it is made already.
TEST(WindowRegistry, StepsForAWindowRunWhenItIsMade) {
    WindowRegistry windows;
    std::vector<std::string> log;
    windows.whenMade<Probe>([&log](Probe&) { log.push_back("before registration"); });
    windows.add<Probe>("First", WindowRegistry::Texts::Own, [&log](Probe&) { log.push_back("wiring"); });
    windows.whenMade<Probe>([&log](Probe&) { log.push_back("after registration"); });
    EXPECT_TRUE(log.empty());
    windows.find<Probe>();
    // The wiring passed to add() runs ahead of all the steps, even the one given before the class
    // was registered. The steps then follow in the order they were given, so they may count on a
    // window that is already wired.
    EXPECT_EQ(log, (std::vector<std::string>{"wiring", "before registration", "after registration"}));
    windows.whenMade<Probe>([&log](Probe&) { log.push_back("made already"); });
    EXPECT_EQ(log.back(), "made already");
    windows.find<Probe>();
    // Three entries from the making and one from the step that ran at once make four. The second
    // find() added none: steps are not run again for a window already made.
    EXPECT_EQ(log.size(), 4u);
    // Cleared while log still exists: log is declared after the registry and so is destroyed
    // before it.
    windows.clear();
}

// The windows made are released in the reverse order of their registration, with
// the steps between them, whatever the order of their making; a window never made
// is not made to be released, nor by a step that looks for it then.
TEST(WindowRegistry, ReleasedInTheOrderOfRegistrationAndNeverMadeThen) {
    std::vector<std::string> log;
    WindowRegistry windows;
    windows.add<Probe>("First", WindowRegistry::Texts::Own, [&log](Probe& w) {
        w.log = &log;
        w.name = "first";
    });
    // At any other time this find() would make the window. While the registry is being cleared it
    // gives null for a window never made, so a release step may look for a window without creating
    // one halfway through.
    windows.onClear([&] { log.push_back(windows.find<OtherProbe>() ? "found" : "none"); });
    windows.add<OtherProbe>("Second", WindowRegistry::Texts::Own);
    windows.add<TextsProbe>("Third", WindowRegistry::Texts::Own, [&log](TextsProbe& w) {
        w.log = &log;
        w.name = "third";
    });
    // Asked for in the opposite order to their registration. Were the release based on the order
    // of making, first would be deleted before third; the log below shows third, then the step,
    // then first.
    windows.find<TextsProbe>();
    windows.find<Probe>();
    windows.clear();
    EXPECT_EQ(log, (std::vector<std::string>{"delete third", "none", "delete first"}));
    EXPECT_TRUE(windows.names().empty());
}

// A manager is offered to the dashboard, which makes it when it opens it.
TEST(WindowRegistry, AManagerIsMadeWhenTheDashboardFirstOpensIt) {
    struct Board : tarvel::ui::Dashboard {
        std::function<tarvel::ui::DashboardWindow*()> offered;
        // A marker that is never dereferenced. Starting from a non-null value lets the last check
        // prove that clear() really called setManager with null; starting from null, it would pass
        // without any call.
        tarvel::ui::DashboardWindow* set = reinterpret_cast<tarvel::ui::DashboardWindow*>(1);
        void setManager(Manager, tarvel::ui::DashboardWindow* w) override { set = w; }
        // Keeps the maker without calling it, as a dashboard must: calling it is what brings the
        // window into being.
        void offerManager(Manager, std::function<tarvel::ui::DashboardWindow*()> f) override { offered = std::move(f); }
    } board;
    // Both bases are needed: the registry holds the window as a widget, and the dashboard knows it
    // only by its DashboardWindow side, from which window() leads back to the widget.
    struct ManagerProbe : QWidget, tarvel::ui::DashboardWindow {
        QWidget* window() override { return this; }
        void openFrom(const ManagerRequest&) override { show(); }
    };
    WindowRegistry windows;
    windows.setDashboard(&board);
    // Registration hands the board a maker and nothing more, so the offer is there while isMade()
    // is still false.
    windows.addManager<ManagerProbe>("SysUniteFrm", Manager::SysUnite);
    ASSERT_TRUE(board.offered);
    EXPECT_FALSE(windows.isMade("SysUniteFrm"));
    tarvel::ui::DashboardWindow* opened = board.offered();
    // The maker goes through the registry, so both sides have the same window and a second call
    // gives it again. The comparison converts the probe's pointer to its DashboardWindow base,
    // which lies at another address than the widget part.
    EXPECT_EQ(opened, windows.existing<ManagerProbe>());
    EXPECT_EQ(board.offered(), opened);
    windows.clear();
    // The dashboard is told to forget the manager when the registry is cleared, or it would keep a
    // pointer to a deleted window. The board is declared before the registry so that it is still
    // there to be told.
    EXPECT_EQ(board.set, nullptr);
}

TEST(WindowLink, IsEmptyAFixedWindowOrAFinder) {
    Probe a, b;
    tarvel::ui::WindowLink<Probe> none;
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_FALSE(none);
    tarvel::ui::WindowLink<Probe> fixed = &a;
    EXPECT_EQ(fixed.get(), &a);
    Probe* current = &a;
    // The function is called at each get() and its result is not kept. It captures current by
    // reference, so after current moves from a to b the link gives b; a link that stored the first
    // answer would still give a.
    tarvel::ui::WindowLink<Probe> finder = [&current] { return current; };
    current = &b;
    EXPECT_EQ(finder.get(), &b);
}

// ----- the services without the program

TEST(WindowServices, WithoutTheProgramFrenchAndNothingElse) {
    // Null is a valid argument: services() still returns an object that can be called, so callers
    // need no null check of their own.
    tarvel::ui::installServices(nullptr);
    EXPECT_EQ(tarvel::ui::services().language(), 'F');
    // These three calls return nothing to compare. What is tested is that they come back quietly
    // with no program behind them.
    tarvel::ui::services().showHelp(260);
    tarvel::ui::services().openManagerOfNature(0);
    tarvel::ui::services().openManager(Manager::Tva);
}

TEST(WindowServices, TheKeywordListTakesItsLanguageFromTheServices) {
    ServicesInstalled s;
    TLBChoixMCFrm keywords;
    CL_Trad trad;
    // French comes second, so that the list has to replace the English rows and not just fill an
    // empty list.
    for (char letter : {'E', 'F'}) {
        SCOPED_TRACE(letter);
        s.services.letter = letter;
        keywords.TexteChaine(trad);
        const auto expected = tarvel::forms::keywordEntries(letter);
        // An assertion that stops the test, because the next lines index into expected.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(keywords.LB.text(0), expected[0]);
        // With n rows, row n - 1 is compared with entry n - 1 of the table, so together with row 0
        // both ends of the list are checked for the language.
        EXPECT_EQ(keywords.LB.text(keywords.LB.Count() - 1), expected[static_cast<size_t>(keywords.LB.Count() - 1)]);
    }
    // Without a difference between the two tables, the loop above could not tell a change of
    // language from none.
    EXPECT_NE(tarvel::forms::keywordEntries('E'), tarvel::forms::keywordEntries('F'));
}

TEST(WindowServices, ThePickersOpenTheirManagerThroughTheServices) {
    ServicesInstalled s;
    TLBSysUnitFrm units;
    // Called directly because the picker is never shown here. The list must be filled first, since
    // the row clicked below is counted from its end.
    units.FormActivate();
    units.LBDblClick(units.LB->count() - 1);  // "[...]"
    TLBTvaFrm rates;
    rates.FormActivate();
    rates.LBDblClick(rates.LB->count() - 1);
    EXPECT_EQ(s.services.managers, (std::vector<Manager>{Manager::SysUnite, Manager::Tva}));
    EXPECT_FALSE(units.isVisible());
    EXPECT_FALSE(rates.isVisible());
}

// ----- the program's windows

struct Wiring : Shell {};

// Every name the program gives a window, with its class.
template <class W>
std::pair<std::string, bool (*)()> entry(const char* name) {
    // The lambda captures nothing, so it converts to a plain function pointer: the class is fixed
    // in the code, and entries for different classes share one type in the table. Building an
    // entry makes no window; only calling the function does.
    return {name, [] { return window<W>() != nullptr; }};
}

// The unit-system picker's column headings are in the language chosen, whether the
// picker is up at the change or shown after it.
TEST_F(Wiring, TheUnitPickersHeadingsFollowTheLanguage) {
    auto* picker = window<TLBSysUnitFrm>();
    ASSERT_TRUE(picker);
    // The label holds the headings in one string padded with spaces. simplified() reduces each run
    // of spaces to one and section() takes what stands before the first, so a text like "Atelier
    // Unit" gives "Atelier".
    const auto firstHeading = [picker] { return picker->Label1->text().simplified().section(' ', 0, 0).toStdString(); };
    picker->openFor("DefProduitFrm");
    ASSERT_TRUE(picker->isVisible());
    const struct {
        int language;
        const char* first;
    } cases[] = {{1, "Activity"}, {2, "Actividad"}, {3, "Activiteit"}, {0, "Atelier"}};
    for (const auto& c : cases) {
        // Sets the box and also calls its handler with the same index, so the test does not depend
        // on how the box's signal is connected. Pending events are then processed before the label
        // is read.
        MainForm->CBLangue->setCurrentIndex(c.language);
        MainForm->CBLangueChange(c.language);
        QApplication::processEvents();
        EXPECT_EQ(firstHeading(), c.first) << "up at the change to " << c.language;
        picker->hide();
        // The second path: the picker was hidden and is opened again, so the heading must also be
        // right after an opening. Language 0 is the last case, so the return to it is checked too
        // and the main window is left on it.
        picker->openFor("DefProduitFrm");
        EXPECT_EQ(firstHeading(), c.first) << "shown after the change to " << c.language;
    }
    picker->hide();
}

TEST_F(Wiring, EveryWindowIsMadeOnceAndFoundByNameAndClass) {
    // The table is compared with the registry as a set, in both directions: a window registered
    // without a line here fails the test, and so does a line without a registration. Adding or
    // renaming a window therefore means changing this table; the order of its lines does not
    // matter.
    const std::vector<std::pair<std::string, bool (*)()>> expected = {
        entry<TMainForm>("MainForm"),
        entry<TForme0Frm>("Forme0Frm"),
        entry<TForme00Frm>("Forme00Frm"),
        entry<TAideFrm>("AideFrm"),
        entry<TErreurFrm>("ErreurFrm"),
        entry<TAProposFrm>("AProposFrm"),
        entry<TEffacerFrm>("EffacerFrm"),
        entry<TMemoireFrm>("MemoireFrm"),
        entry<TLBChoixFrm>("LBChoixFrm"),
        entry<TLBChoixMCFrm>("LBChoixMCFrm"),
        entry<TLBChoixMCIndFrm>("LBChoixMCIndFrm"),
        entry<TTVDicoFrm>("TVDicoFrm"),
        entry<TForme01Frm>("Forme01Frm"),
        entry<TResGraphFrm>("ResGraphFrm"),
        entry<TConversionFrm>("ConversionFrm"),
        entry<TLBConversionFrm>("LBConversionFrm"),
        entry<TSysUniteFrm>("SysUniteFrm"),
        entry<TTvaFrm>("TvaFrm"),
        entry<TLBSysUnitFrm>("LBSysUnitFrm"),
        entry<TLBTvaFrm>("LBTvaFrm"),
        entry<TDefProduitFrm>("DefProduitFrm"),
        entry<TDefChStructFrm>("DefChStructFrm"),
        entry<TDefVariableFrm>("DefVariableFrm"),
        entry<TDefZoneFrm>("DefZoneFrm"),
        entry<TDefBestiauxFrm>("DefBestiauxFrm"),
        entry<TGereCatItemFrm>("GereCatItemFrm"),
        entry<TGereCatProduitFrm>("GereCatProduitFrm"),
        entry<TGereCatChStructFrm>("GereCatChStructFrm"),
        entry<TGereCatVariableFrm>("GereCatVariableFrm"),
        entry<TGereCatZoneFrm>("GereCatZoneFrm"),
        entry<TGereCatBestiauxFrm>("GereCatBestiauxFrm"),
        entry<TEspeceFrm>("EspeceFrm"),
        entry<TGereAtelierFrm>("GereAtelierFrm"),
        entry<TCopierDansFrm>("CopierDansFrm"),
        entry<TLBProduitFrm>("LBProduitFrm"),
        entry<TTVChoixItemFrm>("TVChoixItemFrm"),
        entry<TTVChoixCalendrierFrm>("TVChoixCalendrierFrm"),
        entry<TTravCalFrm>("TravCalFrm"),
        entry<TTravGraphFrm>("TravGraphFrm"),
        entry<TChoixMotifFrm>("ChoixMotifFrm"),
        entry<TDefCalendrierFrm>("DefCalendrierFrm"),
        entry<TGereCalendrierFrm>("GereCalendrierFrm"),
        entry<TGereEspeceFrm>("GereEspeceFrm"),
        entry<TAtelierMargeFrm>("AtelierMargeFrm"),
        entry<TAtelierMDetailFrm>("AtelierMDetailFrm"),
        entry<TAtelierMDetailPerenneFrm>("AtelierMDetailPerenneFrm"),
        entry<TAtelierFrm>("AtelierFrm"),
        entry<TErreurImmoSommaireFrm>("ErreurImmoSommaireFrm"),
        entry<TErreurFinSommaireFrm>("ErreurFinSommaireFrm"),
        entry<TTypeEmpLTFrm>("TypeEmpLTFrm"),
        entry<TTypeEmpCTFrm>("TypeEmpCTFrm"),
        entry<TTypePlactFrm>("TypePlactFrm"),
        entry<TTypeAmorFrm>("TypeAmorFrm"),
        entry<TAgriAtelierMargeFrm>("AgriAtelierMargeFrm"),
        entry<TLBMargeFrm>("LBMargeFrm"),
        entry<TLBCompAgriFrm>("LBCompAgriFrm"),
        entry<TTVChoixCompFrm>("TVChoixCompFrm"),
        entry<TQuiUtiliseFrm>("QuiUtiliseFrm"),
        entry<TAssolFrm>("AssolFrm"),
        entry<TLesStocksFrm>("LesStocksFrm"),
        entry<TResultatFrm>("ResultatFrm"),
        entry<TQRSortieValFrm>("QRSortieValFrm"),
        entry<TQRSortieQuantFrm>("QRSortieQuantFrm"),
        entry<TSortieEcranFrm>("SortieEcranFrm"),
        entry<TTVChoixEtatFrm>("TVChoixEtatFrm"),
        entry<TGereAgriFrm>("GereAgriFrm"),
        entry<TNouvAgriFrm>("NouvAgriFrm"),
        entry<TTVVarianteAgriFrm>("TVVarianteAgriFrm"),
        entry<TAgriSaisieFrm>("AgriSaisieFrm"),
        entry<TSituDepartFrm>("SituDepartFrm"),
        entry<TTresoFrm>("TresoFrm"),
        entry<TTresoRepartFrm>("TresoRepartFrm"),
        entry<TTresoDefOcccFrm>("TresoDefOcccFrm"),
        entry<TTresoResFrm>("TresoResFrm"),
        entry<TTresoGraphFrm>("TresoGraphFrm"),
        entry<TTVChoixRepartFrm>("TVChoixRepartFrm"),
        entry<TFenRepartDefFrm>("FenRepartDefFrm"),
        entry<TFenRepartFrm>("FenRepartFrm"),
        entry<TTroupeauFrm>("TroupeauFrm"),
        entry<TLBChoixBestiauxFrm>("LBChoixBestiauxFrm"),
        entry<TMvtAnneeFrm>("MvtAnneeFrm"),
        entry<TTVChoixAniProChaFrm>("TVChoixAniProChaFrm"),
        entry<TTVChoixFrm>("TVChoixFrm"),
        entry<TCommercialisationFrm>("CommercialisationFrm"),
        entry<TTVChoixProduitFrm>("TVChoixProduitFrm"),
        entry<TIndicateurFrm>("IndicateurFrm"),
        entry<TGereIndicFrm>("GereIndicFrm"),
        entry<TDefEtatSortieFrm>("DefEtatSortieFrm"),
        entry<TGereEtatFrm>("GereEtatFrm"),
        entry<TGereComparaisonFrm>("GereComparaisonFrm"),
        entry<TEnsembleFrm>("EnsembleFrm"),
        entry<TNoteAgriFrm>("NoteAgriFrm"),
        entry<TNoteEnsembleFrm>("NoteEnsembleFrm"),
        entry<TGereEnsembleFrm>("GereEnsembleFrm"),
        // The farm-selection windows.
        entry<TLBSelectionAgriFrm>("LBSelectionAgriFrm"),
        entry<TLBToutAgriFrm>("LBToutAgriFrm"),
        entry<TLBToutEnsembleFrm>("LBToutEnsembleFrm"),
        entry<TTriAgriFrm>("TriAgriFrm"),
        // The farm sorting and the value picker.
        entry<TAgriClasstFrm>("AgriClasstFrm"),
        entry<TLBTypeZoneFrm>("LBTypeZoneFrm"),
        // The population scenarios.
        entry<TSimulationFrm>("SimulationFrm"),
        entry<TNPDefFrm>("NPDefFrm"),
        // The price trend editor and its item picker.
        entry<TAleaPrixFrm>("AleaPrixFrm"),
        entry<TTVPrixChoixFrm>("TVPrixChoixFrm"),
        // The quantity picker of variation sets.
        entry<TTVRdtChoixFrm>("TVRdtChoixFrm"),
        // The variation set managers.
        entry<TGereAleaPrixFrm>("GereAleaPrixFrm"),
        entry<TGereAleaRdtFrm>("GereAleaRdtFrm"),
        entry<TGereAleaVariableFrm>("GereAleaVariableFrm"),
        // The variable trend editor.
        entry<TAlVariableFrm>("AlVariableFrm"),
        // The quantity trend editor.
        entry<TAleaRdtFrm>("AleaRdtFrm"),
        // The batch change window and "Import Delta".
        entry<TAgriDataFrm>("AgriDataFrm"),
        entry<TImpDeltaFrm>("ImpDeltaFrm"),
        // The long-duration table.
        entry<TSortieLDFrm>("SortieLDFrm"),
        // The Monte Carlo draws table and its statistics.
        entry<TMCarloResFrm>("MCarloResFrm"),
        entry<TMCarloRes1Frm>("MCarloRes1Frm"),
        // The database export and import.
        entry<TEcrireAccessFrm>("EcrireAccessFrm"),
        entry<TLireAccessFrm>("LireAccessFrm"),
        // The simulation definition.
        entry<TAgriDefSimFrm>("AgriDefSimFrm"),
        // The frequency window.
        entry<TFrequenceFrm>("FrequenceFrm"),
        // The procedures and the rule editor.
        entry<TDefProcedureFrm>("DefProcedureFrm"),
        entry<TTVDonProcedureFrm>("TVDonProcedureFrm"),
        entry<TGereProcedureFrm>("GereProcedureFrm"),
        entry<TDefActionFrm>("DefActionFrm"),
        entry<TLBChoixActionFrm>("LBChoixActionFrm"),
    };
    // A copy, since it is compared again after the registry has been emptied and filled anew.
    const std::vector<std::string> names = windowRegistry().names();
    // A set drops duplicates, so a smaller size than the list means that two windows share a name,
    // and a lookup by name could reach only one of them.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a name is used twice";
    std::vector<std::string> expectedNames;
    for (const auto& [name, found] : expected) {
        SCOPED_TRACE(name);
        expectedNames.push_back(name);
        // The lookup by name makes the window if it was not made yet, so when the loop ends every
        // window in the table exists, and the release below has to deal with all of them at once.
        EXPECT_NE(windowRegistry().find(name), nullptr);
        EXPECT_TRUE(found());
    }
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              std::set<std::string>(expectedNames.begin(), expectedNames.end()));
    EXPECT_EQ(windowRegistry().find("MainForm"), MainForm);

    // Released and made again, nothing of the first run is left, and nothing is
    // made before it is asked for.
    tarvel::ui::destroyApplicationWindows();
    EXPECT_TRUE(windowRegistry().names().empty());
    EXPECT_EQ(tarvel::shell::programParticipants().find("AtelierFrm"), nullptr);
    // The main window is gone, yet the services must still answer, with the same 'F' as when none
    // are installed.
    EXPECT_EQ(tarvel::ui::services().language(), 'F');
    tarvel::ui::createApplicationWindows();
    // Compared as lists, so the order counts as well as the names: windows are released in the
    // reverse order of their registration, and a second start must keep that order.
    EXPECT_EQ(windowRegistry().names(), names);
    EXPECT_FALSE(windowRegistry().isMade("AtelierFrm"));
    EXPECT_EQ(tarvel::shell::programParticipants().find("AtelierFrm"), nullptr);
    // Looked up again, because pointers taken before the destruction no longer point to live
    // windows.
    TAtelierFrm* editor = window<TAtelierFrm>();
    EXPECT_EQ(tarvel::shell::programParticipants().find("AtelierFrm"), editor);
}

// Start-up makes the main window and what it needs, not the data windows: each is
// made when it is first asked for, then hidden and shown as one instance.
TEST_F(Wiring, ADataWindowIsMadeWhenFirstAskedForAndStaysOne) {
    std::string file = dataFile("ferme.tvl");
    startFresh();
    openThroughMenu(file);
    // Asked by name with isMade(), which only looks. A call to window<...>() in this loop would
    // make the very window whose absence is being checked.
    for (const char* name : {"AtelierFrm", "TroupeauFrm", "MvtAnneeFrm", "AgriSaisieFrm", "SysUniteFrm",
                             "DefProduitFrm", "CommercialisationFrm", "IndicateurFrm", "DefEtatSortieFrm",
                             "GereAgriFrm", "Forme01Frm", "ResGraphFrm", "TVDicoFrm"})
        EXPECT_FALSE(windowRegistry().isMade(name)) << name;
    // The dashboard offers the managers not made yet, and makes one when it opens it.
    EXPECT_TRUE(MainForm->BtUnite->isEnabled());
    EXPECT_TRUE(MainForm->BtAgriEnCours->isEnabled());
    MainForm->BtUniteClick();
    auto* units = window<TSysUniteFrm>();
    ASSERT_TRUE(windowRegistry().isMade("SysUniteFrm"));
    EXPECT_TRUE(units->isVisible());
    EXPECT_FALSE(windowRegistry().isMade("DefProduitFrm"));
    // Closing must only hide the window: the registry still owns it, this pointer is used again
    // below, and the next click has to show the same instance.
    units->close();
    EXPECT_FALSE(units->isVisible());
    MainForm->BtUniteClick();
    EXPECT_EQ(window<TSysUniteFrm>(), units);
    EXPECT_TRUE(units->isVisible());
    EXPECT_EQ(MainForm->manager(Manager::SysUnite), units);
    // Its links make the windows they lead to when followed.
    EXPECT_EQ(window<TGereCatProduitFrm>()->grille(), window<TDefProduitFrm>());
    EXPECT_TRUE(windowRegistry().isMade("DefProduitFrm"));
}

TEST_F(Wiring, TheLanguageOfTheServicesIsTheMainWindowsChoice) {
    startFresh();
    EXPECT_EQ(tarvel::ui::services().language(), 'F');
    // Index 1 of the language box corresponds to the letter 'E'. The services follow the main
    // window's choice, so nothing is installed again after the change.
    MainForm->CBLangueChange(1);
    EXPECT_EQ(tarvel::ui::services().language(), 'E');
    // The keyword list was translated with it.
    EXPECT_EQ(window<TLBChoixMCFrm>()->LB.text(0), tarvel::forms::keywordEntries('E')[0]);
}

TEST_F(Wiring, WindowsOpenTheirManagerThroughTheServices) {
    FakeManager categories, species;
    MainForm->setManager(Manager::GereCatProduit, &categories);
    MainForm->setManager(Manager::Espece, &species);
    // The item picker's "[...]" opens the manager of its nature, as the dashboard does.
    window<TTVChoixItemFrm>()->OuvrirGestion(1);
    // Stops the test if no request came, since the next line reads the first one. Nature 1 leads
    // to the product category manager and travels in the request, so that the manager can open on
    // it.
    ASSERT_EQ(categories.requests.size(), 1u);
    EXPECT_EQ(*categories.requests[0].nature, 1);
    // The perennial tree opens the species as they are.
    window<TGereEspeceFrm>()->openSpecies();
    ASSERT_EQ(species.requests.size(), 1u);
    // The nature is optional in a request; absent, it leaves the manager as it is.
    EXPECT_FALSE(species.requests[0].nature.has_value());
    // Both fakes are local to this test, so they are taken off the dashboard before they go out of
    // scope.
    MainForm->setManager(Manager::GereCatProduit, nullptr);
    MainForm->setManager(Manager::Espece, nullptr);

    // With other services in place, the same requests go there.
    ServicesInstalled s;
    window<TTVChoixItemFrm>()->OuvrirGestion(9);
    window<TGereEspeceFrm>()->openSpecies();
    // The picker passes the nature on as a bare number, and choosing a manager for it is left to
    // the services. The tree names its manager itself, so its request lands in the other list.
    EXPECT_EQ(s.services.natures, std::vector<int>{9});
    EXPECT_EQ(s.services.managers, std::vector<Manager>{Manager::Espece});
}

TEST_F(Wiring, HelpRequestsReachTheServices) {
    ServicesInstalled s;
    // Help arrives by two routes, a direct request with a number and a form's own help handler.
    // Both must end in showHelp(), in this order.
    tarvel::qt::requestHelp(260);
    window<TEffacerFrm>()->FormHelp();
    ASSERT_EQ(s.services.helps.size(), 2u);
    EXPECT_EQ(s.services.helps[0], 260);
    // The expected number is taken from the window itself, so this line holds whatever context the
    // window is given.
    EXPECT_EQ(s.services.helps[1], tarvel::qt::helpContextOf(window<TEffacerFrm>()));
}

TEST_F(Wiring, TheLinksFindTheProgramsWindows) {
    // Following a link makes its target if needed, so equality here means that the link and the
    // registry lead to one and the same instance.
    EXPECT_EQ(window<TTravCalFrm>()->outputTable.get(), window<TForme01Frm>());
    EXPECT_EQ(window<TTravCalFrm>()->labourGraph.get(), window<TTravGraphFrm>());
    EXPECT_EQ(window<TTravCalFrm>()->patternChooser.get(), window<TChoixMotifFrm>());
    // The labour table and its graph link to each other. This works because a link looks for its
    // target when it is followed; if wiring one window made the other at once, each would call for
    // the other without end.
    EXPECT_EQ(window<TTravGraphFrm>()->labourWindow.get(), window<TTravCalFrm>());
    EXPECT_EQ(window<TResGraphFrm>()->outputTable.get(), window<TForme01Frm>());
    EXPECT_EQ(window<TGereIndicFrm>()->editor.get(), window<TIndicateurFrm>());
    EXPECT_EQ(window<TIndicateurFrm>()->outputTable.get(), window<TForme01Frm>());
    EXPECT_EQ(window<TIndicateurFrm>()->chart.get(), window<TResGraphFrm>());
    EXPECT_EQ(window<TIndicateurFrm>()->dictionary.get(), window<TTVDicoFrm>());
    EXPECT_EQ(window<TIndicateurFrm>()->keywords.get(), window<TLBChoixMCFrm>());
    EXPECT_EQ(window<TGereCalendrierFrm>()->periodEditor.get(), window<TDefCalendrierFrm>());
    EXPECT_EQ(window<TAtelierFrm>()->productList.get(), window<TLBProduitFrm>());
    EXPECT_EQ(window<TAtelierMDetailFrm>()->summary.get(), window<TAtelierMargeFrm>());
    EXPECT_EQ(window<TAtelierMDetailPerenneFrm>()->summary.get(), window<TAtelierMargeFrm>());
    EXPECT_EQ(window<TAtelierMargeFrm>()->editor.get(), window<TAtelierFrm>());
    EXPECT_EQ(window<TEspeceFrm>()->speciesManager.get(), window<TGereEspeceFrm>());
    EXPECT_EQ(window<TLBSysUnitFrm>()->conversionList.get(), window<TLBConversionFrm>());
    EXPECT_EQ(window<TLBSysUnitFrm>()->productGrid.get(), window<TDefProduitFrm>());
    EXPECT_EQ(window<TLBSysUnitFrm>()->variableGrid.get(), window<TDefVariableFrm>());
    EXPECT_EQ(window<TLBTvaFrm>()->productGrid.get(), window<TDefProduitFrm>());
    EXPECT_EQ(window<TLBTvaFrm>()->structureGrid.get(), window<TDefChStructFrm>());
    EXPECT_EQ(window<TLBTvaFrm>()->herdGrid.get(), window<TDefBestiauxFrm>());
    // Each category manager opens the grid of its kind; the base opens none.
    EXPECT_EQ(window<TGereCatProduitFrm>()->grille(), window<TDefProduitFrm>());
    EXPECT_EQ(window<TGereCatChStructFrm>()->grille(), window<TDefChStructFrm>());
    EXPECT_EQ(window<TGereCatVariableFrm>()->grille(), window<TDefVariableFrm>());
    EXPECT_EQ(window<TGereCatZoneFrm>()->grille(), window<TDefZoneFrm>());
    EXPECT_EQ(window<TGereCatBestiauxFrm>()->grille(), window<TDefBestiauxFrm>());
    EXPECT_EQ(window<TGereCatItemFrm>()->grille(), nullptr);
    // Every item grid has both pickers.
    for (TDefItemFrm* grid : std::initializer_list<TDefItemFrm*>{window<TDefProduitFrm>(), window<TDefChStructFrm>(),
                                                                   window<TDefVariableFrm>(), window<TDefZoneFrm>(),
                                                                   window<TDefBestiauxFrm>()}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        // All five grids share one picker of each kind. A picker therefore cannot assume which
        // grid it writes to, and is told at each opening which window it serves.
        EXPECT_EQ(grid->unitPicker.get(), window<TLBSysUnitFrm>());
        EXPECT_EQ(grid->vatPicker.get(), window<TLBTvaFrm>());
    }
}

// The item grids' unit-system and VAT pickers stand beside the grid's window, over
// none of its controls (over its rows they hid those they write into); the conversion
// list's unit-system picker beside that list.
TEST_F(Wiring, TheUnitAndVatPickersStandBesideTheWindowThatOpenedThem) {
    auto* grid = window<TDefProduitFrm>();
    grid->show();
    // Lets the grid's show and layout events run before the pickers are opened, as their place is
    // worked out from the grid's window. The second call below does the same for the pickers
    // before they are measured.
    QApplication::processEvents();
    grid->BtBnUnite->click();
    grid->BtBnTva->click();
    QApplication::processEvents();
    for (QWidget* picker : std::initializer_list<QWidget*>{window<TLBSysUnitFrm>(), window<TLBTvaFrm>()}) {
        SCOPED_TRACE(picker->objectName().toStdString());
        // Checked first because the position of a window that is not shown says nothing about what
        // it would cover.
        ASSERT_TRUE(picker->isVisible());
        EXPECT_EQ(tarvel::qt::keptBeside(*picker).served, grid);
        // The frame is used rather than the client area, so a title bar or border lying over a
        // control counts as well. Touching edges are allowed: a control 100 wide at x = 10 ends at
        // 109 and does not intersect a frame starting at 110.
        const QRect at = picker->frameGeometry();
        for (const QRect& control : tarvel::qt::enabledControls(*grid))
            EXPECT_FALSE(control.intersects(at)) << control.x() << "," << control.y() << " " << control.width() << "x"
                                                 << control.height();
    }
    grid->hide();
    auto* conversions = window<TLBConversionFrm>();
    conversions->show();
    // A callable filled in by the wiring, so it is checked before it is called.
    ASSERT_TRUE(conversions->chooseSystem);
    conversions->chooseSystem();
    // The same picker served the grid a moment ago, so this also shows that the window it stands
    // beside is replaced at each opening and not fixed by the first.
    EXPECT_EQ(tarvel::qt::keptBeside(*window<TLBSysUnitFrm>()).served, conversions);
}

// The dictionary reaches the windows that opened it, whether made before or after
// them, and a dictionary made apart from the program's windows reaches none.
TEST_F(Wiring, TheDictionaryReachesTheWindowsThatOpenedItAndNoOther) {
    auto* dico = window<TTVDicoFrm>();
    auto* states = window<TDefEtatSortieFrm>();
    auto* entry = window<TAgriSaisieFrm>();
    auto* results = window<TResultatFrm>();
    // The dictionary holds the addresses of controls inside the other windows, so these entries
    // are valid only as long as those windows exist.
    EXPECT_EQ(dico->openers.stateGrid, &states->Grille0);
    EXPECT_EQ(dico->openers.dataEntryGrid, &entry->Grille0);
    EXPECT_EQ(dico->openers.LBGauche, &results->editor().LBGauche);
    // Built directly and not by the registry, so no wiring runs for it. Its empty openers show
    // that they belong to each dictionary and are not shared, even while the program's own has
    // them filled.
    TTVDicoFrm apart;
    EXPECT_EQ(apart.openers.stateGrid, nullptr);
    EXPECT_EQ(apart.openers.dataEntryGrid, nullptr);
    EXPECT_EQ(apart.openers.LBGauche, nullptr);
    EXPECT_FALSE(apart.openers.compare);
}

}  // namespace
