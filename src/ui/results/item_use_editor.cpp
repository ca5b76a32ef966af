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

ItemUseEditor::ItemUseEditor(DataSet& data) : data_(data), watch_(data) {}

void ItemUseEditor::setFarm(CL_Agriculteur* farm) {
    dropIfReplaced();
    farm_.hold(farm, data_);
}

void ItemUseEditor::chooseItem(const CL_Item* item) { item_.hold(const_cast<CL_Item*>(item), data_); }

bool ItemUseEditor::dropIfReplaced() {
    const bool replaced = watch_.replaced(data_);
    watch_.see(data_);
    if (!replaced) return false;
    farm_.letGo();
    item_.letGo();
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
    if (dropIfReplaced() || !farm() || !item()) return false;
    uses_ = calc::ListeUtilisations(*farm(), *item(), year_, "Charge");
    return true;
}

}  // namespace tarvel::ui
