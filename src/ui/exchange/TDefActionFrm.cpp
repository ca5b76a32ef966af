#include "exchange/TDefActionFrm.h"

#include <algorithm>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "dico/dictionary_pick_editor.h"
#include "forms/editor_services.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;
using tarvel::qt::toQString;

namespace {

constexpr int kKindColumnWidth = 96;

}  // namespace

TDefActionFrm::TDefActionFrm(QWidget* parent)
    : TProcedureSheetFrm(parent, "DefActionFrm", "DefAction", "Règles et Actions", 620, 560),
      editor_(tarvel::ui::programEditorServices()) {
    LabRegle = addSheetLabel("LabRegle", "Regle N° 1");
    topRow->addStretch(1);
    BtDico = tarvel::qt::addButton(sheet, topRow, "BtDico", QStringLiteral("Dico"));
    BtMotCle = tarvel::qt::addButton(sheet, topRow, "BtMotCle", QStringLiteral("Mots Cle"));

    GBCondition = makeNamed<QGroupBox>("GBCondition", QStringLiteral("Condition"), sheet);
    REdit = makeNamed<QTextEdit>("REdit", GBCondition);
    REdit->setAcceptRichText(false);
    (new QVBoxLayout(GBCondition))->addWidget(REdit);
    sheetLayout->addWidget(GBCondition, 1);

    GBAction = makeNamed<QGroupBox>("GBAction", QStringLiteral("Actions"), sheet);
    tarvel::platform::GridModel& grid = editor_.SG;
    grid.setDefaultRowHeight(48);
    SGView = makeNamed<tarvel::qt::GridView>("SG", grid, GBAction);
    (new QVBoxLayout(GBAction))->addWidget(SGView);
    sheetLayout->addWidget(GBAction, 2);

    connect(BtDico, &QPushButton::clicked, this, [this] { BtDicoClick(); });
    connect(BtMotCle, &QPushButton::clicked, this, [this] { BtMotCleClick(); });
    connect(REdit, &QTextEdit::textChanged, this, [this] {
        const std::string text = tarvel::qt::fromQString(REdit->toPlainText()).text;
        if (text == editor_.REdit) return;
        editor_.conditionChanged(text);
        showModified(true);
    });
    grid.OnClick = [this] { SGClick(); };
}

TDefActionFrm::~TDefActionFrm() {
    editor_.SG.OnClick = nullptr;
    // The view watches the grid, which goes before the base deletes its children.
    delete SGView;
    SGView = nullptr;
}

void TDefActionFrm::FormActivate() {
    if (!opening_) return;
    opening_ = false;
    editor_.FormActivate();
    showRule();
}

void TDefActionFrm::IniCaption() {
    TProcedureSheetFrm::IniCaption();
    editor_.titleGrid();
}

void TDefActionFrm::hideEvent(QHideEvent* event) {
    TProcedureSheetFrm::hideEvent(event);
    opening_ = true;
}

void TDefActionFrm::showRule() {
    tarvel::platform::GridModel& grid = editor_.SG;
    grid.setColWidth(0, kKindColumnWidth);
    grid.setColWidth(1, std::max(kKindColumnWidth, width() - kKindColumnWidth - 40));
    {
        const QSignalBlocker quiet(REdit);
        REdit->setPlainText(toQString(editor_.REdit));
    }
    showModified(false);
}

void TDefActionFrm::showModified(bool shown) { LabelModifie->setVisible(shown); }

void TDefActionFrm::SGClick() {
    const tarvel::platform::GridModel& grid = editor_.SG;
    switch (editor_.SGClick(grid.Col(), grid.Row())) {
        case tarvel::ui::RuleEditor::CellAction::ActionKinds:
            if (showActionKinds) showActionKinds();
            break;
        case tarvel::ui::RuleEditor::CellAction::ReplaceWindow:
            if (openReplace) openReplace();
            break;
        case tarvel::ui::RuleEditor::CellAction::Nothing: break;
    }
}

tarvel::ui::FormulaText TDefActionFrm::conditionText() {
    tarvel::ui::FormulaText text;
    text.text = [this] { return tarvel::qt::fromQString(REdit->toPlainText()).text; };
    text.caret = [this] { return REdit->textCursor().position(); };
    text.replace = [this](const std::string& t) {
        REdit->setPlainText(toQString(t));
        REdit->moveCursor(QTextCursor::End);
    };
    return text;
}
