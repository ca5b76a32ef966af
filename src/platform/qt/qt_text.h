#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "common/text.h"

// The one place where texts cross between the core (Windows-1252 bytes) and Qt.
namespace tarvel::qt {

QString toQString(std::string_view cp1252);

// A character that Windows-1252 cannot hold, or a control character the text's
// shape refuses (what the user typed or pasted: one line keeps only the tab, lines
// the line breaks too), is refused (ok false, with a message in Windows-1252 as
// every core text), never replaced or dropped.
text::Cp1252Result fromQString(const QString& s, text::TextShape shape = text::TextShape::Any);

}  // namespace tarvel::qt
