#pragma once

#include "selection/TSelectionCheckListFrm.h"

// "Les Agriculteurs": every farm, the ticked ones going into the set being edited.
class TLBToutAgriFrm : public TEditedCheckListFrm<tarvel::ui::FarmCheckListEditor> {
    Q_OBJECT
public:
    explicit TLBToutAgriFrm(QWidget* parent = nullptr);

    // The set editor dropped the farm's row.
    void Decoche(const CL_Agriculteur* farm) { editor_.Decoche(farm); }
};
