#pragma once

#include <functional>
#include <string>

#include "exchange/change_file_window.h"

// "Import Delta": a change file applied to the data in memory, with the
// separators chosen here; nothing is read before and no file is written after.
class TImpDeltaFrm : public TChangeFileFrm {
    Q_OBJECT
public:
    explicit TImpDeltaFrm(QWidget* parent = nullptr);

    // The batch window's ImportDelta (the wiring sets it): file, CSV and decimal choices.
    std::function<bool(const std::string& file, int csvChoice, int decimalChoice)> importDelta;

    void EdFicCsvClick();
    void BtBnOKClick();
    // Shows the window (the File menu's "Import Delta").
    void open();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
