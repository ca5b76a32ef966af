#pragma once

#include <QTest>
#include <filesystem>
#include <string>

#include "farm/TAgriSaisieFrm.h"
#include "farmlist/TGereAgriFrm.h"
#include "qt/grid_view.h"
#include "ui/shell/shell_fixture.h"

// The program on a copy of the demonstration file, opened through its menu as a
// user does; every message box is scripted by the test that expects it.
struct DemoFileSession : Shell {
    std::string file;
    TAgriSaisieFrm* entry = nullptr;

    void SetUp() override {
        Shell::SetUp();
        file = path("Demo.tvl");
        std::filesystem::copy_file(TARVEL_DEMO_FILE, file);
        startFresh();
        openThroughMenu(file);
        entry = window<TAgriSaisieFrm>();
        ASSERT_TRUE(entry);
    }

    // The dashboard's farm list, then a double click on the farm's row.
    void openFarm(const std::string& name) {
        MainForm->BtAutreAgriClick();
        auto* list = window<TGereAgriFrm>();
        ASSERT_TRUE(list->isVisible());
        int row = -1;
        for (int r = 1; r < list->GrilleAgri.RowCount(); ++r)
            if (list->GrilleAgri.Cells(0, r) == name) row = r;
        ASSERT_GT(row, 0) << name;
        tarvel::qt::GridView& view = *list->GrilleAgriView;
        QModelIndex index = view.tableModel()->index(row, 0);
        view.scrollTo(index);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
        ASSERT_TRUE(entry->isVisible());
        ASSERT_NE(entry->farm(), nullptr);
        ASSERT_EQ(entry->farm()->Nom, name);
    }
};
