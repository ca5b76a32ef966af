#pragma once

#include <QWidget>

#include "forms/editor_services.h"
#include "list_model.h"
#include "selection/check_lists_editors.h"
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
    // The widgets over the derived window's editor, once it is made, its buttons
    // forwarding to it.
    void build(tarvel::ui::CheckListEditor& editor, const char* name, const char* captions, const QString& title);
};

// A check-list window over an editor of its own.
template <class Editor>
class TEditedCheckListFrm : public TSelectionCheckListFrm {
public:
    Editor& editor() { return editor_; }

protected:
    explicit TEditedCheckListFrm(QWidget* parent)
        : TSelectionCheckListFrm(parent), editor_(tarvel::ui::programEditorServices()) {}
    ~TEditedCheckListFrm() override { dropView(); }

    Editor editor_;
};
