#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/error_log.h"
#include "grid_model.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"

// A new data file with its defaults, in a folder of the test's own; the
// program's data are emptied after the test.
class NewDataFile : public ::testing::Test {
protected:
    TempFolder temp_;  // removed with the fixture
    std::filesystem::path dir = temp_.path();
    std::filesystem::path file = dir / "neuf.tvl";

    void SetUp() override {
        programDataSet().reset();
        ES->creerPostes();
        beforeCreating();
        ES->dataFilePath = file.string();
        ScriptedDialogs d;
        d.okToEveryMessage();
        ASSERT_TRUE(ES->initNouveau());
        tarvel::errorLog().clear();
    }
    void TearDown() override {
        programDataSet().purgeData();
        ES->dataFilePath.clear();
    }
    // Texts the new file's defaults take, say, set before it is made.
    virtual void beforeCreating() {}
    // Empties the data and reads the file back.
    static void reread() {
        programDataSet().purgeData();
        ScriptedDialogs d;
        d.okToEveryMessage();
        ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    }
    // Types a cell and leaves it for another, as a user does.
    static void type(tarvel::platform::GridModel& g, int col, int row, const std::string& text, int nextCol,
                     int nextRow) {
        g.userMoveTo(col, row);
        g.userEdit(col, row, text);
        g.userMoveTo(nextCol, nextRow);
    }
};

// A new data file whose VAT rates have their names.
class NewDataFileNamedRates : public NewDataFile {
protected:
    void beforeCreating() override {
        ES->Textes.L_Sans = "Sans";
        ES->Textes.L_Reduit = "Reduit";
        ES->Textes.L_Normal = "Normal";
    }
};
