#include <memory>
#include <span>
#include <string>
#include <type_traits>

#include "access/dictionary_steps.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::access::dictionary {

namespace {

struct ReferenceRow {
    int id;
    const char* french;
    const char* english;
};

struct ReferenceTable {
    const char* step;
    const char* table;
    const char* idColumn;
    const char* frenchColumn;
    const char* englishColumn;
    std::span<const ReferenceRow> rows;
};

constexpr ReferenceRow kDefinitions[] = {
    {1, "Produits", "Outputs"},
    {2, "Charges", "Inputs"},
    {3, "Externalites", "Externalities"},
    {4, "Bestiaux", "Animals"},
    {5, "Calendriers", "Calendars"},
    {6, "ChargesStruct", "Fixed_Assets"},
    {7, "Rec_Div", "Misc_Outputs"},
    {8, "Dep_Div", "Misc_Inputs"},
    {9, "Rec_Fam", "Fam_Outputs"},
    {10, "Dep_Fam", "Fam_Inputs"},
    {11, "Variables", "Variables"},
    {12, "Dico", "Dictionary"},
    {13, "Classification", "Classification"},
    {14, "EtatSortie", "Custom Form"},
    {15, "SerieComp", "ComparForm"},
    {16, "Indicat", "Indicator"},
    {17, "Repart", "Repart"},
    {18, "Conversion", "Conversion"},
};

constexpr ReferenceRow kVariationKinds[] = {
    {1, "Prix Prod Tend", "Price Output Tend"},   {2, "Prix Charge Tend", "Price Input Tend"},
    {3, "Prix Prod Scen", "Price Output Scen"},   {4, "Prix Charge Scen", "Price Input Scen"},
    {5, "Qte Prod Tend", "Qty Output Tend"},      {6, "Qte Charge Tend", "Qty Input Tend"},
    {7, "Qte Prod Scen", "Qty Output Scen"},      {8, "Qte Charge Scen", "Qty Input Scen"},
    {9, "Qte Ext Tend", "Qty Ext Tend"},          {10, "Qte Ext Scen", "Qty Ext Scen"},
};

constexpr ReferenceRow kActivityKinds[] = {
    {1, "Culture", "Annual Crop"},
    {2, "Animaux", "Animals"},
    {3, "Perennes", "Tree_Crops"},
    {4, "Pluriannuelles", "Perennials"},
};

constexpr ReferenceRow kActivityLists[] = {
    {1, "Produit", "Outputs"},        {2, "Charge", "Inputs"},        {3, "ChargeVolume", "Input_Volume"},
    {4, "Externalite", "Externality"}, {5, "Avance", "Advance"},       {6, "Immo_Ent", "Fix_Ass_Farm"},
    {7, "Immo_Fam", "Fix_Ass_Fam"},   {8, "Travail", "Labour"},       {9, "Pied_Ha", "Tree_ha"},
    {10, "Prod_Pied", "Output_Tree"}, {11, "Ch_Pied", "Input_Tree"},
};

constexpr ReferenceRow kFarmLists[] = {
    {1, "Produits", "Outputs"}, {2, "Charges", "Inputs"},   {3, "ChStruct", "Fixed_Ass"},
    {4, "RecDiv", "Misc_Rev"},  {5, "DepDiv", "Misc_Exp"},  {6, "RecFam", "Fam_Rev"},
    {7, "DepFam", "Fam_Exp"},   {8, "ExtPos", "ExtPos"},    {9, "ExtNeg", "ExtNeg"},
    {10, "Variable", "Variable"}, {11, "StockIni", "StockIni"},
};

const ReferenceTable kReferenceTables[] = {
    {"EcrireDefinitions", "_Definitions", "IdDefinitions", "NomCat", "NameCat", kDefinitions},
    {"EcrireAleas", "_Aleas", "IdAleas", "NomAlea", "NameHazard", kVariationKinds},
    {"EcrireAteliers", "_Ateliers", "IdAteliers", "NomAte", "NameAte", kActivityKinds},
    {"EcrireAteListItem", "_Ate_ListItem", "IdAteListItem", "NomAteListItem", "NameAteListItem", kActivityLists},
    {"EcrireAgriValeur", "_Agri_ListValeur", "IdAgriValeur", "NomAgriValeur", "NameAgriVal", kFarmLists},
};

void writeReferenceTable(ExportRun& run, const ReferenceTable& t) {
    RowWriter row(run, t.table);
    for (const ReferenceRow& r : t.rows) {
        row.setInt(t.idColumn, r.id).setText(t.frenchColumn, r.french).setText(t.englishColumn, r.english);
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
        run, "SELECT IdSysUnit, UAte, UEnt, UGlobal, Ratio21, Ratio32, Monnaie FROM SystemeUnite NOT INDEXED ORDER BY IdSysUnit",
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
    readRecords(run, "SELECT IdTva, Nom, Taux, Defaut, Immo FROM TVA NOT INDEXED ORDER BY IdTva", kVatFields, d.V_Tva,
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
    for (const ReferenceTable& t : kReferenceTables)
        steps.writers.push_back({t.step, [&t](ExportRun& run) { writeReferenceTable(run, t); }});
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
