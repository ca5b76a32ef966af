#pragma once

#include <memory>

#include "forms/TTVChoixFrm.h"
#include "variation/quantity_pick_editor.h"

// The floating tree of items of a quantity trend or scenario: a double-clicked
// item adds a line for each activity that uses it to the set of the quantity
// editor that showed the picker (see QuantityPickTarget).
class TTVRdtChoixFrm : public TTVChoixFrm {
    Q_OBJECT
public:
    explicit TTVRdtChoixFrm(QWidget* parent = nullptr);
    ~TTVRdtChoixFrm() override;

    tarvel::ui::QuantityPickEditor& editor() { return *editor_; }

    // Given by the quantity editor before it shows the picker.
    void setTarget(tarvel::ui::QuantityPickTarget target) { editor_->target = std::move(target); }

    void FormActivate() override;
    void TVDblClick() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<tarvel::ui::QuantityPickEditor> editor_;
};
