#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "common/keyed_texts.h"

class CL_Trad;

namespace tarvel::treasury {

// The texts of the monthly treasury: the captions of section "TresoRes" (titles of
// lines, of requests and of the window's controls), its messages, and the month
// names its headers use. Each starts with its French text; TexteCaption and
// TexteChaine replace them from the tables of the language in use.
struct TreasuryTexts {
    static constexpr std::string_view kSection = "TresoRes";

    TreasuryTexts();

    // The caption of a key of section "TresoRes" ("LC_Tva"...).
    const std::string& operator[](std::string_view key) const;
    // Month names, January first.
    std::string monthNames[12];
    // The caption of the products buttons (shared, section "CL_Trad").
    std::string productsCaption;
    // Messages.
    std::string unknownRequest;     // a request the table does not build
    std::string noMarkedLine;     // the chart without a marked line
    std::string unknownKind;  // a line of a kind the grid does not show
    // The line of the farm's small equipment, whose pseudo item bears a French name.
    std::string smallEquipment;
    // The items whose amount of some year has no key, and so no month ("%s": their names).
    std::string leftOut;

    void TexteCaption(CL_Trad& trad);
    void TexteChaine(CL_Trad& trad);

    // Keys of the caption table and of the message table, for the checks of the tables.
    static std::span<const std::string_view> captionKeys();
    static std::span<const std::string_view> messageKeys();

private:
    KeyedTexts captions_;
};

}  // namespace tarvel::treasury
