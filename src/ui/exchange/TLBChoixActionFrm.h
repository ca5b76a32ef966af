#pragma once

#include <QRect>
#include <functional>

#include "dico/TLBChoixFrm.h"

namespace tarvel::ui {
class RuleEditor;
}

// The action kinds of the rule editor: placed against the right of its
// condition box at the first showing; a click tells the kind chosen.
class TLBChoixActionFrm : public TLBChoixMCFrm {
    Q_OBJECT
public:
    explicit TLBChoixActionFrm(QWidget* parent = nullptr);

    // The rule editor and its condition box, set by the registration.
    std::function<tarvel::ui::RuleEditor*()> rules;
    std::function<QRect()> conditionGeometry;

    void FormActivate() override;
    void LBClick() override;
    void TexteChaine(CL_Trad& trad) override;

private:
    bool placed_ = false;
};
