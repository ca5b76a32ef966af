#pragma once

#include <QFrame>

#include "forms/command_button.h"

namespace tarvel::ui {

// The ordering panel a window shows after "Classer": a button that moves the
// chosen entry up and one that moves it down, with a sort button before them
// and a button that ends the ordering after them where the window has those.
// Hidden until the window shows it.
class OrderingPanel : public QFrame {
public:
    using Button = CommandButton;  // without a name, the panel has no such button
    struct Layout {
        Button sort{}, up{}, down{}, end{};
        bool vertical = false;
        int margin = -1;  // around the buttons; negative: the style's
    };

    OrderingPanel(QWidget* parent, const Layout& layout);
};

}  // namespace tarvel::ui
