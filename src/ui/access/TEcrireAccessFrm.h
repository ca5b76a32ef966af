#pragma once

#include <string>

#include "access/database_progress_window.h"

// The database export's progress window ("Write Database"): the file choice, two
// bars (the steps, the rows of a step) and Cancel while the database is built.
// Over DatabaseExchangeEditor.
class TEcrireAccessFrm : public tarvel::ui::DatabaseProgressWindow {
    Q_OBJECT
public:
    explicit TEcrireAccessFrm(QWidget* parent = nullptr);

    // The File menu's entry: chooses the database and writes it.
    void Exporter();
    // The export into a database already chosen (Exporter after its choice).
    tarvel::access::ExportOutcome EcrireMdb(const std::string& path);
};
