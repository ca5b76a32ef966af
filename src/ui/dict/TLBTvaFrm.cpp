#include "dict/TLBTvaFrm.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "dict/TDefBestiauxFrm.h"
#include "dict/TDefItemFrm.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "shell/window_services.h"

TLBTvaFrm::TLBTvaFrm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), CaptionedWindow(this) {
    setObjectName("LBTvaFrm");
    addCaptions("LBTva");
    setWindowTitle("TVA");
    tarvel::qt::setHelpContext(this, 570);
    auto* layout = new QVBoxLayout(this);
    LB = new QListWidget(this);
    LB->setObjectName("LB");
    layout->addWidget(LB);
    connect(LB, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* e) { LBDblClick(LB->row(e)); });
}

void TLBTvaFrm::showEvent(QShowEvent* event) {
    FormActivate();
    QWidget::showEvent(event);
}

void TLBTvaFrm::FormActivate() {
    LB->clear();
    for (CL_Tva* t : V_Tva) {
        auto* e = new QListWidgetItem(tarvel::qt::toQString(t->Nom), LB);
        e->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(t)));
    }
    new QListWidgetItem("[...]", LB);
}

void TLBTvaFrm::openFor(const std::string& caller) {
    VientDe = caller;
    show();
    raise();
    FormActivate();
}

void TLBTvaFrm::LBDblClick(int entry) {
    QListWidgetItem* e = LB->item(entry);
    if (!e) return;
    QVariant v = e->data(Qt::UserRole);
    if (!v.isValid()) {
        hide();
        tarvel::ui::services().openManager(tarvel::ui::Manager::Tva);
        return;
    }
    auto* t = static_cast<CL_Tva*>(v.value<void*>());
    TDefProduitFrm* products = productGrid.get();
    TDefChStructFrm* structure = structureGrid.get();
    TDefBestiauxFrm* herds = herdGrid.get();
    if (VientDe == "DefProduitFrm" && products) products->MettreTva(t);
    else if (VientDe == "DefChStructFrm" && structure) structure->MettreTva(t);
    else if (VientDe == "DefBestiauxFrm" && herds) herds->MettreTva(t);
    else tarvel::dialogs().message("LBTva oubli", "", tarvel::Dialogs::Buttons::Ok, tarvel::Dialogs::Icon::Warning);
}
