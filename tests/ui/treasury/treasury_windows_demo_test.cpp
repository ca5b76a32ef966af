#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QCheckBox>
#include <QPushButton>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "common/error_log.h"
#include "common/random.h"
#include "datafile/CL_ES.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_PossibOcPlact.h"
#include "model/DataSet.h"
#include "support/data_file_titles.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "treasury/TTresoDefOcccFrm.h"
#include "treasury/TTresoRepartFrm.h"
#include "treasury/item_distribution.h"
#include "treasury/treasury_keys_grid.h"
#include "treasury/treasury_settings_grid.h"

namespace {

using namespace tarvel::treasury;
using Table = std::vector<std::vector<std::string>>;

// The demonstration file read into a data set of its own, its farm "Ferme du Moulin"
// computed and its treasury records linked, as the treasury window does at its opening.
struct DemoFarm {
    DataSet data;
    tarvel::calc::FarmCalculationHooks hooks;
    tarvel::ErrorLog trace, log;
    tarvel::Random random;
    ItemDistribution links;
    CL_Agriculteur* farm = nullptr;

    explicit DemoFarm(const std::string& path, ScriptedDialogs& dialogs) {
        CL_ES& es = attachDataFileObject(data);
        attachCompiler(data);
        fillTitles(es.Textes);
        es.creerPostes();
        es.messageLog = &log;
        es.messageDialogs = &dialogs;
        data.Compilateur->DiagnosticPath.clear();
        if (es.lireFichier(path, true) != CL_ES::Read) return;
        for (int i = 0; i < data.V_Agriculteur.Nbelt; ++i)
            if (data.V_Agriculteur[i]->Nom == "Ferme du Moulin") farm = data.V_Agriculteur[i];
        if (!farm) return;
        tarvel::calc::calculateFarm({data, *farm, tarvel::calc::ResultMode::SingleFarm, *data.Compilateur, hooks,
                                     trace, log, random, dialogs});
        links.open(data, *farm);
        links.LierItemRepart();
    }
};

// The keys window over one list of a demo farm.
struct KeysOnDemo {
    TreasuryKeysGrid model;
    TTresoRepartFrm window;

    KeysOnDemo(DemoFarm& demo, ScriptedDialogs& dialogs, int code) : model(dialogs) {
        model.recordFor = [&demo](CL_QuanVal& l) { return demo.links.recordFor(l); };
        model.treasuryChanged = [&demo] { demo.links.markChanged(); };
        window.attach(model);
        window.firstYear = [&demo] { return demo.farm->DefSim->An_0; };
        model.chooseList(code, demo.links.linesFor(code));
        window.show();
    }
    ~KeysOnDemo() { window.hide(); }

    Table cells() const {
        Table t;
        for (int r = 0; r < window.SG.RowCount(); ++r) {
            t.emplace_back();
            for (int c = 0; c < window.SG.ColCount(); ++c) t.back().push_back(window.SG.Cells(c, r));
        }
        return t;
    }
};

// Keys given in the window and settings typed in the other one are in the farm's
// records once stored, and a copy of the file read back shows them as they were left.
TEST(TreasuryWindowsOnTheDemo, KeysAndSettingsGivenInTheWindowsComeBackFromTheFile) {
    ScriptedDialogs dialogs;
    TempFolder dir;
    const std::string path = (dir.path() / "Demo.tvl").string();
    std::filesystem::copy_file(TARVEL_DEMO_FILE, path);
    auto demo = std::make_unique<DemoFarm>(path, dialogs);
    ASSERT_NE(demo->farm, nullptr);
    ASSERT_GT(demo->data.V_Repart.Nbelt, 0);

    // A charge with a key in some year (the first key of the data on the first charge
    // when none has one): that key copied down its column, into the charges without
    // one, and to the right along its row.
    Table charges;
    {
        KeysOnDemo keys(*demo, dialogs, list::Charges);
        ASSERT_GT(keys.window.SG.RowCount(), 2);
        int keyed = -1, col = -1;
        for (int r = 1; r < keys.window.SG.RowCount() && keyed < 0; ++r)
            for (int c = 1; c <= 10 && keyed < 0; ++c)
                if (keys.model.keyOf(c, r)) keyed = r, col = c;
        if (keyed < 0) {
            // No charge holds a key yet: the first key of the data goes on the first row.
            ASSERT_TRUE(keys.model.setKey(1, 1, demo->data.V_Repart[0]));
            keys.window.refresh();
            keyed = 1;
            col = 1;
        }
        const std::string name = keys.window.SG.Cells(col, keyed);

        keys.window.ChBRepTout->setChecked(false);
        keys.window.SG.setCursor(col, keyed);
        keys.window.BtRepBas->click();
        keys.window.SG.setCursor(col, keyed);
        keys.window.BtReportDroit->click();
        for (int r = keyed; r < keys.window.SG.RowCount(); ++r)
            if (keys.model.lineOf(r)) { EXPECT_FALSE(keys.window.SG.Cells(col, r).empty()) << r; }
        for (int c = col; c <= 10; ++c) EXPECT_FALSE(keys.window.SG.Cells(c, keyed).empty()) << c;
        EXPECT_EQ(keys.window.SG.Cells(col, keyed), name);
        EXPECT_TRUE(demo->links.changed());
        charges = keys.cells();
    }
    {
        TreasurySettingsGrid model;
        TTresoDefOcccFrm window;
        window.attach(model);
        window.openOn(*demo->farm);
        // The demo farm has settings: the cell's text erased first.
        window.Grille0.setCursor(3, TreasurySettingsGrid::kTauxOc1);
        window.Grille0.userType(std::string(window.Grille0.Cells(3, TreasurySettingsGrid::kTauxOc1).size(), '\b') + "6.5");
        window.Grille0.setCursor(3, TreasurySettingsGrid::kMaxiOc1);
        window.SansMaxi->click();
        ScriptedDialogs d;
        d.then(tarvel::Dialogs::Answer::Yes);
        EXPECT_TRUE(window.close());
    }
    ASSERT_NE(demo->farm->PossibOcPlact, nullptr);
    EXPECT_FLOAT_EQ(demo->farm->PossibOcPlact->TauxOc1[2], 6.5f);
    demo->links.StockerItemRepart();
    demo->data.Es->dataFilePath = path;
    ASSERT_TRUE(demo->data.Es->ecrireFichier());
    demo.reset();

    DemoFarm back(path, dialogs);
    ASSERT_NE(back.farm, nullptr);
    {
        KeysOnDemo keys(back, dialogs, list::Charges);
        EXPECT_EQ(keys.cells(), charges);
    }
    TreasurySettingsGrid model;
    TTresoDefOcccFrm window;
    window.attach(model);
    window.openOn(*back.farm);
    EXPECT_EQ(window.Grille0.Cells(3, TreasurySettingsGrid::kTauxOc1), "6.50");
    EXPECT_EQ(window.Grille0.Cells(3, TreasurySettingsGrid::kMaxiOc1), "  Sans");
    EXPECT_EQ(window.Grille0.Cells(4, TreasurySettingsGrid::kMaxiOc1), "30 000");  // as the demo had it
    window.hide();
}

}  // namespace
