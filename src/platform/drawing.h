#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tarvel::platform {

// A colour. The program keeps colours as platform values 0x00BBGGRR (red is
// 0x0000FF); fromBgr/bgr convert at that one place.
struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    static constexpr Color fromBgr(std::uint32_t v) {
        return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
                static_cast<std::uint8_t>((v >> 16) & 0xFF)};
    }
    constexpr std::uint32_t bgr() const {
        return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
               (static_cast<std::uint32_t>(b) << 16);
    }
    bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color Black{0, 0, 0}, White{255, 255, 255}, Red{255, 0, 0}, Lime{0, 255, 0},
    Blue{0, 0, 255}, Yellow{255, 255, 0}, Aqua{0, 255, 255}, Fuchsia{255, 0, 255}, Gray{128, 128, 128},
    Silver{192, 192, 192}, Maroon{128, 0, 0}, Green{0, 128, 0}, Navy{0, 0, 128}, Olive{128, 128, 0},
    Purple{128, 0, 128}, Teal{0, 128, 128};
}

enum class PenStyle { Solid, Dash, Dot, DashDot, None };
struct Pen {
    Color color = colors::Black;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    bool operator==(const Pen&) const = default;
};

enum class BrushStyle { Solid, Clear, Horizontal, Vertical, Cross, DiagCross, BDiagonal, FDiagonal };
struct Brush {
    Color color = colors::White;
    BrushStyle style = BrushStyle::Solid;
    bool operator==(const Brush&) const = default;
};

struct Font {
    std::string family = "Arial";
    double pointSize = 10;
    bool bold = false, italic = false;
    Color color = colors::Black;
    bool operator==(const Font&) const = default;
};

// Where a text's anchor point lies: its top-left corner, or the top of its right edge.
enum class TextAlign { TopLeft, TopRight, TopCenter };

struct TextCommand {
    double x = 0, y = 0;
    std::string text;  // Windows-1252
    Font font;
    TextAlign align = TextAlign::TopLeft;
};
struct LineCommand {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Pen pen;
};
struct RectCommand {
    double left = 0, top = 0, right = 0, bottom = 0;
    Pen pen;       // PenStyle::None for a fill only
    Brush brush;   // BrushStyle::Clear for a frame only
};
struct EllipseCommand {
    double left = 0, top = 0, right = 0, bottom = 0;
    Pen pen;
    Brush brush;
};
using DrawCommand = std::variant<TextCommand, LineCommand, RectCommand, EllipseCommand>;

// A surface to draw on and the list of what was drawn, in order. Coordinates are
// logical units, `unitsPerInch` to the inch (96 for a screen-like chart, 72 for a
// page in points); font sizes are points. Whoever shows it scales the whole
// surface to its target, so the same list serves a window and a printed page.
// Like a canvas, it keeps a current pen, brush and font that the next commands use.
class Drawing {
public:
    Drawing(double width = 0, double height = 0, double unitsPerInch = 96)
        : width_(width), height_(height), unitsPerInch_(unitsPerInch) {}

    double width() const { return width_; }
    double height() const { return height_; }
    double unitsPerInch() const { return unitsPerInch_; }
    void setSize(double width, double height) {
        width_ = width;
        height_ = height;
    }

    Pen pen;
    Brush brush;
    Font font;

    void text(double x, double y, std::string s, TextAlign align = TextAlign::TopLeft);
    void textRight(double rightEdge, double y, std::string s) { text(rightEdge, y, std::move(s), TextAlign::TopRight); }
    void line(double x1, double y1, double x2, double y2);
    void moveTo(double x, double y) {
        penX_ = x;
        penY_ = y;
    }
    void lineTo(double x, double y);
    void rectangle(double left, double top, double right, double bottom);  // pen frame, brush inside
    void fillRect(double left, double top, double right, double bottom);   // brush only
    void ellipse(double left, double top, double right, double bottom);    // in that box, pen and brush

    const std::vector<DrawCommand>& commands() const { return commands_; }
    void clear() { commands_.clear(); }
    void add(DrawCommand c) { commands_.push_back(std::move(c)); }

private:
    double width_, height_, unitsPerInch_;
    double penX_ = 0, penY_ = 0;
    std::vector<DrawCommand> commands_;
};

enum class Orientation { Portrait, Landscape };

// What a print job sends: pages of drawings, in A4 points (595 x 842 in
// portrait, 842 x 595 in landscape, 72 units per inch).
struct PrintDocument {
    std::string title;
    Orientation orientation = Orientation::Portrait;
    std::vector<Drawing> pages;
    Drawing& newPage();  // a blank page of the document's size
    double pageWidth() const { return orientation == Orientation::Portrait ? 595 : 842; }
    double pageHeight() const { return orientation == Orientation::Portrait ? 842 : 595; }
};

// A text laid out on pages: the title on top of each page, the lines in the given
// font (a fixed-pitch one keeps columns), page numbers "n / m" at the bottom.
// Lines are split on LF (a CR before it is dropped); a line too long is cut by the
// page edge. An empty text still gives one page.
PrintDocument textDocument(const std::string& title, const std::string& text,
                           Orientation orientation = Orientation::Portrait,
                           const Font& font = Font{"Courier New", 9, false, false, colors::Black});

}  // namespace tarvel::platform
