#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/record_editors.h"
#include "grid_model.h"
#include "model/data_follow.h"
#include "model/held_records.h"

struct CL_Atelier;
struct CL_Calendrier;
struct CL_Periode;
template <class T>
class CL_Vecteur;

namespace tarvel::ui {

class ItemEditor;
struct PeriodDraft;

// The work calendars as a whole, without any window: created, copied with their
// periods, renamed, deleted unless an activity needs them, and put in the order of
// the manager's list. Names are checked with their messages.
class CalendarManagerEditor {
public:
    explicit CalendarManagerEditor(EditorServices services);

    // The calendar chosen in the list, found again; null when none, or once it went.
    CL_Calendrier* Calendrier() const { return chosen_.find(services_.data); }
    void choose(CL_Calendrier* calendar);

    // After a name was stored (the list shows the change); each does nothing while empty.
    std::function<void()> calendarsChanged;
    // Calendars went elsewhere (the chosen one among them, maybe): the list is filled again.
    std::function<void()> recordWent;
    // The period editor stores its edits first: false while it refuses to close.
    std::function<bool()> closePeriods;

    const CL_Vecteur<CL_Calendrier>& calendars() const;

    // The name step: a new calendar (mode 130), a copy of the chosen one (131) or the
    // chosen one renamed (132); false, after saying why, when the name is refused.
    bool StockerCategorie(const std::string& name, int mode);
    // Asks the name of a new calendar under the caption given, then makes it.
    bool createCalendar(const std::string& caption);
    // Asks a new name for the chosen calendar; true when it was renamed.
    bool renameCalendar();
    // Asks the name of a copy of the chosen calendar (its stored periods: the period
    // editor closes first), then makes it; false when nothing was asked or the entry
    // was cancelled.
    bool copyCalendar();
    // Deletes the chosen calendar after the question, unless it is used; true when deleted.
    bool deleteCalendar();
    // The calendars in the order of the list.
    void orderLike(const std::vector<CL_Calendrier*>& order);

private:
    std::string shared(const char* key) const { return services_.text("GereCatItemFrm", key); }
    EditorServices services_;
    // Calendars gone, the window lists them again; the chosen one is found again at use.
    model::DataFollower follower_{services_.data, "calendar manager", [this](const model::DataMoved& moved) {
                                      if (moved.lost({model::RecordKind::Calendar}) && recordWent) recordWent();
                                  }};
    model::HeldRecord<CL_Calendrier>& chosen_ = follower_.record<CL_Calendrier>();
};

// The periods of one work calendar in a grid, one row per period, without any
// window: name, start and end, hours per day and availability, with the days and
// hours they give. It checks the cells and the rows with their messages, makes the
// periods by months or half-months, deletes the unused ones, and stores the grid into
// the calendar (the activities' needs following deleted periods), then the data file.
// Each row edits a copy of its period: what is typed, and the periods made, reach the
// calendar at the store only. It works on the grid form of its window (`form`), whose
// template steps forward here.
class CalendarPeriodEditor {
public:
    CalendarPeriodEditor(ItemEditor& form, platform::GridModel& grid, EditorServices services);

    // The calendar edited, found again; null when none, or once it went.
    CL_Calendrier* Calendrier() const { return calendar_.find(services_.data); }

    // The calendar the grid opens on.
    void open(CL_Calendrier* calendar);
    // After the data went wholesale or records were removed: whether the calendar
    // edited is still there.
    bool findOwnerAgain() const { return Calendrier() != nullptr; }

    // ----- the grid's template steps
    void Personnaliser();
    void titleGrids();
    void IniGrille(platform::GridModel& grid);
    void VersGrille(platform::GridModel& grid);
    bool ControleCell(int col, int row);
    bool VerifItems(platform::GridModel& grid);
    void DeGrille(platform::GridModel& grid);
    // Store button: checks, then asks; No or Cancel bring the calendar back.
    bool Stocker();
    // Closing stores without a question; bad rows keep the window open.
    bool closeQuery();

    // ----- commands
    // Periods made by months (item 1) or half-months (2), after the question.
    void RGDefClick(int item);
    void BtSupClick();
    // Removes every period nothing uses, without a question.
    void BtBnVideToutClick();
    void BtRepBasClick();
    void BtRecopBasClick();
    void RemonteLignes(int row);

    CL_Periode* periodOfRow(int row) const;
    std::string text(const char* key) const { return services_.text("DefCalendrierFrm", key); }

private:
    // A row's period: a copy of the calendar's, or a new one, owned by the row.
    void putDraft(int row, std::unique_ptr<PeriodDraft> draft);
    // The calendar was deleted elsewhere: the rows go, nothing is stored. True then.
    bool letGoIfCalendarWent();
    void showPeriod(int row, const CL_Periode& p);
    void recomputeRow(int row, CL_Periode& p);
    void copyColumnDown(int col);
    // Checks and stores the grid into the calendar, then writes the data file.
    bool checkPeriods();
    void storePeriods();
    std::vector<CL_Vecteur<CL_Atelier>*> allActivities() const;

    ItemEditor& form_;
    platform::GridModel& grid_;
    EditorServices services_;
    // Held by the grid form's follower, whose answer hides the window once it went.
    model::HeldRecord<CL_Calendrier>& calendar_;
};

}  // namespace tarvel::ui
