#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/CL_Vecteur.h"
#include "model/OwnedList.h"
#include "model/element_dictionary.h"
#include "model/result_mode.h"

struct CL_SystemeUnite;
struct CL_Tva;
struct CL_Categorie;
struct CL_Item;
struct CL_Bestiaux;
struct CL_Espece;
struct CL_Atelier;
struct CL_Calendrier;
struct CL_Conversion;
struct CL_Repart;
struct CL_EtatSortie;
struct CL_Indicateur;
struct CL_Tendance;
struct CL_AgriDefSim;
struct CL_Agriculteur;
struct CL_Ensemble;
struct CL_Poste;
struct CL_Elt;
struct CL_Frequence;
struct ProcedureCatalogue;
class CL_ES;
namespace tarvel::model {
class DataFollower;
}
namespace tarvel::calc {
class LateReferenceAnswers;
}
class CL_Compil;

// Every program-wide vector that owns its elements, in the order they are emptied.
#define TARVEL_OWNING_VECTORS(X)                                                          \
    X(CL_Ensemble, V_Ensemble)                                                            \
    X(CL_Agriculteur, V_Agriculteur)                                                      \
    X(CL_Elt, V_Elt)                                                                      \
    X(CL_SystemeUnite, V_SystemeUnite)                                                    \
    X(CL_Tva, V_Tva)                                                                      \
    X(CL_Categorie, V_CatProduit)                                                         \
    X(CL_Item, V_Produit)                                                                 \
    X(CL_Categorie, V_CatCharge)                                                          \
    X(CL_Item, V_Charge)                                                                  \
    X(CL_Categorie, V_CatExternalite)                                                     \
    X(CL_Item, V_Externalite)                                                             \
    X(CL_Categorie, V_CatBestiaux)                                                        \
    X(CL_Bestiaux, V_Bestiaux)                                                            \
    X(CL_Categorie, V_CatCulture)                                                         \
    X(CL_Categorie, V_CatAnimaux)                                                         \
    X(CL_Categorie, V_CatVivrier)                                                         \
    X(CL_Categorie, V_CatChStruct)                                                        \
    X(CL_Categorie, V_CatRecDiv)                                                          \
    X(CL_Categorie, V_CatDepDiv)                                                          \
    X(CL_Categorie, V_CatRecFam)                                                          \
    X(CL_Categorie, V_CatDepFam)                                                          \
    X(CL_Espece, V_Espece)                                                                \
    X(CL_Atelier, V_Culture)                                                              \
    X(CL_Atelier, V_Animaux)                                                              \
    X(CL_Atelier, V_Perenne)                                                              \
    X(CL_Atelier, V_Vivrier)                                                              \
    X(CL_Item, V_Chstruct)                                                                \
    X(CL_Item, V_Recdiv)                                                                  \
    X(CL_Item, V_DepDiv)                                                                  \
    X(CL_Item, V_RecFam)                                                                  \
    X(CL_Item, V_DepFam)                                                                  \
    X(CL_Categorie, V_CatTypeZone)                                                        \
    X(CL_Item, V_TypeZone)                                                                \
    X(CL_Categorie, V_CatEtatSortie)                                                      \
    X(CL_EtatSortie, V_EtatSortie)                                                        \
    X(CL_Categorie, V_CatSerieComp)                                                       \
    X(CL_EtatSortie, V_SerieComp)                                                         \
    X(CL_Categorie, V_CatIndic)                                                           \
    X(CL_Indicateur, V_Indicateur)                                                        \
    X(CL_Categorie, V_CatVar)                                                             \
    X(CL_Item, V_Variable)                                                                \
    X(CL_Categorie, V_CatDico)                                                            \
    X(CL_Item, V_Dico)                                                                    \
    X(CL_Tendance, V_TendPrixProd)                                                        \
    X(CL_Tendance, V_TendPrixCharge)                                                      \
    X(CL_Tendance, V_ScenPrixProd)                                                        \
    X(CL_Tendance, V_ScenPrixCharge)                                                      \
    X(CL_Tendance, V_TendQProd)                                                           \
    X(CL_Tendance, V_TendQCharge)                                                         \
    X(CL_Tendance, V_ScenQProd)                                                           \
    X(CL_Tendance, V_ScenQCharge)                                                         \
    X(CL_Tendance, V_TendQExt)                                                            \
    X(CL_Tendance, V_ScenQExt)                                                            \
    X(CL_Tendance, V_TendVar)                                                             \
    X(CL_Tendance, V_ScenVar)                                                             \
    X(CL_Calendrier, V_Calendrier)                                                        \
    X(CL_Conversion, V_Conversion)                                                        \
    X(CL_Categorie, V_CatRepart)                                                          \
    X(CL_Repart, V_Repart)                                                                \
    X(CL_Poste, V_Poste)

namespace tarvel::model {

// The kinds of record others may hold whose removals the data set announces, each
// removed by the one routine of its kind.
enum class RecordKind {
    // A farm with what goes with it (farm/farm_list.h), or a farm rebuilt in place: a
    // set's total farm computed again, a synthetic farm made again (sets/set_results.h);
    // or the farm form's copy of a farm that another window was shown (farm/farm_draft.h).
    Farm,
    Set,
    SetLine,
    PopulationType,  // population scenarios and their farm types
    VariationSet,
    Definition,      // a farm's simulation definition
    // The dictionary (model/dictionary_removals.h).
    Item,
    Category,
    Activity,
    Calendar,
    Indicator,
    OutputState,
    Procedure,
    UnitSystem,      // a currency and its units
    VatRate,
    Species,
    HerdKind,
    Conversion,
    DistributionKey,
};
inline constexpr int kRecordKinds = static_cast<int>(RecordKind::DistributionKey) + 1;
// Whether records of the kind belong to the dictionary (all those after Definition).
inline constexpr bool isDictionaryKind(RecordKind kind) { return kind > RecordKind::Definition; }

// The kinds of record a calculation reads whose stores the data set counts, each
// stored by the one routine of its kind, which announces it: what a calculation kept
// from the last one (the element dictionary, the late-reference answers, the
// compiler's index) serves while the stores, removals and generation it read are
// those it was made with.
enum class StoreKind {
    // An item, a category, an activity, a species, a herd kind, the nature codes' names.
    DictionaryRecord,
    Formula,   // a farm's formula lines
    Indicator,
    SalesPlan,
    Stock,     // a farm's initial stocks and its stock policies
    Calendar,
};
inline constexpr int kStoreKinds = static_cast<int>(StoreKind::Calendar) + 1;
// Whether records of the kind belong to one farm (its formulas, sales plan, stocks):
// their store is counted for that farm.
inline constexpr bool isFarmKind(StoreKind kind) {
    return kind == StoreKind::Formula || kind == StoreKind::SalesPlan || kind == StoreKind::Stock;
}

}  // namespace tarvel::model

// A classification kind of the program's keys list, by number: ticked or not.
struct ClassificationKeyEntry {
    int kind = 0;
    bool ticked = false;
    bool operator==(const ClassificationKeyEntry&) const = default;
};

// Texts and choices of a data file that belong to no model record. They live
// here, not in windows, so that emptying the data empties them too and a new or
// next file never inherits the previous file's texts.
struct DocumentTexts {
    std::string Notes;         // general notes of the data set
    std::string NotesSysUnite; // notes of the unit systems
    std::string NotesEspece;   // notes of the perennial species
    std::string NotesAgri;     // notes of the farm list
    std::string TexteFichier;  // the file's text
    // Numbers of the classification kinds chosen for sorting farms.
    std::vector<int> ChosenClassificationKinds;
    // The keys list of the farm sorting: every classification kind, in order of
    // significance, ticked or not. Its ticked kinds in list order are always
    // ChosenClassificationKinds; setClassificationKeys keeps the two in step.
    std::vector<ClassificationKeyEntry> ClassificationKeys;
    // Numbers (in V_Elt) of the elements chosen for Monte Carlo simulation.
    std::vector<int> SimulatedElements;
    OwnedList<CL_Frequence> Frequences;

    void clear();
    // The keys list replaced; ChosenClassificationKinds follows its ticks.
    void setClassificationKeys(std::vector<ClassificationKeyEntry> keys);
};

// The whole data of the program: the program-wide vectors, the current objects
// and the document texts. One instance lives for the run; the V_ names and the
// current-object names below are references into it.
struct DataSet {
#define TARVEL_DECLARE_VECTOR(T, N) CL_Vecteur<T> N;
    TARVEL_OWNING_VECTORS(TARVEL_DECLARE_VECTOR)
#undef TARVEL_DECLARE_VECTOR

    // The simulation definitions of the farms, as read; the farms own them,
    // so this vector is emptied with vide, never purged.
    CL_Vecteur<CL_AgriDefSim> V_AgriDefSim;

    CL_Agriculteur* AgriEnCours = nullptr;
    CL_Ensemble* EnsembleEnCours = nullptr;
    CL_SystemeUnite* SysMonnaie = nullptr;
    CL_Tva* TvaDefaut = nullptr;
    CL_Tva* TvaImmo = nullptr;
    CL_Conversion* ConversionEnCours = nullptr;
    // The stored code of a tarvel::model::ResultMode.
    int ModeResultat = tarvel::model::resultModeCode(tarvel::model::ResultMode::SingleFarm);
    // Opening month of the current farm's accounting year.
    int MDebEnCours = 1;

    DocumentTexts Document;

    // Counts the times elements went wholesale (a file emptied or read, a purge
    // of unused data): a window whose rows point into the data loaded before
    // must load them again rather than keep them.
    unsigned long Generation = 0;
    // Counts the removals of single records that windows may hold (a farm with what
    // goes with it or rebuilt in place, a set, set lines, population scenarios and
    // types, a variation set, a simulation definition, a record of the dictionary),
    // each made by the one routine of its kind, which announces it: a window or editor
    // that holds records finds them again by their identity, or lets go, before it
    // uses them (model/held_records.h).
    unsigned long Removals = 0;
    // Of those, the removals of dictionary records (isDictionaryKind): what a reader
    // that depends on the dictionary alone compares.
    unsigned long DictionaryRemovals = 0;

    // A removal of records of that kind, made by the routine of the kind: counted in
    // Removals, in DictionaryRemovals for the dictionary's kinds, and by kind.
    void announceRemoval(tarvel::model::RecordKind kind);
    // The removals of one kind announced since the data set was made.
    unsigned long removalsOf(tarvel::model::RecordKind kind) const {
        return removalsByKind_[static_cast<int>(kind)];
    }

    // The follow steps of the windows and editors on this data set (model/data_follow.h),
    // in the order they came; each enters the list when made and leaves it when gone.
    const std::vector<tarvel::model::DataFollower*>& followers() const { return followers_; }
    void enterFollower(tarvel::model::DataFollower* follower);
    void leaveFollower(tarvel::model::DataFollower* follower);
    // The copies of farms the farm form edits until they are stored (farm/farm_draft.h),
    // each entering when made and leaving when gone: what they name stays in use, as
    // what the farms name does, so that nothing is removed from under a store to come.
    // Data replaced or emptied empty the list: the copies name records gone.
    const std::vector<const CL_Agriculteur*>& farmCopies() const { return farmCopies_; }
    void enterFarmCopy(const CL_Agriculteur* copy) { farmCopies_.push_back(copy); }
    void leaveFarmCopy(const CL_Agriculteur* copy) { std::erase(farmCopies_, copy); }
    // The holders the followers of this data set made and keep (a window holds records
    // only through them): each follower of the list counts its own, so a check can see
    // that none stands outside the list.
    void holdersMade(long count) { holders_ += count; }
    long holders() const { return holders_; }
    // Who is told of each removal as it is announced (the form framework: it runs the
    // follow steps once the command that removed is over). Gives the observer's id.
    int observeRemovals(std::function<void(tarvel::model::RecordKind)> observer);
    void stopObservingRemovals(int id);
    // Commands under way that let other work run (model::CommandUnderWay): while one
    // is, no follower answers. Who waits is told when the last one ends.
    int commandsUnderWay() const { return commandsUnderWay_; }
    void beginCommand() { ++commandsUnderWay_; }
    void endCommand();
    int observeCommandsOver(std::function<void()> observer);
    void stopObservingCommandsOver(int id);

    // The element dictionary (V_Elt) made from the records above.
    tarvel::model::ElementDictionary Dictionary;

    // A store of records of that kind, made by the routine that stores the kind. A
    // store of a farm's kind said so stands for a store of every farm's records.
    void announceStore(tarvel::model::StoreKind kind);
    // A store of one farm's records of a farm's kind, counted for that farm too
    // (CL_Agriculteur::Stores): what was kept of the other farms stays.
    void announceFarmStore(CL_Agriculteur& farm, tarvel::model::StoreKind kind);
    // The stores of one kind announced since the data set was made, each farm's included.
    unsigned long storesOf(tarvel::model::StoreKind kind) const {
        return storesByKind_[static_cast<int>(kind)];
    }
    // The stores of farms' kinds announced for every farm at once.
    unsigned long everyFarmStores() const { return everyFarmStores_; }

    // The data-file object and the formula compiler, evaluator and printer. Their own
    // layers (datafile/, calc/) create them and attach them, so the records never
    // include those layers; the data set keeps them alive and resets them with its data.
    CL_ES* Es = nullptr;
    CL_Compil* Compilateur = nullptr;
    // What the late-reference check of each farm told, kept by the calculation layer
    // while what it read stands still (calc/late_reference_answers.h).
    tarvel::calc::LateReferenceAnswers* LateAnswers = nullptr;
    // The procedures catalogue, read from a file of its own: it outlasts the data
    // of every file (procedureCatalogue in model/CL_Procedure.h makes it).
    ProcedureCatalogue* Procedures = nullptr;

    // The zeros the calculation binds the elements to that the farm has nothing for:
    // eleven, as a balance-sheet element is read at its eleven dates.
    float ZeroValues[11] = {};

    DataSet();
    ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    // Back to the state of a program just started: every vector emptied (elements
    // deleted), no current object, no document text, the data-file object cleared,
    // and the two fixed externality categories in place.
    void reset();

    // Keeps a part owned by a layer above the records alive as long as the data set;
    // reset runs with every reset of the data set.
    void attach(std::shared_ptr<void> part, std::function<void()> reset);

    // Makes a part T(*this), kept and named in `slot`, which its own `reset` resets
    // with the data set. Gives the slot.
    template <class T>
    T*& attachPart(T* DataSet::*slot, void (T::*reset)()) {
        auto part = std::make_shared<T>(*this);
        this->*slot = part.get();
        attach(part, [object = part.get(), reset] { (object->*reset)(); });
        return this->*slot;
    }

    // Empties the data of a file: every vector but the nature codes, the current
    // objects and the document texts; the fixed externality categories stay.
    void purgeData();

    // Exchanges the data of two data sets: every vector (the nature codes included),
    // the current objects, the result mode, the opening month and the document texts.
    // Nothing is copied or deleted: each record stays where it is, in the other set.
    // Each set keeps its attached parts (data-file object, compiler) and its zero
    // values, and both count a new generation, so that a window holding records of
    // either lets go of them. The program's names keep naming the program's set.
    void exchangeData(DataSet& other) noexcept;

private:
    struct AttachedPart {
        std::shared_ptr<void> part;
        std::function<void()> reset;
    };
    std::vector<AttachedPart> attached_;
    unsigned long removalsByKind_[tarvel::model::kRecordKinds] = {};
    std::vector<tarvel::model::DataFollower*> followers_;
    std::vector<const CL_Agriculteur*> farmCopies_;
    long holders_ = 0;
    std::vector<std::pair<int, std::function<void(tarvel::model::RecordKind)>>> removalObservers_;
    int nextObserver_ = 1;
    int commandsUnderWay_ = 0;
    std::vector<std::pair<int, std::function<void()>>> commandsOverObservers_;
    unsigned long storesByKind_[tarvel::model::kStoreKinds] = {};
    unsigned long everyFarmStores_ = 0;

    void purgeAll(bool keepPostes);
    void installFixedCategories();
};

// The program's data set, which the program-wide names below name parts of. The
// core's functions never reach it: each works on the data set it is given (during
// an import two data sets live, and vectors are lent between them). Only those
// names, the program's entry points (its calculation context, its set
// calculation) and the layers above the core name it.
DataSet& programDataSet();

#define TARVEL_DECLARE_GLOBAL(T, N) extern CL_Vecteur<T>& N;
TARVEL_OWNING_VECTORS(TARVEL_DECLARE_GLOBAL)
#undef TARVEL_DECLARE_GLOBAL
extern CL_Vecteur<CL_AgriDefSim>& V_AgriDefSim;

extern CL_Agriculteur*& AgriEnCours;
extern CL_Ensemble*& EnsembleEnCours;
extern CL_SystemeUnite*& SysMonnaie;
extern CL_Tva*& TvaDefaut;
extern CL_Tva*& TvaImmo;
extern CL_Conversion*& ConversionEnCours;
extern int& ModeResultat;
extern int& MDebEnCours;
extern CL_Compil*& Compil;

// The item vector of a nature code (0 products, 1 charges, 3 and 4 externalities,
// 5 and 6 miscellaneous, 9 structure charges, 10 and 11 family) in the data set
// given; null for any other code.
CL_Vecteur<CL_Item>* itemsOfNature(DataSet& data, int nature);

// Numbers of the two fixed externality categories.
inline constexpr int kCatExternalitePositive = 3;
inline constexpr int kCatExternaliteNegative = 4;

// The keys list rebuilt from the stored ticks (ChosenClassificationKinds): those
// kinds ticked, in their stored order, then every other kind of V_CatTypeZone
// unticked, in vector order. Numbers of kinds that are gone are dropped.
void rebuildClassificationKeys(DataSet& d);
