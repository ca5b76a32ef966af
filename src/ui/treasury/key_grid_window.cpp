#include "treasury/key_grid_window.h"

#include <QBoxLayout>
#include <QGridLayout>

#include "common/cell_table.h"
#include "forms/grid_teardown.h"
#include "forms/show_activated.h"
#include "qt/grid_view.h"
#include "qt/widget_helpers.h"
#include "treasury/key_definition.h"
#include "treasury/treasury_grid_window.h"
#include "treasury/treasury_session_editor.h"

KeyGridWindow::KeyGridWindow(int cols, const char* name, const char* captions, const char* title, QWidget* parent)
    : TForme0Frm(parent), LaGrille(cols, 13, 1, 1) {
    setUpWindow(name, captions, QString::fromUtf8(title), tarvel::ui::kTreasuryHelpContext);
    top_ = tarvel::qt::makeNamed<QWidget>("PanelHaut", this);
    topLayout_ = new QGridLayout(top_);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, top_);
}

KeyGridWindow::~KeyGridWindow() {
    tarvel::ui::dropGridView(LaGrille, LaGrilleView);
}

void KeyGridWindow::makeLaGrilleView(QWidget* parent) {
    tarvel::platform::GridOptions options = LaGrille.Options();
    options.editing = true;
    LaGrille.setOptions(options);
    LaGrilleView = new tarvel::qt::GridView(LaGrille, parent);
    LaGrilleView->setObjectName("LaGrille");
    LaGrilleView->tableModel()->ValuesRightAligned = true;
}

void KeyGridWindow::display() {
    tarvel::ui::bringToFront(*this);
    showKey();
}

void KeyGridWindow::takeTexts() {
    if (texts_) *texts_ = tarvel::treasury::KeyWindowTexts::fromTables(tarvel::ui::treasuryTableText);
}

void KeyGridWindow::IniCaption() {
    TForme0Frm::IniCaption();
    takeTexts();
    // The grid's headings and months follow the language.
    if (retitle_) {
        retitle_();
        refresh();
    }
}

void KeyGridWindow::copyCells(const CellTable& g) {
    for (int c = 0; c < g.ColCount; ++c)
        for (int r = 0; r < g.RowCount; ++r)
            if (LaGrille.Cells(c, r) != g.cell(c, r)) LaGrille.setCell(c, r, g.cell(c, r));
}

void KeyGridWindow::layOutColumns() {
    if (laidOut_) return;
    LaGrille.setColWidth(0, 60);
    for (int c = 1; c <= 3; ++c) LaGrille.setColWidth(c, 56);
    for (int c = 4; c < LaGrille.ColCount(); ++c) LaGrille.setColWidth(c, 100);
    laidOut_ = true;
}
