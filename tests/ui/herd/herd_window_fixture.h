#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "forms/editor_services.h"
#include "grid_entry_form.h"
#include "herd/herd_window_editor.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

// The herd window's editor over a grid form without a window, its steps
// forwarded as the window forwards them.
class HeadlessHerdForm : public tarvel::platform::GridEntryForm {
public:
    using Editor = tarvel::ui::HerdWindowEditor;
    tarvel::platform::GridModel grids[Editor::kGridCount];
    Editor editor;

    explicit HeadlessHerdForm(tarvel::ui::EditorServices services = tarvel::ui::programEditorServices())
        : editor(*this, services) {
        tarvel::platform::GridModel* g[Editor::kGridCount];
        for (int t = 0; t < Editor::kGridCount; ++t) g[t] = &grids[t];
        editor.setGrids(g);
    }
    ~HeadlessHerdForm() override { forgetGrids(); }

    void FormActivate() override { editor.activate(); }
    bool FormCloseQuery() override { return editor.closeQuery(); }
    void DefinirLesGrilles() override { editor.DefinirLesGrilles(); }
    void IniGrille(tarvel::platform::GridModel& g) override { editor.IniGrille(g); }
    void VersGrille(tarvel::platform::GridModel& g) override { editor.VersGrille(g); }
    void DeGrille(tarvel::platform::GridModel& g) override { editor.DeGrille(g); }
    bool Stocker() override { return editor.Stocker(); }
    bool ControleCell(int col, int row) override { return editor.ControleCell(col, row); }
};

// A new data file with two herd categories (cattle: cows giving calves, calves,
// heifers aging from calves; sheep: ewes), an animal activity making milk and
// eating concentrate, and a farm starting in 2020.
class HerdData : public NewDataFile {
protected:
    using Editor = tarvel::ui::HerdWindowEditor;
    using GridModel = tarvel::platform::GridModel;
    static constexpr int kAn0 = 2020;

    CL_Categorie *cattle = nullptr, *sheep = nullptr;
    CL_Bestiaux *cows = nullptr, *calves = nullptr, *heifers = nullptr, *ewes = nullptr;
    CL_Item *milk = nullptr, *concentrate = nullptr;
    CL_Atelier* dairy = nullptr;
    CL_Agriculteur* farm = nullptr;

    template <class T>
    static T* add(CL_Vecteur<T>& v, T* e) {
        v.insNouveau(e);
        return e;
    }

    void SetUp() override {
        NewDataFile::SetUp();
        cattle = category(V_CatBestiaux, "Bovins");
        sheep = category(V_CatBestiaux, "Ovins");
        cows = kind(cattle, "Vaches", 800, 1200);
        calves = kind(cattle, "Veaux", 300, 400);
        heifers = kind(cattle, "Genisses", 600, 900);
        cows->Donne[0] = 2;
        cows->DonnePcent[0] = 50;
        ewes = kind(sheep, "Brebis", 100, 150);

        CL_Categorie* products = category(V_CatProduit, "Produits animaux");
        CL_Categorie* charges = category(V_CatCharge, "Aliments");
        milk = add(V_Produit, new CL_Item());
        milk->Nom = "Lait";
        milk->Prix = 0.5f;
        milk->Categorie = products;
        milk->NoCategorie = products->No;
        concentrate = add(V_Charge, new CL_Item());
        concentrate->Nom = "Concentre";
        concentrate->Prix = 0.25f;
        concentrate->Categorie = charges;
        concentrate->NoCategorie = charges->No;
        CL_Categorie* animals = category(V_CatAnimaux, "Elevage");
        dairy = add(V_Animaux, new CL_Atelier());
        dairy->Nom = "Laitier";
        dairy->Categorie = animals;
        dairy->NoCategorie = animals->No;
        dairy->NbPhase = 2;
        itemLine(dairy->V_Produit, milk, 6000);
        itemLine(dairy->V_Charge, concentrate, 1000);

        farm = new CL_Agriculteur();
        farm->Nom = "Ferme";
        V_Agriculteur.insNouveau(farm);
        programDataSet().AgriEnCours = farm;
        farm->DefSim->An_0 = kAn0;
    }

    static CL_Categorie* category(CL_Vecteur<CL_Categorie>& v, const char* name) {
        auto* c = add(v, new CL_Categorie());
        c->Nom = name;
        return c;
    }
    static CL_Bestiaux* kind(CL_Categorie* c, const char* name, float price, float inventoryValue) {
        auto* k = add(V_Bestiaux, new CL_Bestiaux());
        k->Nom = name;
        k->Prix = price;
        k->ValInv = inventoryValue;
        k->Categorie = c;
        k->NoCategorie = c->No;
        return k;
    }
    // A line giving `perHead` of the item in the year of each head.
    static void itemLine(CL_Vecteur<CL_ItemParAtelier>& list, CL_Item* item, float perHead) {
        auto* l = new CL_ItemParAtelier();
        l->Item = item;
        l->NoItem = item->No;
        l->Valeurs = {0, perHead};
        list.insNouveau(l);
    }
    CL_Troupeau* addHerd(CL_Categorie* c) {
        auto* h = new CL_Troupeau(c, V_Bestiaux);
        farm->LesTroupeaux.add(h);
        return h;
    }
    static CL_InvAni* lineOf(CL_Troupeau* h, int row) { return h->LesInvAni[row - 1]; }
};

// The editor over a headless form, opened on the farm as the menu item opens it.
class HerdWindow : public HerdData {
protected:
    ScriptedDialogs dialogs;
    HeadlessHerdForm form;
    Editor& editor = form.editor;

    GridModel& grid(int tag) { return form.grids[tag]; }
    void openWindow() {
        editor.open(*farm);
        form.FormActivate();
    }
    // The user clicks a cell and types its text.
    void typeInto(int tag, int col, int row, const std::string& text) {
        GridModel& g = grid(tag);
        g.userMoveTo(col, row);
        g.userEdit(col, row, text);
    }
    bool messageShown(const std::string& text) const {
        for (const auto& s : dialogs.shown)
            if (s.text == text) return true;
        return false;
    }
};
