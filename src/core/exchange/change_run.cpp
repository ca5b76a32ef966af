#include "exchange/change_run.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>

#include "calc/CL_Compil.h"
#include "common/CL_Trad.h"
#include "common/entered_name.h"
#include "common/numbers.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "exchange/change_lines.h"
#include "farm/depreciation.h"
#include "farm/farm_checks.h"
#include "farm/farm_creation.h"
#include "farm/schedule_dates.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "model/program_parts.h"
#include "variation/trend_grid.h"

namespace tarvel::exchange {

namespace {

using Fields = std::vector<std::string_view>;

constexpr int kYears = 10;
constexpr int kSmallEquipmentYears = 10;
// Areas, head-counts, prices and purchase values: 0 or more, finite as floats.
constexpr forms::NumberField kAmountField = forms::decimalField(0);
// Months, years, durations of the asset and planting lines: whole numbers.
constexpr forms::NumberField kWholeField = forms::wholeField();
// A farm's first year: what the calculation takes.
constexpr forms::NumberField kYearField = forms::wholeField(1000, 9999);
// The dates and the depreciation of an asset line, as the farm window takes them.
constexpr forms::NumberField kMonthField = forms::wholeField(1, 12);
constexpr forms::NumberField kDateYearField = forms::wholeField(forms::kFirstDateYear, forms::kLastDateYear);
constexpr forms::NumberField kDepreciationField = forms::wholeField(0, farm::kLongestDepreciation);
// The years of a planting, as the farm window takes them (four digits at most).
constexpr forms::NumberField kPlantingYearField = forms::wholeField(farm::kFirstPlantingYear, 9999);
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string_view fieldAt(const Fields& fields, std::size_t i) { return i < fields.size() ? fields[i] : std::string_view{}; }

bool sameWord(std::string_view field, const std::string& keyword) { return text::equalsIgnoringAsciiCase(field, keyword); }

bool startsWith(std::string_view line, std::string_view start) { return line.substr(0, start.size()) == start; }

bool isCommentLine(std::string_view line) { return startsWith(line, "//") || startsWith(line, ";;"); }

bool inCategory(const CL_Categorie* category, std::string_view name) { return category && category->Nom == name; }

// The element of the vector with that name whose category has that name.
template <class T>
T* findInCategory(const CL_Vecteur<T>& vector, std::string_view name, std::string_view categoryName) {
    for (T* e : vector)
        if (e && e->Nom == name && inCategory(e->Categorie, categoryName)) return e;
    return nullptr;
}

// A value as the program of a yearly item spells it: eight significant digits,
// two decimals, thousands grouped by a blank.
std::string programText(float value) {
    char buffer[64];
    double rounded = value;
    auto eight = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::general, 8);
    if (eight.ec == std::errc{}) std::from_chars(buffer, eight.ptr, rounded);
    auto fixed = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 2);
    std::string plain(buffer, fixed.ec == std::errc{} ? fixed.ptr : buffer);
    std::size_t digitsStart = !plain.empty() && plain[0] == '-' ? 1 : 0;
    std::size_t point = plain.find('.');
    if (point == std::string::npos) point = plain.size();
    std::string grouped = plain.substr(0, digitsStart);
    for (std::size_t i = digitsStart; i < point; ++i) {
        if (i > digitsStart && (point - i) % 3 == 0) grouped += ' ';
        grouped += plain[i];
    }
    return grouped + plain.substr(point);
}

}  // namespace

struct ChangeRun::DeltaTarget {
    CL_Tendance* set = nullptr;
    bool charges = false;          // lines of charges, else of products
    CL_Vecteur<CL_Item>* items = nullptr;  // price blocks: where the items are
};

ChangeRun::ChangeRun(DataSet& data) : data_(data) {}

std::string ChangeRun::LireIdent(const std::filesystem::path& table, int languageIndex) {
    std::ifstream in(table, std::ios::binary);
    const bool opened = in.is_open();
    keywords = keywordsFrom(opened ? readKeywordTable(in, languageIndex) : KeywordTable{});
    std::string message = keywords.missingMessage();
    if (!opened) message = changeFileUnreadableText() + text::pathForMessage(table.string()) + "\n" + message;
    return message;
}

std::string ChangeRun::separatorRefusal(char csv, char decimal) {
    if (csv == ',' && decimal == ',') return separatorsClashText();
    return {};
}

void ChangeRun::reset() {
    lineNumber = 0;
    errorFlag = 0;
    errorLines.clear();
    resultsKind.clear();
    resultsStatement.clear();
    currentFarm_ = nullptr;
    notices_.clear();
    farmsMade_ = 0;
}

ChangeOutcome ChangeRun::LireCsv(const std::filesystem::path& file) {
    ChangeOutcome outcome;
    outcome.refusal = separatorRefusal(csvSeparator, decimalSeparator);
    if (!outcome.refusal.empty()) return outcome;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        outcome.refusal = changeFileUnreadableText() + text::pathForMessage(file.string());
        return outcome;
    }
    return LireCsv(in);
}

ChangeOutcome ChangeRun::LireCsv(std::istream& in) {
    ChangeOutcome outcome;
    outcome.refusal = separatorRefusal(csvSeparator, decimalSeparator);
    if (!outcome.refusal.empty()) return outcome;
    currentFarm_ = nullptr;
    notices_.clear();
    farmsMade_ = 0;
    in_ = &in;
    run();
    in_ = nullptr;
    // The farms made belong to the data set: the run keeps no hold on them.
    currentFarm_ = nullptr;
    // Rows were added, and some lists emptied and made anew, in farms a window may
    // show: such a window must read them again.
    ++data_.Generation;
    outcome.applied = true;
    outcome.linesRead = lineNumber;
    outcome.farmsMade = farmsMade_;
    outcome.errorLines = errorLines;
    outcome.notices = notices_;
    return outcome;
}

void ChangeRun::AjouteErreur(std::string_view message) {
    errorLines.push_back(std::to_string(lineNumber) + "  " + std::string(message));
    errorFlag = 1;
}

int ChangeRun::LireValeurs(float* values, std::string_view text, int count, const forms::NumberField& field) {
    std::vector<float> read(values, values + std::max(count, 0));
    std::vector<RefusedValue> refused;
    const int given = readValueList(read.data(), text, count, csvSeparator, decimalSeparator, field, refused);
    for (const RefusedValue& r : refused) refuseValue(r.text, r.number.error, field);
    if (!refused.empty()) return -1;
    std::copy(read.begin(), read.end(), values);
    return given;
}

void ChangeRun::refuseValue(std::string_view text, forms::NumberError error, const forms::NumberField& field) {
    AjouteErreur(std::string(text) + "  " + forms::numberRefusalMessage(error, field));
}

std::optional<std::string> ChangeRun::checkedName(std::string_view typed) {
    const names::EnteredName checked = names::checkName(typed);
    if (checked.ok()) return checked.name;
    AjouteErreur(shownValue(typed) + "  " + names::nameRefusal(checked));
    return std::nullopt;
}

void ChangeRun::refuseAsTheFarmWindow(std::string_view key, std::string_view french) {
    AjouteErreur(shell::formatTableText(messageOr(farm::kWindowTexts, key, french), {shell::integerArg(lineNumber)}));
}

std::optional<double> ChangeRun::readField(std::string_view text, const forms::NumberField& field, bool emptyIsNone) {
    if (emptyIsNone && text::trimmed(text).empty()) return std::nullopt;
    const forms::CellNumber n = readChangeValue(text, decimalSeparator, field);
    if (n.ok()) return n.value;
    refuseValue(shownValue(text), n.error, field);
    return std::nullopt;
}

void ChangeRun::CreeProgs(CL_Formule& formula) const {
    CL_Compil& compiler = data_.Compilateur ? *data_.Compilateur : attachCompiler(data_);
    // Numbers only: nothing worth a diagnostic file.
    std::string diagnostic = std::exchange(compiler.DiagnosticPath, std::string());
    CL_Prog* previous = nullptr;
    for (int y = 0; y < kYears; ++y) {
        if (previous && formula.Valeur[y] == formula.Valeur[y - 1]) {
            formula.replaceProgram(y, previous);
            continue;
        }
        std::string text = programText(formula.Valeur[y]);
        CL_Prog* program = compiler.takeProgram(text);
        if (!program) {
            program = tarvel::model::numberProgram(formula.Valeur[y]).release();
            program->Texte = text;
        }
        formula.replaceProgram(y, program);
        previous = program;
    }
    compiler.DiagnosticPath = std::move(diagnostic);
}

ResultsChoice ChangeRun::resultsChoice(bool hasFarm) const {
    ResultsChoice choice;
    if (!hasFarm) return choice;
    if (!sameWord(resultsKind, keywords[ChangeKey::L_Standard])) {
        choice.kind = ResultsChoice::Kind::ResultsWindow;
        choice.comparisonNotice = resultsKind == keywords[ChangeKey::L_Comparaison];
        return choice;
    }
    struct Printout {
        ChangeKey key;
        int statement;
    };
    static constexpr Printout kPrintouts[] = {
        {ChangeKey::L_Synthese, 54}, {ChangeKey::L_RecDepense, 121}, {ChangeKey::L_RecDepGP, 52},
        {ChangeKey::L_Quantite, 122}, {ChangeKey::L_CEG, 50},        {ChangeKey::L_Bilan, 51},
    };
    choice.kind = ResultsChoice::Kind::NoPrint;
    for (const Printout& p : kPrintouts) {
        if (!sameWord(resultsStatement, keywords[p.key])) continue;
        choice.kind = p.key == ChangeKey::L_Quantite ? ResultsChoice::Kind::Quantities : ResultsChoice::Kind::Statement;
        choice.statement = p.statement;
        break;
    }
    return choice;
}

// ---- reading

bool ChangeRun::readLine(std::string& line) {
    if (!in_ || !readTextLine(*in_, line)) return false;
    ++lineNumber;
    if (lineNumber == 1 && startsWith(line, kUtf8Mark)) line.erase(0, kUtf8Mark.size());
    // A line saved as UTF-8 (a Windows-1252 name with an accent is never valid
    // UTF-8): its names are taken in the model's code page.
    if (std::any_of(line.begin(), line.end(), [](char c) { return text::byteOf(c) >= 0x80; })) {
        text::Cp1252Result converted = text::utf8ToCp1252(line);
        if (converted.ok) line = std::move(converted.text);
    }
    return true;
}

void ChangeRun::skipSection() {
    std::string line;
    while (readLine(line))
        if (!hasField(splitNames(line))) return;
}

void ChangeRun::run() {
    using K = ChangeKey;
    std::string line;
    while (readLine(line)) {
        if (isCommentLine(line)) continue;
        const Fields fields = splitNames(line);
        if (!hasField(fields)) continue;
        const std::string first = text::trimmed(fields[0]);
        auto is = [&](K key) { return sameWord(first, keywords[key]); };
        if (is(K::L_Agriculteur)) {
            LireAgriculteur(fields);
            continue;
        }
        if (is(K::L_Delta)) {
            LireDelta(fields);
            continue;
        }
        static constexpr K kSections[] = {K::L_Assolement, K::L_Animaux,  K::L_Perenne,  K::L_Variable,
                                          K::L_ChStruct,   K::L_DepDiv,   K::L_RecDiv,   K::L_DepPriv,
                                          K::L_RecPriv,    K::L_Immo,     K::L_Materiel, K::L_PetitMateriel,
                                          K::L_Finance};
        auto section = std::find_if(std::begin(kSections), std::end(kSections), is);
        if (section != std::end(kSections)) {
            readSection(*section);
            continue;
        }
        if (is(K::L_Resultat)) {
            LireResultat(fields);
            continue;
        }
        AjouteErreur(first + "  " + unknownText());
    }
}

void ChangeRun::readSection(ChangeKey section) {
    using K = ChangeKey;
    // Lines for no farm would be lost without a word.
    if (!currentFarm_) {
        AjouteErreur(std::string(keywords[section]) + "  " + noFarmText());
        skipSection();
        return;
    }
    switch (section) {
        case K::L_Assolement: LireAssolement(15); break;
        case K::L_Animaux: LireAssolement(14); break;
        case K::L_Perenne: LirePerenne(); break;
        case K::L_Variable: LireVariable(); break;
        case K::L_Immo: LireImmoGlobal(); break;
        case K::L_Finance: LireFinanceGlobal(); break;
        case K::L_Materiel: LireMateriel(); break;
        case K::L_PetitMateriel: LirePetitMateriel(); break;
        default: LireFormule(section); break;
    }
}

// The next line of a section, until an empty line (or one of separators only)
// or the end of the file. `skipComments`: lines beginning with "//" or ";;" are passed over.
bool ChangeRun::nextSectionLine(std::string& line, Fields& fields, bool skipComments) {
    endedAtEmptyLine_ = false;
    while (readLine(line)) {
        fields = splitNames(line);
        if (!hasField(fields)) {
            endedAtEmptyLine_ = true;
            return false;
        }
        if (skipComments && isCommentLine(line)) continue;
        return true;
    }
    return false;
}

bool ChangeRun::nextDataLine(std::string& line, Fields& fields, bool skipComments) {
    while (nextSectionLine(line, fields, skipComments))
        if (!isHeaderLine(fields[0])) return true;
    return false;
}

bool ChangeRun::isHeaderLine(std::string_view firstField) const {
    return sameWord(firstField, keywords[ChangeKey::L_Nom]);
}

void ChangeRun::LireAgriculteur(const Fields& fields) {
    // An empty year field keeps the farm's own first year; so does one that is no
    // year the calculation takes ("-", "+" too), with its error line.
    const std::optional<double> year = readField(fieldAt(fields, 2), kYearField, true);
    // A name the farm list would refuse makes no farm: the lines of its sections then
    // belong to none and say so, rather than fill the farm before.
    const std::optional<std::string> name = checkedName(fieldAt(fields, 1));
    currentFarm_ = nullptr;
    if (!name) return;
    CL_Agriculteur& farm = farm::createFarm(*name, data_);
    if (year) farm.DefSim->An_0 = static_cast<int>(*year);
    if (data_.V_Agriculteur.Nbelt == 1) data_.AgriEnCours = &farm;
    currentFarm_ = &farm;
    ++farmsMade_;
}

void ChangeRun::LireDelta(const Fields& fields) {
    using K = ChangeKey;
    const std::string kind = text::trimmed(fieldAt(fields, 1));
    const std::string family = text::trimmed(fieldAt(fields, 2));
    const std::string type = text::trimmed(fieldAt(fields, 3));
    const std::string name = text::trimmed(fieldAt(fields, 4));
    const bool price = sameWord(kind, keywords[K::L_Prix]);
    const bool quantity = !price && sameWord(kind, keywords[K::L_Quantite]);
    const bool products = sameWord(family, keywords[K::L_Produit]);
    const bool charges = !products && sameWord(family, keywords[K::L_Charge]);
    const bool trend = sameWord(type, keywords[K::L_Tendance]);
    const bool scenario = !trend && sameWord(type, keywords[K::L_Scenario]);
    // A head naming none of these does nothing: its lines come to the main loop.
    if (!(price || quantity) || !(products || charges) || !(trend || scenario)) return;
    // A set name the variation managers would refuse: the block is read and changes nothing.
    if (!checkedName(fieldAt(fields, 4))) {
        skipSection();
        return;
    }

    using SetVector = CL_Vecteur<CL_Tendance> DataSet::*;
    SetVector vector = nullptr;
    if (price && products) vector = trend ? &DataSet::V_TendPrixProd : &DataSet::V_ScenPrixProd;
    if (price && charges) vector = trend ? &DataSet::V_TendPrixCharge : &DataSet::V_ScenPrixCharge;
    if (quantity && products) vector = trend ? &DataSet::V_TendQProd : &DataSet::V_ScenQProd;
    if (quantity && charges) vector = trend ? &DataSet::V_TendQCharge : &DataSet::V_ScenQCharge;
    CL_Vecteur<CL_Tendance>& sets = data_.*vector;

    DeltaTarget target;
    target.set = sets.trouveNom(name);
    if (!target.set) {
        auto* made = new CL_Tendance;
        made->Nom = name;
        sets.insNouveau(made);
        target.set = made;
    }
    target.charges = charges;
    target.items = charges ? &data_.V_Charge : &data_.V_Produit;

    std::string header;
    if (!readLine(header)) return;
    if (LireDeltaLignes(target, price)) {
        if (currentFarm_) currentFarm_->DefSim->TypeAlea = 1;
        if (std::find(notices_.begin(), notices_.end(), reviewSetText()) == notices_.end())
            notices_.push_back(reviewSetText());
    }
}

// Reads the base and ten yearly values after the two names of a block line
// into the line's yearly percentages; years the line does not give are kept.
void ChangeRun::readPercentages(CL_Delta& line, std::string_view text) {
    float values[kYears + 1] = {};
    const int read = LireValeurs(values, text, kYears + 1, kAmountField);
    if (read <= 0) return;
    const float base = values[0] == 0 ? 1.0f : values[0];
    // Each value must give a percentage a trend cell takes, finite as a float.
    const forms::NumberField percent = variation::trendCellField(base, true);
    bool fits = true;
    for (int y = 0; y + 1 < read; ++y) {
        if (values[y + 1] >= percent.min && values[y + 1] <= percent.max) continue;
        refuseValue(numbers::formatNumber(values[y + 1], 2), forms::NumberError::OutOfRange, percent);
        fits = false;
    }
    if (!fits) return;
    for (int y = 0; y + 1 < read; ++y) line.Pcent[y] = values[y + 1] * 100.0f / base;
}

// Checks the two names of a block line; false (with the error line) when the
// line stops after the first.
bool ChangeRun::blockLineComplete(const Fields& fields) {
    if (fields.size() >= 3 || (fields.size() == 2 && !text::trimmed(fields[1]).empty())) return true;
    AjouteErreur(incompleteLineText());
    return false;
}

// The lines of a delta block, each naming an element and its category (prices) or
// its activity (quantities): the set's line for the two takes the percentages.
bool ChangeRun::LireDeltaLignes(const DeltaTarget& target, bool price) {
    std::string line;
    Fields fields;
    while (nextDataLine(line, fields, !price)) {
        const std::string_view item = fields[0];
        if (!blockLineComplete(fields)) continue;
        CL_Delta* delta = price ? priceDelta(target, item, fields[1]) : quantityDelta(target, item, fields[1]);
        CL_Delta scratch;  // names that match nothing: their bad values told too
        readPercentages(delta ? *delta : scratch, textAfterNames(line, 2));
    }
    return endedAtEmptyLine_;
}

// The set's line of the item of that category, made when it has none; null, with
// the error line, when the dictionary has no such item.
CL_Delta* ChangeRun::priceDelta(const DeltaTarget& target, std::string_view item, std::string_view category) {
    for (CL_Delta* d : *target.set->Lines)
        if (d && d->Item && d->Item->Nom == item && inCategory(d->Item->Categorie, category)) return d;
    CL_Item* found = findInCategory(*target.items, item, category);
    if (!found) {
        AjouteErreur(unknownDeltaText());
        return nullptr;
    }
    auto* delta = new CL_Delta;
    delta->Item = found;
    delta->NoItem = found->No;
    delta->Nature = 0;
    target.set->Lines->insNouveau(delta);
    return delta;
}

// The set's line of the item in that activity (a crop or an animal activity using
// it as a product or charge), made when it has none; null, with the error line,
// when no activity of that name uses the item.
CL_Delta* ChangeRun::quantityDelta(const DeltaTarget& target, std::string_view item, std::string_view activity) {
    for (CL_Delta* d : *target.set->Lines)
        if (d && d->Item && d->Item->Nom == item && d->Atelier && d->Atelier->Nom == activity) return d;
    for (CL_Vecteur<CL_Atelier>* activities : {&data_.V_Culture, &data_.V_Animaux}) {
        for (CL_Atelier* owner : *activities) {
            if (!owner || owner->Nom != activity) continue;
            for (CL_ItemParAtelier* used : target.charges ? owner->V_Charge : owner->V_Produit) {
                if (!used || !used->Item || used->Item->Nom != item) continue;
                auto* delta = new CL_Delta;
                delta->Atelier = owner;
                delta->NoAtelier = owner->No;
                delta->Item = used->Item;
                delta->NoItem = used->Item->No;
                delta->Nature = owner->Nature;
                target.set->Lines->insNouveau(delta);
                return delta;
            }
        }
    }
    // Skipped in silence, the line would be lost without the user knowing.
    AjouteErreur(std::string(item) + "   " + std::string(activity) + " " + unknownDeltaText());
    return nullptr;
}

void ChangeRun::LireAssolement(int nature) {
    CL_Vecteur<CL_Atelier>& activities = nature == 15 ? data_.V_Culture : data_.V_Animaux;
    CL_Vecteur<CL_Valeur>& rows = nature == 15 ? currentFarm_->Assolement : currentFarm_->LesAnimaux;
    std::string line;
    Fields fields;
    while (nextSectionLine(line, fields, true)) {
        const std::string name = text::trimmed(fields[0]);
        if (isHeaderLine(name)) continue;
        const std::string category = text::trimmed(fieldAt(fields, 1));
        CL_Atelier* activity = findInCategory(activities, name, category);
        float areas[kYears] = {};
        if (!activity) {
            AjouteErreur(name + "   " + category + " " + unknownText());
            LireValeurs(areas, textAfterNames(line, 2), kYears, kAmountField);  // its bad values told too
            continue;
        }
        if (LireValeurs(areas, textAfterNames(line, 2), kYears, kAmountField) < 0) continue;
        auto* row = new CL_Valeur(activity);
        std::copy(std::begin(areas), std::end(areas), row->Valeur);
        rows.insNouveau(row);
    }
}

void ChangeRun::LirePerenne() {
    std::string line;
    Fields fields;
    while (nextDataLine(line, fields, true)) {
        const std::string_view name = fields[0];
        const std::string_view species = fieldAt(fields, 1);
        CL_Atelier* activity = nullptr;
        for (CL_Atelier* a : data_.V_Perenne)
            if (a && a->Nom == name && a->Espece && a->Espece->Nom == species) {
                activity = a;
                break;
            }
        if (!activity) unknownNames(name, species);
        // Every value is checked, so that each one refused has its error line. Without a
        // year of removal the planting stands a hundred years, as in the farm window.
        const auto surface = readField(fieldAt(fields, 2), kAmountField);
        const auto planted = readField(fieldAt(fields, 3), kPlantingYearField);
        std::optional<double> pulledUp = readField(fieldAt(fields, 4), kPlantingYearField, true);
        if (!pulledUp && text::trimmed(fieldAt(fields, 4)).empty() && planted) pulledUp = *planted + 100;
        if (planted && pulledUp && *pulledUp <= *planted) {
            refuseAsTheFarmWindow("L_ErrArrach", "Ligne %d : l'arrachage doit suivre la plantation");
            continue;
        }
        if (!activity || !surface || !planted || !pulledUp) continue;
        CL_Espece* espece = data_.V_Espece.trouveNom(species);
        auto* planting = new CL_Verger;
        planting->Surface = static_cast<float>(*surface);
        planting->AnPlant = static_cast<int>(*planted);
        planting->AnArr = static_cast<int>(*pulledUp);
        planting->Atelier = activity;
        planting->NoAtelier = activity->No;
        planting->Espece = espece ? espece : activity->Espece;
        planting->NoEspece = planting->Espece->No;
        currentFarm_->LesPerennes.insNouveau(planting);
    }
}

void ChangeRun::LireVariable() {
    std::string line;
    Fields fields;
    while (nextDataLine(line, fields, true)) {
        const std::string_view name = fields[0];
        CL_Item* variable = findInCategory(data_.V_Variable, name, fieldAt(fields, 1));
        if (!variable) unknownNames(name, fieldAt(fields, 1));
        float values[kYears] = {};
        if (LireValeurs(values, textAfterNames(line, 2), kYears) < 0 || !variable) continue;
        auto* row = new CL_Valeur;
        row->NoAtelier = -1;
        row->Variable = variable;
        row->NoVariable = variable->No;
        // Variable rows go by their variable's number, as the farm's rows do.
        row->No = variable->No;
        std::copy(std::begin(values), std::end(values), row->Valeur);
        currentFarm_->LesVariables.ins(row);
    }
}

void ChangeRun::LireFormule(ChangeKey section) {
    using K = ChangeKey;
    struct Kind {
        ChangeKey section;
        CL_Vecteur<CL_Item> DataSet::*items;
        CL_Vecteur<CL_Formule> CL_Agriculteur::*rows;
        int nature;
    };
    static const Kind kKinds[] = {
        {K::L_ChStruct, &DataSet::V_Chstruct, &CL_Agriculteur::LesChargesStruct, 9},
        {K::L_DepDiv, &DataSet::V_DepDiv, &CL_Agriculteur::LesDepensesDiverses, 6},
        {K::L_RecDiv, &DataSet::V_Recdiv, &CL_Agriculteur::LesRecettesDiverses, 5},
        {K::L_DepPriv, &DataSet::V_DepFam, &CL_Agriculteur::LesDepensesFamiliales, 11},
        {K::L_RecPriv, &DataSet::V_RecFam, &CL_Agriculteur::LesRecettesFamiliales, 10},
    };
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (k.section == section) kind = &k;
    if (!kind) return;
    std::string line;
    Fields fields;
    while (nextDataLine(line, fields, true)) {
        const std::string_view name = fields[0];
        CL_Item* item = findInCategory(data_.*kind->items, name, fieldAt(fields, 1));
        if (!item) unknownNames(name, fieldAt(fields, 1));
        float values[kYears] = {};
        if (LireValeurs(values, textAfterNames(line, 2), kYears) < 0 || !item) continue;
        auto* formula = new CL_Formule;
        formula->Item = item;
        formula->No = item->No;
        formula->Nature = kind->nature;
        std::copy(std::begin(values), std::end(values), formula->Valeur);
        (currentFarm_->*kind->rows).ins(formula);
        CreeProgs(*formula);
    }
}

// A summary section: the farm's lines made when it has none, then each row
// keyword (compared exactly) puts its values in its line.
void ChangeRun::readSummary(CL_Vecteur<CL_FN_Xp1>& lines, int lineCount, ChangeKey whole, ChangeKey first,
                            ChangeKey second) {
    fillEmptySummaryLines(lines, lineCount);
    std::string line;
    Fields fields;
    while (nextSectionLine(line, fields, true)) {
        const std::string_view row = fields[0];
        if (row == keywords[ChangeKey::L_Nom]) continue;
        const std::string_view values = textAfterNames(line, 1);
        if (row == keywords[whole]) {
            LireValeurs(lines[0]->Val, values, 11);
            continue;
        }
        int at = row == keywords[first] ? 1 : row == keywords[second] ? 2 : -1;
        if (at < 0) continue;
        // The first value stands for the year before, which these lines do not hold.
        float read[11];
        std::copy(lines[at]->Val, lines[at]->Val + kYears, read + 1);
        LireValeurs(read, values, 11);
        std::copy(read + 1, read + 11, lines[at]->Val);
    }
}

void ChangeRun::LireImmoGlobal() {
    readSummary(currentFarm_->LesImmoGlobales, ImmoGlobale::lineCount, ChangeKey::L_ValResid, ChangeKey::L_Amor,
                ChangeKey::L_Achat);
}

void ChangeRun::LireFinanceGlobal() {
    readSummary(currentFarm_->LesEmpGlobaux, EmpGlobal::lineCount, ChangeKey::L_Dette, ChangeKey::L_Remb,
                ChangeKey::L_Interet);
}

CL_Tva* ChangeRun::vatNamed(std::string_view name) const {
    CL_Tva* tva = data_.V_Tva.trouveNom(name);
    return tva ? tva : data_.TvaDefaut;
}

void ChangeRun::LireMateriel() {
    std::string line;
    Fields fields;
    while (nextDataLine(line, fields, true)) {
        // Every field is checked, so that each one refused has its error line; then the
        // rules of the farm window's asset rows. The sale is read while the line goes on:
        // reading stops at the first field missing.
        const std::optional<std::string> name = checkedName(fields[0]);
        const bool sold = fields.size() > 7 && !fields[7].empty();
        const bool soldMonth = sold && fields.size() > 8 && !fields[8].empty();
        const bool soldYear = soldMonth && fields.size() > 9 && !fields[9].empty();
        const auto value = readField(fieldAt(fields, 1), kAmountField);
        const auto month = readField(fieldAt(fields, 2), kMonthField);
        const auto year = readField(fieldAt(fields, 3), kDateYearField);
        const std::string depreciation = text::trimmed(fieldAt(fields, 4));
        const char kind = depreciation.empty() ? ' ' : forms::upperCp1252(depreciation.front());
        const auto duration = readField(fieldAt(fields, 5), kDepreciationField);
        const std::optional<double> saleValue = sold ? readField(fields[7], kAmountField) : 0.0;
        const std::optional<double> saleMonth = soldMonth ? readField(fields[8], kMonthField) : 0.0;
        const std::optional<double> saleYear = soldYear ? readField(fields[9], kDateYearField) : 0.0;
        if (!name || !value || !month || !year || !duration || !saleValue || !saleMonth || !saleYear) continue;
        if (text::trimmed(fieldAt(fields, 1)).empty()) {
            refuseAsTheFarmWindow("L_ErrPasValNeuf", "Ligne %d : pas de valeur d'achat");
            continue;
        }
        if (kind != 'D' && kind != 'L' && kind != 'N') {
            refuseAsTheFarmWindow("L_ErrPasTypAmor", "Ligne %d : pas de type d'amortissement");
            continue;
        }
        if (kind != 'N' && *duration == 0) {
            refuseAsTheFarmWindow("L_ErrPasDurAmor", "Ligne %d : pas de dur\xE9" "e d'amortissement");
            continue;
        }
        // A sale has its date, a month at least after the purchase; a date alone as well.
        const bool dated = soldMonth || soldYear;
        const long long bought = static_cast<long long>(*year) * 12 + static_cast<long long>(*month);
        const long long sale = static_cast<long long>(*saleYear) * 12 + static_cast<long long>(*saleMonth);
        if ((*saleValue != 0 && !(soldMonth && soldYear)) || (dated && !(soldMonth && soldYear)) ||
            (dated && sale <= bought)) {
            refuseAsTheFarmWindow("L_ErrPbDate", "Ligne %d : dates incoh\xE9rentes");
            continue;
        }
        auto asset = std::make_unique<CL_Immo>();
        asset->Nom = *name;
        asset->ValAchat = static_cast<float>(*value);
        asset->MAchat = static_cast<int>(*month);
        asset->AAchat = static_cast<int>(*year);
        asset->TypeAmor = kind;
        asset->Duree = static_cast<int>(*duration);
        asset->Tva = vatNamed(fieldAt(fields, 6));
        asset->NoTva = asset->Tva ? asset->Tva->No : -1;
        if (sold) asset->ValVente = static_cast<float>(*saleValue);
        if (soldMonth) asset->MVente = static_cast<int>(*saleMonth);
        if (soldYear) asset->AVente = static_cast<int>(*saleYear);
        // What the schedules would refuse is refused here, with the farm window's reason.
        if (const farm::ScheduleProblem problem = farm::assetProblem(*asset); !problem.empty()) {
            AjouteErreur(farm::noScheduleLine(farm::ScheduledRow::Asset, asset->Nom, problem));
            continue;
        }
        currentFarm_->LesMateriels.insNouveau(asset.release());
    }
}

void ChangeRun::LirePetitMateriel() {
    // The farm keeps one line per year, ten in all; a file holding any other
    // number of lines would lose them when the data file is written.
    CL_Vecteur<CL_Petit>& years = currentFarm_->LesPetitsMateriels;
    if (years.Nbelt != kSmallEquipmentYears) {
        years.purge();
        for (int y = 0; y < kSmallEquipmentYears; ++y) years.insNouveau(new CL_Petit);
    }
    int year = 0;
    std::string line;
    Fields fields;
    while (nextDataLine(line, fields, true)) {
        if (year >= kSmallEquipmentYears) {
            AjouteErreur(tooManyYearsText());
            continue;
        }
        CL_Petit* small = years[year++];
        const auto value = readField(fieldAt(fields, 1), kAmountField);
        if (!value) continue;  // the year keeps what it held
        small->ValAchat = static_cast<float>(*value);
        small->Tva = vatNamed(fieldAt(fields, 2));
        small->NoTva = small->Tva ? small->Tva->No : -1;
    }
}

void ChangeRun::LireResultat(const Fields& fields) {
    resultsKind = text::trimmed(fieldAt(fields, 1));
    if (sameWord(resultsKind, keywords[ChangeKey::L_Standard])) resultsStatement = text::trimmed(fieldAt(fields, 2));
}

void ChangeRun::unknownNames(std::string_view name, std::string_view category) {
    AjouteErreur(std::string(name) + "   " + std::string(category) + " " + unknownText());
}

}  // namespace tarvel::exchange
