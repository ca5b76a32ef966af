#include "selection/TLBToutAgriFrm.h"

TLBToutAgriFrm::TLBToutAgriFrm(QWidget* parent) : TEditedCheckListFrm(parent) {
    build(editor_, "LBToutAgriFrm", "LBToutAgri", QStringLiteral("Les Agriculteurs"));
}
