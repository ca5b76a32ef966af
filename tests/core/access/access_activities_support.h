#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "access_test_support.h"
#include "access/access_run.h"
#include "access/access_schema.h"
#include "access/db_connection.h"
#include "model/DataSet.h"

namespace tarvel::access::testing {

// The activity group's tables in a database of their own, with the few
// reference rows the readers' joins need. Keys are not enforced unless asked,
// so that the rows of one group can be checked before the groups below exist.
class ActivityDatabase {
public:
    explicit ActivityDatabase(bool enforceKeys = false) {
        path_ = folder_.file("base.mdb");
        EXPECT_TRUE(db.open(path_, DbConnection::Mode::Create)) << db.error();
        if (!enforceKeys) db.exec("PRAGMA foreign_keys = OFF");
        std::vector<TableDef> tables = activityTables();
        tables.push_back({"_Ateliers", {{"IdAteliers", SqlType::Integer}, {"NomAte", SqlType::String},
                                        {"NameAte", SqlType::String}}, {"IdAteliers"}, {}});
        tables.push_back({"_Ate_ListItem", {{"IdAteListItem", SqlType::Integer}, {"NomAteListItem", SqlType::String},
                                            {"NameAteListItem", SqlType::String}}, {"IdAteListItem"}, {}});
        tables.push_back({"Def_Item", {{"IdDefCateg", SqlType::Integer}, {"IdDefinitions", SqlType::Integer},
                                       {"IdDefItem", SqlType::Integer}, {"Nom", SqlType::String}},
                          {"IdDefinitions", "IdDefItem"}, {}});
        EXPECT_TRUE(createTables(db, tables)) << db.error();
        for (int k = 1; k <= 4; ++k) EXPECT_TRUE(db.exec("INSERT INTO _Ateliers VALUES (" + std::to_string(k) + ", 'a', 'a')"));
        for (int k = 1; k <= 11; ++k)
            EXPECT_TRUE(db.exec("INSERT INTO _Ate_ListItem VALUES (" + std::to_string(k) + ", 'l', 'l')"));
    }

    // The rows of a query, one text per row, values separated by blanks, NULL as "-".
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        DbStatement s = db.prepare(sql);
        EXPECT_TRUE(s.valid()) << sql << ": " << db.error();
        while (s.valid() && s.step() == DbStatement::Step::Row) {
            std::string row;
            for (int c = 0; c < s.columnCount(); ++c) {
                if (c) row += ' ';
                row += s.isNull(c) ? std::string("-") : s.columnText(c);
            }
            out.push_back(row);
        }
        return out;
    }

    bool exec(const std::string& sql) { return db.exec(sql); }

    // Runs the group's writer of that id on data.
    int write(DataSet& data, std::string_view id) {
        StepLog log(folder_.file("ExportMdb.rap"));
        ExportRun run(data, db, log);
        bool found = false;
        for (const NamedWriter& w : activitySteps().writers)
            if (w.id == id) {
                w.write(run);
                found = true;
            }
        EXPECT_TRUE(found) << id;
        EXPECT_TRUE(run.faults.empty()) << (run.faults.empty() ? "" : run.faults.front());
        logTexts.insert(logTexts.end(), log.texts().begin(), log.texts().end());
        return run.refusedRows;
    }

    // Runs the group's readers of those ids, in order, on data; the problems reported.
    std::vector<std::string> read(DataSet& data, std::initializer_list<std::string_view> ids) {
        StepLog log(folder_.file("ImportMdb.rap"));
        ImportRun run(data, db, log);
        for (std::string_view id : ids) {
            bool found = false;
            for (const NamedReader& r : activitySteps().readers)
                if (r.id == id) {
                    r.read(run);
                    found = true;
                }
            EXPECT_TRUE(found) << id;
        }
        EXPECT_FALSE(run.failed()) << run.failure;
        return run.problems;
    }

    std::vector<std::string> logTexts;
    DbConnection db;

private:
    TempFolder folder_;
    std::string path_;
};

}  // namespace tarvel::access::testing
