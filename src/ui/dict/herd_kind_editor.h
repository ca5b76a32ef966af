#pragma once

#include <string>
#include <vector>

#include "dict/item_editor.h"

struct CL_Bestiaux;

namespace tarvel::ui {

// The animal kinds of one herd category without any window: one row per kind of
// the data set's animal kinds with its inventory value, price, VAT rate, the row
// of the kind it comes from and up to four rows of kinds it gives birth to. The
// origin checks of the store, the row links that follow the rows when they move
// or go, and the write-back into the animal kinds in the grid's order.
class HerdKindEditor : public virtual ItemEditor {
public:
    static constexpr int kColInventoryValue = 3, kColPrice = 4, kColVat = 5, kColOrigin = 6;

    HerdKindEditor(tarvel::platform::GridModel& grid, EditorServices services) : ItemEditor(grid, services) {}

    // A message text of section "DefBestiauxFrm" (its key until the tables are read).
    static std::string herdKindText(const char* key);

    // The columns of the grid (fifteen), their types and the row checks.
    void applyHerdLayout();
    void Personnaliser() override { applyHerdLayout(); }
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void AffItem(int row, CL_Item* item) override;
    void LireItem(CL_Item* item, int row) override;
    bool VerifItems(tarvel::platform::GridModel& grid) override;
    CL_Item* itemOfRow(int row) const override;
    CL_Bestiaux* kindOfRow(int row) const;

    // The moves carry the links: every link to one of the two rows names the other.
    void moveRowUp() override;
    void moveRowDown() override;
    // The copy-down command on the current cell: the inventory value or the price
    // as typed, or the VAT rate, to the rows of kinds below.
    void copyDown();

protected:
    // For the window, whose grid is made after this part.
    HerdKindEditor() = default;

    std::string removalQuestion(const CL_Item& item) const override;
    void rowRemoved(int row) override;
    void putItemOnRow(int row, CL_Item* item) override;
    CL_Item* createRowItem(int row) override;
    void insertItem(int row, CL_Item* item) override;
    void removeItem(CL_Item* item) override;
    std::vector<CL_Item*> elements() const override;
    void applyOrder(const std::vector<CL_Item*>& order) override;

private:
    template <class F>
    void renumberLinks(F change);
};

}  // namespace tarvel::ui
