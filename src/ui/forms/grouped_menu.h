#pragma once

class QAction;
class QMenu;
class QMenuBar;

namespace tarvel::ui {

// A menu bar filled from a table in which the consecutive entries of one group
// stand under one sub-menu and the entries without a group on a bar of their own.
class GroupedMenu {
public:
    explicit GroupedMenu(QMenuBar* bar) : bar_(bar) {}

    // The entry's action: under its group's sub-menu (opened, named `group`, when
    // the group differs from the previous entry's), or on `loose` (the bar when null).
    QAction* add(const char* group, const char* groupCaption, const char* caption, QMenuBar* loose = nullptr);

private:
    QMenuBar* bar_;
    QMenu* menu_ = nullptr;
    const char* group_ = nullptr;
};

}  // namespace tarvel::ui
