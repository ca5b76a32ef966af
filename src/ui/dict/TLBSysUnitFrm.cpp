#include "dict/TLBSysUnitFrm.h"
#include "output/TConversionFrm.h"

#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "dict/TDefItemFrm.h"
#include "dict/dictionary_checks.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "shell/window_services.h"

TLBSysUnitFrm::TLBSysUnitFrm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), CaptionedWindow(this) {
    setObjectName("LBSysUnitFrm");
    addCaptions("LBSysUnit");
    setWindowTitle(QString::fromUtf8("Systèmes d'Unité"));
    tarvel::qt::setHelpContext(this, 570);
    auto* layout = new QVBoxLayout(this);
    ColumnHeadings = tarvel::qt::fromQString(QString::fromUtf8("Atelier        Entreprise         Région")).text;
    // The headings and the lines share one fixed-pitch font, so that columns of
    // characters are columns on the screen.
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setFont(mono);
    layout->addWidget(Label1);
    LB = new QListWidget(this);
    LB->setObjectName("LB");
    LB->setFont(mono);
    layout->addWidget(LB);
    connect(LB, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* e) { LBDblClick(LB->row(e)); });
}

void TLBSysUnitFrm::showEvent(QShowEvent* event) {
    FormActivate();
    QWidget::showEvent(event);
}

void TLBSysUnitFrm::FormActivate() {
    const tarvel::dict::UnitPickerColumns columns = tarvel::dict::unitPickerColumns(ColumnHeadings);
    Label1->setText(tarvel::qt::toQString(tarvel::dict::unitPickerHeading(columns)));
    LB->clear();
    for (CL_SystemeUnite* s : V_SystemeUnite) {
        auto* e = new QListWidgetItem(
            tarvel::qt::toQString(tarvel::dict::unitSystemPickerLine(s->UUt, s->UTrans, s->UGlobal, columns)), LB);
        e->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(s)));
    }
    new QListWidgetItem("[...]", LB);
    alignHeadings();
}

void TLBSysUnitFrm::alignHeadings() {
    const QRect first = LB->visualItemRect(LB->item(0));
    const int textMargin = LB->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, LB) + 1;
    Label1->setIndent(LB->geometry().left() - Label1->geometry().left() + LB->viewport()->geometry().left() +
                      first.left() + textMargin);
}

void TLBSysUnitFrm::openFor(const std::string& caller) {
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
        tarvel::ui::services().openManager(tarvel::ui::Manager::SysUnite);
        return;
    }
    auto* s = static_cast<CL_SystemeUnite*>(v.value<void*>());
    if (VientDe == "LBConversion") {
        // A new conversion takes one system: the picker closes.
        hide();
        if (TLBConversionFrm* list = conversionList.get()) list->NouvelleConversion(s);
        return;
    }
    // The picker stays open so that several rows can receive a system.
    TDefProduitFrm* products = productGrid.get();
    TDefVariableFrm* variables = variableGrid.get();
    if (VientDe == "DefProduitFrm" && products) products->MettreUnite(s);
    else if (VientDe == "DefVariableFrm" && variables) variables->MettreUnite(s);
}
