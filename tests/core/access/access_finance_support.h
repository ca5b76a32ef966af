#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access/access_run.h"
#include "access/access_schema.h"
#include "access/db_connection.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "access_test_support.h"

namespace tarvel::access::testing {

// What the finance tables need below them: unit systems, VAT rates, items of every
// family a receivable names, variables and two farms. The same every time, so a
// second data set made by it holds the numbers the first one's rows name.
inline void makeFinanceBase(DataSet& d) {
    for (int k = 0; k < 2; ++k) d.V_SystemeUnite.insNouveau(new CL_SystemeUnite("kg", "t", "t", 1000, 1));
    for (float rate : {5.5f, 20.0f}) {
        auto* tva = new CL_Tva;
        tva->Taux = rate;
        d.V_Tva.insNouveau(tva);
    }
    auto items = [](CL_Vecteur<CL_Item>& v, const char* name, int count, int unit) {
        for (int k = 0; k < count; ++k) {
            auto* item = new CL_Item;
            item->Nom = std::string(name) + " " + std::to_string(k);
            item->NoSysteme = unit;
            v.insNouveau(item);
        }
    };
    items(d.V_Produit, "Produit", 4, 0);
    items(d.V_Charge, "Charge", 4, 1);
    items(d.V_Recdiv, "Recette", 1, -1);
    items(d.V_DepDiv, "Depense", 1, -1);
    items(d.V_Chstruct, "Structure", 1, -1);
    items(d.V_Variable, "Variable", 3, -1);
    for (CL_Item* p : d.V_Produit) p->Systeme = d.V_SystemeUnite.trouve(p->NoSysteme);
    const char* names[] = {"Ferme A", "Ferme B"};
    const int firstYears[] = {2010, 2015};
    for (int k = 0; k < 2; ++k) {
        auto* farm = new CL_Agriculteur;
        farm->Nom = names[k];
        farm->DefSim->An_0 = firstYears[k];
        d.V_Agriculteur.insNouveau(farm);
    }
}

// A database holding the finance group's tables alone, its keys to other groups'
// tables not enforced (those tables are not there), with runs over it.
class FinanceDatabase {
public:
    FinanceDatabase() : log_(folder_.file("run.rap")) {
        EXPECT_TRUE(db_.open(path(), DbConnection::Mode::Create)) << db_.error();
        EXPECT_TRUE(db_.exec("PRAGMA foreign_keys = OFF")) << db_.error();
        EXPECT_TRUE(createTables(db_, financeTables())) << db_.error();
    }

    std::string path() const { return folder_.file("finance.sqlite"); }
    DbConnection& db() { return db_; }
    StepLog& log() { return log_; }

    // Every writer of the group, in the export's order; gives the rows refused.
    int exportAll(DataSet& data) {
        ExportRun run(data, db_, log_);
        for (const NamedWriter& w : financeSteps().writers) w.write(run);
        EXPECT_TRUE(run.faults.empty()) << run.faults.front();
        return run.refusedRows;
    }

    // Every reader of the group, in the import's order, then the next numbers raised.
    ImportRun importAll(DataSet& data) {
        ImportRun run(data, db_, log_);
        const GroupSteps steps = financeSteps();
        for (const NamedReader& r : steps.readers) {
            r.read(run);
            if (run.failed()) break;
        }
        if (!run.failed()) steps.raiseNextNumbers(data);
        return run;
    }

    // The single value of a query, as text ("" for NULL).
    std::string value(const std::string& sql) {
        DbStatement q = db_.prepare(sql);
        EXPECT_TRUE(q.valid()) << db_.error() << " in " << sql;
        if (!q.valid() || q.step() != DbStatement::Step::Row) return "<no row>";
        return q.isNull(0) ? "" : q.columnText(0);
    }

    // Each row of a query as its values joined by '|'.
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        DbStatement q = db_.prepare(sql);
        EXPECT_TRUE(q.valid()) << db_.error() << " in " << sql;
        if (!q.valid()) return out;
        while (q.step() == DbStatement::Step::Row) {
            std::string row;
            for (int c = 0; c < q.columnCount(); ++c) row += (c ? "|" : "") + (q.isNull(c) ? "NULL" : q.columnText(c));
            out.push_back(row);
        }
        return out;
    }

private:
    TempFolder folder_;
    DbConnection db_;
    StepLog log_;
};

}  // namespace tarvel::access::testing
