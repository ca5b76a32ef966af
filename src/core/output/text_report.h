#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/CL_Vecteur.h"
#include "model/result_mode.h"

class CL_Trad;
struct CL_Agriculteur;
struct CL_Categorie;
struct CL_QuanVal;
struct CL_SystemeUnite;
struct DataSet;

// The yearly cash synthesis of a computed farm as a text in columns: each line a
// string with its label and ten yearly values at fixed character positions, read in
// a fixed-pitch font, with the character attributes it is written in. The window
// shows the lines as they come; nothing here is computed but three differences and
// a sign change.
namespace tarvel::output {

// Colours of the report as 0xRRGGBB.
inline constexpr std::uint32_t kReportBlack = 0x000000;
inline constexpr std::uint32_t kReportNavy = 0x000080;

struct TextReportLine {
    std::string text;  // Windows-1252, trailing blanks removed
    std::string font;
    int pointSize = 8;
    bool bold = false;
    std::uint32_t colour = kReportBlack;

    bool operator==(const TextReportLine&) const = default;
};

// The report's texts (section "SortieEcranFrm"); French until translated.
struct TextReportTexts {
    static constexpr std::string_view kSection = "SortieEcranFrm";

    std::string valuesIn = "Valeurs en ";
    std::string products = "Produits";
    std::string animalSales = "Ventes d'Animaux ";
    std::string animalPurchases = "Achat d'Animaux ";
    std::string charges = "Charges";
    std::string margin = "MARGE";
    std::string structureCharges = "Charges de Structure";
    std::string miscReceipts = "Recettes Diverses";
    std::string miscExpenses = "D\xe9penses Diverses";
    std::string familyReceipts = "Recettes Familiales";
    std::string familyExpenses = "D\xe9penses Familiales";
    std::string assets = "Immobilisation";
    std::string purchase = "Achat";
    std::string sale = "Vente";
    std::string purchaseLessSale = "Achat-Vente";
    std::string loans = "Emprunts";
    std::string borrowed = "Emprunt";
    std::string repaid = "Remboursement";
    std::string interest = "Interet";
    std::string net = "net";
    std::string placements = "Placements";
    std::string placed = "Plac\xe9";
    std::string available = "Disponible";
    std::string subsidies = "Subventions";
    std::string receivablesPayables = "Cr\xe9" "ances et Dettes";
    std::string receivables = "Cr\xe9" "ances";
    std::string payables = "Dettes";
    std::string vat = "Tva";
    std::string vatBalance = "Solde Tva";
    std::string balance = "SOLDE";
    std::string initialTreasury = "Tr\xe9sorerie Initiale";
    std::string cumulatedBalance = "SOLDE CUMULE";
    std::string categoryTotal = "total";
    std::string total = "TOTAL";
    std::string setCaption = "Ensemble: ";
    std::string farmCaption = "Agriculteur: ";

    void TexteChaine(CL_Trad& trad);
    // The same from the messages kept after loading (CL_Trad::Message): a window
    // translated with the captions only reads them then; a text missing keeps its value.
    void fromMessages(const CL_Trad& trad);
    static std::span<const std::string_view> messageKeys();

    bool operator==(const TextReportTexts&) const = default;
};

// The farm a synthesis is written for.
struct CashSynthesisSource {
    const DataSet& data;                // the category vectors of the dictionary
    const CL_Agriculteur& farm;         // with the results of its last calculation
    model::ResultMode mode;             // farm-level currency unit for a single or an average farm
    const CL_SystemeUnite* currency;    // the currency unit system; none: no unit named
};

// The window's caption for a report: the set's name in the results of a set, else
// the current farm's name with its classification, else nothing.
std::string TextReportCaption(model::ResultMode mode, const std::string* setName, const CL_Agriculteur* currentFarm,
                              const TextReportTexts& texts);

class TextReport {
public:
    // Layout settings.
    static constexpr int kTitleSize = 12;
    static constexpr int kSubTitleSize = 10;
    static constexpr int kTextSize = 8;
    static constexpr int kRuleWidth = 152;
    static constexpr int kLabelPosition = 7;    // a label's first character, counted from 1
    static constexpr int kFirstValueEnd = 43;   // the last character of the first year's value
    static constexpr int kColumnWidth = 10;
    static constexpr int kFillerWidth = 28;
    static constexpr std::string_view kSectionIndent = "    ";
    static constexpr std::string_view kCategoryIndent = "        ";
    static constexpr std::string_view kTitleFont = "Times New Roman";
    static constexpr std::string_view kTextFont = "Courier";

    explicit TextReport(TextReportTexts texts = {}) : texts_(std::move(texts)) {}

    // Starts a report: the caption, no text but the date line.
    void Initialise(std::string caption, std::string dateTime);
    // Appends the synthesis of the farm.
    void EcrireSynthese(const CashSynthesisSource& source);

    // Line writers.
    void EcrireTitre(std::string_view text);
    void EcrireSousTitre(std::string_view text);
    void EcrireTitreCategorie(std::string_view name);
    void EcrireAnnees(int firstYear);
    // No line at all without values.
    void EcrireLigne(std::string_view label, const float* values, std::uint32_t colour);
    void EcrireTotal(std::string_view label, const float* values);
    void Souligner();
    void LignesVides(int count);
    static bool EstNul(const float* values);
    // One kind of item: nothing without item lines; else a rule, the title, each used
    // category with its item rows (and its total when it has more than one), "TOTAL".
    void EcrireSection(std::string_view title, const CL_Vecteur<CL_Categorie>& categories,
                       const CL_Vecteur<CL_QuanVal>* lines, const float* total,
                       const CL_Vecteur<CL_QuanVal>* categoryTotals);

    const std::string& caption() const { return caption_; }
    const std::vector<TextReportLine>& lines() const { return lines_; }
    // The lines' texts, one per line, each ended by a line break.
    std::string plainText() const;

    // The text of a value row and of the year line, as they are built: by inserting
    // each piece into blanks at its position, so that text right of it shifts.
    static std::string valueRowText(std::string_view label, const float* values);
    static std::string yearLineText(int firstYear);

private:
    void append(std::string text, std::string_view font, int size, bool bold, std::uint32_t colour);

    TextReportTexts texts_;
    std::string caption_;
    std::vector<TextReportLine> lines_;
};

}  // namespace tarvel::output
