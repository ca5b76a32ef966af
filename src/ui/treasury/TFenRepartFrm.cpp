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
#include "forms/widget_tables.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "treasury/key_definition.h"

using tarvel::qt::makeNamed;
using tarvel::qt::toQString;

TFenRepartFrm::TFenRepartFrm(QWidget* parent) : KeyGridWindow(7, "FenRepartFrm", "FenRepart", "Repartition", parent) {
    QWidget* top = top_;
    struct Box {
        tarvel::ui::LabelledEdit edit;
        int row, col;
    };
    const Box boxes[] = {
        {{"LabCode", "Code", "EdCode", &LabCode, &EdCode}, 0, 0},
        {{"LabProduit", "Produit", "EdProduit", &LabProduit, &EdProduit}, 1, 0},
        {{"LabAn", "Année", "EdAn", &LabAn, &EdAn}, 0, 2},
        {{"LabValeur", "Valeur", "EdValeur", &LabValeur, &EdValeur}, 1, 2},
        {{"LabPcent", "Total %", "EdTotPcent", &LabPcent, &EdTotPcent}, 2, 0},
        {{"LabTotValeur", "Total Valeur", "EdTotValeur", &LabTotValeur, &EdTotValeur}, 2, 2},
    };
    for (const Box& b : boxes) {
        b.edit.make(top);
        (*b.edit.ed)->setReadOnly(true);
        topLayout_->addWidget(*b.edit.lab, b.row, b.col);
        topLayout_->addWidget(*b.edit.ed, b.row, b.col + 1);
    }
    for (QLineEdit* e : {EdAn, EdValeur, EdTotPcent, EdTotValeur}) e->setAlignment(Qt::AlignRight);
    RGPrecision = tarvel::ui::radioGroup(top, "RGPrecision", "Precision",
                                         {{"RGPrecision0", "0  ", &RGPrecision0}, {"RGPrecision2", "2", &RGPrecision2}});
    topLayout_->addWidget(RGPrecision, 0, 4, 2, 1);

    makeLaGrilleView(this);  // typing is allowed; nothing reads it back
    fillBody(LaGrilleView);

    BtBnOk = makeNamed<QPushButton>("BtBnOk", QString::fromUtf8("OK"), Panell);
    if (auto* bottom = qobject_cast<QHBoxLayout*>(Panell->layout())) bottom->insertWidget(0, BtBnOk);
    resize(640, 560);

    connect(RGPrecision0, &QRadioButton::clicked, this, [this] { RGPrecisionClick(0); });
    connect(RGPrecision2, &QRadioButton::clicked, this, [this] { RGPrecisionClick(1); });
    connect(BtBnOk, &QPushButton::clicked, this, [this] { BtBnOkClick(); });
}

void TFenRepartFrm::attach(tarvel::treasury::ItemKeyWindow& window) {
    window_ = &window;
    bindKeyModel(window);
}

void TFenRepartFrm::refresh() {
    if (!window_) return;
    copyCells(window_->Grid);
    LaGrille.setCursor(window_->Col, window_->Row);
    EdCode->setText(toQString(window_->EdCode));
    EdProduit->setText(toQString(window_->EdProduit));
    EdAn->setText(toQString(window_->EdAn));
    EdValeur->setText(toQString(window_->EdValeur));
    EdTotPcent->setText(toQString(window_->EdTotPcent));
    EdTotValeur->setText(toQString(window_->EdTotValeur));
    RGPrecision2->setChecked(window_->twoDecimals);
    RGPrecision0->setChecked(!window_->twoDecimals);
    BtBnOk->setEnabled(window_->key() != nullptr);
}

void TFenRepartFrm::Affiche() {
    if (!window_) return;
    window_->Affiche();
    refresh();
}

void TFenRepartFrm::FormActivate() {
    layOutColumns();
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
