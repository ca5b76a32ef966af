#pragma once

#include <QFrame>
#include <functional>

class QPushButton;

namespace tarvel::ui {

// The ordering panel a window shows after "Classer": a button that moves the
// chosen entry up and one that moves it down, with a sort button before them
// and a button that ends the ordering after them where the window has those.
// Hidden until the window shows it.
class OrderingPanel : public QFrame {
public:
    struct Button {
        const char* name = nullptr;  // none: the panel has no such button
        const char* text = "";       // UTF-8
        std::function<void()> click;
        QPushButton** into = nullptr;  // the window's pointer to the button
    };
    struct Layout {
        Button sort{}, up{}, down{}, end{};
        bool vertical = false;
        int margin = -1;  // around the buttons; negative: the style's
    };

    OrderingPanel(QWidget* parent, const Layout& layout);
};

}  // namespace tarvel::ui
