#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <functional>

#include "access/database_exchange_editor.h"
#include "shell/captioned_window.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The database export's progress window ("Write Database"): the file choice, two
// bars (the steps, the rows of a step) and Cancel while the database is built.
// Over DatabaseExchangeEditor.
class TEcrireAccessFrm : public QWidget, public tarvel::ui::CaptionedWindow, public tarvel::ui::DatabaseExchangeEditor {
    Q_OBJECT
public:
    explicit TEcrireAccessFrm(QWidget* parent = nullptr);

    QLabel* LabelFichier = nullptr;
    QProgressBar *ProgressBar = nullptr, *ProgressBar1 = nullptr;
    QPushButton* BtBnAnnuler = nullptr;

    // The File menu's entry: chooses the database and writes it.
    void Exporter();
    // The export into a database already chosen (Exporter after its choice).
    tarvel::access::ExportOutcome EcrireMdb(const std::string& path);
    void BtBnAnnulerClick() { cancelRequested_ = true; }

private:
    bool cancelRequested_ = false;
    QElapsedTimer shown_;
    void progressed(int first, int second);
};
