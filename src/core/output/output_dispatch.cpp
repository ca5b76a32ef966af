#include "output/output_dispatch.h"

#include "common/CL_Trad.h"

namespace tarvel::output {

namespace {

using D = OutputDevice;
using E = OutputEntry;
using S = SpreadsheetTable;

// Most entries: the spreadsheet table on the spreadsheet device, else the long-duration
// table when the entry has one and that device is checked, else what prints.
OutputAction tableElse(OutputDevice device, SpreadsheetTable table, OutputAction printed, int longDuration,
                       bool hasSeries) {
    if (device == D::Spreadsheet) return WriteSpreadsheet{table};
    if (device == D::LongDuration && longDuration != 0) {
        if (!hasSeries) return NoOutput{};
        return ShowLongDuration{longDuration};
    }
    return printed;
}

}  // namespace

std::string ShowMessage::text() const {
    if (section == kResultsMessageSection && key == kNoPerennialTableKey)
        return messageOr(section, key, "Perenne à faire");
    return messageOrKey(section, key);
}

OutputAction ChoixSortie(int entry, OutputDevice device, bool hasLongDurationSeries) {
    if (entry < 0 || entry >= kOutputEntries) return NoOutput{};
    const bool series = hasLongDurationSeries;
    switch (static_cast<OutputEntry>(entry)) {
        case E::Synthese:
            if (device == D::Spreadsheet) return WriteSpreadsheet{S::EcrireSynthese};
            if (device == D::LongDuration) return NoOutput{};
            return PrintStatement{54};
        case E::RecettesDepenses:
            if (device == D::Screen) return ShowTextReport{};
            return tableElse(device, S::EcrireRecDep, PrintStatement{121}, 121, series);
        case E::RecDepGrandsPostes:
            switch (device) {
                case D::Screen: return ShowTextReport{};
                case D::PrintPreview: return PrintStatement{52};
                case D::Spreadsheet: return WriteSpreadsheet{S::EcrireRecDepGP};
                case D::LongDuration: return NoOutput{};
            }
            return NoOutput{};
        case E::Quantites: return tableElse(device, S::EcrireQuantites, PrintQuantities{122}, 122, series);
        case E::Ceg: return tableElse(device, S::EcrireCompteResultat, PrintStatement{50}, 50, series);
        case E::Bilan: return tableElse(device, S::EcrireBilan, PrintStatement{51}, 0, series);
        case E::Prive: return tableElse(device, S::EcrireSoldePrive, PrintStatement{53}, 0, series);
        case E::Marges: return OpenWindow{ResultsWindow::MarginPicker};
        case E::Externalites: return tableElse(device, S::EcrireExternalites, PrintQuantities{21}, 0, series);
        case E::EtatDeSortie: return OpenWindow{ResultsWindow::OutputStatePicker};
        case E::Finance: return tableElse(device, S::EcritTableurFinances, PrintStatement{140}, 0, series);
        case E::Immobilisation: return tableElse(device, S::EcritTableurImmo, PrintStatement{141}, 0, series);
        case E::Tva: return tableElse(device, S::EcrireTva, PrintStatement{118}, 0, series);
        case E::Surface: return OpenWindow{ResultsWindow::CropAllocation};
        case E::ComptaPerenne:
            if (device == D::Spreadsheet) return ShowMessage{kResultsMessageSection, kNoPerennialTableKey};
            return PrintStatement{16};
        case E::LesStocks: return OpenWindow{ResultsWindow::Stocks};
        case E::RecapitulatifLT: return PrintStatement{146};
        case E::RecapImmo: return PrintStatement{150};
        case E::EmploiDe: return OpenWindow{ResultsWindow::ItemUse};
    }
    return NoOutput{};
}

}  // namespace tarvel::output
