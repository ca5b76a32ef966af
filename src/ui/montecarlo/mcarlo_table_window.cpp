#include "montecarlo/mcarlo_table_window.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "forms/grid_teardown.h"
#include "forms/outil_editor.h"
#include "forms/show_activated.h"
#include "grid_entry_form.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;

namespace {

// The results' help: the tables are reached from the results window.
constexpr int kTablesHelp = 1280;

}  // namespace

McarloTableWindow::McarloTableWindow(QWidget* parent, const char* name, const char* captions, int height)
    : TForme0Frm(parent) {
    setUpWindow(name, captions, QString::fromUtf8(name), kTablesHelp);
    resize(900, height);
}

void McarloTableWindow::layOutTable(tarvel::platform::GridModel& grid, const char* titleName) {
    grid_ = &grid;
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* top = makeNamed<QFrame>("PanHaut", this);
    auto* topRows = new QVBoxLayout(top);
    topRows->setContentsMargins(0, 0, 0, 0);
    auto* farmRow = new QHBoxLayout;
    LabAgriculteur = makeNamed<QLabel>("LabAgriculteur", QString::fromUtf8("Agriculteur ;"), top);
    LabAgriLabel = makeNamed<QLabel>("LabAgri", top);
    farmRow->addWidget(LabAgriculteur);
    farmRow->addWidget(LabAgriLabel, 1);
    topRows->addLayout(farmRow);
    title_ = makeNamed<QLabel>(titleName, top);
    QFont f = title_->font();
    f.setBold(true);
    f.setPixelSize(14);
    title_->setFont(f);
    topRows->addWidget(title_);
    layout->insertWidget(0, top);
    Grille0View = addBodyTable(grid, "Grille0");

    auto* bottom = static_cast<QHBoxLayout*>(Panell->layout());
    buttons_ = new QHBoxLayout;
    bottom->insertLayout(0, buttons_);
    BtBnImp = addButton("BtBnImp", "Imprimer");
    BtBnExcel = addButton("BtBnExcel", "Tableur");
    BtBnExcel->setToolTip(QString::fromUtf8("Envoi vers le tableur"));
    BtBnGraphe = addButton("BtBnGraphe", "Graphe");
    connect(BtBnImp, &QPushButton::clicked, this, [this] { BtBnImpClick(); });
    connect(BtBnExcel, &QPushButton::clicked, this, [this] { BtBnExcelClick(); });
}

QPushButton* McarloTableWindow::addButton(const char* name, const char* caption) {
    auto* b = makeNamed<QPushButton>(name, QString::fromUtf8(caption), Panell);
    buttons_->addWidget(b);
    return b;
}

void McarloTableWindow::display() {
    refresh();
    tarvel::ui::bringToFront(*this);
}

void McarloTableWindow::dropView() {
    tarvel::ui::dropGridView(*grid_, Grille0View);
}

void McarloTableWindow::BtBnImpClick() {
    tarvel::platform::GridEntryForm::printGrid(*grid_, printTitle(), printColumns());
}

void McarloTableWindow::BtBnExcelClick() { tarvel::ui::OutilFrm().VersExcel(*grid_, grid_->ColCount(), grid_->RowCount()); }

void McarloTableWindow::IniCaption() {
    TForme0Frm::IniCaption();
    const std::string farm = caption("LC_LabAgriculteur");
    LabAgriculteur->setText(tarvel::qt::toQString((farm.empty() ? std::string("Agriculteur") : farm) + " ;"));
}
