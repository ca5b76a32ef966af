#include "dico/TTVDicoFrm.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/CL_Trad.h"
#include "forms/editor_services.h"
#include "qt/qt_text.h"
#include "qt/tree_view.h"
#include "qt/widget_helpers.h"

using tarvel::qt::toQString;

namespace {

int screenWidth() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

}  // namespace

TTVDicoFrm::TTVDicoFrm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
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

bool TTVDicoFrm::FormActivate() {
    // Against the screen's right edge, its title bar on the screen.
    tarvel::qt::moveFrame(this, QPoint(screenWidth() - frameGeometry().width(), y()));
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

