#include "treasury/TFenRepartFrm.h"
#include "treasury/treasury_session_editor.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/CL_Trad.h"
#include "qt/grid_view.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "treasury/key_definition.h"

using tarvel::qt::makeNamed;
using tarvel::qt::toQString;

namespace {
constexpr int kHelpContext = tarvel::ui::kTreasuryHelpContext;

std::string tableText(std::string_view section, std::string_view key) { return messageOr(section, key, ""); }
}  // namespace

TFenRepartFrm::TFenRepartFrm(QWidget* parent) : TForme0Frm(parent) {
    setObjectName("FenRepartFrm");
    addCaptions("FenRepart");
    setWindowTitle(QString::fromUtf8("Repartition"));
    tarvel::qt::setHelpContext(this, kHelpContext);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());

    auto* top = makeNamed<QWidget>("PanelHaut", this);
    auto* topLayout = new QGridLayout(top);
    struct Box {
        const char* label;
        const char* caption;
        const char* edit;
        QLabel** lab;
        QLineEdit** ed;
        int row, col;
    };
    const Box boxes[] = {
        {"LabCode", "Code", "EdCode", &LabCode, &EdCode, 0, 0},
        {"LabProduit", "Produit", "EdProduit", &LabProduit, &EdProduit, 1, 0},
        {"LabAn", "Année", "EdAn", &LabAn, &EdAn, 0, 2},
        {"LabValeur", "Valeur", "EdValeur", &LabValeur, &EdValeur, 1, 2},
        {"LabPcent", "Total %", "EdTotPcent", &LabPcent, &EdTotPcent, 2, 0},
        {"LabTotValeur", "Total Valeur", "EdTotValeur", &LabTotValeur, &EdTotValeur, 2, 2},
    };
    for (const Box& b : boxes) {
        *b.lab = makeNamed<QLabel>(b.label, QString::fromUtf8(b.caption), top);
        *b.ed = makeNamed<QLineEdit>(b.edit, top);
        (*b.ed)->setReadOnly(true);
        topLayout->addWidget(*b.lab, b.row, b.col);
        topLayout->addWidget(*b.ed, b.row, b.col + 1);
    }
    for (QLineEdit* e : {EdAn, EdValeur, EdTotPcent, EdTotValeur}) e->setAlignment(Qt::AlignRight);
    RGPrecision = makeNamed<QGroupBox>("RGPrecision", QString::fromUtf8("Precision"), top);
    auto* precision = new QHBoxLayout(RGPrecision);
    RGPrecision0 = makeNamed<QRadioButton>("RGPrecision0", QString::fromUtf8("0  "), RGPrecision);
    RGPrecision2 = makeNamed<QRadioButton>("RGPrecision2", QString::fromUtf8("2"), RGPrecision);
    RGPrecision0->setChecked(true);
    precision->addWidget(RGPrecision0);
    precision->addWidget(RGPrecision2);
    topLayout->addWidget(RGPrecision, 0, 4, 2, 1);
    layout->insertWidget(0, top);

    tarvel::platform::GridOptions options = LaGrille.Options();
    options.editing = true;  // typing is allowed; nothing reads it back
    LaGrille.setOptions(options);
    LaGrilleView = new tarvel::qt::GridView(LaGrille, this);
    LaGrilleView->setObjectName("LaGrille");
    LaGrilleView->tableModel()->ValuesRightAligned = true;
    layout->insertWidget(1, LaGrilleView, 1);
    if (QLayoutItem* stretch = layout->takeAt(2)) delete stretch;

    BtBnOk = makeNamed<QPushButton>("BtBnOk", QString::fromUtf8("OK"), Panell);
    if (auto* bottom = qobject_cast<QHBoxLayout*>(Panell->layout())) bottom->insertWidget(0, BtBnOk);
    resize(640, 560);

    connect(RGPrecision0, &QRadioButton::clicked, this, [this] { RGPrecisionClick(0); });
    connect(RGPrecision2, &QRadioButton::clicked, this, [this] { RGPrecisionClick(1); });
    connect(BtBnOk, &QPushButton::clicked, this, [this] { BtBnOkClick(); });
}

TFenRepartFrm::~TFenRepartFrm() {
    // The view watches the grid, a member that goes before the base deletes its children.
    delete LaGrilleView;
    LaGrilleView = nullptr;
}

void TFenRepartFrm::attach(tarvel::treasury::ItemKeyWindow& window) {
    window_ = &window;
    takeTexts();
    refresh();
}

void TFenRepartFrm::takeTexts() {
    if (window_) window_->texts = tarvel::treasury::KeyWindowTexts::fromTables(tableText);
}

void TFenRepartFrm::IniCaption() {
    TForme0Frm::IniCaption();
    takeTexts();
    // The grid's headings and months follow the language.
    if (window_) {
        window_->titles();
        refresh();
    }
}

void TFenRepartFrm::refresh() {
    if (!window_) return;
    const CellTable& g = window_->Grid;
    for (int c = 0; c < g.ColCount; ++c)
        for (int r = 0; r < g.RowCount; ++r)
            if (LaGrille.Cells(c, r) != g.cell(c, r)) LaGrille.setCell(c, r, g.cell(c, r));
    LaGrille.setCursor(window_->Col, window_->Row);
    EdCode->setText(toQString(window_->EdCode));
    EdProduit->setText(toQString(window_->EdProduit));
    EdAn->setText(toQString(window_->EdAn));
    EdValeur->setText(toQString(window_->EdValeur));
    EdTotPcent->setText(toQString(window_->EdTotPcent));
    EdTotValeur->setText(toQString(window_->EdTotValeur));
    RGPrecision2->setChecked(window_->twoDecimals);
    RGPrecision0->setChecked(!window_->twoDecimals);
    BtBnOk->setEnabled(window_->key != nullptr);
}

void TFenRepartFrm::Affiche() {
    if (!window_) return;
    window_->Affiche();
    refresh();
}

void TFenRepartFrm::display() {
    show();
    raise();
    activateWindow();
    Affiche();
}

void TFenRepartFrm::FormActivate() {
    if (!laidOut_) {
        // Wide enough for "100.00" and amounts of 7 digits in the fonts of the day.
        LaGrille.setColWidth(0, 60);
        for (int c = 1; c <= 3; ++c) LaGrille.setColWidth(c, 56);
        for (int c = 4; c <= 6; ++c) LaGrille.setColWidth(c, 100);
        laidOut_ = true;
    }
    Affiche();
}

void TFenRepartFrm::RGPrecisionClick(int item) {
    if (!window_) return;
    window_->RGPrecisionClick(item);
    refresh();
}

bool TFenRepartFrm::Affecter() {
    if (!window_ || !window_->Affecter()) return false;
    if (assigned) assigned();
    return true;
}

void TFenRepartFrm::BtBnOkClick() {
    Affecter();
    close();
}
