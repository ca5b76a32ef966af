#pragma once

#include <QRect>
#include <functional>

#include "dico/dictionary_pick_editor.h"
#include "exchange/procedure_rule_editor.h"
#include "exchange/procedure_sheet.h"
#include "grid_model.h"

class QGroupBox;
class QLabel;
class QTextEdit;

namespace tarvel::qt {
class GridView;
}

// The rule editor: a demonstration rule's condition and its actions, over the
// rule editor; the dictionary and the keyword list write into the condition. It
// stores nothing.
class TDefActionFrm : public TProcedureSheetFrm {
    Q_OBJECT
public:
    explicit TDefActionFrm(QWidget* parent = nullptr);
    ~TDefActionFrm() override;

    tarvel::ui::RuleEditor& editor() { return editor_; }

    QLabel* LabRegle = nullptr;
    QPushButton* BtDico = nullptr;
    QPushButton* BtMotCle = nullptr;
    QGroupBox* GBCondition = nullptr;
    QTextEdit* REdit = nullptr;
    QGroupBox* GBAction = nullptr;
    tarvel::qt::GridView* SGView = nullptr;

    // Hooks to the windows made elsewhere; each does nothing while empty.
    std::function<void()> toggleDictionary;  // the dictionary in rule mode, shown or closed
    std::function<void()> toggleKeywords;    // the indicator keyword list
    std::function<void()> showActionKinds;   // the action-kind list
    std::function<void()> openReplace;       // the replace window of a replace action

    void FormActivate() override;
    void IniCaption() override;
    void SGClick();
    void BtDicoClick() { if (toggleDictionary) toggleDictionary(); }
    void BtMotCleClick() { if (toggleKeywords) toggleKeywords(); }
    // What the pickers write into: the condition's text.
    tarvel::ui::FormulaText conditionText();
    void showModified(bool shown);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void showRule();
    // The next activation is an opening: the demonstration rule is made again. A
    // return from the dictionary or the keyword list keeps what they put in.
    bool opening_ = true;
    tarvel::ui::RuleEditor editor_;
};
