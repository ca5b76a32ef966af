#pragma once

#include "forms/TTVChoixFrm.h"

namespace tarvel::ui {
class HerdWindowEditor;
}

// The animal activity picker of the herd window: the animal activities by
// category; a double click places the activity into the current year cell of
// the products/charges grid, "[...]" opens the manager of animal activities.
class TTVChoixAniProChaFrm : public TTVChoixFrm {
    Q_OBJECT
public:
    explicit TTVChoixAniProChaFrm(QWidget* parent = nullptr);

    // Set at registration.
    tarvel::ui::HerdWindowEditor* editor = nullptr;
    QWidget* herdWindow = nullptr;

    // The tree filled with the animal activities.
    void Remplir();
    void FormActivate() override;
    void TVDblClick() override;
};
