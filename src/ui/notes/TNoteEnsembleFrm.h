#pragma once

#include "notes/TNoteAgriFrm.h"

struct CL_Ensemble;

// The notes of a set of farms, for the sets manager: it is told its set (a
// change of the set before is stored first) and told to forget it.
class TNoteEnsembleFrm : public TNoteAgriFrm {
    Q_OBJECT
public:
    explicit TNoteEnsembleFrm(QWidget* parent = nullptr);

    void setSet(CL_Ensemble* set);
    CL_Ensemble* set() const { return editor_.set(); }

    void FormCloseQuery() override;
    void IniCaption() override;
};
