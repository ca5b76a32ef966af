#include "montecarlo/TFrequenceFrm.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "forms/editor_services.h"
#include "qt/grid_view.h"
#include "qt/help_viewer.h"
#include "qt/list_views.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;
using tarvel::qt::toQString;
namespace var = tarvel::variation;

TFrequenceFrm::TFrequenceFrm(QWidget* parent)
    : TForme00Frm(parent), FrequencyEditor(Grille0, tarvel::ui::programEditorServices()) {
    setObjectName("FrequenceFrm");
    addCaptions("Frequence");
    setWindowTitle(QString::fromUtf8("Fréquences"));
    tarvel::qt::setHelpContext(this, 1740);

    // The grid's commands in two rows: in one, the window could not narrow enough in
    // some languages to leave its Dico room beside it on a screen of 1024 pixels.
    auto* commands = new QWidget(Centre);
    commands->setObjectName("PanCommandes");
    auto* rows = new QVBoxLayout(commands);
    rows->setContentsMargins(4, 0, 4, 0);
    rows->setSpacing(2);
    auto* row = new QHBoxLayout;
    auto* copies = new QHBoxLayout;
    rows->addLayout(row);
    rows->addLayout(copies);
    static_cast<QVBoxLayout*>(Centre->layout())->insertWidget(0, commands);
    auto button = [](QWidget* parent, QLayout* layout, const char* name, const char* text) {
        return tarvel::qt::addButton(parent, layout, name, QString::fromUtf8(text));
    };
    BtBnOk = button(commands, row, "BtBnOk", "OK");
    BtSup = button(commands, row, "BtSup", "Supprimer Ligne");
    BtBnVideTout = button(commands, row, "BtBnVideTout", "Supprime les éléments inutilisés");
    row->addStretch(1);
    BtReportDroit = button(commands, copies, "BtReportDroit", "Recopie à droite");
    BtReportBas = button(commands, copies, "BtReportBas", "Recopie En Bas");
    BtRecopBas = button(commands, copies, "BtRecopBas", "Recopie la Ligne");
    copies->addStretch(1);

    // The simulation panel, right of the grid.
    auto* centre = static_cast<QVBoxLayout*>(Centre->layout());
    auto* body = new QHBoxLayout;
    centre->removeWidget(Grille0View);
    body->addWidget(Grille0View, 3);
    auto* panel = makeNamed<QGroupBox>("GBSimulation", QString::fromUtf8("Simulation"), Centre);
    auto* side = new QVBoxLayout(panel);
    body->addWidget(panel, 1);
    centre->addLayout(body, 1);

    auto* elements = new QHBoxLayout;
    side->addLayout(elements);
    BtBnDico = button(panel, elements, "BtBnDico", "Dico");
    BtPoubNoire = button(panel, elements, "BtPoubNoire", "Supprimer Ligne");
    BtPoubRouge = button(panel, elements, "BtPoubRouge", "Supprime les éléments inutilisés");
    // The chosen elements and the tables: short lists, one above the other.
    auto shortList = [panel, side](tarvel::platform::ListModel& list, const char* name) {
        auto* view = new tarvel::qt::ListBoxView(list, panel);
        view->setObjectName(name);
        view->setMaximumHeight(64);
        side->addWidget(view);
        return view;
    };
    LBASimuView = shortList(LBASimu, "LBASimu");
    LBNomFreqView = shortList(LBNomFreq, "LBNomFreq");

    auto* draws = new QHBoxLayout;
    side->addLayout(draws);
    draws->addWidget(makeNamed<QLabel>("LabNbTir", QString::fromUtf8("Nombre de Tirages"), panel));
    CBNbTir = makeNamed<QComboBox>("CBNbTir", panel);
    // Only the entries: a typed number outside them could not be run.
    CBNbTir->setEditable(false);
    for (int n : var::kDrawCounts) CBNbTir->addItem(QString::number(n));
    CBNbTir->setCurrentIndex(drawCountIndex);
    draws->addWidget(CBNbTir);
    // Yes: the generator starts again from the clock at each run; No: the draws go on from where it is.
    RGBRandomize = tarvel::qt::twoChoices(panel, "RGBRandomize", QString::fromUtf8("Hasard renouvelé"),
                                          QString::fromUtf8("Oui"), QString::fromUtf8("Non"), true, RGBRandomizeO,
                                          RGBRandomizeN, [this](bool first) { randomize = first; });
    // Beside the number of draws, and the bar beside its buttons: stacked, the panel
    // made the window taller than a screen of 768 pixels with its title bar.
    draws->addWidget(RGBRandomize);

    auto* runRow = new QHBoxLayout;
    side->addLayout(runRow);
    BtBnSimu = button(panel, runRow, "BtBnSimu", "Simuler");
    BtBnAnnuler = button(panel, runRow, "BtBnAnnuler", "Annuler");
    BtBnAnnuler->setEnabled(false);
    ProgressBar = makeNamed<QProgressBar>("ProgressBar", panel);
    ProgressBar->setRange(0, var::kDrawCounts.back());
    ProgressBar->setValue(0);
    runRow->addWidget(ProgressBar, 1);
    LstTirageView = new tarvel::qt::ListBoxView(LstTirage, panel);
    LstTirageView->setObjectName("LstTirage");
    side->addWidget(LstTirageView, 1);
    SGOccurenceView = new tarvel::qt::GridView(SGOccurence, panel);
    SGOccurenceView->setObjectName("SGOccurence");
    // Its seven rows whole, the "Total" row included.
    SGOccurenceView->setMinimumHeight(172);
    side->addWidget(SGOccurenceView);
    auto* after = new QHBoxLayout;
    side->addLayout(after);
    BtBnRevoir = button(panel, after, "BtBnRevoir", "Revoir");
    BtBnDefSim = button(panel, after, "BtBnDefSim", "Définition");

    // "Fermer" checks and stores what changed; the frame only closes.
    BtBnFermerBis = BoutFermer;
    QObject::disconnect(BoutFermer, &QPushButton::clicked, this, nullptr);
    connect(BoutFermer, &QPushButton::clicked, this, [this] { fermerClick(); });

    using E = tarvel::ui::FrequencyEditor;
    connect(BtBnOk, &QPushButton::clicked, this, [this] { run(&E::BtBnOkClick); });
    connect(BtSup, &QPushButton::clicked, this, [this] { run(&E::BtSupClick); });
    connect(BtBnVideTout, &QPushButton::clicked, this, [this] { run(&E::BtBnVideToutClick); });
    connect(BtReportDroit, &QPushButton::clicked, this, [this] { run(&E::BtReportDroitClick); });
    connect(BtReportBas, &QPushButton::clicked, this, [this] { run(&E::BtReportBasClick); });
    connect(BtRecopBas, &QPushButton::clicked, this, [this] { run(&E::BtRecopBasClick); });
    connect(BtPoubNoire, &QPushButton::clicked, this, [this] { run(&E::BtPoubNoireClick); });
    connect(BtPoubRouge, &QPushButton::clicked, this, [this] { run(&E::BtPoubRougeClick); });
    connect(BtBnRevoir, &QPushButton::clicked, this, [this] { BtBnRevoirClick(); });
    connect(BtBnDefSim, &QPushButton::clicked, this, [this] { run(&E::BtBnDefSimClick); });
    connect(BtBnDico, &QPushButton::clicked, this, [this] {
        if (openDictionary) openDictionary();
    });
    connect(BtBnSimu, &QPushButton::clicked, this, [this] { BtBnSimuClick(); });
    connect(BtBnAnnuler, &QPushButton::clicked, this, [this] { BtBnAnnulerClick(); });
    connect(CBNbTir, &QComboBox::currentIndexChanged, this, [this](int i) { drawCountIndex = i; });
    LBNomFreq.OnClick = [this] {
        if (!running_) LBNomFreqClick(LBNomFreq.ItemIndex());
    };
    LBASimu.OnClick = [this] {
        if (!running_) LBASimuClick(LBASimu.ItemIndex());
    };
    progress = [this](int done, int total) { showProgress(done, total); };
    cancelRequested = [this] { return cancel_; };
    resize(1000, 520);
}

TFrequenceFrm::~TFrequenceFrm() {
    // The views watch the editor's lists and grid, which go before the base deletes its children.
    delete LBASimuView;
    delete LBNomFreqView;
    delete LstTirageView;
    delete SGOccurenceView;
}

void TFrequenceFrm::FormActivate() {
    // The run keeps its farm, tables and elements until it ends.
    if (running_) return;
    if (resultsFarm) setFarm(resultsFarm());
    FrequencyEditor::FormActivate();
    BtBnSimu->setEnabled(farm() != nullptr && !running_);
}

void TFrequenceFrm::run(void (tarvel::ui::FrequencyEditor::*handler)()) {
    if (running_) return;
    (this->*handler)();
}

void TFrequenceFrm::showProgress(int done, int total) {
    ProgressBar->setMaximum(total);
    ProgressBar->setValue(done);
    // The Cancel is heard between two draws.
    QCoreApplication::processEvents();
}

void TFrequenceFrm::BtBnSimuClick() {
    if (running_) return;
    if (resultsFarm) setFarm(resultsFarm());
    running_ = true;
    cancel_ = false;
    qApp->installEventFilter(this);
    ProgressBar->setMaximum(drawCount() > 0 ? drawCount() : 1);
    ProgressBar->setValue(0);
    BtBnAnnuler->setEnabled(true);
    BtBnSimu->setEnabled(false);
    FrequencyEditor::BtBnSimuClick();
    qApp->removeEventFilter(this);
    running_ = false;
    BtBnAnnuler->setEnabled(false);
    BtBnSimu->setEnabled(farm() != nullptr);
    // A close asked during the run is done now that nothing draws from the tables.
    const CloseAfterRun after = closeAfterRun_;
    closeAfterRun_ = CloseAfterRun::None;
    if (after == CloseAfterRun::Fermer) fermerClick();
    else if (after == CloseAfterRun::Frame) close();
}

void TFrequenceFrm::fermerClick() {
    // Storing replaces the tables the run draws from: the run stops first.
    if (running_) {
        cancel_ = true;
        closeAfterRun_ = CloseAfterRun::Fermer;
        return;
    }
    if (BtBnFermerBisClick()) close();
}

bool TFrequenceFrm::FormCloseQuery() {
    if (running_) {
        cancel_ = true;
        if (closeAfterRun_ == CloseAfterRun::None) closeAfterRun_ = CloseAfterRun::Frame;
        return false;
    }
    return closeByFrame();
}

void TFrequenceFrm::BtBnRevoirClick() {
    if (running_) return;
    if (resultsFarm) setFarm(resultsFarm());
    FrequencyEditor::BtBnRevoirClick();
}

void TFrequenceFrm::letGoOfFarm() {
    // A run under way holds the farm until its end; the farm window cannot go then.
    if (running_) return;
    setFarm(nullptr);
    BtBnSimu->setEnabled(false);
}

namespace {

bool inside(const QWidget* widget, const QWidget* button) {
    return button && (widget == button || button->isAncestorOf(widget));
}

}  // namespace

bool TFrequenceFrm::eventFilter(QObject* watched, QEvent* event) {
    // A message box says why a run was refused or stopped: it answers as ever.
    if (!running_ || QApplication::activeModalWidget()) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Shortcut: {
            // A shortcut of a menu or an action starts what a click would: none runs.
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!widget) return event->type() == QEvent::Shortcut;
            // Here only Cancel and "Fermer" answer: the grid, the lists and the other
            // commands would change what the run reads.
            return widget->window() != this || (!inside(widget, BtBnAnnuler) && !inside(widget, BoutFermer));
        }
        case QEvent::Close: {
            // This window's own close stops the run and waits for it (FormCloseQuery).
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!widget || widget->window() == this) return false;
            // Held back, not just unseen: an unseen close would still close.
            event->ignore();
            return true;
        }
        default: return false;
    }
}
