#include "drawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarvel::platform {

void Drawing::text(double x, double y, std::string s, TextAlign align) {
    commands_.push_back(TextCommand{x, y, std::move(s), font, align});
}

void Drawing::line(double x1, double y1, double x2, double y2) {
    commands_.push_back(LineCommand{x1, y1, x2, y2, pen});
    penX_ = x2;
    penY_ = y2;
}

void Drawing::lineTo(double x, double y) { line(penX_, penY_, x, y); }

void Drawing::rectangle(double left, double top, double right, double bottom) {
    commands_.push_back(RectCommand{left, top, right, bottom, pen, brush});
}

void Drawing::fillRect(double left, double top, double right, double bottom) {
    Pen none = pen;
    none.style = PenStyle::None;
    commands_.push_back(RectCommand{left, top, right, bottom, none, brush});
}

void Drawing::ellipse(double left, double top, double right, double bottom) {
    commands_.push_back(EllipseCommand{left, top, right, bottom, pen, brush});
}

Drawing& PrintDocument::newPage() {
    pages.emplace_back(pageWidth(), pageHeight(), 72);
    return pages.back();
}

PrintDocument textDocument(const std::string& title, const std::string& text, Orientation orientation,
                           const Font& font) {
    PrintDocument doc;
    doc.title = title;
    doc.orientation = orientation;

    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    if (!text.empty() && text.back() == '\n') lines.pop_back();

    const double margin = 40;
    const double lineHeight = std::max(font.pointSize * 1.25, 1.0);
    Font titleFont{"Arial", 12, true, false, colors::Black};
    Font footFont{"Arial", 8, false, false, colors::Black};
    const double bodyTop = margin + (title.empty() ? 0 : titleFont.pointSize * 2);
    const double bodyBottom = doc.pageHeight() - margin - footFont.pointSize * 2;
    const size_t perPage = std::max<size_t>(1, static_cast<size_t>(std::floor((bodyBottom - bodyTop) / lineHeight)));
    const size_t pageCount = std::max<size_t>(1, (lines.size() + perPage - 1) / perPage);

    for (size_t p = 0; p < pageCount; ++p) {
        Drawing& page = doc.newPage();
        if (!title.empty()) {
            page.font = titleFont;
            page.text(margin, margin, title);
        }
        page.font = font;
        for (size_t i = p * perPage; i < std::min(lines.size(), (p + 1) * perPage); ++i)
            page.text(margin, bodyTop + static_cast<double>(i - p * perPage) * lineHeight, lines[i]);
        page.font = footFont;
        page.textRight(doc.pageWidth() - margin, doc.pageHeight() - margin - footFont.pointSize,
                       std::to_string(p + 1) + " / " + std::to_string(pageCount));
    }
    return doc;
}

}  // namespace tarvel::platform
