#pragma once

#include <QLayout>
#include <QPushButton>
#include <QString>

namespace tarvel::qt {

// A named push button added to a layout, as the windows build their button panels.
inline QPushButton* addButton(QWidget* parent, QLayout* layout, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

}  // namespace tarvel::qt
