#pragma once

class TAgriSaisieFrm;

namespace tarvel::ui {
class WindowRegistry;

// The pickers of the farm data entry beside the tree picker: the list picker of
// the externality and VAT rate sections ("Données"), the element dictionary and
// the area table ("Dico"), the formula keyword list ("Mot Cle"). Their choices go
// into the window's grid and formula memo.
void connectFarmPickers(WindowRegistry& windows, TAgriSaisieFrm& entry);

}  // namespace tarvel::ui
