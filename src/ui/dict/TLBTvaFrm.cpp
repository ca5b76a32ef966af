#include "dict/TLBTvaFrm.h"

#include <QListWidget>

#include "common/dialogs.h"
#include "dict/TDefBestiauxFrm.h"
#include "dict/TDefItemFrm.h"
#include "forms/editor_services.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "model/held_records.h"
#include "qt/qt_text.h"

TLBTvaFrm::TLBTvaFrm(QWidget* parent) : DictionaryPicker(parent, tarvel::ui::Manager::Tva) {
    setUpWindow("LBTvaFrm", "LBTva", "TVA", 570);
}

void TLBTvaFrm::FormActivate() {
    LB->clear();
    for (CL_Tva* t : V_Tva) addEntry(tarvel::qt::toQString(t->Nom), t);
    addManagerEntry();
}

bool TLBTvaFrm::handOver(void* rate, tarvel::model::RecordId id) {
    auto* t = tarvel::model::foundAgain(tarvel::ui::programEditorServices().data, static_cast<CL_Tva*>(rate), id);
    if (!t) return false;
    TDefProduitFrm* products = productGrid.get();
    TDefChStructFrm* structure = structureGrid.get();
    TDefBestiauxFrm* herds = herdGrid.get();
    if (VientDe == "DefProduitFrm" && products) products->MettreTva(t);
    else if (VientDe == "DefChStructFrm" && structure) structure->MettreTva(t);
    else if (VientDe == "DefBestiauxFrm" && herds) herds->MettreTva(t);
    else tarvel::dialogs().message("LBTva oubli", "", tarvel::Dialogs::Buttons::Ok, tarvel::Dialogs::Icon::Warning);
    return true;
}
