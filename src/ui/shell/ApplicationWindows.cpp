#include "shell/ApplicationWindows.h"

#include <array>
#include <functional>
#include <type_traits>
#include <vector>

#include <QPushButton>

#include "activity/TAtelierFrm.h"
#include "activity/TCopierDansFrm.h"
#include "activity/TDefCalendrierFrm.h"
#include "activity/TGereCalendrierFrm.h"
#include "activity/TGereAtelierFrm.h"
#include "activity/TLBProduitFrm.h"
#include "activity/TTVChoixCalendrierFrm.h"
#include "activity/TTVChoixItemFrm.h"
#include "activity/TChoixMotifFrm.h"
#include "activity/TTravCalFrm.h"
#include "activity/TTravGraphFrm.h"
#include "output/TConversionFrm.h"
#include "qt/help_viewer.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "activity/TGereEspeceFrm.h"
#include "calc/farm_calculation.h"
#include "data_window_services.h"
#include "dico/TLBChoixFrm.h"
#include "dico/TTVDicoFrm.h"
#include "dict/TDefBestiauxFrm.h"
#include "dict/TDefItemFrm.h"
#include "dict/TEspeceFrm.h"
#include "dict/TGereCatItemFrm.h"
#include "dict/TLBSysUnitFrm.h"
#include "dict/TLBTvaFrm.h"
#include "dict/TSysUniteFrm.h"
#include "dict/TTvaFrm.h"
#include "forms/TForme00Frm.h"
#include "forms/TForme0Frm.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "output/TForme01Frm.h"
#include "output/TResGraphFrm.h"
#include "shell/TAProposFrm.h"
#include "shell/TAideFrm.h"
#include "shell/TEffacerFrm.h"
#include "shell/TErreurFrm.h"
#include "shell/TMainForm.h"
#include "shell/TMemoireFrm.h"
#include "shell/program_participants.h"

namespace tarvel::ui {

namespace {

// What start-up did, undone in reverse order when the program ends.
std::vector<std::function<void()>>& undoList() {
    static std::vector<std::function<void()>> steps;
    return steps;
}

// Makes the one instance of a window, registered under its translation name
// when it has texts of its own.
template <class W>
W* make(W*& global, const char* participant = nullptr) {
    constexpr bool translated = std::is_convertible_v<W*, tarvel::shell::TranslationParticipant*>;
    global = new W;
    if constexpr (translated) {
        if (participant) tarvel::shell::programParticipants().add(participant, global);
    }
    undoList().push_back([&global, participant] {
        if constexpr (translated) {
            if (participant) tarvel::shell::programParticipants().remove(global);
        }
        delete global;
        global = nullptr;
    });
    return global;
}

// A manager window of the dashboard.
template <class W>
void makeManager(W*& global, const char* participant, Manager manager) {
    MainForm->setManager(manager, make(global, participant));
    undoList().push_back([manager] { MainForm->setManager(manager, nullptr); });
}

}  // namespace

void createApplicationWindows() {
    // The main window first: its constructor makes the program-wide objects.
    MainForm = new TMainForm;
    // Then the shared base instances that every data window and picker uses.
    make(Forme0Frm);
    tarvel::platform::DataWindowServices::Global = Forme0Frm;
    undoList().push_back([] { tarvel::platform::DataWindowServices::Global = nullptr; });
    make(Forme00Frm, "Forme00Frm");
    tarvel::shell::programParticipants().add("QuelExcelCSVFrm", &TQuelExcelCSVFrm::instance());
    undoList().push_back(
        [] { tarvel::shell::programParticipants().remove(&TQuelExcelCSVFrm::instance()); });

    // The shell's utility windows register their texts themselves.
    make(AideFrm);
    // Every window's F1 and "?" reach the help through here, in the main window's language.
    tarvel::qt::setHelpHandler([](int context) {
        if (AideFrm) AideFrm->AfficheAide(MainForm ? MainForm->Langue : 'F', context);
    });
    undoList().push_back([] { tarvel::qt::setHelpHandler(nullptr); });
    make(ErreurFrm);
    AProposFrm = new TAProposFrm(MainForm);  // owned by the main window
    make(EffacerFrm);
    make(MemoireFrm);
    TEffacerFrm::PremiereActivation = true;

    // Pickers and the element dictionary.
    make(LBChoixFrm, "LBChoixFrm");
    make(LBChoixMCFrm, "LBChoixMCFrm");
    make(LBChoixMCIndFrm, "LBChoixMCIndFrm");
    make(TVDicoFrm, "TVDicoFrm");
    tarvel::calc::farmCalculationHooks().fillDictionaryTree = [](CL_Agriculteur& farm) {
        if (TVDicoFrm) TVDicoFrm->Remplir(&farm, TVDicoFrm->ToutElt);
    };
    undoList().push_back([] { tarvel::calc::farmCalculationHooks().fillDictionaryTree = nullptr; });

    // The output table and the chart window.
    make(Forme01Frm, "Forme01Frm");
    make(ResGraphFrm, "ResGraphFrm");
    make(ConversionFrm, "ConversionFrm");
    make(LBConversionFrm, "LBConversionFrm");
    ConversionFrm->MontrerListe = [] {
        if (!LBConversionFrm) return;
        LBConversionFrm->FormActivate();
        LBConversionFrm->show();
        LBConversionFrm->raise();
    };

    // The reference dictionaries.
    makeManager(SysUniteFrm, "SysUniteFrm", Manager::SysUnite);
    makeManager(TvaFrm, "TvaFrm", Manager::Tva);
    // The pickers, the item grids, then the category managers that open them.
    make(LBSysUnitFrm, "LBSysUnitFrm");
    make(LBTvaFrm, "LBTvaFrm");
    LBConversionFrm->ChoisirSysteme = [] {
        if (LBSysUnitFrm) LBSysUnitFrm->ouvrirPour("LBConversion");
    };
    make(DefProduitFrm, "DefProduitFrm");
    make(DefChStructFrm, "DefChStructFrm");
    make(DefVariableFrm, "DefVariableFrm");
    make(DefZoneFrm, "DefZoneFrm");
    make(DefBestiauxFrm, "DefBestiauxFrm");
    make(GereCatItemFrm, "GereCatItemFrm");
    makeManager(GereCatProduitFrm, "GereCatProduitFrm", Manager::GereCatProduit);
    makeManager(GereCatChStructFrm, "GereCatChStructFrm", Manager::GereCatChStruct);
    makeManager(GereCatVariableFrm, "GereCatVariableFrm", Manager::GereCatVariable);
    makeManager(GereCatZoneFrm, "GereCatZoneFrm", Manager::GereCatZone);
    makeManager(GereCatBestiauxFrm, "GereCatBestiauxFrm", Manager::GereCatBestiaux);
    makeManager(GereAtelierFrm, "GereAtelierFrm", Manager::GereAtelier);
    make(CopierDansFrm, "CopierDansFrm");
    make(LBProduitFrm, "LBProduitFrm");
    GereAtelierFrm->CopierDans = [](CL_Atelier* activity) {
        return CopierDansFrm && GereAtelierFrm && CopierDansFrm->Initialiser(activity, GereAtelierFrm->Vecteurs);
    };
    // The activity editor's pickers; the editor binds itself to them when it opens them.
    make(TVChoixItemFrm);
    TVChoixItemFrm->OuvrirGestion = [](int nature) {
        if (MainForm) MainForm->OuvrirGestion(nature);
    };
    make(TVChoixCalendrierFrm);
    // The labour window, its graph and its pattern chooser.
    make(TravCalFrm, "TravCalFrm");
    make(TravGraphFrm, "TravGraphFrm");
    make(ChoixMotifFrm, "ChoixMotifFrm");
    // The work calendars: the period editor, then the manager that opens it.
    make(DefCalendrierFrm, "DefCalendrierFrm");
    makeManager(GereCalendrierFrm, "GereCalendrierFrm", Manager::GereCalendrier);
    makeManager(EspeceFrm, "EspeceFrm", Manager::Espece);
    makeManager(GereEspeceFrm, "GereEspeceFrm", Manager::GereEspece);
    // The activity editor, opened by the two tree managers.
    make(AtelierFrm, "AtelierFrm");
    GereAtelierFrm->OuvrirEditeur = [](CL_Atelier* a, CL_Categorie* c, int nature) {
        if (AtelierFrm) AtelierFrm->Ouvrir(a, c ? c->Nom : std::string(), nature, nullptr);
    };
    GereEspeceFrm->OuvrirEditeur = [](CL_Atelier* a, CL_Categorie*, int nature) {
        if (!AtelierFrm || !GereEspeceFrm) return;
        CL_Espece* e = a && a->Espece ? a->Espece : GereEspeceFrm->Espece;
        AtelierFrm->Ouvrir(a, e ? e->Nom : std::string(), nature, e);
    };
    // The editor's floating pickers: items for the item grids, labour needs of another activity.
    AtelierFrm->BasculerChoixItem = [] {
        if (!TVChoixItemFrm || !AtelierFrm) return;
        TVChoixItemFrm->Editeur = AtelierFrm;
        TVChoixItemFrm->Bouton = AtelierFrm->BtBnProduit;
        TVChoixItemFrm->Basculer();
    };
    AtelierFrm->CacherChoixItem = [] {
        if (TVChoixItemFrm) TVChoixItemFrm->Cacher();
    };
    AtelierFrm->OuvrirCalendriers = [] {
        if (GereCalendrierFrm) GereCalendrierFrm->ouvrir();
    };
    AtelierFrm->RecopierCalendrier = [] {
        if (TVChoixCalendrierFrm && AtelierFrm) TVChoixCalendrierFrm->Ouvrir(AtelierFrm->Atelier);
    };
    TVChoixCalendrierFrm->AtelierEdite = [] { return AtelierFrm ? AtelierFrm->Atelier : nullptr; };
    TVChoixCalendrierFrm->CalendrierChoisi = [] { return AtelierFrm ? AtelierFrm->CalendrierChoisi() : nullptr; };
    // The need shown is about to be replaced by the copy: the editor lets go of it.
    TVChoixCalendrierFrm->ViderGrille = [] {
        if (!AtelierFrm) return;
        AtelierFrm->ViderGrilleTravail();
        AtelierFrm->BesTravEnCours = nullptr;
    };
    TVChoixCalendrierFrm->MontrerBesoin = [](CL_BesTrav* copie) {
        if (AtelierFrm) AtelierFrm->MontrerBesoinCopie(copie);
    };
    // Both managers outlive this step's undoing, which comes before their deletion.
    const std::array<TGereAtelierFrm*, 2> treeManagers = {GereAtelierFrm, GereEspeceFrm};
    for (TGereAtelierFrm* m : treeManagers) {
        m->FermerEditeur = [] { return !AtelierFrm || AtelierFrm->Fermer(); };
        m->OublierAtelier = [](CL_Atelier* a) {
            if (AtelierFrm) AtelierFrm->OublierAtelier(a);
        };
    }
    undoList().push_back([treeManagers] {
        for (TGereAtelierFrm* m : treeManagers) {
            m->OuvrirEditeur = nullptr;
            m->FermerEditeur = nullptr;
            m->OublierAtelier = nullptr;
        }
    });
    GereEspeceFrm->OuvrirEspeces = [] {
        if (EspeceFrm) EspeceFrm->openFrom({});
    };
    MainForm->refreshControls();
}

void destroyApplicationWindows() {
    auto& steps = undoList();
    while (!steps.empty()) {
        auto step = std::move(steps.back());
        steps.pop_back();
        step();
    }
    // The about box belongs to the main window.
    AProposFrm = nullptr;
    delete MainForm;
    MainForm = nullptr;
}

}  // namespace tarvel::ui
