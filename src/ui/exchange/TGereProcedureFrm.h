#pragma once

#include "activity/TGereAtelierFrm.h"
#include "exchange/procedure_manager_editor.h"

// The procedures catalogue: categories and procedures in a tree, the choice of
// the catalogue file ("Les Procedures"), over the procedures manager's editor; a
// click shows a procedure in the definition window.
class TGereProcedureFrm : public TGereAtelierFrm {
    Q_OBJECT
public:
    explicit TGereProcedureFrm(QWidget* parent = nullptr);

    tarvel::ui::ProcedureManagerEditor& procedures() const {
        return static_cast<tarvel::ui::ProcedureManagerEditor&>(manager());
    }

    QPushButton* BtBnLesProcedures = nullptr;
    // The element trees and the definition window closed with this window.
    std::function<void()> closeCompanions;

    void FormActivate() override;
    bool FormCloseQuery() override;
    void BtBnLesProceduresClick();
};
