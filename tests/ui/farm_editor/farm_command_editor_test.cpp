#include <gtest/gtest.h>

#include "farm_form_fixture.h"
#include "grid_printout.h"
#include "print_service.h"

namespace tarvel::ui::test {
namespace {

namespace section = farm::section;

// A grid click settles whether "Données" serves the cell clicked.
TEST_F(FarmForm, GridClickSettlesTheDataButton) {
    struct Case {
        int section, col;
        bool on;
    };
    for (const Case& c : {Case{section::NegativeExternalities, 2, true}, Case{section::NegativeExternalities, 3, false},
                          Case{section::LongLoans, 5, true}, Case{section::Assets, 7, true},
                          Case{section::SmallEquipment, 4, false}, Case{section::StockPolicies, 1, true},
                          Case{section::StockPolicies, 3, false}, Case{section::Products, 2, true}}) {
        ASSERT_TRUE(editor.showSection(c.section));
        grid.userMoveTo(c.col == 2 ? 3 : 2, 1);
        grid.userMoveTo(c.col, 1);
        EXPECT_EQ(editor.dataButtonOn(), c.on) << c.section << " column " << c.col;
    }
}

// The area check of "Dico": rows that fail stop it with the log and leave the
// farm's copy as it was; passing rows are read into the copy at once, the farm
// itself changing at the store.
TEST_F(FarmForm, AreaCheckReadsTheRowsBackOnlyWhenTheyPass) {
    int logShown = 0;
    log.setOnShow([&] { ++logShown; });
    ASSERT_TRUE(editor.showSection(section::Crops));
    const float before = farm.Assolement[0]->Valeur[0];
    type(4, 1, "33");
    type(4, 3, "7");  // an area without a crop
    EXPECT_FALSE(editor.areaTableReady());
    EXPECT_EQ(logShown, 1);
    EXPECT_FALSE(log.empty());
    EXPECT_FLOAT_EQ(copy().Assolement[0]->Valeur[0], before);

    type(4, 3, "");
    EXPECT_TRUE(editor.areaTableReady());
    EXPECT_EQ(logShown, 1);
    EXPECT_FLOAT_EQ(copy().Assolement[0]->Valeur[0], 33);
    EXPECT_FLOAT_EQ(farm.Assolement[0]->Valeur[0], before);
    EXPECT_EQ(calculations, 0);  // nothing stored or computed yet

    ASSERT_TRUE(editor.showSection(section::Products));
    EXPECT_FALSE(editor.areaTableReady());
}

// The printout is titled with the section title and headed by the label given.
TEST_F(FarmForm, PrintoutTakesTheSectionTitleAndTheFarmLabel) {
    platform::RecordingPrintService printer;
    platform::setPrintService(&printer);
    ASSERT_TRUE(editor.showSection(section::LongLoans));
    editor.printSection("Ferme [Nord]");
    const platform::TQRGrille00Frm& report = platform::QRGrille00Frm;
    EXPECT_EQ(report.LaGrille, &grid);
    EXPECT_EQ(report.NomAgri, "Ferme [Nord]");
    EXPECT_EQ(report.TitreEtat, "AgriSaisieFrm:L_EmpLT");
    EXPECT_EQ(report.TitreEtat, editor.screen().title);
    EXPECT_EQ(printer.previewed.size(), 1u);
    platform::setPrintService(nullptr);
}

}  // namespace
}  // namespace tarvel::ui::test
