#include "farm/farm_draft.h"

#include <type_traits>

#include "farm/farm_record_lists.h"
#include "model/CL_EnCours.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Occc.h"
#include "model/CL_Plact.h"
#include "model/CL_PolStock.h"
#include "model/CL_Sub.h"

namespace tarvel::farm {

namespace {

// Every section of the farm grid that stands for one of the farm's lists.
constexpr int kLastSection = section::PastValues;

// The copy constructors make records for another farm: a new number or no name, no
// marks. A record of the copy stands for the farm's own until it is put back.
template <class T>
void keepWhatTheFarmHas(T& copy, const T& farmRecord) {
    copy.No = farmRecord.No;
    copy.Nom = farmRecord.Nom;
    copy.Supprimable = farmRecord.Supprimable;
    copy.Flag = farmRecord.Flag;
    if constexpr (std::is_same_v<T, CL_Formule>) {
        copy.Present = farmRecord.Present;
        copy.Calcule = farmRecord.Calcule;
    }
    if constexpr (std::is_same_v<T, CL_PolStock>) copy.NoItem = farmRecord.NoItem;
}

// Calls f with the copy's list of each section and the farm's list of the same.
template <class F>
void eachSectionList(CL_Agriculteur& copy, CL_Agriculteur& farm, F&& f) {
    for (int s = 0; s <= kLastSection; ++s)
        withSectionList(copy, s, [&](auto& copyList) {
            withSectionList(farm, s, [&](auto& farmList) {
                if constexpr (std::is_same_v<decltype(copyList), decltype(farmList)>) f(copyList, farmList);
            });
        });
}

}  // namespace

FarmDraft::FarmDraft(const CL_Agriculteur& farm, DataSet& data)
    : data_(data), copy_(std::make_unique<CL_Agriculteur>(farm)) {
    data_.enterFarmCopy(copy_.get());
    // The farm is only read: the lists are walked side by side.
    auto& source = const_cast<CL_Agriculteur&>(farm);
    eachSectionList(*copy_, source, [this](auto& copyList, auto& farmList) {
        copyList.NoX = farmList.NoX;
        for (int i = 0; i < copyList.Nbelt && i < farmList.Nbelt; ++i) {
            auto* copied = copyList[i];
            const auto* original = farmList[i];
            if (!copied || !original) continue;
            keepWhatTheFarmHas(*copied, *original);
            originOf_.emplace(copied->Id.value(), original->Id.value());
        }
    });
}

FarmDraft::~FarmDraft() {
    data_.leaveFarmCopy(copy_.get());
    if (lent_) data_.announceRemoval(model::RecordKind::Farm);
}

bool FarmDraft::putSection(CL_Agriculteur& farm, int s) {
    const std::optional<model::StoreKind> kind = storeKindOfSection(s);
    if (s == section::PastValues) {
        // Past values are read back through the dictionary into the farm's own records.
        data_.announceFarmStore(farm, *kind);
        return true;
    }
    const bool known = withSectionList(*copy_, s, [&](auto& copyList) {
        withSectionList(farm, s, [&](auto& farmList) {
            if constexpr (std::is_same_v<decltype(copyList), decltype(farmList)>) {
                std::unordered_map<model::RecordId, std::remove_reference_t<decltype(*farmList[0])>*> farmRecords;
                for (auto* r : farmList)
                    if (r) farmRecords.emplace(r->Id.value(), r);
                for (auto* r : copyList) {
                    if (!r) continue;
                    const auto origin = originOf_.find(r->Id.value());
                    if (origin == originOf_.end()) continue;
                    const auto there = farmRecords.find(origin->second);
                    if (there != farmRecords.end()) r->Id.exchange(there->second->Id);
                }
                copyList.swap(farmList);
            }
        });
    });
    if (!known) return false;
    if (kind) data_.announceFarmStore(farm, *kind);
    return true;
}

}  // namespace tarvel::farm
