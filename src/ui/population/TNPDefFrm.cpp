#include "population/TNPDefFrm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "forms/grid_teardown.h"
#include "forms/show_activated.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::fromQString;
using tarvel::qt::makeNamed;
using tarvel::qt::toQString;

namespace {

QLineEdit* populationBox(const char* name, QWidget* parent, bool readOnly) {
    auto* e = makeNamed<QLineEdit>(name, parent);
    e->setReadOnly(readOnly);
    return e;
}

void fillPopulationCombo(QComboBox* combo, const std::vector<std::string>& texts, int current) {
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const std::string& t : texts) combo->addItem(toQString(t));
    combo->setCurrentIndex(current);
}

}  // namespace

TNPDefFrm::TNPDefFrm(QWidget* parent)
    : TPopulationWindowFrm(parent, "NPDefFrm", "Evolution des effectifs", "NPDef", 900, 520),
      PopulationEditor(tarvel::ui::programEditorServices().data) {
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    auto label = [body](const char* name, const char* text) { return makeNamed<QLabel>(name, QString::fromUtf8(text), body); };
    EdEnsembleBox = populationBox("EdEnsemble", body, true);
    EdNewPopBox = populationBox("EdNewPop", body, true);
    CBNewPopBox = makeNamed<QComboBox>("CBNewPop", body);
    top->addWidget(label("LabEnsemble", "Ensemble"));
    top->addWidget(EdEnsembleBox, 1);
    top->addWidget(label("LabNewPop", "Scénario"));
    top->addWidget(EdNewPopBox, 1);
    top->addWidget(CBNewPopBox, 1);
    column->addLayout(top);

    auto* middle = new QHBoxLayout;
    SGView = new tarvel::qt::GridView(SG, body);
    SGView->setObjectName("SG");
    // The stay cells (the row's type is the column's) in sky blue.
    SGView->setCellShade([this](int col, int row) -> std::optional<QColor> {
        const CL_Agri* rowType = SG.Objects<CL_Agri>(1, row);
        if (row >= 2 && rowType && rowType == SG.Objects<CL_Agri>(col, 1)) return QColor(166, 202, 240);
        return std::nullopt;
    });
    middle->addWidget(SGView, 1);
    auto* right = new QVBoxLayout;
    auto* transition = new QGridLayout;
    EdDeBox = populationBox("EdDe", body, true);
    EdVersBox = populationBox("EdVers", body, true);
    EdEffBox = populationBox("EdEff", body, false);
    EdSurBox = populationBox("EdSur", body, false);
    transition->addWidget(label("LabDe", "De"), 0, 0);
    transition->addWidget(EdDeBox, 0, 1);
    transition->addWidget(label("LabVers", "Vers"), 1, 0);
    transition->addWidget(EdVersBox, 1, 1);
    transition->addWidget(label("LabEff", "% Effectif"), 2, 0);
    transition->addWidget(EdEffBox, 2, 1);
    transition->addWidget(label("LabSur", "% Surface"), 3, 0);
    transition->addWidget(EdSurBox, 3, 1);
    right->addLayout(transition);
    auto* edits = new QHBoxLayout;
    BtBnPcentOK = tarvel::qt::addButton(body, edits, "BtBnPcentOK", QString::fromUtf8("OK"));
    BtPoubNoire = tarvel::qt::addButton(body, edits, "BtPoubNoire", QString::fromUtf8("\u2716"));
    BtPoubNoire->setToolTip(QString::fromUtf8("Supprimer Ligne"));
    BtPoubRouge = tarvel::qt::addButton(body, edits, "BtPoubRouge", QString::fromUtf8("\u267B"));
    BtPoubRouge->setToolTip(QString::fromUtf8("Supprime les éléments inutilisés"));
    BtPoubRouge->setStyleSheet("color: red");
    right->addLayout(edits);
    RGCopiable = choicePair(body, "RGCopiable", "Copiable", "RGCopiableOui", "OUI", RGCopiableOui, "RGCopiableNon",
                            "NON", RGCopiableNon, false);
    right->addWidget(RGCopiable);
    BtBnSimulation = tarvel::qt::addButton(body, right, "BtBnSimulation", QString::fromUtf8("SIMULATION"));
    auto* results = makeNamed<QGroupBox>("GBResultats", QString::fromUtf8("Résultats"), body);
    auto* resultColumn = new QVBoxLayout(results);
    BtBnResume = tarvel::qt::addButton(results, resultColumn, "BtBnResume", QString::fromUtf8("Resumé"));
    BtBnEffectifs = tarvel::qt::addButton(results, resultColumn, "BtBnEffectifs", QString::fromUtf8("Effectifs et Surfaces"));
    BtBnSurfaces = tarvel::qt::addButton(results, resultColumn, "BtBnSurfaces", QString::fromUtf8("Surfaces"));
    BtBnSurCult = tarvel::qt::addButton(results, resultColumn, "BtBnSurCult", QString::fromUtf8("Surface/Cultture"));
    BtBnSurfCat = tarvel::qt::addButton(results, resultColumn, "BtBnSurfCat", QString::fromUtf8("Surface/Catégorie"));
    CBAgriBox = makeNamed<QComboBox>("CBAgri", results);
    resultColumn->addWidget(CBAgriBox);
    BtBnInserer = tarvel::qt::addButton(results, resultColumn, "BtBnInserer", QString::fromUtf8("Insérer Dans"));
    CBInsererBox = makeNamed<QComboBox>("CBInserer", results);
    resultColumn->addWidget(CBInsererBox);
    right->addWidget(results);
    right->addStretch(1);
    middle->addLayout(right);
    column->addLayout(middle, 1);
    fillBody(body);

    addSpreadsheetButton(0);
    auto* bottom = static_cast<QHBoxLayout*>(Panell->layout());
    BtBnStocker = makeNamed<QPushButton>("BtBnStocker", QString::fromUtf8("Stocker"), Panell);
    BtBnStocker->setToolTip(QString::fromUtf8("Stocker"));
    bottom->insertWidget(1, BtBnStocker);

    connect(CBNewPopBox, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        CBNewPopClick(index);
        refresh();
    });
    connect(EdEffBox, &QLineEdit::textEdited, this, [this](const QString& t) { EdEff = fromQString(t).text; });
    connect(EdSurBox, &QLineEdit::textEdited, this, [this](const QString& t) { EdSur = fromQString(t).text; });
    connect(CBInsererBox, qOverload<int>(&QComboBox::activated), this, [this](int index) { insertChoice = index; });
    connect(RGCopiableOui, &QRadioButton::toggled, this, [this](bool on) {
        copyMode = on;
        refresh();
    });
    using E = tarvel::ui::PopulationEditor;
    const std::pair<QPushButton*, void (E::*)()> buttons[] = {
        {BtBnPcentOK, &E::BtBnPcentOKClick}, {BtPoubNoire, &E::BtPoubNoireClick},
        {BtPoubRouge, &E::BtPoubRougeClick}, {BtBnInserer, &E::BtBnInsererClick},
        {BtBnStocker, &E::BtBnStockerClick}, {BtBnExcel, &E::BtBnExcelClick}};
    for (auto [b, handler] : buttons) connect(b, &QPushButton::clicked, this, [this, handler = handler] { run(handler); });
    using R = E::Result;
    const std::pair<QPushButton*, R> resultButtons[] = {{BtBnSimulation, R::Simulation}, {BtBnResume, R::Resume},
                                                        {BtBnEffectifs, R::Effectifs},   {BtBnSurfaces, R::Surfaces},
                                                        {BtBnSurCult, R::SurCult},       {BtBnSurfCat, R::SurfCat}};
    for (auto [b, which] : resultButtons)
        connect(b, &QPushButton::clicked, this, [this, which = which] {
            showResult(which);
            refresh();
        });
    SG.OnClick = [this] { refresh(); };
    shownAgain = [this] { refresh(); };
    refresh();
}

TNPDefFrm::~TNPDefFrm() {
    shownAgain = nullptr;
    tarvel::ui::dropGridView(SG, SGView);
}

void TNPDefFrm::run(void (tarvel::ui::PopulationEditor::*handler)()) {
    (this->*handler)();
    refresh();
}

void TNPDefFrm::refresh() {
    EdEnsembleBox->setText(toQString(EdEnsemble));
    EdNewPopBox->setText(toQString(EdNewPop));
    EdDeBox->setText(toQString(EdDe));
    EdVersBox->setText(toQString(EdVers));
    EdEffBox->setText(toQString(EdEff));
    EdSurBox->setText(toQString(EdSur));
    int shown = -1;
    if (const CL_Ensemble* held = set(); held && scenario()) shown = held->LesNewPop.indexOf(scenario());
    fillPopulationCombo(CBNewPopBox, CBNewPop, shown);
    fillPopulationCombo(CBAgriBox, CBAgri, CBAgri.empty() ? -1 : 0);
    fillPopulationCombo(CBInsererBox, CBInserer, insertChoice);
    RGCopiable->setStyleSheet(copyMode ? "QGroupBox { background: lime; }" : "QGroupBox { background: red; }");
    {
        const QSignalBlocker quiet(RGCopiableOui);
        RGCopiableOui->setChecked(copyMode);
        RGCopiableNon->setChecked(!copyMode);
    }
}

void TNPDefFrm::openFrom(const tarvel::ui::ManagerRequest&) {
    openOn(tarvel::ui::programEditorServices().data.EnsembleEnCours);
}

void TNPDefFrm::openOn(CL_Ensemble* set) {
    open(set);
    refresh();
    if (!this->set()) return;
    tarvel::ui::bringToFront(*this);
}

void TNPDefFrm::FormActivate() {
    // The set is the opener's; what went since was let go by the step before.
    refresh();
}
