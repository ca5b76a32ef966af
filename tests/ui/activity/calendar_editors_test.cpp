#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "activity/calendar_editors.h"
#include "dict/item_editor.h"
#include "grid_model.h"
#include "model/data_follow.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/DataSet.h"
#include "output/output_table.h"
#include "support/editor_services.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;
using tarvel::ui::CalendarManagerEditor;
using tarvel::ui::CalendarPeriodEditor;

namespace {

// A data set of the test's own, with calendars made on demand.
class CalendarData : public ::testing::Test {
protected:
    DataSet data;
    ScriptedDialogs d;
    tarvel::ErrorLog log;

    CL_Calendrier* calendar(const char* name, std::initializer_list<const char*> periods) {
        auto* c = new CL_Calendrier;
        c->Nom = name;
        int month = 1;
        for (const char* n : periods) {
            auto* p = new CL_Periode;
            p->Nom = n;
            p->JDeb = 1, p->MDeb = month, p->JFin = 1, p->MFin = month + 1;
            p->HpJ = 8.0f;
            p->PcentDispo = 100;
            p->CalculDuree();
            p->CalculDispo();
            c->V_Periode.insNouveau(p);
            ++month;
        }
        data.V_Calendrier.insNouveau(c);
        return c;
    }
    // A crop with a need on the calendar: 10 x (period + 1) + phase on every period.
    CL_Atelier* cropNeeding(CL_Calendrier* c) {
        auto* a = new CL_Atelier;
        a->Nom = "Ble";
        a->Nature = 15;
        a->NbPhase = 3;
        auto* need = new CL_BesTrav(3, c);
        for (int i = 0; i < c->V_Periode.Nbelt; ++i)
            for (int j = 0; j < 3; ++j) need->Besoins->MetVal(i, j, static_cast<float>(10 * (i + 1) + j));
        a->V_BesTrav.ins(need);
        data.V_Culture.insNouveau(a);
        return a;
    }
    static std::vector<std::string> names(const CL_Calendrier& c) {
        std::vector<std::string> out;
        for (CL_Periode* p : c.V_Periode) out.push_back(p->Nom);
        return out;
    }
};

using CalendarManagerEditorTest = CalendarData;

TEST_F(CalendarManagerEditorTest, CreatesCopiesRenamesAndDeletesUnlessNeeded) {
    CalendarManagerEditor m{editorServices(data, d, log)};
    int changes = 0;
    int removalsFollowed = 0;
    m.calendarsChanged = [&] { ++changes; };
    tarvel::model::DataFollower follower(data, "test", [&](const tarvel::model::DataMoved& moved) {
        removalsFollowed += moved.lost({tarvel::model::RecordKind::Calendar}) ? 1 : 0;
    });
    d.okToEveryMessage();

    d.type("  Ete ");
    ASSERT_TRUE(m.createCalendar("L_NouvCal"));
    ASSERT_EQ(data.V_Calendrier.Nbelt, 1);
    EXPECT_EQ(data.V_Calendrier[0]->Nom, "Ete");
    EXPECT_EQ(d.asked.back().caption, "L_NouvCal");
    d.type("   ");  // nothing typed: nothing made, nothing said
    EXPECT_FALSE(m.createCalendar("L_NouvCal"));
    EXPECT_EQ(data.V_Calendrier.Nbelt, 1);

    // The copy takes the periods, once the period editor let them go.
    CL_Calendrier* annual = calendar("Annuel", {"Jan", "Fev"});
    m.choose(annual);
    bool periodsClosed = false;
    m.closePeriods = [&] { return periodsClosed = true; };
    d.type("Annuel 2");
    EXPECT_TRUE(m.copyCalendar());
    EXPECT_TRUE(periodsClosed);
    ASSERT_EQ(data.V_Calendrier.Nbelt, 3);
    EXPECT_EQ(m.Calendrier(), data.V_Calendrier[2]);
    EXPECT_EQ(names(*m.Calendrier()), (std::vector<std::string>{"Jan", "Fev"}));

    // A name already given is refused; another is taken.
    const size_t before = d.shown.size();
    d.type("Ete");
    EXPECT_FALSE(m.renameCalendar());
    ASSERT_EQ(d.shown.size(), before + 1);
    EXPECT_EQ(d.shown.back().text, "L_Existe");
    d.type("Hiver");
    EXPECT_TRUE(m.renameCalendar());
    EXPECT_EQ(data.V_Calendrier[2]->Nom, "Hiver");
    EXPECT_EQ(changes, 3);

    // A calendar some activity needs stays, whatever its deletable mark says.
    cropNeeding(annual);
    m.choose(annual);
    EXPECT_FALSE(m.deleteCalendar());
    EXPECT_EQ(d.shown.back().text, "L_CalUtil");
    EXPECT_EQ(data.V_Calendrier.Nbelt, 3);
    // An unused one goes after the question, announced by the data set; the period
    // editor is told to find its own again.
    const unsigned long calendarsRemoved = data.removalsOf(tarvel::model::RecordKind::Calendar);
    CL_Calendrier* winter = data.V_Calendrier[2];
    m.choose(winter);
    d.then(Dialogs::Answer::No);
    EXPECT_FALSE(m.deleteCalendar());
    d.then(Dialogs::Answer::Yes);
    EXPECT_TRUE(m.deleteCalendar());
    tarvel::model::followAll(data);
    EXPECT_EQ(removalsFollowed, 1);
    EXPECT_EQ(data.removalsOf(tarvel::model::RecordKind::Calendar), calendarsRemoved + 1);
    EXPECT_EQ(data.V_Calendrier.Nbelt, 2);
    EXPECT_EQ(m.Calendrier(), nullptr);

    m.orderLike({annual});
    EXPECT_EQ(data.V_Calendrier[0], annual);
    EXPECT_EQ(data.V_Calendrier[1]->Nom, "Ete");
}

// The period grid of a window without the window: the form forwards its steps to the
// period editor as the window does.
class HeadlessPeriods : public tarvel::ui::ItemEditor {
public:
    HeadlessPeriods(GridModel& grid, const tarvel::ui::EditorServices& services) : periods(*this, grid, services) {
        attach(grid, services);
    }
    CalendarPeriodEditor periods;

    void Personnaliser() override { periods.Personnaliser(); }
    void IniGrille(GridModel& g) override { periods.IniGrille(g); }
    void VersGrille(GridModel& g) override { periods.VersGrille(g); }
    void DeGrille(GridModel& g) override { periods.DeGrille(g); }
    bool ControleCell(int col, int row) override { return periods.ControleCell(col, row); }
    bool VerifItems(GridModel& g) override { return periods.VerifItems(g); }
    bool Stocker() override { return periods.Stocker(); }
    bool FormCloseQuery() override { return periods.closeQuery(); }
    bool findOwnerAgain() override { return periods.findOwnerAgain(); }
};

class CalendarPeriodEditorTest : public CalendarData {
protected:
    GridModel grid;
    HeadlessPeriods form{grid, editorServices(data, d, log)};

    void open(CL_Calendrier* c) {
        form.periods.open(c);
        form.FormActivate();
    }
    // Typed into a cell, then left for another column of the row.
    void type(int col, int row, const std::string& text) {
        grid.userMoveTo(col, row);
        grid.userEdit(col, row, text);
        grid.userMoveTo(col == 2 ? 3 : 2, row);
    }
    struct Shown {
        std::string name;
        int jDeb, mDeb, jFin, mFin, percent;
        float hours;
        int days;
        bool operator==(const Shown&) const = default;
        friend void PrintTo(const Shown& p, std::ostream* os) {
            *os << p.name << " " << p.jDeb << "/" << p.mDeb << "-" << p.jFin << "/" << p.mFin << " " << p.percent
                << "% " << p.hours << "h " << p.days << "d";
        }
    };
    static std::vector<Shown> periodsOf(const CL_Calendrier& c) {
        std::vector<Shown> out;
        for (const CL_Periode* p : c.V_Periode)
            out.push_back({p->Nom, p->JDeb, p->MDeb, p->JFin, p->MFin, p->PcentDispo, p->HpJ, p->Duree});
        return out;
    }
};

TEST_F(CalendarPeriodEditorTest, UsedPeriodsStayAndTheNeedsFollowTheStoredPeriods) {
    CL_Calendrier* c = calendar("Ete", {"A", "B", "C"});
    CL_Atelier* crop = cropNeeding(c);
    c->V_Periode[0]->Supprimable = 0;
    open(c);
    ASSERT_EQ(grid.Cells(2, 2), "B");

    d.okToEveryMessage();
    grid.userMoveTo(2, 1);
    form.periods.BtSupClick();  // used
    EXPECT_EQ(d.shown.back().text, "L_Utilise");
    EXPECT_EQ(grid.Cells(2, 1), "A");
    grid.userMoveTo(2, 2);
    d.then(Dialogs::Answer::Yes);
    form.periods.BtSupClick();
    EXPECT_EQ(grid.Cells(2, 2), "C");
    EXPECT_TRUE(form.LabelModifieVisible());
    EXPECT_EQ(names(*c), (std::vector<std::string>{"A", "B", "C"}));  // until the store

    // Closing stores without a question: B leaves the calendar and the crop's need.
    const size_t before = d.shown.size();
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_EQ(d.shown.size(), before);
    EXPECT_EQ(names(*c), (std::vector<std::string>{"A", "C"}));
    const CL_BesTrav* need = crop->V_BesTrav[0];
    ASSERT_EQ(need->Besoins->NbLigne, 2);
    EXPECT_EQ(need->Besoins->Val(1, 0), 30.0f);
}

// What is typed over stored periods, and the months made, reach the calendar at the
// store only: No to the store's question leaves the calendar and its needs as they
// were, and the rows go back to what the calendar holds.
TEST_F(CalendarPeriodEditorTest, TypedValuesAndMadeMonthsReachTheCalendarAtTheStoreOnly) {
    CL_Calendrier* c = calendar("Ete", {"A", "B"});
    CL_Atelier* crop = cropNeeding(c);
    const std::vector<Shown> stored = periodsOf(*c);
    open(c);
    auto edit = [&] {
        type(2, 1, "Avril");
        type(3, 1, "0104");
        type(4, 1, "3004");
        type(5, 1, "7");
        type(6, 1, "50");
        type(8, 2, "10");
        d.then(Dialogs::Answer::Yes);
        form.periods.RGDefClick(1);
        // The months take hours and a share from their first row down.
        type(5, 3, "6");
        type(6, 3, "90");
        grid.userMoveTo(5, 3);
        form.periods.BtRecopBasClick();
    };
    edit();
    const auto& months = tarvel::output::OutputTable::kShortMonths;
    EXPECT_EQ(grid.Cells(2, 3), months[0]);
    EXPECT_EQ(grid.Cells(2, 14), months[11]);
    EXPECT_EQ(grid.Cells(5, 14), tarvel::platform::GridEntryForm::Aff(6.0f, 2));
    EXPECT_EQ(periodsOf(*c), stored);
    EXPECT_EQ(crop->V_BesTrav[0]->Besoins->NbLigne, 2);

    d.then(Dialogs::Answer::No);
    EXPECT_FALSE(form.Stocker());
    EXPECT_EQ(d.shown.back().text, "L_DonModifQ");
    EXPECT_EQ(periodsOf(*c), stored);
    EXPECT_EQ(crop->V_BesTrav[0]->Besoins->NbLigne, 2);
    EXPECT_EQ(grid.Cells(2, 1), "A");
    EXPECT_EQ(grid.Cells(5, 1), tarvel::platform::GridEntryForm::Aff(8.0f, 2));
    EXPECT_EQ(grid.Cells(2, 3), "");

    // Yes stores all of it; the rows then stand for the periods stored, so that a
    // further edit changes them and makes none twice.
    edit();
    d.then(Dialogs::Answer::Yes);
    ASSERT_TRUE(form.Stocker());
    ASSERT_EQ(c->V_Periode.Nbelt, 14);
    const CL_Periode* april = c->V_Periode[0];
    EXPECT_EQ((Shown{april->Nom, april->JDeb, april->MDeb, april->JFin, april->MFin, april->PcentDispo, april->HpJ,
                     april->Duree}),
              (Shown{"Avril", 1, 4, 30, 4, 50, 7.0f, 29}));
    EXPECT_EQ(c->V_Periode[1]->PcentDispo, 35);  // 10 days of 28
    EXPECT_EQ(c->V_Periode[13]->HpJ, 6.0f);
    const CL_BesTrav* need = crop->V_BesTrav[0];
    ASSERT_EQ(need->Besoins->NbLigne, 14);
    EXPECT_EQ(need->Besoins->Val(1, 2), 22.0f);
    EXPECT_EQ(need->Besoins->Val(2, 0), 0.0f);

    type(2, 3, "Janvier");
    EXPECT_TRUE(form.FormCloseQuery());
    ASSERT_EQ(c->V_Periode.Nbelt, 14);
    EXPECT_EQ(c->V_Periode[2]->Nom, "Janvier");
    EXPECT_EQ(c->V_Periode[2]->No, 2);
}

TEST_F(CalendarPeriodEditorTest, MonthsAreAddedAfterTheQuestionAndTheirRowsAreChecked) {
    CL_Calendrier* c = calendar("Mois", {});
    open(c);
    d.then(Dialogs::Answer::No);
    form.periods.RGDefClick(1);
    EXPECT_EQ(c->V_Periode.Nbelt, 0);
    d.then(Dialogs::Answer::Yes);
    form.periods.RGDefClick(1);
    // Rows of new periods, as if typed: the calendar takes them at the store.
    EXPECT_EQ(c->V_Periode.Nbelt, 0);
    ASSERT_NE(form.periods.periodOfRow(12), nullptr);
    EXPECT_EQ(form.periods.periodOfRow(12)->Flag, 'N');
    EXPECT_EQ(grid.Cells(2, 12), tarvel::output::OutputTable::kShortMonths[11]);
    EXPECT_TRUE(form.LabelModifieVisible());

    // The months come without hours per day: the close refuses them, the log says why.
    EXPECT_FALSE(form.FormCloseQuery());
    EXPECT_TRUE(form.Erreur);
    EXPECT_FALSE(log.empty());
}

}  // namespace
