#include "indicator/indicator_windows.h"

#include "dico/TLBChoixFrm.h"
#include "dico/TTVDicoFrm.h"
#include "farm/set_commands.h"
#include "indicator/TGereIndicFrm.h"
#include "indicator/TIndicateurFrm.h"
#include "item_list_layout.h"
#include "model/CL_Indicateur.h"
#include "model/DataSet.h"
#include "output/TForme01Frm.h"
#include "output/TResGraphFrm.h"
#include "print_service.h"
#include "qt/beside_keeper.h"
#include "shell/TErreurFrm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

void wireIndicatorWindows(TGereIndicFrm& manager, TIndicateurFrm& editor) {
    manager.editor = &editor;
    // Its pickers leave the manager's tree and commands in reach too.
    editor.keepPickerBeside = [&editor, &manager](QWidget& picker) { tarvel::qt::keepBeside(&picker, &editor, &manager); };
    manager.closeActivityEditor = [&editor] { return editor.Fermer(); };
    auto& m = manager.indicators();
    m.indicatorEditor = &editor.editor();
    m.openEditor = [&manager](CL_Indicateur* ind, const std::string& caption) {
        if (TIndicateurFrm* e = manager.editor.get()) e->ouvrir(ind, caption);
    };
    m.openNewInEditor = [&manager](std::unique_ptr<CL_Indicateur> ind, const std::string& caption, bool writable) {
        if (TIndicateurFrm* e = manager.editor.get()) e->openNew(std::move(ind), caption, writable);
    };
    auto& e = editor.editor();
    e.kept = [&manager](CL_Indicateur* ind) { manager.indicatorKept(ind); };
    e.released = [&manager](CL_Indicateur* ind) { manager.indicatorDropped(ind); };
    e.refillTrees = [&manager, &editor] {
        manager.CompleteTV();
        if (TTVDicoFrm* dico = editor.dictionary.get()) dico->Remplir(AgriEnCours, dico->ToutElt);
    };
    e.hidePickers = [&editor] {
        if (TTVDicoFrm* dico = editor.dictionary.get()) dico->hide();
        if (TLBChoixMCFrm* list = editor.keywords.get()) list->hide();
    };
}

void registerIndicatorWindows(WindowRegistry& windows) {
    windows.add<TIndicateurFrm>("IndicateurFrm", [&windows](TIndicateurFrm& editor) {
        editor.outputTable = windows.link<TForme01Frm>();
        editor.chart = windows.link<TResGraphFrm>();
        editor.dictionary = windows.link<TTVDicoFrm>();
        editor.keywords = windows.link<TLBChoixMCFrm>();
        // The keyword list lets go of the editor's text before the editor goes.
        windows.whenCleared<TIndicateurFrm>([&windows](TIndicateurFrm&) {
            if (auto* list = windows.existing<TLBChoixMCFrm>()) list->Indicateur = {};
        });
        editor.printMemo = [](const std::string& farm, const std::string& title, const std::vector<std::string>& lines) {
            tarvel::platform::printMemo({farm, title, lines}, tarvel::platform::printService());
        };
        editor.refreshHooks();
        editor.closeErrorLog = [&windows] {
            if (auto* log = windows.existing<TErreurFrm>()) log->hide();
        };
        // The dictionary's picks of mode 19 go into its text.
        windows.whenMade<TTVDicoFrm>([&editor](TTVDicoFrm& dico) {
            dico.openers.indicator = editor.formulaText;
            dico.openers.indicatorNotModifiable = [&editor] { return !editor.writable(); };
        });
    });
    windows.whenCleared<TTVDicoFrm>([](TTVDicoFrm& dico) {
        dico.openers.indicator = {};
        dico.openers.indicatorNotModifiable = nullptr;
    });
    // The manager opens the editor: they are made together.
    windows.addManager<TGereIndicFrm>("GereIndicFrm", Manager::GereIndic, [&windows](TGereIndicFrm& manager) {
        manager.serveIndicators = [&windows] {
            if (auto* dico = windows.find<TTVDicoFrm>()) dico->Mode = 19;
        };
        manager.hideDictionary = [&windows] {
            if (auto* dico = windows.existing<TTVDicoFrm>()) dico->hide();
        };
        // While the results shown are a set's, the indicators are those of the current set.
        manager.indicators().computeSet = [] { return EnsembleEnCours && runSetResults(*EnsembleEnCours).done(); };
        if (auto* editor = windows.find<TIndicateurFrm>()) wireIndicatorWindows(manager, *editor);
    });
    // The manager outlives this step, which comes before its deletion.
    windows.whenCleared<TGereIndicFrm>([](TGereIndicFrm& manager) {
        manager.closeActivityEditor = nullptr;
        manager.editor = {};
        auto& m = manager.indicators();
        m.indicatorEditor = nullptr;
        m.openEditor = nullptr;
        m.openNewInEditor = nullptr;
        m.computeSet = nullptr;
    });
    windows.whenCleared<TIndicateurFrm>([](TIndicateurFrm& editor) {
        auto& e = editor.editor();
        e.kept = nullptr;
        e.released = nullptr;
        e.refillTrees = nullptr;
        e.hidePickers = nullptr;
    });
}

}  // namespace tarvel::ui
