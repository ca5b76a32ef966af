#pragma once

#include "selection/TSelectionCheckListFrm.h"
#include "selection/check_lists_editors.h"

// "Les Ensembles": the sets whose farms are added to the set being edited.
class TLBToutEnsembleFrm : public TSelectionCheckListFrm {
    Q_OBJECT
public:
    explicit TLBToutEnsembleFrm(QWidget* parent = nullptr);
    ~TLBToutEnsembleFrm() override { dropView(); }

    tarvel::ui::SetCheckListEditor& editor() { return editor_; }
    // Shown in front, its OK and abort as the editor says.
    void display() override;

private:
    tarvel::ui::SetCheckListEditor editor_;
};
