#pragma once

#include <vector>

#include "farm/farm_sorting.h"
#include "model/CL_Vecteur.h"

struct CL_Agriculteur;
struct CL_Categorie;
struct CL_Item;

// Selecting farms by their classification values. Each ticked key of the keys
// list gets a panel of its kind's values; a value's Flag byte is its mark between
// two selections ('O' accepted, 'N' not), a farm's Flag byte says whether the last
// selection kept it ('O') or not ('N').
namespace tarvel::farm {

inline constexpr int kSelectionPanelCount = 5;

// Text key (section kSelectionSection) of the notice that some ticked keys take no part.
inline constexpr const char* kSelectionSection = "TriAgriFrm";
inline constexpr const char* kTooManyKeys = "L_TropDeCles";

struct SelectionItem {
    CL_Item* value = nullptr;
    bool ticked = false;
};

struct SelectionPanel {
    CL_Categorie* kind = nullptr;
    std::vector<SelectionItem> items;  // the kind's values in vector order
};

struct SelectionPanels {
    std::vector<SelectionPanel> panels;  // at most kSelectionPanelCount
    int keysLeftOut = 0;                 // ticked keys beyond the last panel
};

// The panels of the first ticked keys, in list order, each item ticked when its
// value's mark is 'O'.
SelectionPanels selectionPanels(const ClassificationKeys& keys, const CL_Vecteur<CL_Item>& values);

// Ticks or unticks one item, marking its value 'O' or 'N'; false when out of range.
bool setTicked(SelectionPanel& panel, int index, bool ticked);
// "Tous" and "Aucun": every item of that panel only.
void setAllTicked(SelectionPanel& panel, bool ticked);

// Marks every farm, in vector order, and returns those kept. A farm is left out
// ('N') when it has no classification value, when it is in `alreadyInSet`, or when
// for one panel its first value of the panel's kind is missing, has a name that no
// ticked item of that panel has, or is marked 'N'. With no panel, every farm with a
// value that is not yet in the set is kept.
std::vector<CL_Agriculteur*> selectByClassification(CL_Vecteur<CL_Agriculteur>& farms,
                                                    const std::vector<SelectionPanel>& panels,
                                                    const std::vector<const CL_Agriculteur*>& alreadyInSet);

}  // namespace tarvel::farm
