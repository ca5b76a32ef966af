#pragma once

struct CL_AgriRes;

// The array of a farm's results that an income-statement line (0 to 23) or a
// balance-sheet line (0 to 22) shows, as the dictionary's elements of natures 50 and 51
// read it. Balance-sheet arrays hold eleven values from their opening value, except
// lines 11, 15 and 21 (ten values). Null for a line without one (balance-sheet line 13)
// or out of range.
float* incomeStatementLine(CL_AgriRes& r, int line);
float* balanceSheetLine(CL_AgriRes& r, int line);
