#include "forms/widget_tables.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "qt/widget_helpers.h"

namespace tarvel::ui {

QPushButton* clickButton(QWidget* parent, const char* name, const QString& text, QObject* receiver,
                         std::function<void()> click) {
    auto* b = qt::makeNamed<QPushButton>(name, text, parent);
    QObject::connect(b, &QPushButton::clicked, receiver, std::move(click));
    return b;
}

QPushButton* clickButton(QWidget* parent, const char* name, const char* caption, QObject* receiver,
                         std::function<void()> click, const char* hint) {
    QPushButton* b = clickButton(parent, name, QString::fromUtf8(caption), receiver, std::move(click));
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    return b;
}

QGroupBox* radioGroup(QWidget* parent, const char* name, const char* title, std::initializer_list<RadioItem> items,
                      int checked, bool column) {
    auto* box = qt::makeNamed<QGroupBox>(name, QString::fromUtf8(title), parent);
    QBoxLayout* layout = column ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : new QHBoxLayout(box);
    int i = 0;
    for (const RadioItem& item : items) {
        auto* r = qt::makeNamed<QRadioButton>(item.name, QString::fromUtf8(item.text), box);
        if (i++ == checked) r->setChecked(true);
        layout->addWidget(r);
        *item.into = r;
    }
    return box;
}

void LabelledEdit::make(QWidget* parent) const {
    *lab = qt::makeNamed<QLabel>(label, QString::fromUtf8(caption), parent);
    *ed = qt::makeNamed<QLineEdit>(edit, parent);
}

}  // namespace tarvel::ui
