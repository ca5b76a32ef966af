#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "model/data_follow.h"

class QProgressDialog;
class QWidget;

namespace tarvel::ui {

// Long work the user can follow and stop: a modal dialog that appears once the work
// has taken a while, with a stop button; each step lets the windows repaint. The work
// reads `cancelled` between its steps and leaves the data as it found them.
//
// The dialog shows itself only from a step of the work, never from a timer, and not
// while a message box of the work is open: a box raised during the work stays the
// window that answers. `close` takes it away before the work's last word is told.
class WorkProgress {
public:
    // Shown once the work has run `showAfterMs`; a busy dialog has no percentage.
    WorkProgress(QWidget* parent, const std::string& label, int showAfterMs = 1000, bool busy = false);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    void step(int done, int total);
    // A step of work without a count; events are handled for up to `waitMs`.
    // False once the user stopped it.
    bool poll(int waitMs);
    bool cancelled() const;
    // The dialog goes and does not come back: what follows is told without it.
    void close();

    void setObjectName(const QString& name);
    void setWindowTitle(const QString& title);
    QProgressDialog& dialog() { return *dialog_; }

    // Called on each step with the percentage done (a window's own progress bar).
    std::function<void(int percent)> onPercent;

private:
    // Until the dialog stands over them, user input is left out of the events handled,
    // but a window manager's close is no input: it is held back here.
    class CloseGuard;

    void showWhenDue();
    void handleEvents(int waitMs);

    std::unique_ptr<QProgressDialog> dialog_;
    QElapsedTimer started_;
    int showAfterMs_;
    bool closed_ = false;
    // The modal window under which the work started (a modal caller's), if any.
    QPointer<QWidget> modalAtStart_;
    std::unique_ptr<CloseGuard> closeGuard_;
    // The work is a command under way: no follower answers in its steps.
    tarvel::model::CommandUnderWay underWay_;
};

}  // namespace tarvel::ui
