/*
 * Builds the window that edits one variable trend or scenario and hands its clicks to the
 * VariableTrendEditor it inherits from. openOn gives the set to the editor, titles the window by
 * the grid's tag and shows it; the copy commands then go through run, which calls the editor's
 * handler and ends in refresh. refresh ties the data commands to whether a set is open. Grille0 is
 * a member that the view only observes, which fixes the order of work in the destructor.
 */
#include "variation/TAlVariableFrm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "forms/editor_services.h"
#include "forms/modified_mark.h"
#include "model/CL_Tendance.h"
#include "qt/grid_view.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "variation/trend_grid.h"

using tarvel::qt::toQString;

TAlVariableFrm::TAlVariableFrm(QWidget* parent)
    : TrendWindowOf(parent, Grille0) {
    setObjectName("AlVariableFrm");
    addCaptions("AlVariable");
    setWindowTitle(QString::fromUtf8("Variables"));
    resize(845, 540);
    // No help of its own: that of the variation sets.
    tarvel::qt::setHelpContext(this, 1730);
    Grille0.setName("Grille0");
    tarvel::ui::setTypingOptions(Grille0);

    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* top = new QFrame(this);
    top->setObjectName("PanHaut");
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(4, 2, 4, 2);
    LabelModifie = tarvel::ui::makeModifiedMark(top);
    makeNameLabels(top);
    topRow->addWidget(LabelModifie);
    topRow->addWidget(LabNom);
    topRow->addWidget(LabTitreLabel);
    topRow->addStretch(1);
    // The insert positions build on one another: names at 0, commands at 1, then the grid at 2
    // with stretch 1 so that it takes the spare height. That moves the base's first item to
    // position 3, where takeAt looks for it.
    layout->insertWidget(0, top);

    ChBRepTout = new QCheckBox(QString::fromUtf8("Report Tout"));
    ChBRepTout->setObjectName("ChBRepTout");
    ChBRepTout->setChecked(true);
    layout->insertWidget(1, makeEditorCommands(this, "Donnees", ChBRepTout));

    Grille0View = new tarvel::qt::GridView(Grille0, this);
    Grille0View->setObjectName("Grille0");
    layout->insertWidget(2, Grille0View, 1);
    // The stretch the base put above its panel is no longer wanted.
    if (QLayoutItem* stretch = layout->takeAt(3)) delete stretch;

    auto* bottom = static_cast<QHBoxLayout*>(Panell->layout());
    BtBnStocker = new QPushButton(QString::fromUtf8("Stocker"), Panell);
    BtBnStocker->setObjectName("BtBnStocker");
    BtBnImp = new QPushButton(QString::fromUtf8("Imprimer"), Panell);
    BtBnImp->setObjectName("BtBnImp");
    BtBnExcel = new QPushButton(QString::fromUtf8("Tableur"), Panell);
    BtBnExcel->setObjectName("BtBnExcel");
    BtClasser = new QPushButton(QString::fromUtf8("Classer"), Panell);
    BtClasser->setObjectName("BtClasser");
    // Counting from 0 to 3 keeps the list's order and puts the four buttons ahead of what the
    // panel already holds.
    int at = 0;
    for (QPushButton* b : {BtBnStocker, BtBnImp, BtBnExcel, BtClasser}) bottom->insertWidget(at++, b);
    // The price editor's look, without its deletions, notes, extension, printout,
    // workbook and ordering: those stay greyed.
    for (QPushButton* b : {BtSup, BtBnVideTout, BtBnPcent, BtBnNotes, BtBnImp, BtBnExcel, BtClasser}) b->setEnabled(false);

    connect(BtBnStocker, &QPushButton::clicked, this, [this] {
        VariableTrendEditor::BtBnStockerClick();
        refresh();
    });
    connect(BtDonnees, &QPushButton::clicked, this, [this] {
        if (togglePicker && Tendance()) togglePicker();
    });
    connect(BtReportDroit, &QPushButton::clicked, this, [this] { run(&VariableTrendEditor::BtReportDroitClick); });
    connect(BtReportBas, &QPushButton::clicked, this, [this] { run(&VariableTrendEditor::BtReportBasClick); });
    connect(BtRecopBas, &QPushButton::clicked, this, [this] { run(&VariableTrendEditor::BtRecopBasClick); });
    connect(ChBRepTout, &QCheckBox::toggled, this, [this](bool on) { ReportTout = on; });
    closeWindow = [this] { close(); };
}

// Grille0 is a member, so it is destroyed before the QWidget base deletes its children. Left to
// that cleanup, the view would outlive the grid it observes.
TAlVariableFrm::~TAlVariableFrm() {
    forgetGrids();
    // The view observes the grid: it goes first.
    delete Grille0View;
}

// Calls the editor method on this same object. Without a set the handler is skipped, but refresh
// still runs so that the buttons match the state.
void TAlVariableFrm::run(void (tarvel::ui::VariableTrendEditor::*handler)()) {
    if (Tendance()) (this->*handler)();
    refresh();
}

// The buttons greyed in the constructor are absent from this list; adding one here would enable it
// as soon as a set is open.
void TAlVariableFrm::refresh() {
    showState(LabTitre, valueMode, decimals);
    for (QWidget* w : std::initializer_list<QWidget*>{BtDonnees, BtReportDroit, BtReportBas, BtRecopBas, BtBnStocker})
        w->setEnabled(Tendance() != nullptr);
}

// open comes before titleByKind, which reads the grid's tag: 9 titles the window as a trend, 8 as
// a scenario.
void TAlVariableFrm::openOn(CL_Tendance& set, const std::string& caption, int tag) {
    open(&set, caption, tag);
    titleByKind();
    show();
    raise();
    refresh();
}

void TAlVariableFrm::titleByKind() {
    // Translated; the headings go by the manager's own caption (see Caption).
    const bool trend = Grille0.Tag() == tarvel::variation::kTagVariableTrend;
    // The fallback holds the accented letter as the single byte E9, which is not valid UTF-8, so
    // it goes through toQString and not QString::fromUtf8.
    setWindowTitle(toQString(services().textOr("AlVariableFrm", trend ? "L_TitreTendance" : "L_TitreScenario",
                                               trend ? "Tendance des variables" : "Sc\xE9nario des variables")));
}

// The base sets its captions first and the kind's title then replaces the window's; with no set
// open, the base's result stands.
void TAlVariableFrm::IniCaption() {
    TForme0Frm::IniCaption();
    if (EstInitialise) titleGrid();
    if (Tendance()) titleByKind();
    refresh();
}

void TAlVariableFrm::modifiedShownChanged(bool shown) { LabelModifie->setVisible(shown); }
