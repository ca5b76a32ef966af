#include "forms/TForme00Frm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "forms/TQuelExcelCSVFrm.h"
#include "forms/modified_mark.h"
#include "forms/ordering_panel.h"
#include "common/CL_Trad.h"

using tarvel::ui::OrderingPanel;

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    return b;
}

}  // namespace

TForme00Frm::TForme00Frm(QWidget* parent) : TForme0Frm(parent), Grille0(5, 5, 1, 1) {
    addCaptions("Forme00");
    resize(1280, 720);
    Grille0.setName("Grille0");
    tarvel::ui::setTypingOptions(Grille0);
    tarvel::platform::GridOptions o = Grille0.Options();
    o.thumbTracking = true;
    Grille0.setOptions(o);

    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    PanHaut = new QFrame(this);
    PanHaut->setObjectName("PanHaut");
    auto* top = new QHBoxLayout(PanHaut);
    top->setContentsMargins(4, 2, 4, 2);
    LabelModifie = tarvel::ui::makeModifiedMark(PanHaut);
    top->addWidget(LabelModifie);
    // The row keeps the mark's height while it is hidden: showing it must not grow
    // the window under the pointer of a user about to click a button. A strut, not a
    // minimum height of the row: a taller control of a window's row (a group of
    // switches) keeps its own height when the window is shortened.
    top->addStrut(LabelModifie->sizeHint().height());
    top->addStretch(1);
    layout->insertWidget(0, PanHaut);

    Centre = new QWidget(this);
    auto* centre = new QVBoxLayout(Centre);
    centre->setContentsMargins(0, 0, 0, 0);
    Grille0View = new tarvel::qt::GridView(Grille0, Centre);
    Grille0View->setObjectName("Grille0");
    centre->addWidget(Grille0View);
    fillBody(Centre);

    auto* bottom = static_cast<QHBoxLayout*>(Panell->layout());
    BtBnStocker = button(Panell, "BtBnStocker", QString::fromUtf8("Stocker"), QString::fromUtf8("Stocker"));
    BtBnImp = button(Panell, "BtBnImp", QString::fromUtf8("Imprimer"), QString::fromUtf8("Imprimer"));
    BtBnExcel = button(Panell, "BtBnExcel", QString::fromUtf8("Tableur"), QString::fromUtf8("Envoi vers Excel"));
    BtClasser = button(Panell, "BtClasser", QString::fromUtf8("Classer"), QString());
    PClasst = new OrderingPanel(Panell, {.up = {"BtClHaut", "▲", [this] { BtClHautClick(); }, &BtClHaut},
                                         .down = {"BtClBas", "▼", [this] { BtClBasClick(); }, &BtClBas},
                                         .end = {"BtBnFermClasst", "OK", [this] { BtBnFermClasstClick(); }, &BtBnFermClasst},
                                         .margin = 0});
    ChBRepTout = new QCheckBox(QString::fromUtf8("Report Tout"), Panell);
    ChBRepTout->setObjectName("ChBRepTout");
    ChBRepTout->setToolTip(QString::fromUtf8("Report tout ou seult si Vide"));
    int at = 0;
    for (QWidget* w : {static_cast<QWidget*>(BtBnStocker), static_cast<QWidget*>(BtBnImp),
                       static_cast<QWidget*>(BtBnExcel), static_cast<QWidget*>(BtClasser),
                       static_cast<QWidget*>(PClasst), static_cast<QWidget*>(ChBRepTout)})
        bottom->insertWidget(at++, w);

    connect(BtBnStocker, &QPushButton::clicked, this, [this] { BtBnStockerClick(); });
    connect(BtBnImp, &QPushButton::clicked, this, [this] { BtBnImpClick(); });
    connect(BtBnExcel, &QPushButton::clicked, this, [this] { BtBnExcelClick(); });
    connect(BtClasser, &QPushButton::clicked, this, [this] { BtClasserClick(); });
    connect(ChBRepTout, &QCheckBox::toggled, this, [this](bool on) { ReportTout = on; });
}

TForme00Frm::~TForme00Frm() {
    forgetGrids();
    // The views observe their grids: they go first.
    for (tarvel::qt::GridView* v : views_) delete v;
    delete Grille0View;
}

tarvel::qt::GridView* TForme00Frm::newGrid(const std::string& name, QWidget* parent) {
    grids_.push_back(std::make_unique<tarvel::platform::GridModel>(5, 5, 1, 1));
    tarvel::platform::GridModel& g = *grids_.back();
    g.setName(name);
    g.setOptions(Grille0.Options());
    auto* view = new tarvel::qt::GridView(g, parent ? parent : Centre);
    view->setObjectName(QString::fromStdString(name));
    views_.push_back(view);
    return view;
}

void TForme00Frm::declareGrille0Only() {
    Grille0.setTag(0);
    declareGrid(Grille0);
    GrilleCourante = &Grille0;
}

void TForme00Frm::makeGrille0ReadOnly() {
    tarvel::platform::GridOptions o = Grille0.Options();
    o.editing = false;
    o.alwaysShowEditor = false;
    o.drawFocusSelected = true;
    Grille0.setOptions(o);
    Grille0.setEditorMode(false);
}

void TForme00Frm::FormActivate() { GridEntryForm::FormActivate(); }

bool TForme00Frm::FormCloseQuery() { return GridEntryForm::FormCloseQuery(); }

void TForme00Frm::modifiedShownChanged(bool shown) { LabelModifie->setVisible(shown); }

void TForme00Frm::orderingPanelChanged(bool shown) { PClasst->setVisible(shown); }

bool TForme00Frm::chooseSpreadsheetFile() { return TQuelExcelCSVFrm::instance().Executer(); }

void TForme00Frm::TexteChaine(CL_Trad& trad) { GridEntryForm::loadTexts(trad); }

void TForme00Frm::IniCaption() {
    // The grids' titles first: a window's captions (its title among them) come after.
    if (EstInitialise) titleGrids();
    TForme0Frm::IniCaption();
}
