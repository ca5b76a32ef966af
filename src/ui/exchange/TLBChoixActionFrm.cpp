#include "exchange/TLBChoixActionFrm.h"

#include "exchange/procedure_rule_editor.h"

TLBChoixActionFrm::TLBChoixActionFrm(QWidget* parent) : TLBChoixMCFrm(parent) {
    setUpDerivedWindow("LBChoixActionFrm", "LBChoixMC", "LBChoixAction", QStringLiteral("Actions"));
    LB.Clear();
}

void TLBChoixActionFrm::FormActivate() {
    tarvel::ui::RuleEditor* editor = rules ? rules() : nullptr;
    if (editor) editor->fillActionKinds(LB);
    if (placed_ || !conditionGeometry) return;
    const QRect box = conditionGeometry();
    move(box.right() + 1 - width() - 50, box.top() + 20);
    placed_ = true;
}

void TLBChoixActionFrm::LBClick() {
    if (tarvel::ui::RuleEditor* editor = rules ? rules() : nullptr) editor->LBClick(LB, LB.ItemIndex());
}

// The kinds come from the shared texts at each showing, not from the keyword table.
void TLBChoixActionFrm::TexteChaine(CL_Trad&) {
    if (tarvel::ui::RuleEditor* editor = rules ? rules() : nullptr) editor->fillActionKinds(LB);
}
