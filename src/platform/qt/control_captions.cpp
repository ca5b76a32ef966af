#include "qt/control_captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

#include "qt/qt_text.h"
#include "common/CL_Trad.h"

namespace tarvel::qt {

using tarvel::shell::CaptionEntry;
using tarvel::shell::CaptionSlot;

namespace {

void setText(QObject& o, const QString& text) {
    if (auto* b = qobject_cast<QAbstractButton*>(&o)) b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(&o)) l->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(&o)) g->setTitle(text);
    else if (auto* m = qobject_cast<QMenu*>(&o)) m->setTitle(text);
    else if (auto* a = qobject_cast<QAction*>(&o)) a->setText(text);
}

// The tab widget that shows the page, and the page's index in it.
std::pair<QTabWidget*, int> tabOf(QWidget& page) {
    for (QWidget* p = page.parentWidget(); p; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p)) return {tabs, tabs->indexOf(&page)};
    return {nullptr, -1};
}

}  // namespace

QObject* captionTarget(QObject& window, const CaptionEntry& entry) {
    if (entry.control.empty()) return &window;
    const QString name = QString::fromLatin1(entry.control.data(), static_cast<qsizetype>(entry.control.size()));
    return window.objectName() == name ? &window : window.findChild<QObject*>(name);
}

void ControlCaptions::add(std::string_view table) { tables_.push_back(table); }

void ControlCaptions::remove(std::string_view table) { std::erase(tables_, table); }

void ControlCaptions::load(CL_Trad& trad) {
    loaded_.clear();
    for (std::string_view table : tables_)
        for (const CaptionEntry& e : tarvel::shell::captionTable(table))
            loaded_.emplace_back(&e, trad.TrouveCaption(e.section, e.key));
}

void ControlCaptions::apply(QObject& window) const {
    for (const auto& [entry, caption] : loaded_) {
        if (caption.empty() || entry->slot == CaptionSlot::Kept) continue;
        QObject* target = captionTarget(window, *entry);
        if (!target) continue;
        const QString text = toQString(caption);
        auto* widget = qobject_cast<QWidget*>(target);
        switch (entry->slot) {
            case CaptionSlot::ToolTip:
                if (widget) widget->setToolTip(text);
                else if (auto* a = qobject_cast<QAction*>(target)) a->setToolTip(text);
                break;
            case CaptionSlot::Tab:
                if (widget) {
                    auto [tabs, index] = tabOf(*widget);
                    if (tabs && index >= 0) tabs->setTabText(index, text);
                }
                break;
            case CaptionSlot::Text:
                if (target == &window && widget) widget->setWindowTitle(text);
                else setText(*target, text);
                break;
            case CaptionSlot::Entry:
                if (auto* list = qobject_cast<QListWidget*>(target); list && entry->index < list->count())
                    list->item(entry->index)->setText(text);
                break;
            case CaptionSlot::Kept: break;
        }
    }
}

std::string ControlCaptions::operator[](std::string_view key) const {
    for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it)
        if (it->first->key == key) return it->second;
    return {};
}

}  // namespace tarvel::qt
