#pragma once

#include <string>
#include <string_view>

#include "model/CL_0.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"

// Texts of the export's blocks that are built whole rather than through the
// writer's attribute primitives: they must come out as safe as what those write.
// Model texts are Windows-1252 and the file declares ISO-8859-1, so the bytes
// 0x80-0x9F (the euro sign, curly quotes...) leave as character references.
namespace tarvel::exchange::blocks {

// A model text as an attribute value between quotation marks: &, <, > and "
// escaped, tab and line breaks as character references, other control bytes left
// out (XML 1.0 forbids them).
std::string attributeValue(std::string_view cp1252);

// A model text inside an open CDATA section: a "]]>" splits the section, the
// bytes 0x80-0x9F close it around their character reference, control bytes other
// than tab, CR and LF are left out.
std::string cdataContent(std::string_view cp1252);

// A real as the file writes every real: %g with six significant digits and a
// decimal point whatever the locale.
std::string realText(double value);

// The name of a linked element, empty when there is none.
inline const std::string& nameOf(const CL_0* e) {
    static const std::string none;
    return e ? e->Nom : none;
}
// The name of an item's category, empty without an item or a category.
inline const std::string& categoryNameOf(const CL_Item* item) { return nameOf(item ? item->Categorie : nullptr); }

}  // namespace tarvel::exchange::blocks
