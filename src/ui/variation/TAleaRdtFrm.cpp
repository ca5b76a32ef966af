/*
 * Sets up the price editor's window as the quantity editor, help context 1740.
 */
#include "variation/TAleaRdtFrm.h"

TAleaRdtFrm::TAleaRdtFrm(QWidget* parent) : tarvel::ui::QuantityTrendEditorOf<TAleaPrixFrm>(parent) {
    setUpDerivedWindow("AleaRdtFrm", "AleaPrix", "AleaRdt", QString::fromUtf8("Alea Quantité"), 1740);
}
