#include "farm/type_palette_editor.h"

#include <algorithm>
#include <cctype>

#include "farm/farm_grid.h"
#include "grid_model.h"

namespace tarvel::ui {

namespace section = tarvel::farm::section;

std::optional<TypePalette> paletteOfSection(int s) {
    switch (s) {
    case section::LongLoans: return TypePalette::LongLoan;
    case section::ShortLoans: return TypePalette::ShortLoan;
    case section::Placements: return TypePalette::Placement;
    case section::Assets: return TypePalette::Depreciation;
    default: return std::nullopt;
    }
}

int sectionOfPalette(TypePalette kind) {
    switch (kind) {
    case TypePalette::LongLoan: return section::LongLoans;
    case TypePalette::ShortLoan: return section::ShortLoans;
    case TypePalette::Placement: return section::Placements;
    case TypePalette::Depreciation: return section::Assets;
    }
    return section::None;
}

TypePaletteEditor::TypePaletteEditor(TypePalette kind) : kind_(kind) {
    switch (kind) {
    case TypePalette::LongLoan: groups = {{"CVD"}, {"ASTM"}, {"EP"}}; break;
    case TypePalette::ShortLoan: groups = {{"NP"}, {"EP"}}; break;
    case TypePalette::Placement: groups = {{"AF"}, {"EP"}}; break;
    case TypePalette::Depreciation: groups = {{"DLN"}}; break;
    }
}

std::vector<std::pair<int, std::string>> TypePaletteEditor::cellsToWrite() const {
    switch (kind_) {
    case TypePalette::LongLoan: {
        const char repayment = groups[0].letter();
        // A deferred loan is repaid yearly.
        const char frequency = repayment == 'D' ? 'A' : groups[1].letter();
        return {{8, std::string{repayment, frequency}}, {11, std::string(1, groups[2].letter())}};
    }
    case TypePalette::ShortLoan:
    case TypePalette::Placement:
        return {{5, std::string(1, groups[0].letter())}, {8, std::string(1, groups[1].letter())}};
    case TypePalette::Depreciation: return {{5, std::string(1, groups[0].letter())}};
    }
    return {};
}

bool TypePaletteEditor::BtBnOkClick() { return grid && BtBnOkClick(grid->Row()); }

bool TypePaletteEditor::BtBnOkClick(int row) {
    if (!grid || grid->Tag() != sectionOfPalette(kind_)) return false;
    if (row < grid->FixedRows() || row >= grid->RowCount()) return false;
    // A placement row takes its letters before its name; the others need a name.
    const bool needsName = kind_ != TypePalette::Placement;
    if (needsName && grid->Cells(2, row).find_first_not_of(' ') == std::string::npos) return false;
    if (showModified) showModified();
    for (const auto& [col, text] : cellsToWrite()) grid->setCell(col, row, text);
    return true;
}

bool TypePaletteEditor::readRow(int row) {
    if (!grid || grid->Tag() != sectionOfPalette(kind_) || row < grid->FixedRows() || row >= grid->RowCount())
        return false;
    // Which letter of which cell each group shows, in the order of cellsToWrite.
    struct Source {
        int col;
        size_t at;
    };
    std::vector<Source> sources;
    switch (kind_) {
    case TypePalette::LongLoan: sources = {{8, 0}, {8, 1}, {11, 0}}; break;
    case TypePalette::ShortLoan:
    case TypePalette::Placement: sources = {{5, 0}, {8, 0}}; break;
    case TypePalette::Depreciation: sources = {{5, 0}}; break;
    }
    bool changed = false;
    for (size_t g = 0; g < groups.size() && g < sources.size(); ++g) {
        const std::string text = grid->Cells(sources[g].col, row);
        const size_t first = text.find_first_not_of(' ');
        if (first == std::string::npos || first + sources[g].at >= text.size()) continue;
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[first + sources[g].at])));
        const size_t index = groups[g].letters.find(letter);
        if (index == std::string::npos || static_cast<int>(index) == groups[g].index) continue;
        groups[g].index = static_cast<int>(index);
        changed = true;
    }
    return changed;
}

bool paletteWritesColumn(TypePalette kind, int col) {
    for (const auto& [written, text] : TypePaletteEditor(kind).cellsToWrite())
        if (written == col) return true;
    return false;
}

}  // namespace tarvel::ui
