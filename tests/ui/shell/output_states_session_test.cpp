#include <filesystem>
#include <string>
#include <vector>

#include "../activity/activity_test_support.h"
#include "dico/TTVDicoFrm.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Item.h"
#include "shell_fixture.h"
#include "states/TDefEtatSortieFrm.h"
#include "states/TGereEtatFrm.h"

namespace {

using tarvel::platform::TreeNode;
using tarvel::ui::OutputStateEditor;

// A data file with a product, a farm, a state category and a comparison series
// whose line names the product but holds no name yet.
struct OutputStatesSession : Shell {
    std::string file;

    void SetUp() override {
        Shell::SetUp();
        ES->creerPostes();
        auto* cat = new CL_Categorie;
        cat->Nom = "Cereales";
        V_CatProduit.insNouveau(cat);
        auto* ble = new CL_Item;
        ble->Nom = "Ble";
        ble->NoCategorie = cat->No;
        V_Produit.insNouveau(ble);
        auto* farm = new CL_Agriculteur;
        farm->Nom = "Ferme";
        V_Agriculteur.insNouveau(farm);
        auto* states = new CL_Categorie;
        states->Nom = "Marges";
        V_CatEtatSortie.insNouveau(states);
        auto* seriesCat = new CL_Categorie;
        seriesCat->Nom = "Series";
        V_CatSerieComp.insNouveau(seriesCat);
        auto* serie = new CL_EtatSortie;
        serie->Nom = "Ble compare";
        serie->NoCategorie = seriesCat->No;
        auto* line = new CL_Elt;
        line->Nature = 0;
        line->NoCateg = cat->No;
        line->NoItemElt = ble->No;
        serie->LesElts->insNouveau(line);
        V_SerieComp.insNouveau(serie);
        ES->dataFilePath = path("etats.tvl");
        ASSERT_TRUE(ES->ecrireFichier());
        file = path("etats.tvl");
        programDataSet().reset();
        ES->creerPostes();
        startFresh();
        openThroughMenu(file);
        AgriEnCours = V_Agriculteur[0];
    }

    static TreeNode* elementNode(const tarvel::platform::TreeModel& tree, const std::string& name) {
        for (TreeNode* n : tree.nodesInOrder())
            if (n->Text() == name && !n->HasChildren() && n->Level() > 0 && n->Objects<CL_Elt>()) return n;
        return nullptr;
    }
};

TEST_F(OutputStatesSession, SeriesTakeTheirNamesAndAComposedStateReadsBackFromTheFile) {
    {
        ScriptedDialogs d;
        d.okToEveryMessage();
        MainForm->BtComparaisonClick();
        auto* series = window<TGereComparaisonFrm>();
        ASSERT_TRUE(series->isVisible());
        ASSERT_EQ(V_SerieComp.Nbelt, 1);
        EXPECT_EQ((*V_SerieComp[0]->LesElts)[0]->Nom, "Ble");

        MainForm->BtEtatSortieClick();
        auto* states = window<TGereEtatFrm>();
        ASSERT_TRUE(states->isVisible());
        EXPECT_FALSE(series->isVisible());
        d.type("Synthese");
        states->click(createEntryUnder(states->Tree, "Marges"));
        auto* def = window<TDefEtatSortieFrm>();
        ASSERT_TRUE(def->isVisible());
        tarvel::platform::GridModel& g = def->Grille0;
        // The element through the dictionary, then a rule, a blank line and a title.
        def->BtBnDicoClick();
        auto* dico = window<TTVDicoFrm>();
        ASSERT_TRUE(dico->isVisible());
        TreeNode* ble = elementNode(dico->TV, "Ble");
        ASSERT_NE(ble, nullptr);
        g.userMoveTo(2, 1);
        dico->TV.userSelect(ble);
        dico->TV.userDoubleClick();
        g.userMoveTo(5, 1);
        g.userType("1");
        g.userMoveTo(2, 2);
        def->LBServiceClick(OutputStateEditor::Rule);
        g.userMoveTo(2, 3);
        def->LBServiceClick(OutputStateEditor::BlankLine);
        g.userMoveTo(2, 4);
        def->LBServiceClick(OutputStateEditor::Title);
        g.userType("Produits");
        g.userMoveTo(2, 1);
        // The title first.
        def->BtClasserClick();
        g.userMoveTo(2, 4);
        for (int i = 0; i < 3; ++i) def->BtClHautClick();
        def->BtBnFermClasstClick();
        d.then(Answer::Yes);
        def->BtBnStockerClick();
        EXPECT_FALSE(def->LabelModifieVisible());
        EXPECT_TRUE(def->close());
    }

    openThroughMenu(file);
    ASSERT_EQ(V_EtatSortie.Nbelt, 1);
    const CL_Vecteur<CL_Elt>& read = *V_EtatSortie[0]->LesElts;
    ASSERT_EQ(read.Nbelt, 4);
    struct Expected {
        int nature, noCateg, noItem, digits;
        const char* title;
    };
    const Expected expected[] = {{102, -1, CL_Elt::LayoutTitle, 0, "Produits"},
                                 {0, V_CatProduit[0]->No, V_Produit[0]->No, 1, ""},
                                 {102, -1, CL_Elt::LayoutRule, 0, ""},
                                 {102, -1, 104, 0, ""}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i]->No, i);
        EXPECT_EQ(read[i]->Nature, expected[i].nature);
        EXPECT_EQ(read[i]->NoCateg, expected[i].noCateg);
        EXPECT_EQ(read[i]->NoItemElt, expected[i].noItem);
        EXPECT_EQ(read[i]->Digits, expected[i].digits);
        if (i == 0) {
            EXPECT_EQ(read[i]->Nom, expected[i].title);
        }
    }
}

// The demonstration file holds a state and a series; their managers show them named.
TEST_F(Shell, TheDemonstrationFileOpensItsStateAndItsSeries) {
    std::filesystem::copy_file(TARVEL_DEMO_FILE, path("Demo.tvl"));
    startFresh();
    openThroughMenu(path("Demo.tvl"));
    ScriptedDialogs d;
    d.okToEveryMessage();
    MainForm->BtComparaisonClick();
    ASSERT_EQ(V_SerieComp.Nbelt, 1);
    ASSERT_EQ(V_SerieComp[0]->LesElts->Nbelt, 2);
    EXPECT_EQ((*V_SerieComp[0]->LesElts)[0]->Nom, "Bl\xE9 tendre");
    EXPECT_EQ((*V_SerieComp[0]->LesElts)[1]->Nom, "Orge");
    MainForm->BtEtatSortieClick();
    auto* states = window<TGereEtatFrm>();
    ASSERT_EQ(V_EtatSortie.Nbelt, 1);
    states->click(states->nodeOf(V_EtatSortie[0]));
    auto* def = window<TDefEtatSortieFrm>();
    ASSERT_TRUE(def->isVisible());
    EXPECT_FALSE(def->Modifiable);
    std::vector<std::string> names;
    for (int r = 1; r <= 6; ++r) names.push_back(def->Grille0.Cells(2, r));
    EXPECT_EQ(names, (std::vector<std::string>{"Produits des c\xE9r\xE9\x61les", "Bl\xE9 tendre", "Orge", "_______", "",
                                               "Ammonitrate"}));
    EXPECT_TRUE(def->close());
}

}  // namespace
