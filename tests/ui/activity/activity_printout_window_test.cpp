#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QPushButton>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "activity/TAtelierFrm.h"
#include "activity/activity_windows.h"
#include "activity_editor_fixture.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "print_service.h"
#include "shell/window_registry.h"

namespace {

// The editor's print and spreadsheet buttons as the program wires them.
class ActivityOutputs : public ActivityData {
protected:
    std::unique_ptr<tarvel::ui::WindowRegistry> windows;
    TAtelierFrm* atelier = nullptr;

    tarvel::platform::GridEntryForm& form() override { return *atelier; }
    Editor& editor() override { return atelier->editor(); }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ActivityData::SetUp());
        windows = std::make_unique<tarvel::ui::WindowRegistry>();
        tarvel::ui::registerActivityWindows(*windows);
        atelier = windows->find<TAtelierFrm>();
        ASSERT_NE(atelier, nullptr);
        CL_Atelier* mais = V_Culture[0];
        addLine(mais->V_Produit, ble, {0, 5000, 0});
        atelier->Ouvrir(mais, "Groupe", mais->Nature, nullptr);
        atelier->show();
    }
    void TearDown() override {
        windows.reset();
        ActivityData::TearDown();
    }
};

std::vector<std::string> textsOf(const tarvel::platform::Drawing& page) {
    std::vector<std::string> out;
    for (const auto& c : page.commands())
        if (auto t = std::get_if<tarvel::platform::TextCommand>(&c)) out.push_back(t->text);
    return out;
}

bool has(const std::vector<std::string>& texts, const std::string& s) {
    return std::find(texts.begin(), texts.end(), s) != texts.end();
}

TEST_F(ActivityOutputs, PrintShowsTheActivityNotTheGrid) {
    tarvel::platform::RecordingPrintService printer;
    tarvel::platform::setPrintService(&printer);
    QTest::mouseClick(atelier->BtBnImp, Qt::LeftButton);
    tarvel::platform::setPrintService(nullptr);
    ASSERT_EQ(printer.previewed.size(), 1u);
    const auto& doc = printer.previewed[0];
    EXPECT_EQ(doc.orientation, tarvel::platform::Orientation::Landscape);
    const auto texts = textsOf(doc.pages.at(0));
    for (const char* s : {"Mais", "Avant 1", "Produits", "Ble", "5 000"}) EXPECT_TRUE(has(texts, s)) << s;
}

TEST_F(ActivityOutputs, SpreadsheetWritesTheDefinitionOnlyWhenTheDialogSaysWhere) {
    const auto dir = std::filesystem::temp_directory_path() / ("tarvel-activity-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "atelier.csv").string();
    TQuelExcelCSVFrm::setFileName(path);
    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) { dlg.BtBnAnnulerClick(); };
    QTest::mouseClick(atelier->BtBnExcel, Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(path));

    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(TQuelExcelCSVFrm::MettreAZero);
        dlg.BtBnOKClick();
    };
    QTest::mouseClick(atelier->BtBnExcel, Qt::LeftButton);
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    std::ifstream in(path, std::ios::binary);
    const std::string csv((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove_all(dir);
    EXPECT_NE(csv.find("Mais;\r\n\r\n;Nom;Categorie;"), std::string::npos) << csv;
    const std::string line = "Produits\r\n ;Ble;" + ble->Categorie->Nom + ";kg;;    0.00; 5000.00;    0.00;\r\n";
    EXPECT_NE(csv.find(line), std::string::npos) << csv;
}

}  // namespace
