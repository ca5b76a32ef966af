#include "selection/TLBSelectionAgriFrm.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "forms/editor_services.h"
#include "qt/beside_keeper.h"
#include "qt/help_viewer.h"
#include "qt/list_views.h"
#include "qt/widget_helpers.h"
#include "selection/selection_list_window.h"

TLBSelectionAgriFrm::TLBSelectionAgriFrm(QWidget* parent)
    : QWidget(parent), CaptionedWindow(this), editor_(tarvel::ui::programEditorServices()) {
    setUpWindow("LBSelectionAgriFrm", "LBSelectionAgri", QStringLiteral("Selection "));
    setWindowFlag(Qt::Tool);
    tarvel::qt::setHelpContext(this, kHelpContext);
    tarvel::ui::buildListOverButtons(*this, editor_.LB, LB, "LB",
                                     {{&BtBnOK, "BtBnOK", "OK"}, {&BtBnPasOK, "BtBnPasOK", "Annuler"}});
    // A double click chooses as OK does.
    editor_.LB.OnDblClick = [this] { BtBnOKClick(); };
    connect(BtBnOK, &QPushButton::clicked, this, [this] { BtBnOKClick(); });
    connect(BtBnPasOK, &QPushButton::clicked, this, [this] { close(); });
    resize(220, 200);
}

TLBSelectionAgriFrm::~TLBSelectionAgriFrm() {
    delete LB;
    LB = nullptr;
}

void TLBSelectionAgriFrm::display() {
    editor_.FormActivate();
    // Kept beside the window that asked, the keeper places it; else in the middle.
    if (const QScreen* s = QGuiApplication::primaryScreen(); s && !tarvel::qt::keptBeside(*this).served) {
        const QRect r = s->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
}

void TLBSelectionAgriFrm::BtBnOKClick() {
    if (editor_.BtBnOKClick()) close();
}

void TLBSelectionAgriFrm::closeEvent(QCloseEvent* e) {
    // Closed without a start: a new set nobody took goes.
    editor_.BtBnPasOKClick();
    QWidget::closeEvent(e);
}
