#pragma once

#include "forms/TForme00Frm.h"

class QHBoxLayout;

// A grid window set up from its name, caption table, French title and help
// context, the row of its top panel at hand.
class TNamedGridFrm : public TForme00Frm {
    Q_OBJECT
protected:
    TNamedGridFrm(QWidget* parent, const char* name, const char* captions, const char* title, int helpContext);

    QHBoxLayout* topRow() const;
};
