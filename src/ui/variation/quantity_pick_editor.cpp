#include "variation/quantity_pick_editor.h"

#include "grid_model.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "tree_model.h"
#include "variation/quantity_pick.h"

namespace tarvel::ui {

namespace {

constexpr int kItemColumn = 2;
constexpr const char* kNewEntry = "[...]";

}  // namespace

QuantityPickEditor::QuantityPickEditor(EditorServices services) : services_(std::move(services)) {}

int QuantityPickEditor::managerNatureOfTag(int tag) {
    switch (variation::quantityFamilyOfTag(tag)) {
        case variation::kFamilyProducts: return 0;
        case variation::kFamilyCharges: return 1;
        case variation::kFamilyExternalities: return 3;
        default: return -1;
    }
}

std::string QuantityPickEditor::activate() {
    baseDecimals = 2;
    valueDecimals = target.decimals && target.decimals() == 2 ? 2 : 0;
    if (!target.bound()) return {};
    const auto caption = variation::quantityPickerCaption(target.grid->Tag());
    if (!caption) {
        services_.tell(std::string(variation::kPickerUnknownTagNote), "", Dialogs::Icon::None);
        return {};
    }
    return services_.textOr(variation::kQuantityPickSection, caption->key, caption->french);
}

QuantityPickEditor::Pick QuantityPickEditor::pick(const tarvel::platform::TreeNode* node) {
    Pick result;
    if (!target.bound() || target.grid->Col() != kItemColumn || !node || node->Level() < 1) return result;
    if (node->Text() == kNewEntry) {
        result.nature = managerNatureOfTag(target.grid->Tag());
        if (result.nature >= 0) result.kind = Pick::Kind::OpenManager;
        return result;
    }
    auto* item = node->Objects<CL_Item>();
    CL_Tendance* set = target.currentSet ? target.currentSet() : nullptr;
    if (!item || !set) return result;

    const int family = target.family ? target.family() : variation::quantityFamilyOfTag(target.grid->Tag());
    const variation::QuantityPick pick = variation::pickQuantityItem(services_.data, *set, *item, family);
    for (int i = 0; i < pick.unknownFamilyNotes; ++i)
        services_.tell(std::string(variation::kUnknownFamilyNote), "", Dialogs::Icon::None);
    if (pick.nothingAdded()) {
        services_.tell(services_.textOr(variation::kQuantityPickSection, variation::kNothingToAddKey,
                                        variation::kNothingToAddFrench),
                       "", Dialogs::Icon::None);
        result.kind = Pick::Kind::NothingToAdd;
        return result;
    }
    result.kind = Pick::Kind::Added;
    result.added = pick.added;
    if (target.redisplay) target.redisplay();
    return result;
}

}  // namespace tarvel::ui
