#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <vector>

#include "farm/farm_sections.h"
#include "forms/TTVChoixFrm.h"
#include "forms/farm_picker_editor.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/DataSet.h"
#include "shell/window_services.h"
#include "support/scripted_dialogs.h"

using tarvel::farm::FarmGrid;
using tarvel::platform::Payload;

namespace {

// Notes the managers the program is asked to open.
struct NotedServices : tarvel::ui::WindowServices {
    std::vector<int> opened;
    void openManagerOfNature(int nature) override { opened.push_back(nature); }
};

// The farm grid's picker bound as the data-entry window binds it: a double click
// writes the chosen crop into the grid, "[...]" opens the crop manager.
TEST(FarmPickerWindow, ADoubleClickChoosesOrOpensTheManagerThroughTheServices) {
    NotedServices services;
    tarvel::ui::installServices(&services);
    DataSet data;
    auto* wheat = new CL_Atelier();
    wheat->Nom = "Ble";
    data.V_Culture.insNouveau(wheat);
    FarmGrid grid = tarvel::farm::IniGrille(tarvel::farm::section::Crops, 2020,
                                            [](std::string_view, std::string_view) { return std::string(); });
    grid.setRowCount(3);

    TTVChoixFrm picker;
    picker.OuvrirGestion = [](int nature) { tarvel::ui::services().openManagerOfNature(nature); };
    picker.choose = [&] { return tarvel::ui::farmPickerChoice(picker.TV, grid, 2, 1, true, data); };
    auto* category = picker.TV.AddChild(nullptr, "Cultures");
    auto* leaf = picker.TV.AddChild(category, wheat->Nom, Payload::of(wheat));
    auto* create = picker.TV.AddChild(category, "[...]");
    picker.show();
    ScriptedDialogs dialogs;

    picker.TV.userSelect(leaf);
    picker.TV.userDoubleClick();
    ASSERT_NE(grid.objectAs<CL_Valeur>(1), nullptr);
    EXPECT_EQ(grid.objectAs<CL_Valeur>(1)->Atelier, wheat);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_TRUE(services.opened.empty());

    picker.TV.userSelect(create);
    picker.TV.userDoubleClick();
    EXPECT_EQ(services.opened, std::vector<int>{15});
    EXPECT_FALSE(picker.isVisible());
    tarvel::ui::installServices(nullptr);
}

}  // namespace
