#pragma once

#include "selection/TSelectionCheckListFrm.h"

// "Les Ensembles": the sets whose farms are added to the set being edited.
class TLBToutEnsembleFrm : public TEditedCheckListFrm<tarvel::ui::SetCheckListEditor> {
    Q_OBJECT
public:
    explicit TLBToutEnsembleFrm(QWidget* parent = nullptr);

    // Shown in front, its OK and abort as the editor says.
    void display() override;
};
