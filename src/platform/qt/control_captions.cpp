#include "qt/control_captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

#include "qt/qt_text.h"
#include "common/CL_Trad.h"
#include "shell/translation_keys.h"

namespace tarvel::qt {

namespace {

constexpr std::string_view kPrefix = "LC_";
constexpr std::string_view kHint = "_Hint";

void setText(QObject& o, const QString& text) {
    if (auto* b = qobject_cast<QAbstractButton*>(&o)) b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(&o)) l->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(&o)) g->setTitle(text);
    else if (auto* m = qobject_cast<QMenu*>(&o)) m->setTitle(text);
    else if (auto* a = qobject_cast<QAction*>(&o)) a->setText(text);
}

}  // namespace

void ControlCaptions::load(CL_Trad& trad) {
    captions_.clear();
    for (std::string_view key : tarvel::shell::controlCaptionKeys(section_))
        captions_.emplace_back(std::string(key), trad.TrouveCaption(section_, key));
}

void ControlCaptions::apply(QObject& window) const {
    for (const auto& [key, caption] : captions_) {
        std::string_view name = key;
        name.remove_prefix(kPrefix.size());
        const bool hint = name.size() > kHint.size() && name.substr(name.size() - kHint.size()) == kHint;
        if (hint) name.remove_suffix(kHint.size());
        const QString objectName = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
        const QString text = toQString(caption);
        QObject* target = window.objectName() == objectName ? &window : window.findChild<QObject*>(objectName);
        if (!target) continue;
        auto* widget = qobject_cast<QWidget*>(target);
        if (hint) {
            if (widget) widget->setToolTip(text);
            else if (auto* a = qobject_cast<QAction*>(target)) a->setToolTip(text);
        } else if (target == &window && widget) {
            widget->setWindowTitle(text);
        } else {
            setText(*target, text);
        }
    }
}

std::string ControlCaptions::operator[](std::string_view key) const {
    for (const auto& [k, caption] : captions_)
        if (k == key) return caption;
    return {};
}

}  // namespace tarvel::qt
