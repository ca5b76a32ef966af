#include "dict/TLBSysUnitFrm.h"
#include "forms/editor_services.h"
#include "output/TConversionFrm.h"

#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "dict/TDefItemFrm.h"
#include "dict/dictionary_checks.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "model/held_records.h"
#include "qt/qt_text.h"

TLBSysUnitFrm::TLBSysUnitFrm(QWidget* parent) : DictionaryPicker(parent, tarvel::ui::Manager::SysUnite) {
    setUpWindow("LBSysUnitFrm", "LBSysUnit", QString::fromUtf8("Systèmes d'Unité"), 570);
    ColumnHeadings = tarvel::qt::fromQString(QString::fromUtf8("Atelier        Entreprise         Région")).text;
    // The headings and the lines share one fixed-pitch font, so that columns of
    // characters are columns on the screen.
    QFont mono("Monospace");
    mono.setStyleHint(QFont::TypeWriter);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setFont(mono);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, Label1);
    LB->setFont(mono);
}

void TLBSysUnitFrm::FormActivate() {
    const tarvel::dict::UnitPickerColumns columns = tarvel::dict::unitPickerColumns(ColumnHeadings);
    Label1->setText(tarvel::qt::toQString(tarvel::dict::unitPickerHeading(columns)));
    LB->clear();
    for (CL_SystemeUnite* s : V_SystemeUnite)
        addEntry(tarvel::qt::toQString(tarvel::dict::unitSystemPickerLine(s->UUt, s->UTrans, s->UGlobal, columns)), s);
    addManagerEntry();
    alignHeadings();
}

void TLBSysUnitFrm::TexteCaption(CL_Trad& trad) {
    DictionaryPicker::TexteCaption(trad);
    if (const std::string headings = caption("LC_Label1"); !headings.empty()) ColumnHeadings = headings;
    if (isVisible()) FormActivate();
}

void TLBSysUnitFrm::alignHeadings() {
    const QRect first = LB->visualItemRect(LB->item(0));
    const int textMargin = LB->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, LB) + 1;
    Label1->setIndent(LB->geometry().left() - Label1->geometry().left() + LB->viewport()->geometry().left() +
                      first.left() + textMargin);
}

bool TLBSysUnitFrm::handOver(void* system, tarvel::model::RecordId id) {
    auto* s =
        tarvel::model::foundAgain(tarvel::ui::programEditorServices().data, static_cast<CL_SystemeUnite*>(system), id);
    if (!s) return false;
    if (VientDe == "LBConversion") {
        // A new conversion takes one system: the picker closes.
        hide();
        if (TLBConversionFrm* list = conversionList.get()) list->NouvelleConversion(s);
        return true;
    }
    // The picker stays open so that several rows can receive a system.
    TDefProduitFrm* products = productGrid.get();
    TDefVariableFrm* variables = variableGrid.get();
    if (VientDe == "DefProduitFrm" && products) products->MettreUnite(s);
    else if (VientDe == "DefVariableFrm" && variables) variables->MettreUnite(s);
    return true;
}
