#pragma once

#include <functional>
#include <memory>
#include <string>

class QProgressDialog;
class QWidget;

namespace tarvel::ui {

// Long work the user can follow and stop: a dialog that appears once the work has
// taken a second, with a stop button; each step lets the windows repaint. The work
// reads `cancelled` between its steps and leaves the data as it found them.
class WorkProgress {
public:
    WorkProgress(QWidget* parent, const std::string& label);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    void step(int done, int total);
    bool cancelled() const;

    // Called on each step with the percentage done (a window's own progress bar).
    std::function<void(int percent)> onPercent;

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace tarvel::ui
