#include "selection/classification_selection_editor.h"

#include <algorithm>

#include "common/error_log.h"
#include "farm/farm_sorting.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "sets/set_editor.h"

namespace tarvel::ui {

ClassificationSelectionEditor::ClassificationSelectionEditor(EditorServices services)
    : services_(services) {
    for (int p = 0; p < kPanels; ++p)
        ChLB[static_cast<size_t>(p)].OnClickCheck = [this, p](int index) { ChLBClickCheck(p, index); };
}

void ClassificationSelectionEditor::followData(const model::DataMoved& moved) {
    if (!prepared_) return;
    const DataSet& d = services_.data;
    if (moved.replaced) {
        prepared_ = false;
        panels_ = {};
        for (size_t p = 0; p < static_cast<size_t>(kPanels); ++p) {
            ChLB[p].Clear();
            Lab[p].clear();
            panelShown[p] = false;
        }
        return;
    }
    if (!moved.lost({model::RecordKind::Category, model::RecordKind::Item})) return;
    const bool gone = std::any_of(panels_.panels.begin(), panels_.panels.end(), [&d](const farm::SelectionPanel& p) {
        return d.V_CatTypeZone.indexOf(p.kind) < 0 ||
               std::any_of(p.items.begin(), p.items.end(),
                           [&d](const farm::SelectionItem& i) { return d.V_TypeZone.indexOf(i.value) < 0; });
    });
    if (gone) Initialise();
}

void ClassificationSelectionEditor::FormActivate() {
    if (prepared_) return;
    for (CL_Item* value : services_.data.V_TypeZone)
        if (value) value->Flag = 'N';
    Initialise();
    prepared_ = true;
    BtBnCritereClick();
}

void ClassificationSelectionEditor::BtBnCritereClick() {
    if (openSorting) openSorting("TriAgri");
}

void ClassificationSelectionEditor::Initialise() {
    const DataSet& d = services_.data;
    const farm::ClassificationKeys keys = farm::keysFromChosen(d.V_CatTypeZone, d.Document.ChosenClassificationKinds);
    panels_ = farm::selectionPanels(keys, d.V_TypeZone);
    for (size_t p = 0; p < static_cast<size_t>(kPanels); ++p) {
        ChLB[p].Clear();
        Lab[p].clear();
        panelShown[p] = p < panels_.panels.size();
        if (!panelShown[p]) continue;
        const farm::SelectionPanel& panel = panels_.panels[p];
        Lab[p] = panel.kind->Nom;
        for (const farm::SelectionItem& item : panel.items) {
            const int i = ChLB[p].Add(item.value->Nom, platform::Payload::of(item.value));
            ChLB[p].setChecked(i, item.ticked);
        }
    }
    if (panels_.keysLeftOut > 0)
        services_.tell(services_.text(farm::kSelectionSection, farm::kTooManyKeys), "", Dialogs::Icon::Information);
}

void ClassificationSelectionEditor::ChLBClickCheck(int panel, int index) {
    if (panel < 0 || panel >= static_cast<int>(panels_.panels.size())) return;
    farm::setTicked(panels_.panels[static_cast<size_t>(panel)], index, ChLB[static_cast<size_t>(panel)].Checked(index));
}

void ClassificationSelectionEditor::tickAll(int panel, bool ticked) {
    if (panel < 0 || panel >= static_cast<int>(panels_.panels.size())) return;
    ChLB[static_cast<size_t>(panel)].setAllChecked(ticked);
    farm::setAllTicked(panels_.panels[static_cast<size_t>(panel)], ticked);
}

void ClassificationSelectionEditor::BtBnOkClick() {
    DataSet& d = services_.data;
    if (!prepared_) {
        // Data read since the panels were built: their values are gone.
        FormActivate();
        return;
    }

    SetEditor* editor = setEditor();
    if (editor && !editor->editedSet()) editor = nullptr;
    std::vector<const CL_Agriculteur*> inSet;
    if (editor)
        for (const CL_Agriculteur* farm : d.V_Agriculteur)
            if (farm && editor->LigneDe(farm)) inSet.push_back(farm);
    const std::vector<CL_Agriculteur*> kept = farm::selectByClassification(d.V_Agriculteur, panels_.panels, inSet);
    if (kept.empty()) {
        services_.tell(services_.text(farm::kSelectionSection, kNoNewSelectionKey), "", Dialogs::Icon::Information);
        return;
    }
    if (VientDe == kSelectionBySorting) {
        if (!editor) return;
        for (CL_Agriculteur* farm : kept) editor->addFarm(farm);
        if (close) close();
        showSelectionResult(*editor, target);
    } else if (VientDe == kSelectionByExtraction) {
        if (SetCheckListEditor* sets = setCheckList ? setCheckList() : nullptr) sets->ExtraitEnsembles();
        if (close) close();
    } else if (VientDe == kFromProcedure) {
        if (target.procedureFarms) target.procedureFarms(kept);
        else services_.log.add("TriAgri: no procedure definition takes the farms selected");
        if (closeSorting) closeSorting();
        if (close) close();
    } else {
        services_.tell("Oubli TriAgri", "", Dialogs::Icon::None);
    }
}

}  // namespace tarvel::ui
