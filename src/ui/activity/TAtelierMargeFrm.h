#pragma once

#include "activity/activity_margin.h"
#include "forms/TForme00Frm.h"
#include "shell/window_link.h"

class TAtelierFrm;

// The one-screen summary of the margin of the last activity whose detailed
// margin was computed: per period its products, charges, volume charges and
// margin, the total (or a perennial's yearly average) and the margin per hour.
// Rebuilt at every activation; nothing in it is edited.
class TAtelierMargeFrm : public TForme00Frm {
    Q_OBJECT
public:
    explicit TAtelierMargeFrm(QWidget* parent = nullptr);

    // The activity editor, which keeps the margin of the last computation.
    tarvel::ui::WindowLink<TAtelierFrm> editor;

    void FormActivate() override;
    bool FormCloseQuery() override { return true; }
};
