#include "dict/TLBSysUnitFrm.h"
#include "output/TConversionFrm.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "dict/TDefItemFrm.h"
#include "dict/TSysUniteFrm.h"
#include "dict/dictionary_checks.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "shell/DashboardWindow.h"

TLBSysUnitFrm* LBSysUnitFrm = nullptr;

TLBSysUnitFrm::TLBSysUnitFrm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("LBSysUnitFrm");
    setWindowTitle(QString::fromUtf8("Systèmes d'Unité"));
    tarvel::qt::setHelpContext(this, 570);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QString::fromUtf8("Atelier        Entreprise         Région"), this);
    label->setObjectName("Label1");
    layout->addWidget(label);
    LB = new QListWidget(this);
    LB->setObjectName("LB");
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    LB->setFont(mono);
    layout->addWidget(LB);
    connect(LB, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* e) { LBDblClick(LB->row(e)); });
}

void TLBSysUnitFrm::showEvent(QShowEvent* event) {
    FormActivate();
    QWidget::showEvent(event);
}

void TLBSysUnitFrm::FormActivate() {
    LB->clear();
    for (CL_SystemeUnite* s : V_SystemeUnite) {
        auto* e = new QListWidgetItem(
            tarvel::qt::toQString(tarvel::dict::unitSystemPickerLine(s->UUt, s->UTrans, s->UGlobal)), LB);
        e->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(s)));
    }
    new QListWidgetItem("[...]", LB);
}

void TLBSysUnitFrm::ouvrirPour(const std::string& caller) {
    VientDe = caller;
    show();
    raise();
    FormActivate();
}

void TLBSysUnitFrm::LBDblClick(int entry) {
    QListWidgetItem* e = LB->item(entry);
    if (!e) return;
    QVariant v = e->data(Qt::UserRole);
    if (!v.isValid()) {
        hide();
        if (SysUniteFrm) SysUniteFrm->openFrom({});
        return;
    }
    auto* s = static_cast<CL_SystemeUnite*>(v.value<void*>());
    if (VientDe == "LBConversion") {
        // A new conversion takes one system: the picker closes.
        hide();
        if (LBConversionFrm) LBConversionFrm->NouvelleConversion(s);
        return;
    }
    // The picker stays open so that several rows can receive a system.
    if (VientDe == "DefProduitFrm" && DefProduitFrm) DefProduitFrm->MettreUnite(s);
    else if (VientDe == "DefVariableFrm" && DefVariableFrm) DefVariableFrm->MettreUnite(s);
}
