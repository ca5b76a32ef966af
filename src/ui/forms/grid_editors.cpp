#include "forms/grid_editors.h"

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"

namespace tarvel::ui {

SingleGridEditor::SingleGridEditor(tarvel::platform::GridModel& grid, EditorServices services) {
    attach(grid, services);
}

void SingleGridEditor::attach(tarvel::platform::GridModel& grid, EditorServices services) {
    grid_ = &grid;
    services_.emplace(services);
    watchData(services.data);
}

void SingleGridEditor::DefinirLesGrilles() {
    grid_->setTag(0);
    declareGrid(*grid_);
    GrilleCourante = grid_;
}

std::string SingleGridEditor::text(const std::string& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() || it->second.empty() ? key : it->second;
}

void SingleGridEditor::shapeGrid(tarvel::platform::GridModel& g, int cols, std::initializer_list<int> widths) {
    if (cols > 0) g.setColCount(cols);
    g.setFixedCols(2);
    g.setFixedRows(1);
    int c = 0;
    for (int w : widths) g.setColWidth(c++, w);
}

bool SingleGridEditor::logProblems(const std::vector<std::string>& lines) const {
    for (const auto& l : lines) log().add(l);
    if (!lines.empty()) log().show();
    return lines.empty();
}

bool SingleGridEditor::askYesNo(const std::string& question, const std::string& title) const {
    return dialogs().message(question, title, Dialogs::Buttons::YesNo, Dialogs::Icon::Question) ==
           Dialogs::Answer::Yes;
}

void SingleGridEditor::beforeStore() { log().clear(); }

bool SingleGridEditor::Stocker() {
    beforeStore();
    if (!DerniereCell()) return false;
    if (!LabelModifieVisible()) return true;
    if (!checkRows()) return false;
    DeGrille(*grid_);
    if (OrdreModifie) OrdreDepuisGrille();
    if (dataSet().Es) dataSet().Es->ecrireFichier();
    showModified(false);
    stored();
    return true;
}

}  // namespace tarvel::ui
