#pragma once

#include <string>

#include "variation/TAleaPrixFrm.h"
#include "variation/quantity_trend_editor.h"

// The quantity trend and scenario editor: the price editor's window over lines
// of an activity and an item, their base the item's quantity in the activity.
// Its item button shows the quantity picker, which adds the lines to the set.
class TAleaRdtFrm : public tarvel::ui::QuantityTrendEditorOf<TAleaPrixFrm> {
    Q_OBJECT
public:
    explicit TAleaRdtFrm(QWidget* parent = nullptr);

protected:
    std::string kindCaption() const override { return quantityCaption(); }
};
