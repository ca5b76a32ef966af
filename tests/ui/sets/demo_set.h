#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/error_log.h"
#include "farm/farm_list.h"
#include "grid_model.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"
#include "sets/set_editor.h"
#include "support/editor_services.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

// The program's data read from a copy of the demonstration file, with its set of
// two farms, "Petite région" (12 and 8 head each year).
class DemoSet : public NewDataFile {
protected:
    CL_Ensemble* plaine = nullptr;
    CL_Agriculteur* moulin = nullptr;
    CL_Agriculteur* pres = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        std::filesystem::remove(file);
        std::filesystem::copy_file(TARVEL_DEMO_FILE, file);
        ASSERT_NO_FATAL_FAILURE(reopen());
    }
    // Reads the file again and finds the demonstration's set (under that name) and farms in it.
    void reopen(const std::string& setName = "Petite r\xe9gion") {
        ASSERT_NO_FATAL_FAILURE(reread());
        plaine = V_Ensemble.trouveNom(setName);
        moulin = V_Agriculteur.trouveNom("Ferme du Moulin");
        pres = V_Agriculteur.trouveNom("GAEC des Pr\xe9s");
        ASSERT_TRUE(plaine && moulin && pres);
    }
    // The variant number a member row shows.
    // The variant number the farm list shows of a farm.
    static std::string variantOf(const CL_Agriculteur* farm) {
        return std::to_string(tarvel::farm::variantNumberShown(*farm));
    }
    std::string fileBytes() const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // A set as the file keeps it: its name, then each member's farm and head-counts.
    struct Member {
        std::string farm;
        std::vector<int> counts;
        bool operator==(const Member&) const = default;
    };
    static std::vector<Member> members(const CL_Ensemble& s) {
        std::vector<Member> m;
        for (const CL_AgriEff* l : s.LesAgriEff)
            m.push_back({l->Agri ? l->Agri->Nom : std::string(), std::vector<int>(l->N_X, l->N_X + 10)});
        return m;
    }
};

// An editor over the program's data with its own grid, message boxes and log;
// texts are their keys.
struct Editing {
    ScriptedDialogs dialogs;
    tarvel::ErrorLog log;
    tarvel::platform::GridModel grid{5, 5, 1, 1};
    tarvel::ui::SetEditor editor{grid, editorServices(programDataSet(), dialogs, log)};

    std::vector<std::string> row(int r) const {
        std::vector<std::string> cells;
        for (int c = 0; c < grid.ColCount(); ++c) cells.push_back(grid.Cells(c, r));
        return cells;
    }
    // Types a cell and leaves it for the totals row, as a user does.
    void type(int col, int r, const std::string& text) {
        grid.userMoveTo(col, r);
        grid.userEdit(col, r, text);
    }
};
