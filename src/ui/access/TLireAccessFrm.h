#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <functional>

#include "access/database_exchange_editor.h"
#include "shell/captioned_window.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The database import's progress window ("Read Database"): a data file named
// first, the database chosen, two bars and Cancel while the tables are read.
// Over DatabaseExchangeEditor.
class TLireAccessFrm : public QWidget, public tarvel::ui::CaptionedWindow, public tarvel::ui::DatabaseExchangeEditor {
    Q_OBJECT
public:
    explicit TLireAccessFrm(QWidget* parent = nullptr);

    QLabel* LabelFichier = nullptr;
    QProgressBar *ProgressBar = nullptr, *ProgressBar1 = nullptr;
    QPushButton* BtBnAnnuler = nullptr;

    // File/New of the main window, run when no data file is named (the wiring sets it).
    std::function<void()> newDataFile;
    // The classification list refilled after the import (the wiring sets it).
    std::function<void(DataSet&)> classificationListRefilled;

    // The File menu's entry: true when the data were replaced by the database's.
    bool LireBase();
    bool BaseChoisie(const std::string& path);
    void BtBnAnnulerClick() { cancelRequested_ = true; }

private:
    bool cancelRequested_ = false;
    QElapsedTimer shown_;
    void progressed(int first, int second);
};
