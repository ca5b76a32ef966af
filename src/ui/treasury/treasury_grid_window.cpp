#include "treasury/treasury_grid_window.h"

#include <QPushButton>

#include "common/CL_Trad.h"
#include "forms/widget_tables.h"

namespace tarvel::ui {

QPushButton* glyphButton(QWidget* parent, const char* name, const char* glyph, const char* hint, QObject* receiver,
                         std::function<void()> click) {
    QPushButton* b = clickButton(parent, name, QString::fromUtf8(glyph), receiver, std::move(click));
    b->setToolTip(QString::fromUtf8(hint));
    b->setFixedWidth(36);
    return b;
}

std::string treasuryTableText(std::string_view section, std::string_view key) { return messageOr(section, key, ""); }

}  // namespace tarvel::ui
