#include "qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "qt/qt_text.h"

namespace tarvel::qt {

bool QtClipboard::hasText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

bool QtClipboard::text(std::string& text, std::string& error) const {
    // Tabs and line breaks part the cells of a block; other controls are refused.
    auto converted = fromQString(QGuiApplication::clipboard()->text(), text::TextShape::Lines);
    if (!converted.ok) {
        error = converted.message;
        return false;
    }
    text = std::move(converted.text);
    return true;
}

void QtClipboard::setText(const std::string& text) { QGuiApplication::clipboard()->setText(toQString(text)); }

void QtClipboard::clear() { QGuiApplication::clipboard()->clear(); }

}  // namespace tarvel::qt
