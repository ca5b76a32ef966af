#include "activity/TTravCalFrm.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

#include "activity/LabourDrawing.h"
#include "activity/TChoixMotifFrm.h"
#include "activity/TTravGraphFrm.h"
#include "common/dialogs.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/DataSet.h"
#include "output/TForme01Frm.h"
#include "qt/help_viewer.h"
#include "qt/list_views.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"
#include "forms/ordering_panel.h"

using tarvel::Dialogs;
using tarvel::platform::Payload;
using tarvel::qt::toQString;
namespace plat = tarvel::platform;
namespace act = tarvel::activity;

namespace {

const char* const kTexts = "TravCalFrm";
constexpr int kHelpContext = 1480;
constexpr int kMaxWorkers = 999999;

void say(const std::string& text) { tarvel::dialogs().message(text, "", Dialogs::Buttons::Ok, Dialogs::Icon::None); }

plat::Color colourOf(int bgr) { return plat::Color::fromBgr(static_cast<std::uint32_t>(bgr)); }

// The caption keys of section "TravCal", in the order of the controls they name.
}  // namespace

TTravCalFrm::TTravCalFrm(QWidget* parent) : TForme0Frm(parent) {
    setObjectName("TravCalFrm");
    addCaptions("TravCal");
    setWindowTitle(QString::fromUtf8("Calendrier de travail"));
    resize(760, 560);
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
    EdNbOuv->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EdNbOuv));
    general->addWidget(EdNbOuv);
    BtBnCalculer = tarvel::qt::addButton(GBGeneral, general, "BtBnCalculer", QString::fromUtf8("Calculer"));
    BtBnCalculer->hide();
    LabCal = new QLabel(GBGeneral);
    LabCal->setObjectName("LabCal");
    QFont bold = LabCal->font();
    bold.setBold(true);
    LabCal->setFont(bold);
    general->addWidget(LabCal);
    left->addWidget(GBGeneral);

    GBResultat = new QGroupBox(QString::fromUtf8("Resultats"), this);
    GBResultat->setObjectName("GBResultat");
    auto* results = new QVBoxLayout(GBResultat);
    BtBnGraphe = tarvel::qt::addButton(GBResultat, results, "BtBnGraphe", QString::fromUtf8("Graphe"));
    BtBnCalcul = tarvel::qt::addButton(GBResultat, results, "BtBnCalcul", QString::fromUtf8("Valeurs"));
    BtBnTotalBesoins =
        tarvel::qt::addButton(GBResultat, results, "BtBnTotalBesoins", QString::fromUtf8("Total Besoins"));
    left->addWidget(GBResultat);

    GBPresentation = new QGroupBox(QString::fromUtf8("Modif Presentation"), this);
    GBPresentation->setObjectName("GBPresentation");
    auto* presentation = new QVBoxLayout(GBPresentation);
    BtBnLegende = tarvel::qt::addButton(GBPresentation, presentation, "BtBnLegende", QString::fromUtf8("Légende"));
    BtBnOrdre = tarvel::qt::addButton(GBPresentation, presentation, "BtBnOrdre", QString::fromUtf8("Ordre Affichage"));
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

    LBCalendrier.OnClick = [this] { LBCalendrierClick(); };
    CBAn.OnClick = [this] { CBAnClick(); };
    connect(EdNbOuv, &QLineEdit::editingFinished, this, [this] { EdNbOuvExit(); });
    connect(BtBnCalculer, &QPushButton::clicked, this, [this] { BtBnCalculerClick(); });
    connect(BtBnCalcul, &QPushButton::clicked, this, [this] { BtBnCalculClick(); });
    connect(BtBnGraphe, &QPushButton::clicked, this, [this] { BtBnGrapheClick(); });
    connect(BtBnTotalBesoins, &QPushButton::clicked, this, [this] { BtBnTotalBesoinsClick(); });
    connect(BtBnLegende, &QPushButton::clicked, this, [this] { BtBnLegendeClick(); });
    connect(BtBnOrdre, &QPushButton::clicked, this, [this] { BtBnOrdreClick(); });
    tarvel::qt::setHelpContext(this, kHelpContext);
    tarvel::qt::bindHelpButton(BtBnAide);
    // The quit question takes its own text as caption here.
    disconnect(BtBnQuitter, &QPushButton::clicked, this, nullptr);
    connect(BtBnQuitter, &QPushButton::clicked, this, [] {
        const std::string q = Trad ? Trad->L_QuitQ : std::string();
        if (tarvel::dialogs().message(quitQuestion(), q, Dialogs::Buttons::YesNo, Dialogs::Icon::Warning) ==
                Dialogs::Answer::Yes &&
            QuitNow)
            QuitNow();
    });
}

TTravCalFrm::~TTravCalFrm() {
    LBCalendrier.OnClick = nullptr;
    CBAn.OnClick = nullptr;
    // The views watch the lists, which go before the base deletes its children.
    delete LBCalendrierView;
    delete CBAnView;
    delete LBAtelierView;
}

int TTravCalFrm::firstYear() const {
    return Calcul.Agri && Calcul.Agri->DefSim ? Calcul.Agri->DefSim->An_0 : 0;
}

CL_Calendrier* TTravCalFrm::calendrierChoisi() const { return LBCalendrier.Objects<CL_Calendrier>(IndexCal); }

void TTravCalFrm::Ouvrir() {
    Active = false;
    if (isVisible()) FormActivate();
    else show();
    raise();
}

void TTravCalFrm::FormActivate() {
    if (Active) return;
    if (V_Calendrier.Nbelt == 0) {
        say(messageOrKey(kTexts, "L_PasCal"));
        return;
    }
    bool any = false;
    for (CL_Calendrier* c : V_Calendrier) {
        if (!c) continue;
        c->Flag = c->V_Periode.Nbelt > 0 ? 'O' : 'N';
        any = any || c->Flag == 'O';
    }
    if (!any) {
        say(messageOrKey(kTexts, "L_PasPeriode"));
        return;
    }
    Palette.reset();
    RemplirLB(LBCalendrier, V_Calendrier);
    if (IndexCal < 0 || IndexCal >= LBCalendrier.Count() - 1) IndexCal = 0;
    LBCalendrier.setItemIndex(IndexCal);
    Calcul.Calendrier = calendrierChoisi();
    LabCal->setText(toQString(Calcul.Calendrier ? Calcul.Calendrier->Nom : std::string()));
    Calcul.Agri = AgriEnCours;
    const int an0 = firstYear();
    CBAn.Clear();
    for (int y = 0; y < 10; ++y) CBAn.Add(std::to_string(an0 + y));
    CBAn.setItemIndex(0);
    AnChoisi = an0;
    Active = true;
}

void TTravCalFrm::FormClose() {
    viderLegende();
    LBAtelier.Clear();
    Calcul.clear();
    Calcule = false;
    if (TChoixMotifFrm* chooser = patternChooser.get()) {
        chooser->Atelier = nullptr;
        chooser->close();
    }
}

void TTravCalFrm::closeEvent(QCloseEvent* event) {
    TForme0Frm::closeEvent(event);
    if (event->isAccepted()) FormClose();
}

void TTravCalFrm::LBCalendrierClick() {
    const int i = LBCalendrier.ItemIndex();
    if (i < 0) return;
    auto* c = LBCalendrier.Objects<CL_Calendrier>(i);
    if (!c) {
        say(messageOrKey(kTexts, "L_AFaire"));
        return;
    }
    IndexCal = i;
    Calcul.Calendrier = c;
    LabCal->setText(toQString(c->Nom));
    if (c->Flag == 'N') say(messageOrKey(kTexts, "L_CalNonDef"));
}

void TTravCalFrm::CBAnClick() { AnChoisi = firstYear() + std::max(CBAn.ItemIndex(), 0); }

bool TTravCalFrm::EdNbOuvKeyPress(char key) { return (key >= '0' && key <= '9') || key == '\b'; }

void TTravCalFrm::EdNbOuvExit() {
    const std::string text = EdNbOuv->text().toStdString();
    long long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        n = std::min<long long>(n * 10 + (c - '0'), kMaxWorkers);
    }
    NbTravailleurs = static_cast<int>(n);
}

bool TTravCalFrm::BtBnCalculerClick() {
    if (!Calcul.Agri || !Calcul.Calendrier) return false;
    if (!Calcul.VerifDonnees()) return false;
    viderLegende();
    LBAtelier.Clear();
    Calcule = false;
    if (!Calcul.PreparerSousPeriodes()) {
        // A period of no length was told: nothing is computed on a partial placement.
        Calcul.clear();
        return false;
    }
    Calcul.CalculBesoins(std::clamp(CBAn.ItemIndex(), 0, 9));
    Calcule = true;
    ReconstruireLegende();
    remplirLBAtelier();
    return true;
}

void TTravCalFrm::remplirLBAtelier() {
    LBAtelier.Clear();
    for (const auto& line : Calcul.LesBesAtelier)
        LBAtelier.Add(line->Atelier ? line->Atelier->Nom : std::string(), Payload::of(line.get()));
}

void TTravCalFrm::BtBnCalculClick() {
    EdNbOuvExit();
    TForme01Frm* table = outputTable.get();
    if (!BtBnCalculerClick() || !table) return;
    table->startTable();
    table->IniBesoinsTravail(Calcul.valeurs(firstYear() + std::clamp(CBAn.ItemIndex(), 0, 9), NbTravailleurs));
    table->raise();
}

void TTravCalFrm::BtBnGrapheClick() {
    EdNbOuvExit();
    if (!BtBnCalculerClick()) return;
    act::TrierOrdre(Calcul.LesBesAtelier);
    TTravGraphFrm* graph = labourGraph.get();
    if (!graph) return;
    graph->TravCal = this;
    graph->show();
    graph->raise();
    graph->Dessiner();
}

void TTravCalFrm::BtBnTotalBesoinsClick() {
    if (V_Calendrier.Nbelt == 0) {
        say(messageOrKey(kTexts, "L_PasCal"));
        return;
    }
    if (!Calcul.Agri) return;
    Calcul.TotalBesoins();
    if (TForme01Frm* table = outputTable.get()) {
        table->startTable();
        table->IniSortie(messageOrKey(kTexts, "L_TotBesoinsTrav"), 10, V_Calendrier.Nbelt, firstYear());
        for (CL_Calendrier* c : V_Calendrier)
            if (c && c->Flag != 'N')
                table->EcritLigne(c->Nom, std::vector<float>(c->BesoinAnnuel, c->BesoinAnnuel + 10));
        table->raise();
    }
    CBAn.setItemIndex(0);
    AnChoisi = firstYear();
}

void TTravCalFrm::BtBnLegendeClick() {
    if (Calcule) ReconstruireLegende();
}

void TTravCalFrm::viderLegende() {
    // A row may be the one whose click runs this: it goes once the click is over.
    for (CL_Legende& row : LesLegendes) {
        if (!row.Ligne) continue;
        row.Ligne->hide();
        row.Ligne->deleteLater();
    }
    LesLegendes.clear();
}

void TTravCalFrm::ReconstruireLegende() {
    viderLegende();
    act::assignLegendColours(Calcul.LesBesAtelier, Palette);
    const plat::Pen black{plat::colors::Black, 1, plat::PenStyle::Solid};
    int i = 0;
    for (const auto& line : Calcul.LesBesAtelier) {
        CL_Atelier* a = line->Atelier;
        if (!a) continue;
        CL_Legende row;
        row.Atelier = a;
        row.Ligne = new QWidget(LegendeRows);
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
        row.CaseCouleur->OnMouseDown = [this, i] { RecCouleurMouseDown(i); };
        row.CaseMotif->OnMouseDown = [this, i] { RecMotifMouseDown(i); };
        row.Ligne->show();
        LesLegendes.push_back(row);
        ++i;
    }
    LegendeRows->setMinimumHeight(30 + 20 * i);
    TTravGraphFrm* graph = labourGraph.get();
    if (graph && graph->isVisible()) graph->Dessiner();
}

void TTravCalFrm::RecCouleurMouseDown(int i) {
    if (i < 0 || i >= static_cast<int>(LesLegendes.size())) return;
    CL_Atelier* a = LesLegendes[static_cast<std::size_t>(i)].Atelier;
    std::uint32_t bgr = static_cast<std::uint32_t>(a->Couleur);
    if (!tarvel::dialogs().chooseColour(bgr)) return;
    a->Couleur = static_cast<int>(bgr & 0xFFFFFF);
    ReconstruireLegende();
}

void TTravCalFrm::RecMotifMouseDown(int i) {
    TChoixMotifFrm* chooser = patternChooser.get();
    if (i < 0 || i >= static_cast<int>(LesLegendes.size()) || !chooser) return;
    chooser->Atelier = LesLegendes[static_cast<std::size_t>(i)].Atelier;
    chooser->MotifChoisi = [this] { ReconstruireLegende(); };
    chooser->show();
    chooser->raise();
}

void TTravCalFrm::BtBnOrdreClick() { GBOrdre->setVisible(GBOrdre->isHidden()); }

void TTravCalFrm::moveSelected(int delta) {
    int selected = LBAtelier.ItemIndex();
    const int from = selected;
    std::vector<CL_BesTravAtelier*> order;
    for (int i = 0; i < LBAtelier.Count(); ++i) order.push_back(LBAtelier.Objects<CL_BesTravAtelier>(i));
    if (!act::moveInDisplayOrder(Calcul.LesBesAtelier, order, selected, delta)) return;
    LBAtelier.Exchange(from, selected);
    LBAtelier.setItemIndex(selected);
}

void TTravCalFrm::BtClHautClick() { moveSelected(-1); }
void TTravCalFrm::BtClBasClick() { moveSelected(+1); }

void TTravCalFrm::FormHelp() { tarvel::qt::requestHelp(kHelpContext); }

