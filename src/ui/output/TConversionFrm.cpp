#include "output/TConversionFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "model/CL_Conversion.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::fromQString;
using tarvel::qt::toQString;

TConversionFrm::TConversionFrm(QWidget* parent) : TConversionFrm(tarvel::ui::programEditorServices(), parent) {}

TConversionFrm::TConversionFrm(tarvel::ui::EditorServices services, QWidget* parent)
    : TForme00Frm(parent), ConversionEditor(Grille0, services) {
    setObjectName("ConversionFrm");
    addCaptions("Conversion");
    auto* top = static_cast<QHBoxLayout*>(PanHaut->layout());
    auto* box = new QWidget(PanHaut);
    auto* grid = new QVBoxLayout(box);
    LabTitre = tarvel::qt::makeNamed<QLabel>("LabTitre", QString::fromUtf8("Unité Monétaire de Sortie"), box);
    grid->addWidget(LabTitre);
    auto* line = new QHBoxLayout;
    LabChoix = tarvel::qt::makeNamed<QLabel>("LabChoix", QString::fromUtf8("Résultats En :"), box);
    CBFrancEuro = new QComboBox(box);
    CBFrancEuro->setObjectName("CBFrancEuro");
    CBFrancEuro->setEditable(false);
    line->addWidget(LabChoix);
    line->addWidget(CBFrancEuro);
    grid->addLayout(line);
    auto* units = new QHBoxLayout;
    LabDonnee = tarvel::qt::makeNamed<QLabel>("LabDonnee", QString::fromUtf8("Monnaie d'origine"), box);
    EdMonnaieBase = new QLineEdit(box);
    EdMonnaieBase->setReadOnly(true);
    LabSortie = tarvel::qt::makeNamed<QLabel>("LabSortie", QString::fromUtf8("A Convertir En"), box);
    EdMonnaieSortie = new QLineEdit(box);
    EdMonnaieSortie->setReadOnly(true);
    units->addWidget(LabDonnee);
    units->addWidget(EdMonnaieBase);
    units->addWidget(LabSortie);
    units->addWidget(EdMonnaieSortie);
    grid->addLayout(units);
    top->addWidget(box);
    RG = tarvel::qt::makeNamed<QGroupBox>("RG", QString::fromUtf8("Conversion à partir de"), PanHaut);
    auto* rg = new QVBoxLayout(RG);
    RG0 = new QRadioButton(RG);
    RG1 = new QRadioButton(RG);
    rg->addWidget(RG0);
    rg->addWidget(RG1);
    RG1->setChecked(true);
    top->addWidget(RG);
    // The buttons on two rows: on one, the window would not fit a 1024-pixel screen.
    auto* buttons = new QVBoxLayout;
    auto* firstRow = new QHBoxLayout;
    auto* secondRow = new QHBoxLayout;
    buttons->addLayout(firstRow);
    buttons->addLayout(secondRow);
    top->addLayout(buttons);
    auto add = [&](QHBoxLayout* row, const char* name, const char* text) {
        return tarvel::qt::addButton(PanHaut, row, name, QString::fromUtf8(text));
    };
    BtBnMonnaie = add(firstRow, "BtBnMonnaie", "Choix Monnaie");
    BitBtn1 = add(firstRow, "BitBtn1", "OK");
    BtBnAbandon = add(firstRow, "BtBnAbandon", "Abandon");
    BtReportDroit = add(secondRow, "BtReportDroit", "Recopie à droite");
    BtBnSup = add(secondRow, "BtBnSup", "Supprimer la ligne");
    BtBnVideTout = add(secondRow, "BtBnVideTout", "Vide le Tableau");
    BtBnAide = add(secondRow, "BtBnAide", "?");
    tarvel::qt::setHelpContext(this, 1290);
    tarvel::qt::bindHelpButton(BtBnAide);
    BtClasser->hide();
    ChBRepTout->setChecked(true);
    ReportTout = true;
    connect(CBFrancEuro, &QComboBox::activated, this, [this](int i) { CBFrancEuroClick(i); });
    connect(RG0, &QRadioButton::clicked, this, [this] { RGClick(); });
    connect(RG1, &QRadioButton::clicked, this, [this] { RGClick(); });
    connect(BtBnMonnaie, &QPushButton::clicked, this, [this] { BtBnMonnaieClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BtBnOkClick(); });
    connect(BtBnAbandon, &QPushButton::clicked, this, [this] { BtBnAnnulClick(); });
    connect(BtReportDroit, &QPushButton::clicked, this, [this] { BtReportDroitClick(); });
    connect(BtBnSup, &QPushButton::clicked, this, [this] { BtBnSupClick(); });
    connect(BtBnVideTout, &QPushButton::clicked, this, [this] { BtBnVideToutClick(); });
}

void TConversionFrm::Personnaliser() {
    TitreGrille = fromQString(windowTitle()).text;
    ConversionEditor::Personnaliser();
}

void TConversionFrm::FormActivate() {
    if (!install()) return;
    RG->setEnabled(true);
    if (noneToChoose()) CBFrancEuro->setPlaceholderText(QString::fromUtf8("???"));
    showState();
}

void TConversionFrm::showState() {
    const std::vector<CL_Conversion*> choices = ConversionEditor::choices();
    CBFrancEuro->clear();
    for (CL_Conversion* c : choices)
        CBFrancEuro->addItem(c ? toQString(c->Nom) : QString(), QVariant::fromValue(static_cast<void*>(c)));
    CBFrancEuro->setCurrentIndex(choiceShown());
    RG0->setText(toQString(baseUnit()));
    RG1->setText(toQString(outputUnit()));
    EdMonnaieBase->setText(toQString(baseUnit()));
    EdMonnaieSortie->setText(toQString(outputUnit()));
    (direction() == 0 ? RG0 : RG1)->setChecked(true);
}

void TConversionFrm::setRGIndex(int index) {
    (index == 0 ? RG0 : RG1)->setChecked(true);
    RGClick();
}

void TConversionFrm::AjouteConversion() {
    ConversionEditor::AjouteConversion();
    showState();
}

void TConversionFrm::RGClick() {
    if (!chooseDirection(RG0->isChecked() ? 0 : 1)) {
        // A rate refused: the rates stay in the direction they were typed in.
        const QSignalBlocker b0(RG0), b1(RG1);
        (direction() == 0 ? RG0 : RG1)->setChecked(true);
    }
    showState();
}

void TConversionFrm::CBFrancEuroClick(int index) {
    chooseConversion(index);
    showState();
}

void TConversionFrm::BtBnMonnaieClick() {
    if (showList) showList();
}

void TConversionFrm::BtBnOkClick() {
    if (ConversionEditor::BtBnOkClick()) hide();
}

void TConversionFrm::BtBnAnnulClick() {
    ConversionEditor::BtBnAnnulClick();
    hide();
}

void TConversionFrm::BtBnSupClick() {
    if (ConversionEditor::BtBnSupClick()) showState();
}

void TConversionFrm::BtBnVideToutClick() {
    if (ConversionEditor::BtBnVideToutClick()) showState();
}

// ----- list of conversions

TLBConversionFrm::TLBConversionFrm(QWidget* parent)
    : TLBConversionFrm(tarvel::ui::programEditorServices(), parent) {}

TLBConversionFrm::TLBConversionFrm(tarvel::ui::EditorServices services, QWidget* parent)
    : QWidget(parent, Qt::Tool), CaptionedWindow(this), editor_(services) {
    setUpWindow("LBConversionFrm", "LBConversion", QString::fromUtf8("Conversion"), 570);
    auto* layout = new QVBoxLayout(this);
    LB = new QListWidget(this);
    layout->addWidget(LB);
    connect(LB, &QListWidget::itemClicked, this, [this](QListWidgetItem* e) { LBClick(LB->row(e)); });
}

void TLBConversionFrm::FormActivate() {
    LB->clear();
    for (CL_Conversion* c : editor_.conversions()) {
        auto* e = new QListWidgetItem(toQString(c->Nom), LB);
        e->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(c)));
        e->setData(Qt::UserRole + 1, QVariant::fromValue(static_cast<qulonglong>(c->Id.value())));
    }
    new QListWidgetItem(QString::fromUtf8("[...]"), LB);
}

void TLBConversionFrm::LBClick(int entry) {
    QListWidgetItem* e = LB->item(entry);
    if (!e) return;
    QVariant v = e->data(Qt::UserRole);
    if (!v.isValid()) {
        if (chooseSystem) chooseSystem();
        return;
    }
    // A conversion deleted since the list was filled: the list is filled again.
    if (!editor_.choose(static_cast<CL_Conversion*>(v.value<void*>()), e->data(Qt::UserRole + 1).toULongLong())) {
        FormActivate();
        return;
    }
    if (conversionChosen) conversionChosen();
    hide();
}

void TLBConversionFrm::NouvelleConversion(CL_SystemeUnite* system) {
    if (!editor_.create(system)) return;
    FormActivate();
    if (conversionChosen) conversionChosen();
    hide();
}
