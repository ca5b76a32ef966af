#include "model/DataSet.h"

#include <utility>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Conversion.h"
#include "model/CL_Elt.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Espece.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Frequence.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_Poste.h"
#include "model/CL_Repart.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/CL_Tva.h"

void DocumentTexts::clear() {
    Notes.clear();
    NotesSysUnite.clear();
    NotesEspece.clear();
    NotesAgri.clear();
    TexteFichier.clear();
    ChosenClassificationKinds.clear();
    ClassificationKeys.clear();
    SimulatedElements.clear();
    Frequences.clear();
}

void DocumentTexts::setClassificationKeys(std::vector<ClassificationKeyEntry> keys) {
    ClassificationKeys = std::move(keys);
    ChosenClassificationKinds.clear();
    for (const ClassificationKeyEntry& key : ClassificationKeys)
        if (key.ticked) ChosenClassificationKinds.push_back(key.kind);
}

DataSet::DataSet() { installFixedCategories(); }

DataSet::~DataSet() {
    purgeAll(false);
    attached_.clear();
}

void DataSet::attach(std::shared_ptr<void> part, std::function<void()> reset) {
    attached_.push_back({std::move(part), std::move(reset)});
}

void DataSet::announceRemoval(tarvel::model::RecordKind kind) {
    ++Removals;
    if (tarvel::model::isDictionaryKind(kind)) ++DictionaryRemovals;
    ++removalsByKind_[static_cast<int>(kind)];
    // An observer may go while told.
    const auto observers = removalObservers_;
    for (const auto& [id, observer] : observers) observer(kind);
}

void DataSet::announceStore(tarvel::model::StoreKind kind) {
    ++storesByKind_[static_cast<int>(kind)];
    if (tarvel::model::isFarmKind(kind)) ++everyFarmStores_;
}

void DataSet::announceFarmStore(CL_Agriculteur& farm, tarvel::model::StoreKind kind) {
    ++storesByKind_[static_cast<int>(kind)];
    ++farm.Stores;
}

void DataSet::enterFollower(tarvel::model::DataFollower* follower) { followers_.push_back(follower); }

void DataSet::leaveFollower(tarvel::model::DataFollower* follower) { std::erase(followers_, follower); }

int DataSet::observeRemovals(std::function<void(tarvel::model::RecordKind)> observer) {
    removalObservers_.emplace_back(nextObserver_, std::move(observer));
    return nextObserver_++;
}

void DataSet::stopObservingRemovals(int id) {
    std::erase_if(removalObservers_, [id](const auto& o) { return o.first == id; });
}

void DataSet::endCommand() {
    if (commandsUnderWay_ == 0 || --commandsUnderWay_ > 0) return;
    // An observer may go while told.
    const auto observers = commandsOverObservers_;
    for (const auto& [id, observer] : observers) observer();
}

int DataSet::observeCommandsOver(std::function<void()> observer) {
    commandsOverObservers_.emplace_back(nextObserver_, std::move(observer));
    return nextObserver_++;
}

void DataSet::stopObservingCommandsOver(int id) {
    std::erase_if(commandsOverObservers_, [id](const auto& o) { return o.first == id; });
}

void DataSet::purgeAll(bool keepPostes) {
    ++Generation;
    // The copies name records that go: nothing is kept for them (their form lets them go).
    farmCopies_.clear();
    // The farms own their simulation definitions: this vector only forgets them.
    V_AgriDefSim.vide();
#define TARVEL_PURGE_VECTOR(T, N) \
    if (!keepPostes || &N != static_cast<void*>(&V_Poste)) N.purge();
    TARVEL_OWNING_VECTORS(TARVEL_PURGE_VECTOR)
#undef TARVEL_PURGE_VECTOR
    AgriEnCours = nullptr;
    EnsembleEnCours = nullptr;
    SysMonnaie = nullptr;
    TvaDefaut = nullptr;
    TvaImmo = nullptr;
    ConversionEnCours = nullptr;
    ModeResultat = tarvel::model::resultModeCode(tarvel::model::ResultMode::SingleFarm);
    MDebEnCours = 1;
    Document.clear();
}

void DataSet::purgeData() {
    // The nature codes depend on the language, not on the file: they stay.
    purgeAll(true);
    installFixedCategories();
}

void DataSet::exchangeData(DataSet& other) noexcept {
#define TARVEL_SWAP_VECTOR(T, N) N.swap(other.N);
    TARVEL_OWNING_VECTORS(TARVEL_SWAP_VECTOR)
#undef TARVEL_SWAP_VECTOR
    V_AgriDefSim.swap(other.V_AgriDefSim);
    std::swap(AgriEnCours, other.AgriEnCours);
    std::swap(EnsembleEnCours, other.EnsembleEnCours);
    std::swap(SysMonnaie, other.SysMonnaie);
    std::swap(TvaDefaut, other.TvaDefaut);
    std::swap(TvaImmo, other.TvaImmo);
    std::swap(ConversionEnCours, other.ConversionEnCours);
    std::swap(ModeResultat, other.ModeResultat);
    std::swap(MDebEnCours, other.MDebEnCours);
    std::swap(Document, other.Document);
    // The copies name the records that went to the other set: neither keeps them in use.
    farmCopies_.clear();
    other.farmCopies_.clear();
    ++Generation;
    ++other.Generation;
}

void DataSet::installFixedCategories() {
    // Negative first, then positive, as the externality lists show them.
    V_CatExternalite.ins(new CL_Categorie("Négative", kCatExternaliteNegative));
    V_CatExternalite.ins(new CL_Categorie("Positive", kCatExternalitePositive));
}

void DataSet::reset() {
    purgeAll(false);
    for (AttachedPart& a : attached_) a.reset();
    installFixedCategories();
}

CL_Vecteur<CL_Item>* itemsOfNature(DataSet& data, int nature) {
    switch (nature) {
        case 0: return &data.V_Produit;
        case 1: return &data.V_Charge;
        case 3:
        case 4: return &data.V_Externalite;
        case 5: return &data.V_Recdiv;
        case 6: return &data.V_DepDiv;
        case 9: return &data.V_Chstruct;
        case 10: return &data.V_RecFam;
        case 11: return &data.V_DepFam;
        default: return nullptr;
    }
}

#if defined(__SANITIZE_ADDRESS__)
#define TARVEL_FREE_AT_EXIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVEL_FREE_AT_EXIT 1
#endif
#endif

DataSet& programDataSet() {
#ifdef TARVEL_FREE_AT_EXIT
    // Freed at exit, record by record, so that the leak check sees every record
    // still held then.
    static DataSet data;
    return data;
#else
    // Kept until the process ends: deleting a large file's records one by one at
    // exit would only delay the end, the system takes their memory back whole.
    // Nothing of a record's end is seen outside the process.
    static DataSet* data = new DataSet;
    return *data;
#endif
}

#define TARVEL_DEFINE_GLOBAL(T, N) CL_Vecteur<T>& N = programDataSet().N;
TARVEL_OWNING_VECTORS(TARVEL_DEFINE_GLOBAL)
#undef TARVEL_DEFINE_GLOBAL
CL_Vecteur<CL_AgriDefSim>& V_AgriDefSim = programDataSet().V_AgriDefSim;

CL_Agriculteur*& AgriEnCours = programDataSet().AgriEnCours;
CL_Ensemble*& EnsembleEnCours = programDataSet().EnsembleEnCours;
CL_SystemeUnite*& SysMonnaie = programDataSet().SysMonnaie;
CL_Tva*& TvaDefaut = programDataSet().TvaDefaut;
CL_Tva*& TvaImmo = programDataSet().TvaImmo;
CL_Conversion*& ConversionEnCours = programDataSet().ConversionEnCours;
int& ModeResultat = programDataSet().ModeResultat;
int& MDebEnCours = programDataSet().MDebEnCours;

void rebuildClassificationKeys(DataSet& d) {
    std::vector<ClassificationKeyEntry> keys;
    auto listed = [&keys](int no) {
        for (const ClassificationKeyEntry& k : keys)
            if (k.kind == no) return true;
        return false;
    };
    for (int no : d.Document.ChosenClassificationKinds)
        if (d.V_CatTypeZone.trouve(no) && !listed(no)) keys.push_back({no, true});
    for (const CL_Categorie* kind : d.V_CatTypeZone)
        if (kind && !listed(kind->No)) keys.push_back({kind->No, false});
    d.Document.setClassificationKeys(std::move(keys));
}
