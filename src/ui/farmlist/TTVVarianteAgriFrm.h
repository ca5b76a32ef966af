#pragma once

#include <functional>

#include "forms/TTVChoixFrm.h"

// A farm and its variants as a tree; "[...]" makes a variant of the farm above it,
// another node shows its farm in the farm dialog. The dialog fills the tree.
class TTVVarianteAgriFrm : public TTVChoixFrm {
    Q_OBJECT
public:
    explicit TTVVarianteAgriFrm(QWidget* parent = nullptr);
    ~TTVVarianteAgriFrm() override;

    // What a click or a double click on a node does (the farm dialog's).
    std::function<void()> onNode;

    // Expands the whole tree.
    void FormActivate() override;
    void TVClick();
    void TVDblClick() override { TVClick(); }
    // The tree shown again after its dialog filled it.
    void showFilled();
};
