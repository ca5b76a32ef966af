#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "exchange/TAgriDataFrm.h"
#include "exchange/TImpDeltaFrm.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "qt/qt_text.h"
#include "print_service.h"
#include "results/TQRSortieQuantFrm.h"
#include "results/TQRSortieValFrm.h"
#include "results/TResultatFrm.h"
#include "shell/TErreurFrm.h"
#include "support/user_at_real_boxes.h"
#include "ui/farm/demo_session.h"

namespace {

void press(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

const std::filesystem::path kSample = std::filesystem::path(TARVEL_TABLES_DIR) / "sample_changes.csv";

// The real program on the demonstration file, the shipped keyword table and
// sample change file; the printouts the results line asks for are noted.
struct BatchWalk : DemoFileSession {
    std::vector<std::string> printed;

    // The printouts noted unless the program's own are kept.
    TAgriDataFrm* openBatch(bool notePrintouts = true) {
        MainForm->ImporterDonneesCSV->trigger();
        auto* batch = window<TAgriDataFrm>();
        EXPECT_TRUE(batch && batch->isVisible());
        if (batch && notePrintouts) batch->printStatement = [this](int n, CL_Agriculteur& farm) {
            printed.push_back(std::to_string(n) + " " + farm.Nom);
        };
        return batch;
    }
    // The sample copied into the test's folder, a line added after `after` lines.
    std::string sample(const std::string& name, int after = -1, const std::string& extra = {}) {
        std::string text;
        std::ifstream in(kSample, std::ios::binary);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            text += line + "\n";
            if (++n == after) text += extra + "\n";
        }
        dir.write(name, text);
        return path(name);
    }
    void chooseChanges(TAgriDataFrm& batch, const std::string& csv) {
        ScriptedDialogs d;
        d.chooseFile(csv);
        press(batch.EdFicCsv);
    }
};

std::vector<std::string> farmNames() {
    std::vector<std::string> names;
    for (const CL_Agriculteur* f : V_Agriculteur) names.push_back(f->Nom);
    return names;
}

// "Importer Données" on the demonstration file and the sample change file: the
// result file written, named in the title, reopened with the sample's farms and values.
TEST_F(BatchWalk, SampleChangeFileOnTheDemoFileGivesAResultFileThatReopens) {
    TAgriDataFrm* batch = openBatch();
    ASSERT_TRUE(batch);
    const std::string csv = sample("lot.csv");
    chooseChanges(*batch, csv);
    const std::string result = path("lot.tvl");
    ASSERT_EQ(tarvel::qt::fromQString(batch->EdFicResultat->text()).text, result);
    const std::string baseBytes = dir.read("Demo.tvl");
    {
        ScriptedDialogs d;
        d.okToEveryMessage();
        press(batch->BtBnOK);
        // The price block asks for the farm's variations to be reviewed; nothing else is said.
        std::vector<std::string> texts;
        for (const auto& shown : d.shown) texts.push_back(shown.text);
        EXPECT_EQ(texts, std::vector<std::string>{"  AgriData  A REVOIR"});
    }
    EXPECT_FALSE(batch->isVisible());
    EXPECT_NE(title().find(result), std::string::npos) << title();
    EXPECT_EQ(printed, std::vector<std::string>{"51 Ferme des Tilleuls"});
    EXPECT_EQ(dir.read("Demo.tvl"), baseBytes);

    // Reopened through the menu: the two farms, their areas, charges and equipment,
    // and the price trend's new line.
    openThroughMenu(result);
    ASSERT_EQ(farmNames(), (std::vector<std::string>{"Ferme des Tilleuls", "EARL du Coteau"}));
    const CL_Agriculteur& first = *V_Agriculteur[0];
    ASSERT_EQ(first.Assolement.Nbelt, 3);
    EXPECT_FLOAT_EQ(first.Assolement[0]->Valeur[0], 60.0f);
    EXPECT_FLOAT_EQ(first.Assolement[0]->Valeur[2], 55.0f);
    EXPECT_EQ(first.LesChargesStruct.Nbelt, 1);
    ASSERT_EQ(first.LesMateriels.Nbelt, 1);
    EXPECT_EQ(first.LesMateriels[0]->Nom, "Semoir combin\xE9");
    EXPECT_FLOAT_EQ(first.LesMateriels[0]->ValAchat, 25000.0f);
    EXPECT_EQ(first.LesPetitsMateriels.Nbelt, 10);
    EXPECT_EQ(V_Agriculteur[1]->Assolement.Nbelt, 2);
    EXPECT_EQ(V_Agriculteur[1]->DefSim->TypeAlea, 1);
    const CL_Tendance* trend = V_TendPrixProd.trouveNom("Hausse des c\xE9r\xE9" "ales");
    ASSERT_NE(trend, nullptr);
    bool barley = false;
    for (const CL_Delta* line : *trend->Lines)
        if (line->Item && line->Item->Nom == "Orge") {
            barley = true;
            EXPECT_NEAR(line->Pcent[1], 195.0f * 100 / 190, 1e-3);
        }
    EXPECT_TRUE(barley);
}

// A line naming an activity the dictionary lacks: the run goes on, and the error
// log shows the line with its number.
TEST_F(BatchWalk, ErrorLineShownWithItsNumber) {
    TAgriDataFrm* batch = openBatch();
    ASSERT_TRUE(batch);
    // After the sample's eighth line, in the first farm's crop section: line 9.
    chooseChanges(*batch, sample("erreur.csv", 8, "Ma\xC3\xAFs;Grandes cultures;5"));
    ScriptedDialogs d;
    d.okToEveryMessage();
    press(batch->BtBnOK);
    auto* errors = window<TErreurFrm>();
    ASSERT_TRUE(errors && errors->isVisible());
    EXPECT_NE(errors->Edit->toPlainText().indexOf(QString::fromUtf8("9  Maïs   Grandes cultures Inconnu")), -1)
        << errors->Edit->toPlainText().toStdString();
    EXPECT_EQ(farmNames().size(), 2u);
    EXPECT_EQ(V_Agriculteur[0]->Assolement.Nbelt, 3);
}

// The results line's statement goes to the print preview for the first farm: the
// balance sheet (51) of the sample, the quantities (122) when the line asks for them.
TEST_F(BatchWalk, ResultsLinePrintsItsStatementForTheFirstFarm) {
    tarvel::platform::RecordingPrintService printer;
    tarvel::platform::setPrintService(&printer);
    const std::pair<const char*, int> cases[] = {{"Bilan", 51}, {"Quantite", 122}};
    for (auto [word, statement] : cases) {
        SCOPED_TRACE(word);
        TAgriDataFrm* batch = openBatch(false);
        ASSERT_TRUE(batch);
        std::ifstream in(kSample, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        text.replace(text.rfind("Bilan"), 5, word);
        dir.write(std::string(word) + ".csv", text);
        chooseChanges(*batch, path(std::string(word) + ".csv"));
        batch->EdFicTarvel->setText(QString::fromStdString(file));
        printer.previewed.clear();
        ScriptedDialogs d;
        d.okToEveryMessage();
        press(batch->BtBnOK);
        ASSERT_EQ(printer.previewed.size(), 1u);
        CL_Agriculteur& farm = *V_Agriculteur[0];
        ASSERT_EQ(farm.Nom, "Ferme des Tilleuls");
        std::optional<tarvel::platform::PrintDocument> expected =
            statement == 122 ? window<TQRSortieQuantFrm>()->quantitiesDocument(122, farm, farm.NomAvecCriteres(), 0)
                             : window<TQRSortieValFrm>()->document(statement, farm, farm.NomAvecCriteres(), 0);
        ASSERT_TRUE(expected);
        EXPECT_EQ(printer.previewed[0].title, expected->title);
        EXPECT_EQ(printer.previewed[0].pages.size(), expected->pages.size());
    }
    tarvel::platform::setPrintService(nullptr);
}

// Without a results line the results window opens on the first farm, computed.
TEST_F(BatchWalk, WithoutAResultsLineTheResultsWindowShowsTheFirstFarm) {
    TAgriDataFrm* batch = openBatch();
    ASSERT_TRUE(batch);
    std::ifstream in(kSample, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    text.erase(text.rfind("Resultat;"));
    dir.write("sans.csv", text);
    chooseChanges(*batch, path("sans.csv"));
    ScriptedDialogs d;
    d.okToEveryMessage();
    press(batch->BtBnOK);
    auto* results = window<TResultatFrm>();
    ASSERT_TRUE(results && results->isVisible());
    ASSERT_NE(results->farm(), nullptr);
    EXPECT_EQ(results->farm(), V_Agriculteur[0]);
    EXPECT_EQ(results->farm()->Nom, "Ferme des Tilleuls");
    EXPECT_NE(results->farm()->Resultat, nullptr);
    EXPECT_TRUE(printed.empty());
}

// "Import Delta" on the data in memory: the sample's farms join the demo's, no
// file is written, and it ends with "<file>  lu".
TEST_F(BatchWalk, ImportDeltaOnTheDataInMemory) {
    const std::string csv = sample("delta.csv");
    const std::string bytes = dir.read("Demo.tvl");
    ASSERT_TRUE(MainForm->ImportDelta->isEnabled());
    MainForm->ImportDelta->trigger();
    auto* delta = window<TImpDeltaFrm>();
    ASSERT_TRUE(delta && delta->isVisible());
    ScriptedDialogs d;
    d.chooseFile(csv);
    press(delta->EdFicCsv);
    d.okToEveryMessage();
    press(delta->BtBnOK);
    ASSERT_FALSE(d.shown.empty());
    EXPECT_EQ(d.shown.back().text, csv + "  lu");
    const std::vector<std::string> names = farmNames();
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[3], "Ferme des Tilleuls");
    EXPECT_EQ(names[4], "EARL du Coteau");
    EXPECT_EQ(dir.read("Demo.tvl"), bytes);
    EXPECT_EQ(ES->dataFilePath, file);
    EXPECT_FALSE(std::filesystem::exists(path("delta.tvl")));
}

// The run's notice and, on a second run, the question about the existing result
// file are real message boxes: the progress dialog of the run never comes over
// them, each is answered, and both runs write the result file.
TEST_F(BatchWalk, MessageBoxesOfTheRunAreAnsweredUnderItsProgress) {
    const std::string csv = sample("lot.csv");
    const std::string result = path("lot.tvl");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        TAgriDataFrm* batch = openBatch();
        ASSERT_TRUE(batch);
        chooseChanges(*batch, csv);
        batch->EdFicTarvel->setText(QString::fromStdString(file));
        ASSERT_EQ(tarvel::qt::fromQString(batch->EdFicResultat->text()).text, result);
        ASSERT_EQ(std::filesystem::exists(result), run == 1);
        UserAtRealBoxes user;
        press(batch->BtBnOK);
        EXPECT_TRUE(user.blocked.empty()) << user.blocked.front();
        std::vector<std::string> expected{"  AgriData  A REVOIR"};
        if (run == 1)
            expected.insert(expected.begin(), "Le fichier r\xE9sultat existe d\xE9j\xE0 : le remplacer ?\n" + result);
        EXPECT_EQ(user.answered, expected);
        EXPECT_FALSE(batch->isVisible());
        EXPECT_NE(title().find(result), std::string::npos) << title();
    }
    EXPECT_EQ(printed.size(), 2u);
}

}  // namespace
