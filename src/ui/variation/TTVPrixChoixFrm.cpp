#include "variation/TTVPrixChoixFrm.h"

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
    const bool shown = toggleShown([this] {
        if (!picker_.fillFor(TV)) return false;
        // Placed once as it is shown: moved at each activation, it jumped under the
        // click that activated it, which then fell on another row.
        if (Editeur) move(x(), Editeur->y() + 20);
        return true;
    });
    if (shown) FormActivate();
}

void TTVPrixChoixFrm::FormActivate() {
    if (!picker_.editor) return;
    std::string title;
    if (picker_.titleFor(picker_.editor->Grille().Tag(), title)) setWindowTitle(tarvel::qt::toQString(title));
}
