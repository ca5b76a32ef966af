#include "farm/TErreurImmoSommaireFrm.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <string_view>

#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "shell/help_book.h"

using tarvel::qt::makeNamed;
using tarvel::qt::toQString;

namespace {

void paint(QWidget* w, unsigned rgb) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor::fromRgb(rgb));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

constexpr unsigned kAqua = 0x00FFFF;

}  // namespace

TErreurImmoSommaireFrm::TErreurImmoSommaireFrm(QWidget* parent)
    : TErreurImmoSommaireFrm(std::make_unique<tarvel::ui::AssetSummaryCheck>(), "ErreurImmoSommaireFrm",
                             "ErreurImmoSommaire", QString::fromUtf8("Immo Sommaire"), parent) {}

TErreurImmoSommaireFrm::TErreurImmoSommaireFrm(std::unique_ptr<tarvel::ui::AssetSummaryCheck> editor,
                                               const char* name, const char* captionTable, const QString& title,
                                               QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), CaptionedWindow(this), editor_(std::move(editor)) {
    setObjectName(name);
    // The finance window shows the same controls under its own title.
    addCaptions("ErreurImmoSommaire");
    if (std::string_view(captionTable) != "ErreurImmoSommaire") addCaptions(captionTable);
    setWindowTitle(title);
    tarvel::qt::setHelpContext(this, tarvel::shell::kSummaryChecksHelpContext);
    paint(this, kAqua);
    auto* layout = new QVBoxLayout(this);
    GB = makeNamed<QGroupBox>("GB", QString::fromUtf8("Erreur"), this);
    auto* inGB = new QVBoxLayout(GB);
    RE = makeNamed<QTextEdit>("RE", GB);
    RE->setReadOnly(true);
    RE->setMinimumSize(300, 170);
    inGB->addWidget(RE);
    layout->addWidget(GB);
    RG = makeNamed<QGroupBox>("RG", QString::fromUtf8("Calculer"), this);
    auto* inRG = new QVBoxLayout(RG);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        RGItems[i] = makeNamed<QRadioButton>(("RG" + std::to_string(i)).c_str(), RG);
        group->addButton(RGItems[i], i);
        inRG->addWidget(RGItems[i]);
    }
    RGItems[editor_->choice]->setChecked(true);
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) editor_->choice = id;
    });
    layout->addWidget(RG);
    BtBnCalculer = makeNamed<QPushButton>("BtBnCalculer", QString::fromUtf8("Calculer"), this);
    layout->addWidget(BtBnCalculer);
    connect(BtBnCalculer, &QPushButton::clicked, this, [this] { BtBnCalculerClick(); });
    showTexts();
}

TErreurImmoSommaireFrm::~TErreurImmoSommaireFrm() = default;

void TErreurImmoSommaireFrm::showOutcome() {
    const tarvel::ui::SummaryCheckLook look = editor_->look();
    paint(GB, look.rgb);
    GB->setTitle(toQString(look.caption));
    RE->setVisible(look.formulaShown);
}

void TErreurImmoSommaireFrm::showTexts() {
    QString text;
    for (const std::string& line : editor_->lines()) {
        if (!text.isEmpty()) text += '\n';
        text += toQString(line);
    }
    RE->setPlainText(text);
    for (int i = 0; i < 3; ++i) RGItems[i]->setText(toQString(editor_->choices()[i]));
}

void TErreurImmoSommaireFrm::open(tarvel::platform::GridModel* grid, const tarvel::farm::AssetFigures& rows,
                                  bool failed) {
    editor_->open(grid, rows, failed);
    showOutcome();
    show();
    raise();
}

void TErreurImmoSommaireFrm::BtBnCalculerClick() {
    if (editor_->BtBnCalculerClick()) close();
}

void TErreurImmoSommaireFrm::TexteChaine(CL_Trad& trad) {
    editor_->TexteChaine(trad);
    showTexts();
}

TErreurFinSommaireFrm::TErreurFinSommaireFrm(QWidget* parent)
    : TErreurImmoSommaireFrm(std::make_unique<tarvel::ui::FinanceSummaryCheck>(), "ErreurFinSommaireFrm",
                             "ErreurFinSommaire", QString::fromUtf8("Finance Sommaire"), parent) {}

void TErreurFinSommaireFrm::open(tarvel::platform::GridModel* grid, const tarvel::farm::FinanceFigures& rows,
                                 bool failed) {
    financeEditor().open(grid, rows, failed);
    showOutcome();
    show();
    raise();
}
