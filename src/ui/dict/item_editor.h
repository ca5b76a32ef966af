#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dict/item_kinds.h"
#include "forms/grid_editors.h"
#include "forms/grid_link_editors.h"
#include "model/held_records.h"

struct CL_Categorie;
struct CL_Item;
struct CL_SystemeUnite;
struct CL_Tva;

namespace tarvel::ui {

// The columns of an item grid and the checks of its rows.
struct ItemGridLayout {
    int cols = 3;
    const char* typeCol = "00T";
    const char* decimals = "";
    int colNom = 2, colUnite = 0, colPrix = 0, colTva = 0;
    tarvel::dict::ItemRowRules rules;
};

// Classification values: a name per row.
inline constexpr ItemGridLayout kZoneLayout{};
// Items with a name and a VAT rate.
inline constexpr ItemGridLayout kVatItemLayout{4, "00TT", "", 2, 0, 0, 3, {}};
// Items with a name and a unit system: variables and externalities.
inline constexpr ItemGridLayout kUnitItemLayout{6, "00T000", "", 2, 3, 0, 0, {true, false}};
// Products and operational charges: name, unit system, price and VAT rate.
inline constexpr ItemGridLayout kProductLayout{8, "00T000N0", "      2", 2, 3, 6, 7, {true, true}};

// The items of one category without any window, one row per item: created on
// the first cell, named, deleted, ordered and cleaned, then checked and stored
// into the item vector of the kind the grid was opened for. An item row may
// carry a unit system and a VAT rate as links. When the elements went
// wholesale (another file read, a purge) the grid takes its category again
// from the data, or empties when the category is gone.
class ItemEditor : public SingleGridEditor {
public:
    using SingleGridEditor::SingleGridEditor;

    int ColNom = 2, ColTva = 0, ColUnite = 0, ColPrix = 0;
    bool Erreur = false;
    int Initialise = 0;
    // The category edited, found again; null when none, or once it went.
    CL_Categorie* Categorie() const { return category_.find(dataSet()); }
    // The row checks of this grid at store time.
    tarvel::dict::ItemRowRules rowRules;
    // The category edited went (removed, or the data read again): the grid is empty.
    std::function<void()> recordWent;

    // Opens the grid on a category of a kind; the vectors stay those of this
    // kind until the grid is opened again, whatever manager comes forward.
    void openOn(CL_Categorie* cat, const tarvel::dict::ItemKind& kind);
    CL_Vecteur<CL_Item>* items() const { return kind_.items; }
    // Sets the columns of the grid and the checks of its rows.
    void applyLayout(const ItemGridLayout& layout);

    void FormActivate() override;
    // Rows of a category gone since are stored nowhere: nothing is written.
    bool Stocker() override;
    // After elements went wholesale or were removed: whether the category edited is
    // still there.
    virtual bool findOwnerAgain();
    // The editor's answer to what moved: the category gone, the grid empties and the
    // window is told (recordWent); the data read again, the rows are loaded again; the
    // rows' links to VAT rates or unit systems gone are dropped.
    void followLoadedData(const model::DataMoved& moved) override;
    std::string followerName() const override { return "item grid"; }
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void DeGrille(tarvel::platform::GridModel& grid) override;
    bool ControleCell(int col, int row) override;

    // A row from its item and back (through the item's store), by the columns of the layout.
    virtual void AffItem(int row, CL_Item* item);
    virtual void LireItem(CL_Item* item, int row);
    // What the row says of its item: name, the category edited, and the unit, VAT rate
    // and price of the columns the layout shows.
    tarvel::dict::ItemFields rowFields(int row) const;
    virtual bool VerifItems(tarvel::platform::GridModel& grid);

    bool NomValide(int row);
    void ControleNom(tarvel::platform::GridModel& grid);
    void OrdreDepuisGrille() override;
    // The fill-down command over the rows that hold an item.
    void fillItemRows(int col, const std::function<void(int row)>& write);
    void ReporterTexte(const std::string& text, int col);
    void ReporterTva(CL_Tva* tva);
    void ReporterUnite(CL_SystemeUnite* s);

    virtual void BtSupClick();
    void BtBnVideToutClick();
    // Marks in use the items that formulas name.
    void refreshUses();
    // Moves of the current row, carrying its unit and VAT links.
    virtual void moveRowUp();
    virtual void moveRowDown();

    // Picker choices for the current row; a row without an item is refused (L_NonDef).
    virtual void MettreTva(CL_Tva* tva);
    virtual void MettreUnite(CL_SystemeUnite* s);

    // The item of a row, whatever kind of item the grid holds.
    virtual CL_Item* itemOfRow(int row) const;
    CL_Tva* vatOfRow(int row) const;
    CL_SystemeUnite* unitOfRow(int row) const;

    static std::string text(const char* section, const char* key);

protected:
    // An item window makes its grid after this part: it attaches grid and services.
    ItemEditor() = default;
    // The pickers go first.
    void beforeStore() override { closeFloatingLists(); }
    bool checkRows() override { return VerifItems(*grid_); }
    // The vector the grid works on, seen through these steps.
    // Puts an item of the vector on a row, as read; itemOfRow finds it there.
    virtual void putItemOnRow(int row, CL_Item* item);
    virtual CL_Item* createRowItem(int row);
    virtual void insertItem(int row, CL_Item* item);
    virtual void removeItem(CL_Item* item);
    virtual std::vector<CL_Item*> elements() const;
    virtual void applyOrder(const std::vector<CL_Item*>& order);
    // The names the messages give the grid by.
    virtual std::string gridName() const { return {}; }
    virtual std::string gridTitle() const { return {}; }
    // The question before a row's item is removed, and what follows its removal.
    virtual std::string removalQuestion(const CL_Item& item) const;
    virtual void rowRemoved(int) {}
    void showUnit(int row, CL_SystemeUnite* s);
    void showVat(int row, CL_Tva* tva);
    void refuseRowWithoutItem();
    void shiftLinksUp(int row);
    void swapLinks(int a, int b);

    tarvel::dict::ItemKind kind_;

    // The rows' links to a VAT rate or a unit system deleted elsewhere since they were
    // set go, texts with them (an empty rate takes the default, an empty unit is
    // refused at the store); the others are noted again, after a command set some.
    void dropLinksToRecordsGone();

private:
    model::HeldRecord<CL_Categorie>& category_ = follower().record<CL_Categorie>();
    GridLinks<CL_Tva> vatLinks_{follower(), model::RecordKind::VatRate};
    GridLinks<CL_SystemeUnite> unitLinks_{follower(), model::RecordKind::UnitSystem};
};

}  // namespace tarvel::ui
