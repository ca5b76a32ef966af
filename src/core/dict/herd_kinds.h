#pragma once

#include <string>
#include <vector>

#include "dict/dictionary_checks.h"
#include "dict/item_kinds.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Vecteur.h"

// The rules of the animal kinds of a herd category, without any window: the
// row checks of the origins, the links between rows kept right when rows move
// or go, and the copy of a herd category with its kinds.
namespace tarvel::dict {

// The cells of one filled row of the animal-kind grid.
struct HerdRow {
    int row = 0;
    std::string inventoryValue, price, origin;  // columns 3, 4, 6
};

struct HerdCheck {
    std::vector<std::string> lines;
    // The origin each checked row takes (-1 for none), by row; rows the checks
    // did not reach keep what they had.
    std::vector<std::pair<int, int>> origins;
};

// `filledRow(d)` tells whether grid row d holds something; `rowCount` is the
// grid's row count. Texts of section "DefBestiauxFrm": L_PasValInv, L_PasPrix,
// L_PasOrigine, L_OretDest (the row), L_MemeOrig (the row, the other row).
// An origin outside the rows of kinds (below 1 or past the last row) or on an
// empty row is refused; an origin on the row itself likewise.
HerdCheck checkHerdRows(const std::vector<HerdRow>& rows, int rowCount, const std::vector<bool>& filledRow,
                        const TextLookup& text);

// A link (origin or birth row) after rows a and b exchanged places.
int linkAfterSwap(int link, int a, int b);
// A link after row `removed` left the grid: rows below move up by one, and a
// link to the removed row itself names nothing any more (0).
int linkAfterRemoval(int link, int removed);

bool herdHoldsKinds(const CL_Vecteur<CL_Bestiaux>& kinds, const CL_Categorie* cat);

// Copies of the kinds of `source`, herd parameters included, appended to the data
// set's kinds under new numbers and linked to `target`. The number copied.
int copyHerdKinds(DataSet& data, const CL_Categorie* source, CL_Categorie* target);

// What the grid of a herd category stores of an animal kind: what an item grid stores
// (name, category, VAT rate, price), its unit inventory value, and the kinds it gives
// (a row of the grid, 0 where unused) with the rate of each.
struct HerdKindFields {
    ItemFields item;
    float inventoryValue = 0.0f;
    int gives[4] = {};
    float givesPercent[4] = {};
};
// The fields into an animal kind of the data set.
void storeHerdKind(DataSet& data, CL_Bestiaux& kind, const HerdKindFields& fields);

}  // namespace tarvel::dict
