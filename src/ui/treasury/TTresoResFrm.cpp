#include "treasury/TTresoResFrm.h"
#include "forms/grid_teardown.h"
#include "treasury/treasury_session_editor.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "qt/help_viewer.h"

#include "common/dialogs.h"
#include "drawing.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "forms/editor_services.h"
#include "forms/widget_tables.h"
#include "grid_entry_form.h"
#include "qt/drawing_painter.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "treasury/treasury_table.h"

using tarvel::platform::GridEntryForm;
using tarvel::qt::toQString;
using tarvel::treasury::TreasuryTable;
using tarvel::ui::clickButton;

namespace {

// Every cell filled with the colour of its row or of its kind, its text 1 pixel in
// from the left edge; the cursor cell keeps the highlight.
class TreasuryCellDelegate : public QStyledItemDelegate {
public:
    TreasuryCellDelegate(const tarvel::ui::TreasuryTableEditor& editor, QObject* parent)
        : QStyledItemDelegate(parent), editor_(editor) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? option.palette.brush(QPalette::Highlight)
                                                : QBrush(tarvel::qt::toQColor(
                                                      editor_.cellColour(index.column(), index.row()))));
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : QColor(Qt::black));
        painter->setFont(option.font);
        painter->setClipRect(option.rect);
        painter->drawText(option.rect.adjusted(1, 1, -1, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data().toString());
        painter->restore();
    }

private:
    const tarvel::ui::TreasuryTableEditor& editor_;
};

}  // namespace

TTresoResFrm::TTresoResFrm(QWidget* parent)
    : TForme0Frm(parent), SG(tarvel::treasury::kValueColumns, 2, tarvel::treasury::kFirstValueMonthColumn, 1) {
    setObjectName("TresoResFrm");
    tarvel::qt::setHelpContext(this, tarvel::ui::kTreasuryHelpContext);
    addCaptions("TresoRes");
    setWindowTitle(QString::fromUtf8("Trésorerie Mensuelle"));

    SG.setName("SG");
    tarvel::platform::GridOptions options;
    options.editing = false;
    options.alwaysShowEditor = false;
    SG.setOptions(options);
    SG.setColWidth(0, 128);
    SG.setColWidth(1, 12);
    SGView = new tarvel::qt::GridView(SG, this);
    SGView->setObjectName("SG");
    for (QTableView* v : {static_cast<QTableView*>(SGView), SGView->frozenTop(), SGView->frozenLeft(),
                          SGView->frozenCorner()})
        if (v) v->setItemDelegate(new TreasuryCellDelegate(editor_, v));
    // A click on the title or mark of a row: the fixed columns take no cursor.
    if (QTableView* left = SGView->frozenLeft()) {
        titleClicks_ = left->viewport();
        titleClicks_->installEventFilter(this);
    }
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    LabSansCle = new QLabel(body);
    LabSansCle->setObjectName("LabSansCle");
    LabSansCle->setWordWrap(true);
    LabSansCle->setTextFormat(Qt::PlainText);
    LabSansCle->hide();
    column->addWidget(LabSansCle);
    column->addWidget(SGView, 1);
    fillBody(body);

    auto* bottom = static_cast<QHBoxLayout*>(Panell->layout());
    BtBnPlus12 = clickButton(Panell, "BtBnPlus12", "+12", this, [this] { BtBnPlus12Click(); });
    BtBnMoin12 = clickButton(Panell, "BtBnMoin12", "- 12", this, [this] { BtBnMoin12Click(); });
    RGPrecision = tarvel::ui::makePrecisionSwitch(Panell, false, [this] { RGPrecisionClick(); });
    BtBnGraphique = clickButton(Panell, "BtBnGraphique", "Graphique", this, [this] { BtBnGraphiqueClick(); });
    BtBnExcel = clickButton(Panell, "BtBnExcel", "Tableur", this, [this] { BtBnExcelClick(); }, "Envoi vers Excel");
    BtBnImp = clickButton(Panell, "BtBnImp", "Imprimer", this, [this] { BtBnImpClick(); }, "Imprimer");
    BtBnEffSelection =
        clickButton(Panell, "BtBnEffSelection", "Efface Selection", this, [this] { BtBnEffSelectionClick(); });
    int at = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{BtBnPlus12, BtBnMoin12, RGPrecision.box, BtBnGraphique,
                                                       BtBnExcel, BtBnImp, BtBnEffSelection})
        bottom->insertWidget(at++, w);
    connect(SGView->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { viewScrolled(); });
    SG.OnClick = [this] { SGClick(SG.Row()); };

    editor_.build = [this](TreasuryTable& t) { return build && build(t); };
    editor_.openChart = [this](int month) {
        if (openChart) openChart(month);
    };
    resize(900, 500);
}

TTresoResFrm::~TTresoResFrm() {
    if (titleClicks_) titleClicks_->removeEventFilter(this);
    titleClicks_ = nullptr;
    tarvel::ui::dropGridView(SG, SGView);
}

void TTresoResFrm::attach(TreasuryTable& table) {
    editor_.attach(table);
    if (table.Construit == 1) fillGrid();
}

void TTresoResFrm::FormActivate() {
    if (editor_.activate(RGPrecision.decimals())) fillGrid();
}

void TTresoResFrm::IniCaption() {
    TForme0Frm::IniCaption();
    if (const TreasuryTable* t = table(); t && t->Construit == 1 && !t->Caption.empty())
        setWindowTitle(toQString(t->Caption));
    showLeftOut();
}

void TTresoResFrm::showLeftOut() {
    if (!LabSansCle) return;
    const std::string text = editor_.leftOutText();
    LabSansCle->setText(toQString(text));
    LabSansCle->setVisible(!text.empty());
}

void TTresoResFrm::fillGrid() {
    const TreasuryTable* t = table();
    if (!t) return;
    const CellTable& g = t->Grille;
    const int fixed = editor_.fixedColumns();
    SG.setColCount(g.ColCount);
    SG.setRowCount(std::max(g.RowCount, 2));
    SG.setFixedCols(std::min(fixed, g.ColCount));
    for (int r = 0; r < SG.RowCount(); ++r) {
        for (int c = 0; c < g.ColCount; ++c) SG.setCell(c, r, g.cell(c, r));
        CL_TresoMens* line = r < static_cast<int>(t->rowLines.size()) ? t->rowLines[static_cast<size_t>(r)] : nullptr;
        if (line) SG.setObject(0, r, line);
        else SG.clearObject(0, r);
    }
    SG.setColWidth(0, 128);
    if (editor_.quantities()) {
        SG.setColWidth(1, 32);
        SG.setColWidth(2, 12);
    } else {
        SG.setColWidth(1, 12);
    }
    // A request the table could not build has no caption: the window's own title.
    if (!t->Caption.empty()) setWindowTitle(toQString(t->Caption));
    else if (const std::string own = caption("LC_TresoResFrm"); !own.empty()) setWindowTitle(toQString(own));
    showLeftOut();
    scrolling_ = true;  // the cursor's move scrolls the view on its way
    SG.setCursor(editor_.leftColumn(), 1);
    scrolling_ = false;
    showLeftColumn();
}

void TTresoResFrm::refreshMarks() {
    const TreasuryTable* t = table();
    if (!t) return;
    const int col = editor_.fixedColumns() - 1;
    for (int r = 1; r < SG.RowCount(); ++r) SG.setCell(col, r, t->Grille.cell(col, r));
}

void TTresoResFrm::showLeftColumn() {
    const int col = editor_.leftColumn();
    if (col >= SG.ColCount()) return;
    // Moving the cursor scrolls the view to it first: not a scroll of the user's.
    scrolling_ = true;
    if (SG.Col() != col && SG.Row() >= 1) SG.setCol(col);
    QScrollBar* bar = SGView->horizontalScrollBar();
    const int first = editor_.firstMonthColumn();
    bar->setValue(SGView->columnViewportPosition(col) - SGView->columnViewportPosition(first));
    scrolling_ = false;
}

void TTresoResFrm::viewScrolled() {
    if (scrolling_ || !table()) return;
    int fixedWidth = 0;
    for (int c = 0; c < SG.FixedCols(); ++c) fixedWidth += SGView->columnWidth(c);
    int col = SGView->columnAt(fixedWidth);
    if (col < 0) return;
    // A column more than half under the fixed ones is not counted as shown.
    if (SGView->columnViewportPosition(col) + SGView->columnWidth(col) / 2 < fixedWidth) ++col;
    editor_.setLeftColumn(col);
}

void TTresoResFrm::BtBnPlus12Click() {
    if (editor_.plus12()) showLeftColumn();
}

void TTresoResFrm::BtBnMoin12Click() {
    if (editor_.minus12()) showLeftColumn();
}

void TTresoResFrm::RGPrecisionClick() {
    editor_.setDecimals(RGPrecision.decimals());
    const TreasuryTable* t = table();
    if (!t) return;
    const CellTable& g = t->Grille;
    for (int r = 1; r < SG.RowCount(); ++r)
        for (int c = 0; c < g.ColCount; ++c) SG.setCell(c, r, g.cell(c, r));
}

void TTresoResFrm::SGClick(int row) {
    editor_.click(row);
    refreshMarks();
}

void TTresoResFrm::BtBnEffSelectionClick() {
    editor_.clearMarks();
    refreshMarks();
}

void TTresoResFrm::BtBnGraphiqueClick() { editor_.chart(tarvel::dialogs()); }

void TTresoResFrm::BtBnExcelClick() {
    if (!TQuelExcelCSVFrm::instance().Executer()) return;
    GridEntryForm::writeSpreadsheet(GridEntryForm::toCellTable(SG), "", false,
                                    tarvel::ui::programEditorServices().data);
}

void TTresoResFrm::BtBnImpClick() {
    const TreasuryTable* t = table();
    if (!t || t->Construit != 1 || !print) return;
    print(editor_.leftmostMonth());
}

bool TTresoResFrm::eventFilter(QObject* watched, QEvent* event) {
    if (titleClicks_ && watched == titleClicks_ && event->type() == QEvent::MouseButtonPress) {
        QTableView* left = SGView->frozenLeft();
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const int col = left->columnAt(mouse->position().toPoint().x());
            const int row = left->rowAt(mouse->position().toPoint().y());
            if (col >= 0 && col < SG.FixedCols() && row >= 1) SGClick(row);
        }
    }
    return TForme0Frm::eventFilter(watched, event);
}
