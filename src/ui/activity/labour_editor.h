#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "activity/labour_calculation.h"
#include "activity/labour_legend.h"
#include "forms/record_editors.h"
#include "list_model.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "model/row_links.h"

struct CL_Agriculteur;
struct CL_Atelier;
struct CL_Calendrier;

namespace tarvel::ui {

// The labour window without any window: the work calendars and the ten years of
// the current farm to choose from, the number of workers, the computation of the
// needs per sub-period, the yearly totals of every calendar, the colours of the
// legend and the display order of the graph.
class LabourEditor {
public:
    explicit LabourEditor(EditorServices services);
    ~LabourEditor();
    LabourEditor(const LabourEditor&) = delete;
    LabourEditor& operator=(const LabourEditor&) = delete;

    // The computation state and its operations.
    activity::LabourCalculation Calcul;
    // Couleurs, Motifs and the bars' colour counter of the run.
    activity::LegendPalette Palette;
    int IndexCal = 0;      // kept between openings
    int AnChoisi = 0;      // calendar year chosen
    int NbTravailleurs = 0;
    bool Active = false;
    bool Calcule = false;  // a computation exists
    // The calendars (the last entry "[...]"), the years, and the lines of the computation.
    platform::ListModel LBCalendrier;
    platform::ComboModel CBAn;
    platform::ListModel LBAtelier;

    // Hooks of the window; each does nothing while empty.
    std::function<void()> calendarShown;   // the chosen calendar's name is shown again
    std::function<void()> legendCleared;   // the legend's rows go
    std::function<void()> legendChanged;   // the legend is built again from the lines

    // The first activation after an opening (later ones change nothing): the calendars
    // with periods marked, the current farm, its years. False, after saying why,
    // without calendars or periods.
    bool activate();
    // The frees of a closing: the computation and its lines.
    void clear();
    void LBCalendrierClick();
    void CBAnClick();
    // Only digits and the backspace reach the workers box.
    static bool EdNbOuvKeyPress(char key);
    // The workers typed (digits only, at most 999999).
    void setWorkers(const std::string& text);
    // The step of "Valeurs" and "Graphe"; false when nothing was computed.
    bool compute();
    // The table of the needs of the year chosen.
    output::LabourNeeds values();
    // "Graphe": the lines in their display order.
    void sortForGraph();
    // "Total Besoins": the ten yearly totals of every calendar placed, by name; false
    // when there is nothing to total (no calendar said so, no farm).
    bool totalNeeds(std::vector<std::pair<std::string, std::vector<float>>>& rows);
    int calendarCount() const;
    // A new colour for an activity of the legend; true when chosen.
    bool chooseColour(CL_Atelier& activity);
    // Moves the selected line one place up (-1) or down (+1) in the display order.
    void moveSelected(int delta);
    int firstYear() const;
    // The farm and the calendar of the computation, found again; null once they went.
    CL_Agriculteur* farm() const { return farm_.find(services_.data); }
    CL_Calendrier* calendar() const { return calendar_.find(services_.data); }

    // Before a command: the window set up (activated when it was not), what it shows
    // still of the data; false when the command has nothing to act on.
    bool ready();
    // The computation, its lines and its legend are still those of the data.
    bool computed() const { return Calcule && dataCurrent(); }
    // The same without acting: nothing the computation names went since (for a drawing).
    bool dataCurrent() const;

private:
    // The answer to what moved: when the farm or the calendar went (deleted, rebuilt,
    // the data read again) or an activity of the lines went, the computation and its
    // lines go, the legend with them, and the next command sets the window up again;
    // another calendar gone, the list follows.
    void followData(const model::DataMoved& moved);
    CL_Calendrier* chosenCalendar() const;
    // The calendars listed, the one held chosen while it is there.
    void fillCalendars();
    void fillActivityList();
    std::string text(const char* key) const { return services_.text("TravCalFrm", key); }
    void say(const std::string& text) const { services_.tell(text, "", Dialogs::Icon::None); }

    EditorServices services_;
    model::DataFollower follower_{services_.data, "labour needs", [this](const model::DataMoved& m) { followData(m); }};
    model::HeldRecord<CL_Agriculteur>& farm_ = follower_.record<CL_Agriculteur>();
    model::HeldRecord<CL_Calendrier>& calendar_ = follower_.record<CL_Calendrier>();
    // The activity of each line computed.
    model::RowLinks<CL_Atelier, const CL_BesTravAtelier*>& activityLinks_ =
        follower_.rowLinks<CL_Atelier, const CL_BesTravAtelier*>(model::RecordKind::Activity);
};

}  // namespace tarvel::ui
