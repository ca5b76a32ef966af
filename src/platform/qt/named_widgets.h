#pragma once

#include <initializer_list>

#include <QBoxLayout>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QString>

#include "qt/widget_helpers.h"

namespace tarvel::qt {

// A named label in bold, as the windows show the name of what they hold; a pixel
// size above 0 sets its size too.
inline QLabel* boldLabel(const char* name, QWidget* parent, const QString& text = QString(), int pixelSize = 0) {
    auto* label = makeNamed<QLabel>(name, text, parent);
    QFont f = label->font();
    f.setBold(true);
    if (pixelSize > 0) f.setPixelSize(pixelSize);
    label->setFont(f);
    return label;
}

// One radio button of a row: its name, its text (UTF-8) and the window's pointer to it.
struct RadioItem {
    const char* name;
    const char* text;
    QRadioButton** into;
};

// A named group box holding its radio buttons in a row, the one at `checked` checked.
inline QGroupBox* radioRow(QWidget* parent, const char* name, const QString& title,
                           std::initializer_list<RadioItem> items, int checked = 0) {
    auto* group = makeNamed<QGroupBox>(name, title, parent);
    auto* row = new QHBoxLayout(group);
    int i = 0;
    for (const RadioItem& item : items) {
        auto* b = makeNamed<QRadioButton>(item.name, QString::fromUtf8(item.text), group);
        row->addWidget(b);
        if (i++ == checked) b->setChecked(true);
        *item.into = b;
    }
    return group;
}

}  // namespace tarvel::qt
