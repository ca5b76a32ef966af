#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

#include "forms/TForme0Frm.h"
#include "shell/DashboardWindow.h"

class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace tarvel::ui {

// A window asked for again: shown when it is not, its activation run again when
// it is, then brought forward.
void showOrActivate(TForme0Frm& window);

}  // namespace tarvel::ui

// Base of the managers the dashboard opens over a list of records (farms, sets,
// variation sets): a body row above the bottom panel with columns of named
// command buttons, and the parts most of them have, made by the helpers below
// (null in a manager without them): the variant and note switches, the
// "Modifié !" label and the help button.
class TManagerFrm : public TForme0Frm, public tarvel::ui::DashboardWindow {
    Q_OBJECT
public:
    QGroupBox *RGVariante = nullptr, *RGNote = nullptr;
    QRadioButton *RGVariante0 = nullptr, *RGVariante1 = nullptr, *RGNote0 = nullptr, *RGNote1 = nullptr;
    QLabel* LabelModifie = nullptr;
    QPushButton* BtBnAide = nullptr;

    QWidget* window() override { return this; }
    // Controls whose command is not offered now stay disabled.
    virtual void refreshControls() = 0;

protected:
    explicit TManagerFrm(QWidget* parent);

    // A command button of a column: where it is kept, its name, its French caption.
    struct NamedButton {
        QPushButton** button;
        const char* name;
        const char* text;
    };
    // Name, caption table, French title, help context and size of the window.
    void setUp(const char* name, const char* captions, const char* title, int helpContext, int width, int height);
    // The row above the bottom panel that holds the window's list and button columns.
    QHBoxLayout* bodyRow();
    // The body's widget, parent of what the row holds.
    QWidget* bodyWidget() const;
    // A framed column of command buttons named `name`, first in the body row.
    QVBoxLayout* sidePanel(QFrame*& panel, const char* name, std::initializer_list<NamedButton> buttons);
    // The list beside the column, taking the room left.
    void addList(QWidget* view);
    // The bottom panel's row.
    QHBoxLayout* bottomRow();
    // A column of command buttons in `panel`, made in the order given; a margin
    // below 0 keeps the style's.
    QVBoxLayout* buttonColumn(QWidget* panel, std::initializer_list<NamedButton> buttons, int margin = -1);
    // The "Variantes" and note switches at the foot of a button column, the rest of
    // the column left empty under them.
    void addListSwitches(QWidget* panel, QVBoxLayout* column, bool variantsShown, const char* noteTitle,
                         bool notesShown, std::function<void(bool)> variantClicked,
                         std::function<void(bool)> noteClicked);
    // The red "Modifié !" label of the bottom panel, hidden, at `at`.
    void addModifiedLabel(int at);
    // The help button at the end of the bottom panel.
    void addHelpButton();
    // Shown, or activated again, and brought forward.
    void bringForward() { tarvel::ui::showOrActivate(*this); }

private:
    QHBoxLayout* bodyRow_ = nullptr;
};
