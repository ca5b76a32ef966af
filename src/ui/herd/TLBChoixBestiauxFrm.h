#pragma once

#include "dico/TLBChoixFrm.h"
#include "herd/herd_picker.h"

// The herd category picker of the herd window: every herd category, then
// "[...]"; a category chosen makes a new herd of the farm.
class TLBChoixBestiauxFrm : public TLBChoixFrm, public tarvel::ui::HerdPicker {
    Q_OBJECT
public:
    explicit TLBChoixBestiauxFrm(QWidget* parent = nullptr);

    void FormActivate() override;
    void LBClick() override;
    void TexteChaine(CL_Trad&) override {}
};
