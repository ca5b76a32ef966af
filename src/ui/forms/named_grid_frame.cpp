#include "forms/named_grid_frame.h"

#include <QFrame>
#include <QHBoxLayout>

#include "qt/help_viewer.h"

TNamedGridFrm::TNamedGridFrm(QWidget* parent, const char* name, const char* captions, const char* title,
                             int helpContext)
    : TForme00Frm(parent) {
    setObjectName(name);
    addCaptions(captions);
    setWindowTitle(QString::fromUtf8(title));
    tarvel::qt::setHelpContext(this, helpContext);
}

QHBoxLayout* TNamedGridFrm::topRow() const { return static_cast<QHBoxLayout*>(PanHaut->layout()); }
