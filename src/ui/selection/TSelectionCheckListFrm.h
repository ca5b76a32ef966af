#pragma once

#include <QWidget>

#include "list_model.h"
#include "shell/captioned_window.h"

class QHBoxLayout;
class QPushButton;

namespace tarvel::qt {
class ListBoxView;
}

// A check list with OK, abort, "Tous" and "Aucun", as the two farm-selection
// lists show it; a small window over the others.
class TSelectionCheckListFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 570;

    tarvel::qt::ListBoxView* ChLB = nullptr;
    QPushButton *BtBnOK = nullptr, *BtBnPasOK = nullptr, *BtBnTous = nullptr, *BtBnAucun = nullptr;

    // Shown in front.
    virtual void display();

protected:
    explicit TSelectionCheckListFrm(QWidget* parent);
    ~TSelectionCheckListFrm() override;
    // The view goes before the list it watches (the derived window's editor).
    void dropView();
    // The widgets over the derived window's list, once its editor is made.
    void build(tarvel::platform::CheckListModel& list);
};
