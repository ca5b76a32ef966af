#include "herd/TTVChoixAniProChaFrm.h"

#include "activity/activity_grids.h"
#include "data_window_services.h"
#include "forms/editor_services.h"
#include "herd/herd_window_editor.h"
#include "model/CL_Atelier.h"
#include "model/DataSet.h"
#include "model/held_records.h"
#include "common/CL_Trad.h"
#include "qt/qt_text.h"

using tarvel::platform::DataWindowServices;
using tarvel::platform::TreeNode;

TTVChoixAniProChaFrm::TTVChoixAniProChaFrm(QWidget* parent) : TTVChoixFrm(parent) {
    setObjectName("TVChoixAniProChaFrm");
}

void TTVChoixAniProChaFrm::Remplir() {
    setWindowTitle(tarvel::qt::toQString(messageOr("CL_Trad", "L_Animaux", "Animaux")));
    DataWindowServices fillers;
    fillers.RemplirTVAtelier(TV, V_CatAnimaux, V_Animaux);
}

void TTVChoixAniProChaFrm::TVDblClick() {
    if (!editor) return;
    const tarvel::platform::GridModel& g = editor->grid(tarvel::ui::HerdWindowEditor::gProCha);
    if (g.Col() < 2) return;
    const TreeNode* node = TV.Selected();
    if (!node) return;
    if (node->Text() == DataWindowServices::kNew) {
        hide();
        if (OuvrirGestion) OuvrirGestion(tarvel::activity::kAnimaux);
        return;
    }
    if (node->HasChildren()) return;
    // An activity deleted since the tree was filled is chosen no more.
    if (auto* activity = tarvel::model::foundAgain(tarvel::ui::programEditorServices().data,
                                                   node->Objects<CL_Atelier>(), node->Data().recordId()))
        editor->activityChosen(activity);
}
