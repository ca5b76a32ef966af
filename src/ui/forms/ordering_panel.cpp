#include "forms/ordering_panel.h"

#include <QBoxLayout>
#include <QPushButton>

namespace tarvel::ui {

OrderingPanel::OrderingPanel(QWidget* parent, const Layout& layout) : QFrame(parent) {
    setObjectName("PClasst");
    QBoxLayout* box = layout.vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(this)) : new QHBoxLayout(this);
    if (layout.margin >= 0) box->setContentsMargins(layout.margin, layout.margin, layout.margin, layout.margin);
    auto add = [&](const Button& b, const char* hint) {
        QPushButton* button = addCommandButton(this, box, b, this);
        if (button && hint) button->setToolTip(QString::fromUtf8(hint));
    };
    add(layout.sort, nullptr);
    add(layout.up, "Report vers le haut");
    add(layout.down, "Report vers le Bas");
    add(layout.end, "Arreter les Reports");
    if (layout.vertical) box->addStretch(1);
    hide();
}

}  // namespace tarvel::ui
