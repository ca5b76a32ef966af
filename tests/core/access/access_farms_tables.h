#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access_test_support.h"

#include "access/access_run.h"
#include "access/access_schema.h"
#include "access/db_connection.h"
#include "model/DataSet.h"

// A database holding the farm tables alone (and the classification values their
// criteria join), keys off unless a test turns them on, with a run of each kind
// over a data set of the test's own.
class FarmTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.open(folder.file("farms.sqlite"), tarvel::access::DbConnection::Mode::Create));
        ASSERT_TRUE(db.exec("PRAGMA foreign_keys = OFF"));
        std::vector<tarvel::access::TableDef> tables = tarvel::access::farmTables();
        tables.push_back({"Def_Critere",
                          {{"IdDefCateg", tarvel::access::SqlType::Integer},
                           {"IdDefinitions", tarvel::access::SqlType::Integer},
                           {"IdDefItem", tarvel::access::SqlType::Integer},
                           {"Nom", tarvel::access::SqlType::String}},
                          {"IdDefItem"},
                          {}});
        // The keys to tables of other groups are declared but only checked when a
        // test turns the keys on and writes into a table that has them.
        for (const std::string& sql : tarvel::access::createSchemaSql(tables))
            ASSERT_TRUE(db.exec(sql)) << sql << ": " << db.error();
    }

    // The rows of a query, each as its columns joined by '|', NULL as "-".
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        tarvel::access::DbStatement st = db.prepare(sql);
        EXPECT_TRUE(st.valid()) << sql << ": " << db.error();
        if (!st.valid()) return out;
        while (st.step() == tarvel::access::DbStatement::Step::Row) {
            std::string row;
            for (int c = 0; c < st.columnCount(); ++c) {
                if (c) row += '|';
                row += st.isNull(c) ? std::string("-") : st.columnText(c);
            }
            out.push_back(row);
        }
        return out;
    }

    void exec(const std::string& sql) { ASSERT_TRUE(db.exec(sql)) << sql << ": " << db.error(); }

    // Runs the export step of that id over data.
    void write(const std::string& id) {
        tarvel::access::ExportRun run(data, db, log);
        for (const auto& w : tarvel::access::farmSteps().writers)
            if (w.id == id) {
                w.write(run);
                refused += run.refusedRows;
                return;
            }
        ADD_FAILURE() << "no writer " << id;
    }

    // Runs the import step of that id into imported; gives what it reported.
    std::vector<std::string> read(const std::string& id) {
        tarvel::access::ImportRun run(imported, db, log);
        for (const auto& r : tarvel::access::farmSteps().readers)
            if (r.id == id) {
                r.read(run);
                EXPECT_FALSE(run.failed()) << run.failure;
                skipped += run.skippedRows;
                return run.problems;
            }
        ADD_FAILURE() << "no reader " << id;
        return {};
    }

    tarvel::access::testing::TempFolder folder;
    tarvel::access::DbConnection db;
    tarvel::access::StepLog log{folder.file("steps.rap")};
    DataSet data;
    DataSet imported;
    int refused = 0;
    int skipped = 0;
};
