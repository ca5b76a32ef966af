#include "selection/TTriAgriFrm.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "forms/editor_services.h"
#include "qt/help_viewer.h"
#include "qt/list_views.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;

TTriAgriFrm::TTriAgriFrm(QWidget* parent)
    : QWidget(parent), CaptionedWindow(this), editor_(tarvel::ui::programEditorServices()) {
    setUpWindow("TriAgriFrm", "TriAgri", QString::fromUtf8("Clés de Tri"));
    setWindowFlag(Qt::Tool);
    tarvel::qt::setHelpContext(this, kHelpContext);

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    layout->addLayout(row, 1);
    for (int p = 0; p < kPanels; ++p) {
        const std::string n = std::to_string(p + 1);
        Pan[p] = makeNamed<QFrame>(("Pan" + n).c_str(), this);
        Pan[p]->setFrameShape(QFrame::StyledPanel);
        auto* column = new QVBoxLayout(Pan[p]);
        // The kind's name, written when the panel is built.
        Lab[p] = makeNamed<QLabel>(("Lab" + n).c_str(), Pan[p]);
        column->addWidget(Lab[p]);
        ChLB[p] = new tarvel::qt::ListBoxView(editor_.ChLB[static_cast<size_t>(p)], Pan[p]);
        ChLB[p]->setObjectName(QString::fromStdString("ChLB" + n));
        column->addWidget(ChLB[p], 1);
        auto* buttons = new QHBoxLayout;
        BtBnTous[p] = makeNamed<QPushButton>(("BtBnTous" + n).c_str(), QStringLiteral("Tous"), Pan[p]);
        BtBnAucun[p] = makeNamed<QPushButton>(("BtBnAucun" + n).c_str(), QStringLiteral("Aucun"), Pan[p]);
        buttons->addWidget(BtBnTous[p]);
        buttons->addWidget(BtBnAucun[p]);
        column->addLayout(buttons);
        row->addWidget(Pan[p]);
        connect(BtBnTous[p], &QPushButton::clicked, this, [this, p] { editor_.BtBnTousClick(p); });
        connect(BtBnAucun[p], &QPushButton::clicked, this, [this, p] { editor_.BtBnAucunClick(p); });
        Pan[p]->hide();
    }
    auto* bottom = makeNamed<QFrame>("PBas", this);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(0, 0, 0, 0);
    BtBnCritere = makeNamed<QPushButton>("BtBnCritere", QString::fromUtf8("Critères"), bottom);
    BtBnOk = makeNamed<QPushButton>("BtBnOk", QStringLiteral("OK"), bottom);
    BtBnPasOK = makeNamed<QPushButton>("BtBnPasOK", QString::fromUtf8("Annuler"), bottom);
    buttons->addWidget(BtBnCritere);
    buttons->addStretch(1);
    buttons->addWidget(BtBnOk);
    buttons->addWidget(BtBnPasOK);
    layout->addWidget(bottom);

    editor_.openSorting = [this](const std::string& vientDe) {
        if (openSorting) openSorting(vientDe);
    };
    editor_.closeSorting = [this] {
        if (closeSorting) closeSorting();
    };
    editor_.close = [this] { close(); };
    connect(BtBnCritere, &QPushButton::clicked, this, [this] { editor_.BtBnCritereClick(); });
    connect(BtBnOk, &QPushButton::clicked, this, [this] {
        editor_.BtBnOkClick();
        showPanels();
    });
    connect(BtBnPasOK, &QPushButton::clicked, this, [this] { close(); });
    resize(640, 360);
}

TTriAgriFrm::~TTriAgriFrm() {
    // The views watch the editor's lists.
    for (auto*& view : ChLB) {
        delete view;
        view = nullptr;
    }
}

void TTriAgriFrm::showPanels() {
    for (size_t p = 0; p < static_cast<size_t>(kPanels); ++p) {
        Pan[p]->setVisible(editor_.panelShown[p]);
        if (editor_.panelShown[p]) Lab[p]->setText(tarvel::qt::toQString(editor_.Lab[p]));
    }
}

void TTriAgriFrm::FormActivate() {
    editor_.FormActivate();
    showPanels();
}

void TTriAgriFrm::Initialise() {
    editor_.Initialise();
    showPanels();
}

void TTriAgriFrm::display() {
    show();
    raise();
    FormActivate();
}

bool TTriAgriFrm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(e);
}
