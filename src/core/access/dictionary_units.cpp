#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "access/access_schema.h"
#include "access/dictionary_steps.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::access::dictionary {

namespace {

// The reference tables, written with the rows their schema fixes.
constexpr std::pair<const char*, const char*> kReferenceTables[] = {
    {"EcrireDefinitions", "_Definitions"}, {"EcrireAleas", "_Aleas"},           {"EcrireAteliers", "_Ateliers"},
    {"EcrireAteListItem", "_Ate_ListItem"}, {"EcrireAgriValeur", "_Agri_ListValeur"},
};

void writeReferenceTable(ExportRun& run, const TableDef& t) {
    RowWriter row(run, t.name);
    for (const FixedRow& r : t.fixedRows) {
        row.setInt(t.columns[0].name, r.id).setText(t.columns[1].name, r.french).setText(t.columns[2].name, r.english);
        row.post();
    }
}

// The currency and the default rates are marks of their rows, after the fields.
const Field<CL_SystemeUnite> kUnitFields[] = {
    {"IdSysUnit", &CL_SystemeUnite::No}, {"UAte", &CL_SystemeUnite::UUt}, {"UEnt", &CL_SystemeUnite::UTrans},
    {"UGlobal", &CL_SystemeUnite::UGlobal}, {"Ratio21", &CL_SystemeUnite::Ratio21},
    {"Ratio32", &CL_SystemeUnite::Ratio32}};

const Field<CL_Tva> kVatFields[] = {{"IdTva", &CL_Tva::No}, {"Nom", &CL_Tva::Nom}, {"Taux", &CL_Tva::Taux}};

// Each row of sql as a new record: its fields, then
// marks(row, record), which reads the rest and marks the record where the row
// says so. A run failed on a row stops the reading before the record is kept, and
// false comes back.
template <class T, class Marks>
bool readRecords(ImportRun& run, const std::string& sql, std::type_identity_t<std::span<const Field<T>>> fields,
                 CL_Vecteur<T>& into, Marks marks) {
    RowReader q(run, sql);
    while (q.next()) {
        auto record = std::make_unique<T>();
        readFields(q, run.data, *record, fields);
        if (run.failed() || !marks(q, *record)) return false;
        into.ins(record.release());
    }
    return true;
}

void writeUnits(ExportRun& run) {
    const DataSet& d = run.data;
    writeEach(run, "SystemeUnite", d.V_SystemeUnite, [&d](RowWriter& row, const CL_SystemeUnite& s) {
        writeFields(row, d, s, kUnitFields);
        row.setBool("Monnaie", d.SysMonnaie && d.SysMonnaie->No == s.No);
    });
}

void writeVat(ExportRun& run) {
    const DataSet& d = run.data;
    writeEach(run, "TVA", d.V_Tva, [&d](RowWriter& row, const CL_Tva& t) {
        writeFields(row, d, t, kVatFields);
        row.setBool("Defaut", d.TvaDefaut && d.TvaDefaut->No == t.No).setBool("Immo", d.TvaImmo && d.TvaImmo->No == t.No);
    });
}

void readUnits(ImportRun& run) {
    DataSet& d = run.data;
    d.V_SystemeUnite.purge();
    d.SysMonnaie = nullptr;
    // The table has no order of its own: the export's order.
    const bool read = readRecords(
        run, "SELECT IdSysUnit, UAte, UEnt, UGlobal, Ratio21, Ratio32, Monnaie FROM SystemeUnite NOT INDEXED ORDER BY " +
            run.keyOrder("SystemeUnite", "IdSysUnit"),
        kUnitFields, d.V_SystemeUnite, [&](const RowReader& q, CL_SystemeUnite& s) {
            const bool currency = q.getBool("Monnaie");
            if (run.failed()) return false;
            // A later marked row is the currency.
            if (currency) d.SysMonnaie = &s;
            return true;
        });
    if (!read) return;
    if (!d.SysMonnaie && d.V_SystemeUnite.Nbelt > 0) d.SysMonnaie = d.V_SystemeUnite[0];
    // One currency mark, on the currency, as the data file is read.
    for (CL_SystemeUnite* s : d.V_SystemeUnite) s->Monnaie = 'N';
    if (d.SysMonnaie) d.SysMonnaie->Monnaie = 'O';
}

void readVat(ImportRun& run) {
    DataSet& d = run.data;
    d.V_Tva.purge();
    d.TvaDefaut = nullptr;
    d.TvaImmo = nullptr;
    readRecords(run, "SELECT IdTva, Nom, Taux, Defaut, Immo FROM TVA NOT INDEXED ORDER BY " + run.keyOrder("TVA", "IdTva"),
                kVatFields, d.V_Tva,
                [&](const RowReader& q, CL_Tva& t) {
                    const bool byDefault = q.getBool("Defaut");
                    const bool assets = q.getBool("Immo");
                    if (run.failed()) return false;
                    if (byDefault) d.TvaDefaut = &t;
                    if (assets) d.TvaImmo = &t;
                    return true;
                });
}

}  // namespace

void addReferenceWriters(GroupSteps& steps) {
    for (const auto& [step, table] : kReferenceTables)
        steps.writers.push_back({step, [table](ExportRun& run) {
                                     if (const TableDef* t = findTable(table)) writeReferenceTable(run, *t);
                                 }});
}

void addUnitAndVatSteps(GroupSteps& steps) {
    steps.writers.push_back({"EcrireSystemeUnite", writeUnits});
    steps.writers.push_back({"EcrireTva", writeVat});
    steps.readers.push_back({"LireSystemeUnite", readUnits});
    steps.readers.push_back({"LireTva", readVat});
}

void setLink(RowWriter& row, std::string_view column, int number) {
    if (number < 0)
        row.setNull(column);
    else
        row.setInt(column, number);
}

}  // namespace tarvel::access::dictionary
