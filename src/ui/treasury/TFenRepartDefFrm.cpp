#include "treasury/TFenRepartDefFrm.h"
#include "treasury/treasury_session_editor.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "common/CL_Trad.h"
#include "model/CL_Categorie.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "treasury/key_definition.h"
#include "treasury/treasury_grid_window.h"

using tarvel::qt::makeNamed;
using tarvel::qt::toQString;
using tarvel::treasury::KeyDefinition;
using tarvel::ui::forwardAtCell;

TFenRepartDefFrm::TFenRepartDefFrm(QWidget* parent)
    : KeyGridWindow(4, "FenRepartDefFrm", "FenRepartDef", "Répartition Définition", parent) {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    QWidget* top = top_;
    LabCategorie = makeNamed<QLabel>("LabCategorie", QString::fromUtf8("Catégorie"), top);
    EdCategorie = makeNamed<QLineEdit>("EdCategorie", top);
    EdCategorie->setReadOnly(true);
    LabCode = makeNamed<QLabel>("LabCode", QString::fromUtf8("Code"), top);
    EdCode = makeNamed<QLineEdit>("EdCode", top);
    LabelModifie = makeNamed<QLabel>("LabelModifie", QString::fromUtf8("M"), top);
    LabelModifie->setStyleSheet("color: red; font-weight: bold");
    LabelModifie->hide();
    topLayout_->addWidget(LabCategorie, 0, 0);
    topLayout_->addWidget(EdCategorie, 0, 1);
    topLayout_->addWidget(LabCode, 1, 0);
    topLayout_->addWidget(EdCode, 1, 1);
    topLayout_->addWidget(LabelModifie, 1, 2);

    auto* middle = makeNamed<QWidget>("PanelGrille", this);
    auto* middleLayout = new QHBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    makeLaGrilleView(middle);
    middleLayout->addWidget(LaGrilleView, 1);
    auto* buttons = new QVBoxLayout;
    struct Button {
        const char* name;
        const char* caption;
        QPushButton** into;
        void (TFenRepartDefFrm::*click)();
    };
    const Button list[] = {
        {"BtBn100", "100", &BtBn100, &TFenRepartDefFrm::BtBn100Click},
        {"BtBn0", "0", &BtBn0, &TFenRepartDefFrm::BtBn0Click},
        {"BtBnMaz", "0 partout", &BtBnMaz, &TFenRepartDefFrm::BtBnMazClick},
        {"BtBnEgal", "100/12", &BtBnEgal, &TFenRepartDefFrm::BtBnEgalClick},
        {"BtBnACopier", "A Copier", &BtBnACopier, &TFenRepartDefFrm::BtBnACopierClick},
        {"BtBnCopier", "Copier", &BtBnCopier, &TFenRepartDefFrm::BtBnCopierClick},
        {"BtBnReste", "Le Reste", &BtBnReste, &TFenRepartDefFrm::BtBnResteClick},
        {"BtBnCopieRepart", "Copier Autre Repartition", &BtBnCopieRepart, &TFenRepartDefFrm::BtBnCopieRepartClick},
        {"BtBnSup", "Supprimer", &BtBnSup, nullptr},
    };
    for (const Button& b : list) {
        *b.into = tarvel::qt::addButton(middle, buttons, b.name, QString::fromUtf8(b.caption));
        if (b.click) connect(*b.into, &QPushButton::clicked, this, [this, click = b.click] { (this->*click)(); });
    }
    BtBnSup->setEnabled(false);  // a key is not removed from here
    buttons->addStretch(1);
    middleLayout->addLayout(buttons);
    fillBody(middle);

    auto* bottom = makeNamed<QWidget>("PanelTotal", this);
    auto* bottomLayout = new QHBoxLayout(bottom);
    LabPcent = makeNamed<QLabel>("LabPcent", QString::fromUtf8("Total %"), bottom);
    EdTotPcent = makeNamed<QLineEdit>("EdTotPcent", bottom);
    EdTotPcent->setReadOnly(true);
    EdTotPcent->setAlignment(Qt::AlignRight);
    EdTotPcent->setFixedWidth(80);
    bottomLayout->addWidget(LabPcent);
    bottomLayout->addWidget(EdTotPcent);
    bottomLayout->addStretch(1);
    layout->insertWidget(2, bottom);
    resize(500, 560);

    for (int c = 1; c <= 3; ++c)
        LaGrille.setKeyFilter(c, [this](char& key) {
            if (!LaGrilleKeyPress(key)) key = 0;
        });
    LaGrille.OnCellChanged = [this](int col, int row) {
        if (syncing_ || !definition_) return;
        if (!definition_->LaGrilleSetEditText(col, row, LaGrille.Cells(col, row))) {
            // Refused: the cell shows again what the key holds.
            syncing_ = true;
            LaGrille.setCell(col, row, definition_->Grid.cell(col, row));
            syncing_ = false;
        }
        LabelModifie->setVisible(definition_->modifiedShown());
    };
    LaGrille.OnClick = [this] {
        if (!definition_) return;
        definition_->LaGrilleSelectCell(LaGrille.Col(), LaGrille.Row());
        EdTotPcent->setText(toQString(definition_->totalText()));
        enableButtons();
    };
    connect(EdCode, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!definition_) return;
        definition_->EdCodeChanged(tarvel::qt::fromQString(text).text);
        LabelModifie->setVisible(definition_->modifiedShown());
    });
    enableButtons();
}

TFenRepartDefFrm::~TFenRepartDefFrm() {
    LaGrille.OnCellChanged = nullptr;
}

void TFenRepartDefFrm::attach(KeyDefinition& definition) {
    if (definition_ && definition_ != &definition) definition_->copied = nullptr;
    definition_ = &definition;
    QPointer<TFenRepartDefFrm> self(this);  // the model may outlive the window, or go first
    definition.copied = [self] {
        if (self) self->refresh();
    };
    bindKeyModel(definition);
}

void TFenRepartDefFrm::refresh() {
    if (!definition_) return;
    syncing_ = true;
    copyCells(definition_->Grid);
    if (LaGrille.Col() != definition_->Col || LaGrille.Row() != definition_->Row)
        LaGrille.setCursor(definition_->Col, definition_->Row);
    syncing_ = false;
    const CL_Categorie* category = definition_->category();
    EdCategorie->setText(category ? toQString(category->Nom) : QString());
    const QString code = toQString(definition_->code);
    if (EdCode->text() != code) EdCode->setText(code);
    EdTotPcent->setText(toQString(definition_->totalText()));
    LabelModifie->setVisible(definition_->modifiedShown());
    enableButtons();
}

void TFenRepartDefFrm::enableButtons() {
    const bool inYears = definition_ && definition_->workingCopy() && LaGrille.Col() >= 1 && LaGrille.Col() <= 3 &&
                         LaGrille.Row() >= 1 && LaGrille.Row() <= 12;
    for (QPushButton* b : {BtBn100, BtBn0, BtBnMaz, BtBnEgal, BtBnACopier, BtBnCopier, BtBnReste, BtBnCopieRepart})
        b->setEnabled(inYears);
}

void TFenRepartDefFrm::FormActivate() {
    layOutColumns();
    refresh();
}

bool TFenRepartDefFrm::hasUnsavedChanges() const { return definition_ && definition_->modifiedShown(); }

bool TFenRepartDefFrm::FormCloseQuery() {
    if (!definition_) return true;
    const bool closes = definition_->FormCloseQuery();
    refresh();
    return closes;
}

void TFenRepartDefFrm::act(bool (KeyDefinition::*button)()) { forwardAtCell(*this, definition_, LaGrille, button); }

void TFenRepartDefFrm::BtBn100Click() { act(&KeyDefinition::BtBn100Click); }
void TFenRepartDefFrm::BtBn0Click() { act(&KeyDefinition::BtBn0Click); }
void TFenRepartDefFrm::BtBnMazClick() { act(&KeyDefinition::BtBnMazClick); }
void TFenRepartDefFrm::BtBnEgalClick() { act(&KeyDefinition::BtBnEgalClick); }
void TFenRepartDefFrm::BtBnACopierClick() { act(&KeyDefinition::BtBnACopierClick); }
void TFenRepartDefFrm::BtBnCopierClick() { act(&KeyDefinition::BtBnCopierClick); }
void TFenRepartDefFrm::BtBnResteClick() { act(&KeyDefinition::BtBnResteClick); }

void TFenRepartDefFrm::BtBnCopieRepartClick() {
    if (!definition_) return;
    definition_->BtBnCopieRepartClick();
    if (showTree) showTree();
}

bool TFenRepartDefFrm::LaGrilleKeyPress(char key) {
    if (!definition_) return false;
    const bool passes = definition_->LaGrilleKeyPress(key);
    LabelModifie->setVisible(definition_->modifiedShown());
    return passes;
}
