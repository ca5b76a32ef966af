/*
 * Floating tree of items for the quantity editor, which gives the target through setTarget before
 * showing it. QuantityPickEditor decides what a double click means; the window only acts on a
 * request to open a manager.
 */
#include "variation/TTVRdtChoixFrm.h"

#include <QEvent>

#include "forms/editor_services.h"
#include "qt/qt_text.h"

TTVRdtChoixFrm::TTVRdtChoixFrm(QWidget* parent)
    : TTVChoixFrm(parent), editor_(std::make_unique<tarvel::ui::QuantityPickEditor>(tarvel::ui::programEditorServices())) {
    setObjectName("TVRdtChoixFrm");
    resize(186, 386);
}

TTVRdtChoixFrm::~TTVRdtChoixFrm() = default;


void TTVRdtChoixFrm::changeEvent(QEvent* event) {
    TTVChoixFrm::changeEvent(event);
    // A picker left up while the language changes takes its family's title in the new one.
    if (event->type() == QEvent::LanguageChange && isVisible()) FormActivate();
}

void TTVRdtChoixFrm::FormActivate() {
    const std::string caption = editor_->activate();
    // An empty caption leaves the present title in place.
    if (!caption.empty()) setWindowTitle(tarvel::qt::toQString(caption));
}

void TTVRdtChoixFrm::TVDblClick() {
    const tarvel::ui::QuantityPickEditor::Pick pick = editor_->pick(TV.Selected());
    // Any other kind of pick needs nothing more from the window, so the picker stays up for the
    // next one.
    if (pick.kind != tarvel::ui::QuantityPickEditor::Pick::Kind::OpenManager) return;
    hide();
    if (OuvrirGestion) OuvrirGestion(pick.nature);
}
