#pragma once

#include "dico/TLBChoixFrm.h"

namespace tarvel::ui {
class HerdWindowEditor;
}

// The herd category picker of the herd window: every herd category, then
// "[...]"; a category chosen makes a new herd of the farm.
class TLBChoixBestiauxFrm : public TLBChoixFrm {
    Q_OBJECT
public:
    explicit TLBChoixBestiauxFrm(QWidget* parent = nullptr);

    // The herd window's editor (set at registration).
    tarvel::ui::HerdWindowEditor* editor = nullptr;

    void FormActivate() override;
    void LBClick() override;
    void TexteChaine(CL_Trad&) override {}
};
