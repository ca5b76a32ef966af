/*
 * Checks the choice that turns an entry of the output list and a device into one action: a
 * printout, a spreadsheet table, a text report, a long-duration table, a window, a message or
 * nothing. ChoixSortie receives the entry as an integer, the device, and whether the farm has a
 * long-duration series. A table gives the expected actions, and the tests compare both sides as
 * text. Its rows follow the numeric order of the entries and its cells the order of kDevices, so a
 * change of order must be made on both sides.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "output/output_dispatch.h"

using namespace tarvel::output;

namespace {

using S = SpreadsheetTable;
using W = ResultsWindow;

// Turns an action into text so that a failed comparison shows which output was chosen. The visitor
// has one overload per alternative, so an alternative added to the variant needs one here before
// std::visit compiles. A message is described by its key; the section is not part of the text.
std::string describe(const OutputAction& a) {
    struct {
        std::string operator()(const NoOutput&) const { return "nothing"; }
        std::string operator()(const PrintStatement& p) const { return "printed " + std::to_string(p.number); }
        std::string operator()(const PrintQuantities& p) const { return "quantities " + std::to_string(p.number); }
        std::string operator()(const ShowTextReport&) const { return "text report"; }
        std::string operator()(const ShowLongDuration& l) const { return "long duration " + std::to_string(l.number); }
        std::string operator()(const WriteSpreadsheet& w) const {
            return "spreadsheet " + std::to_string(static_cast<int>(w.table));
        }
        std::string operator()(const OpenWindow& o) const {
            return "window " + std::to_string(static_cast<int>(o.window));
        }
        std::string operator()(const ShowMessage& m) const { return "message " + std::string(m.key); }
    } visitor;
    return std::visit(visitor, a);
}

// These constants stand before the table because objects in one file are initialised from top to
// bottom, and kTable copies them.
const OutputAction kNothing = NoOutput{};
const OutputAction kText = ShowTextReport{};
// Each helper returns the variant type, so different actions can share the array of one row.
OutputAction printed(int n) { return PrintStatement{n}; }
OutputAction quantities(int n) { return PrintQuantities{n}; }
OutputAction longDuration(int n) { return ShowLongDuration{n}; }
OutputAction sheet(SpreadsheetTable t) { return WriteSpreadsheet{t}; }
OutputAction window(ResultsWindow w) { return OpenWindow{w}; }

// Per entry, what each device gives for a farm with a long-duration series, in the
// order print preview, spreadsheet, screen, "+ 10 Ans".
struct Row {
    // Checked against the row's index, so that a row out of place is reported rather than compared
    // with another entry.
    OutputEntry entry;
    std::array<OutputAction, 4> byDevice;
};

// The number in an action is the output's own, not the entry's index: Synthese gives 54. Three
// rows, RecettesDepenses, Quantites and Ceg, have a long-duration table. On that device Bilan
// still gives its usual printout, while Synthese and RecDepGrandsPostes give nothing.
const Row kTable[] = {
    {OutputEntry::Synthese, {printed(54), sheet(S::EcrireSynthese), printed(54), kNothing}},
    {OutputEntry::RecettesDepenses, {printed(121), sheet(S::EcrireRecDep), kText, longDuration(121)}},
    {OutputEntry::RecDepGrandsPostes, {printed(52), sheet(S::EcrireRecDepGP), kText, kNothing}},
    {OutputEntry::Quantites, {quantities(122), sheet(S::EcrireQuantites), quantities(122), longDuration(122)}},
    {OutputEntry::Ceg, {printed(50), sheet(S::EcrireCompteResultat), printed(50), longDuration(50)}},
    {OutputEntry::Bilan, {printed(51), sheet(S::EcrireBilan), printed(51), printed(51)}},
    {OutputEntry::Prive, {printed(53), sheet(S::EcrireSoldePrive), printed(53), printed(53)}},
    {OutputEntry::Marges,
     {window(W::MarginPicker), window(W::MarginPicker), window(W::MarginPicker), window(W::MarginPicker)}},
    {OutputEntry::Externalites, {quantities(21), sheet(S::EcrireExternalites), quantities(21), quantities(21)}},
    {OutputEntry::EtatDeSortie,
     {window(W::OutputStatePicker), window(W::OutputStatePicker), window(W::OutputStatePicker),
      window(W::OutputStatePicker)}},
    {OutputEntry::Finance, {printed(140), sheet(S::EcritTableurFinances), printed(140), printed(140)}},
    {OutputEntry::Immobilisation, {printed(141), sheet(S::EcritTableurImmo), printed(141), printed(141)}},
    {OutputEntry::Tva, {printed(118), sheet(S::EcrireTva), printed(118), printed(118)}},
    {OutputEntry::Surface,
     {window(W::CropAllocation), window(W::CropAllocation), window(W::CropAllocation), window(W::CropAllocation)}},
    {OutputEntry::ComptaPerenne,
     {printed(16), ShowMessage{kResultsMessageSection, kNoPerennialTableKey}, printed(16), printed(16)}},
    {OutputEntry::LesStocks, {window(W::Stocks), window(W::Stocks), window(W::Stocks), window(W::Stocks)}},
    {OutputEntry::RecapitulatifLT, {printed(146), printed(146), printed(146), printed(146)}},
    {OutputEntry::RecapImmo, {printed(150), printed(150), printed(150), printed(150)}},
    {OutputEntry::EmploiDe, {window(W::ItemUse), window(W::ItemUse), window(W::ItemUse), window(W::ItemUse)}},
};

// Same order as the cells of byDevice, since the loops use one index for both.
constexpr OutputDevice kDevices[] = {OutputDevice::PrintPreview, OutputDevice::Spreadsheet, OutputDevice::Screen,
                                     OutputDevice::LongDuration};

TEST(OutputDispatch, EveryEntryOnEveryDeviceOfAFarmWithASeries) {
    // A new entry needs a new row. The size is asserted before the loop, which would otherwise
    // read past the end of the table.
    ASSERT_EQ(std::size(kTable), static_cast<size_t>(kOutputEntries));
    for (int e = 0; e < kOutputEntries; ++e) {
        const Row& row = kTable[e];
        ASSERT_EQ(static_cast<int>(row.entry), e);
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(describe(ChoixSortie(e, kDevices[d], true)), describe(row.byDevice[static_cast<size_t>(d)]))
                << "entry " << e << ", device " << d;
    }
}

// Without a long-duration series the "+ 10 Ans" device gives nothing where it would
// give the long-duration table, and the same as with one everywhere else.
TEST(OutputDispatch, TheLongDurationTableNeedsASeries) {
    for (int e = 0; e < kOutputEntries; ++e)
        for (int d = 0; d < 4; ++d) {
            // For example, Ceg gives long duration 50 with a series and nothing without, while
            // Bilan prints 51 in both cases.
            const OutputAction withSeries = ChoixSortie(e, kDevices[d], true);
            const OutputAction without = ChoixSortie(e, kDevices[d], false);
            if (std::holds_alternative<ShowLongDuration>(withSeries))
                EXPECT_EQ(describe(without), "nothing") << "entry " << e;
            else
                EXPECT_EQ(describe(without), describe(withSeries)) << "entry " << e << ", device " << d;
        }
}

TEST(OutputDispatch, AnEntryOutsideTheListGivesNothing) {
    // Entries run from 0, so -1 lies just below the first and kOutputEntries just above the last.
    // The series is present, so the empty result comes from the entry alone.
    for (int e : {-1, kOutputEntries, 100})
        for (OutputDevice d : kDevices) EXPECT_TRUE(std::holds_alternative<NoOutput>(ChoixSortie(e, d, true)));
}

}  // namespace
