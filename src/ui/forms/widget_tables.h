#pragma once

#include <functional>
#include <initializer_list>

class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QString;
class QWidget;

// Controls a window lists in a table, made by name and kept in the window's pointers.
namespace tarvel::ui {

// A named button in `parent` (not laid out) whose clicks run `click` as a connection
// of `receiver`.
QPushButton* clickButton(QWidget* parent, const char* name, const QString& text, QObject* receiver,
                         std::function<void()> click);
// The same with its French caption (UTF-8) and, when given, its hint as tool tip.
QPushButton* clickButton(QWidget* parent, const char* name, const char* caption, QObject* receiver,
                         std::function<void()> click, const char* hint = nullptr);

// A radio button of a group: its name, its text (UTF-8) and the window's pointer
// that receives it.
struct RadioItem {
    const char* name;
    const char* text;
    QRadioButton** into;
};

// A named group box in `parent` (not laid out) whose radio buttons stand in a row,
// or in a column; the item `checked` is chosen (none when negative).
QGroupBox* radioGroup(QWidget* parent, const char* name, const char* title, std::initializer_list<RadioItem> items,
                      int checked = 0, bool column = false);

// A box and its label: the label's name and caption (UTF-8), the box's name and the
// window's pointers that receive them.
struct LabelledEdit {
    const char* label;
    const char* caption;
    const char* edit;
    QLabel** lab;
    QLineEdit** ed;

    // Both made in `parent` (not laid out).
    void make(QWidget* parent) const;
};

}  // namespace tarvel::ui
