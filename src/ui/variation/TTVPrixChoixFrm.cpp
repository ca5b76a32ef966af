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
    const bool shown = toggleShown([this] { return picker_.fillFor(TV); });
    if (!shown) return;
    // Placed once as it is shown (moved at each activation, it jumped under the click
    // that activated it, which then fell on another row): over the right of the
    // editor's cells, not over the item and category columns it fills.
    if (Editeur) placeOverCellsOf(*Editeur);
    FormActivate();
}

void TTVPrixChoixFrm::FormActivate() {
    if (!picker_.editor) return;
    std::string title;
    if (picker_.titleFor(picker_.editor->Grille().Tag(), title)) setWindowTitle(tarvel::qt::toQString(title));
}
