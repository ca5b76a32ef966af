#include "forms/TTVChoixFrm.h"

#include <QEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "qt/tree_view.h"

TTVChoixFrm::TTVChoixFrm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    resize(170, 376);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TVView = new tarvel::qt::TreeView(TV, this);
    TVView->setObjectName("TV");
    TVView->setBackgroundRole(QPalette::ToolTipBase);
    TVView->setAutoFillBackground(true);
    layout->addWidget(TVView);
    TV.OnDblClick = [this] { TVDblClick(); };
}

TTVChoixFrm::~TTVChoixFrm() {
    TV.OnDblClick = nullptr;
    // The view observes the tree: it goes first.
    delete TVView;
    TVView = nullptr;
}

void TTVChoixFrm::TVDblClick() {
    if (!Choix) return;
    const tarvel::farm::ChoiceResult r = Choix();
    if (r.kind != tarvel::farm::ChoiceResult::Kind::OpenManager) return;
    hide();
    if (OuvrirGestion) OuvrirGestion(r.nature);
}

void TTVChoixFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        justShown_ = true;
        FormActivate();
    }
}

bool TTVChoixFrm::event(QEvent* event) {
    bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate) {
        // The activation that follows a showing was run by the showing.
        if (!justShown_ && isVisible()) FormActivate();
        justShown_ = false;
    }
    return handled;
}
