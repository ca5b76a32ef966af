#include "activity/TGereEspeceFrm.h"

#include "forms/editor_services.h"

TGereEspeceFrm::TGereEspeceFrm(QWidget* parent)
    : TGereAtelierFrm(std::make_unique<tarvel::ui::PerennialManagerEditor>(tarvel::ui::programEditorServices()),
                      parent),
      Espece(perennials().Espece),
      openSpecies(perennials().openSpecies) {
    setObjectName("GereEspeceFrm");
}
