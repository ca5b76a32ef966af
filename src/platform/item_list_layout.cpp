/*
 * Lays out item lists and memos as banded pages and sends them to the print preview. For a list,
 * itemListDocument turns the printout into bands and ListPages draws them under a column header
 * that depends on the form; memoDocument draws its lines itself, without a column header. Both use
 * the same page options and band colour. printItemList and printMemo supply the current texts and
 * time and return the preview's result.
 */
#include "item_list_layout.h"

#include "banded_page.h"
#include "common/date_text.h"
#include "common/dialogs.h"
#include "print_service.h"

namespace tarvel::platform {

// Its own namespace: the names below meet those of other files in a unity batch.
namespace item_list_pages {
namespace {

using Geometry = ItemListGeometry;
using output::ItemListForm;

constexpr Color kDetailBandColour{255, 255, 225};
constexpr double px(double pixels) { return BandedPage::points(pixels); }

BandedPage::Options listOptions() {
    BandedPage::Options o;
    o.pageNumberAlign = TextAlign::TopRight;
    return o;
}

class ListPages : BandedReport<ListPages> {
public:
    ListPages(const output::ItemListPrintout& p, const output::ItemListTexts& t, const std::string& dateTime)
        : BandedReport(t.caption(p.form), listOptions()), p_(p), t_(t), dateTime_(dateTime) {}

    PrintDocument run(const std::vector<output::ItemListBand>& bands) { return print(bands); }

private:
    // Lets the base reach the private titleBand, columnHeader and detail, which nothing in this
    // class calls itself.
    friend BandedReport;
    // These three are references, not copies: the printout, texts and date text must outlive the
    // object. itemListDocument keeps to this by building and running it in one expression.
    const output::ItemListPrintout& p_;
    const output::ItemListTexts& t_;
    const std::string& dateTime_;

    void titleBand() { pages_.titleBand(px(Geometry::kTitleBand), dateTime_, p_.NomAgri, p_.TitreEtat); }

    bool units() const { return p_.form == ItemListForm::NamesUnits || p_.form == ItemListForm::All; }
    double at(double pixels) const { return pages_.left() + px(pixels); }
    // Right edge of a value column whose left edge is given: a price at 432 ends at 432 + 56 =
    // 488, leaving 8 pixels before its unit at 496.
    double valueRight(double pixels) const { return at(pixels + Geometry::kValueWidth); }

    void columnHeader() {
        // Forms with units need a second line for the three level titles, so the band is 36 pixels
        // high instead of 18.
        const double h = px(Geometry::kHeaderLine * (units() ? 2 : 1));
        Drawing& page = pages_.page();
        const double y = pages_.fixedBand(h);
        page.brush = Brush{colors::Lime, BrushStyle::Solid};
        page.fillRect(pages_.left(), y, pages_.right(), y + h);
        page.font = Font{"Arial", 10, true, false, colors::Black};
        page.text(pages_.left() + 2, y + 2, t_.name);
        if (p_.form == ItemListForm::NamesVat) page.text(at(Geometry::kVatLeft), y + 2, t_.vat);
        if (!units()) return;
        page.text(at(Geometry::kUnitsTitleLeft), y + 2, t_.units);
        const double second = y + px(Geometry::kHeaderLine) + 2;
        const std::string* levels[] = {&t_.farmLevel, &t_.activityLevel, &t_.regionLevel};
        for (int i = 0; i < 3; ++i) page.text(at(Geometry::kUnitTitleLeft[i]), second, *levels[i]);
        // NamesUnits ends here; the price and its VAT title belong to the All form alone.
        if (p_.form != ItemListForm::All) return;
        page.text(at(Geometry::kPriceTitleLeft), y + 2, t_.price);
        page.text(at(Geometry::kAllVatTitleLeft), y + 2, t_.vat);
    }

    void detail(const output::ItemListBand& b) {
        const double h = px(Geometry::kDetailBand);
        const double y = pages_.band(h);
        Drawing& page = pages_.page();
        page.brush = Brush{kDetailBandColour, BrushStyle::Solid};
        page.fillRect(pages_.left(), y, pages_.right(), y + h);
        // The background is already filled, so a forgotten line still takes its full height as an
        // empty coloured band.
        if (b.forgotten) return;
        const double textTop = y + 2;
        page.font = Font{"Arial", 10, false, false, colors::Black};
        if (!b.Sup.empty()) page.text(at(Geometry::kSupLeft), textTop, b.Sup);
        const std::string* unitLabels[] = {&b.UUt, &b.UTrans, &b.UGlobal};
        for (int i = 0; i < 3; ++i)
            if (!unitLabels[i]->empty()) page.text(at(Geometry::kUnitLeft[i]), textTop, *unitLabels[i]);
        if (!b.PrixPro.empty()) page.textRight(valueRight(Geometry::kPriceLeft), textTop, b.PrixPro);
        if (!b.UnPro.empty()) page.text(at(Geometry::kPriceUnitLeft), textTop, b.UnPro);
        // In the All form the units and price fill the middle, so the VAT rate moves right, from
        // 152 to 568. The title in columnHeader makes the same choice of form and must stay in
        // step.
        const int vatLeft = p_.form == ItemListForm::All ? Geometry::kAllVatLeft : Geometry::kVatLeft;
        if (!b.TauxTva.empty()) page.textRight(valueRight(vatLeft), textTop, b.TauxTva);
        // The name is drawn last because this changes the page's font: set earlier, it would also
        // embolden the units, price and VAT rate.
        page.font.bold = b.bold;
        if (!b.NomPro.empty()) page.text(at(b.left), textTop, b.NomPro);
    }
};

}  // namespace
}  // namespace item_list_pages

PrintDocument itemListDocument(const output::ItemListPrintout& printout, const output::ItemListTexts& texts,
                               const CL_SystemeUnite* currency, const std::string& dateTime, Dialogs* dialogs) {
    const std::vector<output::ItemListBand> bands = output::itemListBands(printout, currency);
    // One message per forgotten band, so three such lines show three dialogs, all before the
    // layout starts. Without dialogs the pages come out the same, silently.
    if (dialogs)
        for (const output::ItemListBand& b : bands)
            if (b.forgotten)
                dialogs->message(std::string(output::kItemListForgotten), "", Dialogs::Buttons::Ok,
                                 Dialogs::Icon::Warning);
    return item_list_pages::ListPages(printout, texts, dateTime).run(bands);
}

PrintDocument memoDocument(const output::MemoPrintout& memo, const output::ItemListTexts& texts,
                           const std::string& dateTime) {
    using Geometry = ItemListGeometry;
    BandedPage pages(texts.memoCaption, item_list_pages::listOptions());
    pages.titleBand(BandedPage::points(Geometry::kTitleBand), dateTime, memo.NomAgri, memo.TitreEtat);
    const double h = BandedPage::points(Geometry::kMemoLine);
    for (const std::string& line : memo.lines) {
        const double y = pages.band(h);
        Drawing& page = pages.page();
        page.brush = Brush{item_list_pages::kDetailBandColour, BrushStyle::Solid};
        page.fillRect(pages.left(), y, pages.right(), y + h);
        page.font = Font{"Arial", 10, false, false, colors::Black};
        // An empty line draws no text but has already taken its band, which keeps the memo's blank
        // lines.
        if (!line.empty()) page.text(pages.left() + 2, y + 2, line);
    }
    return pages.finish();
}

bool printItemList(const output::ItemListPrintout& printout, const CL_SystemeUnite* currency, Dialogs& dialogs,
                   PrintService& printer) {
    // The document is an argument, so it is complete, and its warnings have been answered, before
    // the preview opens.
    return printer.preview(
        itemListDocument(printout, output::ItemListTexts::current(), currency, nowText(false), &dialogs));
}

bool printMemo(const output::MemoPrintout& memo, PrintService& printer) {
    return printer.preview(memoDocument(memo, output::ItemListTexts::current(), nowText(false)));
}

}  // namespace tarvel::platform
