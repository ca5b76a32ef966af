#pragma once

#include <string>
#include <string_view>
#include <variant>

// What the results window produces for one entry of its list of outputs on the
// device checked: decided here, without the window, so that the whole table can be
// read and tested as data; the window then carries the action out.
namespace tarvel::output {

// The device buttons of the results window; one is checked at a time.
enum class OutputDevice {
    PrintPreview,  // RBQR
    Spreadsheet,   // RBExcel
    Screen,        // RBEcran
    LongDuration,  // RBLongueDuree, "+ 10 Ans"
};

// The entries of the list of outputs, in list order.
enum class OutputEntry {
    Synthese = 0,
    RecettesDepenses,
    RecDepGrandsPostes,
    Quantites,
    Ceg,
    Bilan,
    Prive,
    Marges,
    Externalites,
    EtatDeSortie,
    Finance,
    Immobilisation,
    Tva,
    Surface,
    ComptaPerenne,
    LesStocks,
    RecapitulatifLT,
    RecapImmo,
    EmploiDe,
};
inline constexpr int kOutputEntries = 19;

// The farm result tables the spreadsheet writer has, by its operation names.
enum class SpreadsheetTable {
    EcrireSynthese,
    EcrireRecDep,
    EcrireRecDepGP,
    EcrireQuantites,
    EcrireCompteResultat,
    EcrireBilan,
    EcrireSoldePrive,
    EcrireExternalites,
    EcritTableurFinances,
    EcritTableurImmo,
    EcrireTva,
};

// The windows an output opens whatever the device.
enum class ResultsWindow {
    MarginPicker,       // the activities' margins
    OutputStatePicker,  // prints the state chosen, or writes it when the device is the spreadsheet
    CropAllocation,     // the farm's areas
    Stocks,             // the farm's stocks
    ItemUse,            // where each item is used, computed when shown
};

// ----- the actions
struct NoOutput {
    bool operator==(const NoOutput&) const = default;
};
struct PrintStatement {  // the printed statement of that output number
    int number = 0;
    bool operator==(const PrintStatement&) const = default;
};
struct PrintQuantities {  // the quantity printout: 122 quantities, 21 externalities
    int number = 0;
    bool operator==(const PrintQuantities&) const = default;
};
struct ShowTextReport {  // the yearly cash synthesis in the fixed-column text window
    bool operator==(const ShowTextReport&) const = default;
};
struct ShowLongDuration {  // the long-duration table of that output number
    int number = 0;
    bool operator==(const ShowLongDuration&) const = default;
};
struct WriteSpreadsheet {
    SpreadsheetTable table{};
    bool operator==(const WriteSpreadsheet&) const = default;
};
struct OpenWindow {
    ResultsWindow window{};
    bool operator==(const OpenWindow&) const = default;
};
struct ShowMessage {  // a message text of the results window, nothing produced
    std::string_view section;
    std::string_view key;
    bool operator==(const ShowMessage&) const = default;

    // The text in the language in use; in French without tables.
    std::string text() const;
};

using OutputAction = std::variant<NoOutput, PrintStatement, PrintQuantities, ShowTextReport, ShowLongDuration,
                                  WriteSpreadsheet, OpenWindow, ShowMessage>;

// The message of the perennial accounts on the spreadsheet device: they have no table.
inline constexpr std::string_view kResultsMessageSection = "ResultatFrm";
inline constexpr std::string_view kNoPerennialTableKey = "L_PerenneAFaire";

// ChoixSortie: what the entry gives on the device. The long-duration table needs the
// farm's long-duration series: without one, that device gives nothing. An entry
// outside the list gives nothing.
OutputAction ChoixSortie(int entry, OutputDevice device, bool hasLongDurationSeries);

}  // namespace tarvel::output
