#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "common/safe_format.h"

// What the readers of the finance tables and of the sets report of the rows they
// leave out, from section kFinanceTextSection of the tables in the language in use,
// in French when the tables lack the text.
namespace tarvel::access::finance {

inline constexpr std::string_view kFinanceTextSection = "LireAccessFrm";

struct FinanceText {
    std::string_view key;
    std::string_view french;  // Windows-1252
};

namespace finance_text {
// The table, the farm's number.
inline constexpr FinanceText kMissingFarm{"L_FinAgriAbsente",
                                          "%s : exploitation n\xB0 %d absente, ligne ignor\xE9" "e"};
// The table, the set's number.
inline constexpr FinanceText kMissingSet{"L_FinEnsembleAbsent", "%s : ensemble n\xB0 %d absent, ligne ignor\xE9" "e"};
// The table, the farm's name, the number met twice.
inline constexpr FinanceText kDuplicateRow{"L_FinEnDouble",
                                           "%s : exploitation %s, n\xB0 %d en double, ligne ignor\xE9" "e"};
// The table, the farm's name, the number of a row of a line's eleventh value.
inline constexpr FinanceText kValueWithoutLine{"L_FinValeurSansLigne",
                                               "%s : exploitation %s, n\xB0 %d sans sa ligne, valeur ignor\xE9" "e"};
// The farm's name, the product's number.
inline constexpr FinanceText kPolicyWithoutProduct{
    "L_FinPolSansProduit",
    "Agri_PolStock : exploitation %s, produit n\xB0 %d absent, politique de stockage ignor\xE9" "e"};
// The farm's name, the row's number, the last number a row may have.
inline constexpr FinanceText kSmallEquipmentRow{
    "L_FinPetitHors", "Agri_Petit : exploitation %s, ligne n\xB0 %d hors des lignes 0 \xE0 %d, ignor\xE9" "e"};
// A receivable or debt whose family names no item list.
inline constexpr FinanceText kUnknownFamily{"L_FinFamilleOubli", "adresseAgriCreanceDette Oubli"};
// What follows it: the table, the farm's name, the family.
inline constexpr FinanceText kUnknownFamilyDetail{"L_FinFamilleDetail", "%s : exploitation %s, famille %d"};
}  // namespace finance_text

// The text in the language in use, its placeholders filled with args.
std::string financeText(const FinanceText& text, std::initializer_list<shell::FormatArg> args = {});

// Every text above, with its key.
std::span<const FinanceText> financeTexts();

}  // namespace tarvel::access::finance
