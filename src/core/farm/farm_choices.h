#pragma once

#include <string>

#include "farm/farm_grid.h"

struct CL_Atelier;
struct CL_Item;
struct CL_Tva;
struct DataSet;

// The tree picker's choices on the farm grid: a double-clicked element of the
// tree written into the current row according to the section, or the manager of
// the element kind opened for a "[...]" entry.
namespace tarvel::farm {

// Fixed texts of the choices (not translated).
inline constexpr const char* kReplaceQuestion = "A Remplacer ?";
inline constexpr const char* kReplaceCaption = " ATTENTION";
inline constexpr const char* kComputedText = "Calculé";
inline constexpr const char* kComputedCaption = " NON MODIFIABLE";
inline constexpr const char* kNoChoice = "TVDblClick Oubli";
inline constexpr const char* kNoFamily = "TVDblClickStock Oubli";
inline constexpr const char* kNotAnItem = "Impossible pour Catégorie ou Sous Categorie";
inline constexpr const char* kCostPriceRow = "Ligne de Prix de Revient !!!";
inline constexpr const char* kCostPriceLabel = "Prix revient";
inline constexpr const char* kFamilyNotFound = "Pb possible dans TTVChoixFrm:: trouveFamille";

// The node of the picker's tree that was chosen, as the choice reads it.
struct PickedNode {
    std::string text;        // "[...]" stands for creating an element
    int familyNature = -1;   // debts and receivables: the nature code of a "[...]" entry's family, -1 unknown
    int level = 0;           // 0 at the top of the tree
    bool hasChildren = false;
    CL_Atelier* activity = nullptr;  // the element it carries, if any
    CL_Item* item = nullptr;
};

struct ChoiceResult {
    enum class Kind {
        Nothing,      // refused without a word, or declined by the user
        OpenManager,  // a "[...]" entry: hide the picker, open the manager of `nature`
        Refused,      // refused with a message (shown already)
        Chosen,       // the row holds the element
    };
    Kind kind = Kind::Nothing;
    int nature = -1;
    bool modified = false;    // show "Modifié !"
    bool addRow = false;      // run the grid's row-adding step
    bool nextRow = false;     // the cursor goes to column 2 of the next row
    bool clearMemo = false;   // the formula memo is emptied
    bool vatManager = false;  // OpenManager: the VAT rate manager, not a nature's
};

// The nature code of an item's family, from the category vectors in this order:
// products 0, charges 1, structure charges 9, miscellaneous expenses 6,
// miscellaneous receipts 5. None: kFamilyNotFound is shown and 0 given.
int trouveFamille(const CL_Item& item, const DataSet& data);

// The choice of `node` at the grid's cursor (col, row); messages and the question
// "A Remplacer ?" go through the program's dialogs. The row's object is made or
// changed only: the read-back puts new ones into the farm.
ChoiceResult chooseInGrid(FarmGrid& grid, int col, int row, const PickedNode& node, const DataSet& data);

// The choice of each section, for the steps after the "[...]" and node checks.
ChoiceResult ChoixAtelier(FarmGrid& grid, int row, CL_Atelier& activity);
ChoiceResult ChoixPerenne(FarmGrid& grid, int row, CL_Atelier& activity);
ChoiceResult ChoixPluriannuelle(FarmGrid& grid, int row, CL_Atelier& activity);
ChoiceResult ChoixVariable(FarmGrid& grid, int row, CL_Item& item);
ChoiceResult ChoixItemFormule(FarmGrid& grid, int row, CL_Item& item);
ChoiceResult ChoixEnCours(FarmGrid& grid, int row, CL_Item& item, const DataSet& data);
ChoiceResult ChoixStockIni(FarmGrid& grid, int row, CL_Item& product);
ChoiceResult ChoixPolStock(FarmGrid& grid, int row, CL_Item& product);

// ----- the list picker of the externality (9, 10) and VAT rate (17, 18) sections

// An entry of the list picker as the choice reads it.
struct ListEntry {
    std::string text;          // "[...]" stands for creating one
    CL_Item* item = nullptr;   // an externality
    CL_Tva* rate = nullptr;    // a VAT rate
    model::RecordId recordId = 0;  // the identity of the item or rate when the list was filled
};
// The entry names an externality or a VAT rate deleted since the list was filled
// (even where a record made since took its address): it chooses nothing.
bool listEntryGone(const ListEntry& entry, const DataSet& data);

// The category number of the externalities a section lists: 4 (negative) in
// section 9, 3 (positive) in section 10, -1 elsewhere.
int externalityCategory(int section);
// The sections whose "Données" is the list picker: 9, 10, 17 and 18.
bool listPickerSection(int section);

// The list picker's choice at the grid's cursor (col, row): an externality into
// column 2 of sections 9 and 10, a VAT rate into column 7 of a fixed asset (17) or
// column 4 of small equipment (18); another column or section does nothing. "[...]"
// opens the externality manager (nature 3) or the VAT rate manager. The cursor stays.
ChoiceResult chooseFromList(FarmGrid& grid, int col, int row, const ListEntry& entry);

// An externality into a formula line of nature 4 (section 9) or 3 (section 10):
// computed lines refused, an existing line replaced after "A Remplacer ?".
ChoiceResult ChoixFormuleItem(FarmGrid& grid, int row, CL_Item& externality);
// A VAT rate into the row's fixed asset or small-equipment line; a row without
// one is left as it is.
ChoiceResult ChoixTvaImmo(FarmGrid& grid, int row, CL_Tva& rate);
ChoiceResult ChoixTvaPetit(FarmGrid& grid, int row, CL_Tva& rate);

}  // namespace tarvel::farm
