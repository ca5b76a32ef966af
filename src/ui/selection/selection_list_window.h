#pragma once

#include <QBoxLayout>
#include <QFrame>
#include <QPushButton>
#include <QWidget>
#include <initializer_list>

#include "qt/list_views.h"
#include "qt/widget_helpers.h"

namespace tarvel::ui {

// A push button of a selection window's panel: where it is kept, its name, its French caption.
struct PanelButton {
    QPushButton** button;
    const char* name;
    const char* text;
};

// The body of a small selection window: its list, named `viewName`, taking the
// room over a panel "PBas" of the buttons given, made in that order.
template <class Model>
void buildListOverButtons(QWidget& window, Model& list, tarvel::qt::ListBoxView*& view, const char* viewName,
                          std::initializer_list<PanelButton> buttons) {
    auto* layout = new QVBoxLayout(&window);
    view = new tarvel::qt::ListBoxView(list, &window);
    view->setObjectName(viewName);
    layout->addWidget(view, 1);
    auto* panel = tarvel::qt::makeNamed<QFrame>("PBas", &window);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    for (const PanelButton& b : buttons) {
        *b.button = tarvel::qt::makeNamed<QPushButton>(b.name, QString::fromUtf8(b.text), panel);
        row->addWidget(*b.button);
    }
    layout->addWidget(panel);
}

}  // namespace tarvel::ui
