/*
 * Connects the item picker window to the picker state that does the work: it fills the tree for
 * the editor's current grid, takes its title from the family served and stays beside the editor.
 * toggle() shows the window after a successful fill, and FormActivate() takes over the editor's
 * current grid when it runs.
 */
#include "activity/TTVChoixItemFrm.h"

#include <QEvent>
#include <string>

#include "forms/editor_services.h"
#include "grid_entry_form.h"
#include "qt/qt_text.h"
#include "qt/beside_keeper.h"

TTVChoixItemFrm::TTVChoixItemFrm(QWidget* parent)
    : TTVChoixFrm(parent),
      picker_(tarvel::ui::programEditorServices()),
      entryForm(picker_.entryForm),
      Grille(picker_.Grille) {
    setObjectName("TVChoixItemFrm");
    hookUp(picker_);
}

void TTVChoixItemFrm::toggle() {
    toggleShown([this] {
        std::string title;
        if (!picker_.fillFor(TV, title)) return false;
        setWindowTitle(tarvel::qt::toQString(title));
        return true;
    });
}

void TTVChoixItemFrm::Cacher() { hide(); }

void TTVChoixItemFrm::changeEvent(QEvent* event) {
    TTVChoixFrm::changeEvent(event);
    // Left up while the language changes, it takes its family's title in the new one.
    if (event->type() != QEvent::LanguageChange || !isVisible() || !entryForm || !entryForm->GrilleCourante) return;
    const std::string title = picker_.familyOf(entryForm->GrilleCourante->Tag()).title;
    if (!title.empty()) setWindowTitle(tarvel::qt::toQString(title));
}

void TTVChoixItemFrm::FormActivate() {
    if (!entryForm) return;
    // Grille refers to a member of picker_, so this assignment changes the grid the picker itself
    // serves.
    Grille = entryForm->GrilleCourante;
    if (Bouton) tarvel::qt::keepBeside(this, Bouton->window());
}
