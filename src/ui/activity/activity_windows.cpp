#include "activity/activity_windows.h"

#include <QPushButton>
#include <memory>
#include <string>

#include "activity/TAtelierFrm.h"
#include "activity/TAtelierMDetailFrm.h"
#include "activity/TAtelierMargeFrm.h"
#include "activity/TChoixMotifFrm.h"
#include "activity/TCopierDansFrm.h"
#include "activity/TDefCalendrierFrm.h"
#include "activity/TGereAtelierFrm.h"
#include "activity/TGereCalendrierFrm.h"
#include "activity/TGereEspeceFrm.h"
#include "activity/TLBProduitFrm.h"
#include "activity/TTVChoixCalendrierFrm.h"
#include "activity/TTVChoixItemFrm.h"
#include "activity/TTravCalFrm.h"
#include "activity/TTravGraphFrm.h"
#include "activity/activity_grids.h"
#include "activity_layout.h"
#include "common/dialogs.h"
#include "dict/TEspeceFrm.h"
#include "forms/CL_Excel.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "forms/editor_services.h"
#include "forms/outil_editor.h"
#include "grid_entry_form.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "output/activity_printout.h"
#include "output/dictionary_listings.h"
#include "print_service.h"
#include "qt/beside_keeper.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "output/TForme01Frm.h"
#include "shell/window_registry.h"
#include "shell/window_services.h"

namespace tarvel::ui {

namespace {

// The activity's printout in the preview. Without a current farm the farm line keeps
// the name of the previous printout.
void printActivity(const CL_Atelier& activity, std::string& farmLine) {
    const CL_Agriculteur* farm = tarvel::ui::programEditorServices().data.AgriEnCours;
    const auto texts = output::ActivityPrintoutTexts::current();
    const output::ActivityPrintout printout = output::ImpAtelier(activity, farm ? &farm->Nom : nullptr, farmLine, texts);
    farmLine = printout.NomAgri;
    if (!printout.knownNature)
        dialogs().message("Oubli Prepare", "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    platform::printService().preview(platform::activityDocument(printout, texts));
}

// The activity's definition to the spreadsheet file, once the user said where.
void writeActivity(const CL_Atelier& activity) {
    if (!TQuelExcelCSVFrm::instance().Executer()) return;
    if (!output::EcrireAtelier(Excel, activity)) platform::GridEntryForm::reportSpreadsheetFailure();
}

// The editor's links to its pickers.
void wireActivityEditor(WindowRegistry& windows, TAtelierFrm& editor) {
    editor.printActivity = [farmLine = std::make_shared<std::string>()](CL_Atelier* a) {
        if (a) printActivity(*a, *farmLine);
    };
    editor.writeActivitySpreadsheet = [](CL_Atelier* a) {
        if (a) writeActivity(*a);
    };
    editor.VersExcel = [&editor] {
        if (auto* grid = editor.GrilleCourante) OutilFrm().VersExcel(*grid, grid->ColCount(), grid->RowCount());
    };
    editor.DeExcel = [&editor] {
        auto* grid = editor.GrilleCourante;
        return grid && OutilFrm().DExcel(*grid, grid->ColCount(), grid->RowCount());
    };
    editor.productList = windows.link<TLBProduitFrm>();
    editor.toggleItemPicker = [&windows] {
        auto* picker = windows.find<TTVChoixItemFrm>();
        auto* e = windows.find<TAtelierFrm>();
        if (!picker || !e) return;
        picker->entryForm = e;
        picker->picker().placed = [e] { e->editor().keepLinesToItemsThere(); };
        picker->Bouton = e->BtBnProduit;
        picker->toggle();
    };
    editor.hideItemPicker = [&windows] {
        if (auto* picker = windows.existing<TTVChoixItemFrm>()) picker->Cacher();
    };
    editor.openCalendars = [&windows] {
        if (auto* calendars = windows.find<TGereCalendrierFrm>()) calendars->ouvrir();
    };
    editor.copyCalendar = [&windows] {
        auto* picker = windows.find<TTVChoixCalendrierFrm>();
        auto* e = windows.find<TAtelierFrm>();
        if (!picker || !e) return;
        // Beside the editor, as its other pickers: left to the window manager it came
        // at the corner, over the editor's tabs and grid.
        tarvel::qt::keepBeside(picker, e);
        picker->Ouvrir(e->Atelier());
    };
    // "Marge": the detailed margin of the activity's nature.
    editor.openMargin = [&windows](CL_Atelier* a) {
        if (!a) return;
        TAtelierMDetailFrm* detail = a->Nature == activity::kPerenne ? windows.find<TAtelierMDetailPerenneFrm>()
                                                                     : windows.find<TAtelierMDetailFrm>();
        if (detail) detail->Ouvrir(a);
    };
}

// The calendar copy's links back to the editor.
void wireCalendarCopy(WindowRegistry& windows, TTVChoixCalendrierFrm& copy) {
    copy.editedActivity = [&windows] {
        auto* e = windows.find<TAtelierFrm>();
        return e ? e->Atelier() : nullptr;
    };
    copy.calendarChosen = [&windows] {
        auto* e = windows.find<TAtelierFrm>();
        return e ? e->calendarChosen() : nullptr;
    };
    // The need shown is about to be replaced by the copy: the editor lets go of it.
    copy.clearGrid = [&windows] {
        auto* e = windows.find<TAtelierFrm>();
        if (!e) return;
        e->clearLabourGrid();
        e->BesTravEnCours = nullptr;
    };
    copy.showNeed = [&windows](CL_BesTrav* need) {
        if (auto* e = windows.find<TAtelierFrm>()) e->showCopiedNeed(need);
    };
}

// What a tree manager asks of the editor.
void wireTreeManager(WindowRegistry& windows, TGereAtelierFrm& manager) {
    manager.closeActivityEditor = [&windows] {
        auto* e = windows.existing<TAtelierFrm>();
        return !e || e->Fermer();
    };
}

}  // namespace

void registerActivityWindows(WindowRegistry& windows) {
    windows.addManager<TGereAtelierFrm>("GereAtelierFrm", Manager::GereAtelier, [&windows](TGereAtelierFrm& activities) {
        activities.CopierDans = [&windows](CL_Atelier* activity) {
            auto* copy = windows.find<TCopierDansFrm>();
            auto* manager = windows.find<TGereAtelierFrm>();
            return copy && manager && copy->Initialiser(activity, manager->Vecteurs, manager->manager().data());
        };
        activities.openActivityEditor = [&windows](CL_Atelier* a, CL_Categorie* c, int nature) {
            if (auto* e = windows.find<TAtelierFrm>()) e->Ouvrir(a, c ? c->Nom : std::string(), nature, nullptr);
        };
        wireTreeManager(windows, activities);
    });
    windows.add<TCopierDansFrm>("CopierDansFrm");
    windows.add<TLBProduitFrm>("LBProduitFrm");
    // The activity editor's pickers; the editor binds itself to them when it opens them.
    windows.add<TTVChoixItemFrm>("TVChoixItemFrm", WindowRegistry::Texts::Own, [](TTVChoixItemFrm& items) {
        items.OuvrirGestion = [](int nature) { services().openManagerOfNature(nature); };
    });
    windows.add<TTVChoixCalendrierFrm>("TVChoixCalendrierFrm", WindowRegistry::Texts::Own,
                                       [&windows](TTVChoixCalendrierFrm& copy) { wireCalendarCopy(windows, copy); });
    // The labour window, its graph and its pattern chooser.
    windows.add<TTravCalFrm>("TravCalFrm", [&windows](TTravCalFrm& labour) {
        labour.outputTable = windows.link<TForme01Frm>();
        labour.labourGraph = windows.link<TTravGraphFrm>();
        labour.patternChooser = windows.link<TChoixMotifFrm>();
    });
    windows.add<TTravGraphFrm>("TravGraphFrm",
                               [&windows](TTravGraphFrm& graph) { graph.labourWindow = windows.link<TTravCalFrm>(); });
    windows.add<TChoixMotifFrm>("ChoixMotifFrm");
    // The work calendars: the period editor, then the manager that opens it.
    windows.add<TDefCalendrierFrm>("DefCalendrierFrm");
    windows.addManager<TGereCalendrierFrm>("GereCalendrierFrm", Manager::GereCalendrier,
                                           [&windows](TGereCalendrierFrm& calendars) {
                                               calendars.periodEditor = windows.link<TDefCalendrierFrm>();
                                           });
    windows.addManager<TGereEspeceFrm>("GereEspeceFrm", Manager::GereEspece, [&windows](TGereEspeceFrm& perennials) {
        perennials.openSpecies = [] { services().openManager(Manager::Espece); };
        perennials.openActivityEditor = [&windows](CL_Atelier* a, CL_Categorie*, int nature) {
            auto* e = windows.find<TAtelierFrm>();
            auto* manager = windows.find<TGereEspeceFrm>();
            if (!e || !manager) return;
            CL_Espece* species = a && a->Espece ? a->Espece : manager->Espece();
            e->Ouvrir(a, species ? species->Nom : std::string(), nature, species);
        };
        wireTreeManager(windows, perennials);
    });
    // The species window refreshes the perennials' tree when it stores the species.
    windows.whenMade<TEspeceFrm>([&windows](TEspeceFrm& species) {
        species.speciesManager = windows.link<TGereEspeceFrm>();
        species.refreshManager = [](TGereEspeceFrm& manager) {
            if (manager.isVisible()) manager.Rafraichir();
        };
    });
    // The margins of the activity editor: the two detailed margins and their summary.
    windows.add<TAtelierMargeFrm>("AtelierMargeFrm",
                                  [&windows](TAtelierMargeFrm& summary) { summary.editor = windows.link<TAtelierFrm>(); });
    auto wireDetail = [&windows](TAtelierMDetailFrm& detail) {
        detail.summary = windows.link<TAtelierMargeFrm>();
        detail.marginComputed = [&windows](const activity::ActivityMargin& m) {
            if (auto* e = windows.find<TAtelierFrm>()) e->Marge = m;
        };
    };
    windows.add<TAtelierMDetailFrm>("AtelierMDetailFrm", wireDetail);
    windows.add<TAtelierMDetailPerenneFrm>("AtelierMDetailPerenneFrm", wireDetail);
    // The activity editor, opened by the two tree managers.
    windows.add<TAtelierFrm>("AtelierFrm", [&windows](TAtelierFrm& editor) { wireActivityEditor(windows, editor); });
    // The managers outlive this step, which comes before their deletion.
    windows.whenCleared<TGereAtelierFrm, TGereEspeceFrm>([](TGereAtelierFrm& m) {
        m.openActivityEditor = nullptr;
        m.closeActivityEditor = nullptr;
    });
}

}  // namespace tarvel::ui
