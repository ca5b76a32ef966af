#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activity/activity_editor.h"
#include "forms/editor_services.h"
#include "common/error_log.h"
#include "datafile/CL_ES.h"
#include "grid_entry_form.h"
#include "grid_model.h"
#include "model/data_follow.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "support/new_data_file.h"

// The activity editor over a grid form without a window, its steps forwarded
// as the window forwards them; it records the parts it was told to show.
class HeadlessActivityForm : public tarvel::platform::GridEntryForm, public tarvel::ui::ActivityView {
public:
    using Editor = tarvel::ui::ActivityEditor;
    tarvel::platform::GridModel grids[Editor::kTabCount];
    tarvel::platform::GridModel advanceSide, fixedAssetSide;
    Editor editor{*this, *this, tarvel::ui::programEditorServices()};
    std::vector<tarvel::ui::ActivityPart> refreshed;

    HeadlessActivityForm() {
        tarvel::platform::GridModel* g[Editor::kTabCount];
        for (int t = 0; t < Editor::kTabCount; ++t) {
            g[t] = &grids[t];
            // Typed into, as the window's data-entry grids are.
            tarvel::platform::GridOptions o = grids[t].Options();
            o.editing = true;
            o.alwaysShowEditor = true;
            o.tabs = true;
            grids[t].setOptions(o);
        }
        editor.setGrids(g, advanceSide, fixedAssetSide);
    }
    ~HeadlessActivityForm() override { forgetGrids(); }

    // Opens the activity as the window does.
    void open(CL_Atelier* a) {
        editor.open(a, a->Nature, a->Espece);
        FormActivate();
        editor.AfficheAtelier();
    }

    void FormActivate() override { editor.activate(); }
    bool FormCloseQuery() override { return editor.closeQuery(); }
    void DefinirLesGrilles() override { editor.DefinirLesGrilles(); }
    void IniGrille(tarvel::platform::GridModel& g) override { editor.IniGrille(g); }
    void VersGrille(tarvel::platform::GridModel& g) override { editor.VersGrille(g); }
    void EntreeCell(int col, int row) override { editor.EntreeCell(col, row); }
    bool ControleCell(int col, int row) override { return editor.ControleCell(col, row); }
    bool Stocker() override { return editor.Stocker(); }
    void refresh(tarvel::ui::ActivityPart part) override { refreshed.push_back(part); }
};

// A new data file with a unit system, products, charges, an externality, a
// species (phases from years 1, 2, 4, 8), two calendars, and one activity of
// each nature. The derived fixture gives the grid form and the editor under test.
class ActivityData : public NewDataFile {
protected:
    using Editor = tarvel::ui::ActivityEditor;
    using GridModel = tarvel::platform::GridModel;
    CL_Item *ble = nullptr, *paille = nullptr, *engrais = nullptr, *semence = nullptr, *co2 = nullptr;
    CL_Calendrier *mois = nullptr, *semaines = nullptr;
    CL_Espece* pommier = nullptr;

    virtual tarvel::platform::GridEntryForm& form() = 0;
    virtual Editor& editor() = 0;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        auto* kg = new CL_SystemeUnite("kg", "t", "kt", 1000, 1000);
        V_SystemeUnite.insNouveau(kg);
        auto item = [kg](CL_Vecteur<CL_Categorie>& cats, CL_Vecteur<CL_Item>& items, const char* name, float price) {
            auto* it = new CL_Item;
            it->Nom = name;
            it->Prix = price;
            it->Categorie = firstCategory(cats, "Cat");
            it->NoCategorie = it->Categorie->No;
            it->Systeme = kg;
            it->NoSysteme = kg->No;
            items.insNouveau(it);
            return it;
        };
        ble = item(V_CatProduit, V_Produit, "Ble", 200);
        paille = item(V_CatProduit, V_Produit, "Paille", 50);
        engrais = item(V_CatCharge, V_Charge, "Engrais", 500);
        semence = item(V_CatCharge, V_Charge, "Semence", 1000);
        co2 = item(V_CatExternalite, V_Externalite, "CO2", 0);
        auto calendar = [](const char* name, int periods) {
            auto* c = new CL_Calendrier;
            c->Nom = name;
            for (int i = 0; i < periods; ++i) {
                auto* p = new CL_Periode;
                p->Nom = "P" + std::to_string(i + 1);
                p->JDeb = 1;
                p->MDeb = i % 12 + 1;
                p->JFin = 1;
                p->MFin = (i + 1) % 12 + 1;
                c->V_Periode.insNouveau(p);
            }
            V_Calendrier.insNouveau(c);
            return c;
        };
        mois = calendar("Mois", 3);
        semaines = calendar("Semaines", 4);
        pommier = new CL_Espece;
        pommier->Nom = "Pommier";
        const int starts[] = {1, 2, 4, 8};
        for (int i = 0; i < 4; ++i) pommier->Phase[i] = starts[i];
        pommier->NbPhase = 4;
        pommier->DebAmor = 4;
        pommier->DurAmor = 20;
        V_Espece.insNouveau(pommier);
        makeActivity(V_CatCulture, V_Culture, 15, "Mais", 3);
        makeActivity(V_CatAnimaux, V_Animaux, 14, "Lait", 3);
        makeActivity(V_CatVivrier, V_Vivrier, 17, "Manioc", 5);
        CL_Atelier* p = makeActivity(V_CatCulture, V_Perenne, 16, "Verger", 5);
        p->Categorie = nullptr;
        p->NoCategorie = 0;
        p->Espece = pommier;
        p->NoEspece = pommier->No;
        ASSERT_TRUE(ES->ecrireFichier());
        tarvel::errorLog().clear();
    }

    // The first category of the list, made when it has none.
    static CL_Categorie* firstCategory(CL_Vecteur<CL_Categorie>& cats, const char* name) {
        if (cats.Nbelt == 0) {
            auto* c = new CL_Categorie;
            c->Nom = name;
            cats.insNouveau(c);
        }
        return cats[0];
    }

    static CL_Atelier* makeActivity(CL_Vecteur<CL_Categorie>& cats, CL_Vecteur<CL_Atelier>& v, int nature,
                                    const char* name, int nbPhase) {
        auto* a = new CL_Atelier;
        a->Nom = name;
        a->Nature = nature;
        a->NbPhase = nbPhase;
        a->Categorie = firstCategory(cats, "Groupe");
        a->NoCategorie = a->Categorie->No;
        v.insNouveau(a);
        return a;
    }

    // A line of the item with these values per phase, added to the vector.
    static CL_ItemParAtelier* addLine(CL_Vecteur<CL_ItemParAtelier>& v, CL_Item* item, std::vector<float> values) {
        auto* line = new CL_ItemParAtelier;
        line->Item = item;
        line->NoItem = item->No;
        line->Valeurs = std::move(values);
        v.insNouveau(line);
        return line;
    }

    GridModel& grid(int tag) { return editor().grid(tag); }

    // What the item picker does on the current grid: a new line on the row.
    void choose(GridModel& g, int row, CL_Item* item) {
        auto line = std::make_unique<CL_ItemParAtelier>();
        line->Flag = 'N';
        line->Item = item;
        line->NoItem = item->No;
        g.setPayload(0, row, tarvel::platform::Payload::adopt(std::move(line)));
        g.setCell(0, row, std::to_string(row));
        g.setCell(2, row, item->Nom);
        g.setCell(3, row, item->Categorie->Nom);
        g.setCell(4, row, item->Systeme->UUt);
        form().showModified(true);
        form().AjouteLigne();
    }
    // A volume charge: product line followed (as the product list does), then the charge.
    void chooseVolume(GridModel& g, int row, CL_ItemParAtelier* product, CL_Item* charge) {
        auto line = std::make_unique<CL_ItemParAtelier>();
        line->Flag = 'N';
        line->LigneProduit = product;
        line->NoProduit = product->No;
        line->Charge = charge;
        line->NoCharge = charge ? charge->No : 0;
        g.setPayload(0, row, tarvel::platform::Payload::adopt(std::move(line)));
        g.setCell(0, row, std::to_string(row));
        g.setCell(2, row, product->Item->Nom);
        g.setCell(3, row, product->Item->Systeme->UUt);
        if (charge) {
            g.setCell(4, row, charge->Nom);
            g.setCell(5, row, charge->Systeme->UUt);
        }
        form().showModified(true);
        form().AjouteLigne();
    }
    // A new row of the item whose name was then erased, with a quantity typed: it cannot be stored.
    void typeUnnamedRow(GridModel& g, CL_Item* item) {
        choose(g, 1, item);
        g.setCell(2, 1, "");
        type(g, 5, 1, "9");
    }
    // Moves to a cell and types, as a user does; the cursor then leaves the cell.
    static void type(GridModel& g, int col, int row, const std::string& text) {
        g.userMoveTo(col, row);
        g.userType(text);
    }
    static void leave(GridModel& g, int col, int row) { g.userMoveTo(col, row); }
    void reread() {
        NewDataFile::reread();
        // The form framework's step before the next command.
        tarvel::model::followAll(programDataSet());
    }
};

// The fixture over one object under test: the window or the form without one.
template <class Host>
class ActivityFixture : public ActivityData {
protected:
    std::unique_ptr<Host> f;

    tarvel::platform::GridEntryForm& form() override { return *f; }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ActivityData::SetUp());
        f = std::make_unique<Host>();
    }
    void TearDown() override {
        f.reset();
        ActivityData::TearDown();
    }
};
