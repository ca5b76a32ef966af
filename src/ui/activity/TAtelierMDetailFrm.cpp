#include "activity/TAtelierMDetailFrm.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "activity/TAtelierMargeFrm.h"
#include "forms/workbook_button.h"
#include "model/CL_Atelier.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/named_widgets.h"
#include "qt/qt_text.h"
#include "shell/help_book.h"

using tarvel::qt::toQString;
namespace act = tarvel::activity;

namespace {

void showRows(TForme00Frm& w, const act::MarginTable& t, int rows) {
    tarvel::platform::GridModel& g = w.Grille0;
    g.setColCount(std::max(t.cells.ColCount, 1));
    g.setRowCount(std::max(rows, 2));
    g.setFixedRows(1);
    g.setFixedCols(t.fixedCols);
    for (int c = 0; c < g.ColCount(); ++c)
        g.setColWidth(c, static_cast<size_t>(c) < t.colWidths.size() ? t.colWidths[static_cast<size_t>(c)] : 64);
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c) g.setCell(c, r, r < rows ? t.cells.cell(c, r) : std::string());
    w.GrilleCourante = &g;
    w.TitreGrille = t.title;
    w.TypeCol = t.typeCol;
    if (!t.caption.empty()) w.setWindowTitle(toQString(t.caption));
}

}  // namespace

void showMarginTable(TForme00Frm& w, const act::MarginTable& t) { showRows(w, t, t.cells.RowCount); }

void layOutMarginTable(TForme00Frm& w, const act::MarginTable& t) { showRows(w, t, std::min(t.cells.RowCount, 1)); }

void showReadOnly(tarvel::platform::GridModel& grid) {
    tarvel::platform::GridOptions o = grid.Options();
    o.editing = false;
    o.alwaysShowEditor = false;
    grid.setOptions(o);
    grid.setEditorMode(false);
}

void setUpMarginWindow(TForme00Frm& w) {
    tarvel::qt::setHelpContext(&w, tarvel::shell::kMarginsHelpContext);
    w.Grille0View->tableModel()->ValuesRightAligned = true;
    w.BtClasser->hide();
    w.BtBnStocker->hide();
    w.ChBRepTout->hide();
    addSendToWorkbookButton(w);
}

TAtelierMDetailFrm::TAtelierMDetailFrm(QWidget* parent)
    : TForme00Frm(parent) {
    follower_.answer([this](const tarvel::model::DataMoved&) {
        if (!activity_.went(follower_.data())) return;
        activity_.letGo();
        VideGrille(Grille0);
    });
    setUpWindow("AtelierMDetailFrm", "AtelierMDetail", QString::fromUtf8("Marge Détaillée"));
    resize(1000, 600);

    auto* top = static_cast<QHBoxLayout*>(PanHaut->layout());
    LabSais = tarvel::qt::boldLabel("LabSais", PanHaut, QString(), 16);
    LabTotal = new QLabel(QString::fromUtf8("Total"), PanHaut);
    LabTotal->setObjectName("LabTotal");
    top->insertWidget(0, LabSais);
    top->insertWidget(1, LabTotal);

    BtBnSynthese = new QPushButton(QString::fromUtf8("Synthèse"), Panell);
    BtBnSynthese->setObjectName("BtBnSynthese");
    static_cast<QHBoxLayout*>(Panell->layout())->insertWidget(2, BtBnSynthese);
    connect(BtBnSynthese, &QPushButton::clicked, this, [this] { BtBnSyntheseClick(); });
    setUpMarginWindow(*this);
    // The printout has a title of its own.
    disconnect(BtBnImp, nullptr, this, nullptr);
    connect(BtBnImp, &QPushButton::clicked, this, [this] { BtBnImpClickMarge(); });
}

void TAtelierMDetailFrm::Personnaliser() { showReadOnly(Grille0); }

void TAtelierMDetailFrm::DefinirLesGrilles() {
    Grille0.setTag(0);
    declareGrid(Grille0);
    GrilleCourante = &Grille0;
}

void TAtelierMDetailFrm::IniGrille(tarvel::platform::GridModel&) {
    if (const CL_Atelier* shown = Atelier()) layOutMarginTable(*this, compute(*shown).table);
}

void TAtelierMDetailFrm::Ouvrir(CL_Atelier* atelier) {
    activity_.hold(atelier, follower_.data());
    if (isVisible()) {
        FormActivate();
        raise();
    } else {
        show();
    }
}

CL_Atelier* TAtelierMDetailFrm::Atelier() const { return activity_.find(follower_.data()); }


act::DetailedMargin TAtelierMDetailFrm::compute(const CL_Atelier& a) const {
    return act::detailedMargin(a, act::loadMarginTexts(), SysMonnaie);
}

void TAtelierMDetailFrm::VersGrille(tarvel::platform::GridModel&) {
    // An activity of data read since (another file), or removed, is gone.
    const CL_Atelier* shown = Atelier();
    if (!shown) return;
    shown_ = compute(*shown);
    LabSais->setText(toQString(shown->Nom));
    showMarginTable(*this, shown_.table);
    if (marginComputed) marginComputed(shown_.margin);
}

void TAtelierMDetailFrm::TexteCaption(CL_Trad& trad) {
    TForme00Frm::TexteCaption(trad);
    if (TAtelierMargeFrm* s = summary.get()) s->TexteCaption(trad);
}

void TAtelierMDetailFrm::IniCaption() {
    TForme00Frm::IniCaption();
    if (TAtelierMargeFrm* s = summary.get()) s->IniCaption();
}

void TAtelierMDetailFrm::BtBnSyntheseClick() {
    TAtelierMargeFrm* s = summary.get();
    if (!s || !shown_.margin.computed()) return;
    if (s->isVisible()) {
        s->FormActivate();
        s->raise();
    } else {
        s->show();
    }
}

void TAtelierMDetailFrm::BtBnImpClickMarge() {
    const std::string title = TitreGrille;
    TitreGrille = shown_.table.printTitle;
    BtBnImpClick();
    TitreGrille = title;
}

TAtelierMDetailPerenneFrm::TAtelierMDetailPerenneFrm(QWidget* parent) : TAtelierMDetailFrm(parent) {
    setUpDerivedWindow("AtelierMDetailPerenneFrm", "AtelierMDetail", "AtelierMDetailPerenne",
                       QString::fromUtf8("Marge Detaillée"));
    LabTotal->setText(QString::fromUtf8("Moyenne"));
    resize(752, 600);
}

act::DetailedMargin TAtelierMDetailPerenneFrm::compute(const CL_Atelier& a) const {
    return act::perennialMargin(a, act::loadMarginTexts(), SysMonnaie);
}
