#pragma once

#include <string>

#include "model/CL_0.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"

// Names the activity and farm blocks write for their links.
namespace tarvel::exchange::blocks {

// The name of a linked element, empty when there is none.
inline const std::string& nameOf(const CL_0* e) {
    static const std::string none;
    return e ? e->Nom : none;
}

// The name of an item's category, empty without an item or a category.
inline const std::string& categoryNameOf(const CL_Item* item) { return nameOf(item ? item->Categorie : nullptr); }

}  // namespace tarvel::exchange::blocks
