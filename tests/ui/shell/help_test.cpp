#include <QAbstractButton>
#include <QApplication>
#include <QRegularExpression>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "activity/TAtelierFrm.h"
#include "activity/TChoixMotifFrm.h"
#include "activity/TCopierDansFrm.h"
#include "activity/TDefCalendrierFrm.h"
#include "activity/TGereAtelierFrm.h"
#include "activity/TGereCalendrierFrm.h"
#include "activity/TGereEspeceFrm.h"
#include "activity/TLBProduitFrm.h"
#include "activity/TTVChoixCalendrierFrm.h"
#include "activity/TTVChoixItemFrm.h"
#include "activity/TTravCalFrm.h"
#include "activity/TTravGraphFrm.h"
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
#include "forms/TForme00Frm.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "output/TConversionFrm.h"
#include "output/TForme01Frm.h"
#include "output/TResGraphFrm.h"
#include "qt/help_viewer.h"
#include "shell/TAProposFrm.h"
#include "shell/TEffacerFrm.h"
#include "shell/TErreurFrm.h"
#include "shell/TMemoireFrm.h"
#include "shell/help_book.h"
#include "shell_fixture.h"

namespace {

// The pages the books give each context number the windows use.
struct Pages {
    const char* french;
    const char* english;
};
const std::map<int, Pages>& pagesOfContexts() {
    static const std::map<int, Pages> pages = {
        {140, {"fenetre-principale.html", "main-window.html"}},
        {210, {"nettoyer.html", "clean-up.html"}},
        {260, {"systemes-unites.html", "unit-systems.html"}},
        {270, {"tva.html", "vat-rates.html"}},
        {295, {"categories.html", "categories.html"}},
        {380, {"produits-charges.html", "products-charges.html"}},
        {390, {"produits-charges.html", "products-charges.html"}},
        {400, {"variables.html", "variables.html"}},
        {410, {"troupeaux.html", "herds.html"}},
        {420, {"calendriers.html", "calendars.html"}},
        {440, {"charges-structure.html", "structure-charges.html"}},
        {450, {"charges-structure.html", "structure-charges.html"}},
        {460, {"charges-structure.html", "structure-charges.html"}},
        {470, {"charges-structure.html", "structure-charges.html"}},
        {480, {"charges-structure.html", "structure-charges.html"}},
        {490, {"charges-structure.html", "structure-charges.html"}},
        {510, {"variables.html", "variables.html"}},
        {530, {"phases.html", "phases.html"}},
        {540, {"atelier.html", "activity-editor.html"}},
        {545, {"ateliers.html", "activities.html"}},
        {570, {"listes-de-choix.html", "pick-lists.html"}},
        {880, {"classification.html", "classification.html"}},
        {1290, {"conversion.html", "conversion.html"}},
        {1470, {"tableur.html", "spreadsheet.html"}},
        {1480, {"travail.html", "labour.html"}},
    };
    return pages;
}

// A window as the user meets it: how it is reached, the context F1 asks for
// anywhere in it (0: it names none, the main window's topic opens), and its
// "?" button with the context that one asks for.
struct HelpRow {
    const char* name;
    std::function<QWidget*()> open;
    int f1;
    const char* button = nullptr;
    int buttonContext = 0;
};

template <class W>
std::function<QWidget*()> as(W*& global) {
    return [&global] { return static_cast<QWidget*>(global); };
}

// The item grids take their topic from the manager that opens them on a category.
template <class M, class G>
std::function<QWidget*()> gridOpenedBy(M*& manager, int nature, G*& grid) {
    return [&manager, nature, &grid]() -> QWidget* {
        tarvel::ui::ManagerRequest request;
        request.nature = nature;
        manager->openFrom(request);
        manager->cliquer(0);
        return grid;
    };
}

std::vector<HelpRow> helpRows() {
    return {
        {"MainForm", as(MainForm), 140},
        {"EffacerFrm", as(EffacerFrm), 210, "Button1", 210},
        {"ErreurFrm", as(ErreurFrm), 0},
        {"AProposFrm", as(AProposFrm), 0},
        {"MemoireFrm", as(MemoireFrm), 0},
        {"QuelExcelCSVFrm", [] { return static_cast<QWidget*>(&TQuelExcelCSVFrm::instance()); }, 1470, "BtBnAide",
         1470},
        {"Forme01Frm", as(Forme01Frm), 0},
        {"ResGraphFrm", as(ResGraphFrm), 570},
        {"ConversionFrm", as(ConversionFrm), 1290, "BtBnAide", 1290},
        {"LBConversionFrm", as(LBConversionFrm), 570},
        {"LBChoixFrm", as(LBChoixFrm), 570},
        {"LBChoixMCFrm", as(LBChoixMCFrm), 570},
        {"LBChoixMCIndFrm", as(LBChoixMCIndFrm), 570},
        {"TVDicoFrm", as(TVDicoFrm), 0},
        {"SysUniteFrm", as(SysUniteFrm), 260},
        {"TvaFrm", as(TvaFrm), 270},
        {"EspeceFrm", as(EspeceFrm), 530},
        {"LBSysUnitFrm", as(LBSysUnitFrm), 570},
        {"LBTvaFrm", as(LBTvaFrm), 570},
        {"GereCatProduitFrm", as(GereCatProduitFrm), 570, "BtBnAide", 295},
        {"GereCatChStructFrm", as(GereCatChStructFrm), 490, "BtBnAide", 295},
        {"GereCatVariableFrm", as(GereCatVariableFrm), 570, "BtBnAide", 295},
        {"GereCatZoneFrm", as(GereCatZoneFrm), 570, "BtBnAide", 295},
        {"GereCatBestiauxFrm", as(GereCatBestiauxFrm), 570, "BtBnAide", 295},
        {"DefProduitFrm (products)", gridOpenedBy(GereCatProduitFrm, 0, DefProduitFrm), 380, "BtBnAide", 380},
        {"DefProduitFrm (charges)", gridOpenedBy(GereCatProduitFrm, 1, DefProduitFrm), 390, "BtBnAide", 390},
        {"DefChStructFrm (structure charges)", gridOpenedBy(GereCatChStructFrm, 9, DefChStructFrm), 440},
        {"DefChStructFrm (miscellaneous expenses)", gridOpenedBy(GereCatChStructFrm, 6, DefChStructFrm), 450},
        {"DefChStructFrm (miscellaneous receipts)", gridOpenedBy(GereCatChStructFrm, 5, DefChStructFrm), 460},
        {"DefChStructFrm (family expenses)", gridOpenedBy(GereCatChStructFrm, 11, DefChStructFrm), 470},
        {"DefChStructFrm (family receipts)", gridOpenedBy(GereCatChStructFrm, 10, DefChStructFrm), 480},
        {"DefChStructFrm (externalities)", gridOpenedBy(GereCatChStructFrm, 3, DefChStructFrm), 470},
        {"DefVariableFrm (variables)", gridOpenedBy(GereCatVariableFrm, 119, DefVariableFrm), 510},
        {"DefVariableFrm (externalities)", gridOpenedBy(GereCatVariableFrm, 3, DefVariableFrm), 400, "BtBnAide",
         400},
        {"DefZoneFrm", gridOpenedBy(GereCatZoneFrm, 8, DefZoneFrm), 880, "BtBnAide", 880},
        {"DefBestiauxFrm", gridOpenedBy(GereCatBestiauxFrm, 45, DefBestiauxFrm), 410, "BtBnAide", 410},
        {"GereCalendrierFrm", as(GereCalendrierFrm), 570, "BtBnAide", 570},
        {"DefCalendrierFrm",
         [] {
             GereCalendrierFrm->openFrom({});
             GereCalendrierFrm->cliquer(0);
             return static_cast<QWidget*>(DefCalendrierFrm);
         },
         420, "BtBnAide", 420},
        {"GereAtelierFrm", as(GereAtelierFrm), 545},
        {"GereEspeceFrm", as(GereEspeceFrm), 545},
        {"AtelierFrm", as(AtelierFrm), 540},
        {"CopierDansFrm", as(CopierDansFrm), 0},
        {"LBProduitFrm", as(LBProduitFrm), 570},
        {"TVChoixItemFrm", as(TVChoixItemFrm), 0},
        {"TVChoixCalendrierFrm", as(TVChoixCalendrierFrm), 0},
        {"TravCalFrm", as(TravCalFrm), 1480, "BtBnAide", 1480},
        {"TravGraphFrm", as(TravGraphFrm), 0},
        {"ChoixMotifFrm", as(ChoixMotifFrm), 0},
    };
}

struct Help : Shell {
    std::vector<int> asked;

    void SetUp() override {
        Shell::SetUp();
        startFresh();
        // A category of every kind and a calendar, for the managers to open their grids on.
        for (CL_Vecteur<CL_Categorie>* categories :
             {&V_CatProduit, &V_CatCharge, &V_CatChStruct, &V_CatDepDiv, &V_CatRecDiv, &V_CatRecFam, &V_CatDepFam,
              &V_CatVar, &V_CatTypeZone, &V_CatBestiaux}) {
            auto* c = new CL_Categorie;
            c->Nom = "Essai";
            categories->insNouveau(c);
        }
        auto* calendar = new CL_Calendrier;
        calendar->Nom = "Essai";
        V_Calendrier.insNouveau(calendar);
        // The program's own handler, which also notes what it was asked.
        tarvel::qt::setHelpHandler([this](int context) {
            asked.push_back(context);
            AideFrm->AfficheAide(MainForm->Langue, context);
        });
    }

    // F1 pressed on a control inside the window.
    static void pressF1(QWidget* window) {
        QWidget* inside = window->findChild<QWidget*>();
        pressKey(inside ? inside : window, Qt::Key_F1);
    }

    std::string pageShown() const {
        return AideFrm->viewer() ? AideFrm->viewer()->currentPage().filename().string() : std::string();
    }

    static std::string expectedPage(int context, bool english) {
        const Pages& p = pagesOfContexts().at(context == 0 ? 140 : context);
        return english ? p.english : p.french;
    }

    // Every row: F1 and its "?" ask for their contexts, and the viewer shows their pages.
    void walkEveryWindow(bool english) {
        for (const HelpRow& row : helpRows()) {
            SCOPED_TRACE(row.name);
            ScriptedDialogs none;
            QWidget* window = row.open();
            ASSERT_NE(window, nullptr);
            asked.clear();
            pressF1(window);
            ASSERT_EQ(asked, std::vector<int>{row.f1});
            EXPECT_EQ(pageShown(), expectedPage(row.f1, english));
            if (!row.button) continue;
            auto* button = window->findChild<QAbstractButton*>(row.button);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isEnabled());
            button->click();
            ASSERT_EQ(asked, (std::vector<int>{row.f1, row.buttonContext}));
            EXPECT_EQ(pageShown(), expectedPage(row.buttonContext, english));
        }
    }
};

TEST_F(Help, F1AndTheHelpButtonOpenEachWindowsTopicInBothBooks) {
    walkEveryWindow(false);
    MainForm->CBLangueChange(1);
    walkEveryWindow(true);
    // The "?" menu of the main window asks for the main topic.
    asked.clear();
    MainForm->Aide1->trigger();
    EXPECT_EQ(asked, std::vector<int>{0});
    EXPECT_EQ(pageShown(), "main-window.html");
}

TEST_F(Help, EveryWindowOfTheProgramHasItsRowInTheTable) {
    ScriptedDialogs none;
    std::set<const QWidget*> listed;
    for (const HelpRow& row : helpRows()) listed.insert(row.open());
    // The service instances behind the data windows are never shown.
    const std::set<const QWidget*> neverShown = {Forme0Frm, Forme00Frm, GereCatItemFrm};
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->parentWidget() || neverShown.count(w) || dynamic_cast<tarvel::qt::HelpViewer*>(w)) continue;
        EXPECT_TRUE(listed.count(w)) << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
}

// The relative links of a page.
std::vector<std::string> linksOf(const std::filesystem::path& page) {
    std::ifstream in(page, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    std::vector<std::string> links;
    static const QRegularExpression href(QStringLiteral("href=\"([^\"#:]+)\""));
    for (auto it = href.globalMatch(QString::fromStdString(text)); it.hasNext();)
        links.push_back(it.next().captured(1).toStdString());
    return links;
}

TEST_F(Help, EveryContextTheWindowsUseHasAPageInBothBooksAndEveryPageIsReachable) {
    std::set<int> used = {140};  // 0 stands for it
    for (const HelpRow& row : helpRows()) {
        used.insert(row.f1 == 0 ? 140 : row.f1);
        if (row.button) used.insert(row.buttonContext);
    }
    std::optional<std::set<int>> mappedInTheOtherBook;
    for (const char* name : {"tarvelAide", "tarvelHelp"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path folder = std::filesystem::path(TARVEL_HELP_DIR) / name;
        auto book = tarvel::shell::loadHelpBook(folder);
        ASSERT_TRUE(book);
        std::set<int> mapped;
        for (const auto& [context, page] : book->pages) {
            mapped.insert(context);
            EXPECT_TRUE(std::filesystem::exists(folder / page)) << context << " " << page;
        }
        for (int context : used) EXPECT_TRUE(mapped.count(context)) << "no page for context " << context;
        // Both books map the same numbers.
        if (mappedInTheOtherBook) {
            EXPECT_EQ(mapped, *mappedInTheOtherBook);
        }
        mappedInTheOtherBook = mapped;

        // The index leads to every page, and no link of any page is broken.
        std::set<std::string> fromIndex;
        for (const std::string& link : linksOf(folder / tarvel::shell::kHelpIndexPage)) fromIndex.insert(link);
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string file = entry.path().filename().string();
            if (entry.path().extension() != ".html") continue;
            if (file != tarvel::shell::kHelpIndexPage) {
                EXPECT_TRUE(fromIndex.count(file)) << file;
            }
            for (const std::string& link : linksOf(entry.path()))
                EXPECT_TRUE(std::filesystem::exists(folder / link)) << file << " -> " << link;
        }
    }
}

TEST_F(Help, TheViewerAskedFromAModalDialogComesAboveItUsable) {
    TQuelExcelCSVFrm& dialog = TQuelExcelCSVFrm::instance();
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.findChild<QAbstractButton*>("BtBnAide")->click();
    tarvel::qt::HelpViewer* viewer = AideFrm->viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(pageShown(), "tableur.html");
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), viewer);

    viewer->close();
    dialog.hide();
    dialog.setWindowModality(Qt::NonModal);
    // Asked again from an ordinary window, it no longer holds the others back.
    pressF1(SysUniteFrm);
    EXPECT_EQ(pageShown(), "systemes-unites.html");
    EXPECT_EQ(viewer->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    viewer->close();
}

}  // namespace
