#include "selection/TSelectionCheckListFrm.h"

#include <QBoxLayout>
#include <QFrame>
#include <QPushButton>

#include "qt/help_viewer.h"
#include "qt/list_views.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;

TSelectionCheckListFrm::TSelectionCheckListFrm(QWidget* parent) : QWidget(parent), CaptionedWindow(this) {
    setWindowFlag(Qt::Tool);
    tarvel::qt::setHelpContext(this, kHelpContext);
}

void TSelectionCheckListFrm::build(tarvel::ui::CheckListEditor& editor, const char* name, const char* captions,
                                   const QString& title) {
    auto* layout = new QVBoxLayout(this);
    ChLB = new tarvel::qt::ListBoxView(editor.ChLB, this);
    ChLB->setObjectName("ChLB");
    layout->addWidget(ChLB, 1);
    auto* panel = makeNamed<QFrame>("PBas", this);
    auto* buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    BtBnTous = makeNamed<QPushButton>("BtBnTous", QStringLiteral("Tous"), panel);
    BtBnAucun = makeNamed<QPushButton>("BtBnAucun", QStringLiteral("Aucun"), panel);
    BtBnOK = makeNamed<QPushButton>("BtBnOK", QStringLiteral("OK"), panel);
    BtBnPasOK = makeNamed<QPushButton>("BtBnPasOK", QString::fromUtf8("Annuler"), panel);
    for (QPushButton* b : {BtBnTous, BtBnAucun, BtBnOK, BtBnPasOK}) buttons->addWidget(b);
    layout->addWidget(panel);
    connect(BtBnPasOK, &QPushButton::clicked, this, [this] { close(); });
    resize(240, 480);
    setObjectName(name);
    addCaptions(captions);
    setWindowTitle(title);
    connect(BtBnOK, &QPushButton::clicked, this, [&editor] { editor.BtBnOKClick(); });
    connect(BtBnTous, &QPushButton::clicked, this, [&editor] { editor.BtBnTousClick(); });
    connect(BtBnAucun, &QPushButton::clicked, this, [&editor] { editor.BtBnAucunClick(); });
}

TSelectionCheckListFrm::~TSelectionCheckListFrm() { dropView(); }

void TSelectionCheckListFrm::dropView() {
    delete ChLB;
    ChLB = nullptr;
}

void TSelectionCheckListFrm::display() {
    show();
    raise();
}
