#include "treasury/TTresoGraphFrm.h"
#include "treasury/treasury_session_editor.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include "qt/help_viewer.h"
#include <algorithm>

#include "common/CL_Trad.h"
#include "forms/show_activated.h"
#include "forms/widget_tables.h"
#include "output/ChartDrawing.h"
#include "output/TForme01Frm.h"
#include "print_service.h"
#include "qt/drawing_widget.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::toQString;
namespace plat = tarvel::platform;
namespace treasury = tarvel::treasury;

namespace {

std::string fromQString(const QString& q) {
    auto r = tarvel::qt::fromQString(q);
    return r.ok ? r.text : std::string();
}

}  // namespace

TTresoGraphFrm::TTresoGraphFrm(QWidget* parent) : TResGraphFrm(parent) {
    setObjectName("TresoGraphFrm");
    tarvel::qt::setHelpContext(this, tarvel::ui::kTreasuryHelpContext);
    addCaptions("TresoGraph");

    // The results chart's handlers give way to the treasury's.
    for (QObject* control : std::initializer_list<QObject*>{SpBtCourbeG, SpBtHistoG, SpBtCourbeD, SpBtHistoD,
                                                            ScrollBarMaxG, ScrollBarMinG, ScrollBarMaxD,
                                                            ScrollBarMinD, BtImp, BtTableau})
        QObject::disconnect(control, nullptr, this, nullptr);
    connect(SpBtCourbeG, &QToolButton::clicked, this, [this] { SpBtCourbeGClick(); });
    connect(SpBtHistoG, &QToolButton::clicked, this, [this] { SpBtHistoGClick(); });
    connect(SpBtCourbeD, &QToolButton::clicked, this, [this] { SpBtCourbeDClick(); });
    connect(SpBtHistoD, &QToolButton::clicked, this, [this] { SpBtHistoDClick(); });
    connect(ScrollBarMaxG, &QScrollBar::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderSingleStepSub) ScrollBarMaxGScroll(true);
        else if (action == QAbstractSlider::SliderSingleStepAdd) ScrollBarMaxGScroll(false);
        else Dessiner();
    });
    connect(ScrollBarMinG, &QScrollBar::actionTriggered, this, [this](int action) {
        if (action == QAbstractSlider::SliderSingleStepSub) ScrollBarMinGScroll(true);
        else if (action == QAbstractSlider::SliderSingleStepAdd) ScrollBarMinGScroll(false);
        else Dessiner();
    });
    connect(BtImp, &QPushButton::clicked, this, [this] { BtImpClick(); });
    connect(BtTableau, &QPushButton::clicked, this, [this] { BtTableauClick(); });
    // The right axis carries no line.
    ScrollBarMaxD->setEnabled(false);
    ScrollBarMinD->setEnabled(false);
    for (QWidget* unused : std::initializer_list<QWidget*>{GBBornesG, GBBornesD, BtBnSupA, BtBnInfA, EdVal})
        unused->hide();

    GBAff = new QGroupBox("Affichage", this);
    GBAff->setObjectName("GBAff");
    GBAff->setFixedWidth(200);
    auto* aff = new QGridLayout(GBAff);
    RGNbAnnee = tarvel::ui::radioGroup(
        GBAff, "RGNbAnnee", "Nombre d'ann\u00e9es",
        {{"RBUneAnnee", "Une Ann\u00e9e", &RBUneAnnee}, {"RBToutes", "Toutes", &RBToutes}}, 1, true);
    LabAn = tarvel::qt::makeNamed<QLabel>("LabAn", "Ann\u00e9e", GBAff);
    CBAn = new QComboBox(GBAff);
    CBAn->setObjectName("CBAn");
    LabMois = tarvel::qt::makeNamed<QLabel>("LabMois", "Mois de D\u00e9but", GBAff);
    CBMois = new QComboBox(GBAff);
    CBMois->setObjectName("CBMois");
    BtBnOK = tarvel::qt::makeNamed<QPushButton>("BtBnOK", "OK", GBAff);
    aff->addWidget(RGNbAnnee, 0, 0, 1, 2);
    aff->addWidget(LabAn, 1, 0);
    aff->addWidget(CBAn, 1, 1);
    aff->addWidget(LabMois, 2, 0);
    aff->addWidget(CBMois, 2, 1);
    aff->addWidget(BtBnOK, 3, 0, 1, 2);
    // Between the scale pages and the bottom group.
    if (auto* side = qobject_cast<QVBoxLayout*>(layout()->itemAt(1)->layout())) side->insertWidget(1, GBAff);
    fillMonthBox();
    CBAn->setEnabled(false);
    CBMois->setEnabled(false);

    for (QRadioButton* r : {RBUneAnnee, RBToutes})
        connect(r, &QRadioButton::clicked, this, [this] { RGNbAnneeClick(); });
    connect(CBAn, &QComboBox::activated, this, [this] { CBAnClick(); });
    connect(CBMois, &QComboBox::activated, this, [this] { CBMoisClick(); });
    connect(BtBnOK, &QPushButton::clicked, this, [this] { BtBnOKClick(); });
}

TTresoGraphFrm::~TTresoGraphFrm() = default;

void TTresoGraphFrm::attach(treasury::TreasuryChart& chart) {
    chart_ = &chart;
    setUp_ = false;
}

void TTresoGraphFrm::fillMonthBox() {
    const int kept = std::max(CBMois->currentIndex(), 0);
    CBMois->clear();
    for (const std::string& m : texts_.monthNames) CBMois->addItem(toQString(m));
    CBMois->setCurrentIndex(kept);
}

void TTresoGraphFrm::openOn(const std::vector<CL_TresoMens*>& rows, int leftmostMonth, int An0, int valQuant,
                            std::string currencyUnit) {
    if (!chart_) return;
    rows_ = rows;
    chart_->An0 = An0;
    chart_->ValQuant = valQuant;
    chart_->currencyUnit = std::move(currencyUnit);
    CBAn->clear();
    for (int i = 0; i < 10; ++i) CBAn->addItem(QString::number(An0 + i));
    chart_->open(leftmostMonth);
    CBAn->setCurrentIndex(chart_->yearPosition);
    CBMois->setCurrentIndex(chart_->monthPosition);
    setUp_ = false;
    tarvel::ui::showActivated(*this);
}

void TTresoGraphFrm::FormActivate() {
    if (!chart_) return;
    if (!activated_) {
        activated_ = true;
        chart_->leftMode = tarvel::output::ChartKind::Curves;
    }
    if (!setUp_) {
        if (farmCaption) setWindowTitle(toQString(farmCaption()));
        chart_->close();
        setUp_ = true;
    }
    BtBnOKClick();
}

void TTresoGraphFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormActivate();
}

// A resize or a repaint keeps the scale: bounds moved with the scroll bars hold
// until the period or the lines change.
void TTresoGraphFrm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (chart_ && setUp_) Dessiner();
}

void TTresoGraphFrm::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

void TTresoGraphFrm::FormClose() {
    if (chart_) chart_->close();
    rows_.clear();
    setUp_ = false;
    releaseOutputTable();
}

void TTresoGraphFrm::releaseOutputTable() {
    // The output table must not call a chart that is gone or shows nothing.
    TForme01Frm* table = outputTable.ifMade();
    if (!table || table->Origine != "TresoGraph") return;
    table->AnneeSuivante = nullptr;
    table->AnneePrecedente = nullptr;
    table->BtBnMoin12->hide();
    table->BtBnPlus12->hide();
}

void TTresoGraphFrm::showScales() {
    if (!chart_) return;
    showScaleText(*EditMaxG, chart_->left.maxText);
    showScaleText(*EditMinG, chart_->left.minText);
    EditMaxD->setText(" ");
    EditMinD->setText(" ");
}

plat::Drawing TTresoGraphFrm::drawing(double width, double height) const {
    tarvel::output::ChartGeometry g(static_cast<float>(width), static_cast<float>(height));
    std::vector<tarvel::output::ChartCommand> commands;
    if (chart_) commands = chart_->Dessiner(g);
    // Fonts keep their size relative to the chart, as on the window's usual height.
    return tarvel::ui::chartDrawing(commands, width, height, 96.0 * height / 619.0);
}

void TTresoGraphFrm::Dessiner() {
    Dessin->setDrawing(drawing(std::max(Dessin->width(), 1), std::max(Dessin->height(), 1)));
}

void TTresoGraphFrm::setMode(bool left, tarvel::output::ChartKind kind) {
    if (chart_) (left ? chart_->leftMode : chart_->rightMode) = kind;
    Dessiner();
}
void TTresoGraphFrm::SpBtCourbeGClick() { setMode(true, tarvel::output::ChartKind::Curves); }
void TTresoGraphFrm::SpBtHistoGClick() { setMode(true, tarvel::output::ChartKind::Histograms); }
void TTresoGraphFrm::SpBtCourbeDClick() { setMode(false, tarvel::output::ChartKind::Curves); }
void TTresoGraphFrm::SpBtHistoDClick() { setMode(false, tarvel::output::ChartKind::Histograms); }

// The mode, like the boxes, waits for OK: the chart keeps drawing the period it
// shows with the labels of that period.
void TTresoGraphFrm::RGNbAnneeClick() {
    const bool oneYear = RBUneAnnee->isChecked();
    CBAn->setEnabled(oneYear);
    CBMois->setEnabled(oneYear);
}

// A choice in the boxes waits for OK.
void TTresoGraphFrm::CBAnClick() {
    if (chart_) chart_->yearPosition = std::max(CBAn->currentIndex(), 0);
}
void TTresoGraphFrm::CBMoisClick() {
    if (chart_) chart_->monthPosition = std::max(CBMois->currentIndex(), 0);
}

void TTresoGraphFrm::BtBnOKClick() {
    if (!chart_) return;
    // Until the first choice the mode stays 0, which counts as all years.
    if (RBUneAnnee->isChecked()) chart_->periodMode = treasury::kOneYear;
    else if (chart_->periodMode != 0) chart_->periodMode = treasury::kAllYears;
    CBAnClick();
    CBMoisClick();
    chart_->applyPeriod();
    chart_->Echelle(rows_);
    showScales();
    Dessiner();
}

void TTresoGraphFrm::scrollScale(void (treasury::TreasuryChart::*scroll)(bool lineUp), bool lineUp) {
    if (!chart_) return;
    (chart_->*scroll)(lineUp);
    showScales();
    Dessiner();
}

void TTresoGraphFrm::ScrollBarMaxGScroll(bool lineUp) { scrollScale(&treasury::TreasuryChart::ScrollBarMaxG, lineUp); }
void TTresoGraphFrm::ScrollBarMinGScroll(bool lineUp) { scrollScale(&treasury::TreasuryChart::ScrollBarMinG, lineUp); }

plat::PrintDocument TTresoGraphFrm::printDocument() const {
    plat::PrintDocument doc;
    doc.title = fromQString(windowTitle());
    doc.orientation = plat::Orientation::Landscape;
    doc.pages.push_back(drawing(doc.pageWidth(), doc.pageHeight()));
    return doc;
}

void TTresoGraphFrm::BtImpClick() { plat::printService().preview(printDocument()); }

bool TTresoGraphFrm::printToPdf(const std::string& path, std::string& error) {
    return plat::printService().writePdf(printDocument(), path, error);
}

void TTresoGraphFrm::BtTableauClick() {
    if (!chart_) return;
    CBAnClick();
    CBMoisClick();
    Tableau(chart_->An0 + chart_->yearPosition);
}

void TTresoGraphFrm::Tableau(int year) {
    TForme01Frm* table = outputTable.get();
    if (!chart_ || !table) return;
    table->Origine = "TresoGraph";
    // The buttons act only while the table shows this chart's months and the chart is there.
    QPointer<TTresoGraphFrm> self(this);
    QPointer<TForme01Frm> shown(table);
    auto ours = [self, shown] { return self && shown && shown->Origine == "TresoGraph"; };
    table->AnneeSuivante = [self, ours] {
        if (ours()) self->AnneeSuivante();
    };
    table->AnneePrecedente = [self, ours] {
        if (ours()) self->AnneePrecedente();
    };
    table->show();
    table->FormActivate();
    // Months are written whole, whatever the precision switch says.
    tarvel::output::OutputTable months;
    chart_->Tableau(year, months, texts_);
    table->showTable(months);
}

void TTresoGraphFrm::AnneeSuivante() {
    if (chart_) Tableau(std::min(chart_->yearShown + 1, chart_->An0 + 9));
}

void TTresoGraphFrm::AnneePrecedente() {
    if (chart_) Tableau(std::max(chart_->yearShown - 1, chart_->An0));
}

void TTresoGraphFrm::TexteCaption(CL_Trad& trad) {
    TResGraphFrm::TexteCaption(trad);
    texts_.TexteCaption(trad);
    // The message driver does not reach the chart: the total row's text comes from
    // the message table kept at its reading.
    if (std::string total = trad.Message(tarvel::treasury::TreasuryChartTexts::kSection, "L_Total"); !total.empty())
        texts_.total = total;
}

void TTresoGraphFrm::TexteChaine(CL_Trad& trad) { texts_.TexteChaine(trad); }

void TTresoGraphFrm::IniCaption() {
    TResGraphFrm::IniCaption();
    fillMonthBox();
}
