#include "selection/check_lists_editors.h"

#include "common/error_log.h"
#include "farm/farm_check_list.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"
#include "sets/set_editor.h"

namespace tarvel::ui {

void showSelectionResult(SetEditor& editor, const SelectionTarget& target) {
    editor.showTypeCount();
    editor.showModified(true);
    if (target.setEditorChanged) target.setEditorChanged();
}

// ----- what both lists share

SetEditor* CheckListEditor::setEditor() const { return target.setEditor ? target.setEditor() : nullptr; }

// ----- the farms

FarmCheckListEditor::FarmCheckListEditor(EditorServices services)
    : HeldCheckList(services, model::RecordKind::Farm) {
    ChLB.OnClickCheck = [this](int index) { ChLBClickCheck(index); };
}

void FarmCheckListEditor::fill() {
    startFilling();
    for (const farm::FarmCheckEntry& e : farm::RemplirChLBAgri(services_.data))
        addEntry(e.text, e.farm);
}

std::vector<CL_Agriculteur*> FarmCheckListEditor::tickedFarms() const { return tickedRecords(); }

void FarmCheckListEditor::BtBnOKClick() {
    if (VientDe == kFromProcedure) {
        if (target.procedureFarms) target.procedureFarms(tickedFarms());
        else services_.log.add("LBToutAgri: no procedure definition takes the farms chosen");
        return;
    }
    SetEditor* editor = setEditor();
    if (!editor || !editor->editedSet()) return;
    for (CL_Agriculteur* farm : tickedFarms())
        if (!editor->LigneDe(farm)) editor->addFarm(farm);
    showSelectionResult(*editor, target);
}

void FarmCheckListEditor::ChLBClickCheck(int index) {
    // The entries of farms gone left the list at the step before.
    CL_Agriculteur* farm = index >= 0 && index < ChLB.Count() ? ChLB.Objects<CL_Agriculteur>(index) : nullptr;
    if (!farm) return;
    if (!ChLB.Checked(index)) {
        SetEditor* editor = setEditor();
        if (const int row = editor && editor->editedSet() ? editor->LigneDe(farm) : 0) {
            // The farm and its row are those of the question only while nothing went
            // meanwhile; otherwise told, and the list's step fills it again.
            const model::DataWatch watch(services_.data);
            const bool yes = services_.askYesNoOverData(services_.text(kFarmCheckTexts, kAlreadyInSetKey),
                                                        services_.text(kFarmCheckTexts, kDeletionCaptionKey),
                                                        Dialogs::Icon::Warning);
            if (watch.changed(services_.data)) return;
            if (yes) {
                editor->SupprimeLigne(row);
                showSelectionResult(*editor, target);
            } else {
                ChLB.setChecked(index, true);
            }
        }
    }
    if (farmClicked) farmClicked(*farm);
}

void FarmCheckListEditor::Decoche(const CL_Agriculteur* farm) {
    if (!farm) return;
    if (const int i = ChLB.IndexOfObject(farm); i >= 0) ChLB.setChecked(i, false);
}

// ----- the sets

SetCheckListEditor::SetCheckListEditor(EditorServices services) : HeldCheckList(services, model::RecordKind::Set) {}

void SetCheckListEditor::Remplit() {
    startFilling();
    for (const farm::SetCheckEntry& e : farm::RemplirChLBEnsembles(services_.data))
        addEntry(e.text, e.set);
}

void SetCheckListEditor::BtBnOKClick() {
    if (VientDe == kSelectionByAddition) AjouteEnsembles();
    else if (VientDe == kSelectionByExtraction) ExtraitEnsembles();
    else services_.tell("Oubli Vient De LBToutEnsemble", "", Dialogs::Icon::None);
}

void SetCheckListEditor::addTickedSets(bool onlyKept) {
    SetEditor* editor = setEditor();
    if (!editor || !editor->editedSet()) return;
    for (const CL_Ensemble* set : tickedRecords()) {
        for (const CL_AgriEff* line : set->LesAgriEff) {
            if (!line || !line->Agri) continue;
            if (onlyKept && line->Agri->Flag == 'N') continue;
            editor->addLine(*line);
        }
    }
    if (close) close();
    showSelectionResult(*editor, target);
}

}  // namespace tarvel::ui
