#include "shell/ApplicationWindows.h"

#include "calc/element_binding.h"
#include "calc/farm_calculation.h"
#include "data_window_services.h"
#include "dico/TLBChoixFrm.h"
#include "dico/TTVDicoFrm.h"
#include "forms/TForme00Frm.h"
#include "forms/TForme0Frm.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "shell/program_participants.h"

#include "dict/TSysUniteFrm.h"
#include "dict/TTvaFrm.h"
#include "shell/TAProposFrm.h"
#include "shell/TAideFrm.h"
#include "shell/TEffacerFrm.h"
#include "shell/TErreurFrm.h"
#include "shell/TMainForm.h"
#include "shell/TMemoireFrm.h"

namespace tarvel::ui {

void createApplicationWindows() {
    // The main window first: its constructor makes the program-wide objects.
    MainForm = new TMainForm;
    // Then the shared base instances that every data window and picker uses.
    Forme0Frm = new TForme0Frm;
    tarvel::platform::DataWindowServices::Global = Forme0Frm;
    Forme00Frm = new TForme00Frm;
    auto& participants = tarvel::shell::programParticipants();
    participants.add("Forme00Frm", Forme00Frm);
    participants.add("QuelExcelCSVFrm", &TQuelExcelCSVFrm::instance());
    AideFrm = new TAideFrm;
    ErreurFrm = new TErreurFrm;
    AProposFrm = new TAProposFrm(MainForm);
    EffacerFrm = new TEffacerFrm;
    MemoireFrm = new TMemoireFrm;
    LBChoixFrm = new TLBChoixFrm;
    LBChoixMCFrm = new TLBChoixMCFrm;
    LBChoixMCIndFrm = new TLBChoixMCIndFrm;
    TVDicoFrm = new TTVDicoFrm;
    participants.add("LBChoixFrm", LBChoixFrm);
    participants.add("LBChoixMCFrm", LBChoixMCFrm);
    participants.add("LBChoixMCIndFrm", LBChoixMCIndFrm);
    participants.add("TVDicoFrm", TVDicoFrm);
    // Formulas and outputs read the elements bound to the farm being computed.
    tarvel::calc::installElementBinding();
    tarvel::calc::farmCalculationHooks().fillDictionaryTree = [](CL_Agriculteur& farm) {
        if (TVDicoFrm) TVDicoFrm->Remplir(&farm, TVDicoFrm->ToutElt);
    };
    TEffacerFrm::PremiereActivation = true;
    // The reference dictionaries.
    SysUniteFrm = new TSysUniteFrm;
    participants.add("SysUniteFrm", SysUniteFrm);
    MainForm->setManager(Manager::SysUnite, SysUniteFrm);
    TvaFrm = new TTvaFrm;
    participants.add("TvaFrm", TvaFrm);
    MainForm->setManager(Manager::Tva, TvaFrm);
    MainForm->refreshControls();
}

void destroyApplicationWindows() {
    auto& dictionaries = tarvel::shell::programParticipants();
    MainForm->setManager(Manager::Tva, nullptr);
    dictionaries.remove(TvaFrm);
    delete TvaFrm;
    TvaFrm = nullptr;
    MainForm->setManager(Manager::SysUnite, nullptr);
    dictionaries.remove(SysUniteFrm);
    delete SysUniteFrm;
    SysUniteFrm = nullptr;
    tarvel::calc::farmCalculationHooks().fillDictionaryTree = nullptr;
    {
        auto& participants = tarvel::shell::programParticipants();
        for (tarvel::shell::TranslationParticipant* p :
             std::initializer_list<tarvel::shell::TranslationParticipant*>{LBChoixFrm, LBChoixMCFrm,
                                                                           LBChoixMCIndFrm, TVDicoFrm})
            if (p) participants.remove(p);
    }
    delete TVDicoFrm;
    TVDicoFrm = nullptr;
    delete LBChoixMCIndFrm;
    LBChoixMCIndFrm = nullptr;
    delete LBChoixMCFrm;
    LBChoixMCFrm = nullptr;
    delete LBChoixFrm;
    LBChoixFrm = nullptr;
    delete MemoireFrm;
    MemoireFrm = nullptr;
    delete EffacerFrm;
    EffacerFrm = nullptr;
    delete ErreurFrm;
    ErreurFrm = nullptr;
    delete AideFrm;
    AideFrm = nullptr;
    // The about box belongs to the main window.
    AProposFrm = nullptr;
    auto& participants = tarvel::shell::programParticipants();
    participants.remove(Forme00Frm);
    participants.remove(&TQuelExcelCSVFrm::instance());
    delete Forme00Frm;
    Forme00Frm = nullptr;
    tarvel::platform::DataWindowServices::Global = nullptr;
    delete Forme0Frm;
    Forme0Frm = nullptr;
    delete MainForm;
    MainForm = nullptr;
}

}  // namespace tarvel::ui
