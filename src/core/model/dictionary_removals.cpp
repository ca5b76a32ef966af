#include "model/dictionary_removals.h"

#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Conversion.h"
#include "model/CL_Espece.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_Procedure.h"
#include "model/CL_Repart.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"

namespace tarvel::model {

bool removeItem(DataSet& data, CL_Vecteur<CL_Item>& items, CL_Item* item) {
    return removeDictionaryRecord(data, items, item, RecordKind::Item);
}
bool removeCategory(DataSet& data, CL_Vecteur<CL_Categorie>& categories, CL_Categorie* category) {
    return removeDictionaryRecord(data, categories, category, RecordKind::Category);
}
bool removeActivity(DataSet& data, CL_Vecteur<CL_Atelier>& activities, CL_Atelier* activity) {
    return removeDictionaryRecord(data, activities, activity, RecordKind::Activity);
}
bool removeCalendar(DataSet& data, CL_Calendrier* calendar) {
    return removeDictionaryRecord(data, data.V_Calendrier, calendar, RecordKind::Calendar);
}
bool removeIndicator(DataSet& data, CL_Indicateur* indicator) {
    return removeDictionaryRecord(data, data.V_Indicateur, indicator, RecordKind::Indicator);
}
bool removeOutputState(DataSet& data, CL_Vecteur<CL_EtatSortie>& states, CL_EtatSortie* state) {
    return removeDictionaryRecord(data, states, state, RecordKind::OutputState);
}
bool removeProcedure(DataSet& data, CL_Vecteur<CL_Procedure>& procedures, CL_Procedure* procedure) {
    return removeDictionaryRecord(data, procedures, procedure, RecordKind::Procedure);
}
bool removeSpecies(DataSet& data, CL_Espece* species) {
    return removeDictionaryRecord(data, data.V_Espece, species, RecordKind::Species);
}
bool removeConversion(DataSet& data, CL_Conversion* conversion) {
    // The current conversion is the data set's own holder of one.
    if (conversion && data.ConversionEnCours == conversion && data.V_Conversion.indexOf(conversion) >= 0)
        data.ConversionEnCours = nullptr;
    return removeDictionaryRecord(data, data.V_Conversion, conversion, RecordKind::Conversion);
}
bool removeHerdKind(DataSet& data, CL_Vecteur<CL_Bestiaux>& kinds, CL_Bestiaux* kind) {
    return removeDictionaryRecord(data, kinds, kind, RecordKind::HerdKind);
}
bool removeDistributionKey(DataSet& data, CL_Vecteur<CL_Repart>& keys, CL_Repart* key) {
    return removeDictionaryRecord(data, keys, key, RecordKind::DistributionKey);
}
bool removeUnitSystem(DataSet& data, CL_SystemeUnite* system) {
    return removeDictionaryRecord(data, data.V_SystemeUnite, system, RecordKind::UnitSystem);
}
bool removeVatRate(DataSet& data, CL_Tva* rate) {
    return removeDictionaryRecord(data, data.V_Tva, rate, RecordKind::VatRate);
}

}  // namespace tarvel::model
