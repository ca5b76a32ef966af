#include "output/TResGraphFrm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

#include "output/ChartDrawing.h"
#include "output/TForme01Frm.h"
#include "print_service.h"
#include "qt/drawing_widget.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "forms/cell_texts.h"

using namespace tarvel::output;
namespace plat = tarvel::platform;
using tarvel::qt::toQString;

namespace {

// A text the user typed; characters outside the code page make it empty.
std::string fromQString(const QString& q) {
    auto r = tarvel::qt::fromQString(q);
    return r.ok ? r.text : std::string();
}

QScrollBar* scrollBar(QWidget* parent, const char* name) {
    auto* s = new QScrollBar(Qt::Vertical, parent);
    s->setObjectName(name);
    s->setRange(-1000000, 1000000);
    s->setFixedHeight(24);
    return s;
}

}  // namespace

TResGraphFrm::TResGraphFrm(QWidget* parent) : QWidget(parent), CaptionedWindow(this) {
    setObjectName("ResGraphFrm");
    addCaptions("ResGraph");
    tarvel::qt::setHelpContext(this, 570);
    resize(1032, 619);
    QFont f("Arial");
    f.setPointSize(8);
    setFont(f);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 10, 0);
    Dessin = new tarvel::qt::DrawingWidget(this);
    layout->addWidget(Dessin, 1);
    auto* side = new QVBoxLayout;
    layout->addLayout(side);

    PCGaucheDroit = new QTabWidget(this);
    PCGaucheDroit->setFixedWidth(200);
    auto makePage = [this](bool left) {
        auto* page = new QWidget;
        // The captions find the controls of either side by these names.
        const char* suffix = left ? "G" : "D";
        auto nameAs = [suffix](QObject* o, const char* name) { o->setObjectName(QString::fromLatin1(name) + suffix); };
        nameAs(page, "TabSheet");
        auto* v = new QVBoxLayout(page);
        auto* echelle = new QGroupBox("Echelle", page);
        nameAs(echelle, "GBEchelle");
        auto* form = new QGridLayout(echelle);
        auto* labMax = new QLabel("MAXIMUM", echelle);
        nameAs(labMax, "LabMAX");
        auto* labMin = new QLabel("MINIMUM", echelle);
        nameAs(labMin, "LabMIN");
        auto* edMax = new QLineEdit(echelle);
        auto* edMin = new QLineEdit(echelle);
        auto* sbMax = scrollBar(echelle, left ? "ScrollBarMaxG" : "ScrollBarMaxD");
        auto* sbMin = scrollBar(echelle, left ? "ScrollBarMinG" : "ScrollBarMinD");
        // Each label above its box: beside it, the box had room for "1 100 0" of
        // "1 100 000.00" and showed the number's end alone.
        form->addWidget(labMax, 0, 0, 1, 2);
        form->addWidget(edMax, 1, 0);
        form->addWidget(sbMax, 1, 1);
        form->addWidget(labMin, 2, 0, 1, 2);
        form->addWidget(edMin, 3, 0);
        form->addWidget(sbMin, 3, 1);
        auto* bornes = new QGroupBox("Bornes", page);
        nameAs(bornes, "GBBornes");
        auto* bf = new QGridLayout(bornes);
        auto* edSup = new QLineEdit(bornes);
        auto* edInf = new QLineEdit(bornes);
        auto* chSup = new QCheckBox(bornes);
        auto* chInf = new QCheckBox(bornes);
        bf->addWidget(edSup, 0, 0);
        bf->addWidget(chSup, 0, 1);
        bf->addWidget(edInf, 1, 0);
        bf->addWidget(chInf, 1, 1);
        const char* colour = left ? "QGroupBox { background: #FFC0C0 }" : "QGroupBox { background: #C0E0FF }";
        echelle->setStyleSheet(colour);
        bornes->setStyleSheet(colour);
        auto* kinds = new QHBoxLayout;
        auto* courbe = new QToolButton(page);
        courbe->setText("Courbe");
        nameAs(courbe, "SpBtCourbe");
        auto* histo = new QToolButton(page);
        histo->setText("Histo");
        nameAs(histo, "SpBtHisto");
        kinds->addWidget(courbe);
        kinds->addWidget(histo);
        v->addWidget(echelle);
        v->addWidget(bornes);
        v->addLayout(kinds);
        v->addStretch(1);
        for (QCheckBox* ch : {chSup, chInf}) connect(ch, &QCheckBox::clicked, this, [this] { ChBBorneClick(); });
        const char axis = left ? 'G' : 'D';
        connect(sbMax, &QScrollBar::actionTriggered, this, [this, axis](int action) {
            if (action == QAbstractSlider::SliderSingleStepSub) ScrollMax(axis, true);
            else if (action == QAbstractSlider::SliderSingleStepAdd) ScrollMax(axis, false);
            else Dessine();
        });
        connect(sbMin, &QScrollBar::actionTriggered, this, [this, axis](int action) {
            if (action == QAbstractSlider::SliderSingleStepSub) ScrollMin(axis, true);
            else if (action == QAbstractSlider::SliderSingleStepAdd) ScrollMin(axis, false);
            else Dessine();
        });
        if (left) {
            TabSheetG = page; GBEchelleG = echelle; GBBornesG = bornes; LabMAXG = labMax; LabMING = labMin;
            EditMaxG = edMax; EditMinG = edMin; ScrollBarMaxG = sbMax; ScrollBarMinG = sbMin;
            EdSupG = edSup; EdInfG = edInf; ChBSupG = chSup; ChBInfG = chInf; SpBtCourbeG = courbe; SpBtHistoG = histo;
            connect(courbe, &QToolButton::clicked, this, [this] { SpBtCourbeGClick(); });
            connect(histo, &QToolButton::clicked, this, [this] { SpBtHistoGClick(); });
        } else {
            TabSheetD = page; GBEchelleD = echelle; GBBornesD = bornes; LabMAXD = labMax; LabMIND = labMin;
            EditMaxD = edMax; EditMinD = edMin; ScrollBarMaxD = sbMax; ScrollBarMinD = sbMin;
            EdSupD = edSup; EdInfD = edInf; ChBSupD = chSup; ChBInfD = chInf; SpBtCourbeD = courbe; SpBtHistoD = histo;
            connect(courbe, &QToolButton::clicked, this, [this] { SpBtCourbeDClick(); });
            connect(histo, &QToolButton::clicked, this, [this] { SpBtHistoDClick(); });
        }
        return page;
    };
    PCGaucheDroit->addTab(makePage(true), "Gauche");
    PCGaucheDroit->addTab(makePage(false), "Droite");
    side->addWidget(PCGaucheDroit, 1);

    GBBas = new QGroupBox(this);
    GBBas->setFixedWidth(200);
    auto* bas = new QGridLayout(GBBas);
    BtImp = tarvel::qt::makeNamed<QPushButton>("BtImp", "&Imprimer", GBBas);
    BtTableau = tarvel::qt::makeNamed<QPushButton>("BtTableau", "Tableau", GBBas);
    BtBnSupA = new QPushButton("Sup A", GBBas);
    BtBnSupA->setObjectName("BtBnSupA");
    BtBnInfA = new QPushButton("Inf A", GBBas);
    BtBnInfA->setObjectName("BtBnInfA");
    EdVal = new QLineEdit(GBBas);
    BtBnClose = tarvel::qt::makeNamed<QPushButton>("BtBnClose", "Fermer", GBBas);
    bas->addWidget(BtImp, 0, 0);
    bas->addWidget(BtTableau, 0, 1);
    bas->addWidget(BtBnSupA, 1, 0);
    bas->addWidget(BtBnInfA, 1, 1);
    bas->addWidget(EdVal, 2, 0);
    bas->addWidget(BtBnClose, 2, 1);
    side->addWidget(GBBas);
    connect(BtImp, &QPushButton::clicked, this, [this] { BtImpClick(); });
    connect(BtTableau, &QPushButton::clicked, this, [this] { BtTableauClick(); });
    connect(BtBnSupA, &QPushButton::clicked, this, [this] { BtBnSupAClick(true); });
    connect(BtBnInfA, &QPushButton::clicked, this, [this] { BtBnSupAClick(false); });
    connect(BtBnClose, &QPushButton::clicked, this, &QWidget::close);
}

void TResGraphFrm::showScaleText(QLineEdit& box, const std::string& text) {
    box.setText(toQString(text));
    // A number too long for its box shows its leading digits, not its decimals.
    box.setCursorPosition(0);
}

void TResGraphFrm::showScales() {
    showScaleText(*EditMaxG, input_.left.scale.maxText);
    showScaleText(*EditMinG, input_.left.scale.minText);
    showScaleText(*EditMaxD, input_.right.scale.maxText);
    showScaleText(*EditMinD, input_.right.scale.minText);
}

void TResGraphFrm::IniEchelles() {
    input_.left.series = LBGauche;
    input_.right.series = LBDroit;
    input_.left.scale = axisScaleOf(LBGauche);
    input_.right.scale = axisScaleOf(LBDroit);
    showScales();
}

void TResGraphFrm::readBounds() {
    input_.left.kind = TypeGauche;
    input_.right.kind = TypeDroite;
    input_.firstYear = An0;
    input_.supLeft = ChartBound{ChBSupG->isChecked(), fromQString(EdSupG->text())};
    input_.infLeft = ChartBound{ChBInfG->isChecked(), fromQString(EdInfG->text())};
    input_.supRight = ChartBound{ChBSupD->isChecked(), fromQString(EdSupD->text())};
    input_.infRight = ChartBound{ChBInfD->isChecked(), fromQString(EdInfD->text())};
}

plat::Drawing TResGraphFrm::drawing(double width, double height) const {
    // Fonts keep their size relative to the chart, as on the window's usual height.
    ChartGeometry g(static_cast<float>(width), static_cast<float>(height));
    return tarvel::ui::chartDrawing(tarvel::output::Dessine(input_, g), width, height, 96.0 * height / 619.0);
}

void TResGraphFrm::showSeries(std::vector<ChartSeries> left, std::vector<ChartSeries> right, ChartKind leftKind,
                              ChartKind rightKind, int firstYear, bool draws) {
    LBGauche = std::move(left);
    LBDroit = std::move(right);
    TypeGauche = leftKind;
    TypeDroite = rightKind;
    An0 = firstYear;
    EchellesCalculees = false;
    BtBnSupA->setEnabled(draws);
    BtBnInfA->setEnabled(draws);
    show();
    raise();
    Dessine();
}

void TResGraphFrm::Dessine() {
    // New series since the last drawing: a window already shown gets no show event,
    // and would otherwise keep drawing the previous chart.
    if (!EchellesCalculees) {
        IniEchelles();
        EchellesCalculees = true;
    }
    readBounds();
    Dessin->setDrawing(drawing(std::max(Dessin->width(), 1), std::max(Dessin->height(), 1)));
}

void TResGraphFrm::FormActivate() { Dessine(); }

void TResGraphFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormActivate();
}

// Scales are kept on resize: bounds moved with the scroll bars hold until the data change.
void TResGraphFrm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (EchellesCalculees) Dessine();
}

void TResGraphFrm::SpBtCourbeGClick() { TypeGauche = ChartKind::Curves; Dessine(); }
void TResGraphFrm::SpBtHistoGClick() { TypeGauche = ChartKind::Histograms; Dessine(); }
void TResGraphFrm::SpBtCourbeDClick() { TypeDroite = ChartKind::Curves; Dessine(); }
void TResGraphFrm::SpBtHistoDClick() { TypeDroite = ChartKind::Histograms; Dessine(); }

void TResGraphFrm::ScrollMax(char axis, bool up) {
    AxisScale& s = axis == 'G' ? input_.left.scale : input_.right.scale;
    up ? raiseMax(s) : lowerMax(s);
    showScales();
    Dessine();
}

void TResGraphFrm::ScrollMin(char axis, bool up) {
    AxisScale& s = axis == 'G' ? input_.left.scale : input_.right.scale;
    up ? raiseMin(s) : lowerMin(s);
    showScales();
    Dessine();
}

void TResGraphFrm::ChBBorneClick() { Dessine(); }

void TResGraphFrm::BtTableauClick() {
    TForme01Frm* table = outputTable.get();
    if (!table) return;
    table->Origine = "Graph";
    table->show();
    table->FormActivate();
    int rows = static_cast<int>(LBGauche.size() + LBDroit.size());
    table->IniSortie(fromQString(windowTitle()), 10, rows, An0);
    for (const auto* list : {&LBGauche, &LBDroit})
        for (const ChartSeries& s : *list)
            table->EcritLigne(s.label, std::vector<float>(s.values.begin(), s.values.end()));
}

void TResGraphFrm::BtBnSupAClick(bool above) {
    TForme01Frm* table = outputTable.get();
    if (!CompterSupInf || !table) return;
    std::string edit = fromQString(EdVal->text());
    // The threshold read as every numeric cell: no number, nothing counted.
    const tarvel::forms::CellNumber threshold = tarvel::forms::readCellNumber(edit, tarvel::forms::decimalField());
    if (!threshold.ok()) {
        tarvel::dialogs().message(tarvel::forms::numberRefusalMessage(threshold.error, tarvel::forms::decimalField()), "",
                                  tarvel::Dialogs::Buttons::Ok, tarvel::Dialogs::Icon::Warning);
        return;
    }
    std::string name;
    std::vector<int> counts = CompterSupInf(above ? "supA" : "infA", static_cast<float>(threshold.value), name);
    table->Origine = "Graph";
    table->show();
    table->FormActivate();
    table->IniSortie(fromQString(windowTitle()), 10, 1, An0);
    table->EcritLigneEntiers("Nb  " + name + (above ? " > " : " < ") + edit, counts);
}

void TResGraphFrm::BtImpClick() {
    readBounds();
    plat::PrintDocument doc;
    doc.title = fromQString(windowTitle());
    doc.orientation = plat::Orientation::Landscape;
    doc.pages.push_back(drawing(doc.pageWidth(), doc.pageHeight()));
    plat::printService().preview(doc);
}

