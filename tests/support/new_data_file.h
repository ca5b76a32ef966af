#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "common/error_log.h"
#include "model/CL_ES.h"
#include "model/DataSet.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"

// A new data file in a folder of its own; the program's data are emptied after the test.
class NewDataFile : public ::testing::Test {
protected:
    TempFolder temp_;  // removed with the fixture
    std::filesystem::path file = temp_.path() / "neuf.tvl";

    void SetUp() override {
        Donnees().reset();
        ES->creerPostes();
        ES->dataFilePath = file.string();
        ScriptedDialogs d;
        d.okToEveryMessage();
        ASSERT_TRUE(ES->initNouveau());
        tarvel::errorLog().clear();
    }
    void TearDown() override {
        Donnees().purgeData();
        ES->dataFilePath.clear();
    }
    // Empties the data and reads the file back.
    void reread() {
        Donnees().purgeData();
        ScriptedDialogs d;
        d.okToEveryMessage();
        ASSERT_EQ(ES->lireFichier(true), CL_ES::Lu);
    }
};
