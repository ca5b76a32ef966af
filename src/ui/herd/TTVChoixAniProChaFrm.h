#pragma once

#include "forms/TTVChoixFrm.h"
#include "herd/herd_picker.h"

// The animal activity picker of the herd window: the animal activities by
// category; a double click places the activity into the current year cell of
// the products/charges grid, "[...]" opens the manager of animal activities.
class TTVChoixAniProChaFrm : public TTVChoixFrm, public tarvel::ui::HerdPicker {
    Q_OBJECT
public:
    explicit TTVChoixAniProChaFrm(QWidget* parent = nullptr);

    // The tree filled with the animal activities.
    void Remplir();
    void TVDblClick() override;
};
