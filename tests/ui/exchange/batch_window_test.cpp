#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/TAgriDataFrm.h"
#include "exchange/TImpDeltaFrm.h"
#include "exchange/change_keywords.h"
#include "model/CL_Agriculteur.h"
#include "shell/TErreurFrm.h"
#include "ui/farm/demo_session.h"

namespace ex = tarvel::exchange;

namespace {

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// Every key's keyword is the key without "L_", followed in the column of language
// `marked` (if any) by that language's letter.
std::string keywordTable(int marked = -1) {
    std::string t;
    for (ex::ChangeKey key : ex::allChangeKeys()) {
        const std::string word(ex::changeKeyName(key).substr(2));
        t += "Cle;" + std::string(ex::changeKeyName(key));
        for (int i = 0; i < ex::kKeywordLanguageCount; ++i)
            t += ";" + word + (i == marked ? std::string(1, "FESNPX"[i]) : std::string());
        t += "\n";
    }
    return t;
}

// A farm with wheat areas; line 4 names an activity that does not exist.
std::string changeFile(const std::string& resultsLine) {
    return "Agriculteur;Ferme Test;2025\n"
           "Assolement\n"
           "Bl\xE9 tendre;Grandes cultures;10;12;14\n"
           "Inconnue;Grandes cultures;1\n"
           "\n" +
           resultsLine + "\n";
}

// The program on the demonstration file; the batch window opened from the File
// menu, its keyword table one of the test's own, what it shows or prints noted.
struct BatchWindow : DemoFileSession {
    TAgriDataFrm* batch = nullptr;
    std::vector<std::string> results;

    void SetUp() override {
        DemoFileSession::SetUp();
        MainForm->ImporterDonneesCSV->trigger();
        batch = window<TAgriDataFrm>();
        ASSERT_TRUE(batch && batch->isVisible());
        dir.write("AgriDataIdent.csv", keywordTable());
        batch->editor().keywordTable = dir.path() / "AgriDataIdent.csv";
        batch->showResults = [this](CL_Agriculteur& farm) { results.push_back("window " + farm.Nom); };
        batch->printStatement = [this](int n, CL_Agriculteur& farm) {
            results.push_back("statement " + std::to_string(n) + " " + farm.Nom);
        };
        batch->printQuantities = [this](int n, CL_Agriculteur& farm) {
            results.push_back("quantities " + std::to_string(n) + " " + farm.Nom);
        };
    }

    // The change file chosen through its edit: the result file is offered beside it.
    std::string chooseChanges(const std::string& name, const std::string& text) {
        dir.write(name, text);
        ScriptedDialogs d;
        d.chooseFile(path(name));
        click(batch->EdFicCsv);
        return path(name);
    }
};

TEST_F(BatchWindow, OpensOnTheDataFileAndOffersTheResultBesideTheChangeFile) {
    EXPECT_EQ(batch->EdFicTarvel->text().toStdString(), file);
    EXPECT_EQ(batch->CBLangue->currentIndex(), 0);
    EXPECT_EQ(batch->CBLangue->count(), 6);
    EXPECT_TRUE(batch->RBCsvPointVirgule->isChecked());
    EXPECT_TRUE(batch->RBDecimalPoint->isChecked());
    chooseChanges("farms.csv", changeFile(""));
    EXPECT_EQ(batch->EdFicCsv->text().toStdString(), path("farms.csv"));
    EXPECT_EQ(batch->EdFicResultat->text().toStdString(), path("farms.tvl"));
    // The result file can be chosen again before OK.
    ScriptedDialogs d;
    d.chooseFile(path("autre.tvl"));
    click(batch->EdFicResultat);
    ASSERT_EQ(d.fileDialogs.size(), 1u);
    EXPECT_TRUE(d.fileDialogs[0].save);
    EXPECT_EQ(batch->EdFicResultat->text().toStdString(), path("autre.tvl"));
}

// What the results line asks for the first farm, as the window shows or prints it.
TEST_F(BatchWindow, ResultsLineDecidesWhatIsShownOrPrinted) {
    struct Case {
        std::string line;
        std::vector<std::string> expected;
        bool comparisonNotice = false;
    };
    const std::vector<Case> cases = {
        {"", {"window Ferme Test"}},
        {"Resultat;Standard;Synthese", {"statement 54 Ferme Test"}},
        {"Resultat;standard;RecDepense", {"statement 121 Ferme Test"}},
        {"Resultat;Standard;RecDepGP", {"statement 52 Ferme Test"}},
        {"Resultat;Standard;Quantite", {"quantities 122 Ferme Test"}},
        {"Resultat;Standard;CEG", {"statement 50 Ferme Test"}},
        {"Resultat;Standard;bilan", {"statement 51 Ferme Test"}},
        {"Resultat;Standard;Autre", {}},
        {"Resultat;Comparaison", {"window Ferme Test"}, true},
        {"Resultat;Autre", {"window Ferme Test"}},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        MainForm->ImporterDonneesCSVClick();
        chooseChanges("lot" + std::to_string(run++) + ".csv", changeFile(c.line));
        batch->EdFicTarvel->setText(QString::fromStdString(file));
        results.clear();
        ScriptedDialogs d;
        d.okToEveryMessage();
        click(batch->BtBnOK);
        EXPECT_FALSE(batch->isVisible());
        EXPECT_EQ(results, c.expected);
        bool noticed = false;
        for (const auto& shown : d.shown) noticed = noticed || shown.text == ex::resultsComparisonText();
        EXPECT_EQ(noticed, c.comparisonNotice);
        // The first farm was computed before its results.
        ASSERT_EQ(V_Agriculteur.Nbelt, 1);
        EXPECT_NE(V_Agriculteur[0]->Resultat, nullptr);
    }
}

// The run: the result file becomes the program's data file, named in the title;
// the error line is in the error log with its number; the base file keeps its farms.
TEST_F(BatchWindow, RunMakesTheResultTheDataFileAndShowsTheErrorLines) {
    chooseChanges("farms.csv", changeFile("Resultat;Standard;Bilan"));
    const std::string baseBytes = dir.read("Demo.tvl");
    ScriptedDialogs d;
    d.okToEveryMessage();
    click(batch->BtBnOK);
    EXPECT_EQ(ES->dataFilePath, path("farms.tvl"));
    EXPECT_EQ(FicOuvert, 1);
    EXPECT_NE(title().find(path("farms.tvl")), std::string::npos) << title();
    EXPECT_TRUE(std::filesystem::exists(path("farms.tvl")));
    EXPECT_EQ(dir.read("Demo.tvl"), baseBytes);
    auto* errors = window<TErreurFrm>();
    ASSERT_TRUE(errors && errors->isVisible());
    EXPECT_NE(errors->Edit->toPlainText().indexOf("4  Inconnue   Grandes cultures Inconnu"), -1)
        << errors->Edit->toPlainText().toStdString();
    EXPECT_EQ(results, std::vector<std::string>{"statement 51 Ferme Test"});
}

// The result file may not be the base: refused before anything changes, the
// window stays open and the language stays.
TEST_F(BatchWindow, ResultOverTheBaseIsRefused) {
    chooseChanges("farms.csv", changeFile(""));
    batch->EdFicResultat->setText(QString::fromStdString(file));
    batch->CBLangue->setCurrentIndex(1);
    const std::string baseBytes = dir.read("Demo.tvl");
    ScriptedDialogs d;
    d.then(Answer::Ok);
    click(batch->BtBnOK);
    EXPECT_EQ(d.shown.back().text,
              "Le fichier r\xE9sultat est le fichier de base : choisissez un autre nom");
    EXPECT_TRUE(batch->isVisible());
    EXPECT_EQ(MainForm->Langue, 'F');
    EXPECT_EQ(dir.read("Demo.tvl"), baseBytes);
    EXPECT_EQ(V_Agriculteur.Nbelt, 3);
    EXPECT_TRUE(results.empty());
}

// "Import Delta" in the File menu, offered while a data file is open: the change
// applied to the data in memory, no file written, "<file>  lu" at the end.
TEST_F(BatchWindow, ImportDeltaAppliesTheFileToTheDataInMemory) {
    EXPECT_TRUE(MainForm->ImportDelta->isEnabled());
    batch->close();
    MainForm->ImportDelta->trigger();
    auto* delta = window<TImpDeltaFrm>();
    ASSERT_TRUE(delta && delta->isVisible());
    {
        ScriptedDialogs d;
        d.then(Answer::Ok);
        click(delta->BtBnOK);
        EXPECT_EQ(d.shown.back().text, "Pas de Fichier");
    }
    dir.write("delta.csv", changeFile(""));
    const std::string bytes = dir.read("Demo.tvl");
    ScriptedDialogs d;
    d.chooseFile(path("delta.csv"));
    click(delta->EdFicCsv);
    d.okToEveryMessage();
    click(delta->BtBnOK);
    EXPECT_EQ(d.shown.back().text, path("delta.csv") + "  lu");
    ASSERT_EQ(V_Agriculteur.Nbelt, 4);
    EXPECT_EQ(V_Agriculteur[3]->Nom, "Ferme Test");
    EXPECT_EQ(dir.read("Demo.tvl"), bytes);
    EXPECT_FALSE(std::filesystem::exists(path("delta.tvl")));
    EXPECT_EQ(ES->dataFilePath, file);
    EXPECT_TRUE(results.empty());
}

// The language chosen: English makes the whole program English and takes the
// English keywords; "xxx" takes the sixth column and leaves the program's language.
TEST_F(BatchWindow, LanguageChosenGivesTheKeywordsAndTheProgramsLanguage) {
    const std::pair<int, char> cases[] = {{5, 'F'}, {1, 'E'}};
    int run = 0;
    for (auto [index, programLetter] : cases) {
        SCOPED_TRACE(index);
        const std::string letter(1, "FESNPX"[index]);
        dir.write("AgriDataIdent.csv", keywordTable(index));
        MainForm->ImporterDonneesCSVClick();
        chooseChanges("lang" + std::to_string(run++) + ".csv",
                      "Agriculteur" + letter + ";Ferme " + letter + "\nResultat" + letter + ";Standard" + letter +
                          ";Bilan" + letter + "\n");
        batch->EdFicTarvel->setText(QString::fromStdString(file));
        batch->CBLangue->setCurrentIndex(index);
        results.clear();
        ScriptedDialogs d;
        d.okToEveryMessage();
        click(batch->BtBnOK);
        EXPECT_EQ(MainForm->Langue, programLetter);
        EXPECT_EQ(results, std::vector<std::string>{"statement 51 Ferme " + letter});
    }
}

}  // namespace

// Without a data file open "Import Delta" cannot be chosen.
TEST_F(Shell, ImportDeltaOfferedOnlyWhileAFileIsOpen) {
    startFresh();
    EXPECT_FALSE(MainForm->ImportDelta->isEnabled());
    const std::string demo = path("Demo.tvl");
    std::filesystem::copy_file(TARVEL_DEMO_FILE, demo);
    openThroughMenu(demo);
    EXPECT_TRUE(MainForm->ImportDelta->isEnabled());
    EXPECT_TRUE(MainForm->ImporterDonneesCSV->isEnabled());
}
