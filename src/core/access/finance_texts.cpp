/*
 * Looks up the wording first and fills its placeholders after, and lists the texts for callers.
 */
#include "access/finance_texts.h"

#include <array>

#include "common/CL_Trad.h"

namespace tarvel::access::finance {

namespace {

using namespace finance_text;

// A text added in the header must be listed here too, or financeTexts() leaves it out.
constexpr std::array kTexts = {kMissingFarm,          kMissingSet,    kDuplicateRow,        kValueWithoutLine,
                               kPolicyWithoutProduct, kUnknownFamily, kUnknownFamilyDetail, kSmallEquipmentRow};

}  // namespace

std::string financeText(const FinanceText& text, std::initializer_list<shell::FormatArg> args) {
    return shell::formatTableText(messageOr(kFinanceTextSection, text.key, text.french), args);
}

std::span<const FinanceText> financeTexts() { return kTexts; }

}  // namespace tarvel::access::finance
