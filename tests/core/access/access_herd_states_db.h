#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/temp_folder.h"
#include "access/access_run.h"
#include "access/access_schema.h"
#include "access/db_connection.h"
#include "model/DataSet.h"

// A database holding this group's tables alone, without keys (the tables they
// point at belong to other groups), for the writers' rows and for rows a test
// inserts for the readers.
struct HerdStateDb : ::testing::Test {
    ::TempFolder folder;
    tarvel::access::DbConnection db;
    tarvel::access::StepLog log{(folder.path() / "run.rap").string()};

    void SetUp() override {
        ASSERT_TRUE(db.open((folder.path() / "herds.sqlite").string(), tarvel::access::DbConnection::Mode::Create))
            << db.error();
        ASSERT_TRUE(db.exec("PRAGMA foreign_keys = OFF; PRAGMA synchronous = OFF"));
        for (const std::string& sql : tarvel::access::createSchemaSql(tarvel::access::herdStateTables()))
            ASSERT_TRUE(db.exec(sql)) << sql << ": " << db.error();
    }

    void exec(const std::string& sql) { ASSERT_TRUE(db.exec(sql)) << sql << ": " << db.error(); }

    // Every row of a query, each as its values separated by "|" (NULL empty).
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        tarvel::access::DbStatement st = db.prepare(sql);
        EXPECT_TRUE(st.valid()) << sql << ": " << db.error();
        if (!st.valid()) return out;
        while (st.step() == tarvel::access::DbStatement::Step::Row) {
            std::string row;
            for (int c = 0; c < st.columnCount(); ++c) row += (c ? "|" : "") + (st.isNull(c) ? "" : st.columnText(c));
            out.push_back(row);
        }
        return out;
    }
    // The first column of the first row as a number, as the engine holds it.
    double real(const std::string& sql) {
        tarvel::access::DbStatement st = db.prepare(sql);
        EXPECT_TRUE(st.valid()) << sql << ": " << db.error();
        if (!st.valid() || st.step() != tarvel::access::DbStatement::Step::Row) return -12345.0;
        return st.columnReal(0);
    }
    std::string value(const std::string& sql) {
        auto r = rows(sql);
        return r.empty() ? "<none>" : r.front();
    }
};
