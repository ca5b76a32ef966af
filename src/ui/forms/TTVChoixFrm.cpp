#include "forms/TTVChoixFrm.h"

#include <QEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "common/CL_Trad.h"
#include "qt/qt_text.h"
#include "qt/tree_view.h"

TTVChoixFrm::TTVChoixFrm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    resize(170, 376);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TVView = new tarvel::qt::TreeView(TV, this);
    TVView->setObjectName("TV");
    TVView->setBackgroundRole(QPalette::ToolTipBase);
    TVView->setAutoFillBackground(true);
    layout->addWidget(TVView);
    TV.OnDblClick = [this] { TVDblClick(); };
    TVView->installEventFilter(this);
}

TTVChoixFrm::~TTVChoixFrm() {
    TV.OnDblClick = nullptr;
    // The view observes the tree: it goes first.
    delete TVView;
    TVView = nullptr;
}

void TTVChoixFrm::TVDblClick() {
    if (!choose) return;
    const tarvel::farm::ChoiceResult r = choose();
    if (r.kind != tarvel::farm::ChoiceResult::Kind::OpenManager) return;
    hide();
    if (OuvrirGestion) OuvrirGestion(r.nature);
}

bool TTVChoixFrm::toggleShown(const std::function<bool()>& fill) {
    if (isVisible()) {
        hide();
        return false;
    }
    if (!fill()) return false;
    show();
    raise();
    return true;
}

void TTVChoixFrm::showDefaultTitle() {
    if (!windowTitle().isEmpty() && windowTitle() != defaultTitle_) return;
    defaultTitle_ = tarvel::qt::toQString(messageOr("TVChoix", "L_TVChoixFrm", "Choix"));
    setWindowTitle(defaultTitle_);
}

void TTVChoixFrm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) showDefaultTitle();
}

void TTVChoixFrm::showEvent(QShowEvent* event) {
    // A picker its opener did not title bears a title of its own, not only the program's
    // name, in the language of the moment.
    showDefaultTitle();
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        justShown_ = true;
        FormActivate();
    }
}

bool TTVChoixFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TVView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && TV.Selected()) {
            TVDblClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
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
