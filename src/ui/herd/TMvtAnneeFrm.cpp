#include "herd/TMvtAnneeFrm.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "forms/editor_services.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "qt/grid_view.h"
#include "qt/list_views.h"
#include "qt/qt_text.h"
#include "qt/named_widgets.h"
#include "qt/widget_helpers.h"
#include "shell/window_registry.h"

using tarvel::platform::GridModel;
using tarvel::qt::GridView;
using tarvel::qt::makeNamed;
using tarvel::qt::toQString;

namespace {

constexpr int kSlotWidth = 64;
constexpr int kRowHeight = 24;

QLabel* modificationMark(const char* name, QWidget* parent) {
    auto* mark = makeNamed<QLabel>(name, QString::fromUtf8("M"), parent);
    mark->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    mark->setVisible(false);
    return mark;
}

GridView* slotGrid(GridModel& grid, QWidget* parent) {
    auto* view = new GridView(grid, parent);
    view->setObjectName(QString::fromStdString(grid.Name()));
    view->setFixedSize(grid.ColCount() * kSlotWidth + 4, grid.RowCount() * kRowHeight + 4);
    return view;
}

bool within(const QWidget* w, const QWidget* area) { return w && (w == area || area->isAncestorOf(w)); }

}  // namespace

TMvtAnneeFrm::TMvtAnneeFrm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      CaptionedWindow(this),
      editor_(tarvel::ui::programEditorServices()) {
    setUpWindow("MvtAnneeFrm", "MvtAnnee", QString::fromUtf8("Mouvements de l'année"), kHelpContext);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border

    LabNom = tarvel::qt::boldLabel("LabNom", this);
    layout->addWidget(LabNom, 0, 0, 1, 4);

    GrMvt = new GridView(editor_.GrMvt, this);
    GrMvt->setObjectName("GrMvt");
    GrMvt->setFixedSize(2 * 90 + 4, tarvel::ui::MovementWindowEditor::kRows * kRowHeight + 4);
    layout->addWidget(GrMvt, 1, 0, 4, 1);
    LabMvtModif = modificationMark("LabMvtModif", this);
    layout->addWidget(LabMvtModif, 5, 0);

    // A slot grid with its title, its mark and the labels of its two rows.
    auto block = [&](int row, int col, GridModel& model, GridView*& view, const char* titleName, const char* title,
                     const char* markName, QLabel*& mark, const char* secondName, const char* second) {
        auto* box = new QWidget(this);
        auto* inBox = new QGridLayout(box);
        inBox->setContentsMargins(0, 0, 0, 0);
        inBox->addWidget(makeNamed<QLabel>(titleName, QString::fromUtf8(title), box), 0, 1);
        mark = modificationMark(markName, box);
        inBox->addWidget(mark, 0, 2);
        const std::string effName = std::string("LabEff") + (titleName + 3);
        inBox->addWidget(makeNamed<QLabel>(effName.c_str(), QString::fromUtf8("Effectif"), box), 1, 0);
        inBox->addWidget(makeNamed<QLabel>(secondName, QString::fromUtf8(second), box), 2, 0);
        view = slotGrid(model, box);
        inBox->addWidget(view, 1, 1, 2, 2);
        layout->addWidget(box, row, col);
    };
    block(1, 1, editor_.SGVente, SGVente, "LabVente", "Vente", "LabVenteModif", LabVenteModif, "LabPrixVente", "Prix");
    block(2, 1, editor_.SGAchat, SGAchat, "LabAchat", "Achat", "LabAchatModif", LabAchatModif, "LabPrixAchat", "Prix");
    block(3, 1, editor_.SGEntree, SGEntree, "LabEntree", "Entrée dans la Catégorie", "LabEntreeModif", LabEntreeModif,
          "LabOrig", "Vient De");
    block(4, 1, editor_.SGSortie, SGSortie, "LabSortie", "Sortie de la Catégorie", "LabSortieModif", LabSortieModif,
          "LabDestin", "Va vers");

    LBAnimaux = new tarvel::qt::ListBoxView(editor_.LBAnimaux, this);
    LBAnimaux->setObjectName("LBAnimaux");
    LBAnimaux->setFixedWidth(160);
    layout->addWidget(LBAnimaux, 1, 2, 4, 1);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = tarvel::qt::addButton(this, buttons, "BitBtn1", QString::fromUtf8("Calcul"));
    BtBnOK = tarvel::qt::addButton(this, buttons, "BtBnOK", QString::fromUtf8("OK"));
    layout->addLayout(buttons, 5, 1, 1, 2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { GrMvtClick(); });
    connect(BtBnOK, &QPushButton::clicked, this, [this] { BtBnOKClick(); });

    editor_.marksChanged = [this] { showMarks(); };
    editor_.focusGrid = [this](GridModel& g) {
        for (GridView* v : {SGVente, SGAchat, SGEntree, SGSortie})
            if (&v->grid() == &g) v->setFocus();
    };
    editor_.confirmed = [this] {
        if (confirmed) confirmed();
    };
    editor_.negativeRefused = [this] {
        if (negativeRefused) negativeRefused();
    };
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) { focusChanged(old, now); });
}

TMvtAnneeFrm::~TMvtAnneeFrm() {
    // No focus moves reach the views being deleted.
    disconnect(qApp, nullptr, this, nullptr);
    // The views watch the editor's grids and list, which go before the base deletes its children.
    for (QWidget* view : std::initializer_list<QWidget*>{GrMvt, SGVente, SGAchat, SGEntree, SGSortie, LBAnimaux})
        delete view;
}

void TMvtAnneeFrm::showCell(HerdSimulation& sim, int row, int yearIndex, CL_Agriculteur* farm) {
    if (!editor_.showCell(sim, row, yearIndex, farm)) return;
    opened_ = true;
    LabNom->setText(toQString(editor_.kindName()));
    showTitle();
    if (!isVisible()) show();
    raise();
}

void TMvtAnneeFrm::showTitle() {
    int first = 0;
    if (firstYear)
        first = firstYear();
    else if (AgriEnCours && AgriEnCours->DefSim)
        first = AgriEnCours->DefSim->An_0;
    setWindowTitle(QString::number(first + editor_.yearIndex()));
}

void TMvtAnneeFrm::showMarks() {
    LabVenteModif->setVisible(editor_.LabVenteModif);
    LabAchatModif->setVisible(editor_.LabAchatModif);
    LabEntreeModif->setVisible(editor_.LabEntreeModif);
    LabSortieModif->setVisible(editor_.LabSortieModif);
    LabMvtModif->setVisible(editor_.LabMvtModif);
}

void TMvtAnneeFrm::BtBnOKClick() { editor_.BtBnOKClick(); }

void TMvtAnneeFrm::SGExit(GridView* grid) { editor_.SGExit(grid->grid()); }

void TMvtAnneeFrm::SGEnter(GridView* grid) {
    if (grid == SGEntree) editor_.SGEntreeEnter();
    if (grid == SGSortie) editor_.SGSortieEnter();
}

void TMvtAnneeFrm::focusChanged(QWidget* old, QWidget* now) {
    if (!now) return;  // the program lost the focus: nothing was left for another control
    for (GridView* v : {SGVente, SGAchat, SGEntree, SGSortie}) {
        const bool was = within(old, v), is = within(now, v);
        if (was && !is) SGExit(v);
        if (!was && is) SGEnter(v);
    }
}

void TMvtAnneeFrm::TexteChaine(CL_Trad& trad) { editor_.TexteChaine(trad); }

void TMvtAnneeFrm::IniCaption() {
    CaptionedWindow::IniCaption();
    // The table's title stands only until the first cell is shown: then the year.
    if (opened_) showTitle();
}

void registerMovementEditor(tarvel::ui::WindowRegistry& registry) { registry.add<TMvtAnneeFrm>("MvtAnneeFrm"); }
