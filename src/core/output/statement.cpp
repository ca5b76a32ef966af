/*
 * Holds the French wording of the money statements and the row operations their builders share.
 * Rows are appended through StatementRows, which copies the values into a CL_QrDon and derives the
 * indent from the row's kind; valueCells later reads that same kind to decide which of the eleven
 * columns get a text. StatementTexts starts from the French table, and TexteChaine and
 * TexteCaption overwrite its texts in place, so a statement carries the wording in force when it
 * was built.
 */
#include "output/statement.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "common/CL_Trad.h"
#include "common/numbers.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "model/result_mode.h"

namespace tarvel::output {

namespace {

// Every message text of the section with its French text.
constexpr FrenchText kTexts[] = {
    {"L_1", "Synthèse"},
    {"L_2", "Compte d'exploitation"},
    {"L_3", "Bilan"},
    {"L_4", "Compte privé"},
    {"L_5", "Recettes et dépenses"},
    {"L_6", "TVA"},
    {"L_7", "Finances"},
    {"L_8", "Immobilisations"},
    {"L_9", "Comptes des plantations"},
    {"L_10", "Marge du troupeau"},
    {"L_11", "Cet état n'existe pas : rien n'est imprimé"},
    {"L_12", "Produit brut"},
    {"L_13", "Marge"},
    {"L_14", "Excédent brut d'exploitation"},
    {"L_15", "Capacité d'autofinancement"},
    {"L_16", "Solde"},
    {"L_17", "Solde cumulé"},
    {"L_18", "Total produits"},
    {"L_19", "Résultat"},
    {"L_20", "Amortissements"},
    {"L_21", "Amortissement des plantations"},
    {"L_22", "PRODUITS"},
    {"L_23", "Ventes de produits"},
    {"L_24", "Recettes diverses"},
    {"L_25", "Variation de stocks"},
    {"L_26", "Variation des avances aux cultures"},
    {"L_28", "Variation des animaux reproducteurs"},
    {"L_29", "Autre variation d'inventaire"},
    {"L_30", "Produits financiers"},
    {"L_31", "Production immobilisée"},
    {"L_32", "Cessions d'immobilisations"},
    {"L_33", "Perte exceptionnelle"},
    {"L_34", "Amortissement des subventions"},
    {"L_35", "CHARGES"},
    {"L_36", "Charges opérationnelles"},
    {"L_37", "Dépenses diverses"},
    {"L_38", "Valeur comptable des cessions"},
    {"L_39", "CHARGES DE STRUCTURE"},
    {"L_40", "Frais financiers long terme"},
    {"L_41", "Frais financiers court terme"},
    {"L_42", "Frais de découvert"},
    {"L_43", "Autres charges de structure"},
    {"L_44", "RÉSULTAT"},
    {"L_47", "Récapitulatif des emprunts long terme"},
    {"L_48", "ACTIF"},
    {"L_49", "Recettes familiales"},
    {"L_50", "Dépenses familiales"},
    {"L_51", "Production immobilisée privée"},
    {"L_52", "Intérêts des placements privés"},
    {"L_53", "Remboursement des emprunts LT privés"},
    {"L_54", "Remboursement des emprunts CT privés"},
    {"L_55", "Intérêts des emprunts LT privés"},
    {"L_56", "Intérêts des emprunts CT privés"},
    {"L_57", "Placements privés"},
    {"L_58", "Solde privé"},
    {"L_59", "Total produits"},
    {"L_60", "Total charges opérationnelles"},
    {"L_61", "Total charges de structure"},
    {"L_62", "Total recettes diverses"},
    {"L_63", "Total dépenses diverses"},
    {"L_64", "RECETTES FAMILIALES"},
    {"L_65", "Total recettes familiales"},
    {"L_66", "DÉPENSES FAMILIALES"},
    {"L_67", "Total dépenses familiales"},
    {"L_68", "Subventions"},
    {"L_69", "CRÉANCES ET DETTES"},
    {"L_70", "Créances encaissées"},
    {"L_71", "Dettes payées"},
    {"L_72", "TVA"},
    {"L_73", "Solde TVA"},
    {"L_74", "Trésorerie initiale"},
    {"L_75", "Total"},
    {"L_76", "Ventes d'animaux"},
    {"L_77", "Achats d'animaux"},
    {"L_78", "Ventes moins achats d'animaux"},
    {"L_79", "Ventes d'animaux"},
    {"L_81", "IMMOBILISATIONS"},
    {"L_82", "Achats"},
    {"L_83", "Ventes"},
    {"L_84", "Investissement net"},
    {"L_85", "EMPRUNTS"},
    {"L_86", "Emprunté"},
    {"L_87", "Remboursements"},
    {"L_88", "Intérêts"},
    {"L_89", "Solde"},
    {"L_90", "PLACEMENTS"},
    {"L_91", "Placé"},
    {"L_92", "Retours de placements"},
    {"L_93", "Total charges"},
    {"L_94", "TVA encaissée"},
    {"L_95", "TVA versée"},
    {"L_96", "Acompte de février"},
    {"L_97", "Régularisation"},
    {"L_98", "Acompte de mai"},
    {"L_99", "Acompte d'août"},
    {"L_100", "Acompte de novembre"},
    {"L_101", "Solde TVA"},
    {"L_102", "EMPRUNTS LONG TERME"},
    {"L_103", "EMPRUNTS COURT TERME"},
    {"L_104", "DÉCOUVERT"},
    {"L_105", "Frais de découvert"},
    {"L_106", "ENSEMBLE"},
    {"L_107", "Subventions"},
    {"L_108", "Amortissements"},
    {"L_109", "Reste à amortir"},
    {"L_110", "Placements"},
    {"L_111", "Remboursements"},
    {"L_112", "Intérêts"},
    {"L_113", "Capital placé"},
    {"L_114", "Emprunté"},
    {"L_115", "Annuités"},
    {"L_116", "Capital remboursé"},
    {"L_117", "Intérêts"},
    {"L_118", "Capital restant dû"},
    {"L_119", "PETIT MATÉRIEL"},
    {"L_120", "IMMOBILISATIONS GLOBALES"},
    {"L_121", "Valeur résiduelle"},
    {"L_122", "Production immobilisée"},
    {"L_125", "Valeur des plantations"},
    {"L_126", "Production immobilisée"},
    {"L_127", "Production immobilisée privée"},
    {"L_128", "Récapitulatif des immobilisations"},
    {"L_AnnuInt", "Annuités (capital et intérêts)"},
    {"L_NouvEmpLT", "Nouveaux emprunts"},
    {"L_CapDuLT", "Capital restant dû"},
    {"L_Revente", "Revente"},
    {"L_total", "total"},
    {"L_PasCalcul", "Cette exploitation n'est pas calculée : rien n'est imprimé"},
};

// The keys of kTexts again, in the same order, because messageKeys returns a span and that needs
// the string_views side by side in memory. The numbering has gaps, such as L_27, L_45, L_46 and
// L_80, and a lookup by number must avoid them.
constexpr std::string_view kMessageKeys[] = {
    "L_1", "L_2", "L_3", "L_4", "L_5", "L_6", "L_7", "L_8", "L_9", "L_10", "L_11", "L_12", "L_13", "L_14",
    "L_15", "L_16", "L_17", "L_18", "L_19", "L_20", "L_21", "L_22", "L_23", "L_24", "L_25", "L_26", "L_28",
    "L_29", "L_30", "L_31", "L_32", "L_33", "L_34", "L_35", "L_36", "L_37", "L_38", "L_39", "L_40", "L_41",
    "L_42", "L_43", "L_44", "L_47", "L_48", "L_49", "L_50", "L_51", "L_52", "L_53", "L_54", "L_55", "L_56",
    "L_57", "L_58", "L_59", "L_60", "L_61", "L_62", "L_63", "L_64", "L_65", "L_66", "L_67", "L_68", "L_69",
    "L_70", "L_71", "L_72", "L_73", "L_74", "L_75", "L_76", "L_77", "L_78", "L_79", "L_81", "L_82", "L_83",
    "L_84", "L_85", "L_86", "L_87", "L_88", "L_89", "L_90", "L_91", "L_92", "L_93", "L_94", "L_95", "L_96",
    "L_97", "L_98", "L_99", "L_100", "L_101", "L_102", "L_103", "L_104", "L_105", "L_106", "L_107", "L_108",
    "L_109", "L_110", "L_111", "L_112", "L_113", "L_114", "L_115", "L_116", "L_117", "L_118", "L_119",
    "L_120", "L_121", "L_122", "L_125", "L_126", "L_127", "L_128", "L_AnnuInt", "L_NouvEmpLT", "L_CapDuLT",
    "L_Revente", "L_total", "L_PasCalcul",
};
// Compares the lengths only: a key added to one table alone stops the build, but a key spelt
// differently in the two tables does not. Edit both together.
static_assert(std::size(kMessageKeys) == std::size(kTexts));

}  // namespace

// Values are compared as floats, so 0 equals -0 and a row holding a NaN differs even from itself.
bool CL_QrDon::operator==(const CL_QrDon& o) const {
    return Genre == o.Genre && Couleur == o.Couleur && Intitule == o.Intitule && LibUnite == o.LibUnite &&
           std::equal(std::begin(Valeur), std::end(Valeur), std::begin(o.Valeur)) && Retrait == o.Retrait &&
           Digits == o.Digits;
}

// Value rows start at 20, subtitles at 10 and the other kinds at the left edge, so the indent
// shows the nesting of a block. AjoutLigne stores the result in Retrait.
int indentOf(int genre) {
    switch (genre) {
        case kValueRow:
        case kElevenValueRow: return 20;
        case kSubtitleRow: return 10;
        default: return 0;
    }
}

std::string printedCell(float value, int decimals) {
    // The test is on the value before rounding: 0.4 with no decimals still goes to formatNumber. A
    // -0, as produced by negating a zero, equals 0 and leaves the cell empty.
    if (value == 0) return {};
    return numbers::formatNumber(value, decimals);
}

std::array<std::string, 11> valueCells(const CL_QrDon& row, int decimals, bool rowDigits) {
    std::array<std::string, 11> cells;
    // A row with Digits 2 printed with decimals 0 gets 2 decimals when rowDigits is true and none
    // when it is false. Digits -1 falls back to decimals in both cases.
    const int d = rowDigits && row.Digits >= 0 ? row.Digits : decimals;
    switch (row.Genre) {
        case kValueRow:
        case kTitleRow:
        case kSubtitleRow:
            // Valeur[0] is the first year here, so the values move one column to the right:
            // Valeur[0] fills cell 1, Valeur[9] fills cell 10, and cell 0 stays empty.
            for (int i = 0; i < 10; ++i) cells[static_cast<size_t>(i) + 1] = printedCell(row.Valeur[i], d);
            break;
        case kElevenValueRow:
            // Here Valeur[0] is the opening value and goes to cell 0 without a shift, which puts
            // Valeur[1] under the same year as Valeur[0] of a ten-value row.
            for (int i = 0; i < 11; ++i) cells[static_cast<size_t>(i)] = printedCell(row.Valeur[i], d);
            break;
        // Blank rows, rules and unknown kinds keep eleven empty texts, whatever their Valeur
        // holds.
        default: break;
    }
    return cells;
}

void StatementRows::AjoutLigne(int genre, const std::string& title, std::span<const float> values,
                               std::uint32_t colour) {
    CL_QrDon row;
    row.Genre = genre;
    row.Couleur = colour;
    row.Intitule = title;
    row.Retrait = indentOf(genre);
    // Shorter spans leave the remaining values at 0 and longer ones are cut at the end. An array
    // that begins with an opening value, passed with a ten-value kind, would lose its last year
    // and print the opening under the first year, so the kind must match the array.
    const size_t n = std::min(values.size(), genre == kElevenValueRow ? size_t{11} : size_t{10});
    std::copy_n(values.begin(), n, row.Valeur);
    rows.push_back(std::move(row));
}

void StatementRows::AjoutLigneUnite(int genre, const std::string& title, std::span<const float> values,
                                    std::uint32_t colour, const std::string& unit) {
    AjoutLigne(genre, title, values, colour);
    // AjoutLigne has just appended the row, so rows.back() is that row; nothing may be appended
    // between the two steps.
    rows.back().LibUnite = unit;
}

void StatementRows::AjoutLigneDigits(int genre, const std::string& title, std::span<const float> values,
                                     std::uint32_t colour, int digits, const std::string& unit) {
    AjoutLigneUnite(genre, title, values, colour, unit);
    rows.back().Digits = digits;
}

// The values are tested one by one, so 5 and -5 do not cancel out. With n equal to 0 the result is
// true; otherwise the pointer must give access to n floats.
bool EstNul(const float* values, int n) {
    return std::all_of(values, values + n, [](float v) { return v == 0; });
}

void Statement::EnTete(int firstYear) {
    // With a first year of 2020, column 0 gets 2019, column 1 gets 2020 and column 10 gets 2029.
    for (int i = 0; i < 11; ++i) LabAn[static_cast<size_t>(i)] = std::to_string(firstYear - 1 + i);
    // Reads columns, which therefore has to be set before this call.
    if (columns == 10) LabAn[0].clear();
}

StatementTexts::StatementTexts() : valueIn("Valeur en"), texts_(kTexts) {}

const std::string& StatementTexts::operator[](std::string_view key) const { return texts_[key]; }

void StatementTexts::TexteChaine(CL_Trad& trad) {
    // Looks each text up by its key and not by its present wording, so a second change of language
    // works like the first.
    texts_.replaceAll([&trad](const FrenchText& t) { return trad.TrouveTexte(kSection, t.key); });
}

// This caption lies outside kTexts and in another section, so TexteChaine leaves it alone; both
// methods must run for a full change of language.
void StatementTexts::TexteCaption(CL_Trad& trad) { valueIn = trad.TrouveCaption("CL_Trad", "LC_ValeurEn"); }

std::span<const std::string_view> StatementTexts::messageKeys() { return kMessageKeys; }

std::string currencyUnitName(const DataSet& data) {
    // Both unit names are read through SysMonnaie, so a data set without a currency has to leave
    // here.
    if (!data.SysMonnaie) return {};
    return model::isFarmLevel(model::resultModeOf(data.ModeResultat)) ? data.SysMonnaie->UTrans
                                                                        : data.SysMonnaie->UGlobal;
}

}  // namespace tarvel::output
