/*
 * Converts between the program's Windows-1252 texts and QString, with UTF-8 as the step between;
 * on the way back, a refused character or control brings a message with it.
 */
#include "qt/qt_text.h"

#include "common/CL_Trad.h"

namespace tarvel::qt {

QString toQString(std::string_view cp1252) {
    std::string utf8 = text::cp1252ToUtf8(cp1252);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

text::Cp1252Result fromQString(const QString& s, text::TextShape shape) {
    QByteArray utf8 = s.toUtf8();
    text::Cp1252Result r =
        text::utf8ToCp1252(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), shape);
    // A refused control has its own wording, so it is tested before the general refusal.
    if (r.control)
        r.message = controlRefusalMessage(r.refused);
    else if (!r.ok && r.refused != 0)
        r.message = characterRefusalMessage(r.refused);
    return r;
}

}  // namespace tarvel::qt
