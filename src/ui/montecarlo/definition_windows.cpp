#include "montecarlo/definition_windows.h"

#include "classing/TLBTypeZoneFrm.h"
#include "farm/TAgriSaisieFrm.h"
#include "farmlist/TGereAgriFrm.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "montecarlo/TAgriDefSimFrm.h"
#include "qt/beside_keeper.h"
#include "results/TResultatFrm.h"
#include "shell/window_registry.h"
#include "shell/window_services.h"

namespace tarvel::ui {

namespace {

constexpr const char* kDefinitionFromDataEntry = "AgriSaisie";

void wireDefinitionWindow(WindowRegistry& windows, TAgriDefSimFrm& definition) {
    definition.hooks.pickValue = [&windows, &definition](CL_Categorie& kind, int) {
        auto* picker = windows.find<TLBTypeZoneFrm>();
        if (!picker) return;
        picker->VientDe = ValuePickerEditor::kFromSimulationDefinition;
        // Beside the definition: under the cell clicked it covered the definition's
        // lists and commands.
        tarvel::qt::keepBeside(picker, &definition);
        picker->Affiche(kind);
    };
    definition.hooks.hidePicker = [&windows] {
        if (auto* picker = windows.existing<TLBTypeZoneFrm>()) picker->hide();
    };
    definition.hooks.openManager = [](DefinitionEditor::Manager which) {
        const Manager manager = which == DefinitionEditor::kPriceManager      ? Manager::GereAleaPrix
                                : which == DefinitionEditor::kQuantityManager ? Manager::GereAleaRdt
                                                                              : Manager::GereAleaVariable;
        ManagerRequest request;
        request.clearInitialised = true;
        services().openManager(manager, request);
    };
    definition.hooks.farmChanged = [&windows](CL_Agriculteur&) {
        if (auto* entry = windows.existing<TAgriSaisieFrm>()) entry->recomputeAtActivation();
    };
    definition.hooks.openDecade = [&windows](CL_Agriculteur& farm) {
        if (auto* entry = windows.find<TAgriSaisieFrm>()) entry->openOn(farm);
    };
}

}  // namespace

void registerDefinitionWindows(WindowRegistry& windows) {
    windows.add<TAgriDefSimFrm>("AgriDefSimFrm",
                                [&windows](TAgriDefSimFrm& definition) { wireDefinitionWindow(windows, definition); });
    windows.whenMade<TAgriSaisieFrm>([&windows](TAgriSaisieFrm& entry) {
        entry.companions.definition = [&windows](CL_Agriculteur& farm) {
            if (auto* definition = windows.find<TAgriDefSimFrm>()) definition->openOn(farm, kDefinitionFromDataEntry);
        };
        entry.refreshControls();
    });
    windows.whenMade<TLBTypeZoneFrm>([&windows](TLBTypeZoneFrm& picker) {
        picker.valueTakers[ValuePickerEditor::kFromSimulationDefinition] = [&windows](CL_Item& value) {
            auto* definition = windows.existing<TAgriDefSimFrm>();
            if (!definition) return;
            definition->valuePicked(value);
            definition->refresh();
        };
    });
    windows.whenCleared<TAgriSaisieFrm>([](TAgriSaisieFrm& entry) { entry.companions.definition = nullptr; });
    windows.whenCleared<TAgriDefSimFrm>([](TAgriDefSimFrm& definition) { definition.hooks = {}; });
}

}  // namespace tarvel::ui
