#include "farmlist/farmlist_windows.h"

#include "classing/TAgriClasstFrm.h"
#include "classing/TLBTypeZoneFrm.h"
#include "farm/TAgriSaisieFrm.h"
#include "farmlist/TGereAgriFrm.h"
#include "farmlist/TNouvAgriFrm.h"
#include "farmlist/TTVVarianteAgriFrm.h"
#include "forms/TListManagerFrm.h"
#include "qt/beside_keeper.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

namespace {

// The farm dialog and its variant tree: what the dialog stores reaches the farm list
// and the data-entry window; its notes go through the list's notes editor.
void registerFarmDialog(WindowRegistry& windows) {
    windows.add<TTVVarianteAgriFrm>("TVVarianteAgriFrm");
    windows.add<TNouvAgriFrm>("NouvAgriFrm", [&windows](TNouvAgriFrm& dialog) {
        if (auto* tree = windows.find<TTVVarianteAgriFrm>()) {
            dialog.tree = &tree->TV;
            tree->onNode = [&dialog] { dialog.TVClick(); };
            dialog.hooks.treeFilled = [tree, &dialog] {
                tree->setWindowTitle(tarvel::qt::toQString(dialog.treeCaption()));
                tree->showFilled();
                // Kept on top: beside the dialog, whose commands it would cover.
                tarvel::qt::keepBeside(tree, &dialog);
            };
        }
        dialog.hooks.stored = [&windows](CL_Agriculteur& farm) {
            if (auto* list = windows.existing<TGereAgriFrm>()) {
                list->AfficheGrille();
                list->SelectionneEnCours();
            }
            if (auto* entry = windows.existing<TAgriSaisieFrm>(); entry && entry->isVisible()) entry->openOn(farm);
        };
        if (windows.link<TLBTypeZoneFrm>().available()) {
            dialog.hooks.pickValue = [&windows, &dialog](CL_Categorie& kind) {
                auto* picker = windows.find<TLBTypeZoneFrm>();
                if (!picker) return;
                picker->VientDe = ValuePickerEditor::kFromFarmDialog;
                // Beside the dialog: under the cell clicked it covered the rows below
                // and the dialog's commands.
                tarvel::qt::keepBeside(picker, &dialog);
                picker->Affiche(kind);
            };
            dialog.hooks.hidePicker = [&windows] {
                if (auto* picker = windows.existing<TLBTypeZoneFrm>()) picker->hide();
            };
        }
        dialog.hooks.closeCompanions = [&windows] {
            if (auto* picker = windows.existing<TLBTypeZoneFrm>()) picker->hide();
            if (auto* tree = windows.existing<TTVVarianteAgriFrm>()) tree->hide();
            if (auto* list = windows.existing<TGereAgriFrm>(); list && list->hooks.closeNotes) list->hooks.closeNotes();
        };
        // The list's notes editor, when there is one, takes the farm of the dialog.
        dialog.notesOffered = [&windows] {
            auto* l = windows.existing<TGereAgriFrm>();
            return l && l->hooks.notesFollow && l->hooks.showNotes;
        };
        dialog.hooks.editNotes = [&windows](CL_Agriculteur& farm) {
            auto* l = windows.existing<TGereAgriFrm>();
            if (!l || !l->hooks.notesFollow || !l->hooks.showNotes) return;
            l->hooks.notesFollow(&farm);
            l->hooks.showNotes();
        };
    });
    // A value picked for the dialog goes into its current cell.
    windows.whenMade<TLBTypeZoneFrm>([&windows](TLBTypeZoneFrm& picker) {
        picker.valueTakers[ValuePickerEditor::kFromFarmDialog] = [&windows](CL_Item& value) {
            if (auto* dialog = windows.existing<TNouvAgriFrm>()) dialog->valuePicked(value);
        };
    });
    windows.whenCleared<TNouvAgriFrm>([](TNouvAgriFrm& dialog) {
        dialog.hooks = {};
        dialog.notesOffered = nullptr;
    });
    windows.whenCleared<TTVVarianteAgriFrm>([](TTVVarianteAgriFrm& tree) { tree.onNode = nullptr; });
}

}  // namespace

void registerFarmListWindows(WindowRegistry& windows) {
    registerFarmDialog(windows);
    windows.addManager<TGereAgriFrm>("GereAgriFrm", Manager::GereAgri, [&windows](TGereAgriFrm& list) {
        // The managers of the dictionary and of the activities give way to the list:
        // those made, as no other can be showing.
        list.hooks.closeCompanions = [&windows] {
            for (const std::string& name : windows.names())
                if (auto* manager = dynamic_cast<TListManagerFrm*>(windows.existing(name));
                    manager && manager->isVisible())
                    manager->close();
        };
        if (windows.link<TAgriSaisieFrm>().available()) {
            list.hooks.openFarm = [&windows](CL_Agriculteur& farm) {
                if (auto* entry = windows.find<TAgriSaisieFrm>()) entry->openOn(farm);
            };
            list.hooks.resetFarmWindow = [&windows] {
                // A farm window not made yet holds nothing to store or to show again.
                auto* entry = windows.existing<TAgriSaisieFrm>();
                if (!entry) return;
                // Edits the farm window still holds are stored first, as leaving their
                // section does; rows its checks refuse stay there to be mended.
                if (entry->hasUnsavedChanges() && !entry->CestBon()) return;
                entry->showModified(false);
                entry->recomputeAtActivation();
            };
        }
        if (windows.link<TNouvAgriFrm>().available()) {
            auto dialog = [&windows] { return windows.find<TNouvAgriFrm>(); };
            list.hooks.newFarm = [dialog] {
                if (auto* d = dialog()) d->openFor(FarmCreationEditor::kNew, nullptr);
            };
            list.hooks.copyFarm = [dialog](CL_Agriculteur& farm) {
                if (auto* d = dialog()) d->openFor(FarmCreationEditor::kCopy, &farm);
            };
            list.hooks.renameFarm = [dialog](CL_Agriculteur& farm, int) {
                if (auto* d = dialog()) d->openFor(FarmCreationEditor::kRename, &farm);
            };
            list.hooks.addVariant = [dialog](CL_Agriculteur& farm) {
                if (auto* d = dialog()) d->openFor(FarmCreationEditor::kVariants, &farm);
            };
            list.hooks.closeFarmDialog = [&windows] {
                if (auto* d = windows.existing<TNouvAgriFrm>()) d->hide();
                if (auto* tree = windows.existing<TTVVarianteAgriFrm>()) tree->hide();
            };
        }
        if (windows.link<TAgriClasstFrm>().available()) {
            list.hooks.showSortOrder = [&windows] {
                if (auto* sorting = windows.find<TAgriClasstFrm>()) sorting->AffOrdreTri();
            };
            list.hooks.sortByClassification = [&windows] {
                if (auto* sorting = windows.find<TAgriClasstFrm>())
                    sorting->openFrom(ClassificationSortEditor::kFromFarmList);
            };
            list.hooks.takeClassificationChange = [&windows] {
                auto* sorting = windows.existing<TAgriClasstFrm>();
                return sorting && sorting->takeFarmsReordered();
            };
        }
        // The notes editor sets its hooks when it is registered.
    });
    // Farms sorted by classification: the list shows them in their new order at once.
    windows.whenMade<TAgriClasstFrm>([&windows](TAgriClasstFrm& sorting) {
        sorting.farmsSorted = [&windows, &sorting] {
            auto* list = windows.existing<TGereAgriFrm>();
            if (!list || !sorting.takeFarmsReordered()) return;
            list->AfficheGrille();
            list->SelectionneEnCours();
        };
    });
    windows.whenCleared<TGereAgriFrm>([](TGereAgriFrm& list) { list.hooks = {}; });
}

}  // namespace tarvel::ui
