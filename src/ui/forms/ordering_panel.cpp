#include "forms/ordering_panel.h"

#include <QBoxLayout>
#include <QPushButton>

#include "qt/widget_helpers.h"

namespace tarvel::ui {

OrderingPanel::OrderingPanel(QWidget* parent, const Layout& layout) : QFrame(parent) {
    setObjectName("PClasst");
    QBoxLayout* box = layout.vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(this)) : new QHBoxLayout(this);
    if (layout.margin >= 0) box->setContentsMargins(layout.margin, layout.margin, layout.margin, layout.margin);
    auto add = [&](const Button& b, const char* hint) {
        if (!b.name) return;
        QPushButton* button = tarvel::qt::addButton(this, box, b.name, QString::fromUtf8(b.text));
        if (hint) button->setToolTip(QString::fromUtf8(hint));
        if (b.click) connect(button, &QPushButton::clicked, this, b.click);
        if (b.into) *b.into = button;
    };
    add(layout.sort, nullptr);
    add(layout.up, "Report vers le haut");
    add(layout.down, "Report vers le Bas");
    add(layout.end, "Arreter les Reports");
    if (layout.vertical) box->addStretch(1);
    hide();
}

}  // namespace tarvel::ui
