#include "exchange/TLBChoixActionFrm.h"

#include "exchange/procedure_rule_editor.h"

TLBChoixActionFrm::TLBChoixActionFrm(QWidget* parent) : TLBChoixMCFrm(parent) {
    setUpDerivedWindow("LBChoixActionFrm", "LBChoixMC", "LBChoixAction", QStringLiteral("Actions"));
    LB.Clear();
}

void TLBChoixActionFrm::FormActivate() {
    tarvel::ui::RuleEditor* editor = rules ? rules() : nullptr;
    if (editor) editor->fillActionKinds(LB);
}

void TLBChoixActionFrm::LBClick() {
    if (tarvel::ui::RuleEditor* editor = rules ? rules() : nullptr) editor->LBClick(LB, LB.ItemIndex());
}

// The kinds come from the shared texts at each showing, not from the keyword table.
void TLBChoixActionFrm::TexteChaine(CL_Trad&) {
    if (tarvel::ui::RuleEditor* editor = rules ? rules() : nullptr) editor->fillActionKinds(LB);
}
