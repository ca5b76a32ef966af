#include "activity/TGereEspeceFrm.h"

TGereEspeceFrm::TGereEspeceFrm(QWidget* parent)
    : TGereAtelierFrm(programManager<tarvel::ui::PerennialManagerEditor>(), parent),
      Espece(perennials().Espece),
      OuvrirEspeces(perennials().OuvrirEspeces) {
    setObjectName("GereEspeceFrm");
}
