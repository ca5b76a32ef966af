#include "variation/TAleaRdtFrm.h"

#include "qt/help_viewer.h"

TAleaRdtFrm::TAleaRdtFrm(QWidget* parent) : tarvel::ui::QuantityTrendEditorOf<TAleaPrixFrm>(parent) {
    setObjectName("AleaRdtFrm");
    removeCaptions("AleaPrix");
    addCaptions("AleaRdt");
    setWindowTitle(QString::fromUtf8("Alea Quantité"));
    tarvel::qt::setHelpContext(this, 1740);
}
