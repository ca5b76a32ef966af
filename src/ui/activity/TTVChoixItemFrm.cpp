#include "activity/TTVChoixItemFrm.h"

#include <string>

#include "forms/editor_services.h"
#include "grid_entry_form.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

TTVChoixItemFrm::TTVChoixItemFrm(QWidget* parent)
    : TTVChoixFrm(parent),
      picker_(tarvel::ui::programEditorServices()),
      entryForm(picker_.entryForm),
      Grille(picker_.Grille) {
    setObjectName("TVChoixItemFrm");
    picker_.hidePicker = [this] { Cacher(); };
    picker_.openManager = [this](int nature) {
        if (OuvrirGestion) OuvrirGestion(nature);
    };
}

void TTVChoixItemFrm::toggle() {
    if (isVisible()) {
        Cacher();
        return;
    }
    std::string title;
    if (!picker_.fillFor(TV, title)) return;
    setWindowTitle(tarvel::qt::toQString(title));
    show();
    raise();
}

void TTVChoixItemFrm::Cacher() { hide(); }

void TTVChoixItemFrm::FormActivate() {
    if (!entryForm) return;
    Grille = entryForm->GrilleCourante;
    tarvel::qt::placeUnder(this, Bouton);
}
