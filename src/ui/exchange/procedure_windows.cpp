#include "exchange/procedure_windows.h"

#include <QAction>
#include <QMenu>

#include "dico/TLBChoixFrm.h"
#include "dico/TTVDicoFrm.h"
#include "exchange/TDefActionFrm.h"
#include "exchange/TDefProcedureFrm.h"
#include "exchange/TGereProcedureFrm.h"
#include "exchange/TLBChoixActionFrm.h"
#include "exchange/TTVDonProcedureFrm.h"
#include "exchange/procedure_run_wait.h"
#include "forms/editor_services.h"
#include "model/DataSet.h"
#include "qt/beside_keeper.h"
#include "shell/TMainForm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

namespace {

template <class W>
bool closeIfShown(WindowRegistry& windows) {
    auto* w = windows.existing<W>();
    return !w || !w->isVisible() || w->close();
}

void wireManager(WindowRegistry& windows, TGereProcedureFrm& manager) {
    ProcedureManagerEditor& e = manager.procedures();
    e.showDefinition = [&windows](CL_Procedure* procedure, bool modifiable) {
        if (auto* d = windows.find<TDefProcedureFrm>()) d->ouvrir(procedure, modifiable);
    };
    // Closing the definition stores a changed one; a refused store keeps it open.
    e.closeActivityEditor = [&windows] { return closeIfShown<TDefProcedureFrm>(windows); };
    e.dropNewInDefinition = [&windows] {
        if (auto* d = windows.existing<TDefProcedureFrm>()) d->dropNew();
    };
    e.refillElementTrees = [&windows] {
        if (auto* trees = windows.existing<TTVDonProcedureFrm>()) trees->RemplirArbres();
    };
    e.fillDictionary = [&windows](CL_Agriculteur& farm) {
        if (auto* dico = windows.existing<TTVDicoFrm>()) dico->Remplir(&farm, dico->ToutElt);
    };
    manager.closeCompanions = [&windows] {
        closeIfShown<TTVDonProcedureFrm>(windows);
        closeIfShown<TDefProcedureFrm>(windows);
    };
}

void wireDefinition(WindowRegistry& windows, TDefProcedureFrm& definition) {
    ProcedureDefinitionEditor& e = definition.editor();
    e.stored = [&windows](CL_Procedure* procedure) {
        if (auto* m = windows.find<TGereProcedureFrm>()) m->procedures().procedureStored(procedure);
    };
    e.writeCatalogue = [&windows] {
        auto* m = windows.find<TGereProcedureFrm>();
        return m && m->procedures().EcrireFichier();
    };
    e.run = [&definition](CL_Procedure& procedure, const std::vector<CL_Agriculteur*>& farms) {
        runWithWaitDialog(definition, procedure, farms);
    };
    definition.showElementTrees = [&windows, &definition] {
        auto* trees = windows.find<TTVDonProcedureFrm>();
        if (!trees) return;
        // Kept on top: beside the definition, whose elements and commands it would cover.
        tarvel::qt::keepBeside(trees, &definition);
        trees->show();
        trees->raise();
    };
}

void wireElementTrees(WindowRegistry& windows, TTVDonProcedureFrm& trees) {
    auto* definition = windows.find<TDefProcedureFrm>();
    if (!definition) return;
    ProcedureElementGrid& target = trees.editor().target;
    target.grid = &definition->editor().Grille0;
    target.notModifiable = [definition] { return !definition->editor().Modifiable; };
    target.modified = [definition] { definition->elementAdded(); };
    trees.RemplirArbres();
}

void wireRuleEditor(WindowRegistry& windows, TDefActionFrm& rules) {
    rules.toggleDictionary = [&windows, &rules] {
        auto* dico = windows.find<TTVDicoFrm>();
        if (!dico) return;
        dico->openers.rule = rules.conditionText();
        dico->openers.ruleModified = [&rules] { rules.showModified(true); };
        dico->Mode = 170;
        if (dico->isVisible()) {
            dico->close();
            return;
        }
        dico->Remplir(tarvel::ui::programEditorServices().data.AgriEnCours, dico->ToutElt);
        tarvel::qt::keepBeside(dico, &rules);
        dico->show();
        dico->raise();
    };
    rules.toggleKeywords = [&windows, &rules] {
        auto* keywords = windows.find<TLBChoixMCIndFrm>();
        if (!keywords) return;
        keywords->Cible = {rules.conditionText(), nullptr};
        if (!keywords->isVisible()) tarvel::qt::keepBeside(keywords, &rules);
        keywords->setVisible(!keywords->isVisible());
    };
    rules.showActionKinds = [&windows, &rules] {
        if (auto* kinds = windows.find<TLBChoixActionFrm>()) {
            tarvel::qt::keepBeside(kinds, &rules);
            kinds->show();
            kinds->raise();
        }
    };
}

// A menu command showing a window of the registry while a data file is open;
// `then` follows on the window shown.
template <class Window, class Then>
void showOnTrigger(WindowRegistry& windows, TMainForm* main, QAction* action, Then then) {
    QObject::connect(action, &QAction::triggered, action, [&windows, main, then] {
        if (!main->commands().fileOpen()) return;
        auto* window = windows.find<Window>();
        if (!window) return;
        window->show();
        window->raise();
        then(*window);
    });
}

void wireMenu(WindowRegistry& windows) {
    TMainForm* main = MainForm;
    if (!main || !main->MenuProcedures) return;
    // Offered while a data file is open.
    QObject::connect(main->MenuProcedures, &QMenu::aboutToShow, main->MenuProcedures, [main] {
        const bool open = main->commands().fileOpen();
        main->GereProcedure->setEnabled(open);
        main->DefAction->setEnabled(open);
    });
    showOnTrigger<TGereProcedureFrm>(windows, main, main->GereProcedure,
                                     [](TGereProcedureFrm& manager) { manager.FormActivate(); });
    showOnTrigger<TDefActionFrm>(windows, main, main->DefAction, [](TDefActionFrm&) {});
    windows.onClear([main] {
        QObject::disconnect(main->GereProcedure, &QAction::triggered, nullptr, nullptr);
        QObject::disconnect(main->DefAction, &QAction::triggered, nullptr, nullptr);
        QObject::disconnect(main->MenuProcedures, &QMenu::aboutToShow, nullptr, nullptr);
    });
}

}  // namespace

void registerProcedureWindows(WindowRegistry& windows) {
    windows.add<TDefProcedureFrm>("DefProcedureFrm",
                                  [&windows](TDefProcedureFrm& d) { wireDefinition(windows, d); });
    windows.add<TTVDonProcedureFrm>("TVDonProcedureFrm",
                                    [&windows](TTVDonProcedureFrm& t) { wireElementTrees(windows, t); });
    windows.add<TGereProcedureFrm>("GereProcedureFrm",
                                   [&windows](TGereProcedureFrm& m) { wireManager(windows, m); });
    windows.add<TDefActionFrm>("DefActionFrm", [&windows](TDefActionFrm& r) { wireRuleEditor(windows, r); });
    windows.add<TLBChoixActionFrm>("LBChoixActionFrm", [&windows](TLBChoixActionFrm& kinds) {
        kinds.rules = [&windows]() -> RuleEditor* {
            auto* r = windows.find<TDefActionFrm>();
            return r ? &r->editor() : nullptr;
        };
    });
    windows.whenCleared<TTVDicoFrm>([](TTVDicoFrm& dico) {
        dico.openers.rule = {};
        dico.openers.ruleModified = nullptr;
    });
    wireMenu(windows);
}

}  // namespace tarvel::ui
