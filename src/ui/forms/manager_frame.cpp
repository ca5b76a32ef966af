#include "forms/manager_frame.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "qt/help_viewer.h"
#include "qt/widget_helpers.h"

namespace tarvel::ui {

void showOrActivate(TForme0Frm& window) {
    if (window.isVisible())
        window.FormActivate();
    else
        window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace tarvel::ui

TManagerFrm::TManagerFrm(QWidget* parent) : TForme0Frm(parent) {}

void TManagerFrm::setUp(const char* name, const char* captions, const char* title, int helpContext, int width,
                        int height) {
    setUpWindow(name, captions, QString::fromUtf8(title), helpContext);
    resize(width, height);
}

QHBoxLayout* TManagerFrm::bodyRow() {
    auto* body = new QWidget(this);
    bodyRow_ = new QHBoxLayout(body);
    bodyRow_->setContentsMargins(0, 0, 0, 0);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, body, 1);
    return bodyRow_;
}

QWidget* TManagerFrm::bodyWidget() const { return bodyRow_->parentWidget(); }

QVBoxLayout* TManagerFrm::sidePanel(QFrame*& panel, const char* name, std::initializer_list<NamedButton> buttons) {
    QHBoxLayout* row = bodyRow();
    panel = tarvel::qt::makeNamed<QFrame>(name, bodyWidget());
    row->addWidget(panel);
    return buttonColumn(panel, buttons, 2);
}

void TManagerFrm::addList(QWidget* view) { bodyRow_->addWidget(view, 1); }

QHBoxLayout* TManagerFrm::bottomRow() { return static_cast<QHBoxLayout*>(Panell->layout()); }

QVBoxLayout* TManagerFrm::buttonColumn(QWidget* panel, std::initializer_list<NamedButton> buttons, int margin) {
    auto* column = new QVBoxLayout(panel);
    if (margin >= 0) column->setContentsMargins(margin, margin, margin, margin);
    for (const NamedButton& b : buttons)
        *b.button = tarvel::qt::addButton(panel, column, b.name, QString::fromUtf8(b.text));
    return column;
}

void TManagerFrm::addListSwitches(QWidget* panel, QVBoxLayout* column, bool variantsShown, const char* noteTitle,
                                  bool notesShown, std::function<void(bool)> variantClicked,
                                  std::function<void(bool)> noteClicked) {
    RGVariante = tarvel::qt::twoChoices(panel, "RGVariante", QString::fromUtf8("Variantes"),
                                        QString::fromUtf8("Visibles"), QString::fromUtf8("Non Visibles"),
                                        variantsShown, RGVariante0, RGVariante1, std::move(variantClicked));
    column->addWidget(RGVariante);
    RGNote = tarvel::qt::twoChoices(panel, "RGNote", QString::fromUtf8(noteTitle), QString::fromUtf8("Visible"),
                                    QString::fromUtf8("Non Visible"), notesShown, RGNote0, RGNote1,
                                    std::move(noteClicked));
    column->addWidget(RGNote);
    column->addStretch(1);
}

void TManagerFrm::addModifiedLabel(int at) {
    LabelModifie = tarvel::qt::makeNamed<QLabel>("LabelModifie", QString::fromUtf8("Modifié !"), Panell);
    LabelModifie->setStyleSheet("color: red");
    LabelModifie->hide();
    bottomRow()->insertWidget(at, LabelModifie);
}

void TManagerFrm::addHelpButton() {
    BtBnAide = tarvel::qt::makeNamed<QPushButton>("BtBnAide", QString::fromUtf8("?"), Panell);
    bottomRow()->addWidget(BtBnAide);
    tarvel::qt::bindHelpButton(BtBnAide);
}
