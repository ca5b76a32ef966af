/*
 * Shows and stores the values of variables, whose base differs from year to year, unlike the
 * single base of a quantity line. Each row's farm values are found through its variable, and cell
 * i is scaled by the farm's value i. Storing first runs two checking passes, which can stop with
 * the row concerned, then rebuilds the set's list and writes the percentages.
 */
#include "variation/variable_values.h"

#include <algorithm>

#include "forms/cell_texts.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"

namespace tarvel::variation {

RowValueTexts variableHeadings(std::string_view caption, int firstYear) {
    RowValueTexts headings;
    for (int i = 0; i < kShownValues; ++i) {
        std::string& h = headings[static_cast<size_t>(i)];
        if (caption == kVariableTrendCaption)
            h = "  " + std::to_string(firstYear + i);
        else
            h = std::string("    ") + static_cast<char>('A' + i) + " ";
    }
    return headings;
}

int variableFirstYear(const CL_Agriculteur* farm) { return farm ? farm->firstYear() : 0; }

const CL_Valeur* farmVariableValues(const CL_Agriculteur* farm, const CL_Item* variable) {
    if (!farm || !variable) return nullptr;
    // A linked value line is matched by address, an unlinked one by number; the first match wins.
    for (const CL_Valeur* v : farm->LesVariables)
        if (v && (v->Variable ? v->Variable == variable : v->NoVariable == variable->No)) return v;
    return nullptr;
}

float variableBase(const CL_Agriculteur* farm, const CL_Item* variable) {
    const CL_Valeur* values = farmVariableValues(farm, variable);
    return values ? values->Valeur[0] : 0.0f;
}

std::optional<RowValueTexts> variableValueTexts(const CL_Delta& line, const CL_Valeur* farmValues, int mode,
                                                int decimals) {
    if (mode == kValueMode && !farmValues) return std::nullopt;
    RowValueTexts texts;
    for (int i = 0; i < kShownValues; ++i) {
        const float shown = mode == kValueMode ? farmValues->Valeur[i] * line.Pcent[i] / 100.0f : line.Pcent[i];
        texts[static_cast<size_t>(i)] = forms::Aff(shown, decimals);
    }
    return texts;
}

TrendCell variableValueOfText(std::string_view text, const CL_Valeur* farmValues, int year, int mode) {
    // A missing value line counts as base 0, for which value mode would yield 100 for any number;
    // storeVariableRows therefore stops before reading such a row.
    const float farmValue = farmValues ? farmValues->Valeur[year] : 0.0f;
    return readTrendCell(text, farmValue, mode == kValueMode);
}

VariableStore storeVariableRows(CL_Tendance& set, const std::vector<VariableRow>& rows, int mode,
                                const CL_Agriculteur* farm) {
    VariableStore result;
    // One entry per row, in row order, so the checking and writing loops use the same base for a
    // row.
    std::vector<const CL_Valeur*> farmValues(rows.size(), nullptr);
    for (size_t r = 0; r < rows.size(); ++r) {
        farmValues[r] = farmVariableValues(farm, rows[r].line ? rows[r].line->Item : nullptr);
        const bool toRead = std::any_of(rows[r].kept.begin(), rows[r].kept.end(), [](bool k) { return !k; });
        if (mode == kValueMode && !farmValues[r] && toRead) {
            result.failedRow = static_cast<int>(r);
            return result;
        }
    }
    // A trial reading: it changes no line, so a refusal in the last row leaves the set as it was.
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!rows[r].line) continue;
        for (int i = 0; i < kShownValues; ++i) {
            if (rows[r].kept[static_cast<size_t>(i)]) continue;
            const TrendCell c = variableValueOfText(rows[r].cells[static_cast<size_t>(i)], farmValues[r], i, mode);
            if (c.number.ok()) continue;
            result.refusedRow = static_cast<int>(r);
            result.refusedValue = i;
            result.refusal = forms::numberRefusalMessage(c.number.error, c.field);
            return result;
        }
    }
    CL_Vecteur<CL_Delta>& lines = *set.Lines;
    // Lines that no row keeps go; the kept ones are taken out without being deleted.
    for (int i = 0; i < lines.Nbelt; ++i) {
        CL_Delta* line = lines[i];
        const bool kept = std::any_of(rows.begin(), rows.end(), [&](const VariableRow& row) { return row.line == line; });
        if (!kept) delete line;
        // Every slot is cleared so that vide() meets no pointer, neither to a freed line nor to
        // one that is put back below.
        lines.Elements[i] = nullptr;
    }
    // The next number is not carried over as in storeRows, so numbering restarts.
    lines.vide();
    for (size_t r = 0; r < rows.size(); ++r) {
        CL_Delta* line = rows[r].line;
        // A line named by two rows is stored from the first; later ones are skipped.
        if (!line || lines.indexOf(line) >= 0) continue;
        // The trial reading accepted these cells, so percent is used without another test. In
        // value mode with a farm value of 200, a typed 250 stores 125.
        for (int i = 0; i < kShownValues; ++i)
            if (!rows[r].kept[static_cast<size_t>(i)])
                line->Pcent[i] = variableValueOfText(rows[r].cells[static_cast<size_t>(i)], farmValues[r], i, mode).percent;
        lines.insNouveau(line);
    }
    result.stored = true;
    return result;
}

}  // namespace tarvel::variation
