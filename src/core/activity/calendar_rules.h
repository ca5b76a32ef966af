#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/CL_Vecteur.h"

struct CL_Atelier;
struct CL_Calendrier;
struct CL_Periode;
struct DataSet;

// The rules of the work calendars and of their periods, apart from any window:
// the periods made for the user (months, half-months), the checks before a
// calendar is stored, the values a period derives from what is typed, the names
// of the calendars, and how the activities' needs follow deleted periods.
namespace tarvel::activity {

// ----- periods made for the user

enum class PeriodSet {
    Months,      // 12 periods: day 1 of a month to day 1 of the next
    HalfMonths,  // 24 periods: days 1 to 15, then 15 to day 1 of the next month
};

// Appends the periods of the set after the calendar's own ones, under new
// numbers, with their lengths, no availability and no hours per day. A month's
// periods are named by its short name (monthNames[0] is January), the
// half-months by the name, two blanks and 1 or 2.
void appendPeriods(CL_Calendrier& calendar, PeriodSet set, const std::array<std::string, 12>& monthNames);

// ----- values derived while a period is typed

// What a row of the grid shows after its period was recomputed.
struct PeriodCells {
    bool lengthShown = false;  // the length could be computed (columns 7 to 9 may change)
    bool daysShown = false;    // available days
    bool hoursShown = false;   // available hours
    std::string message;       // said to the user when the length is 0
};
// Length and availability of the period from its dates, percent and hours.
PeriodCells recomputePeriod(CL_Periode& period);

// A new availability in percent: available days and hours follow it.
void setAvailabilityPercent(CL_Periode& period, int percent);

// Available days typed: the percent becomes their integer share of the length.
// Above 100 % the hours are left as they were and the result says so.
struct AvailableDays {
    int percent = 0;
    bool above100 = false;
};
AvailableDays setAvailableDays(CL_Periode& period, float days);

// ----- checks before a calendar is stored

// One filled row of the period grid, as the checks see it.
struct PeriodRow {
    int row = 0;
    std::string name;
    int jDeb = 0, mDeb = 0, jFin = 0, mFin = 0;
    float hpj = 0.0f;
    int percent = 0;
};

// The message formats of the checks (each takes the row; L_PasNom the grid's
// name first, L_CarInval the refused character first).
struct PeriodCheckTexts {
    std::string gridName;
    std::string pasNom, carInval, pasDeb, pasFin, pasHparJour, dispoBizarre, duree0;
};

struct PeriodCheck {
    std::vector<std::string> lines;  // one line of the error log per problem
    int nameRow = 0;                 // first row whose name is refused; 0 when none
    // The placement: refused for a period of no length (the message names its row).
    bool placementRefused = false;
    int placementRow = 0;
    std::string placementMessage;
    bool ok() const { return lines.empty() && !placementRefused; }
};

// The row checks, then, when they pass, the placement of the periods one after
// the other on the year.
PeriodCheck checkPeriodRows(const std::vector<PeriodRow>& rows, const PeriodCheckTexts& texts);

// Where a period lies counted from the start of the first period, in days.
struct Placement {
    int length = 0;
    int start = 0, end = 0;   // offsets from the first period's start
    bool endNextYear = false; // its end falls in the following year
};
// The periods laid on the non-leap year 2001, a period ending before it starts
// ending in 2002, and a period starting before the first one's start moved a
// year on. The index of the first period of no length, or -1, in zeroLength.
std::vector<Placement> placePeriods(const std::vector<PeriodRow>& rows, int* zeroLength = nullptr);

// ----- names of the calendars

enum class CalendarNameMode { New = 130, Copy = 131, Rename = 132 };
enum class CalendarNameResult { Empty, AlreadyGiven, NoneChosen, Done };

// Gives the trimmed name to a new empty calendar, a copy of the chosen one (its
// notes and periods with it) or the chosen one itself, a calendar of the data set. A
// new calendar or copy goes at the end of the data set's under the next number and
// becomes the chosen one. What is done is announced as a store of calendars.
CalendarNameResult storeCalendarName(DataSet& data, CL_Calendrier*& chosen, const std::string& name,
                                     CalendarNameMode mode);

// True when a need of one of the activities refers to the calendar, whatever
// the deletable flag last computed says.
bool calendarInUse(const CL_Calendrier& calendar, const std::vector<CL_Vecteur<CL_Atelier>*>& activities);

// ----- storing the periods of a calendar

// Gives every need of the activities for this calendar one row per period of
// `periods` (the calendar's periods as they will be stored, in their order):
// a period already in the calendar brings its own row, a new period a row of
// zeros; the rows of the periods that are not there any more go. Run before
// refillPeriods, while the calendar still holds its old periods.
void followPeriods(const CL_Calendrier& calendar, const std::vector<const CL_Periode*>& periods,
                   const std::vector<CL_Vecteur<CL_Atelier>*>& activities);

// The periods of a calendar of the data set become `periods`, in that order: those
// marked 'N' get new numbers, the others keep theirs; the calendar takes ownership of
// the new ones and deletes the old ones that are not in the list (those marked 'S'
// are never kept). Every period kept is marked 'O'. A store of calendars.
void refillPeriods(DataSet& data, CL_Calendrier& calendar, const std::vector<CL_Periode*>& periods);

}  // namespace tarvel::activity
