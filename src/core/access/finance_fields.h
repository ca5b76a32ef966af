#pragma once

#include <string>
#include <string_view>

#include "access/finance_steps.h"
#include "access/record_fields.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"

// One writer and one reader for every table whose rows are a farm's records of one
// kind, described field by field.
namespace tarvel::access::finance {

// A table whose rows are the records of one list of each farm, keyed by the farm
// and NoItem, the other columns described by fields.
template <class R>
struct FarmTable {
    const char* name;
    CL_Vecteur<R> CL_Agriculteur::*records;
    std::span<const Field<R>> fields;
    // The NoItem of a record: null for its rank in the farm's list.
    int (*itemNumber)(const R&) = nullptr;
};

template <class R>
void writeFarmTable(ExportRun& run, const FarmTable<R>& table) {
    RowWriter row(run, table.name);
    row.deferRows();
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        int rank = 0;
        for (const R* record : farm->*table.records) {
            row.setInt("NoAgri", farm->No).setInt("NoItem", table.itemNumber ? table.itemNumber(*record) : rank++);
            writeFields(row, run.data, *record, table.fields);
            row.post();
        }
    }
}

// Visits each row of the query whose NoAgri names a farm, with that farm; a row
// naming none is reported and left out.
template <class Visit>
void forEachFarmRow(ImportRun& run, const std::string& sql, std::string_view table, Visit visit) {
    RowReader row(run, sql);
    if (!row.ok()) return;
    const FarmIndex farms(run.data);
    while (!run.failed() && row.next())
        if (CL_Agriculteur* farm = farmOfRow(run, farms, row, table)) visit(*farm, row);
}

// The records come back in the order of their farm and NoItem, each numbered by
// its position in the farm's list.
template <class R>
void readFarmTable(ImportRun& run, const FarmTable<R>& table) {
    forEachFarmRow(run,
                   "SELECT NoAgri, NoItem, " + columnList(table.fields) + " FROM " + table.name +
                       " NOT INDEXED ORDER BY " + run.keyOrder(table.name, "NoAgri, NoItem"),
                   table.name, [&](CL_Agriculteur& farm, const RowReader& row) {
                       readFields(row, run.data, appendAtPosition(farm.*table.records), table.fields);
                   });
}

}  // namespace tarvel::access::finance
