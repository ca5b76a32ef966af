/*
 * Builds the labour window and turns its clicks into calls on labour_, which holds the calendar,
 * year, workers and computation; the list and computation members are references into it.
 * "Valeurs" and "Graphe" first take the typed workers, then compute, and hand the result to the
 * output table or the graph window. The legend is rebuilt from the computed lines when labour_
 * reports a change or a colour or pattern is chosen, and a graph on screen is redrawn with it.
 * Closing drops the legend before the computation, because its rows point to activities.
 */
#include "activity/TTravCalFrm.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "activity/LabourDrawing.h"
#include "forms/editor_services.h"
#include "activity/TChoixMotifFrm.h"
#include "activity/TTravGraphFrm.h"
#include "common/dialogs.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/DataSet.h"
#include "output/TForme01Frm.h"
#include "qt/beside_keeper.h"
#include "qt/help_viewer.h"
#include "qt/list_views.h"
#include "qt/qt_text.h"
#include "qt/named_widgets.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"
#include "forms/command_button.h"
#include "forms/ordering_panel.h"

using tarvel::Dialogs;
using tarvel::qt::toQString;
namespace plat = tarvel::platform;

namespace {

const char* const kTexts = "TravCalFrm";
constexpr int kHelpContext = 1480;

// Activities keep their colour as a signed int; the cast hands its bits unchanged to fromBgr.
plat::Color colourOf(int bgr) { return plat::Color::fromBgr(static_cast<std::uint32_t>(bgr)); }
}  // namespace

TTravCalFrm::TTravCalFrm(QWidget* parent)
    : TForme0Frm(parent),
      labour_(tarvel::ui::programEditorServices()),
      Calcul(labour_.Calcul),
      Palette(labour_.Palette),
      IndexCal(labour_.IndexCal),
      AnChoisi(labour_.AnChoisi),
      NbTravailleurs(labour_.NbTravailleurs),
      Active(labour_.Active),
      Calcule(labour_.Calcule),
      LBCalendrier(labour_.LBCalendrier),
      CBAn(labour_.CBAn),
      LBAtelier(labour_.LBAtelier) {
    setUpWindow("TravCalFrm", "TravCal", QString::fromUtf8("Calendrier de travail"));
    resize(760, 560);
    // The cast relies on the base having installed a vertical layout by now. Inserting at index 0
    // puts the body above what the base already placed there, and stretch 1 lets it take spare
    // height.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    auto* body = new QHBoxLayout;
    outer->insertLayout(0, body, 1);

    auto* left = new QVBoxLayout;
    body->addLayout(left);
    GBGeneral = new QGroupBox(this);
    GBGeneral->setObjectName("GBGeneral");
    auto* general = new QVBoxLayout(GBGeneral);
    LabCalendrier = tarvel::qt::makeNamed<QLabel>("LabCalendrier", QString::fromUtf8("Calendriers"), GBGeneral);
    general->addWidget(LabCalendrier);
    LBCalendrierView = new tarvel::qt::ListBoxView(LBCalendrier, GBGeneral);
    LBCalendrierView->setObjectName("LBCalendrier");
    general->addWidget(LBCalendrierView);
    LabAn = tarvel::qt::makeNamed<QLabel>("LabAn", QString::fromUtf8("Année"), GBGeneral);
    general->addWidget(LabAn);
    CBAnView = new tarvel::qt::ComboBoxView(CBAn, GBGeneral);
    CBAnView->setObjectName("CBAn");
    general->addWidget(CBAnView);
    LabNbOuv = tarvel::qt::makeNamed<QLabel>("LabNbOuv", QString::fromUtf8("Nb travailleurs"), GBGeneral);
    general->addWidget(LabNbOuv);
    EdNbOuv = new QLineEdit(QStringLiteral("0"), GBGeneral);
    EdNbOuv->setObjectName("EdNbOuv");
    // The pattern lets digits through and also accepts an empty box, so setWorkers can be given an
    // empty text.
    EdNbOuv->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EdNbOuv));
    general->addWidget(EdNbOuv);
    BtBnCalculer = tarvel::qt::addButton(GBGeneral, general, "BtBnCalculer", QString::fromUtf8("Calculer"));
    // Stays hidden: "Valeurs" and "Graphe" run the same computation step themselves.
    BtBnCalculer->hide();
    LabCal = tarvel::qt::boldLabel("LabCal", GBGeneral);
    general->addWidget(LabCal);
    left->addWidget(GBGeneral);

    GBResultat = tarvel::ui::buttonColumn(
        this, this, "GBResultat", QString::fromUtf8("Resultats"),
        {{"BtBnGraphe", "Graphe", [this] { BtBnGrapheClick(); }, &BtBnGraphe},
         {"BtBnCalcul", "Valeurs", [this] { BtBnCalculClick(); }, &BtBnCalcul},
         {"BtBnTotalBesoins", "Total Besoins", [this] { BtBnTotalBesoinsClick(); }, &BtBnTotalBesoins}});
    left->addWidget(GBResultat);

    GBPresentation = tarvel::ui::buttonColumn(
        this, this, "GBPresentation", QString::fromUtf8("Modif Presentation"),
        {{"BtBnLegende", "Légende", [this] { BtBnLegendeClick(); }, &BtBnLegende},
         {"BtBnOrdre", "Ordre Affichage", [this] { BtBnOrdreClick(); }, &BtBnOrdre}});
    left->addWidget(GBPresentation);
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 1);
    GBOrdre = new QGroupBox(QString::fromUtf8("Ordre d'affichage"), this);
    GBOrdre->setObjectName("GBOrdre");
    auto* order = new QHBoxLayout(GBOrdre);
    LBAtelierView = new tarvel::qt::ListBoxView(LBAtelier, GBOrdre);
    LBAtelierView->setObjectName("LBAtelier");
    order->addWidget(LBAtelierView, 1);
    PClasst = new tarvel::ui::OrderingPanel(GBOrdre, {.up = {"BtClHaut", "↑", [this] { BtClHautClick(); }, &BtClHaut},
                                                      .down = {"BtClBas", "↓", [this] { BtClBasClick(); }, &BtClBas},
                                                      .vertical = true});
    PClasst->show();
    order->addWidget(PClasst);
    GBOrdre->hide();
    right->addWidget(GBOrdre);

    GB = new QGroupBox(QString::fromUtf8("Couleurs"), this);
    GB->setObjectName("GB");
    GB->setToolTip(QString::fromUtf8("Cliquer pour choisir couleur et motif"));
    // Qt fills a child widget with its own Window colour when auto fill is on; without it the pale
    // yellow set below would not show.
    GB->setAutoFillBackground(true);
    QPalette info = GB->palette();
    info.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE1));
    GB->setPalette(info);
    auto* legend = new QVBoxLayout(GB);
    LabCoulMotif = tarvel::qt::makeNamed<QLabel>("LabCoulMotif", QString::fromUtf8("Couleur"), GB);
    legend->addWidget(LabCoulMotif);
    LegendeRows = new QWidget(GB);
    LegendeRows->setObjectName("LegendeRows");
    legend->addWidget(LegendeRows, 1);
    right->addWidget(GB, 1);

    BtBnAide = new QPushButton(QStringLiteral("?"), Panell);
    BtBnAide->setObjectName("BtBnAide");
    Panell->layout()->addWidget(BtBnAide);

    // The list models belong to labour_ and these handlers capture the window, so the destructor
    // takes them off again.
    LBCalendrier.OnClick = [this] { LBCalendrierClick(); };
    CBAn.OnClick = [this] { CBAnClick(); };
    // labour_ reports back through these three hooks, so it needs no knowledge of the widgets.
    // Without a calendar in the computation the label is emptied.
    labour_.calendarShown = [this] {
        LabCal->setText(toQString(Calcul.Calendrier ? Calcul.Calendrier->Nom : std::string()));
    };
    labour_.legendCleared = [this] { clearLegend(); };
    labour_.legendChanged = [this] { rebuildLegend(); };
    connect(EdNbOuv, &QLineEdit::editingFinished, this, [this] { EdNbOuvExit(); });
    connect(BtBnCalculer, &QPushButton::clicked, this, [this] { BtBnCalculerClick(); });
    tarvel::qt::setHelpContext(this, kHelpContext);
    tarvel::qt::bindHelpButton(BtBnAide);
    // The quit question takes its own text as caption here.
    disconnect(BtBnQuitter, &QPushButton::clicked, this, nullptr);
    // The program quits on Yes, and then only if QuitNow is set; another answer leaves the window
    // as it is. Without the text table Trad the question text is empty.
    connect(BtBnQuitter, &QPushButton::clicked, this, [] {
        const std::string q = Trad ? Trad->L_QuitQ : std::string();
        if (tarvel::dialogs().message(quitQuestion(), q, Dialogs::Buttons::YesNo, Dialogs::Icon::Warning) ==
                Dialogs::Answer::Yes &&
            QuitNow)
            QuitNow();
    });
}

TTravCalFrm::~TTravCalFrm() {
    // The handlers go first, so that a change in the lists during the teardown cannot call into a
    // half destroyed window.
    LBCalendrier.OnClick = nullptr;
    CBAn.OnClick = nullptr;
    // The views watch the lists, which go before the base deletes its children.
    delete LBCalendrierView;
    delete CBAnView;
    delete LBAtelierView;
}

void TTravCalFrm::Ouvrir() {
    // Cleared before the activation, which has to find it false to set the window up again.
    Active = false;
    // show() does nothing on a window already up, so that one is activated directly.
    if (isVisible()) FormActivate();
    else show();
    raise();
}

void TTravCalFrm::FormActivate() { labour_.activate(); }

void TTravCalFrm::FormClose() {
    // The legend rows hold plain pointers to activities and describe the computation, so they go
    // before labour_ is cleared.
    clearLegend();
    labour_.clear();
    if (TChoixMotifFrm* chooser = patternChooser.get()) {
        // The chooser is given no activity before it closes, so it does not hold on to one from
        // the computation just dropped.
        chooser->choosePatternOf(nullptr);
        chooser->close();
    }
}

void TTravCalFrm::closeEvent(QCloseEvent* event) {
    TForme0Frm::closeEvent(event);
    // A refused close keeps the computation and the legend, since the window stays open.
    if (event->isAccepted()) FormClose();
}

void TTravCalFrm::EdNbOuvExit() { labour_.setWorkers(EdNbOuv->text().toStdString()); }

void TTravCalFrm::BtBnCalculClick() {
    // Reads the box here as well as on editingFinished, so that a number still being typed counts
    // in this computation.
    EdNbOuvExit();
    TForme01Frm* table = outputTable.get();
    // The computation runs even when no output table is linked, because the table is tested
    // second.
    if (!BtBnCalculerClick() || !table) return;
    table->startTable();
    table->IniBesoinsTravail(labour_.values());
    table->raise();
}

void TTravCalFrm::BtBnGrapheClick() {
    EdNbOuvExit();
    if (!BtBnCalculerClick()) return;
    // Needs the computed result and changes it in place, so it comes after the computation and
    // before the graph reads it.
    labour_.sortForGraph();
    TTravGraphFrm* graph = labourGraph.get();
    if (!graph) return;
    graph->TravCal = this;
    graph->show();
    graph->raise();
    // show() alone would not refresh a graph already on screen, so a redraw is asked for.
    graph->Dessiner();
}

void TTravCalFrm::BtBnTotalBesoinsClick() {
    std::vector<std::pair<std::string, std::vector<float>>> rows;
    // Without totals the method ends here, and the output table and the chosen year stay as they
    // were.
    if (!labour_.totalNeeds(rows)) return;
    if (TForme01Frm* table = outputTable.get()) {
        table->startTable();
        table->IniSortie(messageOrKey(kTexts, "L_TotBesoinsTrav"), 10, labour_.calendarCount(), labour_.firstYear());
        for (const auto& [name, totals] : rows) table->EcritLigne(name, totals);
        table->raise();
    }
    // The year box and AnChoisi go back to the first year together, also when no table is linked,
    // so that both name the same year.
    CBAn.setItemIndex(0);
    AnChoisi = labour_.firstYear();
}

void TTravCalFrm::BtBnLegendeClick() {
    if (labour_.computed()) rebuildLegend();
}

void TTravCalFrm::clearLegend() {
    // A row may be the one whose click runs this: it goes once the click is over.
    for (CL_Legende& row : LesLegendes) {
        if (!row.Ligne) continue;
        row.Ligne->hide();
        row.Ligne->deleteLater();
    }
    LesLegendes.clear();
}

void TTravCalFrm::rebuildLegend() {
    // The old rows go first; then the colours and patterns are settled, because the loop below
    // reads them from the activities.
    clearLegend();
    tarvel::activity::assignLegendColours(Calcul.LesBesAtelier, Palette);
    const plat::Pen black{plat::colors::Black, 1, plat::PenStyle::Solid};
    // Counts the rows made, not the lines read, so it equals the row's index in LesLegendes. Lines
    // A, one without activity, and B give A row 0 and B row 1, with no gap.
    int i = 0;
    for (const auto& line : Calcul.LesBesAtelier) {
        CL_Atelier* a = line->Atelier;
        if (!a) continue;
        CL_Legende row;
        row.Atelier = a;
        row.Ligne = new QWidget(LegendeRows);
        // Rows are 20 high and start 30 below the top: row 0 is at 30, row 2 at 70.
        row.Ligne->setGeometry(0, 30 + 20 * i, 380, 20);
        const bool solid = tarvel::ui::brushOfMotif(a->Motif) == plat::BrushStyle::Solid;
        row.CaseCouleur = new tarvel::ui::ShapeWidget(row.Ligne);
        row.CaseCouleur->setObjectName("CaseCouleur");
        row.CaseCouleur->setGeometry(10, 0, 40, 20);
        row.CaseCouleur->pen = black;
        row.CaseCouleur->brush = plat::Brush{colourOf(a->Couleur), plat::BrushStyle::Solid};
        row.CaseMotif = new tarvel::ui::ShapeWidget(row.Ligne);
        row.CaseMotif->setObjectName("CaseMotif");
        row.CaseMotif->setGeometry(50, 0, 40, 20);
        row.CaseMotif->pen = black;
        // A solid pattern in black would fill the case completely, so it is shown as an empty case
        // instead.
        row.CaseMotif->brush = plat::Brush{plat::colors::Black,
                                           solid ? plat::BrushStyle::Clear : tarvel::ui::brushOfMotif(a->Motif)};
        row.CaseEchantillon = new tarvel::ui::ShapeWidget(row.Ligne);
        row.CaseEchantillon->setObjectName("CaseEchantillon");
        row.CaseEchantillon->setGeometry(90, 0, 40, 20);
        row.CaseEchantillon->pen = black;
        row.CaseEchantillon->brush = plat::Brush{colourOf(a->Couleur), tarvel::ui::brushOfMotif(a->Motif)};
        row.TexteNom = new QLabel(toQString(a->Nom), row.Ligne);
        row.TexteNom->setGeometry(140, 0, 240, 20);
        QFont f = row.TexteNom->font();
        f.setPointSize(8);
        row.TexteNom->setFont(f);
        // The handlers keep the row number by value; the press methods check it again against the
        // legend of that moment.
        row.CaseCouleur->OnMouseDown = [this, i] { RecCouleurMouseDown(i); };
        row.CaseMotif->OnMouseDown = [this, i] { RecMotifMouseDown(i); };
        row.Ligne->show();
        LesLegendes.push_back(row);
        ++i;
    }
    // Leaves room for the last row: three rows need 30 + 60 = 90.
    LegendeRows->setMinimumHeight(30 + 20 * i);
    TTravGraphFrm* graph = labourGraph.get();
    // The graph uses the same colours and patterns, so one on screen would disagree with the new
    // legend until redrawn.
    if (graph && graph->isVisible()) graph->Dessiner();
}

void TTravCalFrm::RecCouleurMouseDown(int i) {
    // The legend goes with a computation whose farm, calendar or activities went.
    if (!labour_.computed()) return;
    // The number comes from a handler made with an earlier legend, so it is checked before it is
    // used as an index.
    if (i < 0 || i >= static_cast<int>(LesLegendes.size())) return;
    CL_Atelier* a = LesLegendes[static_cast<std::size_t>(i)].Atelier;
    // The legend is rebuilt only when a colour was really chosen; this also replaces the row whose
    // press is being handled.
    if (a && labour_.chooseColour(*a)) rebuildLegend();
}

void TTravCalFrm::RecMotifMouseDown(int i) {
    if (!labour_.computed()) return;
    TChoixMotifFrm* chooser = patternChooser.get();
    if (i < 0 || i >= static_cast<int>(LesLegendes.size()) || !chooser) return;
    chooser->choosePatternOf(LesLegendes[static_cast<std::size_t>(i)].Atelier);
    // Set at each opening, so that the choice made in the chooser comes back to this window's
    // legend.
    chooser->patternChosen = [this] { rebuildLegend(); };
    // Beside the legend's window: only made its own, it came at the corner, over
    // the calendars, the year and the number of workers.
    tarvel::qt::keepBeside(chooser, this);
    chooser->show();
    chooser->raise();
}

// isHidden() tests the group's own state, whereas isVisible() would also be false when just the
// window around it is hidden.
void TTravCalFrm::BtBnOrdreClick() { GBOrdre->setVisible(GBOrdre->isHidden()); }

void TTravCalFrm::FormHelp() { tarvel::qt::requestHelp(kHelpContext); }

