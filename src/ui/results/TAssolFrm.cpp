#include "results/TAssolFrm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "forms/show_activated.h"
#include "forms/workbook_button.h"
#include "model/DataSet.h"
#include "qt/qt_text.h"
#include "results/farm_margins_editor.h"

namespace {

constexpr int kColumns = 11;
constexpr int kNameWidth = 128;
constexpr int kYearWidth = 64;

}  // namespace

TAssolFrm::TAssolFrm(QWidget* parent) : TForme00Frm(parent) {
    setUpWindow("AssolFrm", "Assol", QString::fromUtf8("Assolement"));
    makePrecision(Panell, true, [this] { RGPrecisionClick(); });
    static_cast<QHBoxLayout*>(Panell->layout())->insertWidget(0, RGPrecision);
    Grille0View->tableModel()->ValuesRightAligned = true;
    BtBnQuitter->hide();
    BtBnStocker->hide();
    BtClasser->hide();
    ChBRepTout->hide();
    PanHaut->hide();
    addSendToWorkbookButton(*this);
    resize(791, 420);
}

void TAssolFrm::showFarm(CL_Agriculteur* farm) {
    shown_.hold(farm, watchedData());
    tarvel::ui::bringToFront(*this);
    FormActivate();
}

CL_Agriculteur* TAssolFrm::shownFarm() const {
    return shown_.find(watchedData());
}

void TAssolFrm::RGPrecisionClick() {
    if (EstInitialise) VersGrille(Grille0);
}

void TAssolFrm::DefinirLesGrilles() { declareGrille0Only(); }

void TAssolFrm::Personnaliser() { makeGrille0ReadOnly(); }

void TAssolFrm::IniGrille(tarvel::platform::GridModel& grid) {
    grid.setColCount(kColumns);
    grid.setRowCount(20);
    // The names stand apart from the numbers, which keep to the right of their cells.
    grid.setFixedCols(1);
    grid.setFixedRows(1);
    grid.setColWidth(0, kNameWidth);
    for (int c = 1; c < kColumns; ++c) grid.setColWidth(c, kYearWidth);
    resize(kNameWidth + (kColumns - 1) * kYearWidth + 25, height());
}

void TAssolFrm::TexteChaine(CL_Trad& trad) {
    TForme00Frm::TexteChaine(trad);
    texts.TexteChaine(trad);
    if (titledByTexts_) setWindowTitle(tarvel::qt::toQString(texts.title));
}

void TAssolFrm::IniCaption() {
    TForme00Frm::IniCaption();
    if (titledByTexts_) setWindowTitle(tarvel::qt::toQString(texts.title));
}

void TAssolFrm::VersGrille(tarvel::platform::GridModel& grid) {
    if (&grid != &Grille0) return;
    TitreGrille = texts.title;
    const CL_Agriculteur* farm = shownFarm();
    if (!farm) {
        // A farm of data no longer loaded: nothing to show.
        VideGrille(grid);
        grid.setRowCount(2);
        return;
    }
    showTable(tarvel::output::cropAllocationTable(*farm, decimals(), texts));
}

void TAssolFrm::showTable(const CellTable& table) {
    tarvel::ui::showTable(table, Grille0);
    Grille0.setFixedCols(1);
    Grille0.setFixedRows(1);
}
