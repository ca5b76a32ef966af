#pragma once

#include <functional>
#include <string>

#include "access/database_progress_window.h"

// The database import's progress window ("Read Database"): a data file named
// first, the database chosen, two bars and Cancel while the tables are read.
// Over DatabaseExchangeEditor.
class TLireAccessFrm : public tarvel::ui::DatabaseProgressWindow {
    Q_OBJECT
public:
    explicit TLireAccessFrm(QWidget* parent = nullptr);

    // File/New of the main window, run when no data file is named (the wiring sets it).
    std::function<void()> newDataFile;
    // The classification list refilled after the import (the wiring sets it).
    std::function<void(DataSet&)> classificationListRefilled;

    // The File menu's entry: true when the data were replaced by the database's.
    bool LireBase();
    bool BaseChoisie(const std::string& path);
};
