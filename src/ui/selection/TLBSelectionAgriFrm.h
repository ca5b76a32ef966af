#pragma once

#include <QWidget>

#include "selection/selection_choice_editor.h"
#include "shell/captioned_window.h"

class QPushButton;

namespace tarvel::qt {
class ListBoxView;
}

// "Selection ": how the farms of a set (or of a procedure) are chosen; its OK
// runs the start of the item chosen and closes.
class TLBSelectionAgriFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 570;

    explicit TLBSelectionAgriFrm(QWidget* parent = nullptr);
    ~TLBSelectionAgriFrm() override;

    tarvel::qt::ListBoxView* LB = nullptr;
    QPushButton *BtBnOK = nullptr, *BtBnPasOK = nullptr;

    tarvel::ui::SelectionChoiceEditor& editor() { return editor_; }
    // The items for the caller, then shown in front: beside the window that asked, or
    // in the middle of the screen.
    void display();
    void BtBnOKClick();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    tarvel::ui::SelectionChoiceEditor editor_;
};
