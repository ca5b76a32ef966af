#include "treasury/item_distribution.h"

#include <algorithm>
#include <utility>

#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/CL_Troupeau.h"
#include "common/dialogs.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"

namespace tarvel::treasury {

namespace {

using ResultLines = CL_AgriRes::Lines;
using ResultList = ResultLines* CL_AgriRes::*;

constexpr int kRecordYears = 10;

// The lists linked before the herd lines are rebuilt, in linking order.
constexpr std::pair<ResultList, int> kLinkedFirst[] = {
    {&CL_AgriRes::QVProduit, nature::Produit}, {&CL_AgriRes::QVCharge, nature::Charge},
    {&CL_AgriRes::QVChStruct, nature::ChStruct}, {&CL_AgriRes::QVRecDiv, nature::RecDiv},
    {&CL_AgriRes::QVDepDiv, nature::DepDiv},   {&CL_AgriRes::QVRecFam, nature::RecFam},
    {&CL_AgriRes::QVDepFam, nature::DepFam},   {&CL_AgriRes::QVExtNeg, nature::ExtNeg},
    {&CL_AgriRes::QVExtPos, nature::ExtPos},
};
constexpr ResultList kHerdLists[] = {&CL_AgriRes::QVVenteAni, &CL_AgriRes::QVAchatAni};

// The order in which a store puts the records back.
constexpr ResultList kStoreOrder[] = {
    &CL_AgriRes::QVProduit, &CL_AgriRes::QVVenteAni, &CL_AgriRes::QVAchatAni, &CL_AgriRes::QVCharge,
    &CL_AgriRes::QVChStruct, &CL_AgriRes::QVRecDiv,  &CL_AgriRes::QVDepDiv,   &CL_AgriRes::QVRecFam,
    &CL_AgriRes::QVDepFam,  &CL_AgriRes::QVExtNeg,   &CL_AgriRes::QVExtPos,
};

// Every list of lines the results hold, for clearing links.
constexpr ResultList kAllLists[] = {
    &CL_AgriRes::QVProduit,  &CL_AgriRes::QVCharge,    &CL_AgriRes::QVExternalite, &CL_AgriRes::QVExtNeg,
    &CL_AgriRes::QVExtPos,   &CL_AgriRes::QVChStruct,  &CL_AgriRes::QVRecDiv,      &CL_AgriRes::QVDepDiv,
    &CL_AgriRes::QVRecFam,   &CL_AgriRes::QVDepFam,    &CL_AgriRes::QVVenteAni,    &CL_AgriRes::QVAchatAni,
    &CL_AgriRes::CatProduit, &CL_AgriRes::CatCharge,   &CL_AgriRes::CatExt1,       &CL_AgriRes::CatExt2,
    &CL_AgriRes::CatChStruct, &CL_AgriRes::CatRecDiv,  &CL_AgriRes::CatDepFam,     &CL_AgriRes::CatRecFam,
    &CL_AgriRes::CatDepDiv,
};

int itemNumber(const CL_QuanVal& line) { return line.Item ? line.Item->No : line.No; }

bool hasKey(const CL_ItemRepart& r) {
    for (int y = 0; y < kRecordYears; ++y)
        if (r.RepartQ[y] || r.RepartV[y] || r.NoRepartQ[y] >= 0 || r.NoRepartV[y] >= 0) return true;
    return false;
}

bool hasSmallEquipment(const CL_Agriculteur& farm) { return farm.LesPetitsMateriels.Nbelt > 0; }

bool anyNonZero(const float (&v)[kRecordYears]) {
    return std::any_of(v, v + kRecordYears, [](float x) { return x != 0; });
}

void addHerdLine(ResultLines& lines, CL_Bestiaux* animal, const float (&heads)[kRecordYears],
                 const float (&values)[kRecordYears]) {
    auto line = std::make_unique<CL_QuanVal>();
    line->Item = animal;
    std::copy(heads, heads + kRecordYears, line->Qte);
    std::copy(values, values + kRecordYears, line->Val);
    lines.insNouveau(line.get());
    line.release();
}

template <class F>
void forEachLinkedLine(const CL_AgriRes& r, F f) {
    for (const auto& [list, natureCode] : kLinkedFirst)
        if (r.*list)
            for (CL_QuanVal* l : *(r.*list)) f(l, natureCode);
    for (ResultList list : kHerdLists)
        if (r.*list)
            for (CL_QuanVal* l : *(r.*list)) f(l, nature::Animaux);
}

}  // namespace

ItemDistribution::Texts ItemDistribution::Texts::fromTables(const Lookup& lookup) {
    Texts t;
    takeTableTexts(lookup, "TresoFrm",
                   {{"L_ChoixAgri", &t.choixAgri}, {"L_Standard", &t.standard}, {"L_Aucun", &t.aucun}});
    return t;
}

ItemDistribution::~ItemDistribution() { releasePending(); }

bool ItemDistribution::activate(DataSet& data, CL_Agriculteur* farm, Dialogs& dialogs) {
    const bool same = built_ && farm && data_ == &data && farm == heldFarm();
    if (same && !needsLinking()) return true;
    if (same) {
        // Computed again since: the new lines take the records of this opening back.
        if (LierItemRepart()) return true;
        built_ = false;
    }
    changed_ = false;
    built_ = false;
    if (!farm || !farm->Resultat) {
        dialogs.message(texts.choixAgri, "", Dialogs::Buttons::Ok, Dialogs::Icon::Information);
        return false;
    }
    open(data, *farm);
    LierItemRepart();
    built_ = true;
    categorieStandard(data, texts.standard);
    return true;
}

bool ItemDistribution::close() {
    if (!changed_ || !heldFarm()) return true;
    StockerItemRepart();
    changed_ = false;
    return data_->Es ? data_->Es->ecrireFichier() : false;
}

bool ItemDistribution::smallEquipmentShown(Dialogs& dialogs) const {
    if (const CL_Agriculteur* farm = heldFarm(); farm && hasSmallEquipment(*farm)) return true;
    dialogs.message(texts.aucun, "", Dialogs::Buttons::Ok, Dialogs::Icon::Information);
    return false;
}

void ItemDistribution::open(DataSet& data, CL_Agriculteur& farm) {
    releasePending();
    data_ = &data;
    if (!follower_) {
        follower_ = std::make_unique<model::DataFollower>(data, "treasury records");
        held_ = &follower_->record<CL_Agriculteur>();
    }
    follower_->watch(data);
    held_->hold(&farm, data);
    linkedResults_ = nullptr;
}

CL_Agriculteur* ItemDistribution::heldFarm() const { return held_ ? held_->find(*data_) : nullptr; }

bool ItemDistribution::known(const CL_ItemRepart* record) const {
    if (!record) return false;
    if (const CL_Agriculteur* farm = heldFarm(); farm && farm->LesRepartItem.indexOf(record) >= 0) return true;
    return std::any_of(pending_.begin(), pending_.end(), [record](const auto& p) { return p.get() == record; });
}

void ItemDistribution::unlink(const std::vector<const CL_ItemRepart*>& gone) {
    CL_Agriculteur* farm = heldFarm();
    if (gone.empty() || !farm) return;
    auto isGone = [&gone](const CL_ItemRepart* r) { return std::find(gone.begin(), gone.end(), r) != gone.end(); };
    if (const CL_AgriRes* r = farm->Resultat) {
        for (ResultList list : kAllLists)
            if (r->*list)
                for (CL_QuanVal* l : *(r->*list))
                    if (l && isGone(l->Repart)) l->Repart = nullptr;
    }
    if (farm->QVPetitMateriel && isGone(farm->QVPetitMateriel->Repart))
        farm->QVPetitMateriel->Repart = farm->PetitMaterielRepart;
}

void ItemDistribution::releasePending() {
    // A farm gone with its data took its lines along: nothing to clear then.
    if (heldFarm()) {
        std::vector<const CL_ItemRepart*> gone;
        for (const auto& p : pending_) gone.push_back(p.get());
        unlink(gone);
    }
    pending_.clear();
}

KeysGridLines ItemDistribution::linesFor(int code) const {
    KeysGridLines out;
    const CL_Agriculteur* farm = heldFarm();
    if (!farm || !farm->Resultat) return out;
    const CL_AgriRes& r = *farm->Resultat;
    const DataSet& d = *data_;
    auto take = [](const ResultLines* lines, std::vector<CL_QuanVal*>& into) {
        if (lines)
            for (CL_QuanVal* l : *lines)
                if (l) into.push_back(l);
    };
    auto byCategory = [&](const ResultLines* lines, const CL_Vecteur<CL_Categorie>& categories) {
        take(lines, out.lines);
        out.categories.assign(categories.begin(), categories.end());
    };
    switch (code) {
        case list::Produits: byCategory(r.QVProduit, d.V_CatProduit); break;
        case list::Charges: byCategory(r.QVCharge, d.V_CatCharge); break;
        case list::RecDiv: byCategory(r.QVRecDiv, d.V_CatRecDiv); break;
        case list::DepDiv: byCategory(r.QVDepDiv, d.V_CatDepDiv); break;
        case list::ChStruct: byCategory(r.QVChStruct, d.V_CatChStruct); break;
        case list::RecFam: byCategory(r.QVRecFam, d.V_CatRecFam); break;
        case list::DepFam: byCategory(r.QVDepFam, d.V_CatDepFam); break;
        case list::Externalites:
            take(r.QVExtNeg, out.lines);
            take(r.QVExtPos, out.positive);
            out.categories = {d.V_CatExternalite.trouve(kCatExternaliteNegative),
                              d.V_CatExternalite.trouve(kCatExternalitePositive)};
            break;
        case list::VentesAnimaux:
        case list::AchatsAnimaux: take(r.QVVenteAni, out.lines); break;
        case list::PetitMateriel:
            out.smallEquipment = farm->QVPetitMateriel;
            out.hasSmallEquipment = hasSmallEquipment(*farm);
            break;
        default: break;
    }
    return out;
}

CL_ItemRepart* ItemDistribution::recordFor(const CL_QuanVal& line) {
    const CL_Agriculteur* farm = heldFarm();
    if (!farm) return nullptr;
    if (&line == farm->QVPetitMateriel) {
        if (!hasSmallEquipment(*farm)) return nullptr;
        CL_ItemRepart* record = TrouveItemRepartNature(nature::PetitMateriel);
        return record ? record : TrouveItemRepart(-1, nature::PetitMateriel);
    }
    int found = -1;
    if (const CL_AgriRes* r = farm->Resultat)
        forEachLinkedLine(*r, [&](const CL_QuanVal* l, int natureCode) {
            if (l == &line && found < 0) found = natureCode;
        });
    return found < 0 ? nullptr : TrouveItemRepart(itemNumber(line), found);
}

CL_ItemRepart* ItemDistribution::TrouveItemRepart(int noItem, int natureCode) {
    for (CL_ItemRepart* r : heldFarm()->LesRepartItem)
        if (r && r->NoItem == noItem && r->NoFamille == natureCode) return r;
    for (const auto& p : pending_)
        if (p->NoItem == noItem && p->NoFamille == natureCode) return p.get();
    pending_.push_back(std::make_unique<CL_ItemRepart>(noItem, natureCode));
    return pending_.back().get();
}

CL_ItemRepart* ItemDistribution::TrouveItemRepartNature(int natureCode) {
    for (CL_ItemRepart* r : heldFarm()->LesRepartItem)
        if (r && r->NoFamille == natureCode) return r;
    for (const auto& p : pending_)
        if (p->NoFamille == natureCode) return p.get();
    return nullptr;
}

void ItemDistribution::LignesTroupeau(CL_Agriculteur& farm) {
    CL_AgriRes* r = farm.Resultat;
    if (!r || !r->QVVenteAni || !r->QVAchatAni) return;
    r->QVVenteAni->purge();
    r->QVAchatAni->purge();
    for (const CL_Troupeau* herd : farm.LesTroupeaux) {
        if (!herd) continue;
        for (const CL_InvAni* inv : herd->LesInvAni) {
            if (!inv) continue;
            if (anyNonZero(inv->valVente)) addHerdLine(*r->QVVenteAni, inv->Animal, inv->effVendu, inv->valVente);
            if (anyNonZero(inv->valAchat)) addHerdLine(*r->QVAchatAni, inv->Animal, inv->effAchete, inv->valAchat);
        }
    }
}

bool ItemDistribution::LierItemRepart() {
    CL_Agriculteur* farm = heldFarm();
    if (!farm || !farm->Resultat) return false;
    CL_AgriRes& r = *farm->Resultat;
    for (const auto& [list, natureCode] : kLinkedFirst)
        if (r.*list)
            for (CL_QuanVal* l : *(r.*list))
                if (l) l->Repart = TrouveItemRepart(itemNumber(*l), natureCode);
    if (farm->LesTroupeaux.Count() > 0) LignesTroupeau(*farm);
    for (ResultList list : kHerdLists)
        if (r.*list)
            for (CL_QuanVal* l : *(r.*list))
                if (l) l->Repart = TrouveItemRepart(itemNumber(*l), nature::Animaux);
    if (hasSmallEquipment(*farm) && farm->QVPetitMateriel) {
        CL_QuanVal& petit = *farm->QVPetitMateriel;
        const int rows = std::min(farm->LesPetitsMateriels.Nbelt, kRecordYears);
        for (int y = 0; y < rows; ++y)
            if (const CL_Petit* row = farm->LesPetitsMateriels[y]) petit.Val[y] = row->ValAchat;
        CL_ItemRepart* record = TrouveItemRepartNature(nature::PetitMateriel);
        if (!record) record = TrouveItemRepart(-1, nature::PetitMateriel);
        record->NoFamille = nature::PetitMateriel;
        petit.Repart = record;
    }
    linkedResults_ = farm->Resultat;
    linkedRenewal_ = farm->Resultat ? farm->Resultat->Renewals : 0;
    return true;
}

bool ItemDistribution::needsLinking() const {
    const CL_Agriculteur* farm = heldFarm();
    if (!farm) return true;
    const CL_AgriRes* r = farm->Resultat;
    // Without results nothing is to link, but lines linked before went with them.
    if (!r) return linkedResults_ != nullptr;
    if (r != linkedResults_ || r->Renewals != linkedRenewal_) return true;
    bool missing = false;
    forEachLinkedLine(*r, [&](const CL_QuanVal* l, int) {
        if (l && !known(l->Repart)) missing = true;
    });
    if (hasSmallEquipment(*farm) && farm->QVPetitMateriel && !known(farm->QVPetitMateriel->Repart))
        missing = true;
    return missing;
}

void ItemDistribution::StockerItemRepart() {
    CL_Agriculteur* farm = heldFarm();
    if (!farm) return;
    // The records belong to the farm's items, not to the lines of one calculation: lines
    // computed again since the linking (or put aside by a set's run) are linked again by
    // item first, and without results the farm keeps every record it has.
    if (!farm->Resultat) {
        keepWithoutResults();
        return;
    }
    if (needsLinking()) LierItemRepart();
    CL_Vecteur<CL_ItemRepart>& stored = farm->LesRepartItem;
    std::vector<CL_ItemRepart*> before(stored.begin(), stored.end());
    std::vector<CL_ItemRepart*> kept;
    auto keep = [&](CL_ItemRepart* record) {
        // Only records of this farm or of this opening: the farm's own small-equipment
        // record belongs to the farm and never enters the vector.
        if (!record || record == farm->PetitMaterielRepart || !known(record)) return;
        if (std::find(kept.begin(), kept.end(), record) == kept.end()) kept.push_back(record);
    };
    if (const CL_AgriRes* r = farm->Resultat) {
        for (ResultList list : kStoreOrder)
            if (r->*list)
                for (CL_QuanVal* l : *(r->*list))
                    if (l) keep(l->Repart);
    }
    if (hasSmallEquipment(*farm) && farm->QVPetitMateriel) keep(farm->QVPetitMateriel->Repart);

    // Records are moved, not copied: the lines keep pointing at them.
    stored.vide();
    for (CL_ItemRepart* record : kept) {
        auto at = std::find_if(pending_.begin(), pending_.end(), [record](const auto& p) { return p.get() == record; });
        if (at != pending_.end()) at->release();
        stored.insNouveau(record);
    }
    std::erase_if(pending_, [](const auto& p) { return !p; });

    std::vector<const CL_ItemRepart*> gone;
    std::vector<CL_ItemRepart*> dropped;
    for (CL_ItemRepart* record : before)
        if (record && std::find(kept.begin(), kept.end(), record) == kept.end()) {
            gone.push_back(record);
            dropped.push_back(record);
        }
    for (const auto& p : pending_) gone.push_back(p.get());
    unlink(gone);
    for (CL_ItemRepart* record : dropped) delete record;
    pending_.clear();
}

void ItemDistribution::keepWithoutResults() {
    CL_Agriculteur* farm = heldFarm();
    // Nothing to link by: the farm's records stay as they are, and a record made in
    // this opening that carries a key joins them.
    std::vector<const CL_ItemRepart*> gone;
    for (auto& p : pending_) {
        if (hasKey(*p)) farm->LesRepartItem.insNouveau(p.release());
        else gone.push_back(p.get());
    }
    unlink(gone);
    pending_.clear();
}

CL_Categorie* ItemDistribution::categorieStandard(DataSet& data, const std::string& name) {
    if (data.V_CatRepart.Nbelt > 0) return data.V_CatRepart[0];
    auto category = std::make_unique<CL_Categorie>();
    category->Nom = name;
    data.V_CatRepart.insNouveau(category.get());
    return category.release();
}

}  // namespace tarvel::treasury
