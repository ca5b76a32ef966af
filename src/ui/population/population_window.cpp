#include "population/population_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;

TPopulationWindowFrm::TPopulationWindowFrm(QWidget* parent, const char* name, const char* title, const char* captions,
                                           int width, int height)
    : TForme0Frm(parent) {
    // The population scenarios belong to the sets of farms' topic.
    setUpWindow(name, captions, QString::fromUtf8(title), 1690);
    resize(width, height);
}

void TPopulationWindowFrm::addSpreadsheetButton(int at) {
    BtBnExcel = makeNamed<QPushButton>("BtBnExcel", QString::fromUtf8("Tableur"), Panell);
    BtBnExcel->setToolTip(QString::fromUtf8("Envoi vers le tableur"));
    static_cast<QHBoxLayout*>(Panell->layout())->insertWidget(at, BtBnExcel);
}

QGroupBox* TPopulationWindowFrm::choicePair(QWidget* parent, const char* name, const char* title,
                                            const char* firstName, const char* firstText, QRadioButton*& first,
                                            const char* secondName, const char* secondText, QRadioButton*& second,
                                            bool firstChecked) {
    auto* box = makeNamed<QGroupBox>(name, QString::fromUtf8(title), parent);
    auto* row = new QHBoxLayout(box);
    first = makeNamed<QRadioButton>(firstName, QString::fromUtf8(firstText), box);
    second = makeNamed<QRadioButton>(secondName, QString::fromUtf8(secondText), box);
    row->addWidget(first);
    row->addWidget(second);
    (firstChecked ? first : second)->setChecked(true);
    return box;
}
