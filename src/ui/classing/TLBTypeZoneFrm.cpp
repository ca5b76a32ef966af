#include "classing/TLBTypeZoneFrm.h"

#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "qt/help_viewer.h"
#include "qt/list_views.h"
#include "qt/qt_text.h"

TLBTypeZoneFrm::TLBTypeZoneFrm(QWidget* parent)
    : QWidget(parent), CaptionedWindow(this), ValuePickerEditor(tarvel::ui::programEditorServices()) {
    setObjectName("LBTypeZoneFrm");
    addCaptions("LBTypeZone");
    setWindowFlags(windowFlags() | Qt::Tool);
    tarvel::qt::setHelpContext(this, kHelpContext);
    resize(180, 220);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    LBTypeZoneView = new tarvel::qt::ListBoxView(LBTypeZone, this);
    LBTypeZoneView->setObjectName("LBTypeZone");
    layout->addWidget(LBTypeZoneView);
}

TLBTypeZoneFrm::~TLBTypeZoneFrm() {
    LBTypeZone.OnClick = nullptr;
    // The view watches the editor's list, which goes before the widgets.
    delete LBTypeZoneView;
    LBTypeZoneView = nullptr;
}

void TLBTypeZoneFrm::Affiche(const CL_Categorie& kind) {
    fill(kind);
    setWindowTitle(tarvel::qt::toQString(kindName()));
    show();
    raise();
}
