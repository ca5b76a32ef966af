#include "activity/TGereEspeceFrm.h"

TGereEspeceFrm::TGereEspeceFrm(QWidget* parent)
    : TGereAtelierFrm(programManager<tarvel::ui::PerennialManagerEditor>(), parent),
      Espece(perennials().Espece),
      openSpecies(perennials().openSpecies) {
    setObjectName("GereEspeceFrm");
}
