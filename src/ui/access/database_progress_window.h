#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <string>

#include "access/database_exchange_editor.h"
#include "shell/captioned_window.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace tarvel::ui {

// What the database export's and import's windows share: the database's path, two
// bars (the steps, the rows of a step) and Cancel while a run goes.
class DatabaseProgressWindow : public QWidget, public CaptionedWindow, public DatabaseExchangeEditor {
public:
    QLabel* LabelFichier = nullptr;
    QProgressBar *ProgressBar = nullptr, *ProgressBar1 = nullptr;
    QPushButton* BtBnAnnuler = nullptr;

    void BtBnAnnulerClick() { cancelRequested_ = true; }

protected:
    DatabaseProgressWindow(const char* name, const char* captions, const QString& title, int secondBarEnd,
                           QWidget* parent);

    // Shows the window on path with empty bars; the run reports to the progress given.
    // Until endRun, the other windows take no input: they could change or replace the
    // data the run reads or writes.
    access::RunProgress startRun(const std::string& path);
    // The run is over: the window closes.
    void endRun();

    // While the run goes, closing the window is its Cancel.
    void closeEvent(QCloseEvent* event) override;

private:
    bool running_ = false;
    bool cancelRequested_ = false;
    QElapsedTimer shown_;
    void progressed(int first, int second);
};

}  // namespace tarvel::ui
