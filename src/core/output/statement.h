#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/keyed_texts.h"
#include "common/translation_participants.h"

class CL_Trad;
struct CL_Agriculteur;
struct DataSet;

namespace tarvel {
class Dialogs;
class ErrorLog;
}  // namespace tarvel

// The printed money statements of a computed farm as plain data: rows of a kind, a
// title, a colour and eleven values, under a heading of years. The print layout in
// platform/ turns a statement into pages; tests compare rows and cell texts.
namespace tarvel::output {

// Row kinds.
inline constexpr int kValueRow = 1;         // ten values, under the ten years
inline constexpr int kElevenValueRow = 2;   // the opening value, then the ten years
inline constexpr int kTitleRow = 3;
inline constexpr int kSubtitleRow = 4;
inline constexpr int kBlankRow = 5;
inline constexpr int kRuleRow = 7;          // a rule across the page above the line

// Row colours, as platform values 0x00BBGGRR.
inline constexpr std::uint32_t kTextBlack = 0x000000;
inline constexpr std::uint32_t kTextRed = 0x0000FF;   // main results
inline constexpr std::uint32_t kTextNavy = 0x800000;  // detail lines

// One printed line.
struct CL_QrDon {
    int Genre = kBlankRow;
    std::uint32_t Couleur = kTextBlack;
    std::string Intitule;
    std::string LibUnite;       // unit text; the quantity printouts show it
    float Valeur[11] = {};      // kind 2: opening then ten years; other kinds: ten, the 11th 0
    int Retrait = 0;            // left position of the title, report pixels
    int Digits = -1;            // decimals of the row; -1: the decimals in force

    bool operator==(const CL_QrDon&) const;
};

// Indent of a row's title by its kind.
int indentOf(int genre);

// A number as a printed cell shows it: exactly 0 leaves the cell empty; anything else
// with blanks between thousands, at most 7 significant digits and `decimals` decimals.
std::string printedCell(float value, int decimals);

// The eleven value cells of a row, opening column first. Kinds 1, 3 and 4 leave the
// opening column empty and show their ten values under the years; kind 2 shows all
// eleven; blank rows and rules show nothing. With rowDigits, a row's own Digits
// (when not -1) win over `decimals`.
std::array<std::string, 11> valueCells(const CL_QrDon& row, int decimals, bool rowDigits = false);

// The rows of a statement being built, appended in order. A kind-2 row takes eleven
// values (the opening value first), any other kind ten, the eleventh staying 0; a row
// made without values has them all 0; the indent follows from the kind.
struct StatementRows {
    std::vector<CL_QrDon> rows;

    void AjoutLigne(int genre, const std::string& title, std::span<const float> values = {},
                    std::uint32_t colour = kTextBlack);
    void AjoutLigneUnite(int genre, const std::string& title, std::span<const float> values, std::uint32_t colour,
                         const std::string& unit);
    void AjoutLigneDigits(int genre, const std::string& title, std::span<const float> values,
                          std::uint32_t colour, int digits, const std::string& unit);
    void AjoutBlanc() { AjoutLigne(kBlankRow, {}); }
    void AjoutTitre(const std::string& title) { AjoutLigne(kTitleRow, title); }
    void AjoutTrait() { AjoutLigne(kRuleRow, {}); }
};

// True when the first n values are all exactly 0.
bool EstNul(const float* values, int n);

// A statement ready to lay out.
struct Statement {
    int outputNumber = 0;
    std::string TitreEtat;      // its title
    int columns = 10;           // 10: the first column untitled; 11: the opening year above it
    std::string NomAgri;        // the farm name printed, as the caller gives it
    std::string ValeurEn;       // "Valeur en" label
    std::string UniteMonnaie;   // the currency unit
    std::array<std::string, 11> LabAn;  // year titles, opening column first
    std::vector<CL_QrDon> rows;

    // Fills the year titles from the first simulated year: Y-1, Y, ... Y+9, the first
    // emptied for a ten-column statement.
    void EnTete(int firstYear);
};

// The message texts of the statements (section "QRSortieValFrm") and the caption
// "Valeur en". Each starts with its French text; TexteChaine and TexteCaption replace
// them from the tables of the language in use: whoever prints statements registers
// its texts as the participant "QRSortieValFrm" so that they follow the language.
struct StatementTexts : shell::TranslationParticipant {
    static constexpr std::string_view kSection = "QRSortieValFrm";

    StatementTexts();

    // The text of a key of the section ("L_12", "L_AnnuInt"...); "?" for a key it lacks.
    const std::string& operator[](std::string_view key) const;
    std::string valueIn;  // caption "LC_ValeurEn" of section "CL_Trad"

    void TexteChaine(CL_Trad& trad) override;
    void TexteCaption(CL_Trad& trad) override;

    static std::span<const std::string_view> messageKeys();

private:
    KeyedTexts texts_;
};

// What a statement is built from.
struct StatementRequest {
    DataSet& data;             // dictionaries, currency, result mode, data-file texts
    CL_Agriculteur& farm;      // computed: its results are read as the last calculation left them
    std::string farmName;      // printed as given (the data-entry caption, a set's name...)
    const StatementTexts& texts;
    ErrorLog& log;             // the loan and asset schedules' lines
};

// The output numbers with a statement, in the order of the results window's list,
// then the herd margin (14).
std::span<const int> statementNumbers();

// Builds the statement of an output number for the farm. An output number without a
// statement shows message L_11 and gives nothing; so does a farm not yet computed
// (message L_PasCalcul).
std::optional<Statement> buildStatement(int outputNumber, const StatementRequest& request, Dialogs& dialogs);

// The currency unit printed for the data set's result mode: the farm-level name for a
// single or an average farm, the regional name for totals and sets; "" without a currency.
std::string currencyUnitName(const DataSet& data);

}  // namespace tarvel::output
