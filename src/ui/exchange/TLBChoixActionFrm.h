#pragma once

#include <functional>

#include "dico/TLBChoixFrm.h"

namespace tarvel::ui {
class RuleEditor;
}

// The action kinds of the rule editor, kept beside it (qt::keepBeside) by the
// window that shows it; a click tells the kind chosen.
class TLBChoixActionFrm : public TLBChoixMCFrm {
    Q_OBJECT
public:
    explicit TLBChoixActionFrm(QWidget* parent = nullptr);

    // The rule editor, set by the registration.
    std::function<tarvel::ui::RuleEditor*()> rules;

    void FormActivate() override;
    void LBClick() override;
    void TexteChaine(CL_Trad& trad) override;
};
