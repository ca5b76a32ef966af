#include "output/TForme01Frm.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <utility>

#include "forms/precision_switch.h"
#include "model/CL_Immo.h"
#include "qt/qt_text.h"
#include "common/CL_Trad.h"

using tarvel::qt::toQString;

TForme01Frm::TForme01Frm(QWidget* parent) : TForme00Frm(parent) {
    setObjectName("Forme01Frm");
    addCaptions("Forme01");
    resize(811, 347);

    const tarvel::ui::PrecisionSwitch precision =
        tarvel::ui::makePrecisionSwitch(Panell, false, [this] { RGPrecisionClick(); });
    RGPrecision = precision.box;
    RGPrecision0 = precision.zero;
    RGPrecision2 = precision.two;

    BtBnMoin12 = new QPushButton("- 12", Panell);
    BtBnMoin12->setObjectName("BtBnMoin12");
    BtBnPlus12 = new QPushButton("+12", Panell);
    BtBnPlus12->setObjectName("BtBnPlus12");
    connect(BtBnMoin12, &QPushButton::clicked, this, [this] { BtBnMoin12Click(); });
    connect(BtBnPlus12, &QPushButton::clicked, this, [this] { BtBnPlus12Click(); });
    auto* bottom = static_cast<QHBoxLayout*>(Panell->layout());
    bottom->insertWidget(0, RGPrecision);
    bottom->insertWidget(1, BtBnMoin12);
    bottom->insertWidget(2, BtBnPlus12);
    // Until a treasury chart asks for them the year buttons have nothing to move.
    BtBnMoin12->hide();
    BtBnPlus12->hide();

    // Numbers stand against the right edge of their cells.
    Grille0View->tableModel()->ValuesRightAligned = true;

    BtBnQuitter->hide();
    BtClasser->hide();
    BtBnStocker->hide();
    ChBRepTout->hide();
    PanHaut->hide();
}

void TForme01Frm::DefinirLesGrilles() { declareGrille0Only(); }

void TForme01Frm::Personnaliser() {
    makeGrille0ReadOnly();
    showModified(false);
}

void TForme01Frm::afterSetUp(bool keepGridRows) {
    // After a table kept across activations the rows are emptied here, or the new
    // table would show the old one's cells.
    if (!ARecharger) {
        Grille0.clearRows(1);
        ARecharger = true;
    }
    table_.NbDecimales = NbDecimales;
    Grille0.setColCount(table_.colCount());
    Grille0.setRowCount(std::max(table_.rowCount(), 2));
    Grille0.setFixedCols(1);
    Grille0.setFixedRows(1);
    for (int c = 0; c < table_.colCount(); ++c) Grille0.setColWidth(c, table_.colWidths[static_cast<size_t>(c)]);
    for (int c = 0; c < table_.colCount(); ++c) Grille0.setCell(c, 0, table_.cell(c, 0));
    // The grid keeps what was written; the table holds the same cells.
    for (int r = 1; r < table_.rowCount(); ++r)
        for (int c = 0; c < table_.colCount(); ++c) {
            if (keepGridRows)
                table_.cells.setCell(c, r, Grille0.Cells(c, r));
            else
                Grille0.setCell(c, r, table_.cell(c, r));
        }
    setWindowTitle(toQString(table_.caption));
    TitreGrille = table_.caption;
    RGPrecision->setVisible(table_.precisionShown);

    const int rowHeight = Grille0.DefaultRowHeight();
    const int panel = Panell->sizeHint().height();
    // Every column shown whole: a long row title (a schedule's total row) widens its column.
    int sum = 0;
    for (int c = 0; c < table_.colCount(); ++c) sum += Grille0View->contentWidth(c);
    const int rows = table_.rowCount();
    int width = sum + 35, height = std::min(rowHeight * (rows + 1) + 2 * panel + 20, 600);
    if (table_.colCount() > 11) width = sum + 25 + 50;
    resize(width, height);
}

void TForme01Frm::showRow(int row) {
    for (int c = 0; c < table_.colCount(); ++c) Grille0.setCell(c, row, table_.cell(c, row));
}

void TForme01Frm::startTable() {
    Origine.clear();
    schedule_.reset();
    show();
    FormActivate();
}

void TForme01Frm::IniSortie(const std::string& title, int nbCols, int nbRows, int firstYear) {
    schedule_.reset();
    table_.IniSortie(title, nbCols, nbRows, firstYear);
    afterSetUp();
}

void TForme01Frm::IniMois(const std::string&, int mode, int nbRows, int year, int month) {
    schedule_.reset();
    table_.IniMois(mode, nbRows, year, month);
    afterSetUp();
    // Without a treasury chart behind the window the year buttons stay hidden.
    bool canMove = static_cast<bool>(AnneePrecedente) && static_cast<bool>(AnneeSuivante);
    BtBnMoin12->setVisible(canMove);
    BtBnPlus12->setVisible(canMove);
}

void TForme01Frm::IniEcheancier(const std::string& kind, const std::string& title) {
    TypeEcheancier = kind;
    schedule_.reset();
    table_.IniEcheancier(kind, title);
    afterSetUp();
}

void TForme01Frm::showSchedule(const tarvel::farm::ScheduleTable& table) {
    if (!schedule_ || &*schedule_ != &table) schedule_ = table;
    TypeEcheancier = table.kind;
    table_.NbDecimales = NbDecimales;
    Grille0.clearRows(1);
    table_ = tarvel::output::OutputTable{};
    table_.NbDecimales = NbDecimales;
    table_.showSchedule(table);
    afterSetUp(false);
}

void TForme01Frm::showTable(const tarvel::output::OutputTable& table) {
    schedule_.reset();
    Grille0.clearRows(1);
    table_ = table;
    table_.NbDecimales = NbDecimales;
    afterSetUp(false);
    const bool canMove = table_.yearButtonsShown && AnneePrecedente && AnneeSuivante;
    BtBnMoin12->setVisible(canMove);
    BtBnPlus12->setVisible(canMove);
}

void TForme01Frm::IniBesoinsTravail(tarvel::output::LabourNeeds needs) {
    schedule_.reset();
    needs.labels = {L_BesTrav, L_DispoT, L_TravNec, L_TravDispo, L_HDispo, L_HManq, L_HExces};
    table_.IniBesoinsTravail(needs);
    afterSetUp(false);
    BtBnMoin12->hide();
    BtBnPlus12->hide();
    // Coming back to the window keeps this table.
    ARecharger = false;
}

void TForme01Frm::AfficheImmos(CL_Agriculteur& farm, int mode) {
    schedule_.reset();
    const std::string caption = table_.caption;
    table_.AfficheImmos(farm, mode);
    table_.caption = caption;  // the caption stays as it was
    afterSetUp(false);
    for (int r = 1; r < table_.rowCount(); ++r) {
        auto* asset = static_cast<const CL_Immo*>(table_.rowObjects[static_cast<size_t>(r)]);
        if (asset) Grille0.setObject(0, r, const_cast<CL_Immo*>(asset));
    }
}

#define TARVEL_WRITE(call)           \
    table_.NbDecimales = NbDecimales; \
    int row = table_.row;             \
    table_.call;                      \
    showRow(row);                     \
    Grille0.setRow(std::min(table_.row, Grille0.RowCount() - 1));

void TForme01Frm::EcritTitre(const std::string& label) { TARVEL_WRITE(EcritTitre(label)) }
void TForme01Frm::EcritLigne(const std::string& label, const std::vector<float>& values) {
    TARVEL_WRITE(EcritLigne(label, values))
}
void TForme01Frm::EcritLigneCol2(const std::string& label, const std::vector<float>& values) {
    TARVEL_WRITE(EcritLigneCol2(label, values))
}
void TForme01Frm::EcritValeurs(const std::vector<float>& values) { TARVEL_WRITE(EcritValeurs(values)) }
void TForme01Frm::EcritLigneEntiers(const std::string& label, const std::vector<int>& values) {
    TARVEL_WRITE(EcritLigneEntiers(label, values))
}
void TForme01Frm::EcritLigneMois(const std::string& label, const std::vector<float>& values, int start) {
    TARVEL_WRITE(EcritLigneMois(label, values, start))
}
void TForme01Frm::EcritLigneMois2Textes(const std::string& label, const std::string& second,
                                        const std::vector<float>& values, int start) {
    TARVEL_WRITE(EcritLigneMois2Textes(label, second, values, start))
}
#undef TARVEL_WRITE

void TForme01Frm::RGPrecisionClick() {
    NbDecimales = RGPrecision2->isChecked() ? 2 : 0;
    table_.NbDecimales = NbDecimales;
    if (Origine == "Graph") {
        if (redoChartTable) redoChartTable();
    } else if (Origine == "indicateur") {
        if (redoIndicator) redoIndicator();
    } else if (schedule_) {
        // A schedule keeps all its figures: it is written again with the new decimals,
        // in the window as the user left it, widened if its columns need it.
        const QSize kept = size();
        showSchedule(*schedule_);
        resize(std::max(kept.width(), width()), kept.height());
    }
}

void TForme01Frm::BtBnMoin12Click() {
    if (AnneePrecedente) AnneePrecedente();
}

void TForme01Frm::BtBnPlus12Click() {
    if (AnneeSuivante) AnneeSuivante();
}

bool TForme01Frm::FormCloseQuery() {
    bool canMove = static_cast<bool>(AnneePrecedente) && static_cast<bool>(AnneeSuivante);
    BtBnMoin12->setVisible(canMove);
    BtBnPlus12->setVisible(canMove);
    return true;
}

void TForme01Frm::TexteChaine(CL_Trad& trad) {
    // Each label under its own name as key.
    const std::pair<std::string*, const char*> labels[] = {
        {&L_BesTrav, "L_BesTrav"}, {&L_DispoT, "L_DispoT"}, {&L_TravNec, "L_TravNec"}, {&L_TravDispo, "L_TravDispo"},
        {&L_HDispo, "L_HDispo"},   {&L_HManq, "L_HManq"},   {&L_HExces, "L_HExces"},
    };
    for (const auto& [label, key] : labels) *label = trad.TrouveTexte("TForme01Frm", key);
}

