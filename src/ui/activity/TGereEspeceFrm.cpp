#include "activity/TGereEspeceFrm.h"

TGereEspeceFrm::TGereEspeceFrm(QWidget* parent)
    : TGereAtelierFrm(programManager<tarvel::ui::PerennialManagerEditor>(), parent),
      openSpecies(perennials().openSpecies) {
    setObjectName("GereEspeceFrm");
}
