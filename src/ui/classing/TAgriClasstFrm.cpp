#include "classing/TAgriClasstFrm.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "qt/grid_view.h"
#include "qt/help_viewer.h"
#include "qt/list_views.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;

namespace {

// The up and down buttons under a list, which move its chosen line.
void addKeyMoveButtons(QWidget* box, QVBoxLayout* column, const char* upName, const char* downName, QPushButton*& up,
                    QPushButton*& down) {
    auto* moves = new QHBoxLayout;
    up = makeNamed<QPushButton>(upName, QString::fromUtf8("\u2191"), box);
    down = makeNamed<QPushButton>(downName, QString::fromUtf8("\u2193"), box);
    up->setToolTip(QString::fromUtf8("Report vers le haut"));
    down->setToolTip(QString::fromUtf8("Report vers le Bas"));
    moves->addWidget(up);
    moves->addWidget(down);
    column->addLayout(moves);
}

}  // namespace

TAgriClasstFrm::TAgriClasstFrm(QWidget* parent)
    : QWidget(parent), CaptionedWindow(this), ClassificationSortEditor(tarvel::ui::programEditorServices().data) {
    setObjectName("AgriClasstFrm");
    addCaptions("AgriClasst");
    setWindowTitle(QString::fromUtf8("Classement des agriculteurs"));
    tarvel::qt::setHelpContext(this, kHelpContext);
    resize(560, 420);

    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    layout->addLayout(groups, 1);

    GBCleDeClassif = makeNamed<QGroupBox>("GBCleDeClassif", QString::fromUtf8("Cles de Classification"), this);
    auto* keys = new QVBoxLayout(GBCleDeClassif);
    ChLBCatTypeZoneView = new tarvel::qt::ListBoxView(ChLBCatTypeZone, GBCleDeClassif);
    ChLBCatTypeZoneView->setObjectName("ChLBCatTypeZone");
    keys->addWidget(ChLBCatTypeZoneView, 1);
    addKeyMoveButtons(GBCleDeClassif, keys, "BtClHautLB", "BtClBasLB", BtClHautLB, BtClBasLB);
    groups->addWidget(GBCleDeClassif, 1);

    GBOrdreTri = makeNamed<QGroupBox>("GBOrdreTri", QString::fromUtf8("Ordre de Tri"), this);
    auto* order = new QVBoxLayout(GBOrdreTri);
    LaGrilleView = new tarvel::qt::GridView(LaGrille, GBOrdreTri);
    LaGrilleView->setObjectName("LaGrille");
    order->addWidget(LaGrilleView, 1);
    addKeyMoveButtons(GBOrdreTri, order, "BtBnClHautLaGrille", "BtBnClBasLaGrille", BtBnClHautLaGrille,
                      BtBnClBasLaGrille);
    groups->addWidget(GBOrdreTri, 2);

    auto* bottom = new QHBoxLayout;
    LabelModifie = makeNamed<QLabel>("LabelModifie", QString::fromUtf8("Modifié !"), this);
    LabelModifie->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LabelModifie->hide();
    BtOK = makeNamed<QPushButton>("BtOK", QString::fromUtf8("OK"), this);
    BtIgnore = makeNamed<QPushButton>("BtIgnore", QString::fromUtf8("Ignorer"), this);
    bottom->addWidget(LabelModifie);
    bottom->addStretch(1);
    bottom->addWidget(BtOK);
    bottom->addWidget(BtIgnore);
    layout->addLayout(bottom);

    modifiedChanged = [this](bool shown) { LabelModifie->setVisible(shown); };
    connect(BtClHautLB, &QPushButton::clicked, this, [this] { BtClLBClick(-1); });
    connect(BtClBasLB, &QPushButton::clicked, this, [this] { BtClLBClick(+1); });
    connect(BtBnClHautLaGrille, &QPushButton::clicked, this, [this] { BtBnClLaGrilleClick(-1); });
    connect(BtBnClBasLaGrille, &QPushButton::clicked, this, [this] { BtBnClLaGrilleClick(+1); });
    connect(BtOK, &QPushButton::clicked, this, [this] { BtOKClick(); });
    connect(BtIgnore, &QPushButton::clicked, this, [this] { BtIgnoreClick(); });
}

TAgriClasstFrm::~TAgriClasstFrm() {
    modifiedChanged = nullptr;
    ChLBCatTypeZone.OnClickCheck = nullptr;
    // The views watch the editor's models, which go before the widgets.
    delete ChLBCatTypeZoneView;
    ChLBCatTypeZoneView = nullptr;
    delete LaGrilleView;
    LaGrilleView = nullptr;
}

void TAgriClasstFrm::openFrom(const std::string& vientDe) {
    VientDe = vientDe;
    AffOrdreTri();
    show();
    raise();
    activateWindow();
}

void TAgriClasstFrm::FormActivate() { AffOrdreTri(); }

void TAgriClasstFrm::BtOKClick() {
    ClassificationSortEditor::BtOKClick();
    close();
}

bool TAgriClasstFrm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(e);
}
