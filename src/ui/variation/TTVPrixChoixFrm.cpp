#include "qt/beside_keeper.h"
#include "variation/TTVPrixChoixFrm.h"

#include <QEvent>
#include <string>

#include "forms/editor_services.h"
#include "qt/qt_text.h"
#include "grid_model.h"
#include "variation/item_pick_editor.h"

TTVPrixChoixFrm::TTVPrixChoixFrm(QWidget* parent) : TTVChoixFrm(parent), picker_(tarvel::ui::programEditorServices()) {
    setObjectName("TVPrixChoixFrm");
    resize(186, 386);
    setStyleSheet("background-color: aqua");
    hookUp(picker_);
}

void TTVPrixChoixFrm::toggle() {
    const bool shown = toggleShown([this] { return picker_.fillFor(TV); });
    if (!shown) return;
    // Beside the editor, never over its cells or its commands; placed when it shows,
    // not at each activation (it jumped under the click that activated it).
    if (Editeur) tarvel::qt::keepBeside(this, Editeur);
    FormActivate();
}

void TTVPrixChoixFrm::changeEvent(QEvent* event) {
    TTVChoixFrm::changeEvent(event);
    // A picker left up while the language changes takes its family's title in the new one.
    if (event->type() == QEvent::LanguageChange && isVisible()) FormActivate();
}

void TTVPrixChoixFrm::FormActivate() {
    if (!picker_.editor) return;
    std::string title;
    if (picker_.titleFor(picker_.editor->Grille().Tag(), title)) setWindowTitle(tarvel::qt::toQString(title));
}
