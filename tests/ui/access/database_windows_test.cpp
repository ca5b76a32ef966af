#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "access/access_texts.h"
#include "access/TEcrireAccessFrm.h"
#include "access/TLireAccessFrm.h"
#include "access/access_schema.h"
#include "results/TResultatFrm.h"
#include "access/db_connection.h"
#include "datafile/CL_ES.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "model/CL_QuantPrix.h"
#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "ui/farm/demo_session.h"

namespace fs = std::filesystem;
using tarvel::access::DbConnection;
using tarvel::access::DbStatement;

namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string scalar(const std::string& database, const std::string& sql) {
    DbConnection db;
    if (!db.open(database, DbConnection::Mode::ReadOnly)) return "no database";
    auto q = db.prepare(sql);
    return q.step() == DbStatement::Step::Row ? q.columnText(0) : std::string();
}

// The program on the demonstration file, its logs in the test's folder.
struct DatabaseWindows : DemoFileSession {
    TEcrireAccessFrm* write = nullptr;
    TLireAccessFrm* read = nullptr;
    void SetUp() override {
        DemoFileSession::SetUp();
        write = window<TEcrireAccessFrm>();
        read = window<TLireAccessFrm>();
        ASSERT_TRUE(write && read);
        write->logFolder = dir.path().string();
        read->logFolder = dir.path().string();
    }
};

TEST_F(DatabaseWindows, WriteAndReadAreOffered) {
    EXPECT_TRUE(MainForm->EcrireAccess->isEnabled());
    EXPECT_TRUE(MainForm->LireAccess->isEnabled());
    EXPECT_NE(MainForm->EcrireAccess->text().toStdString().find("Base de Donn"), std::string::npos);
    EXPECT_NE(MainForm->LireAccess->text().toStdString().find("Base de Donn"), std::string::npos);
}

TEST_F(DatabaseWindows, TheMenuWritesTheDemoDataIntoTheDatabaseNamedAfterTheDataFile) {
    const std::string database = path("Demo.sqlite");
    ScriptedDialogs d;
    d.chooseFile(database).okToEveryMessage();
    MainForm->EcrireAccess->trigger();
    ASSERT_EQ(d.fileDialogs.size(), 1u);
    EXPECT_TRUE(d.fileDialogs[0].save);
    EXPECT_EQ(d.fileDialogs[0].offered, database);
    EXPECT_EQ(d.fileDialogs[0].choice.filter.find("*.sqlite") != std::string::npos, true);
    ASSERT_TRUE(fs::exists(database));
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM sqlite_master WHERE type = 'table'"),
              std::to_string(tarvel::access::databaseSchema().size()));
    if (tarvel::access::findTable("Projet")) {
        EXPECT_EQ(scalar(database, "SELECT NomFichier FROM Projet"), "Demo");
    }
    EXPECT_FALSE(write->isVisible());
    EXPECT_EQ(write->ProgressBar->value(), tarvel::access::kFirstBarEnd);
    ASSERT_FALSE(d.shown.empty());
    EXPECT_NE(d.shown.back().text.find("Demo.sqlite"), std::string::npos) << d.shown.back().text;
    // The end message names what a database cannot carry.
    for (const auto* line : {&tarvel::access::texts::kNotCarried, &tarvel::access::texts::kNotCarried1,
                             &tarvel::access::texts::kNotCarried4, &tarvel::access::texts::kNotCarried8})
        EXPECT_NE(d.shown.back().text.find(tarvel::access::accessText(*line)), std::string::npos)
            << d.shown.back().text;
    // The log ends as a complete export does.
    std::vector<std::string> texts;
    std::istringstream log(readBytes(path("ExportMdb.rap")));
    for (std::string time, text; std::getline(log, time) && std::getline(log, text);) texts.push_back(text);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "EcrireProjet");
    EXPECT_EQ(texts.back(), "Fin");
}

TEST_F(DatabaseWindows, AnExistingFileIsReplacedOnlyAfterYes) {
    const std::string database = path("Demo.sqlite");
    {
        std::ofstream(database) << "older";
    }
    {
        // No: the dialog again, then a cancel: nothing written.
        ScriptedDialogs d;
        d.chooseFile(database).then(ScriptedDialogs::Answer::No).cancelFileChoice();
        MainForm->EcrireAccess->trigger();
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_NE(d.shown[0].text.find("Demo.sqlite"), std::string::npos);
        EXPECT_EQ(d.fileDialogs.size(), 2u);
        EXPECT_EQ(readBytes(database), "older");
    }
    ScriptedDialogs d;
    d.chooseFile(database).then(ScriptedDialogs::Answer::Yes).okToEveryMessage();
    MainForm->EcrireAccess->trigger();
    EXPECT_TRUE(readBytes(database).starts_with(std::string("SQLite format 3", 16)));
}

TEST_F(DatabaseWindows, AnUnwritableTargetOrACancelWritesNothingAndSaysSo) {
    {
        ScriptedDialogs d;
        d.okToEveryMessage();
        const auto out = write->EcrireMdb(path("missing/Demo.sqlite"));
        EXPECT_FALSE(out.written);
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_NE(d.shown[0].text.find("missing"), std::string::npos) << d.shown[0].text;
        EXPECT_FALSE(write->isVisible());
    }
    // Cancel pressed while the run goes: it stops at the next step.
    ScriptedDialogs d;
    d.okToEveryMessage();
    tarvel::access::RunProgress progress;
    progress.cancelled = [] { return true; };
    const auto out = write->runExport(path("Demo.sqlite"), progress);
    EXPECT_TRUE(out.cancelled);
    EXPECT_FALSE(fs::exists(path("Demo.sqlite")));
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().string().find(".Demo.sqlite."), std::string::npos) << e.path();
}

// While the export runs, its window is the only one that takes input (modal over the
// program), and its own close by the window manager is its Cancel: the run stops,
// nothing is written, the window goes once the run has stopped.
TEST_F(DatabaseWindows, DuringARunOnlyItsWindowAnswersAndItsCloseCancels) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    bool tried = false;
    QTimer::singleShot(0, write, [&] {
        tried = true;
        EXPECT_TRUE(write->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), write);
        ASSERT_NE(write->windowHandle(), nullptr);
        write->windowHandle()->close();
        EXPECT_TRUE(write->isVisible());  // until the run has stopped
    });
    const auto out = write->EcrireMdb(path("Demo.sqlite"));
    EXPECT_TRUE(tried);
    EXPECT_TRUE(out.cancelled);
    EXPECT_FALSE(out.written);
    EXPECT_FALSE(fs::exists(path("Demo.sqlite")));
    EXPECT_FALSE(write->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DatabaseWindows, TheReadWindowWorksOnceItsEntryIsSet) {
    const std::string database = path("Demo.sqlite");
    {
        ScriptedDialogs d;
        d.okToEveryMessage();
        ASSERT_TRUE(write->EcrireMdb(database).written);
    }
    const int farms = V_Agriculteur.Nbelt;
    ASSERT_TRUE(ES->createNewFile(path("Empty.tvl")));
    ASSERT_TRUE(MainForm->LireAccess->isEnabled());
    ScriptedDialogs d;
    d.chooseFile(database).okToEveryMessage();
    MainForm->LireAccess->trigger();
    ASSERT_EQ(d.fileDialogs.size(), 1u);
    EXPECT_FALSE(d.fileDialogs[0].save);
    EXPECT_EQ(d.fileDialogs[0].offered, path("Empty.sqlite"));
    EXPECT_TRUE(readBytes(path("ImportMdb.rap")).ends_with("\nFin\n"));
    EXPECT_TRUE(fs::exists(path("exportElt.txt")));
    EXPECT_EQ(V_Agriculteur.Nbelt, farms);
    EXPECT_FALSE(read->isVisible());
    // The end message names what the data read could not bring.
    ASSERT_FALSE(d.shown.empty());
    EXPECT_NE(d.shown.back().text.find(tarvel::access::notCarriedLines()), std::string::npos) << d.shown.back().text;
}

// Every vector's size, the farms' names and the cash each farm computes.
struct DataPicture {
    std::vector<int> sizes;
    std::vector<std::string> farms;
    std::vector<std::vector<float>> cash;
};

DataPicture picture() {
    DataPicture p;
    DataSet& data = programDataSet();
#define TARVEL_SIZE_OF(T, N) p.sizes.push_back(data.N.Nbelt);
    TARVEL_OWNING_VECTORS(TARVEL_SIZE_OF)
#undef TARVEL_SIZE_OF
    for (CL_Agriculteur* farm : V_Agriculteur) {
        p.farms.push_back(farm->NomComplet());
        tarvel::calc::calculateFarm(tarvel::calc::programContext(*farm));
        p.cash.emplace_back(farm->Resultat->SoldeCumule, farm->Resultat->SoldeCumule + 10);
    }
    return p;
}

// Rows of one database's table that the other lacks, both ways.
int rowsApart(DbConnection& db, const std::string& table) {
    const std::string q = "\"" + table + "\"";
    auto count = [&](const std::string& sql) {
        auto s = db.prepare(sql);
        return s.step() == DbStatement::Step::Row ? static_cast<int>(s.columnInt(0)) : -1;
    };
    return count("SELECT count(*) FROM (SELECT * FROM main." + q + " EXCEPT SELECT * FROM again." + q + ")") +
           count("SELECT count(*) FROM (SELECT * FROM again." + q + " EXCEPT SELECT * FROM main." + q + ")");
}

// What a user does to carry the demonstration data through a database: "Write
// Database", a new data file, "Read Database" into it. Every vector comes back with
// its size, every farm under its name with the same cash, the new file holds them,
// and writing the read data again gives the same rows in every table.
TEST_F(DatabaseWindows, TheDemoWrittenThenReadIntoANewFileComesBackWhole) {
    // The database has no place for a farm's opening cash, its opening VAT balances
    // or its sales plan: they are lost, and the comparison starts without them.
    for (CL_Agriculteur* farm : V_Agriculteur) {
        farm->TresoIni = 0.0f;
        *farm->TvaIni = CL_TvaEntIni{};
        farm->LesVentes.clear();
    }
    const DataPicture before = picture();
    const std::string database = path("Demo.sqlite");
    {
        ScriptedDialogs d;
        d.chooseFile(database).okToEveryMessage();
        MainForm->EcrireAccess->trigger();
        ASSERT_TRUE(fs::exists(database));
    }
    ASSERT_TRUE(ES->createNewFile(path("Copie.tvl")));
    ASSERT_EQ(V_Agriculteur.Nbelt, 0);
    {
        ScriptedDialogs d;
        d.chooseFile(database).okToEveryMessage();
        MainForm->LireAccess->trigger();
    }
    const DataPicture after = picture();
    EXPECT_EQ(after.sizes, before.sizes);
    EXPECT_EQ(after.farms, before.farms);
    ASSERT_EQ(after.cash.size(), before.cash.size());
    for (std::size_t f = 0; f < before.cash.size(); ++f)
        for (int y = 0; y < 10; ++y)
            EXPECT_NEAR(after.cash[f][y], before.cash[f][y], 1e-6 * std::max(1.0f, std::abs(before.cash[f][y])))
                << before.farms[f] << " year " << y;

    // The new data file holds what was read.
    ASSERT_NO_FATAL_FAILURE(openThroughMenu(path("Copie.tvl")));
    EXPECT_EQ(picture().farms, before.farms);

    // Written again, every table holds the same rows; the project row names the file.
    const std::string again = path("Again.sqlite");
    {
        ScriptedDialogs d;
        d.chooseFile(again).okToEveryMessage();
        MainForm->EcrireAccess->trigger();
    }
    DbConnection db;
    ASSERT_TRUE(db.open(database, DbConnection::Mode::ReadOnly));
    DbStatement attach = db.prepare("ATTACH DATABASE ? AS again");
    attach.bindText(1, again);
    ASSERT_EQ(attach.step(), DbStatement::Step::Done) << attach.error();
    for (const tarvel::access::TableDef& table : tarvel::access::databaseSchema()) {
        if (table.name == "Projet") continue;
        EXPECT_EQ(rowsApart(db, table.name), 0) << table.name;
    }
}

// With a farm window open, the data written to a database and read back from the same
// file: "Résultats" from that window killed the program (the window kept the farm read
// before). The window lets go of it and opens nothing; the farm read opens again.
TEST_F(DatabaseWindows, AFarmWindowLetsGoOfItsFarmWhenTheDatabaseIsReadBack) {
    const std::string moulin = tarvel::qt::fromQString(QString::fromUtf8("Ferme du Moulin")).text;
    ASSERT_NO_FATAL_FAILURE(openFarm(moulin));
    const std::string database = path("Demo.sqlite");
    {
        ScriptedDialogs d;
        d.chooseFile(database).okToEveryMessage();
        MainForm->EcrireAccess->trigger();
        ASSERT_TRUE(fs::exists(database));
    }
    const unsigned long before = programDataSet().Generation;
    {
        ScriptedDialogs d;
        d.chooseFile(database).okToEveryMessage();
        MainForm->LireAccess->trigger();
    }
    ASSERT_NE(programDataSet().Generation, before);
    QAction* results = entry->menuItem("RESULTATS");
    ASSERT_NE(results, nullptr);
    {
        ScriptedDialogs d;
        d.okToEveryMessage();
        results->trigger();
    }
    EXPECT_EQ(entry->farm(), nullptr);
    EXPECT_EQ(entry->windowTitle().toStdString().find("Moulin"), std::string::npos);
    auto* shown = window<TResultatFrm>();
    EXPECT_FALSE(shown && shown->isVisible());

    ASSERT_NO_FATAL_FAILURE(openFarm(moulin));
    ScriptedDialogs d;
    d.okToEveryMessage();
    entry->menuItem("RESULTATS")->trigger();
    ASSERT_TRUE(shown && shown->isVisible());
    EXPECT_EQ(shown->editor().farm(), V_Agriculteur.trouveNom(moulin));
}

TEST_F(DatabaseWindows, AnAccessFileIsRefusedAndNothingIsStoredOrReadAgain) {
    const std::string mdb = path("old.mdb");
    {
        std::ofstream out(mdb, std::ios::binary);
        out << std::string("\0\1\0\0Standard Jet DB\0", 20) << std::string(300, '\0');
    }
    CL_Agriculteur* first = V_Agriculteur.Nbelt ? V_Agriculteur[0] : nullptr;
    const auto stored = fs::last_write_time(file);
    ScriptedDialogs d;
    d.chooseFile(mdb).okToEveryMessage();
    MainForm->LireAccess->trigger();
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_NE(d.shown[0].text.find("Access"), std::string::npos) << d.shown[0].text;
    EXPECT_EQ(V_Agriculteur.Nbelt ? V_Agriculteur[0] : nullptr, first);  // not read again
    EXPECT_EQ(fs::last_write_time(file), stored);
}

TEST_F(DatabaseWindows, WithNoDataFileNamedNewFileComesFirst) {
    ES->dataFilePath.clear();
    int newFiles = 0;
    read->newDataFile = [&] { ++newFiles; };
    ScriptedDialogs d;
    d.okToEveryMessage();
    EXPECT_FALSE(read->LireBase());
    EXPECT_EQ(newFiles, 1);
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_NE(d.shown[0].text.find("fichier"), std::string::npos);
    EXPECT_TRUE(d.fileDialogs.empty());  // still no file named: nothing asked
}

}  // namespace
