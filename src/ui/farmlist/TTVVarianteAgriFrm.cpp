#include "farmlist/TTVVarianteAgriFrm.h"

#include "qt/tree_view.h"

TTVVarianteAgriFrm::TTVVarianteAgriFrm(QWidget* parent) : TTVChoixFrm(parent) {
    setObjectName("TVVarianteAgriFrm");
    TV.OnClick = [this] { TVClick(); };
}

TTVVarianteAgriFrm::~TTVVarianteAgriFrm() { TV.OnClick = nullptr; }

void TTVVarianteAgriFrm::FormActivate() {
    TV.FullExpand();
    if (TVView) TVView->syncFromTree();
}

void TTVVarianteAgriFrm::TVClick() {
    if (onNode) onNode();
}

void TTVVarianteAgriFrm::showFilled() {
    if (TVView) TVView->syncFromTree();
    TV.FullExpand();
    if (TVView) TVView->syncFromTree();
    if (!isVisible()) show();
}
