#include "forms/named_grid_frame.h"

#include <QFrame>
#include <QHBoxLayout>

TNamedGridFrm::TNamedGridFrm(QWidget* parent, const char* name, const char* captions, const char* title,
                             int helpContext)
    : TForme00Frm(parent) {
    setUpWindow(name, captions, QString::fromUtf8(title), helpContext);
}

QHBoxLayout* TNamedGridFrm::topRow() const { return static_cast<QHBoxLayout*>(PanHaut->layout()); }
