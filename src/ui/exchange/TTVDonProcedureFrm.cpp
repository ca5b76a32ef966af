#include "exchange/TTVDonProcedureFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "qt/help_viewer.h"
#include "shell/help_book.h"
#include "qt/tree_view.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;

TTVDonProcedureFrm::TTVDonProcedureFrm(QWidget* parent)
    : QWidget(parent, Qt::Tool), CaptionedWindow(this), editor_(tarvel::ui::programEditorServices()) {
    setUpWindow("TVDonProcedureFrm", "TVDonProcedure", QString::fromUtf8("Données et Résultats"));
    resize(300, 600);
    auto* layout = new QVBoxLayout(this);
    RG = tarvel::qt::twoChoices(this, "RG", QString::fromUtf8("Données à Utiliser"),
                                QString::fromUtf8("Données A calculer"), QString::fromUtf8("Résultats NON Modifiables"),
                                true, RGDon, RGRes, [this](bool) { RGClick(); });
    layout->addWidget(RG);
    GBDon = makeNamed<QGroupBox>("GBDon", QString::fromUtf8("Données A Calculer"), this);
    TVDon = makeNamed<tarvel::qt::TreeView>("TVDon", editor_.TVDon, GBDon);
    (new QVBoxLayout(GBDon))->addWidget(TVDon);
    GBRes = makeNamed<QGroupBox>("GBRes", QString::fromUtf8("Resultats NON Modifiables"), this);
    TVRes = makeNamed<tarvel::qt::TreeView>("TVRes", editor_.TVRes, GBRes);
    (new QVBoxLayout(GBRes))->addWidget(TVRes);
    layout->addWidget(GBDon, 1);
    layout->addWidget(GBRes, 1);
    BtBnRafraichir = makeNamed<QPushButton>("BtBnRafraichir", QStringLiteral("Rafraichir"), this);
    layout->addWidget(BtBnRafraichir);
    // Filled again from the data as they stand now (new items, another current farm).
    connect(BtBnRafraichir, &QPushButton::clicked, this, [this] { RemplirArbres(); });
    editor_.TVDon.OnClick = [this] { editor_.TVDonClick(); };
    editor_.TVRes.OnClick = [this] { editor_.TVResClick(); };
    tarvel::qt::setHelpContext(this, tarvel::shell::kProceduresHelpContext);
    RGClick();
}

TTVDonProcedureFrm::~TTVDonProcedureFrm() {
    editor_.TVDon.OnClick = nullptr;
    editor_.TVRes.OnClick = nullptr;
    // The views watch the trees, which go before the base deletes its children.
    delete TVDon;
    delete TVRes;
}

void TTVDonProcedureFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!editor_.filled()) RemplirArbres();
    RGClick();
}

void TTVDonProcedureFrm::IniCaption() {
    CaptionedWindow::IniCaption();
    if (editor_.TVDon.TopCount() > 0) editor_.RemplirTVDon();
}

void TTVDonProcedureFrm::RGClick() {
    editor_.RG = RGRes->isChecked() ? 1 : 0;
    GBDon->setVisible(editor_.RG == 0);
    GBRes->setVisible(editor_.RG == 1);
}
