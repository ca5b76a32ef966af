#include "farm/farm_sorting.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"

namespace tarvel::farm {

namespace {

using RankMap = std::unordered_map<const CL_Item*, int>;

RankMap ranksOf(const OrderGrid& grid) {
    RankMap ranks;
    for (const OrderColumn& column : grid)
        for (std::size_t row = 0; row < column.values.size(); ++row)
            if (column.values[row]) ranks.emplace(column.values[row], static_cast<int>(row) + 1);
    return ranks;
}

std::vector<int> ranksWith(const CL_Agriculteur& farm, const ClassificationKeys& keys, const RankMap& ranks) {
    std::vector<int> out;
    out.reserve(keys.size());
    for (const ClassificationKey& key : keys) {
        const CL_Item* value = nullptr;
        for (const CL_Item* v : farm.LstCritere)
            if (v && key.kind && v->Categorie == key.kind) value = v;
        int rank = kMissingRank;
        if (value && key.ticked) {
            auto it = ranks.find(value);
            if (it != ranks.end()) rank = it->second;
        }
        out.push_back(rank);
    }
    return out;
}

}  // namespace

ClassificationKeys keysOfKinds(const CL_Vecteur<CL_Categorie>& kinds) {
    ClassificationKeys keys;
    for (CL_Categorie* kind : kinds)
        if (kind) keys.push_back({kind, false});
    return keys;
}

ClassificationKeys keysFromChosen(const CL_Vecteur<CL_Categorie>& kinds, const std::vector<int>& chosen) {
    ClassificationKeys keys;
    std::unordered_set<const CL_Categorie*> taken;
    for (int no : chosen) {
        CL_Categorie* kind = kinds.trouve(no);
        if (kind && taken.insert(kind).second) keys.push_back({kind, true});
    }
    for (CL_Categorie* kind : kinds)
        if (kind && !taken.count(kind)) keys.push_back({kind, false});
    return keys;
}

std::vector<int> chosenKinds(const ClassificationKeys& keys) {
    std::vector<int> out;
    for (const ClassificationKey& key : keys)
        if (key.ticked && key.kind) out.push_back(key.kind->No);
    return out;
}

ClassificationKeys programKeys(const DataSet& data) {
    ClassificationKeys keys;
    std::unordered_set<const CL_Categorie*> taken;
    for (const ClassificationKeyEntry& entry : data.Document.ClassificationKeys) {
        CL_Categorie* kind = data.V_CatTypeZone.trouve(entry.kind);
        if (kind && taken.insert(kind).second) keys.push_back({kind, entry.ticked});
    }
    for (CL_Categorie* kind : data.V_CatTypeZone)
        if (kind && !taken.count(kind)) keys.push_back({kind, false});
    return keys;
}

void setProgramKeys(DataSet& data, const ClassificationKeys& keys) {
    std::vector<ClassificationKeyEntry> entries;
    entries.reserve(keys.size());
    for (const ClassificationKey& key : keys)
        if (key.kind) entries.push_back({key.kind->No, key.ticked});
    data.Document.setClassificationKeys(std::move(entries));
}

OrderGrid orderGrid(const ClassificationKeys& keys, const CL_Vecteur<CL_Item>& values) {
    OrderGrid grid;
    for (const ClassificationKey& key : keys) {
        if (!key.ticked || !key.kind) continue;
        OrderColumn column{key.kind, {}};
        for (CL_Item* v : values)
            if (v && v->Categorie == key.kind) column.values.push_back(v);
        grid.push_back(std::move(column));
    }
    return grid;
}

bool moveKey(ClassificationKeys& keys, int index, int step) {
    const int other = index + step;
    const int n = static_cast<int>(keys.size());
    if (index < 0 || index >= n || other < 0 || other >= n || other == index) return false;
    std::swap(keys[index], keys[other]);
    return true;
}

bool moveValue(OrderColumn& column, int row, int step) {
    const int other = row + step;
    const int n = static_cast<int>(column.values.size());
    if (row < 0 || row >= n || other < 0 || other >= n || other == row) return false;
    std::swap(column.values[row], column.values[other]);
    return true;
}

std::vector<int> sortRanks(const CL_Agriculteur& farm, const ClassificationKeys& keys, const OrderGrid& grid) {
    return ranksWith(farm, keys, ranksOf(grid));
}

void Trier(CL_Vecteur<CL_Agriculteur>& farms, CL_Vecteur<CL_Item>& values, const ClassificationKeys& keys,
           const OrderGrid& grid) {
    const RankMap ranks = ranksOf(grid);

    struct Entry {
        std::vector<int> ranks;
        CL_Agriculteur* farm;
    };
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(farms.Nbelt));
    for (CL_Agriculteur* f : farms) entries.push_back({f ? ranksWith(*f, keys, ranks) : std::vector<int>{}, f});
    // A full tie keeps the vector order, so nothing collapses and nothing is lost.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (!a.farm || !b.farm) return a.farm && !b.farm;
        return std::tie(a.ranks, a.farm->No, a.farm->NoVariante) < std::tie(b.ranks, b.farm->No, b.farm->NoVariante);
    });
    const int farmsNoX = farms.NoX;
    farms.vide();
    for (const Entry& e : entries) farms.ins(e.farm);
    farms.NoX = farmsNoX;

    std::vector<CL_Item*> former(values.begin(), values.end());
    std::unordered_set<const CL_Item*> present(former.begin(), former.end());
    std::unordered_set<const CL_Item*> placed;
    std::vector<CL_Item*> order;
    order.reserve(former.size());
    for (const OrderColumn& column : grid)
        for (CL_Item* v : column.values)
            if (v && present.count(v) && placed.insert(v).second) order.push_back(v);
    for (CL_Item* v : former)
        if (!placed.count(v)) order.push_back(v);
    const int valuesNoX = values.NoX;
    values.vide();
    for (CL_Item* v : order) values.ins(v);
    values.NoX = valuesNoX;
}

}  // namespace tarvel::farm
