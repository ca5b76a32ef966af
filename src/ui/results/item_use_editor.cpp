#include "results/item_use_editor.h"

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"

namespace tarvel::ui {

namespace {

int firstYear(const CL_Agriculteur* farm) { return farm ? farm->firstYear() : 0; }

}  // namespace

ItemUseEditor::ItemUseEditor(DataSet& data)
    : data_(data) {
    follower_.answer([this](const model::DataMoved& moved) {
        if (!moved.replaced) return;
        farm_.letGo();
        item_.letGo();
        uses_.clear();
    });
}

void ItemUseEditor::setFarm(CL_Agriculteur* farm) {
    // Set by another window's command: what moved since is answered first.
    follower_.follow();
    farm_.hold(farm, data_);
}

void ItemUseEditor::chooseItem(const CL_Item* item) { item_.hold(const_cast<CL_Item*>(item), data_); }

void ItemUseEditor::fillTree(platform::TreeModel& tree) {
    services_.RemplirTVItem(tree, data_.V_CatCharge, data_.V_Charge);
}

bool ItemUseEditor::chooseNode(const platform::TreeNode* node) {
    if (!node || node->Level() == 0 || node->Text() == platform::DataWindowServices::kNew) return false;
    // A charge of the tree as it was filled: one gone since is chosen no more.
    const CL_Item* item = model::foundAgain(data_, node->Data().object<CL_Item>(), node->Data().recordId());
    if (!item) return false;
    chooseItem(item);
    return true;
}

std::string ItemUseEditor::itemName() const {
    const CL_Item* chosen = item();
    return chosen ? chosen->Nom : std::string();
}

std::string ItemUseEditor::unitName() const {
    const CL_Item* chosen = item();
    return chosen && chosen->Systeme ? chosen->Systeme->UTrans : std::string();
}

std::vector<std::string> ItemUseEditor::years() const {
    std::vector<std::string> out;
    const CL_Agriculteur* f = farm();
    if (!f || !f->DefSim) return out;
    for (int k = 0; k < f->DefSim->NbAnSim; ++k) out.push_back(std::to_string(firstYear(f) + k));
    return out;
}

std::string ItemUseEditor::yearText() const { return std::to_string(firstYear(farm()) + year_); }

bool ItemUseEditor::calculate() {
    uses_.clear();
    if (!farm() || !item()) return false;
    uses_ = calc::ListeUtilisations(*farm(), *item(), year_, "Charge");
    return true;
}

}  // namespace tarvel::ui
