#include "activity/TTVChoixCalendrierFrm.h"

#include "activity/need_copy.h"
#include "data_window_services.h"
#include "dict/activity_rules.h"
#include "forms/editor_services.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/DataSet.h"
#include "model/held_records.h"
#include "qt/qt_text.h"

using tarvel::platform::DataWindowServices;
using tarvel::platform::TreeNode;

TTVChoixCalendrierFrm::TTVChoixCalendrierFrm(QWidget* parent) : TTVChoixFrm(parent) {
    setObjectName("TVChoixCalendrierFrm");
}

void TTVChoixCalendrierFrm::Ouvrir(CL_Atelier* edited) {
    if (!edited) return;
    DataWindowServices fillers;
    if (edited->Nature == 16) {
        fillers.RemplirTVPerenne(TV, V_Espece, V_Perenne);
    } else if (auto v =
                   tarvel::dict::activityVectorsForNature(tarvel::ui::programEditorServices().data, edited->Nature)) {
        fillers.RemplirTVAtelier(TV, *v->categories, *v->activities);
    } else {
        return;
    }
    CL_Calendrier* calendar = calendarChosen ? calendarChosen() : nullptr;
    setWindowTitle(calendar ? tarvel::qt::toQString(calendar->Nom) : QString());
    show();
    raise();
}

void TTVChoixCalendrierFrm::TVDblClick() {
    const TreeNode* node = TV.Selected();
    if (!node || node->Level() == 0 || node->Text() == DataWindowServices::kNew) return;
    // An activity deleted since the tree was filled gives no needs.
    auto* source = tarvel::model::foundAgain(tarvel::ui::programEditorServices().data, node->Objects<CL_Atelier>(),
                                             node->Data().recordId());
    CL_Atelier* edited = editedActivity ? editedActivity() : nullptr;
    if (!source || !edited) return;
    CL_Calendrier* calendar = calendarChosen ? calendarChosen() : nullptr;
    CL_BesTrav* copy = tarvel::activity::copyNeed(*edited, *source, calendar, [this](CL_BesTrav&) {
        if (clearGrid) clearGrid();
    });
    if (copy && showNeed) showNeed(copy);
}
