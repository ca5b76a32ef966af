#pragma once

#include <string>
#include <vector>

#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Vecteur.h"

struct DataSet;

// Copying one activity under a new name into its own category or into other ones.
namespace tarvel::dict {

struct ActivityCopyCheck {
    enum Fault { None, Empty, NotAlpha, BadChar, Exists };
    Fault fault = None;
    std::string name;                           // the typed name, trimmed
    char badChar = 0;                           // for BadChar
    const CL_Categorie* clashCategory = nullptr;  // for Exists
    std::string clashCategoryName;              // for Exists
    bool ok() const { return fault == None; }
    // The warning to show: its caption and its text.
    std::string caption() const;
    std::string text() const;
};

// Checks the name of a copy: not empty, starting with a letter, only name characters
// or blanks, and not already the name of an activity in one of the target categories.
ActivityCopyCheck checkActivityCopyName(const CL_Vecteur<CL_Atelier>& activities, const std::string& typed,
                                        const std::vector<CL_Categorie*>& targets);

// One deep copy of `source` named `name` per target category, in order, linked to it,
// deletable, appended under the next numbers of `activities` (one of the data set's),
// announced as a store of dictionary records. The number of copies made.
int copyActivityInto(DataSet& data, CL_Vecteur<CL_Atelier>& activities, const CL_Atelier& source,
                     const std::string& name, const std::vector<CL_Categorie*>& targets);

}  // namespace tarvel::dict
