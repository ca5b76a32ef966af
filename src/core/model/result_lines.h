#pragma once

#include "model/CL_Vecteur.h"

struct CL_AgriRes;
struct CL_Categorie;
struct CL_QuanVal;

// Whether a result line's item belongs to the category (by link, or by number
// where the item's link is not made).
bool inCategory(const CL_QuanVal& line, const CL_Categorie& cat);
// The category's total line among the results' category lines; null when there
// is none for it (or no lines).
const CL_QuanVal* categoryLine(const CL_Vecteur<CL_QuanVal>* catLines, const CL_Categorie& cat);

// The array of a farm's results that an income-statement line (0 to 23) or a
// balance-sheet line (0 to 22) shows, as the dictionary's elements of natures 50 and 51
// read it. Balance-sheet arrays hold eleven values from their opening value, except
// lines 11, 15 and 21 (ten values). Null for a line without one (balance-sheet line 13)
// or out of range.
float* incomeStatementLine(CL_AgriRes& r, int line);
float* balanceSheetLine(CL_AgriRes& r, int line);
