#include "forms/grid_editors.h"

#include "common/error_log.h"
#include "datafile/CL_ES.h"

namespace tarvel::ui {

void SingleGridEditor::DefinirLesGrilles() {
    grid_.setTag(0);
    DeclareGrille(grid_);
    GrilleCourante = &grid_;
}

std::string SingleGridEditor::texte(const std::string& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() || it->second.empty() ? key : it->second;
}

void SingleGridEditor::beforeStore() { errorLog().clear(); }

bool SingleGridEditor::Stocker() {
    beforeStore();
    if (!DerniereCell()) return false;
    if (!LabelModifieVisible()) return true;
    if (!checkRows()) return false;
    DeGrille(grid_);
    if (OrdreModifie) OrdreDepuisGrille();
    if (ES) ES->ecrireFichier();
    MontrerModifie(false);
    stored();
    return true;
}

}  // namespace tarvel::ui
