/*
 * Exercises colour conversion, the recording of drawing calls, the paging of plain text, and the
 * print and clipboard services. A drawing keeps its calls as variant commands, each with the tools
 * it was drawn with, and the pager builds its pages from the same commands, so the cases inspect
 * commands rather than pixels. The services are reached through shared accessors, so the last case
 * withdraws its recorder and empties the clipboard when done.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "clipboard.h"
#include "drawing.h"
#include "print_service.h"

using namespace tarvel::platform;

namespace {

TEST(Color, PlatformValuesAreBlueGreenRed) {
    // Red sits in the lowest byte: 0x0000FF is pure red, while 0xFFFF00 is blue plus green, which
    // makes aqua.
    EXPECT_EQ(Color::fromBgr(0x0000FF), colors::Red);
    EXPECT_EQ(Color::fromBgr(0xFFFF00), colors::Aqua);
    EXPECT_EQ(colors::Lime.bgr(), 0x00FF00u);
    EXPECT_EQ(Color::fromBgr(0x123456).bgr(), 0x123456u);
}

TEST(Drawing, CanvasCallsBecomeCommandsWithTheCurrentToolsAtThatTime) {
    Drawing d(400, 300);
    d.pen.color = colors::Red;
    d.line(0, 0, 10, 10);
    // Starts where the previous line ended, so the recorded command runs from x 10 to x 20.
    d.lineTo(20, 0);
    d.brush = {colors::Aqua, BrushStyle::DiagCross};
    d.rectangle(1, 2, 3, 4);
    d.fillRect(5, 6, 7, 8);
    d.font.bold = true;
    d.textRight(100, 5, "Marge");
    ASSERT_EQ(d.commands().size(), 5u);
    const auto& second = std::get<LineCommand>(d.commands()[1]);
    EXPECT_EQ(second.x1, 10);
    EXPECT_EQ(second.x2, 20);
    EXPECT_EQ(second.pen.color, colors::Red);
    const auto& rect = std::get<RectCommand>(d.commands()[2]);
    EXPECT_EQ(rect.brush.style, BrushStyle::DiagCross);
    // A filled rectangle has no outline, even though the drawing's pen is still red.
    EXPECT_EQ(std::get<RectCommand>(d.commands()[3]).pen.style, PenStyle::None);
    const auto& text = std::get<TextCommand>(d.commands()[4]);
    EXPECT_EQ(text.align, TextAlign::TopRight);
    EXPECT_TRUE(text.font.bold);
}

TEST(TextDocument, LinesArePagedWithTitleAndPageNumbers) {
    std::string text;
    for (int i = 0; i < 150; ++i) text += "line " + std::to_string(i) + "\r\n";
    PrintDocument doc = textDocument("Report", text);
    ASSERT_GE(doc.pages.size(), 2u);
    size_t lines = 0;
    std::string lastNumber;
    for (const Drawing& page : doc.pages) {
        EXPECT_EQ(page.width(), 595);
        for (const auto& c : page.commands())
            if (const auto* t = std::get_if<TextCommand>(&c)) {
                // Searching backwards from position 0 is a prefix test; it keeps the title and the
                // page numbers out of the count.
                if (t->text.rfind("line ", 0) == 0) {
                    ++lines;
                    EXPECT_EQ(t->text.find('\r'), std::string::npos);
                    EXPECT_LT(t->y, page.height());
                }
                // Pages are visited in order, so the last value kept is the number on the final
                // page, such as "3 / 3".
                if (t->align == TextAlign::TopRight) lastNumber = t->text;
            }
    }
    EXPECT_EQ(lines, 150u);
    EXPECT_EQ(lastNumber, std::to_string(doc.pages.size()) + " / " + std::to_string(doc.pages.size()));

    // Empty text still yields one page, not an empty document.
    PrintDocument empty = textDocument("", "", Orientation::Landscape);
    ASSERT_EQ(empty.pages.size(), 1u);
    EXPECT_EQ(empty.pages[0].width(), 842);
}

TEST(Services, DefaultsAreHarmlessAndReplaceable) {
    std::string error;
    EXPECT_FALSE(printService().writePdf(textDocument("t", "x"), "/tmp/none.pdf", error));
    EXPECT_FALSE(error.empty());
    RecordingPrintService recorder;
    setPrintService(&recorder);
    EXPECT_TRUE(printService().preview(textDocument("t", "x")));
    EXPECT_EQ(recorder.previewed.size(), 1u);
    // The recorder is a local, so it must be withdrawn before it goes out of scope.
    setPrintService(nullptr);

    clipboard().clear();
    EXPECT_FALSE(clipboard().hasText());
    clipboard().setText("1\t2\r\n");
    std::string got;
    EXPECT_TRUE(clipboard().text(got, error));
    EXPECT_EQ(got, "1\t2\r\n");
    clipboard().clear();
}

}  // namespace
