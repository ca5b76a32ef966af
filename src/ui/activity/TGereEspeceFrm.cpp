#include "activity/TGereEspeceFrm.h"

#include "activity/program_services.h"

TGereEspeceFrm::TGereEspeceFrm(QWidget* parent)
    : TGereAtelierFrm(std::make_unique<tarvel::ui::PerennialManagerEditor>(tarvel::ui::programRecordEditorServices()),
                      parent),
      Espece(perennials().Espece),
      OuvrirEspeces(perennials().OuvrirEspeces) {
    setObjectName("GereEspeceFrm");
}
