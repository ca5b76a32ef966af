#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <string>
#include <vector>

#include "datafile/CL_ES.h"
#include "support/farm_tree.h"
#include "farmlist/TGereAgriFrm.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

using Answer = tarvel::Dialogs::Answer;

namespace {

// The farm list over a new data file holding a farm with two variants and a farm alone.
class FarmListWindow : public NewDataFile {
protected:
    std::unique_ptr<TGereAgriFrm> w;
    FarmMaker make{programDataSet()};
    CL_Agriculteur *north = nullptr, *a = nullptr, *b = nullptr, *south = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        north = make.farm("Nord");
        a = make.variant(north, "Nord a");
        b = make.variant(north, "Nord b");
        south = make.farm("Sud");
        w = std::make_unique<TGereAgriFrm>();
        tarvel::ui::ManagerRequest r;
        r.clearInitialised = true;
        w->openFrom(r);
    }
    void TearDown() override {
        w.reset();
        NewDataFile::TearDown();
    }
    std::vector<std::string> shownNames() const {
        std::vector<std::string> out;
        for (int r = 1; r < w->GrilleAgri.RowCount(); ++r) out.push_back(w->GrilleAgri.Cells(0, r));
        return out;
    }
    int rowOf(const std::string& name) const {
        for (int r = 1; r < w->GrilleAgri.RowCount(); ++r)
            if (w->GrilleAgri.Cells(0, r) == name) return r;
        return -1;
    }
};

TEST_F(FarmListWindow, ControlsWithoutTheirWindowStayDisabled) {
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Nord", "Sud"}));
    for (QPushButton* off : {w->BtDonnees, w->BtNouveau, w->BtCopier, w->BtModifie, w->BtVariante, w->BtBnNotes,
                             w->BtBnClasser})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_FALSE(w->RGNote->isEnabled());
    EXPECT_TRUE(w->BtSupprimer->isEnabled());
    EXPECT_TRUE(w->BtElaguer->isEnabled());

    // The farm data-entry window arrives: a double click on a row opens its farm.
    std::vector<CL_Agriculteur*> opened;
    w->hooks.openFarm = [&](CL_Agriculteur& f) { opened.push_back(&f); };
    w->openFrom({});
    EXPECT_TRUE(w->BtDonnees->isEnabled());
    ASSERT_TRUE(w->GrilleAgri.userMoveTo(0, rowOf("Sud")));
    EXPECT_EQ(AgriEnCours, south);
    w->GrilleAgri.userDoubleClick();
    EXPECT_EQ(opened, std::vector<CL_Agriculteur*>{south});

    // "Alphabétique" offers the sort.
    w->RGClasserCritere0->click();
    EXPECT_TRUE(w->BtBnClasser->isEnabled());
}

TEST_F(FarmListWindow, VariantsShownThenDeletedAndTheFileWritten) {
    w->RGVariante0->click();
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Nord", "Nord a", "Nord b", "Sud"}));
    AgriEnCours = b;
    ASSERT_TRUE(w->GrilleAgri.userMoveTo(0, rowOf("Nord b")));
    ScriptedDialogs dialogs;
    dialogs.then(Answer::Yes);
    w->BtSupprimer->click();
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Nord", "Nord a", "Sud"}));
    EXPECT_EQ(w->GrilleAgri.Cells(1, rowOf("Nord")), "1");
    EXPECT_EQ(AgriEnCours, nullptr);

    // The deletion is in the file at once.
    reread();
    EXPECT_EQ(make.names(), (std::vector<std::string>{"Nord", "Nord a", "Sud"}));
    ASSERT_NE(V_Agriculteur.trouveNom("Nord"), nullptr);
    EXPECT_EQ(V_Agriculteur.trouveNom("Nord")->LstVariante.Count(), 1);
}

TEST_F(FarmListWindow, PruningAndSortingFromTheButtons) {
    ASSERT_EQ(w->GrilleAgri.Row(), rowOf("Nord"));
    ScriptedDialogs dialogs;
    dialogs.then(Answer::Yes);
    w->BtElaguer->click();
    EXPECT_EQ(make.names(), (std::vector<std::string>{"Nord", "Sud"}));
    EXPECT_EQ(w->GrilleAgri.Cells(1, rowOf("Nord")), "0");

    make.farm("alpha");
    w->RGClasserCritere0->click();
    w->BtBnClasser->click();
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"alpha", "Nord", "Sud"}));
}

}  // namespace
