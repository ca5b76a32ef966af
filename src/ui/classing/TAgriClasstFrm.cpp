#include "classing/TAgriClasstFrm.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "qt/grid_view.h"
#include "qt/list_views.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;

namespace {

// A titled box holding a list (made in the box by `makeView`) over the up and
// down buttons that move its chosen line.
template <class MakeView>
QGroupBox* listWithMoves(QWidget* parent, const char* name, const char* title, MakeView makeView, const char* upName,
                         const char* downName, QPushButton*& up, QPushButton*& down) {
    auto* box = makeNamed<QGroupBox>(name, QString::fromUtf8(title), parent);
    auto* column = new QVBoxLayout(box);
    column->addWidget(makeView(box), 1);
    auto* moves = new QHBoxLayout;
    up = makeNamed<QPushButton>(upName, QString::fromUtf8("\u2191"), box);
    down = makeNamed<QPushButton>(downName, QString::fromUtf8("\u2193"), box);
    up->setToolTip(QString::fromUtf8("Report vers le haut"));
    down->setToolTip(QString::fromUtf8("Report vers le Bas"));
    moves->addWidget(up);
    moves->addWidget(down);
    column->addLayout(moves);
    return box;
}

}  // namespace

TAgriClasstFrm::TAgriClasstFrm(QWidget* parent)
    : QWidget(parent), CaptionedWindow(this), ClassificationSortEditor(tarvel::ui::programEditorServices().data) {
    setUpWindow("AgriClasstFrm", "AgriClasst", QString::fromUtf8("Classement des agriculteurs"), kHelpContext);
    resize(560, 420);

    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    layout->addLayout(groups, 1);

    GBCleDeClassif = listWithMoves(
        this, "GBCleDeClassif", "Cles de Classification",
        [this](QWidget* box) {
            return ChLBCatTypeZoneView = makeNamed<tarvel::qt::ListBoxView>("ChLBCatTypeZone", ChLBCatTypeZone, box);
        },
        "BtClHautLB", "BtClBasLB", BtClHautLB, BtClBasLB);
    groups->addWidget(GBCleDeClassif, 1);
    GBOrdreTri = listWithMoves(
        this, "GBOrdreTri", "Ordre de Tri",
        [this](QWidget* box) { return LaGrilleView = makeNamed<tarvel::qt::GridView>("LaGrille", LaGrille, box); },
        "BtBnClHautLaGrille", "BtBnClBasLaGrille", BtBnClHautLaGrille, BtBnClBasLaGrille);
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
