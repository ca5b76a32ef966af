#include "exchange/procedure_exchange.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "exchange/procedure_texts.h"
#include "forms/cell_texts.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Formule.h"
#include "model/program_parts.h"

namespace tarvel::exchange {

namespace exchange_file {

constexpr int kYears = 10;
// A set's head count, as the set editor takes it.
constexpr forms::NumberField kHeadCountField = forms::wholeField(0, INT_MAX);
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kSetSeparator = "  ;";

// A name as a text field: a ";" or a line break in it would move the values
// of its line, so they go as "," and a blank (the program reads no name back).
std::string field(std::string text) {
    for (char& c : text) {
        if (c == ';') c = ',';
        else if (c == '\r' || c == '\n') c = ' ';
    }
    return text;
}

std::string setMemberName(const CL_AgriEff& member) {
    return member.Agri ? member.Agri->NomComplet() : member.Nom;
}

// The lines of a set: each member's head counts, then each member's crop areas.
void writeSet(std::string& out, const CL_Ensemble& set) {
    for (const CL_AgriEff* member : set.LesAgriEff) {
        if (!member) continue;
        for (const std::string& text : {setMemberName(*member), set.Nom, std::string("Effectif"), std::string(" "),
                                        std::string("Ensemble")}) {
            out += field(text);
            out += kSetSeparator;
        }
        for (int y = 0; y < kYears; ++y) {
            out += std::to_string(member->N_X[y]);
            out += kSetSeparator;
        }
        out += kLineEnd;
    }
    for (const CL_AgriEff* member : set.LesAgriEff) {
        if (!member || !member->Agri) continue;
        for (const CL_Valeur* line : member->Agri->Assolement) {
            if (!line) continue;
            out += field(member->Agri->NomComplet());
            out += kSetSeparator;
            out += field(line->Atelier ? line->Atelier->Nom : line->Nom);
            out += ';';
            out += field(line->Atelier && line->Atelier->Categorie ? line->Atelier->Categorie->Nom : std::string());
            out += ";Assolement;Production;";
            for (int y = 0; y < kYears; ++y) {
                out += exchangeReal(line->Valeur[y]);
                out += kSetSeparator;
            }
            out += kLineEnd;
        }
    }
}

// One line of the file, cut into its fields at every ";".
struct Line {
    int number = 0;  // from 1, the header being line 1
    std::vector<std::string_view> fields;
};

class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // The next line, or false at the end of the text.
    bool next(Line& line) {
        if (position_ >= text_.size()) return false;
        size_t end = text_.find('\n', position_);
        if (end == std::string_view::npos) end = text_.size();
        std::string_view content = text_.substr(position_, end - position_);
        position_ = end + 1;
        if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
        line.number = ++count_;
        line.fields.clear();
        size_t start = 0;
        for (;;) {
            const size_t semicolon = content.find(';', start);
            line.fields.push_back(content.substr(start, semicolon == std::string_view::npos ? semicolon : semicolon - start));
            if (semicolon == std::string_view::npos) break;
            start = semicolon + 1;
        }
        return true;
    }

private:
    std::string_view text_;
    size_t position_ = 0;
    int count_ = 0;
};

std::string_view trimmed(std::string_view field) {
    const size_t first = field.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return field.substr(first, field.find_last_not_of(" \t") - first + 1);
}

// The ten yearly values of a data line, each read or not.
struct Years {
    float value[kYears] = {};
    bool read[kYears] = {};
};

class ReadBack {
public:
    explicit ReadBack(std::string_view text) : lines_(text) {
        Line header;
        lines_.next(header);
    }

    ReadBackReport report;

    // The next line's years, each a number of `field` (what the windows take there);
    // false (reported) when the file has no more lines.
    bool years(Years& out, const std::string& what, const forms::NumberField& bounds = forms::decimalField()) {
        out = Years{};
        Line line;
        if (!lines_.next(line)) {
            report.problems.push_back(procedureText(procedure_text::kLineMissing,
                                                    {shell::integerArg(++missingLine_), shell::textArg(what)}));
            return false;
        }
        missingLine_ = line.number;
        ++report.linesRead;
        const int present = std::max(0, std::min<int>(kYears, static_cast<int>(line.fields.size()) - 5));
        // A line ends with ";": the empty piece after it is no year.
        int given = 0;
        for (int y = 0; y < present; ++y) {
            const std::string_view field = trimmed(line.fields[5 + y]);
            if (field.empty() && 5 + y == static_cast<int>(line.fields.size()) - 1) break;
            ++given;
            if (number(field, out.value[y])) {
                out.read[y] = within(bounds, line.number, y, field, out.value[y]);
            } else {
                report.problems.push_back(procedureText(
                    procedure_text::kNotNumber,
                    {shell::integerArg(line.number), shell::integerArg(y + 1), shell::textArg("\"" + std::string(field) + "\"")}));
            }
        }
        if (given < kYears)
            report.problems.push_back(procedureText(procedure_text::kFieldsMissing,
                                                    {shell::integerArg(line.number), shell::integerArg(given)}));
        return true;
    }

private:
    // A value beyond what the windows take there (a fraction of a head count, a figure
    // beyond a cell's bounds) is reported and read as nothing.
    bool within(const forms::NumberField& bounds, int line, int y, std::string_view field, float value) {
        const forms::NumberError error = forms::numberError(value, bounds);
        if (error == forms::NumberError::None) return true;
        report.problems.push_back(procedureText(
            procedure_text::kValueRefused, {shell::integerArg(line), shell::integerArg(y + 1),
                                            shell::textArg("\"" + std::string(field) + "\""),
                                            shell::textArg(forms::numberRefusalMessage(error, bounds))}));
        return false;
    }

    static bool number(std::string_view field, float& value) {
        if (!field.empty() && field.front() == '+') field.remove_prefix(1);
        if (field.empty()) return false;
        float v = 0;
        const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
        if (ec != std::errc{} || end != field.data() + field.size() || !std::isfinite(v)) return false;
        value = v;
        return true;
    }

    LineReader lines_;
    int missingLine_ = 1;  // the number of the last line read, for the next missing one
};

std::string describe(const CL_EltProc& elt, const std::string& farm) { return farm + " / " + elt.NomElt; }

// The text of a program that yields the number: its shortest exact spelling.
std::string numberText(float value) {
    if (!std::isfinite(value)) value = 0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec == std::errc{}) return std::string(buffer, result.ptr);
    return exchangeReal(value);
}

void LireFormule(ReadBack& reader, CL_EltProc& elt) {
    Years years;
    if (!reader.years(years, describe(elt, elt.Agri ? elt.Agri->NomComplet() : std::string()))) return;
    for (int y = 0; y < kYears; ++y) {
        if (!years.read[y]) continue;
        auto* program = tarvel::model::numberProgram(years.value[y]).release();
        program->Texte = numberText(years.value[y]);
        if (!elt.Formule->replaceProgram(y, program)) {
            delete program;
            continue;
        }
        elt.Formule->Valeur[y] = years.value[y];
    }
}

void LireLigne(ReadBack& reader, CL_EltProc& elt) {
    Years years;
    if (!reader.years(years, describe(elt, elt.Agri ? elt.Agri->NomComplet() : std::string()))) return;
    for (int y = 0; y < kYears; ++y)
        if (years.read[y]) elt.Valeurs[y] = years.value[y];
}

void LireEnsemble(ReadBack& reader, CL_EltProc& elt) {
    CL_Ensemble& set = *elt.Ensemble;
    for (CL_AgriEff* member : set.LesAgriEff) {
        if (!member) continue;
        Years years;
        if (!reader.years(years, setMemberName(*member) + " / " + set.Nom, kHeadCountField)) continue;
        for (int y = 0; y < kYears; ++y)
            if (years.read[y]) member->N_X[y] = static_cast<int>(years.value[y]);
    }
    for (CL_AgriEff* member : set.LesAgriEff) {
        if (!member || !member->Agri) continue;
        for (CL_Valeur* line : member->Agri->Assolement) {
            if (!line) continue;
            Years years;
            const std::string what = member->Agri->NomComplet() + " / " + (line->Atelier ? line->Atelier->Nom : line->Nom);
            if (!reader.years(years, what)) continue;
            for (int y = 0; y < kYears; ++y)
                if (years.read[y]) line->Valeur[y] = years.value[y];
        }
    }
}

}  // namespace exchange_file

std::string exchangeReal(float value) {
    // The exchange file holds numbers only: a figure that is no number counts 0.
    if (!std::isfinite(value)) value = 0;
    char buffer[64];
    for (int precision = 6; precision <= 9; ++precision) {
        const auto written =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::general, precision);
        float back = 0;
        const auto read = std::from_chars(buffer, written.ptr, back);
        if (precision == 9 || (read.ec == std::errc{} && back == value)) return std::string(buffer, written.ptr);
    }
    return {};
}

std::string exchangeText(const BoundElements& bound) {
    using namespace exchange_file;
    std::string out;
    if (bound.empty()) return out;
    out += "Agri_variante;Nom;Categorie;Famille;Nature;";
    const CL_Agriculteur* first = bound.front()->Agri;
    const int firstYear = first ? first->firstYear() : 0;
    for (int y = 0; y < exchange_file::kYears; ++y) out += std::to_string(firstYear + y) + ";";
    out += kLineEnd;
    for (const auto& elt : bound) {
        if (elt->Ensemble) {
            writeSet(out, *elt->Ensemble);
            continue;
        }
        out += field(elt->Agri ? elt->Agri->NomComplet() : std::string()) + ";";
        for (const std::string* text : {&elt->NomElt, &elt->Categorie, &elt->Famille, &elt->Nature})
            out += field(*text) + ";";
        for (int y = 0; y < exchange_file::kYears; ++y) out += exchangeReal(elt->Valeurs ? elt->Valeurs[y] : 0.0f) + ";";
        out += kLineEnd;
    }
    return out;
}

ReadBackReport LireResultats(const BoundElements& bound, std::string_view text) {
    using namespace exchange_file;
    ReadBack reader(text);
    for (const auto& elt : bound) {
        if (elt->Type == 'E' && elt->Ensemble)
            LireEnsemble(reader, *elt);
        else if (elt->Type == 'F' && elt->Formule)
            LireFormule(reader, *elt);
        else if (elt->Valeurs)
            LireLigne(reader, *elt);
    }
    return std::move(reader.report);
}

}  // namespace tarvel::exchange
