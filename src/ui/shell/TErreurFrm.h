#pragma once

#include <QWidget>
#include <string>

#include "shell/captioned_window.h"

class QTextEdit;
class QPushButton;

// The shared error and message log. Its lines are those of the core's error log
// (tarvel::errorLog()); the window shows them without waiting, above the others.
class TErreurFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TErreurFrm(QWidget* parent = nullptr);
    ~TErreurFrm() override;

    QTextEdit* Edit;
    QWidget* Panel1;
    QPushButton* BtImprimer;
    QPushButton* BtBnFermer;

    // Shows the lines of the log, then the window, without waiting.
    void showLog();
    // The log's lines as shown.
    void refresh();

    void BtImprimerClick();
    void BtBnFermerClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormClose();
};
