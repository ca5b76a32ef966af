#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <fstream>
#include <string>
#include <vector>

#include "calc/CL_Compil.h"
#include "calc/farm_calculation.h"
#include "common/CL_Trad.h"
#include "common/error_log.h"
#include "datafile/CL_ES.h"
#include "forms/CL_Excel.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "herd/TTroupeauFrm.h"
#include "herd/herd_windows.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"
#include "model/data_follow.h"
#include "print_service.h"
#include "qt/qt_print_service.h"
#include "qt/qt_text.h"
#include "results/TQRSortieQuantFrm.h"
#include "results/TQRSortieValFrm.h"
#include "results/TSortieEcranFrm.h"
#include "results/TTVChoixEtatFrm.h"
#include "results/results_print_editor.h"
#include "results/results_print_windows.h"
#include "shell/window_registry.h"
#include "states/TDefEtatSortieFrm.h"
#include "states/states_windows.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "support/translated_tables.h"

namespace {

using tarvel::platform::Color;
using tarvel::platform::PrintDocument;
using tarvel::platform::TextCommand;

std::vector<TextCommand> textsOf(const PrintDocument& doc) {
    std::vector<TextCommand> out;
    for (const auto& page : doc.pages)
        for (const auto& c : page.commands())
            if (const auto* t = std::get_if<TextCommand>(&c)) out.push_back(*t);
    return out;
}

const TextCommand* find(const std::vector<TextCommand>& texts, const std::string& s) {
    for (const TextCommand& t : texts)
        if (t.text == s) return &t;
    return nullptr;
}

// The demonstration file read as the program reads it, in French, and a farm of it
// that keeps herds, computed; the printouts registered as the program registers them,
// printing into a recorder.
class PrintoutsOnTheDemo : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(TARVEL_DEMO_FILE, folder.path() / "Demo.tvl");
        programDataSet().reset();
        trad = std::make_unique<CL_Trad>(TARVEL_TABLES_DIR, folder.path() / "TarvelTxtErreur.txt");
        ASSERT_TRUE(trad->LireFichier("Texte", 'F'));
        ES->Textes.TexteChaine(*trad);
        ES->creerPostes();
        Compil->DiagnosticPath = (folder.path() / "compil.txt").string();
        ES->dataFilePath = (folder.path() / "Demo.tvl").string();
        ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
        for (CL_Agriculteur* f : V_Agriculteur)
            if (f && !farm && f->LesTroupeaux.Count() > 0) farm = f;
        ASSERT_NE(farm, nullptr) << "the demonstration file has a farm with herds";
        farm->ModeResultat(programDataSet());
        tarvel::calc::CalculAgri(*farm);
        ASSERT_NE(farm->Resultat, nullptr);
        AgriEnCours = farm;
        tarvel::platform::setPrintService(&printer);
        tarvel::ui::registerResultsPrintWindows(windows);
        windows.find<TQRSortieValFrm>()->dateTime = [] { return std::string("15/12/2026 10:00"); };
        windows.find<TQRSortieQuantFrm>()->dateTime = [] { return std::string("15/12/2026 10:00"); };
    }
    void TearDown() override {
        windows.clear();
        tarvel::platform::setPrintService(nullptr);
        programDataSet().reset();
    }

    TempFolder folder;
    std::unique_ptr<CL_Trad> trad;
    ScriptedDialogs dialogs;
    tarvel::platform::RecordingPrintService printer;
    tarvel::ui::WindowRegistry windows;
    CL_Agriculteur* farm = nullptr;
};

// Every statement of the results' list and the herd margin is previewed in landscape,
// headed by its own title and the farm name given; one is written as a real PDF file.
TEST_F(PrintoutsOnTheDemo, EveryStatementIsPreviewedWithItsTitleAndOneWrittenAsPdf) {
    const TQRSortieValFrm& statements = *windows.find<TQRSortieValFrm>();
    std::vector<std::string> titles;
    for (int n : tarvel::output::statementNumbers()) {
        ASSERT_TRUE(tarvel::ui::showStatement(windows, *farm, n, 0, "Ferme essai")) << n;
        ASSERT_EQ(printer.previewed.size(), titles.size() + 1) << n;
        const PrintDocument& doc = printer.previewed.back();
        EXPECT_EQ(doc.orientation, tarvel::platform::Orientation::Landscape) << n;
        const auto texts = textsOf(doc);
        auto built = tarvel::output::buildStatement(
            n, {programDataSet(), *farm, "Ferme essai", statements.texts, tarvel::errorLog()}, dialogs);
        ASSERT_TRUE(built) << n;
        EXPECT_NE(find(texts, built->TitreEtat), nullptr) << n << " " << built->TitreEtat;
        EXPECT_NE(find(texts, "Ferme essai"), nullptr) << n;
        EXPECT_NE(find(texts, "15/12/2026 10:00"), nullptr) << n;
        titles.push_back(built->TitreEtat);
    }
    // Each output number prints a statement of its own, not one for all.
    EXPECT_NE(std::find(titles.begin(), titles.end(), statements.texts["L_10"]), titles.end());
    EXPECT_GT(std::set<std::string>(titles.begin(), titles.end()).size(), titles.size() / 2);

    tarvel::qt::QtPrintService service;
    tarvel::platform::setPrintService(&service);
    const std::string pdf = (folder.path() / "synthese.pdf").string();
    std::string error;
    ASSERT_TRUE(windows.find<TQRSortieValFrm>()->writePdf(tarvel::output::statementNumbers()[0], *farm, "Ferme essai", 2, pdf, error)) << error;
    std::ifstream in(pdf, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
}

// What cannot be printed is told and nothing reaches the printer.
TEST_F(PrintoutsOnTheDemo, WhatCannotBePrintedIsToldAndNothingPreviewed) {
    const TQRSortieValFrm& statements = *windows.find<TQRSortieValFrm>();
    CL_Agriculteur uncomputed;
    struct Case {
        const char* what;
        std::function<bool()> show;
        std::string message;
    };
    const Case cases[] = {
        {"unknown number", [&] { return tarvel::ui::showStatement(windows, *farm, 999, 0, "F"); },
         statements.texts["L_11"]},
        {"statement of a farm not computed",
         [&] { return tarvel::ui::showStatement(windows, uncomputed, 121, 0, "F"); }, statements.texts["L_PasCalcul"]},
        {"quantities of a farm not computed",
         [&] { return tarvel::ui::showQuantities(windows, uncomputed, 122, 0, "F"); },
         statements.texts["L_PasCalcul"]},
    };
    for (const Case& c : cases) {
        dialogs.then(tarvel::Dialogs::Answer::Ok);
        const size_t shown = dialogs.shown.size();
        EXPECT_FALSE(c.show()) << c.what;
        ASSERT_EQ(dialogs.shown.size(), shown + 1) << c.what;
        EXPECT_EQ(dialogs.shown.back().text, c.message) << c.what;
    }
    EXPECT_TRUE(printer.previewed.empty());
    // A quantity printout of another number shows nothing either.
    EXPECT_FALSE(tarvel::ui::showQuantities(windows, *farm, 14, 0, "F"));
    EXPECT_TRUE(printer.previewed.empty());
}

// The quantities of products, herds and charges, and the externalities: each row with
// its unit, in navy like the detail rows of the statements, under the ten years.
TEST_F(PrintoutsOnTheDemo, QuantitiesAndExternalitiesWithTheirUnits) {
    const TQRSortieQuantFrm& quantities = *windows.find<TQRSortieQuantFrm>();
    ASSERT_TRUE(tarvel::ui::showQuantities(windows, *farm, 122, 0, "Ferme essai"));
    ASSERT_EQ(printer.previewed.size(), 1u);
    auto texts = textsOf(printer.previewed[0]);
    EXPECT_NE(find(texts, quantities.quantityTexts.quantities), nullptr);
    EXPECT_NE(find(texts, quantities.quantityTexts.unitHeader), nullptr);
    EXPECT_NE(find(texts, quantities.quantityTexts.products), nullptr);
    EXPECT_NE(find(texts, "Ferme essai"), nullptr);
    // No "Valeur en" in a quantity printout, and the years heading from the first year.
    EXPECT_EQ(find(texts, quantities.texts.valueIn), nullptr);
    const int An0 = farm->DefSim->An_0;
    EXPECT_NE(find(texts, std::to_string(An0)), nullptr);
    EXPECT_EQ(find(texts, std::to_string(An0 - 1)), nullptr);

    // The first product line: its name in navy and its first non-zero quantity.
    ASSERT_GT(farm->Resultat->QVProduit->Nbelt, 0);
    auto printout = tarvel::output::ImpQuantites(
        122, {programDataSet(), *farm, tarvel::model::ResultMode::SingleFarm, "Ferme essai", 0}, quantities.quantityTexts);
    ASSERT_TRUE(printout);
    const tarvel::output::QuantityRow* item = nullptr;
    for (const auto& row : printout->rows)
        if (!item && row.kind == tarvel::output::RowKind::Values) item = &row;
    ASSERT_NE(item, nullptr);
    const TextCommand* name = find(texts, item->title);
    ASSERT_NE(name, nullptr) << item->title;
    EXPECT_EQ(name->font.color, tarvel::platform::colors::Navy);
    if (!item->unit.empty()) {
        EXPECT_NE(find(texts, item->unit), nullptr) << item->unit;
    }
    for (int y = 0; y < 10; ++y)
        if (item->values[y] != 0) {
            EXPECT_NE(find(texts, printout->cell(*item, y)), nullptr) << y;
            break;
        }

    ASSERT_TRUE(tarvel::ui::showQuantities(windows, *farm, 21, 0, "Ferme essai"));
    ASSERT_EQ(printer.previewed.size(), 2u);
    EXPECT_NE(find(textsOf(printer.previewed[1]), quantities.quantityTexts.externalities), nullptr);
}

// A quantity printout keeps what the statements' layout needs of each row.
TEST(QuantityStatement, RowsKeepKindUnitDecimalsAndColour) {
    tarvel::output::QuantityPrintout p;
    p.farmName = "F";
    p.title = "Q";
    for (int i = 0; i < 10; ++i) p.years[i] = 2020 + i;
    p.decimals = 2;
    p.rows.push_back({tarvel::output::RowKind::SubTitle, tarvel::output::kRowNavy, "Cat", "", {}, 10, -1});
    p.rows.push_back({tarvel::output::RowKind::Values, tarvel::output::kRowNavy, "Bl\xe9", "q", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                      20, 0});
    p.rows.push_back({tarvel::output::RowKind::Rule, tarvel::output::kRowBlack, "", "", {}, 0, -1});
    const tarvel::output::Statement s = tarvel::ui::quantityStatement(p);
    EXPECT_EQ(s.TitreEtat, "Q");
    EXPECT_EQ(s.NomAgri, "F");
    EXPECT_EQ(s.columns, 10);
    EXPECT_EQ(s.LabAn[0], "");
    EXPECT_EQ(s.LabAn[1], "2020");
    EXPECT_EQ(s.LabAn[10], "2029");
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.rows[0].Genre, tarvel::output::kSubtitleRow);
    EXPECT_EQ(s.rows[0].Couleur, tarvel::output::kTextNavy);
    EXPECT_EQ(s.rows[0].Retrait, 10);
    EXPECT_EQ(s.rows[0].Digits, -1);
    const tarvel::output::CL_QrDon& wheat = s.rows[1];
    EXPECT_EQ(wheat.Genre, tarvel::output::kValueRow);
    EXPECT_EQ(wheat.Intitule, "Bl\xe9");
    EXPECT_EQ(wheat.LibUnite, "q");
    EXPECT_EQ(wheat.Digits, 0);
    EXPECT_EQ(wheat.Valeur[0], 1);
    EXPECT_EQ(wheat.Valeur[9], 10);
    EXPECT_EQ(wheat.Valeur[10], 0);
    EXPECT_EQ(s.rows[2].Genre, tarvel::output::kRuleRow);
    EXPECT_EQ(s.rows[2].Couleur, tarvel::output::kTextBlack);
}

// An output state of the demo: a rule, a title, and an element of the dictionary
// whose values were emptied, so that only its binding to the farm can give them.
struct DemoState {
    CL_Categorie* category = nullptr;
    CL_EtatSortie* state = nullptr;
    const CL_Elt* source = nullptr;

    explicit DemoState(const CL_Agriculteur& farm) {
        for (CL_Elt* e : V_Elt)
            if (e && e->Nature != 102 && e->Valeur && !source)
                for (int y = 0; y < 10; ++y)
                    if (e->Valeur[y] != 0) source = e;
        category = new CL_Categorie;
        category->Nom = "Etats essai";
        V_CatEtatSortie.insNouveau(category);
        state = new CL_EtatSortie;
        state->Nom = "Mon etat";
        state->Categorie = category;
        state->NoCategorie = category->No;
        if (!state->LesElts) state->LesElts = new CL_Vecteur<CL_Elt>;
        state->LesElts->ins(CL_Elt::forLayout(CL_Elt::LayoutRule));
        CL_Elt* title = CL_Elt::forLayout(CL_Elt::LayoutTitle);
        title->Nom = "Un titre";
        state->LesElts->ins(title);
        if (source) {
            auto* e = new CL_Elt(*source);
            e->useOwnValues();
            state->LesElts->ins(e);
        }
        V_EtatSortie.insNouveau(state);
        (void)farm;
    }
};

// The picker shows the categories with their states and "[...]"; a double click on a
// category or on "[...]" prints nothing, on a state prints it for the farm (closing the
// picker), or hands it to the spreadsheet when that is the device.
TEST_F(PrintoutsOnTheDemo, OutputStatePickerPrintsTheStateDoubleClicked) {
    DemoState demo(*farm);
    ASSERT_NE(demo.source, nullptr);
    ASSERT_TRUE(tarvel::ui::showOutputStatePicker(windows, *farm, 0, "Ferme essai"));
    auto* picker = windows.find<TTVChoixEtatFrm>();
    ASSERT_TRUE(picker->isVisible());
    tarvel::platform::TreeNode* categoryNode = nullptr;
    for (int i = 0; i < picker->TV.TopCount(); ++i)
        if (picker->TV.Top(i)->Text() == "Etats essai") categoryNode = picker->TV.Top(i);
    ASSERT_NE(categoryNode, nullptr);
    ASSERT_EQ(categoryNode->Count(), 2);
    EXPECT_EQ(categoryNode->Item(0)->Text(), "Mon etat");
    EXPECT_EQ(categoryNode->Item(1)->Text(), "[...]");

    for (tarvel::platform::TreeNode* node : {categoryNode, categoryNode->Item(1)}) {
        picker->TV.setSelected(node);
        picker->TVDblClick();
    }
    EXPECT_TRUE(printer.previewed.empty());
    EXPECT_TRUE(picker->isVisible());

    picker->TV.setSelected(categoryNode->Item(0));
    picker->TVDblClick();
    ASSERT_EQ(printer.previewed.size(), 1u);
    EXPECT_FALSE(picker->isVisible());
    const auto texts = textsOf(printer.previewed[0]);
    EXPECT_NE(find(texts, "Mon etat"), nullptr);
    EXPECT_NE(find(texts, "Un titre"), nullptr);
    EXPECT_NE(find(texts, "Ferme essai"), nullptr);
    const TextCommand* element = find(texts, demo.source->Nom);
    ASSERT_NE(element, nullptr) << demo.source->Nom;
    EXPECT_EQ(element->font.color, tarvel::platform::colors::Navy);
    // Its values are the farm's, bound again before printing.
    const CL_Elt& printed = *(*demo.state->LesElts)[2];
    for (int y = 0; y < 10; ++y) EXPECT_EQ(printed.Valeur[y], demo.source->Valeur[y]) << y;

    // The spreadsheet device writes the state instead.
    CL_EtatSortie* written = nullptr;
    picker->toSpreadsheet = [] { return true; };
    picker->writeState = [&](CL_EtatSortie& s, CL_Agriculteur& f) {
        written = &s;
        EXPECT_EQ(&f, farm);
    };
    picker->TVDblClick();
    EXPECT_EQ(written, demo.state);
    EXPECT_EQ(printer.previewed.size(), 1u);
    picker->hide();
}

// On the spreadsheet device the picker writes the state through the file dialog, its
// elements bound to the farm first (the state holds them without values).
TEST_F(PrintoutsOnTheDemo, OutputStatePickerWritesTheStateToTheSpreadsheet) {
    DemoState demo(*farm);
    ASSERT_NE(demo.source, nullptr);
    ASSERT_TRUE(tarvel::ui::showOutputStatePicker(windows, *farm, 0, "Ferme essai"));
    auto* picker = windows.find<TTVChoixEtatFrm>();
    tarvel::platform::TreeNode* stateNode = nullptr;
    for (int i = 0; i < picker->TV.TopCount(); ++i)
        if (picker->TV.Top(i)->Text() == "Etats essai") stateNode = picker->TV.Top(i)->Item(0);
    ASSERT_NE(stateNode, nullptr);
    TempFolder folder;
    TQuelExcelCSVFrm::setFileName((folder.path() / "etat.csv").string());
    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(TQuelExcelCSVFrm::MettreAZero);
        dlg.BtBnOKClick();
    };
    picker->toSpreadsheet = [] { return true; };
    picker->TV.setSelected(stateNode);
    picker->TVDblClick();
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    EXPECT_FALSE(Excel.isOpen());
    EXPECT_TRUE(printer.previewed.empty());
    const std::string csv = folder.read("etat.csv");
    std::string row = "   ;   ;   ;" + demo.source->Nom + ";";
    for (int y = 0; y < 10; ++y) row += CL_Excel::fixed(demo.source->Valeur[y], 2, 8) + ";";
    EXPECT_NE(csv.find("Mon etat;\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\n\r\nUn titre;\r\n" + row + "\r\n"), std::string::npos) << csv;
    picker->hide();
}

// The output-state window's "Résultat" prints the state for the current farm.
TEST_F(PrintoutsOnTheDemo, OutputStateWindowResultPrintsTheState) {
    DemoState demo(*farm);
    tarvel::ui::registerStatesWindows(windows);
    auto* definition = windows.find<TDefEtatSortieFrm>();
    ASSERT_NE(definition, nullptr);
    EXPECT_TRUE(definition->BtBnResultat->isEnabled());
    definition->ouvrir(demo.state, demo.category, 20, true);
    definition->BtBnResultat->click();
    ASSERT_EQ(printer.previewed.size(), 1u);
    const auto texts = textsOf(printer.previewed[0]);
    EXPECT_NE(find(texts, "Mon etat"), nullptr);
    EXPECT_NE(find(texts, farm->NomAvecCriteres()), nullptr);
    definition->hide();
}

// The cash synthesis shows each line of the report in its own font, size, weight and
// colour, columns kept by a fixed pitch.
TEST_F(PrintoutsOnTheDemo, TextReportShowsEveryLineWithItsStyle) {
    ASSERT_TRUE(tarvel::ui::showTextReport(windows, *farm));
    auto* window = windows.find<TSortieEcranFrm>();
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Memo1->isReadOnly());
    const auto& lines = window->report().lines();
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(window->windowTitle(), tarvel::qt::toQString(window->report().caption()));
    EXPECT_NE(window->report().caption().find(farm->Nom), std::string::npos);
    QTextDocument* doc = window->Memo1->document();
    ASSERT_EQ(doc->blockCount(), static_cast<int>(lines.size()));
    bool sawBold = false, sawNavy = false;
    QTextBlock block = doc->begin();
    for (const auto& line : lines) {
        EXPECT_EQ(block.text(), tarvel::qt::toQString(line.text));
        if (!line.text.empty()) {
            const QTextCharFormat f = block.begin().fragment().charFormat();
            EXPECT_EQ(f.font().bold(), line.bold) << line.text;
            EXPECT_EQ(f.font().pointSize(), line.pointSize) << line.text;
            EXPECT_EQ(f.font().family(), tarvel::qt::toQString(line.font)) << line.text;
            EXPECT_EQ(f.foreground().color().rgb() & 0xFFFFFF, line.colour) << line.text;
            sawBold = sawBold || line.bold;
            sawNavy = sawNavy || line.colour == tarvel::output::kReportNavy;
        }
        block = block.next();
    }
    EXPECT_TRUE(sawBold);
    EXPECT_TRUE(sawNavy);
    // The year line: the first year ends at the 43rd character.
    const std::string years = tarvel::output::TextReport::yearLineText(farm->DefSim->An_0);
    bool found = false;
    for (const auto& line : lines) found = found || line.text == years.substr(0, years.find_last_not_of(' ') + 1);
    EXPECT_TRUE(found);

    // A second report starts afresh.
    ASSERT_TRUE(tarvel::ui::showTextReport(windows, *farm));
    EXPECT_EQ(doc->blockCount(), static_cast<int>(lines.size()));
    window->close();
}

// The herd window's quantities and values of the herds taken reach the printouts or the
// spreadsheet file, and the farm keeps its own results.
TEST_F(PrintoutsOnTheDemo, HerdWindowPrintsOrWritesItsQuantitiesAndMargin) {
    tarvel::ui::registerHerdWindows(windows);
    auto* herds = windows.find<TTroupeauFrm>();
    ASSERT_NE(herds, nullptr);
    auto& editor = herds->editor();
    ASSERT_TRUE(editor.printQuantities);
    ASSERT_TRUE(editor.printValues);
    editor.open(*farm);
    editor.activate();
    ASSERT_GT(editor.ChLBTrARetenir.Count(), 0);
    editor.ChLBTrARetenir.setAllChecked(true);
    CL_AgriRes* own = farm->Resultat;
    const float product0 = own->TotProduit[0];
    editor.sortie = tarvel::ui::HerdWindowEditor::Target::Report;

    editor.TVResultatClick(tarvel::ui::HerdWindowEditor::kQuantites, false);
    ASSERT_EQ(printer.previewed.size(), 1u);
    const auto& quantities = *windows.find<TQRSortieQuantFrm>();
    EXPECT_NE(find(textsOf(printer.previewed[0]), quantities.quantityTexts.quantities), nullptr);

    editor.TVResultatClick(tarvel::ui::HerdWindowEditor::kValeurs, false);
    ASSERT_EQ(printer.previewed.size(), 2u);
    const auto& statements = *windows.find<TQRSortieValFrm>();
    EXPECT_NE(find(textsOf(printer.previewed[1]), statements.texts["L_10"]), nullptr);

    EXPECT_EQ(farm->Resultat, own);
    EXPECT_EQ(farm->Resultat->TotProduit[0], product0);

    // On the spreadsheet the same two go to the file as tables, under the farm's heading.
    TempFolder folder;
    TQuelExcelCSVFrm::setFileName((folder.path() / "troupeau.csv").string());
    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(TQuelExcelCSVFrm::ALaSuite);
        dlg.BtBnOKClick();
    };
    editor.sortie = tarvel::ui::HerdWindowEditor::Target::Spreadsheet;
    editor.TVResultatClick(tarvel::ui::HerdWindowEditor::kQuantites, false);
    editor.TVResultatClick(tarvel::ui::HerdWindowEditor::kValeurs, false);
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    EXPECT_EQ(printer.previewed.size(), 2u);
    EXPECT_FALSE(Excel.isOpen());
    const std::string csv = folder.read("troupeau.csv");
    const size_t quantityTable = csv.find("\nQUANTITES PHYSIQUES;\n");
    const size_t valueTable = csv.find("\nRECETTES DEPENSES;\n");
    ASSERT_NE(quantityTable, std::string::npos) << csv;
    ASSERT_NE(valueTable, std::string::npos) << csv;
    EXPECT_LT(quantityTable, valueTable);
    EXPECT_NE(csv.find("Agriculteur;" + farm->Nom + ";"), std::string::npos);
    EXPECT_EQ(farm->Resultat, own);
}

// Before any table is read, the texts are French in Windows-1252 as every text the
// windows show, whichever part of the program includes them.
TEST(PrintoutTexts, FrenchInWindows1252BeforeTranslation) {
    TQRSortieQuantFrm quantities;
    EXPECT_EQ(quantities.quantityTexts.quantities, "Quantit\xe9s");
    EXPECT_EQ(quantities.quantityTexts.heads, "t\xea" "tes");
    EXPECT_EQ(quantities.quantityTexts.unitHeader, "Unit\xe9");
    EXPECT_EQ(quantities.texts["L_1"], "Synth\xe8se");
    TSortieEcranFrm synthesis;
    EXPECT_EQ(synthesis.texts.initialTreasury, "Tr\xe9sorerie Initiale");
    EXPECT_EQ(synthesis.texts.receivables, "Cr\xe9" "ances");
}

// The printouts and the synthesis window take their texts from the tables of the
// language in use, each under its own name.
TEST(PrintoutTexts, FollowTheLanguage) {
    struct Case {
        char language;
        std::string balanceSheet, quantities, unit, products, window, picker, close;
    };
    const Case cases[] = {
        {'F', "Bilan", "Quantit\xe9s", "Unit\xe9", "Produits", "Recettes D\xe9penses", "Les Etats", "Fermer"},
        {'E', "Balance sheet", "Quantities", "Unit", "Products", "Receipts and expenses", "The states", "Close"},
        {'N', "Balans", "Hoeveelheden", "Eenheid", "Producten", "Ontvangsten en uitgaven", "De staten", "Sluiten"},
    };
    for (const Case& c : cases) {
        TQRSortieValFrm values;
        TQRSortieQuantFrm quantities;
        TSortieEcranFrm synthesis;
        TTVChoixEtatFrm picker;
        TranslatedTables tables(c.language, {{"QRSortieValFrm", &values},
                                             {"QRSortieQuantFrm", &quantities},
                                             {"SortieEcranFrm", &synthesis}});
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&picker, &change);
        EXPECT_EQ(values.texts["L_3"], c.balanceSheet) << c.language;
        EXPECT_EQ(quantities.texts["L_3"], c.balanceSheet) << c.language;
        EXPECT_EQ(quantities.quantityTexts.quantities, c.quantities) << c.language;
        EXPECT_EQ(quantities.quantityTexts.unitHeader, c.unit) << c.language;
        EXPECT_EQ(synthesis.texts.products, c.products) << c.language;
        EXPECT_EQ(synthesis.windowTitle(), tarvel::qt::toQString(c.window)) << c.language;
        EXPECT_EQ(synthesis.BtBnFermer->text(), tarvel::qt::toQString(c.close)) << c.language;
        EXPECT_EQ(picker.windowTitle(), tarvel::qt::toQString(c.picker)) << c.language;
    }
}

// A comparison prints its elements under "Comparaison" with their own decimals, none
// for an element asking 3 or more.
TEST_F(PrintoutsOnTheDemo, ComparisonPrintsItsElementsUnderComparison) {
    auto* quantities = windows.find<TQRSortieQuantFrm>();
    CL_EtatSortie series;
    series.Nom = "Ma serie";
    float values[10] = {1234.5f, 0, -2};
    CL_Elt precise, coarse;
    precise.Nom = "Deux decimales";
    precise.Valeur = values;
    precise.Digits = 2;
    coarse.Nom = "Trois decimales";
    coarse.Valeur = values;
    coarse.Digits = 3;
    CL_Elt* elements[] = {&precise, &coarse};
    ASSERT_TRUE(quantities->ImpComparaison(series, elements, *farm, 0));
    ASSERT_EQ(printer.previewed.size(), 1u);
    const auto texts = textsOf(printer.previewed[0]);
    EXPECT_NE(find(texts, "Ma serie"), nullptr);
    EXPECT_NE(find(texts, quantities->quantityTexts.comparison), nullptr);
    EXPECT_NE(find(texts, "1 234.50"), nullptr);
    EXPECT_NE(find(texts, "1 235"), nullptr);
    EXPECT_NE(find(texts, "-2"), nullptr);
    EXPECT_EQ(coarse.Digits, 0);
}

// Data replaced while the picker is open: its states and its farm went with them; a
// double click prints nothing and the picker lists the states of the data in place.
TEST_F(PrintoutsOnTheDemo, OutputStatePickerLetsGoOfReplacedData) {
    DemoState demo(*farm);
    ASSERT_TRUE(tarvel::ui::showOutputStatePicker(windows, *farm, 0, "Ferme essai"));
    auto* picker = windows.find<TTVChoixEtatFrm>();
    tarvel::platform::TreeNode* stateNode = nullptr;
    for (int i = 0; i < picker->TV.TopCount(); ++i)
        if (picker->TV.Top(i)->Text() == "Etats essai") stateNode = picker->TV.Top(i)->Item(0);
    ASSERT_NE(stateNode, nullptr);
    picker->TV.setSelected(stateNode);
    ++programDataSet().Generation;
    tarvel::model::followAll(programDataSet());
    picker->TVDblClick();
    EXPECT_TRUE(printer.previewed.empty());
    EXPECT_EQ(picker->farm(), nullptr);
}

}  // namespace
