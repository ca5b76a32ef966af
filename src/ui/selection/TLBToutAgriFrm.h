#pragma once

#include "selection/TSelectionCheckListFrm.h"
#include "selection/check_lists_editors.h"

// "Les Agriculteurs": every farm, the ticked ones going into the set being edited.
class TLBToutAgriFrm : public TSelectionCheckListFrm {
    Q_OBJECT
public:
    explicit TLBToutAgriFrm(QWidget* parent = nullptr);
    ~TLBToutAgriFrm() override { dropView(); }

    tarvel::ui::FarmCheckListEditor& editor() { return editor_; }
    // The set editor dropped the farm's row.
    void Decoche(const CL_Agriculteur* farm) { editor_.Decoche(farm); }

private:
    tarvel::ui::FarmCheckListEditor editor_;
};
