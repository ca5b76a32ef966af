#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QProgressBar>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "access/TEcrireAccessFrm.h"
#include "access/TLireAccessFrm.h"
#include "access/access_schema.h"
#include "access/db_connection.h"
#include "datafile/CL_ES.h"
#include "model/CL_Agriculteur.h"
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

TEST_F(DatabaseWindows, WriteIsOfferedAndReadWaitsForEveryReader) {
    EXPECT_TRUE(MainForm->EcrireAccess->isEnabled());
    EXPECT_EQ(MainForm->LireAccess->isEnabled(), tarvel::ui::kDatabaseImportReady);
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
    if (tarvel::access::findTable("Projet"))
        EXPECT_EQ(scalar(database, "SELECT NomFichier FROM Projet"), "Demo");
    EXPECT_FALSE(write->isVisible());
    EXPECT_EQ(write->ProgressBar->value(), tarvel::access::kFirstBarEnd);
    ASSERT_FALSE(d.shown.empty());
    EXPECT_NE(d.shown.back().text.find("Demo.sqlite"), std::string::npos) << d.shown.back().text;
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

TEST_F(DatabaseWindows, TheReadWindowWorksOnceItsEntryIsSet) {
    const std::string database = path("Demo.sqlite");
    {
        ScriptedDialogs d;
        d.okToEveryMessage();
        ASSERT_TRUE(write->EcrireMdb(database).written);
    }
    // Into data without farms: until every group reads its tables back, farms kept
    // beside a replaced dictionary would name items that are gone.
    const int demoFarms = V_Agriculteur.Nbelt;
    ASSERT_TRUE(ES->createNewFile(path("Empty.tvl")));
    MainForm->setAccessImport([this] { return read->LireBase(); });
    ASSERT_TRUE(MainForm->LireAccess->isEnabled());
    // The demo's farms come back once their group reads them.
    const int farms = tarvel::access::findTable("Agri") ? demoFarms : V_Agriculteur.Nbelt;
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
}

TEST_F(DatabaseWindows, AnAccessFileIsRefusedAndNothingIsStoredOrReadAgain) {
    const std::string mdb = path("old.mdb");
    {
        std::ofstream out(mdb, std::ios::binary);
        out << std::string("\0\1\0\0Standard Jet DB\0", 20) << std::string(300, '\0');
    }
    MainForm->setAccessImport([this] { return read->LireBase(); });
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
