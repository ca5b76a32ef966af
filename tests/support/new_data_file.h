#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/error_log.h"
#include "grid_model.h"
#include "model/CL_ES.h"
#include "model/DataSet.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"

// A new data file with its defaults, in a folder of the test's own, and the
// data emptied afterwards.
class NewDataFile : public ::testing::Test {
protected:
    TempFolder dir;

    void SetUp() override {
        Donnees().reset();
        ES->creerPostes();
        ES->dataFilePath = (dir.path() / "neuf.tvl").string();
        ScriptedDialogs d;
        d.okToEveryMessage();
        ASSERT_TRUE(ES->initNouveau());
        tarvel::errorLog().clear();
    }
    void TearDown() override {
        Donnees().purgeData();
        ES->dataFilePath.clear();
    }
    // The data file read again from the disk.
    static void reread() {
        Donnees().purgeData();
        ScriptedDialogs d;
        d.okToEveryMessage();
        ASSERT_EQ(ES->lireFichier(true), CL_ES::Lu);
    }
    // Types a cell and leaves it for another, as a user does.
    static void type(tarvel::platform::GridModel& g, int col, int row, const std::string& text, int nextCol,
                     int nextRow) {
        g.userMoveTo(col, row);
        g.userEdit(col, row, text);
        g.userMoveTo(nextCol, nextRow);
    }
};
