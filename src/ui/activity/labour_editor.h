#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "activity/labour_calculation.h"
#include "activity/labour_legend.h"
#include "forms/record_editors.h"
#include "list_model.h"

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
    output::LabourNeeds values() const;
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

private:
    CL_Calendrier* chosenCalendar() const;
    void fillActivityList();
    std::string text(const char* key) const { return services_.text("TravCalFrm", key); }
    void say(const std::string& text) const { services_.tell(text, "", Dialogs::Icon::None); }

    EditorServices services_;
};

}  // namespace tarvel::ui
