#pragma once

#include "results/TAssolFrm.h"

// "Les Stocks": the value of the stock of every product of a computed farm at the
// start of each simulated year, and their total.
class TLesStocksFrm : public TAssolFrm {
    Q_OBJECT
public:
    explicit TLesStocksFrm(QWidget* parent = nullptr);

    static constexpr int kHelpContext = 570;

    void VersGrille(tarvel::platform::GridModel& grid) override;
};
