#pragma once

#include "model/CL_Vecteur.h"
#include "model/binary_io.h"

struct CL_Categorie;
struct CL_Item;
struct DataSet;

// Conversions that only files of versions older than the current one need: what
// such files lack is made, and what they numbered otherwise is renumbered, so that
// the data in memory is what a current file would have given.
namespace tarvel::datafile {

// Files older than 108 have no categories of structure charges, miscellaneous and
// family receipts and expenses: each of the five vectors of `data` gets one,
// numbered 0.
void createSingleCategories(DataSet& data);

// Files older than 108: every item of `items` belongs to category 0, the single
// category of its list.
void razCategorieItems(CL_Vecteur<CL_Item>& items);

// Files older than 110 numbered categories freely: each category takes its
// position as number, each item of `items` the new number of its old category
// (0 when its old number names none). The links to the category objects stay.
void renumeroterCategories(CL_Vecteur<CL_Categorie>& categories, CL_Vecteur<CL_Item>& items);

// The block of simulation definitions that files 111 to 115 hold after the
// distribution keys. Nothing refers to these definitions: they are read, and
// only their numbering is kept in `data` (see the definition).
bool lireAgriDefSimAncien(io::BinaryReader& r, DataSet& data);

}  // namespace tarvel::datafile
