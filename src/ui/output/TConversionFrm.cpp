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
#include <QVBoxLayout>
#include <memory>

#include "calc/currency_conversion.h"
#include "common/dialogs.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Conversion.h"
#include "datafile/CL_ES.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;
using tarvel::qt::fromQString;
using tarvel::qt::toQString;

namespace {
const char* const kOne = "  1";
std::string unitOf(const CL_SystemeUnite* s) { return s ? s->UTrans : std::string(); }
}  // namespace

TConversionFrm::TConversionFrm(QWidget* parent) : TForme00Frm(parent) {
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
    TypeCol = "TNNNNNNNNNNN";
}

void TConversionFrm::DefinirLesGrilles() {
    Grille0.setTag(0);
    declareGrid(Grille0);
    GrilleCourante = &Grille0;
    // Rates only: digits, the point and backspace, nothing else (no comma, no minus).
    Grille0.OnKeyPress = [this](char& key) { ConversionKeyPress(key); };
}

void TConversionFrm::IniGrille(GridModel& g) {
    g.setColCount(11);
    g.setRowCount(3);
    g.setFixedCols(1);
    g.setFixedRows(1);
    g.setColWidth(0, 64);
    for (int c = 1; c < 11; ++c) g.setColWidth(c, 48);
}

int TConversionFrm::RGIndex() const { return RG0->isChecked() ? 0 : 1; }

void TConversionFrm::setRGIndex(int index) {
    (index == 0 ? RG0 : RG1)->setChecked(true);
    RGClick();
}

void TConversionFrm::FormActivate() {
    if (!SysMonnaie || Installe) return;
    Installe = true;
    Personnaliser();
    DefinirLesGrilles();
    IniGrille(Grille0);
    VideGrille(Grille0);
    showModified(false);
    RG->setEnabled(true);
    const int firstYear = AgriEnCours && AgriEnCours->DefSim ? AgriEnCours->DefSim->An_0 : 0;
    for (int y = 1; y <= 10; ++y) Grille0.setCell(y, 0, firstYear ? std::to_string(firstYear + y - 1) : "");
    ConversionEnCours = nullptr;
    if (V_Conversion.Nbelt > 0) {
        fillCombo();
        CBFrancEuro->setCurrentIndex(0);
        ConversionEnCours = V_Conversion[0];
    }
    if (ConversionEnCours) {
        // The switch follows the direction the rates were typed in, so rows and switch agree.
        (ConversionEnCours->APartirDe != 0 ? RG1 : RG0)->setChecked(true);
        AffConversion();
    } else {
        RG0->setText(toQString(unitOf(SysMonnaie)));
        RG1->setText("");
        EdMonnaieBase->setText(toQString(unitOf(SysMonnaie)));
        EdMonnaieSortie->setText("");
        CBFrancEuro->setCurrentIndex(-1);
        CBFrancEuro->setPlaceholderText(QString::fromUtf8("???"));
        Grille0.setCell(0, 1, unitOf(SysMonnaie));
        Grille0.setCell(0, 2, "");
        RG0->setChecked(true);
    }
}

void TConversionFrm::fillCombo() {
    CBFrancEuro->clear();
    for (CL_Conversion* c : V_Conversion)
        CBFrancEuro->addItem(toQString(c->Nom), QVariant::fromValue(static_cast<void*>(c)));
}

void TConversionFrm::showUnits() {
    CL_Conversion* c = ConversionEnCours;
    RG->setEnabled(true);
    EdMonnaieBase->setText(toQString(unitOf(c->SysBase)));
    EdMonnaieSortie->setText(toQString(unitOf(c->SysSortie)));
    RG0->setText(toQString(unitOf(c->SysBase)));
    RG1->setText(toQString(unitOf(c->SysSortie)));
    Grille0.setCell(0, 1, unitOf(c->SysBase));
    Grille0.setCell(0, 2, unitOf(c->SysSortie));
}

void TConversionFrm::showRates(bool fromBase) {
    CL_Conversion* c = ConversionEnCours;
    for (int y = 1; y <= 10; ++y) {
        Grille0.setCell(y, 1, fromBase ? kOne : Aff(c->EVF[y - 1], 4));
        Grille0.setCell(y, 2, fromBase ? Aff(c->FVE[y - 1], 4) : kOne);
    }
}

void TConversionFrm::AffConversion() {
    const int firstYear = AgriEnCours && AgriEnCours->DefSim ? AgriEnCours->DefSim->An_0 : 0;
    for (int y = 1; y <= 10; ++y) Grille0.setCell(y, 0, firstYear ? std::to_string(firstYear + y - 1) : "");
    if (!ConversionEnCours) return;
    showUnits();
    showRates(RGIndex() == 0);
}

void TConversionFrm::AjouteConversion() {
    if (!ConversionEnCours) return;
    int index = CBFrancEuro->findData(QVariant::fromValue(static_cast<void*>(ConversionEnCours)));
    if (index < 0) {
        CBFrancEuro->addItem(toQString(ConversionEnCours->Nom),
                             QVariant::fromValue(static_cast<void*>(ConversionEnCours)));
        index = CBFrancEuro->count() - 1;
    }
    CBFrancEuro->setCurrentIndex(index);
    AffConversion();
}

void TConversionFrm::LireTaux() {
    CL_Conversion* c = ConversionEnCours;
    if (!c) return;
    const int row = c->APartirDe == 1 ? 1 : 2;
    GridModel* saved = GrilleCourante;
    GrilleCourante = &Grille0;
    for (int y = 1; y <= 10; ++y) {
        ReAffFloat(y, row, 4);
        tarvel::calc::setYearRate(*c, c->APartirDe == 1 ? 1 : 0, y - 1, GrilleFloat(y, row));
    }
    GrilleCourante = saved;
}

void TConversionFrm::RGClick() {
    if (TauxModifies) {
        LireTaux();
        TauxModifies = false;
    }
    AffConversion();
}

void TConversionFrm::CBFrancEuroClick(int index) {
    if (index < 0 || index >= CBFrancEuro->count()) return;
    auto* c = static_cast<CL_Conversion*>(CBFrancEuro->itemData(index).value<void*>());
    for (CL_Conversion* e : V_Conversion)
        if (e == c) ConversionEnCours = c;
    AffConversion();
}

void TConversionFrm::EntreeCell(int, int row) {
    const int rateRow = RGIndex() == 0 ? 2 : 1;
    if (row == rateRow) {
        ModeEdition();
    } else {
        tarvel::platform::GridOptions o = Grille0.Options();
        o.editing = false;
        Grille0.setOptions(o);
        Grille0.setEditorMode(false);
    }
}

void TConversionFrm::ConversionKeyPress(char& key) {
    if (!((key >= '0' && key <= '9') || key == '.' || key == '\b')) {
        key = 0;
        return;
    }
    // Without a conversion there is nothing the rates could belong to.
    if (!ConversionEnCours) {
        key = 0;
        return;
    }
    TauxModifies = true;
    ConversionEnCours->APartirDe = RGIndex();
}

void TConversionFrm::BtReportDroitClick() {
    if (!ConversionEnCours) return;
    ReportDroitFloat(Grille0, 4);
    TauxModifies = true;
    ConversionEnCours->APartirDe = RGIndex();
}

void TConversionFrm::BtBnMonnaieClick() {
    if (MontrerListe) MontrerListe();
}

void TConversionFrm::BtBnOkClick() {
    if (!ConversionEnCours) {
        BtBnAnnulClick();
        return;
    }
    if (TauxModifies) LireTaux();
    if (ChoixConversion) ChoixConversion(true);
    tarvel::calc::confirmRates(*ConversionEnCours);
    hide();
}

void TConversionFrm::BtBnAnnulClick() {
    if (ChoixConversion) ChoixConversion(false);
    hide();
}

void TConversionFrm::BtBnSupClick() {
    if (!ConversionEnCours) return;
    if (tarvel::dialogs().message(messageOrKey("ConversionFrm", "L_SupConvQ"), messageOrKey("CL_Trad", "L_SupT"),
                                  Dialogs::Buttons::YesNo,
                                  Dialogs::Icon::Question) != Dialogs::Answer::Yes)
        return;
    VideGrille(Grille0);
    V_Conversion.sup(ConversionEnCours);
    ConversionEnCours = nullptr;
    CBFrancEuro->clear();
    if (V_Conversion.Nbelt > 0) {
        fillCombo();
        CBFrancEuro->setCurrentIndex(-1);
        ConversionEnCours = V_Conversion[V_Conversion.Nbelt - 1];
    }
}

void TConversionFrm::BtBnVideToutClick() {
    if (tarvel::dialogs().message(messageOrKey("CL_Trad", "L_EffaceQ"), messageOrKey("CL_Trad", "L_EffaceT"),
                                  Dialogs::Buttons::YesNo,
                                  Dialogs::Icon::Question) != Dialogs::Answer::Yes)
        return;
    V_Conversion.purge();
    ConversionEnCours = nullptr;
    VideGrille(Grille0);
    CBFrancEuro->clear();
}

bool TConversionFrm::Stocker() {
    if (ES) ES->ecrireFichier();
    return true;
}

// ----- list of conversions

TLBConversionFrm::TLBConversionFrm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), CaptionedWindow(this) {
    setObjectName("LBConversionFrm");
    addCaptions("LBConversion");
    setWindowTitle(QString::fromUtf8("Conversion"));
    tarvel::qt::setHelpContext(this, 570);
    auto* layout = new QVBoxLayout(this);
    LB = new QListWidget(this);
    layout->addWidget(LB);
    connect(LB, &QListWidget::itemClicked, this, [this](QListWidgetItem* e) { LBClick(LB->row(e)); });
}

void TLBConversionFrm::FormActivate() {
    LB->clear();
    for (CL_Conversion* c : V_Conversion) {
        auto* e = new QListWidgetItem(toQString(c->Nom), LB);
        e->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(c)));
    }
    new QListWidgetItem(QString::fromUtf8("[...]"), LB);
}

void TLBConversionFrm::LBClick(int entry) {
    QListWidgetItem* e = LB->item(entry);
    if (!e) return;
    QVariant v = e->data(Qt::UserRole);
    if (!v.isValid()) {
        if (ChoisirSysteme) ChoisirSysteme();
        return;
    }
    auto* c = static_cast<CL_Conversion*>(v.value<void*>());
    for (CL_Conversion* k : V_Conversion)
        if (k == c) ConversionEnCours = c;
    if (conversionChosen) conversionChosen();
    hide();
}

void TLBConversionFrm::NouvelleConversion(CL_SystemeUnite* system) {
    if (!system) return;
    std::string name = system->UUt;
    if (!tarvel::dialogs().inputText(messageOrKey("ConversionFrm", "L_NouvConv"), messageOrKey("ConversionFrm", "L_DonnerNom"),
                                     name))
        return;
    auto conversion = std::make_unique<CL_Conversion>(SysMonnaie, system);
    conversion->Nom = name;
    ConversionEnCours = conversion.get();
    V_Conversion.insNouveau(conversion.release());
    FormActivate();
    if (conversionChosen) conversionChosen();
    hide();
}
