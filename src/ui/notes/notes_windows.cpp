#include "notes/notes_windows.h"

#include <memory>

#include "activity/TAtelierFrm.h"
#include "activity/TDefCalendrierFrm.h"
#include "dict/TDefBestiauxFrm.h"
#include "dict/TDefItemFrm.h"
#include "dict/TEspeceFrm.h"
#include "dict/TSysUniteFrm.h"
#include "dict/TTvaFrm.h"
#include "farm/TAgriSaisieFrm.h"
#include "farmlist/TGereAgriFrm.h"
#include "forms/editor_services.h"
#include "indicator/TIndicateurFrm.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Indicateur.h"
#include "model/DataSet.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "notes/TNoteAgriFrm.h"
#include "notes/TNoteEnsembleFrm.h"
#include "qt/qt_text.h"
#include "sets/TEnsembleFrm.h"
#include "sets/TGereEnsembleFrm.h"
#include "shell/window_registry.h"
#include "states/TDefEtatSortieFrm.h"

namespace tarvel::ui {

namespace {

std::string titleOf(const QWidget& w) { return qt::fromQString(w.windowTitle()).text; }

// The notes editor opened by a window, on what that window gives.
template <class... Args>
void openNotes(const WindowRegistry& windows, Args&&... args) {
    if (auto* notes = windows.find<TNoteAgriFrm>()) notes->openOn(std::forward<Args>(args)...);
}

void closeNotes(const WindowRegistry& windows) {
    if (auto* notes = windows.existing<TNoteAgriFrm>(); notes && notes->isVisible()) notes->close();
}

template <class Grid>
void wireItemGrid(WindowRegistry& windows) {
    windows.whenMade<Grid>([&windows](Grid& grid) {
        grid.setNotesOpener([&windows](CL_Categorie& category, const std::string& tag) {
            openNotes(windows, tag, category, category.Nom);
        });
    });
}

template <class Dictionary>
void wireDictionary(WindowRegistry& windows, std::string_view tag) {
    windows.whenMade<Dictionary>([&windows, tag](Dictionary& dictionary) {
        dictionary.setNotesOpener(
            [&windows, &dictionary, tag] { openNotes(windows, tag, titleOf(dictionary)); });
    });
}

// The farm list: its notes button opens its own notes; its grid and its notes
// switch show the notes of the farm they select, which are then stored into that farm.
void wireFarmList(WindowRegistry& windows, TGereAgriFrm& list) {
    // The farm followed, found again in the program's data before its notes open.
    struct Followed {
        DataSet& data = tarvel::ui::programEditorServices().data;
        model::DataFollower follower{data, "farm list notes"};
        model::HeldRecord<CL_Agriculteur>& farm = follower.record<CL_Agriculteur>();
    };
    auto followed = std::make_shared<Followed>();
    list.hooks.notesFollow = [followed](CL_Agriculteur* farm) { followed->farm.hold(farm, followed->data); };
    list.hooks.showNotes = [&windows, followed] {
        if (CL_Agriculteur* farm = followed->farm.find(followed->data)) openNotes(windows, *farm, farm->Nom);
    };
    list.hooks.closeNotes = [&windows] { closeNotes(windows); };
    list.hooks.editListNotes = [&windows, &list] {
        if (auto* notes = windows.find<TNoteAgriFrm>()) {
            notes->editor().openFarmList(titleOf(list));
            notes->display();
        }
    };
    list.refreshControls();
}

}  // namespace

void registerNotesWindows(WindowRegistry& windows) {
    windows.addManager<TNoteAgriFrm>("NoteAgriFrm", Manager::NoteAgri);
    windows.add<TNoteEnsembleFrm>("NoteEnsembleFrm");

    wireDictionary<TSysUniteFrm>(windows, NotesEditor::kUnits);
    // The VAT rates' notes live in their window for the run.
    windows.whenMade<TTvaFrm>([&windows](TTvaFrm& vat) {
        vat.setNotesOpener([&windows, &vat] {
            auto* notes = windows.find<TNoteAgriFrm>();
            if (!notes) return;
            notes->editor().vatNotes = &vat.Notes;
            notes->openOn(NotesEditor::kVat, titleOf(vat));
        });
    });
    wireDictionary<TEspeceFrm>(windows, NotesEditor::kSpecies);
    wireItemGrid<TDefZoneFrm>(windows);
    wireItemGrid<TDefChStructFrm>(windows);
    wireItemGrid<TDefVariableFrm>(windows);
    wireItemGrid<TDefProduitFrm>(windows);
    wireItemGrid<TDefBestiauxFrm>(windows);

    windows.whenMade<TAtelierFrm>([&windows](TAtelierFrm& editor) {
        editor.openNotes = [&windows](CL_Atelier* activity) {
            if (activity) openNotes(windows, *activity, activity->Nom);
        };
    });
    windows.whenMade<TDefCalendrierFrm>([&windows](TDefCalendrierFrm& calendar) {
        calendar.openNotes = [&windows](CL_Calendrier* c) {
            if (c) openNotes(windows, *c, c->Nom);
        };
    });
    windows.whenMade<TIndicateurFrm>([&windows](TIndicateurFrm& editor) {
        editor.editNotes = [&windows](CL_Indicateur* indicator) {
            if (indicator) openNotes(windows, *indicator, indicator->Nom);
        };
        editor.refreshHooks();
    });
    windows.whenMade<TDefEtatSortieFrm>([&windows](TDefEtatSortieFrm& editor) {
        editor.openNotes = [&windows](CL_EtatSortie& state) { openNotes(windows, state, state.Nom); };
        editor.refreshHooks();
    });
    windows.whenMade<TAgriSaisieFrm>([&windows](TAgriSaisieFrm& entry) {
        entry.companions.notes = [&windows, &entry] {
            if (CL_Agriculteur* farm = entry.farm()) openNotes(windows, *farm, titleOf(entry));
        };
        entry.refreshControls();
    });
    windows.whenMade<TGereAgriFrm>([&windows](TGereAgriFrm& list) { wireFarmList(windows, list); });
    windows.whenMade<TEnsembleFrm>([&windows](TEnsembleFrm& editor) {
        editor.openNotes = [&windows](CL_Ensemble* set) {
            if (set) openNotes(windows, *set, set->Nom);
        };
    });
    windows.whenMade<TGereEnsembleFrm>([&windows](TGereEnsembleFrm& manager) {
        manager.hooks.showSetNotes = [&windows](CL_Ensemble* set) {
            auto* notes = windows.find<TNoteEnsembleFrm>();
            if (!notes) return;
            notes->setSet(set);
            notes->show();
            notes->raise();
        };
        // The farm notes shown were another farm's: they close when the synthetic farm opens.
        if (manager.hooks.buildSyntheticFarm)
            manager.hooks.buildSyntheticFarm = [&windows, build = std::move(manager.hooks.buildSyntheticFarm)](
                                                   CL_Ensemble& set, int mode) {
                closeNotes(windows);
                build(set, mode);
            };
        manager.hooks.closeSetNotes = [&windows] {
            if (auto* notes = windows.existing<TNoteEnsembleFrm>(); notes && notes->isVisible()) notes->close();
        };
        manager.refreshControls();
    });
}

}  // namespace tarvel::ui
