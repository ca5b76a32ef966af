#pragma once

#include <QMainWindow>

// The program's main window: the file menu and the dashboard of managers.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
};

extern TMainForm* MainForm;
