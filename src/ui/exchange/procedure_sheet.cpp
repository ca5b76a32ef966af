#include "exchange/procedure_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "qt/help_viewer.h"
#include "qt/widget_helpers.h"
#include "shell/help_book.h"

TProcedureSheetFrm::TProcedureSheetFrm(QWidget* parent, const char* name, const char* captions, const char* title,
                                       int width, int height)
    : TForme0Frm(parent) {
    setUpWindow(name, captions, QString::fromUtf8(title));
    resize(width, height);
    tarvel::qt::setHelpContext(this, tarvel::shell::kProceduresHelpContext);

    sheet = new QWidget(this);
    sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    topRow = new QHBoxLayout;
    LabelModifie = tarvel::qt::makeNamed<QLabel>("LabelModifie", QString::fromUtf8("Modifié !"), sheet);
    LabelModifie->setStyleSheet("color: red; font-weight: bold;");
    LabelModifie->hide();
    topRow->addWidget(LabelModifie);
    sheetLayout->addLayout(topRow);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, sheet, 10);
}

QLabel* TProcedureSheetFrm::addSheetLabel(const char* name, const char* text) {
    auto* label = tarvel::qt::makeNamed<QLabel>(name, QString::fromUtf8(text), sheet);
    topRow->addWidget(label);
    return label;
}
