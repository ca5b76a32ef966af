#include "forms/precision_switch.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

namespace tarvel::ui {

int PrecisionSwitch::decimals() const { return two && two->isChecked() ? 2 : 0; }

PrecisionSwitch makePrecisionSwitch(QWidget* parent, bool twoChosen, std::function<void()> onClick) {
    PrecisionSwitch s;
    s.box = new QGroupBox(QString::fromUtf8("Precision"), parent);
    s.box->setObjectName("RGPrecision");
    auto* row = new QHBoxLayout(s.box);
    row->setContentsMargins(4, 0, 4, 0);
    s.zero = new QRadioButton("0  ", s.box);
    s.two = new QRadioButton("2", s.box);
    (twoChosen ? s.two : s.zero)->setChecked(true);
    row->addWidget(s.zero);
    row->addWidget(s.two);
    auto* group = new QButtonGroup(s.box);
    group->addButton(s.zero, 0);
    group->addButton(s.two, 1);
    QObject::connect(group, &QButtonGroup::idClicked, s.box, [onClick = std::move(onClick)](int) {
        if (onClick) onClick();
    });
    return s;
}

void PrecisionRadios::makePrecision(QWidget* parent, bool twoChosen, std::function<void()> onClick) {
    const PrecisionSwitch s = makePrecisionSwitch(parent, twoChosen, std::move(onClick));
    RGPrecision = s.box;
    RGPrecision0 = s.zero;
    RGPrecision2 = s.two;
}

}  // namespace tarvel::ui
