#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSize>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "common/error_log.h"
#include "support/temp_folder.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "datafile/CL_ES.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"
#include "qt/qt_text.h"
#include "ApplicationWindows.h"
#include "common/CL_Trad.h"
#include "shell/DashboardWindow.h"
#include "shell/TAideFrm.h"
#include "shell/TMainForm.h"
#include "shell/program_state.h"
#include "shell/window_registry.h"
#include "support/scripted_dialogs.h"

using Answer = tarvel::Dialogs::Answer;

// A window of the program, found by its class.
template <class W>
W* window() {
    return tarvel::ui::windowRegistry().find<W>();
}

// Every window of the shell, made afresh for each test, with the real tables and
// help books, a start-up file in a folder of the test's own and a large screen.
struct Shell : ::testing::Test {
    TempFolder dir;
    int endedWith = -1;

    void SetUp() override {
        programDataSet().reset();
        FicOuvert = 0;
        tarvel::errorLog().clear();
        tarvel::ui::createApplicationWindows();
        MainForm->setFolders(dir.path(), TARVEL_TABLES_DIR, startupFile());
        MainForm->screenSize = [] { return QSize(1280, 800); };
        MainForm->endProgram = [this](int status) { endedWith = status; };
        window<TAideFrm>()->setBooksFolder(TARVEL_HELP_DIR);
    }
    void TearDown() override {
        tarvel::ui::destroyApplicationWindows();
        programDataSet().reset();
        FicOuvert = 0;
    }

    std::filesystem::path startupFile() const { return dir.path() / "tarvel.fic"; }
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }

    // A data file holding farms (with the simulation lengths given) and a set.
    std::string dataFile(const std::string& name, std::vector<int> lengths = {10}) {
        ES->creerPostes();
        CL_Agriculteur* first = nullptr;
        for (int years : lengths) {
            auto* farm = new CL_Agriculteur;
            farm->Nom = "Ferme";
            farm->DefSim->NbAnSim = years;
            V_Agriculteur.insNouveau(farm);
            if (!first) first = farm;
        }
        auto* set = new CL_Ensemble;
        set->Nom = "Plaine";
        auto* line = new CL_AgriEff;
        line->NoAgri = first->No;
        set->LesAgriEff.insNouveau(line);
        V_Ensemble.insNouveau(set);
        ES->dataFilePath = path(name);
        EXPECT_TRUE(ES->ecrireFichier());
        programDataSet().reset();
        // The nature codes belong to the language, not to the data: they stay.
        ES->creerPostes();
        return path(name);
    }

    // The program was used before: its start-up file names a data file and a language.
    void startupNames(const std::string& dataFile, char letter) {
        dir.write("tarvel.fic", dataFile + "\nLangue " + letter);
    }

    // Starts the program with no start-up file: French tables, nothing open.
    void startFresh() {
        ScriptedDialogs none;
        MainForm->FormActivate();
    }

    // Opens a data file through the menu.
    void openThroughMenu(const std::string& file) {
        ScriptedDialogs d;
        d.chooseFile(file);
        MainForm->OuvrirClick(0);
        ASSERT_EQ(FicOuvert, 1);
    }

    std::string title() const { return tarvel::qt::fromQString(MainForm->windowTitle()).text; }
};

// Message boxes take the focus from the main window and give it back when they
// close, as a real box does.
struct FocusTakingDialogs : ScriptedDialogs {
    Answer message(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) override {
        MainForm->activationChanged(false);
        Answer a = ScriptedDialogs::message(text, caption, buttons, icon);
        MainForm->activationChanged(true);
        return a;
    }
};

// A key pressed and released on a widget, as the keyboard delivers it.
inline void pressKey(QWidget* target, Qt::Key key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &up);
}

// A manager of another subsystem, as the dashboard sees it.
struct FakeManager : tarvel::ui::DashboardWindow {
    QWidget widget;
    std::vector<tarvel::ui::ManagerRequest> requests;
    QWidget* window() override { return &widget; }
    void openFrom(const tarvel::ui::ManagerRequest& r) override {
        requests.push_back(r);
        widget.show();
    }
};
