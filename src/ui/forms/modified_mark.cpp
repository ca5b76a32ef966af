#include "forms/modified_mark.h"

#include <QLabel>

#include "forms/form_messages.h"
#include "grid_model.h"
#include "qt/qt_text.h"

namespace tarvel::ui {

QLabel* makeModifiedMark(QWidget* parent) {
    auto* mark = new QLabel(tarvel::qt::toQString(tarvel::forms::messages::kModifie), parent);
    mark->setObjectName("LabelModifie");
    QFont f = mark->font();
    f.setBold(true);
    f.setPixelSize(16);
    mark->setFont(f);
    mark->setStyleSheet("color: red");
    mark->hide();
    return mark;
}

void setTypingOptions(tarvel::platform::GridModel& grid) {
    tarvel::platform::GridOptions o = grid.Options();
    o.editing = true;
    o.alwaysShowEditor = true;
    o.colSizing = true;
    o.tabs = true;
    grid.setOptions(o);
}

}  // namespace tarvel::ui
