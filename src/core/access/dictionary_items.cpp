#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "access/dictionary_steps.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::access::dictionary {

namespace {

using CategoryVector = CL_Vecteur<CL_Categorie> DataSet::*;
using ItemVector = CL_Vecteur<CL_Item> DataSet::*;

struct CategoryStep {
    const char* writeStep;  // empty: the kind is written but not read, or read only
    const char* readStep;
    int kind;
    CategoryVector categories;
};

// In the export's order; the readers run in the import's order, by id.
const CategoryStep kCategorySteps[] = {
    {"EcrireCategorieV_CatProduit", "R_DefCatProduit", kProducts, &DataSet::V_CatProduit},
    {"EcrireCategorieV_CatCharge", "R_DefCatCharge", kCharges, &DataSet::V_CatCharge},
    {"EcrireCategorieV_CatExternalite", "R_DefCatExternalite", kExternalities, &DataSet::V_CatExternalite},
    {"EcrireCategorieV_CatBestiaux", "R_DefCatBestiaux", kAnimals, &DataSet::V_CatBestiaux},
    {"EcrireCategorieV_CatChStruct", "R_DefCatChStruct", kStructureCharges, &DataSet::V_CatChStruct},
    {"EcrireCategorieV_CatDepDiv", "R_DefCatDepDiv", kMiscExpenses, &DataSet::V_CatDepDiv},
    {"EcrireCategorieV_CatDepFam", "R_DefCatDepFam", kFamilyExpenses, &DataSet::V_CatDepFam},
    {"EcrireCategorieV_CatRecDiv", "R_DefCatRecDiv", kMiscReceipts, &DataSet::V_CatRecDiv},
    {"EcrireCategorieV_CatRecFam", "R_DefCatRecFam", kFamilyReceipts, &DataSet::V_CatRecFam},
    {"EcrireCategorieV_CatTypeZone", "R_DefCatClassif", kClassification, &DataSet::V_CatTypeZone},
    {"EcrireCategorieV_CatVar", "R_DefCatVariable", kVariables, &DataSet::V_CatVar},
    {"EcrireCategorieV_CatEtatSortie", "R_DefCatEtatSortie", kOutputStates, &DataSet::V_CatEtatSortie},
    {"EcrireCategorieV_CatSerieComp", "R_DefCatSerieComp", kComparisonSeries, &DataSet::V_CatSerieComp},
    {"EcrireCategorieV_CatIndic", "R_DefCatIndic", kIndicators, &DataSet::V_CatIndic},
    // The shortcuts are written, never read back: an import keeps those in place.
    {"EcrireCategorieV_CatDico", nullptr, kShortcuts, &DataSet::V_CatDico},
    {"EcrireCategorieV_CatRepart", "R_DefCatRepart", kDistributionKeys, &DataSet::V_CatRepart},
};

// The columns an item kind carries besides its number, name and category.
enum class ItemColumns {
    UnitPriceVat,  // products, charges
    Unit,          // externalities, variables
    Vat,           // structure charges, miscellaneous and family receipts and expenses
};

struct ItemStep {
    const char* writeStep;
    const char* readStep;
    int kind;
    CategoryVector categories;
    ItemVector items;
    ItemColumns columns;
};

const ItemStep kItemSteps[] = {
    {"EcrireDef_ProChaV_Produit", "R_DefItemProduit", kProducts, &DataSet::V_CatProduit, &DataSet::V_Produit,
     ItemColumns::UnitPriceVat},
    {"EcrireDef_ProChaV_Charge", "R_DefItemCharge", kCharges, &DataSet::V_CatCharge, &DataSet::V_Charge,
     ItemColumns::UnitPriceVat},
    {"EcrireDef_ExtVarV_Externalite", "R_DefItemExternalite", kExternalities, &DataSet::V_CatExternalite,
     &DataSet::V_Externalite, ItemColumns::Unit},
    {"EcrireDef_ExtVarV_Variable", "R_DefItemVariable", kVariables, &DataSet::V_CatVar, &DataSet::V_Variable,
     ItemColumns::Unit},
    {"EcrireDef_ChStructRecDepV_ChStruct", "R_DefItemChStruct", kStructureCharges, &DataSet::V_CatChStruct,
     &DataSet::V_Chstruct, ItemColumns::Vat},
    {"EcrireDef_ChStructRecDepV_RecDiv", "R_DefItemRecDiv", kMiscReceipts, &DataSet::V_CatRecDiv, &DataSet::V_Recdiv,
     ItemColumns::Vat},
    {"EcrireDef_ChStructRecDepV_DepDiv", "R_DefItemDepDiv", kMiscExpenses, &DataSet::V_CatDepDiv, &DataSet::V_DepDiv,
     ItemColumns::Vat},
    {"EcrireDef_ChStructRecDepV_RecFam", "R_DefItemRecFam", kFamilyReceipts, &DataSet::V_CatRecFam, &DataSet::V_RecFam,
     ItemColumns::Vat},
    {"EcrireDef_ChStructRecDepV_DepFam", "R_DefItemDepFam", kFamilyExpenses, &DataSet::V_CatDepFam, &DataSet::V_DepFam,
     ItemColumns::Vat},
};

// Beside the step log; a trace that cannot be written is left out.
void writeShortcutTrace(const ExportRun& run) {
    if (run.log.path().empty()) return;
    const std::filesystem::path path =
        std::filesystem::path(run.log.path()).parent_path() / std::string(kShortcutTraceName);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << shortcutTraceLine(run.data.V_CatDico.Nbelt);
}

void writeCategories(ExportRun& run, const CategoryStep& step) {
    if (step.kind == kShortcuts) writeShortcutTrace(run);
    writeCategoryRows(run, step.kind, run.data.*step.categories);
}

void writeItems(ExportRun& run, const ItemStep& step) {
    writeEach(run, "Def_Item", run.data.*step.items, [&step](RowWriter& row, const CL_Item& i) {
        row.setInt("IdDefinitions", step.kind).setInt("IdDefItem", i.No).setText("Nom", i.Nom);
        row.setInt("IdDefCateg", i.NoCategorie);
        if (step.columns != ItemColumns::Vat) setLink(row, "IdSysUnit", i.NoSysteme);
        if (step.columns == ItemColumns::UnitPriceVat) row.setReal("Prix", i.Prix);
        if (step.columns != ItemColumns::Unit) setLink(row, "IdTva", i.NoTva);
    });
}

// Classification values and shortcuts: a number, a name and a category.
void writeNamedItems(ExportRun& run, const char* table, const char* idColumn, int kind,
                     const CL_Vecteur<CL_Item>& items) {
    writeEach(run, table, items, [&](RowWriter& row, const CL_Item& i) {
        row.setInt("IdDefinitions", kind).setInt(idColumn, i.No).setInt("IdDefCateg", i.NoCategorie).setText("Nom", i.Nom);
    });
}

void readCategories(ImportRun& run, const CategoryStep& step) {
    CL_Vecteur<CL_Categorie>& v = run.data.*step.categories;
    if (!readCategoryRows(run, step.kind, v)) return;
    // The two fixed externality categories are always there, as after a data file
    // is read: externalities belong to one or the other.
    if (step.kind == kExternalities) {
        if (!v.trouve(kCatExternaliteNegative)) v.ins(new CL_Categorie("N\xE9gative", kCatExternaliteNegative));
        if (!v.trouve(kCatExternalitePositive)) v.ins(new CL_Categorie("Positive", kCatExternalitePositive));
        v.trouve(kCatExternaliteNegative)->Supprimable = 0;
        v.trouve(kCatExternalitePositive)->Supprimable = 0;
    }
}

// The links of an item read, as the data file's reader makes them: an item whose
// category is gone goes to the first category of its kind (none: it is left out),
// an item without a unit system takes the currency's. False: leave it out.
bool linkItem(ImportRun& run, CL_Item& i, CL_Vecteur<CL_Categorie>& categories) {
    DataSet& d = run.data;
    i.Categorie = categories.trouve(i.NoCategorie);
    if (!i.Categorie) {
        if (categories.Nbelt == 0) {
            ++run.skippedRows;
            run.report(itemWithoutCategoryText(i.Nom, i.No));
            return false;
        }
        i.Categorie = categories[0];
        i.NoCategorie = i.Categorie->No;
    }
    i.Systeme = d.V_SystemeUnite.trouve(i.NoSysteme);
    if (!i.Systeme && d.SysMonnaie) {
        i.Systeme = d.SysMonnaie;
        i.NoSysteme = d.SysMonnaie->No;
    }
    i.Tva = d.V_Tva.trouve(i.NoTva);
    i.Categorie->Supprimable = 0;
    if (i.Systeme) i.Systeme->Supprimable = 0;
    if (i.Tva) i.Tva->Supprimable = 0;
    return true;
}

void readItems(ImportRun& run, const ItemStep& step) {
    CL_Vecteur<CL_Item>& v = run.data.*step.items;
    v.purge();
    const char* sql = nullptr;
    switch (step.columns) {
        case ItemColumns::UnitPriceVat:
            sql = "SELECT IdDefCateg, IdDefItem, Nom, IdSysUnit, Prix, IdTva FROM Def_Item WHERE IdDefinitions = ?1 "
                  "ORDER BY IdDefCateg, IdDefItem";
            break;
        case ItemColumns::Unit:
            sql = "SELECT IdDefCateg, IdDefItem, Nom, IdSysUnit FROM Def_Item WHERE IdDefinitions = ?1 "
                  "ORDER BY IdDefCateg, IdDefItem";
            break;
        case ItemColumns::Vat:
            sql = "SELECT IdDefCateg, IdDefItem, Nom, IdTva FROM Def_Item WHERE IdDefinitions = ?1 "
                  "ORDER BY IdDefCateg, IdDefItem";
            break;
    }
    RowReader q(run, sql);
    q.bindInt(1, step.kind);
    while (q.next()) {
        auto i = std::make_unique<CL_Item>();
        i->NoCategorie = q.getInt("IdDefCateg", -1);
        i->No = q.getInt("IdDefItem");
        i->Nom = q.getText("Nom");
        if (step.columns != ItemColumns::Vat) i->NoSysteme = q.getInt("IdSysUnit", -1);
        if (step.columns == ItemColumns::UnitPriceVat) i->Prix = q.getFloat("Prix");
        if (step.columns != ItemColumns::Unit) i->NoTva = q.getInt("IdTva", -1);
        if (run.failed()) return;
        if (!linkItem(run, *i, run.data.*step.categories)) continue;
        // As the data file is read: family receipts and expenses carry the default rate.
        if ((step.kind == kFamilyReceipts || step.kind == kFamilyExpenses) && run.data.TvaDefaut) {
            i->Tva = run.data.TvaDefaut;
            i->NoTva = run.data.TvaDefaut->No;
            run.data.TvaDefaut->Supprimable = 0;
        }
        v.ins(i.release());
    }
}

void readClassificationValues(ImportRun& run) {
    DataSet& d = run.data;
    d.V_TypeZone.purge();
    RowReader q(run, "SELECT IdDefCateg, IdDefItem, Nom FROM Def_Critere ORDER BY IdDefCateg, IdDefItem");
    while (q.next()) {
        auto i = std::make_unique<CL_Item>();
        i->NoCategorie = q.getInt("IdDefCateg", -1);
        i->No = q.getInt("IdDefItem");
        i->Nom = q.getText("Nom");
        if (run.failed()) return;
        if (linkItem(run, *i, d.V_CatTypeZone)) d.V_TypeZone.ins(i.release());
    }
}

}  // namespace

std::string shortcutTraceLine(int categoryCount) {
    char line[32];
    std::snprintf(line, sizeof line, "la %3d \r\n", categoryCount);
    return line;
}

void addCategoryAndItemSteps(GroupSteps& steps) {
    for (const CategoryStep& s : kCategorySteps)
        steps.writers.push_back({s.writeStep, [&s](ExportRun& run) { writeCategories(run, s); }});
    for (const ItemStep& s : kItemSteps)
        steps.writers.push_back({s.writeStep, [&s](ExportRun& run) { writeItems(run, s); }});
    steps.writers.push_back({"EcrireDef_Critere", [](ExportRun& run) {
                                 writeNamedItems(run, "Def_Critere", "IdDefItem", kClassification, run.data.V_TypeZone);
                             }});
    steps.writers.push_back({"EcrireDef_Dico", [](ExportRun& run) {
                                 writeNamedItems(run, "Def_Dico", "IdDefDico", kShortcuts, run.data.V_Dico);
                             }});

    for (const CategoryStep& s : kCategorySteps)
        if (s.readStep) steps.readers.push_back({s.readStep, [&s](ImportRun& run) { readCategories(run, s); }});
    for (const ItemStep& s : kItemSteps)
        steps.readers.push_back({s.readStep, [&s](ImportRun& run) { readItems(run, s); }});
    steps.readers.push_back({"LireR_Def_Critere", readClassificationValues});
}

}  // namespace tarvel::access::dictionary
