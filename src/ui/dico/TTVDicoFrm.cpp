#include "dico/TTVDicoFrm.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/CL_Trad.h"
#include "forms/editor_services.h"
#include "qt/qt_text.h"
#include "qt/tree_view.h"

using tarvel::qt::toQString;

TTVDicoFrm::TTVDicoFrm(QWidget* parent)
    : QWidget(parent, Qt::Tool),
      DictionaryPickEditor(tarvel::ui::programEditorServices()) {
    resize(184, 558);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TVView = new tarvel::qt::TreeView(TV, this);
    layout->addWidget(TVView, 1);
    PanBas = new QFrame(this);
    auto* bottom = new QHBoxLayout(PanBas);
    BtBnRafraichir = new QPushButton(toQString(TitreRafraichir), PanBas);
    bottom->addWidget(BtBnRafraichir);
    layout->addWidget(PanBas);
    setWindowTitle(toQString(TitreFenetre));
    connect(BtBnRafraichir, &QPushButton::clicked, this, [this] { BtBnRafraichirClick(); });
}

TTVDicoFrm::~TTVDicoFrm() {
    delete TVView;  // before the tree it shows
}

void TTVDicoFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormActivate();
}

void TTVDicoFrm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) languageChanged();
}

bool TTVDicoFrm::FormActivate() {
    // Its place is kept beside the window it serves by the window that shows it.
    followDictionary();
    const Activation a = bindTargets();
    if (a == Activation::UnknownMode) close();
    return a == Activation::Bound;
}

void TTVDicoFrm::TexteChaine(CL_Trad& trad) {
    TitreFenetre = trad.TrouveTexte("TVDicoFrm", "L_Dico");
    TitreRafraichir = trad.TrouveTexte("TVDicoFrm", "L_Raf");
    setWindowTitle(toQString(TitreFenetre));
    BtBnRafraichir->setText(toQString(TitreRafraichir));
}

