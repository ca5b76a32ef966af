#include "montecarlo/TSortieLDFrm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "forms/grid_teardown.h"
#include "forms/show_activated.h"
#include "qt/grid_view.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;
using tarvel::qt::toQString;

TSortieLDFrm::TSortieLDFrm(QWidget* parent) : TSortieLDFrm(tarvel::ui::programEditorServices(), parent) {}

TSortieLDFrm::TSortieLDFrm(tarvel::ui::EditorServices services, QWidget* parent)
    : TForme0Frm(parent), editor_(std::move(services)) {
    setUpWindow("SortieLDFrm", "SortieLD", toQString(editor_.accountCaption), kHelpContext);
    resize(900, 560);
    build();
}

TSortieLDFrm::~TSortieLDFrm() {
    tarvel::ui::dropGridView(editor_.SG, SGView);
}

void TSortieLDFrm::build() {
    SGView = addBodyTable(editor_.SG, "SG");
    // Block headings in light blue, totals standing alone in aqua.
    SGView->setCellShade([this](int, int row) -> std::optional<QColor> {
        const auto colour = editor_.rowColour(row);
        if (!colour) return std::nullopt;
        return QColor(static_cast<int>(*colour & 0xFF), static_cast<int>((*colour >> 8) & 0xFF),
                      static_cast<int>((*colour >> 16) & 0xFF));
    });

    auto* bottom = static_cast<QHBoxLayout*>(Panell->layout());
    BtMoins10 = makeNamed<QPushButton>("BtMoins10", QString::fromUtf8("- 10"), Panell);
    BtPlus10 = makeNamed<QPushButton>("BtPlus10", QString::fromUtf8("+10"), Panell);
    BtBnExcel = makeNamed<QPushButton>("BtBnExcel", QString::fromUtf8("Tableur"), Panell);
    BtBnExcel->setToolTip(QString::fromUtf8("Envoi vers le tableur"));
    bottom->insertWidget(0, BtMoins10);
    bottom->insertWidget(1, BtPlus10);
    bottom->insertWidget(2, BtBnExcel);
    connect(BtMoins10, &QPushButton::clicked, this, [this] { BtMoins10Click(); });
    connect(BtPlus10, &QPushButton::clicked, this, [this] { BtPlus10Click(); });
    connect(BtBnExcel, &QPushButton::clicked, this, [this] { BtBnExcelClick(); });
}

bool TSortieLDFrm::openOn(CL_Agriculteur& farm, int output) {
    const bool filled = editor_.show(farm, output);
    setWindowTitle(toQString(editor_.caption()));
    BtBnExcel->setEnabled(static_cast<bool>(VersExcel));
    if (!filled) return false;
    tarvel::ui::bringToFront(*this);
    return true;
}

void TSortieLDFrm::BtMoins10Click() { editor_.minus10(); }

void TSortieLDFrm::BtPlus10Click() { editor_.plus10(); }

void TSortieLDFrm::BtBnExcelClick() {
    if (VersExcel) VersExcel();
}

void TSortieLDFrm::FormActivate() { editor_.farm(); }

void TSortieLDFrm::TexteChaine(CL_Trad& trad) {
    // The rows' labels are the printed statements'.
    editor_.statementTexts.TexteChaine(trad);
    editor_.quantityTexts.TexteChaine(trad);
}

void TSortieLDFrm::TexteCaption(CL_Trad& trad) {
    TForme0Frm::TexteCaption(trad);
    editor_.statementTexts.TexteCaption(trad);
    editor_.quantityTexts.TexteCaption(trad);
}

void TSortieLDFrm::IniCaption() {
    TForme0Frm::IniCaption();
    editor_.setCaptions(caption("LC_Ceg"), caption("LC_RecDep"), caption("LC_Quant"));
    // Before any output, the title of the first one.
    setWindowTitle(toQString(editor_.output() != 0 ? editor_.caption() : editor_.accountCaption));
}
