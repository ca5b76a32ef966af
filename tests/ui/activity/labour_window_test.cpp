/*
 * Drives the labour window together with its output table, graph and pattern chooser, all working
 * on the program's global data set. Activation picks a calendar, a year and the current farm; a
 * computation then fills the activity list and the legend, which the table, the graph and the
 * chooser draw on. Tests call the click handlers directly and read the widgets, the model and the
 * recorded dialogs. When a farm or an activity is deleted, followAll has to run before the window
 * gives up a computation that names it, and the drawing must already be empty in between.
 */
#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "activity/LabourDrawing.h"
#include "activity/TChoixMotifFrm.h"
#include "activity/TTravCalFrm.h"
#include "activity/TTravGraphFrm.h"
#include "activity/labour_legend.h"
#include "common/error_log.h"
#include "farm/farm_list.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/DataSet.h"
#include "model/data_follow.h"
#include "model/dictionary_removals.h"
#include "output/TForme01Frm.h"
#include "print_service.h"
#include "qt/qt_print_service.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::activity::LabourPattern;
namespace plat = tarvel::platform;

namespace {

// One farm, a calendar of the twelve months and one without periods, and two
// activities with needs in every month: a crop of 10 ha and a herd of 5.
class LabourWindow : public ::testing::Test {
protected:
    // The global data set and error log are emptied first because they outlive a test. The four
    // links are made by hand: the window knows the table, the graph and the chooser, and the graph
    // needs the way back to the window.
    void SetUp() override {
        programDataSet().reset();
        tarvel::errorLog().clear();
        farm = std::make_unique<CL_Agriculteur>();
        farm->Nom = "Ferme";
        farm->DefSim->An_0 = 2024;
        AgriEnCours = farm.get();
        window.outputTable = &table;
        window.labourGraph = &graph;
        window.patternChooser = &chooser;
        graph.labourWindow = &window;
    }
    // The window is closed while the farm it computes on still exists, and AgriEnCours is cleared
    // before the farm is freed so that it never points at a deleted one. Where a test has released
    // the farm to the data set, farm is empty and its reset does nothing.
    void TearDown() override {
        window.FormClose();
        AgriEnCours = nullptr;
        farm.reset();
        programDataSet().reset();
    }

    // With months false the loop condition fails at once and the calendar stays without periods.
    // Otherwise period m runs from 1/m to the first of the next month, and December wraps round: m
    // = 12 gives 1/12 to 1/1.
    CL_Calendrier* calendar(const std::string& name, bool months) {
        auto* c = new CL_Calendrier;
        c->Nom = name;
        for (int m = 1; months && m <= 12; ++m) {
            auto* p = new CL_Periode;
            p->JDeb = 1;
            p->MDeb = m;
            p->JFin = 1;
            p->MFin = m == 12 ? 1 : m + 1;
            p->HDispo = 160;
            c->V_Periode.insNouveau(p);
        }
        V_Calendrier.insNouveau(c);
        return c;
    }
    // The need grows with the month so that the columns differ: period p gets hours * (p + 1),
    // which for Ble at 2 hours is 2 in January and 24 in December. The farm's line carries the
    // same size in each of its years.
    CL_Atelier* activity(CL_Vecteur<CL_Atelier>& v, CL_Vecteur<CL_Valeur>& lines, const std::string& name,
                         CL_Calendrier* c, float hours, float size) {
        auto* a = new CL_Atelier;
        a->Nom = name;
        a->NbPhase = 3;
        v.insNouveau(a);
        auto* b = new CL_BesTrav(3, c);
        for (int p = 0; p < 12; ++p) b->Besoins->MetVal(p, 1, hours * static_cast<float>(p + 1));
        a->V_BesTrav.ins(b);
        auto* r = new CL_Valeur(a);
        for (float& y : r->Valeur) y = size;
        lines.insNouveau(r);
        return a;
    }
    // The insertion order matters, because tests select by index: calendar 0 is "Mois" and 1 is
    // "Vide", and the crop comes before the herd in the list and the legend.
    void standardFixture() {
        mois = calendar("Mois", true);
        calendar("Vide", false);
        ble = activity(V_Culture, farm->Assolement, "Ble", mois, 2, 10);
        vaches = activity(V_Animaux, farm->LesAnimaux, "Vaches", mois, 1, 5);
    }

    // Owned here by default; a test that deletes the farm through the data set releases it first,
    // so that it has one owner.
    std::unique_ptr<CL_Agriculteur> farm;
    CL_Calendrier* mois = nullptr;
    CL_Atelier *ble = nullptr, *vaches = nullptr;
    TForme01Frm table;
    TTravGraphFrm graph;
    TChoixMotifFrm chooser;
    // Declared last, hence destroyed first, before the table, graph and chooser it points to.
    TTravCalFrm window;
};

// Each block has its own ScriptedDialogs, so shown starts empty and one message is expected per
// attempt. The second attempt gets as far as a different message, which shows that the first
// refusal did not mark the window as set up.
TEST_F(LabourWindow, NoCalendarOrNoPeriodLeavesTheWindowUnset) {
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::Ok);
        window.FormActivate();
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].text, "L_PasCal");
    }
    calendar("Vide", false);
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::Ok);
        window.FormActivate();
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].text, "L_PasPeriode");
    }
    EXPECT_FALSE(window.Active);
    EXPECT_EQ(window.LBCalendrier.Count(), 0);
    EXPECT_EQ(V_Calendrier[0]->Flag, 'N');
}

TEST_F(LabourWindow, ActivationChoosesCalendarYearAndFarm) {
    standardFixture();
    window.IndexCal = 7;  // no such calendar: the first is taken
    window.Ouvrir();
    EXPECT_TRUE(window.Active);
    ASSERT_EQ(window.LBCalendrier.Count(), 3);
    EXPECT_EQ(window.LBCalendrier.text(2), "[...]");
    EXPECT_EQ(window.LBCalendrier.ItemIndex(), 0);
    EXPECT_EQ(window.labour().calendar(), mois);
    EXPECT_EQ(window.LabCal->text(), "Mois");
    EXPECT_EQ(window.Calcul.Agri, farm.get());
    ASSERT_EQ(window.CBAn.Count(), 10);
    EXPECT_EQ(window.CBAn.text(0), "2024");
    EXPECT_EQ(window.CBAn.text(9), "2033");
    EXPECT_EQ(window.AnChoisi, 2024);
    // Index 3 in a list that starts at 2024 gives 2027.
    window.CBAn.userSelect(3);
    EXPECT_EQ(window.AnChoisi, 2027);

    ScriptedDialogs d;
    // Two answers for two messages, in this order: the calendar without periods, then the "[...]"
    // entry. A calendar without periods is still selected after its message, whereas "[...]"
    // leaves IndexCal at 1.
    d.then(Dialogs::Answer::Ok).then(Dialogs::Answer::Ok);
    window.LBCalendrier.userSelect(1);
    EXPECT_EQ(window.IndexCal, 1);
    EXPECT_EQ(window.LabCal->text(), "Vide");
    window.LBCalendrier.userSelect(2);  // "[...]": nothing chosen
    EXPECT_EQ(window.IndexCal, 1);
    ASSERT_EQ(d.shown.size(), 2u);
    EXPECT_EQ(d.shown[0].text, "L_CalNonDef");
    EXPECT_EQ(d.shown[1].text, "L_AFaire");
    window.FormActivate();  // already set up: nothing again
    EXPECT_EQ(window.AnChoisi, 2027);
}

// The key filter is static and returns whether a key is accepted; backspace must pass or the user
// could not correct the box. The number itself is read later, when the box is left.
TEST_F(LabourWindow, WorkersBoxTakesDigitsOnlyAndEmptyCountsZero) {
    EXPECT_TRUE(TTravCalFrm::EdNbOuvKeyPress('7'));
    EXPECT_TRUE(TTravCalFrm::EdNbOuvKeyPress('\b'));
    EXPECT_FALSE(TTravCalFrm::EdNbOuvKeyPress('-'));
    EXPECT_FALSE(TTravCalFrm::EdNbOuvKeyPress('a'));
    EXPECT_EQ(window.EdNbOuv->text(), "0");
    window.EdNbOuv->setText("12");
    window.EdNbOuvExit();
    EXPECT_EQ(window.NbTravailleurs, 12);
    window.EdNbOuv->setText("");
    window.EdNbOuvExit();
    EXPECT_EQ(window.NbTravailleurs, 0);
    // setText goes past the key filter, and twenty digits exceed even a 64-bit integer, so the
    // exit handler has to limit the value itself.
    window.EdNbOuv->setText("99999999999999999999");
    window.EdNbOuvExit();
    EXPECT_GT(window.NbTravailleurs, 0);  // no overflow
}

TEST_F(LabourWindow, ValuesFillTheOutputTableWithTheFarmLines) {
    standardFixture();
    window.FormActivate();
    window.EdNbOuv->setText("2");
    // The second entry of the year list, 2024 + 1, which is the 2025 in the caption below.
    window.CBAn.userSelect(1);
    window.BtBnCalculClick();
    ASSERT_TRUE(window.Calcule);
    const auto& t = table.table();
    EXPECT_EQ(t.colCount(), 14);  // name, total, a column per month
    // Column 2 is the first period. Its title joins the start and end dates, with day and month
    // padded to two characters: 1/1 to 1/2.
    EXPECT_EQ(t.cell(2, 0), " 1/ 1  1/ 2");
    EXPECT_EQ(t.caption, "Besoins en Travail  2025");
    EXPECT_EQ(t.cell(0, 1), "Ble");
    EXPECT_EQ(t.cell(0, 2), "Vaches");
    // Months fill columns 2 to 13, so this is December on the Ble row.
    EXPECT_FALSE(t.cell(13, 1).empty());
    EXPECT_TRUE(table.isVisible());
    // The computation lists the lines and rebuilds the legend.
    ASSERT_EQ(window.LBAtelier.Count(), 2);
    EXPECT_EQ(window.LBAtelier.text(1), "Vaches");
    ASSERT_EQ(window.LesLegendes.size(), 2u);
    // Colours keep blue in the high byte: 0x0000FF is red, and 0xFF0000 is the Blue expected of
    // the second legend's brush.
    EXPECT_EQ(ble->Couleur, 0x0000FF);
    EXPECT_EQ(vaches->Couleur, 0xFF0000);
    EXPECT_EQ(window.LesLegendes[1].CaseCouleur->brush.color, plat::colors::Blue);
    EXPECT_EQ(window.LesLegendes[1].TexteNom->text(), "Vaches");
    EXPECT_GE(window.Calcul.MaxTravailleurs, 1);
    // A picture is written just when the variable names a file; it plays no part in the checks.
    if (const char* out = std::getenv("TARVEL_LABOUR_WINDOW_PNG")) window.grab().save(out);
}

TEST_F(LabourWindow, TotalNeedsListOnlyCalendarsWithPeriodsAndGoBackToTheFirstYear) {
    standardFixture();
    window.FormActivate();
    window.LBCalendrier.setItemIndex(0);
    window.CBAn.userSelect(4);
    EXPECT_EQ(window.AnChoisi, 2028);
    window.BtBnTotalBesoinsClick();
    const auto& t = table.table();
    EXPECT_EQ(t.cell(0, 1), "Mois");
    // "Vide" has no periods, so nothing follows "Mois" in the table.
    EXPECT_EQ(t.cell(0, 2), "");
    EXPECT_FALSE(t.cell(1, 1).empty());
    EXPECT_EQ(window.CBAn.ItemIndex(), 0);
    // The totals set the year back from 2028 to 2024, and the list index and AnChoisi must move
    // together.
    EXPECT_EQ(window.AnChoisi, 2024);
    EXPECT_EQ(window.labour().calendar(), mois);
    EXPECT_EQ(window.LabCal->text(), "Mois");
}

// The argument of the two mouse handlers is the position in LesLegendes: 0 is Ble and 1 is Vaches.
// A choice must reach both the activity and the legend's brushes.
TEST_F(LabourWindow, LegendClicksChooseAPatternAndAColour) {
    standardFixture();
    window.FormActivate();
    window.BtBnCalculClick();
    ASSERT_EQ(window.LesLegendes.size(), 2u);
    EXPECT_EQ(window.LesLegendes[0].CaseMotif->brush.style, plat::BrushStyle::Clear);  // solid shows empty

    window.RecMotifMouseDown(0);
    EXPECT_EQ(chooser.Atelier(), ble);
    EXPECT_TRUE(chooser.isVisible());
    QImage swatches = chooser.grab().toImage();
    EXPECT_FALSE(swatches.isNull());
    // The height, 85, is that of the fourth swatch clicked next, so it is the x of 60 alone that
    // makes this click miss.
    chooser.FormMouseDown(60, 85);  // beside the swatches
    EXPECT_EQ(ble->Motif, static_cast<int>(LabourPattern::Solid));
    // Swatches are 20 high and start at y = 20: (85 - 20) / 20 gives index 3, the fourth.
    chooser.FormMouseDown(30, 20 + 20 * 3 + 5);  // the fourth swatch
    EXPECT_EQ(ble->Motif, static_cast<int>(LabourPattern::Cross));
    EXPECT_EQ(window.LesLegendes[0].CaseMotif->brush.style, plat::BrushStyle::Cross);
    EXPECT_EQ(window.LesLegendes[0].CaseEchantillon->brush.style, plat::BrushStyle::Cross);
    // y = 160 gives (160 - 20) / 20 = 7, one past the last index 6, and the pattern must stay as
    // it was.
    chooser.FormMouseDown(30, 20 + 20 * 7);  // below the last swatch
    EXPECT_EQ(ble->Motif, static_cast<int>(LabourPattern::Cross));

    ScriptedDialogs d;
    // Answers are used in order: the first click gets yellow, the second a cancel. The second
    // dialog is offered the yellow just chosen, as coloursOffered shows.
    d.chooseColourAnswer(0x00FFFF).cancelColourChoice();
    window.RecCouleurMouseDown(1);
    EXPECT_EQ(vaches->Couleur, 0x00FFFF);
    EXPECT_EQ(window.LesLegendes[1].CaseCouleur->brush.color, plat::colors::Yellow);
    window.RecCouleurMouseDown(1);  // cancelled: kept
    EXPECT_EQ(vaches->Couleur, 0x00FFFF);
    EXPECT_EQ(d.coloursOffered, (std::vector<std::uint32_t>{0xFF0000, 0x00FFFF}));
}

// Another calendar deleted leaves the computation as it is and the list without it;
// the farm deleted (from the list, say) takes the computation, its lines and its
// legend with it: nothing of it is drawn, chosen or recoloured any more.
TEST_F(LabourWindow, TheComputationGoesOnlyWithWhatItNames) {
    standardFixture();
    // Ownership passes from the fixture to the data set, because removeFarm takes the farm out of
    // there.
    CL_Agriculteur* f = farm.release();
    V_Agriculteur.insNouveau(f);
    AgriEnCours = f;
    window.FormActivate();
    window.BtBnCalculClick();
    ASSERT_TRUE(window.Calcule);
    ASSERT_EQ(window.LBCalendrier.Count(), 3);  // "Mois", "Vide", "[...]"
    ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), programDataSet().V_Calendrier,
                                                      V_Calendrier.trouveNom("Vide")));
    tarvel::model::followAll(programDataSet());  // the step before the next command
    window.BtBnLegendeClick();
    EXPECT_TRUE(window.Calcule);
    EXPECT_EQ(window.LBCalendrier.Count(), 2);
    EXPECT_EQ(window.labour().calendar(), mois);
    ASSERT_EQ(window.LesLegendes.size(), 2u);

    tarvel::farm::FarmRemoval removal;
    tarvel::farm::removeFarm(*f, programDataSet(), removal);
    ASSERT_EQ(removal.removed, 1);
    // Checked before followAll on purpose: the window still holds its computation at this moment,
    // and the drawing must not use the farm that has gone.
    EXPECT_TRUE(graph.drawing(400, 300, 72).commands().empty());
    tarvel::model::followAll(programDataSet());
    // Legend position 0 no longer exists after the step, so both handlers have to cope with an
    // index past the end. The chooser stays without an activity.
    window.RecCouleurMouseDown(0);
    window.RecMotifMouseDown(0);
    EXPECT_EQ(chooser.Atelier(), nullptr);
    EXPECT_FALSE(window.Calcule);
    EXPECT_TRUE(window.LesLegendes.empty());
    EXPECT_EQ(window.LBAtelier.Count(), 0);
    EXPECT_FALSE(window.BtBnCalculerClick());
    EXPECT_EQ(window.labour().farm(), nullptr);
}

// An activity removed takes the computation only when one of its lines names it: the
// lines are checked against activity removals, nothing is drawn of a line gone even
// before the step, and the step takes the computation away.
TEST_F(LabourWindow, AnActivityGoneTakesTheComputationOnlyWhenALineNamesIt) {
    standardFixture();
    CL_Agriculteur* f = farm.release();
    V_Agriculteur.insNouveau(f);
    AgriEnCours = f;
    window.FormActivate();
    window.BtBnCalculClick();
    ASSERT_TRUE(window.Calcule);
    ASSERT_EQ(window.LBAtelier.Count(), 2);
    // Colza is in the dictionary but on none of the farm's lines, so its removal must leave the
    // computation standing.
    auto* colza = new CL_Atelier;
    colza->Nom = "Colza";
    V_Culture.insNouveau(colza);
    ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_Culture, colza));
    tarvel::model::followAll(programDataSet());
    EXPECT_TRUE(window.Calcule);
    EXPECT_EQ(window.LBAtelier.Count(), 2);
    EXPECT_FALSE(graph.drawing(400, 300, 72).commands().empty());

    // The farm's own crop lines go first, so the farm no longer names Ble when it is removed. The
    // computation made earlier still does, and that is the case tested.
    f->Assolement.purge();
    ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_Culture, ble));
    EXPECT_TRUE(graph.drawing(400, 300, 72).commands().empty());
    tarvel::model::followAll(programDataSet());
    EXPECT_FALSE(window.Calcule);
    EXPECT_EQ(window.LBAtelier.Count(), 0);
    EXPECT_TRUE(window.LesLegendes.empty());
}

// Two orders exist side by side: RangAffichage, changed by the up button, and the order of the
// farm's lines. Raising Vaches swaps the two ranks to 0 and 1, and the selection moves with the
// item so that a further click acts on the same one.
TEST_F(LabourWindow, TheGraphFollowsTheDisplayOrderAndTheTableKeepsFarmOrder) {
    standardFixture();
    window.FormActivate();
    window.BtBnCalculClick();
    EXPECT_TRUE(window.GBOrdre->isHidden());
    window.BtBnOrdreClick();
    EXPECT_FALSE(window.GBOrdre->isHidden());
    window.BtClHautClick();  // nothing selected
    EXPECT_EQ(window.LBAtelier.text(0), "Ble");
    window.LBAtelier.setItemIndex(1);
    window.BtClHautClick();
    EXPECT_EQ(window.LBAtelier.text(0), "Vaches");
    EXPECT_EQ(window.LBAtelier.ItemIndex(), 0);
    EXPECT_EQ(vaches->RangAffichage, 0);
    EXPECT_EQ(ble->RangAffichage, 1);
    window.BtClHautClick();  // already at the top
    EXPECT_EQ(window.LBAtelier.text(0), "Vaches");

    window.BtBnGrapheClick();
    EXPECT_TRUE(graph.isVisible());
    ASSERT_EQ(window.Calcul.LesBesAtelier.size(), 2u);
    // Opening the graph sorts the needs by rank, so Vaches comes first here while the list and the
    // table go back to Ble first.
    EXPECT_EQ(window.Calcul.LesBesAtelier[0]->Atelier, vaches);
    EXPECT_EQ(window.LBAtelier.text(0), "Ble");  // the list keeps farm order

    graph.BtBnValeurClick();
    EXPECT_EQ(table.table().cell(0, 1), "Ble");
}

// The process number in the name keeps test runs going on at the same time from writing to one
// file.
std::filesystem::path tempPdf() {
    return std::filesystem::temp_directory_path() / ("tarvel-labour-" + std::to_string(::getpid()) + ".pdf");
}

TEST_F(LabourWindow, TheGraphPaintsAndPrintsOnALandscapePage) {
    standardFixture();
    window.FormActivate();
    // No computation was asked for beforehand; the graph button alone has to provide what is
    // drawn.
    window.BtBnGrapheClick();
    graph.resize(696, 480);
    QImage shot = graph.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    if (const char* out = std::getenv("TARVEL_LABOUR_PNG")) shot.save(out);
    // The title band is aqua across the top.
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, 2), QColor(0, 255, 255));
    const plat::Drawing d = graph.drawing(graph.Dessin->width(), graph.Dessin->height());
    EXPECT_GT(d.commands().size(), 50u);

    plat::RecordingPrintService printer;
    // The service is global and printer is local, so the pointer is taken back right after the
    // click, before any check can leave the test.
    plat::setPrintService(&printer);
    graph.BtImpClick();
    plat::setPrintService(nullptr);
    ASSERT_EQ(printer.previewed.size(), 1u);
    const plat::PrintDocument& doc = printer.previewed[0];
    EXPECT_EQ(doc.orientation, plat::Orientation::Landscape);
    ASSERT_EQ(doc.pages.size(), 1u);
    // A4 on its side in points of 1/72 inch: 842 wide and 595 high.
    EXPECT_EQ(doc.pages[0].width(), 842);
    EXPECT_EQ(doc.pages[0].height(), 595);

    tarvel::qt::QtPrintService pdf;
    std::string error;
    const auto path = tempPdf();
    ASSERT_TRUE(pdf.writePdf(doc, path.string(), error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    // A PDF file begins with these four characters, which is enough to show that the real print
    // service wrote the recorded document.
    EXPECT_EQ(head, "%PDF");
    in.close();
    std::filesystem::remove(path);

    // Without a computation the graph still paints: no scale, no bars.
    window.FormClose();
    EXPECT_FALSE(graph.grab().toImage().isNull());
}

}  // namespace
