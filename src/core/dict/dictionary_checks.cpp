#include "dict/dictionary_checks.h"

#include <algorithm>
#include <sstream>

#include "common/text.h"
#include "forms/cell_texts.h"
#include "common/safe_format.h"

namespace tarvel::dict {

namespace {

bool blank(const std::string& s) { return forms::isBlankText(s); }

std::string withRow(const std::string& format, int row) {
    return shell::formatTableText(format, {shell::integerArg(row)});
}

// A ratio "holds exactly 1" when its text reads as the number 1.
bool isOne(const std::string& cell) {
    const forms::CellNumber n = forms::readCellNumber(cell, kUnitRatioField);
    return n.ok() && n.value == 1.0;
}

constexpr size_t kUnitNameWidth = 6;

// The cells laid out in columns of these widths (6 where none is given), one blank between.
std::string pickerColumns(const std::vector<std::string>& cells, const std::vector<size_t>& widths) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += ' ';
        std::string cell = cells[i];
        cell.resize(std::max(i < widths.size() ? widths[i] : kUnitNameWidth, cell.size()), ' ');
        line += cell;
    }
    return line;
}

}  // namespace

bool marksCurrency(const std::string& cell) {
    const std::string t = text::trimmed(cell);
    return !t.empty() && (t[0] == 'O' || t[0] == 'o');
}

std::vector<std::string> checkUnitSystems(const std::vector<UnitSystemRow>& rows, const TextLookup& text) {
    std::vector<std::string> lines;
    int currencies = 0;
    for (const auto& r : rows) {
        auto add = [&](const char* key) { lines.push_back(withRow(text(key), r.row)); };
        if (blank(r.activityUnit)) add("L_PasUniteAtelier");
        if (blank(r.farmUnit)) add("L_PasUniteEntreprise");
        if (blank(r.regionUnit)) add("L_Pas_UniteRegion");
        auto ratio = [&](const std::string& cell, const char* missing, const char* zero) {
            if (blank(cell)) return add(missing);
            const forms::CellNumber n = forms::readCellNumber(cell, kUnitRatioField);
            if (!n.ok())
                lines.push_back(std::to_string(r.row) + "  " + text::trimmed(cell) + "  " +
                                forms::numberRefusalMessage(n.error, kUnitRatioField));
            else if (static_cast<float>(n.value) == 0.0f)
                add(zero);
        };
        ratio(r.ratio21, "L_PasRatio21", "L_Ratio21Nul");
        ratio(r.ratio32, "L_PasRatio31", "L_Ratio31Nul");
        if (marksCurrency(r.currency)) ++currencies;
        const std::string a = text::trimmed(r.activityUnit), f = text::trimmed(r.farmUnit), g = text::trimmed(r.regionUnit);
        if (f == a && !isOne(r.ratio21)) lines.push_back(withRow(text("L_Ratio21Pas1"), r.row));
        if (g == f && !isOne(r.ratio32)) lines.push_back(withRow(text("L_Ratio32Pas1"), r.row));
    }
    if (currencies == 0) lines.push_back(text("L_PasMonnaie"));
    if (currencies > 1) lines.push_back(text("L_PlusMonnaie"));
    return lines;
}

std::vector<std::string> checkVatRates(const std::vector<VatRow>& rows, bool hasDefault, bool hasFixedAsset,
                                       const TextLookup& text) {
    std::vector<std::string> lines;
    auto rowLine = [&](const char* key, int row) {
        return text(key) + "  " + std::to_string(row) + " ";
    };
    for (const auto& r : rows) {
        if (blank(r.name)) lines.push_back(rowLine("LC_PasNom", r.row));
        if (blank(r.rate)) {
            lines.push_back(rowLine("LC_PasTaux", r.row));
        } else if (const forms::CellNumber n = forms::readCellNumber(r.rate, kVatRateField); !n.ok()) {
            lines.push_back(std::to_string(r.row) + "  " + text::trimmed(r.rate) + "  " +
                            forms::numberRefusalMessage(n.error, kVatRateField));
        }
    }
    if (!hasDefault) lines.push_back(text("LC_PasTvaDefaut") + " ");
    if (!hasFixedAsset) lines.push_back(text("LC_PasTvaImmo") + " ");
    return lines;
}

std::string unitSystemPickerLine(const std::string& activityUnit, const std::string& farmUnit,
                                 const std::string& regionUnit, const UnitPickerColumns& columns) {
    std::vector<std::string> names{activityUnit, farmUnit, regionUnit};
    for (std::string& n : names) n = n.substr(0, kUnitNameWidth);
    return pickerColumns(names, columns.widths);
}

UnitPickerColumns unitPickerColumns(const std::string& caption) {
    UnitPickerColumns c;
    std::istringstream words(caption);
    for (std::string w; words >> w;) c.headings.push_back(w);
    if (c.headings.size() != 3) {
        c.headings = {text::trimmed(caption)};
        return c;
    }
    for (const std::string& h : c.headings) c.widths.push_back(std::max(kUnitNameWidth, h.size()));
    return c;
}

std::string unitPickerHeading(const UnitPickerColumns& columns) {
    return pickerColumns(columns.headings, columns.widths);
}

}  // namespace tarvel::dict
