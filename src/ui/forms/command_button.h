#pragma once

#include <QGroupBox>
#include <QString>
#include <functional>
#include <initializer_list>

class QBoxLayout;
class QPushButton;

namespace tarvel::ui {

// A button a window asks for by name: its text, its command and the window's
// pointer that receives it.
struct CommandButton {
    const char* name = nullptr;  // none: no such button
    const char* text = "";       // UTF-8
    std::function<void()> click;
    QPushButton** into = nullptr;
};

// Makes the button at the end of the layout (nothing without a name); its
// clicks run the command as a connection of `receiver`, which may disconnect it.
QPushButton* addCommandButton(QWidget* parent, QBoxLayout* layout, const CommandButton& button, QObject* receiver);

// A named group box in `parent` whose buttons stand in a column; their
// commands are connections of `window`.
QGroupBox* buttonColumn(QWidget* window, QWidget* parent, const char* name, const QString& title,
                        std::initializer_list<CommandButton> buttons);

}  // namespace tarvel::ui
