#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calc/farm_calculation.h"
#include "common/error_log.h"
#include "common/random.h"
#include "core/farm/farm_test_support.h"
#include "datafile/CL_ES.h"
#include "farm/farm_entry_editor.h"
#include "farm/farm_record_lists.h"
#include "support/scripted_dialogs.h"

namespace tarvel::ui::test {

using farm::test::FarmFixture;

// One farm of the program's data set, its form over a grid, the data file in a
// folder of the test's own.
class FarmForm : public ::testing::Test, public FarmFixture {
public:
    FarmForm() : FarmFixture(true) {
        dialogs.okToEveryMessage();
        hooks.labour = [this](CL_Agriculteur&) { ++calculations; };
        folder = std::filesystem::temp_directory_path() / ("tarvel-farm-form-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ES->creerPostes();
        ES->dataFilePath = (folder / "farm.tvl").string();
        editor.openFarm(farm);
        calculations = 0;
        log.clear();
    }
    ~FarmForm() override {
        std::filesystem::remove_all(folder);
        programDataSet().reset();
    }

    // The user clicks a cell and types its new text.
    void type(int col, int row, const std::string& text) {
        grid.userMoveTo(col, row);
        grid.userEdit(col, row, text);
    }
    std::vector<std::string> describe(int s, const std::function<std::string(const CL_0&)>& what) {
        std::vector<std::string> out;
        for (CL_0* e : records(s)) out.push_back(what(*e));
        return out;
    }
    // The farm's records of the section in the data file written, read back.
    std::vector<std::string> describeFile(int s, const std::function<std::string(const CL_0&)>& what) {
        programDataSet().purgeData();
        EXPECT_EQ(ES->lireFichier(true), CL_ES::Read);
        std::vector<std::string> out;
        if (V_Agriculteur.Nbelt != 1) return out;
        farm::withSectionList(*V_Agriculteur[0], s, [&](auto& list) {
            for (auto* e : list) out.push_back(what(*e));
        });
        return out;
    }
    bool fileWritten() const { return std::filesystem::exists(ES->dataFilePath); }
    // The farm's copy the rows of the section shown stand in until the user stores them.
    CL_Agriculteur& copy() const { return *editor.draftFarm(); }
    std::vector<CL_0*> copyRecords(int s) const {
        std::vector<CL_0*> out;
        farm::withSectionList(copy(), s, [&](auto& list) {
            for (auto* e : list) out.push_back(e);
        });
        return out;
    }

    ScriptedDialogs dialogs;
    ErrorLog log, trace;
    calc::FarmCalculationHooks hooks;
    platform::GridModel grid;
    FarmEntryEditor editor{grid, FarmEntryServices{data, log, dialogs, hooks, trace, programRandom(), farm::test::keyTexts()}};
    int calculations = 0;
    std::filesystem::path folder;
};

}  // namespace tarvel::ui::test
