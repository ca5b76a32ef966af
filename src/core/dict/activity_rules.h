#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dict/category_rules.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Vecteur.h"

struct DataSet;

// The rules of the activity manager without any window: which vectors a nature
// manages, names, creation, renaming, copy of a category with its activities,
// cleaning. What writes an activity announces it to the data set as a store of
// dictionary records.
namespace tarvel::dict {

struct ActivityVectors {
    CL_Vecteur<CL_Categorie>* categories = nullptr;
    CL_Vecteur<CL_Atelier>* activities = nullptr;
};

// Animal activities (14), crops (15), pluriannual crops (17) of a data set; none
// for another nature.
std::optional<ActivityVectors> activityVectorsForNature(DataSet& data, int nature);

// The periods of a new activity: 5 for pluriannual crops, 3 otherwise.
int phasesOfNewActivity(int nature);

// The trimmed name may be given: not empty and no activity of the vector, in any
// category, has exactly that name.
CategoryNameCheck checkActivityName(const CL_Vecteur<CL_Atelier>& activities, const std::string& name);

// A new deletable activity named `name` (trimmed) of `category`, appended to
// `activities` (one of the data set's) under the next free number; null when the
// name is refused.
CL_Atelier* createActivity(DataSet& data, CL_Vecteur<CL_Atelier>& activities, const std::string& name,
                           CL_Categorie* category, int nature);

// Gives the activity of `activities` the trimmed name when it may be given (its own
// name may not: it answers AlreadyGiven).
CategoryNameCheck renameActivity(DataSet& data, const CL_Vecteur<CL_Atelier>& activities, CL_Atelier& activity,
                                 const std::string& name);

// The activity made a catch crop, or no longer one: it stands elsewhere in the
// element dictionary.
void setCatchCrop(DataSet& data, CL_Atelier& activity, bool catchCrop);

// Deep copies of the activities `selected` accepts, in order, each deletable and
// moved to its new category or species by `regroup`, appended under new numbers.
// The number copied.
int copyActivities(DataSet& data, CL_Vecteur<CL_Atelier>& activities,
                   const std::function<bool(const CL_Atelier&)>& selected,
                   const std::function<void(CL_Atelier&)>& regroup);

// Deep copies of the activities of `source`, in order, under their own names, linked
// to `target`, deletable, appended under new numbers. The number copied.
int copyCategoryActivities(DataSet& data, CL_Vecteur<CL_Atelier>& activities, const CL_Categorie* source,
                           CL_Categorie* target);

// Deletes the activities of `category` that nothing uses, from `activities` (one of
// the data set's), as one removal; the number deleted.
int cleanCategory(DataSet& data, CL_Vecteur<CL_Atelier>& activities, const CL_Categorie* category);

}  // namespace tarvel::dict
