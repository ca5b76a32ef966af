#include "selection/TLBSelectionAgriFrm.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "forms/editor_services.h"
#include "qt/help_viewer.h"
#include "qt/list_views.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;

TLBSelectionAgriFrm::TLBSelectionAgriFrm(QWidget* parent)
    : QWidget(parent), CaptionedWindow(this), editor_(tarvel::ui::programEditorServices()) {
    setObjectName("LBSelectionAgriFrm");
    addCaptions("LBSelectionAgri");
    setWindowTitle(QStringLiteral("Selection "));
    setWindowFlag(Qt::Tool);
    tarvel::qt::setHelpContext(this, kHelpContext);
    auto* layout = new QVBoxLayout(this);
    LB = new tarvel::qt::ListBoxView(editor_.LB, this);
    LB->setObjectName("LB");
    layout->addWidget(LB, 1);
    auto* panel = makeNamed<QFrame>("PBas", this);
    auto* buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    BtBnOK = makeNamed<QPushButton>("BtBnOK", QStringLiteral("OK"), panel);
    BtBnPasOK = makeNamed<QPushButton>("BtBnPasOK", QString::fromUtf8("Annuler"), panel);
    buttons->addWidget(BtBnOK);
    buttons->addWidget(BtBnPasOK);
    layout->addWidget(panel);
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
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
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
