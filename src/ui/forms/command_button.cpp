#include "forms/command_button.h"

#include <QBoxLayout>
#include <QPushButton>

#include "qt/widget_helpers.h"

namespace tarvel::ui {

QPushButton* addCommandButton(QWidget* parent, QBoxLayout* layout, const CommandButton& b, QObject* receiver) {
    if (!b.name) return nullptr;
    QPushButton* button = tarvel::qt::addButton(parent, layout, b.name, QString::fromUtf8(b.text));
    if (b.click) QObject::connect(button, &QPushButton::clicked, receiver, b.click);
    if (b.into) *b.into = button;
    return button;
}

QGroupBox* buttonColumn(QWidget* window, QWidget* parent, const char* name, const QString& title,
                        std::initializer_list<CommandButton> buttons) {
    auto* group = tarvel::qt::makeNamed<QGroupBox>(name, title, parent);
    auto* column = new QVBoxLayout(group);
    for (const CommandButton& b : buttons) addCommandButton(group, column, b, window);
    return group;
}

}  // namespace tarvel::ui
