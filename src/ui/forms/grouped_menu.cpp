#include "forms/grouped_menu.h"

#include <QMenu>
#include <QMenuBar>
#include <string_view>

namespace tarvel::ui {

QAction* GroupedMenu::add(const char* group, const char* groupCaption, const char* caption, QMenuBar* loose) {
    if (group && (!group_ || std::string_view(group_) != group)) {
        menu_ = bar_->addMenu(QString::fromUtf8(groupCaption));
        menu_->setObjectName(group);
        group_ = group;
    } else if (!group) {
        menu_ = nullptr;
        group_ = nullptr;
    }
    const QString text = QString::fromUtf8(caption);
    return menu_ ? menu_->addAction(text) : (loose ? loose : bar_)->addAction(text);
}

}  // namespace tarvel::ui
