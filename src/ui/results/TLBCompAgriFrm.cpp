#include "results/TLBCompAgriFrm.h"

#include <QBoxLayout>
#include <QFrame>
#include <QPushButton>

#include "qt/list_views.h"
#include "qt/widget_helpers.h"
#include "results/comparison_editor.h"

using tarvel::qt::makeNamed;

TLBCompAgriFrm::TLBCompAgriFrm(QWidget* parent) : TLBCompAgriFrm(Derived{}, parent) {
    build(ownList_);
    setUpWindow("LBCompAgriFrm", "LBCompAgri", QStringLiteral("Les Agriculteurs"), kHelpContext);
    resize(200, 480);
}

TLBCompAgriFrm::TLBCompAgriFrm(Derived, QWidget* parent) : QWidget(parent), CaptionedWindow(this) {
    setWindowFlag(Qt::Tool);
}

TLBCompAgriFrm::~TLBCompAgriFrm() {
    // The view watches the list, which may go before the base deletes its children.
    delete ChLB;
    ChLB = nullptr;
}

void TLBCompAgriFrm::build(tarvel::platform::CheckListModel& list) {
    list_ = &list;
    auto* layout = new QVBoxLayout(this);
    ChLB = new tarvel::qt::ListBoxView(list, this);
    ChLB->setObjectName("ChLB");
    layout->addWidget(ChLB, 1);
    auto* panel = makeNamed<QFrame>("PBas", this);
    buttons = new QHBoxLayout(panel);
    buttons->setContentsMargins(0, 0, 0, 0);
    BtBnTous = makeNamed<QPushButton>("BtBnTous", QStringLiteral("Tous"), panel);
    BtBnAucun = makeNamed<QPushButton>("BtBnAucun", QStringLiteral("Aucun"), panel);
    BtBnFermer = makeNamed<QPushButton>("BtBnFermer", QStringLiteral("Fermer"), panel);
    for (QPushButton* b : {BtBnTous, BtBnAucun, BtBnFermer}) buttons->addWidget(b);
    layout->addWidget(panel);
    connect(BtBnTous, &QPushButton::clicked, this, [this] { BtBnTousClick(); });
    connect(BtBnAucun, &QPushButton::clicked, this, [this] { BtBnAucunClick(); });
    connect(BtBnFermer, &QPushButton::clicked, this, [this] { close(); });
}

void TLBCompAgriFrm::fill(const DataSet& data) { tarvel::ui::fillFarmCheckList(*list_, data); }
