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
#include "variation/TTVRdtChoixFrm.h"
#include "variation/TAleaRdtFrm.h"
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
#include "treasury/TFenRepartDefFrm.h"
#include "treasury/TFenRepartFrm.h"
#include "farm/TTypePaletteFrm.h"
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
#include "exchange/TAgriDataFrm.h"
#include "exchange/TImpDeltaFrm.h"
#include "exchange/TDefActionFrm.h"
#include "exchange/TDefProcedureFrm.h"
#include "exchange/TGereProcedureFrm.h"
#include "exchange/TLBChoixActionFrm.h"
#include "exchange/TTVDonProcedureFrm.h"
#include "access/TEcrireAccessFrm.h"
#include "access/TLireAccessFrm.h"
#include "notes/TNoteAgriFrm.h"
#include "notes/TNoteEnsembleFrm.h"
#include "population/TNPDefFrm.h"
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
#include "shell/help_book.h"
#include "results/TAssolFrm.h"
#include "results/TLesStocksFrm.h"
#include "results/TSortieEcranFrm.h"
#include "results/TTVChoixEtatFrm.h"
#include "results/results_windows.h"
#include "results/TLBCompAgriFrm.h"
#include "results/TTVChoixCompFrm.h"
#include "sales/TCommercialisationFrm.h"
#include "selection/TLBSelectionAgriFrm.h"
#include "selection/TLBToutAgriFrm.h"
#include "selection/TLBToutEnsembleFrm.h"
#include "selection/TTriAgriFrm.h"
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
        {1730, {"aleas.html", "variation-sets.html"}},
        {1740, {"aleas.html", "variation-sets.html"}},
        {910, {"definition-simulation.html", "simulation-settings.html"}},
        {900, {"saisie-agriculteur.html", "farm-data-entry.html"}},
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
        {575, {"procedures.html", "procedures.html"}},
        {570, {"listes-de-choix.html", "pick-lists.html"}},
        {750, {"troupeaux-exploitation.html", "farm-herds.html"}},
        {580, {"tresorerie.html", "treasury.html"}},
        {1280, {"resultats.html", "results.html"}},
        {1380, {"resultats.html", "results.html"}},
        {1390, {"resultats.html", "results.html"}},
        {1385, {"resultats-imprimes.html", "printed-results.html"}},
        {880, {"classification.html", "classification.html"}},
        {890, {"agriculteurs.html", "farms.html"}},
        {1690, {"ensembles.html", "sets.html"}},
        {1290, {"conversion.html", "conversion.html"}},
        {1470, {"tableur.html", "spreadsheet.html"}},
        {1820, {"etats-sortie.html", "output-states.html"}},
        {1830, {"comparaisons.html", "comparison-series.html"}},
        {1480, {"travail.html", "labour.html"}},
        {1790, {"indicateurs.html", "indicators.html"}},
        {560, {"marges.html", "margins.html"}},
        {565, {"qui-utilise.html", "item-use.html"}},
        {905, {"commercialisation.html", "sales-plan.html"}},
        {906, {"controles-globaux.html", "summary-checks.html"}},
        // the batch change window
        {114, {"import-donnees.html", "batch-changes.html"}},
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
std::function<QWidget*()> as() {
    return [] { return static_cast<QWidget*>(window<W>()); };
}

// The item grids take their topic from the manager that opens them on a category.
template <class M, class G>
std::function<QWidget*()> gridOpenedBy(int nature) {
    return [nature]() -> QWidget* {
        tarvel::ui::ManagerRequest request;
        request.nature = nature;
        window<M>()->openFrom(request);
        window<M>()->click(0);
        return window<G>();
    };
}

std::vector<HelpRow> helpRows() {
    return {
        {"MainForm", as<TMainForm>(), 140},
        {"EffacerFrm", as<TEffacerFrm>(), 210, "Button1", 210},
        {"ErreurFrm", as<TErreurFrm>(), 0},
        {"AProposFrm", as<TAProposFrm>(), 0},
        {"MemoireFrm", as<TMemoireFrm>(), 0},
        {"QuelExcelCSVFrm", [] { return static_cast<QWidget*>(&TQuelExcelCSVFrm::instance()); }, 1470, "BtBnAide",
         1470},
        {"Forme01Frm", as<TForme01Frm>(), 0},
        {"ResGraphFrm", as<TResGraphFrm>(), 570},
        {"ConversionFrm", as<TConversionFrm>(), 1290, "BtBnAide", 1290},
        {"LBConversionFrm", as<TLBConversionFrm>(), 570},
        {"LBChoixFrm", as<TLBChoixFrm>(), 570},
        {"LBChoixMCFrm", as<TLBChoixMCFrm>(), 570},
        {"LBChoixMCIndFrm", as<TLBChoixMCIndFrm>(), 570},
        {"TVDicoFrm", as<TTVDicoFrm>(), 0},
        {"SysUniteFrm", as<TSysUniteFrm>(), 260},
        {"TvaFrm", as<TTvaFrm>(), 270},
        {"EspeceFrm", as<TEspeceFrm>(), 530},
        {"LBSysUnitFrm", as<TLBSysUnitFrm>(), 570},
        {"LBTvaFrm", as<TLBTvaFrm>(), 570},
        {"AgriAtelierMargeFrm", as<TAgriAtelierMargeFrm>(), 560},
        {"LBMargeFrm", as<TLBMargeFrm>(), 560},
        {"LBCompAgriFrm", as<TLBCompAgriFrm>(), 570},
        {"TVChoixCompFrm", as<TTVChoixCompFrm>(), 0},
        {"QuiUtiliseFrm", as<TQuiUtiliseFrm>(), 565},
        {"AssolFrm", as<TAssolFrm>(), 0},
        {"LesStocksFrm", as<TLesStocksFrm>(), 570},
        {"ResultatFrm", as<TResultatFrm>(), 1380, "BtBnAide", 1280},
        {"SortieEcranFrm", as<TSortieEcranFrm>(), 1385},
        {"TVChoixEtatFrm", as<TTVChoixEtatFrm>(), 1385},
        {"GereCatProduitFrm", as<TGereCatProduitFrm>(), 570, "BtBnAide", 295},
        {"GereCatChStructFrm", as<TGereCatChStructFrm>(), 490, "BtBnAide", 295},
        {"GereCatVariableFrm", as<TGereCatVariableFrm>(), 570, "BtBnAide", 295},
        {"GereCatZoneFrm", as<TGereCatZoneFrm>(), 570, "BtBnAide", 295},
        {"GereCatBestiauxFrm", as<TGereCatBestiauxFrm>(), 570, "BtBnAide", 295},
        {"DefProduitFrm (products)", gridOpenedBy<TGereCatProduitFrm, TDefProduitFrm>(0), 380, "BtBnAide", 380},
        {"DefProduitFrm (charges)", gridOpenedBy<TGereCatProduitFrm, TDefProduitFrm>(1), 390, "BtBnAide", 390},
        {"DefChStructFrm (structure charges)", gridOpenedBy<TGereCatChStructFrm, TDefChStructFrm>(9), 440},
        {"DefChStructFrm (miscellaneous expenses)", gridOpenedBy<TGereCatChStructFrm, TDefChStructFrm>(6), 450},
        {"DefChStructFrm (miscellaneous receipts)", gridOpenedBy<TGereCatChStructFrm, TDefChStructFrm>(5), 460},
        {"DefChStructFrm (family expenses)", gridOpenedBy<TGereCatChStructFrm, TDefChStructFrm>(11), 470},
        {"DefChStructFrm (family receipts)", gridOpenedBy<TGereCatChStructFrm, TDefChStructFrm>(10), 480},
        {"DefChStructFrm (externalities)", gridOpenedBy<TGereCatChStructFrm, TDefChStructFrm>(3), 470},
        {"DefVariableFrm (variables)", gridOpenedBy<TGereCatVariableFrm, TDefVariableFrm>(119), 510},
        {"DefVariableFrm (externalities)", gridOpenedBy<TGereCatVariableFrm, TDefVariableFrm>(3), 400, "BtBnAide",
         400},
        {"DefZoneFrm", gridOpenedBy<TGereCatZoneFrm, TDefZoneFrm>(8), 880, "BtBnAide", 880},
        {"DefBestiauxFrm", gridOpenedBy<TGereCatBestiauxFrm, TDefBestiauxFrm>(45), 410, "BtBnAide", 410},
        {"GereCalendrierFrm", as<TGereCalendrierFrm>(), 570, "BtBnAide", 570},
        {"DefCalendrierFrm",
         [] {
             window<TGereCalendrierFrm>()->openFrom({});
             window<TGereCalendrierFrm>()->click(0);
             return static_cast<QWidget*>(window<TDefCalendrierFrm>());
         },
         420, "BtBnAide", 420},
        {"GereAtelierFrm", as<TGereAtelierFrm>(), 545},
        {"GereEspeceFrm", as<TGereEspeceFrm>(), 545},
        {"AtelierFrm", as<TAtelierFrm>(), 540},
        {"AtelierMDetailFrm", as<TAtelierMDetailFrm>(), 560},
        {"AtelierMDetailPerenneFrm", as<TAtelierMDetailPerenneFrm>(), 560},
        {"AtelierMargeFrm", as<TAtelierMargeFrm>(), 560},
        {"GereEtatFrm", as<TGereEtatFrm>(), 1820},
        {"GereComparaisonFrm", as<TGereComparaisonFrm>(), 1830},
        {"DefEtatSortieFrm", as<TDefEtatSortieFrm>(), 1820, "BtBnAide", 1820},
        {"CopierDansFrm", as<TCopierDansFrm>(), 0},
        {"LBProduitFrm", as<TLBProduitFrm>(), 570},
        {"TVChoixItemFrm", as<TTVChoixItemFrm>(), 0},
        {"TroupeauFrm", as<TTroupeauFrm>(), 750, "BtBnAide", 750},
        {"LBChoixBestiauxFrm", as<TLBChoixBestiauxFrm>(), 570},
        {"MvtAnneeFrm", as<TMvtAnneeFrm>(), 570},
        {"TVChoixAniProChaFrm", as<TTVChoixAniProChaFrm>(), 0},
        {"TVChoixCalendrierFrm", as<TTVChoixCalendrierFrm>(), 0},
        {"TravCalFrm", as<TTravCalFrm>(), 1480, "BtBnAide", 1480},
        {"TravGraphFrm", as<TTravGraphFrm>(), 0},
        {"ChoixMotifFrm", as<TChoixMotifFrm>(), 0},
        {"ErreurImmoSommaireFrm", as<TErreurImmoSommaireFrm>(), 906},
        {"ErreurFinSommaireFrm", as<TErreurFinSommaireFrm>(), 906},
        {"TypeEmpLTFrm", as<TTypeEmpLTFrm>(), 0},
        {"TypeEmpCTFrm", as<TTypeEmpCTFrm>(), 0},
        {"TypePlactFrm", as<TTypePlactFrm>(), 0},
        {"TypeAmorFrm", as<TTypeAmorFrm>(), 0},
        {"GereAgriFrm", as<TGereAgriFrm>(), 890, "BtBnAide", 890},
        {"NouvAgriFrm", as<TNouvAgriFrm>(), 570},
        {"TVVarianteAgriFrm", as<TTVVarianteAgriFrm>(), 0},
        {"AgriSaisieFrm", as<TAgriSaisieFrm>(), 900},
        {"TVChoixFrm", as<TTVChoixFrm>(), 0},
        {"SituDepartFrm", as<TSituDepartFrm>(), 570},
        {"TresoFrm", as<TTresoFrm>(), 580},
        {"TresoRepartFrm", as<TTresoRepartFrm>(), 580},
        {"TresoDefOcccFrm", as<TTresoDefOcccFrm>(), 580},
        {"TresoResFrm", as<TTresoResFrm>(), 580},
        {"TresoGraphFrm", as<TTresoGraphFrm>(), 580},
        {"TVChoixRepartFrm", as<TTVChoixRepartFrm>(), 580},
        {"FenRepartDefFrm", as<TFenRepartDefFrm>(), 580},
        {"FenRepartFrm", as<TFenRepartFrm>(), 580},
        {"CommercialisationFrm", as<TCommercialisationFrm>(), 905},
        {"TVChoixProduitFrm", as<TTVChoixProduitFrm>(), 0},
        {"GereIndicFrm", as<TGereIndicFrm>(), 1790},
        {"IndicateurFrm", as<TIndicateurFrm>(), 1790, "BtBnAide", 1790},
        {"EnsembleFrm", as<TEnsembleFrm>(), 0},
        {"NoteAgriFrm", as<TNoteAgriFrm>(), 0},
        {"NoteEnsembleFrm", as<TNoteEnsembleFrm>(), 0},
        {"GereEnsembleFrm", as<TGereEnsembleFrm>(), 1690, "BtBnAide", 1690},
        // The farm-selection windows.
        {"LBSelectionAgriFrm", as<TLBSelectionAgriFrm>(), 570},
        {"LBToutAgriFrm", as<TLBToutAgriFrm>(), 570},
        {"LBToutEnsembleFrm", as<TLBToutEnsembleFrm>(), 570},
        {"TriAgriFrm", as<TTriAgriFrm>(), 570},
        // The farm sorting and the value picker.
        {"AgriClasstFrm", as<TAgriClasstFrm>(), 0},
        {"LBTypeZoneFrm", as<TLBTypeZoneFrm>(), 570},
        // The population scenarios: the sets' topic.
        {"NPDefFrm", as<TNPDefFrm>(), 1690},
        {"SimulationFrm", as<TSimulationFrm>(), 1690},
        // The price trend editor and its picker.
        {"AleaPrixFrm", as<TAleaPrixFrm>(), 1730},
        {"TVPrixChoixFrm", as<TTVPrixChoixFrm>(), 0},
        // The quantity picker of variation sets: no help of its own.
        {"TVRdtChoixFrm", as<TTVRdtChoixFrm>(), 0},
        // The variation set managers.
        {"GereAleaPrixFrm", as<TGereAleaPrixFrm>(), 1730},
        {"GereAleaRdtFrm", as<TGereAleaRdtFrm>(), 1740},
        {"GereAleaVariableFrm", as<TGereAleaVariableFrm>(), 1730},
        // The variable trend editor: the variation sets' help.
        {"AlVariableFrm", as<TAlVariableFrm>(), 1730},
        // The quantity trend editor.
        {"AleaRdtFrm", as<TAleaRdtFrm>(), 1740},
        // The batch change window and "Import Delta" (no help of its own).
        {"AgriDataFrm", as<TAgriDataFrm>(), 114, "BtBnAide", 114},
        {"ImpDeltaFrm", as<TImpDeltaFrm>(), 0},
        // The long-duration table: the results' help.
        {"SortieLDFrm", as<TSortieLDFrm>(), 1380},
        // The Monte Carlo draws table and its statistics: the results' help.
        {"MCarloResFrm", as<TMCarloResFrm>(), 1280},
        {"MCarloRes1Frm", as<TMCarloRes1Frm>(), 1280},
        // The database export and import's progress windows (no help of their own).
        {"EcrireAccessFrm", as<TEcrireAccessFrm>(), 0},
        {"LireAccessFrm", as<TLireAccessFrm>(), 0},
        // The simulation definition.
        {"AgriDefSimFrm", as<TAgriDefSimFrm>(), 910},
        // The frequency window: the variation sets' help.
        {"FrequenceFrm", as<TFrequenceFrm>(), 1740},
        // The procedures and the rule editor share their page.
        {"GereProcedureFrm", as<TGereProcedureFrm>(), 575},
        {"DefProcedureFrm", as<TDefProcedureFrm>(), 575},
        {"TVDonProcedureFrm", as<TTVDonProcedureFrm>(), 575},
        {"DefActionFrm", as<TDefActionFrm>(), 575},
        {"LBChoixActionFrm", as<TLBChoixActionFrm>(), 570},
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
            window<TAideFrm>()->AfficheAide(MainForm->Langue, context);
        });
    }

    // F1 pressed on a control inside the window.
    static void pressF1(QWidget* window) {
        QWidget* inside = window->findChild<QWidget*>();
        pressKey(inside ? inside : window, Qt::Key_F1);
    }

    std::string pageShown() const {
        return window<TAideFrm>()->viewer() ? window<TAideFrm>()->viewer()->currentPage().filename().string() : std::string();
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

// Spanish, Dutch and Portuguese have no book of their own: F1 opens the English one,
// and back in French the French one.
// Every page they open, not only the first, tells them in their language that the
// help is in English.
TEST_F(Help, LanguagesWithoutABookReadTheEnglishOne) {
    const struct {
        int language;
        const char* page;
        const char* notice;
    } cases[] = {
        {2, "unit-systems.html", "Tarvel no tiene ayuda en español: esta ayuda está en inglés."},
        {3, "unit-systems.html", "Tarvel heeft geen Nederlandstalige hulp: deze hulp is in het Engels."},
        {4, "unit-systems.html", "O Tarvel não tem ajuda em português: esta ajuda está em inglês."},
        {1, "unit-systems.html", ""},
        {0, "systemes-unites.html", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ScriptedDialogs none;
        MainForm->CBLangueChange(c.language);
        pressF1(window<TSysUniteFrm>());
        EXPECT_EQ(pageShown(), c.page);
        tarvel::qt::HelpViewer* viewer = window<TAideFrm>()->viewer();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->notice(), QString::fromUtf8(c.notice));
        viewer->close();
        // The page the main window's "?" opens tells it too.
        MainForm->Aide1->trigger();
        EXPECT_EQ(pageShown(), expectedPage(0, c.language != 0));
        EXPECT_EQ(viewer->notice(), QString::fromUtf8(c.notice));
        viewer->close();
    }
}

TEST_F(Help, EveryWindowOfTheProgramHasItsRowInTheTable) {
    ScriptedDialogs none;
    tarvel::ui::windowRegistry().makeAll();
    std::set<const QWidget*> listed;
    for (const HelpRow& row : helpRows()) listed.insert(row.open());
    // The service instances behind the data windows are never shown.
    const std::set<const QWidget*> neverShown = {window<TForme0Frm>(), window<TForme00Frm>(), window<TGereCatItemFrm>()};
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

// Each page leads back to the index in the language of its book.
TEST_F(Help, EachPageNamesItsWayBackToTheIndexInItsBooksLanguage) {
    for (auto [name, contents] : {std::pair{"tarvelAide", "Sommaire"}, std::pair{"tarvelHelp", "Contents"}}) {
        const std::filesystem::path folder = std::filesystem::path(TARVEL_HELP_DIR) / name;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".html" || entry.path().filename() == tarvel::shell::kHelpIndexPage) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text(std::istreambuf_iterator<char>(in), {});
            EXPECT_NE(text.find(std::string("<a href=\"index.html\">") + contents + "</a>"), std::string::npos)
                << name << " " << entry.path().filename();
        }
    }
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
    tarvel::qt::HelpViewer* viewer = window<TAideFrm>()->viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(pageShown(), "tableur.html");
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), viewer);

    viewer->close();
    dialog.hide();
    dialog.setWindowModality(Qt::NonModal);
    // Asked again from an ordinary window, it no longer holds the others back.
    pressF1(window<TSysUniteFrm>());
    EXPECT_EQ(pageShown(), "systemes-unites.html");
    EXPECT_EQ(viewer->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    viewer->close();
}

}  // namespace
