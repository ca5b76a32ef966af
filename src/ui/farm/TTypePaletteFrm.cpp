#include "farm/TTypePaletteFrm.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "grid_model.h"
#include "qt/beside_keeper.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;
using tarvel::ui::TypePalette;

TTypePaletteFrm::TTypePaletteFrm(TypePalette kind, const char* name, const char* captionTable, const QString& title,
                                 QWidget* parent)
    : QWidget(parent, Qt::Tool), CaptionedWindow(this), editor_(kind) {
    setUpWindow(name, captionTable, title);
    auto* layout = new QVBoxLayout(this);
    groupsPanel_ = new QWidget(this);
    new QHBoxLayout(groupsPanel_);
    groupsPanel_->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(groupsPanel_);
    BtBnOk = makeNamed<QPushButton>("BtBnOk", QString::fromUtf8("OK"), this);
    layout->addWidget(BtBnOk);
    connect(BtBnOk, &QPushButton::clicked, this, [this] { BtBnOkClick(); });
}

QGroupBox* TTypePaletteFrm::addGroup(const char* name, const QString& title, std::initializer_list<const char*> items,
                                     int letterGroup) {
    auto* box = makeNamed<QGroupBox>(name, title, groupsPanel_);
    auto* inBox = new QVBoxLayout(box);
    auto* buttons = new QButtonGroup(box);
    int i = 0;
    for (const char* text : items) {
        auto* b = makeNamed<QRadioButton>((std::string(name) + std::to_string(i)).c_str(), QString::fromUtf8(text), box);
        buttons->addButton(b, i++);
        inBox->addWidget(b);
    }
    buttons->button(0)->setChecked(true);
    if (letterGroup >= 0) {
        connect(buttons, &QButtonGroup::idToggled, this, [this, letterGroup](int id, bool on) {
            if (on) editor_.groups[static_cast<size_t>(letterGroup)].index = id;
        });
        if (letterButtons_.size() <= static_cast<size_t>(letterGroup))
            letterButtons_.resize(static_cast<size_t>(letterGroup) + 1);
        letterButtons_[static_cast<size_t>(letterGroup)] = buttons;
    }
    groupsPanel_->layout()->addWidget(box);
    return box;
}

QRadioButton* TTypePaletteFrm::item(QGroupBox* group, int index) const {
    return group->findChild<QRadioButton*>(group->objectName() + QString::number(index));
}

void TTypePaletteFrm::addOwnerGroup(int letterGroup) {
    RGEP = addGroup("RGEP", QString::fromUtf8("E/P"), {"Entreprise", "Privé"}, letterGroup);
}

void TTypePaletteFrm::BtBnOkClick() {
    editor_.BtBnOkClick();
    // The choice is made: the palette gives the grid back its room.
    hide();
}

void TTypePaletteFrm::FormActivate() {
    // Over the grid it hid the rows it writes into; kept over its data-entry window
    // only, it goes behind another window brought forward.
    if (QWidget* owner = entryWindow ? entryWindow() : nullptr) tarvel::qt::keepBeside(this, owner->window());
}

void TTypePaletteFrm::followRow() {
    if (!editor_.grid || !editor_.readRow(editor_.grid->Row())) return;
    for (size_t g = 0; g < letterButtons_.size() && g < editor_.groups.size(); ++g)
        if (QAbstractButton* b = letterButtons_[g] ? letterButtons_[g]->button(editor_.groups[g].index) : nullptr)
            b->setChecked(true);
}

void TTypePaletteFrm::showBeside() {
    followRow();
    FormActivate();
    show();
    raise();
}

TTypeEmpLTFrm::TTypeEmpLTFrm(QWidget* parent)
    : TTypePaletteFrm(TypePalette::LongLoan, "TypeEmpLTFrm", "TypeEmpLT", QString::fromUtf8("Type d'Emprunt LT"),
                      parent) {
    RGTypeRemb = addGroup("RGTypeRemb", QString::fromUtf8("Remboursement"), {"Constant", "Variable", "Différé"}, 0);
    RGFrequence = addGroup("RGFrequence", QString::fromUtf8("Fréqence"),
                           {"Annuel", "Semestriel", "Trimestriel", "Mensuel"}, 1);
    addOwnerGroup(2);
}

TTypeEmpCTFrm::TTypeEmpCTFrm(QWidget* parent)
    : TTypePaletteFrm(TypePalette::ShortLoan, "TypeEmpCTFrm", "TypeEmpCT", QString::fromUtf8("Type d'Emprunt CT"),
                      parent) {
    RGInteret = addGroup("RGInteret", QString::fromUtf8("Intérêt"), {"Normal", "Précompté"}, 0);
    addOwnerGroup(1);
}

TTypePlactFrm::TTypePlactFrm(QWidget* parent)
    : TTypePaletteFrm(TypePalette::Placement, "TypePlactFrm", "TypePlact", QString::fromUtf8("Type de Placement"),
                      parent) {
    RGInteret = addGroup("RGInteret", QString::fromUtf8("Intérêt"), {"Annuel", "A la Fin"}, 0);
    addOwnerGroup(1);
}

TTypeAmorFrm::TTypeAmorFrm(QWidget* parent)
    : TTypePaletteFrm(TypePalette::Depreciation, "TypeAmorFrm", "TypeAmor", QString::fromUtf8("Type d'Amortissement"),
                      parent) {
    RGAmor = addGroup("RGAmor", QString::fromUtf8("Amortissement"), {"Dégressif", "Linéaire", "Sans"}, 0);
    RgAffMatAmor = addGroup("RgAffMatAmor", QString::fromUtf8("Afficher"), {"Un", "Tous"}, -1);
    connect(item(RgAffMatAmor, 1), &QRadioButton::toggled, this, [this](bool on) { editor().showAllAssets = on; });
}
