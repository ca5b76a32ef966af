#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "access/access_run.h"
#include "access/record_fields.h"

struct DataSet;
struct CL_Item;
struct CL_Categorie;
template <class T>
class CL_Vecteur;

// The dictionary group of the database exchange: the reference tables, unit
// systems, VAT rates, categories, items, classification values, dictionary
// shortcuts, work calendars and animal kinds. Each adder appends its steps.
namespace tarvel::access::dictionary {

void addReferenceWriters(GroupSteps& steps);
void addUnitAndVatSteps(GroupSteps& steps);
void addCategoryAndItemSteps(GroupSteps& steps);
void addCalendarAndAnimalSteps(GroupSteps& steps);

// The periods of the calendars numbered past the highest period read.
void raiseNextNumbers(DataSet& data);

// The dictionary kinds (IdDefinitions) of the reference table, as the other groups
// write them.
enum Kind : int {
    kProducts = 1,
    kCharges = 2,
    kExternalities = 3,
    kAnimals = 4,
    kCalendars = 5,
    kStructureCharges = 6,
    kMiscReceipts = 7,
    kMiscExpenses = 8,
    kFamilyReceipts = 9,
    kFamilyExpenses = 10,
    kVariables = 11,
    kShortcuts = 12,
    kClassification = 13,
    kOutputStates = 14,
    kComparisonSeries = 15,
    kIndicators = 16,
    kDistributionKeys = 17,
    kConversions = 18,
};

// The trace of the shortcut categories' count, rewritten by every export beside
// its step log: "la " + the count right-aligned on three characters + " " + CR LF.
inline constexpr std::string_view kShortcutTraceName = "exportDefDico.txt";
std::string shortcutTraceLine(int categoryCount);

// The database value of a link number: NULL (absent) for a negative number.
void setLink(RowWriter& row, std::string_view column, int number);

// Texts of this group's messages, in the language in use.
std::string availableShareText(int percent, const std::string& period);
std::string itemWithoutCategoryText(const std::string& item, int number);
inline constexpr std::string_view kTextSection = "LireAccessFrm";
struct DictionaryText {
    std::string_view key;
    std::string_view french;
};
std::span<const DictionaryText> dictionaryTexts();

// One row per record of a vector, filled by fill(row, record); null records are
// passed over and a cancel stops between two rows.
template <class T, class Fill>
void writeEach(ExportRun& run, std::string_view table, const CL_Vecteur<T>& records, Fill fill) {
    RowWriter row(run, table);
    row.deferRows();
    for (const T* record : records) {
        if (!record) continue;
        if (run.cancelled()) return;
        fill(row, *record);
        row.post();
    }
}

// Categories and what stands as one (the calendars) go into Def_Categ under their
// kind, with their number, name and notes.
template <class T>
void writeCategoryRows(ExportRun& run, int kind, const CL_Vecteur<T>& categories) {
    writeEach(run, "Def_Categ", categories, [kind](RowWriter& row, const T& c) {
        row.setInt("IdDefinitions", kind).setInt("IdDefCateg", c.No).setText("Nom", c.Nom).setText("Notes", c.Notes);
    });
}

// The rows of one kind of Def_Categ in place of what the vector held; false when a
// row failed the run.
template <class T>
bool readCategoryRows(ImportRun& run, int kind, CL_Vecteur<T>& categories) {
    categories.purge();
    RowReader q(run, "SELECT IdDefCateg, Nom, Notes FROM Def_Categ WHERE IdDefinitions = ?1 ORDER BY IdDefinitions, IdDefCateg");
    q.bindInt(1, kind);
    while (q.next()) {
        auto c = std::make_unique<T>();
        c->No = q.getInt("IdDefCateg");
        c->Nom = q.getText("Nom");
        c->Notes = q.getText("Notes");
        if (run.failed()) return false;
        categories.ins(c.release());
    }
    return true;
}

}  // namespace tarvel::access::dictionary
