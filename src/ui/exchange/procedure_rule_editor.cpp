#include "exchange/procedure_rule_editor.h"

#include <utility>

#include "payload.h"

namespace tarvel::ui {

namespace {

constexpr int kGridRows = 9;

std::unique_ptr<CL_Action> action(int kind, std::string description) {
    auto a = std::make_unique<CL_Action>();
    a->Type = kind;
    a->Description = std::move(description);
    return a;
}

}  // namespace

RuleEditor::RuleEditor(EditorServices services) : SG(2, kGridRows, 0, 1), services_(std::move(services)) {}

std::string RuleEditor::shared(const char* key) const { return services_.text("CL_Trad", key); }

std::string RuleEditor::own(const char* key, const char* french) const {
    return services_.textOr(kTexts, key, french);
}

std::string RuleEditor::label(const CL_Action& a) const {
    switch (a.Type) {
        case kReplace: return shared("L_Act_Remplacer");
        case kPlant: return shared("L_Act_Planter");
        case kUproot: return shared("L_Act_Arracher");
        case kInvest: return shared("L_Act_Investir");
        case kBorrow: return shared("L_Act_Emprunter");
        case kAbsorbArea: return own("L_AbsSurface", "Absorber Surface");
        case kAbsorbWhole: return own("L_AbsTotalite", "Absorber Totalite");
        case kDelete: return shared("L_Act_Supprimer");
        default: return "???????????";
    }
}

// A replace action is described by its window, not by a text.
std::string RuleEditor::description(const CL_Action& a) { return a.Type == kReplace ? std::string() : a.Description; }

void RuleEditor::FormActivate() {
    auto rule = std::make_unique<CL_Regle>();
    rule->No = 1;
    rule->Nom = shared("L_Act_Reg1");
    rule->Condition = " N >=2";
    auto replace = action(kReplace, {});
    replace->Reel[0] = 20;
    rule->Actions.push_back(std::move(replace));
    rule->Actions.push_back(action(kInvest, own("L_DemoInvestir", "Investir  100 000 \n Amortissement 5 ans lin\xe9" "aire ")));
    rule->Actions.push_back(action(kBorrow, own("L_DemoEmprunter", "Emprunter LT 50 000\n  taux 6% dur\xe9" "e 5 ans")));
    rule->Actions.push_back(action(kAbsorbArea, own("L_DemoAbsSurface", "Absorber  25% Surface  ExplB")));
    rule->Actions.push_back(action(kAbsorbWhole, own("L_DemoAbsTotalite", "AbsorberTotalit\xe9 10% ExplC")));

    // The grid loses what it showed: its objects pointed into the former rule.
    SG.setRowCount(1);
    SG.setRowCount(kGridRows);
    int row = 1;
    for (const auto& a : rule->Actions) {
        if (row >= SG.RowCount()) SG.setRowCount(row + 1);
        SG.setObject(0, row, a.get());
        SG.setCell(0, row, label(*a));
        SG.setCell(1, row, description(*a));
        ++row;
    }
    REdit = rule->Condition;
    Regle = std::move(rule);
    Modifie = false;
    titleGrid();
}

void RuleEditor::titleGrid() {
    SG.setCell(0, 0, shared("L_Act_Action"));
    SG.setCell(1, 0, shared("L_Act_DescAction"));
    for (int row = 1; row < SG.RowCount(); ++row)
        if (const CL_Action* a = SG.Objects<CL_Action>(0, row)) SG.setCell(0, row, label(*a));
}

RuleEditor::CellAction RuleEditor::SGClick(int col, int row) const {
    if (row < SG.FixedRows()) return CellAction::Nothing;
    if (col == 0) return CellAction::ActionKinds;
    const CL_Action* a = SG.Objects<CL_Action>(0, row);
    if (col == 1 && a && a->Type == kReplace) return CellAction::ReplaceWindow;
    return CellAction::Nothing;
}

std::vector<std::string> RuleEditor::descriptionLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += c;
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

void RuleEditor::fillActionKinds(platform::ListModel& LB) const {
    LB.Clear();
    const char* keys[] = {"L_Act_Remplacer", "L_Act_Planter", "L_Act_Arracher", "L_Act_Investir", "L_Act_Emprunter"};
    int position = 0;
    for (const char* key : keys) LB.Add(shared(key), platform::Payload::ofCode(position++));
}

void RuleEditor::LBClick(const platform::ListModel& LB, int index) const {
    if (index <= 0 || index >= LB.Count()) return;
    const platform::Payload& p = LB.data(index);
    services_.tell(LB.text(index) + " " + std::to_string(p.isCode() ? p.code() : index), "", Dialogs::Icon::Information);
}

void RuleEditor::conditionChanged(const std::string& text) {
    REdit = text;
    Modifie = true;
}

bool RuleEditor::BtBnQuitterClick() const {
    return services_.askYesNo(shared("L_QuitQ"), shared("L_QuitT"), Dialogs::Icon::Warning);
}

}  // namespace tarvel::ui
