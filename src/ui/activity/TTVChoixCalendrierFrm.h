#pragma once

#include <functional>

#include "forms/TTVChoixFrm.h"

struct CL_Atelier;
struct CL_BesTrav;
struct CL_Calendrier;

// The calendar-copy picker of the activity editor: the activities of the edited
// activity's nature under their categories (species for perennials); a double
// click on one copies its labour need for the calendar chosen in the editor
// into the edited activity.
class TTVChoixCalendrierFrm : public TTVChoixFrm {
    Q_OBJECT
public:
    explicit TTVChoixCalendrierFrm(QWidget* parent = nullptr);

    // Set by the opener (the activity editor).
    std::function<CL_Atelier*()> editedActivity;
    std::function<CL_Calendrier*()> calendarChosen;
    // A need of the edited activity is about to be replaced: the editor empties
    // its labour grid and lets go of that need (still alive during the call).
    std::function<void()> clearGrid;
    // The editor shows the copy, makes it its current need and marks the labour grid modified.
    std::function<void(CL_BesTrav*)> showNeed;

    // Fills the tree with the activities of the edited activity's nature and shows the picker.
    void Ouvrir(CL_Atelier* edited);
    void TVDblClick() override;
};
