#include "shell/ApplicationWindows.h"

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
    AideFrm = new TAideFrm;
    ErreurFrm = new TErreurFrm;
    AProposFrm = new TAProposFrm(MainForm);
    EffacerFrm = new TEffacerFrm;
    MemoireFrm = new TMemoireFrm;
    TEffacerFrm::PremiereActivation = true;
    MainForm->refreshControls();
}

void destroyApplicationWindows() {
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
    delete MainForm;
    MainForm = nullptr;
}

}  // namespace tarvel::ui
