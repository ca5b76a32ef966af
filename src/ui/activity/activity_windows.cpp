#include "activity/activity_windows.h"

#include <QPushButton>
#include <array>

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
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "output/TForme01Frm.h"
#include "shell/window_registry.h"
#include "shell/window_services.h"

namespace tarvel::ui {

namespace {

// The editor's links to its pickers and the pickers' links back to it.
void wireActivityEditor(WindowRegistry& windows, TAtelierFrm& editor) {
    editor.productList = windows.link<TLBProduitFrm>();
    editor.BasculerChoixItem = [&windows] {
        auto* picker = windows.find<TTVChoixItemFrm>();
        auto* e = windows.find<TAtelierFrm>();
        if (!picker || !e) return;
        picker->Editeur = e;
        picker->Bouton = e->BtBnProduit;
        picker->Basculer();
    };
    editor.CacherChoixItem = [&windows] {
        if (auto* picker = windows.find<TTVChoixItemFrm>()) picker->Cacher();
    };
    editor.OuvrirCalendriers = [&windows] {
        if (auto* calendars = windows.find<TGereCalendrierFrm>()) calendars->ouvrir();
    };
    editor.RecopierCalendrier = [&windows] {
        auto* picker = windows.find<TTVChoixCalendrierFrm>();
        auto* e = windows.find<TAtelierFrm>();
        if (picker && e) picker->Ouvrir(e->Atelier);
    };
    // "Marge": the detailed margin of the activity's nature.
    editor.OuvrirMarge = [&windows](CL_Atelier* a) {
        if (!a) return;
        TAtelierMDetailFrm* detail = a->Nature == activity::kPerenne ? windows.find<TAtelierMDetailPerenneFrm>()
                                                                     : windows.find<TAtelierMDetailFrm>();
        if (detail) detail->Ouvrir(a);
    };
    auto* copy = windows.find<TTVChoixCalendrierFrm>();
    if (!copy) return;
    copy->AtelierEdite = [&windows] {
        auto* e = windows.find<TAtelierFrm>();
        return e ? e->Atelier : nullptr;
    };
    copy->CalendrierChoisi = [&windows] {
        auto* e = windows.find<TAtelierFrm>();
        return e ? e->CalendrierChoisi() : nullptr;
    };
    // The need shown is about to be replaced by the copy: the editor lets go of it.
    copy->ViderGrille = [&windows] {
        auto* e = windows.find<TAtelierFrm>();
        if (!e) return;
        e->ViderGrilleTravail();
        e->BesTravEnCours = nullptr;
    };
    copy->MontrerBesoin = [&windows](CL_BesTrav* need) {
        if (auto* e = windows.find<TAtelierFrm>()) e->MontrerBesoinCopie(need);
    };
}

// What the two tree managers ask of the editor.
void wireTreeManagers(WindowRegistry& windows, TGereAtelierFrm& activities, TGereEspeceFrm& perennials) {
    activities.OuvrirEditeur = [&windows](CL_Atelier* a, CL_Categorie* c, int nature) {
        if (auto* e = windows.find<TAtelierFrm>()) e->Ouvrir(a, c ? c->Nom : std::string(), nature, nullptr);
    };
    perennials.OuvrirEditeur = [&windows](CL_Atelier* a, CL_Categorie*, int nature) {
        auto* e = windows.find<TAtelierFrm>();
        auto* manager = windows.find<TGereEspeceFrm>();
        if (!e || !manager) return;
        CL_Espece* species = a && a->Espece ? a->Espece : manager->Espece;
        e->Ouvrir(a, species ? species->Nom : std::string(), nature, species);
    };
    const std::array<TGereAtelierFrm*, 2> managers = {&activities, &perennials};
    for (TGereAtelierFrm* m : managers) {
        m->FermerEditeur = [&windows] {
            auto* e = windows.find<TAtelierFrm>();
            return !e || e->Fermer();
        };
        m->OublierAtelier = [&windows](CL_Atelier* a) {
            if (auto* e = windows.find<TAtelierFrm>()) e->OublierAtelier(a);
            if (auto* d = windows.find<TAtelierMDetailFrm>()) d->OublierAtelier(a);
            if (auto* d = windows.find<TAtelierMDetailPerenneFrm>()) d->OublierAtelier(a);
        };
    }
    // Both managers outlive this step, which comes before their deletion.
    windows.onClear([managers] {
        for (TGereAtelierFrm* m : managers) {
            m->OuvrirEditeur = nullptr;
            m->FermerEditeur = nullptr;
            m->OublierAtelier = nullptr;
        }
    });
}

}  // namespace

void registerActivityWindows(WindowRegistry& windows) {
    auto* activities = windows.makeManager<TGereAtelierFrm>("GereAtelierFrm", Manager::GereAtelier);
    windows.make<TCopierDansFrm>("CopierDansFrm");
    windows.make<TLBProduitFrm>("LBProduitFrm");
    activities->CopierDans = [&windows](CL_Atelier* activity) {
        auto* copy = windows.find<TCopierDansFrm>();
        auto* manager = windows.find<TGereAtelierFrm>();
        return copy && manager && copy->Initialiser(activity, manager->Vecteurs);
    };
    // The activity editor's pickers; the editor binds itself to them when it opens them.
    auto* items = windows.make<TTVChoixItemFrm>("TVChoixItemFrm", WindowRegistry::Texts::Own);
    items->OuvrirGestion = [](int nature) { services().openManagerOfNature(nature); };
    windows.make<TTVChoixCalendrierFrm>("TVChoixCalendrierFrm", WindowRegistry::Texts::Own);
    // The labour window, its graph and its pattern chooser.
    auto* labour = windows.make<TTravCalFrm>("TravCalFrm");
    labour->outputTable = windows.link<TForme01Frm>();
    labour->labourGraph = windows.link<TTravGraphFrm>();
    labour->patternChooser = windows.link<TChoixMotifFrm>();
    windows.make<TTravGraphFrm>("TravGraphFrm")->labourWindow = windows.link<TTravCalFrm>();
    windows.make<TChoixMotifFrm>("ChoixMotifFrm");
    // The work calendars: the period editor, then the manager that opens it.
    windows.make<TDefCalendrierFrm>("DefCalendrierFrm");
    windows.makeManager<TGereCalendrierFrm>("GereCalendrierFrm", Manager::GereCalendrier)->periodEditor =
        windows.link<TDefCalendrierFrm>();
    auto* perennials = windows.makeManager<TGereEspeceFrm>("GereEspeceFrm", Manager::GereEspece);
    perennials->OuvrirEspeces = [] { services().openManager(Manager::Espece); };
    // The margins of the activity editor: the two detailed margins and their summary.
    windows.make<TAtelierMargeFrm>("AtelierMargeFrm")->editor = windows.link<TAtelierFrm>();
    for (TAtelierMDetailFrm* detail : {windows.make<TAtelierMDetailFrm>("AtelierMDetailFrm"),
                                       static_cast<TAtelierMDetailFrm*>(
                                           windows.make<TAtelierMDetailPerenneFrm>("AtelierMDetailPerenneFrm"))}) {
        detail->summary = windows.link<TAtelierMargeFrm>();
        detail->MargeCalculee = [&windows](const activity::ActivityMargin& m) {
            if (auto* e = windows.find<TAtelierFrm>()) e->Marge = m;
        };
    }
    // The activity editor, opened by the two tree managers.
    wireActivityEditor(windows, *windows.make<TAtelierFrm>("AtelierFrm"));
    wireTreeManagers(windows, *activities, *perennials);
}

}  // namespace tarvel::ui
