#pragma once

#include <string>

struct DataSet;

struct CL_Elt;

// Program-wide state of the shell that outlives any data file.

// 1 while a data file is open, else 0. Every store and every guarded command tests it.
extern char FicOuvert;
// The calendar year of the system date at start-up.
extern int AnCourant;
// The layout lines that output states insert: a rule (103), a blank line (104), a title (105).
extern CL_Elt* EltLigne;
extern CL_Elt* EltBlanc;
extern CL_Elt* EltTitre;

namespace tarvel::shell {

// Makes the objects above that are made once per run (the layout lines, the
// current year); calling it again does nothing.
void makeProgramObjects();

// The longest simulation of the data set's farms in years, at least 10: the variation
// editors give their year grids that many columns.
int longestSimulationLength(const DataSet& data);

}  // namespace tarvel::shell
