#include "forms/TForme0Frm.h"

#include "calc/element_binding.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "forms/editor_services.h"
#include "qt/grid_view.h"
#include "qt/widget_helpers.h"
#include "qt/qt_text.h"
#include "common/CL_Trad.h"
#include "model/DataSet.h"
#include "shell/data_following.h"

std::function<void()> TForme0Frm::QuitNow = [] { QCoreApplication::exit(0); };

namespace {

// Whether the window that lost the activation last was modal (a message box, a
// dialog): coming back from it is not an activation of the window below.
bool lastDeactivatedWasModal = false;

class ActivationWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowDeactivate && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow()) lastDeactivatedWasModal = w->isModal() || w->windowModality() != Qt::NonModal;
        }
        return false;
    }
};

void watchActivations() {
    static ActivationWatcher* watcher = nullptr;
    if (!watcher && qApp) {
        watcher = new ActivationWatcher;
        watcher->setParent(qApp);
        qApp->installEventFilter(watcher);
    }
}

}  // namespace

TForme0Frm::TForme0Frm(QWidget* parent) : QWidget(parent), CaptionedWindow(this) {
    addCaptions("Forme0");
    watchActivations();
    tarvel::ui::followDataBeforeCommands(tarvel::ui::programEditorServices().data);
    resize(1024, 680);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addStretch(1);
    bodyStretch_ = layout->itemAt(0);
    Panell = new QFrame(this);
    Panell->setObjectName("Panell");
    Panell->setFrameShape(QFrame::StyledPanel);
    auto* bottom = new QHBoxLayout(Panell);
    bottom->setContentsMargins(4, 2, 4, 2);
    bottom->addStretch(1);
    BoutFermer = new QPushButton(QString::fromUtf8("Fermer"), Panell);
    BoutFermer->setObjectName("BoutFermer");
    BoutFermer->setToolTip(QString::fromUtf8("Fermer la fenêtre"));
    BtBnQuitter = new QPushButton(QString::fromUtf8("Quitter"), Panell);
    BtBnQuitter->setObjectName("BtBnQuitter");
    BtBnQuitter->setToolTip(QString::fromUtf8("Sortie IMMEDIATE SANS stocker"));
    QFont bold = BtBnQuitter->font();
    bold.setBold(true);
    BtBnQuitter->setFont(bold);
    BtBnQuitter->setStyleSheet("color: red");
    bottom->addWidget(BoutFermer);
    bottom->addWidget(BtBnQuitter);
    layout->addWidget(Panell);
    connect(BoutFermer, &QPushButton::clicked, this, [this] { close(); });
    connect(BtBnQuitter, &QPushButton::clicked, this, [this] { BtBnQuitterClick(); });
    FormCreate();
}

TForme0Frm::~TForme0Frm() {}

void TForme0Frm::fillBody(QWidget* content) {
    auto* column = static_cast<QVBoxLayout*>(layout());
    const int at = bodyStretch_ ? column->indexOf(bodyStretch_) : -1;
    if (at < 0) {
        column->insertWidget(column->indexOf(Panell), content, 1);
        return;
    }
    column->insertWidget(at, content, 1);
    delete column->takeAt(at + 1);
    bodyStretch_ = nullptr;
}

tarvel::qt::GridView* TForme0Frm::addBodyTable(tarvel::platform::GridModel& grid, const char* name) {
    auto* view = new tarvel::qt::GridView(grid, this);
    view->setObjectName(name);
    view->tableModel()->ValuesRightAligned = true;
    fillBody(view);
    return view;
}

void TForme0Frm::FormCreate() {
    for (float& v : ValeursNulles) v = 0;
}

void TForme0Frm::BtBnQuitterClick() {
    auto answer = tarvel::dialogs().message(quitQuestion(), Trad ? Trad->L_QuitT : std::string(),
                                            tarvel::Dialogs::Buttons::YesNo, tarvel::Dialogs::Icon::Warning);
    if (answer == tarvel::Dialogs::Answer::Yes && QuitNow) QuitNow();
}

void TForme0Frm::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery()) event->accept();
    else event->ignore();
}

void TForme0Frm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        // Sized for a large screen: on a small one the bottom buttons must stay in reach.
        tarvel::qt::fitToScreen(this);
        justShown_ = true;
        FormActivate();
    }
}

bool TForme0Frm::event(QEvent* event) {
    bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate) {
        // The activation that follows a showing was run by the showing.
        if (!justShown_ && !lastDeactivatedWasModal && isVisible()) FormActivate();
        justShown_ = false;
        lastDeactivatedWasModal = false;
    }
    return handled;
}

bool TForme0Frm::CompleteElt(CL_Elt& e, CL_Agriculteur* farm) {
    return tarvel::calc::CompleteElt(tarvel::ui::programEditorServices().data, e, farm);
}
