#include "shell/ApplicationWindows.h"

#include "data_window_services.h"
#include "forms/TForme00Frm.h"
#include "forms/TForme0Frm.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "shell/program_participants.h"

#include "dict/TDefBestiauxFrm.h"
#include "dict/TDefItemFrm.h"
#include "dict/TLBSysUnitFrm.h"
#include "dict/TLBTvaFrm.h"
#include "dict/TGereCatItemFrm.h"
#include "dict/TSysUniteFrm.h"
#include "dict/TTvaFrm.h"
#include "shell/TAProposFrm.h"
#include "shell/TAideFrm.h"
#include "shell/TEffacerFrm.h"
#include "shell/TErreurFrm.h"
#include "shell/TMainForm.h"
#include "shell/TMemoireFrm.h"

namespace tarvel::ui {

namespace {

// Leaves the translation list, then goes.
template <class W>
void destroyParticipant(W*& window) {
    tarvel::shell::programParticipants().remove(window);
    delete window;
    window = nullptr;
}

}  // namespace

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
    TEffacerFrm::PremiereActivation = true;
    // The reference dictionaries.
    SysUniteFrm = new TSysUniteFrm;
    participants.add("SysUniteFrm", SysUniteFrm);
    MainForm->setManager(Manager::SysUnite, SysUniteFrm);
    TvaFrm = new TTvaFrm;
    participants.add("TvaFrm", TvaFrm);
    MainForm->setManager(Manager::Tva, TvaFrm);
    // The pickers, the item grids, then the category managers that open them.
    LBSysUnitFrm = new TLBSysUnitFrm;
    LBTvaFrm = new TLBTvaFrm;
    DefProduitFrm = new TDefProduitFrm;
    participants.add("DefProduitFrm", DefProduitFrm);
    DefChStructFrm = new TDefChStructFrm;
    participants.add("DefChStructFrm", DefChStructFrm);
    DefVariableFrm = new TDefVariableFrm;
    participants.add("DefVariableFrm", DefVariableFrm);
    DefZoneFrm = new TDefZoneFrm;
    participants.add("DefZoneFrm", DefZoneFrm);
    DefBestiauxFrm = new TDefBestiauxFrm;
    participants.add("DefBestiauxFrm", DefBestiauxFrm);
    GereCatItemFrm = new TGereCatItemFrm;
    participants.add("GereCatItemFrm", GereCatItemFrm);
    GereCatProduitFrm = new TGereCatProduitFrm;
    participants.add("GereCatProduitFrm", GereCatProduitFrm);
    MainForm->setManager(Manager::GereCatProduit, GereCatProduitFrm);
    GereCatChStructFrm = new TGereCatChStructFrm;
    participants.add("GereCatChStructFrm", GereCatChStructFrm);
    MainForm->setManager(Manager::GereCatChStruct, GereCatChStructFrm);
    GereCatVariableFrm = new TGereCatVariableFrm;
    participants.add("GereCatVariableFrm", GereCatVariableFrm);
    MainForm->setManager(Manager::GereCatVariable, GereCatVariableFrm);
    GereCatZoneFrm = new TGereCatZoneFrm;
    participants.add("GereCatZoneFrm", GereCatZoneFrm);
    MainForm->setManager(Manager::GereCatZone, GereCatZoneFrm);
    GereCatBestiauxFrm = new TGereCatBestiauxFrm;
    participants.add("GereCatBestiauxFrm", GereCatBestiauxFrm);
    MainForm->setManager(Manager::GereCatBestiaux, GereCatBestiauxFrm);
    MainForm->refreshControls();
}

void destroyApplicationWindows() {
    auto& dictionaries = tarvel::shell::programParticipants();
    MainForm->setManager(Manager::GereCatBestiaux, nullptr);
    MainForm->setManager(Manager::GereCatZone, nullptr);
    MainForm->setManager(Manager::GereCatVariable, nullptr);
    MainForm->setManager(Manager::GereCatChStruct, nullptr);
    MainForm->setManager(Manager::GereCatProduit, nullptr);
    destroyParticipant(GereCatBestiauxFrm);
    destroyParticipant(GereCatZoneFrm);
    destroyParticipant(GereCatVariableFrm);
    destroyParticipant(GereCatChStructFrm);
    destroyParticipant(GereCatProduitFrm);
    destroyParticipant(GereCatItemFrm);
    destroyParticipant(DefBestiauxFrm);
    destroyParticipant(DefZoneFrm);
    destroyParticipant(DefVariableFrm);
    destroyParticipant(DefChStructFrm);
    destroyParticipant(DefProduitFrm);
    delete LBTvaFrm;
    LBTvaFrm = nullptr;
    delete LBSysUnitFrm;
    LBSysUnitFrm = nullptr;
    MainForm->setManager(Manager::Tva, nullptr);
    dictionaries.remove(TvaFrm);
    delete TvaFrm;
    TvaFrm = nullptr;
    MainForm->setManager(Manager::SysUnite, nullptr);
    dictionaries.remove(SysUniteFrm);
    delete SysUniteFrm;
    SysUniteFrm = nullptr;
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
