#pragma once

#include "dict/TDefItemFrm.h"
#include "dict/herd_kind_editor.h"

// The animal kinds of one herd category: the item window's buttons and
// pickers over the herd kind editor, to which it forwards.
class TDefBestiauxFrm : public TDefItemFrm, public tarvel::ui::HerdKindEditor {
    Q_OBJECT
public:
    explicit TDefBestiauxFrm(QWidget* parent = nullptr);
    TDefBestiauxFrm(tarvel::ui::EditorServices services, QWidget* parent);

    void Personnaliser() override;
    void titleGrids() override;
    void BtRepBasClick() override { copyDown(); }
};
