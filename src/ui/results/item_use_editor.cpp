#include "results/item_use_editor.h"

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"

namespace tarvel::ui {

namespace {

int firstYear(const CL_Agriculteur* farm) { return farm && farm->DefSim ? farm->DefSim->An_0 : 0; }

}  // namespace

ItemUseEditor::ItemUseEditor(DataSet& data) : data_(data), generation_(data.Generation) {}

CL_Agriculteur* ItemUseEditor::farm() const {
    return generation_ == data_.Generation && model::stillThere(farmSet_, data_, farm_, farmNo_) ? farm_ : nullptr;
}

void ItemUseEditor::setFarm(CL_Agriculteur* farm) {
    dropIfReplaced();
    farm_ = farm;
    farmNo_ = farm ? farm->No : 0;
    farmSet_.see(data_);
}

bool ItemUseEditor::dropIfReplaced() {
    if (generation_ == data_.Generation) return false;
    generation_ = data_.Generation;
    farm_ = nullptr;
    item_ = nullptr;
    uses_.clear();
    return true;
}

void ItemUseEditor::fillTree(platform::TreeModel& tree) {
    dropIfReplaced(); services_.RemplirTVItem(tree, data_.V_CatCharge, data_.V_Charge); }

bool ItemUseEditor::chooseNode(const platform::TreeNode* node) {
    if (!node || node->Level() == 0 || node->Text() == platform::DataWindowServices::kNew) return false;
    const CL_Item* item = node->Data().object<CL_Item>();
    if (!item) return false;
    dropIfReplaced();
    item_ = item;
    return true;
}

std::string ItemUseEditor::itemName() const {
    return item_ && generation_ == data_.Generation ? item_->Nom : std::string();
}

std::string ItemUseEditor::unitName() const {
    return item_ && generation_ == data_.Generation && item_->Systeme ? item_->Systeme->UTrans : std::string();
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
    if (dropIfReplaced() || !farm() || !item_) return false;
    uses_ = calc::ListeUtilisations(*farm_, *item_, year_, "Charge");
    return true;
}

}  // namespace tarvel::ui
