#include "shell/data_following.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include "model/DataSet.h"
#include "model/data_follow.h"

namespace tarvel::ui {

namespace {

// The events that start a command, bring a window forward to take one, or close it.
bool startsCommand(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::WindowActivate:
    case QEvent::Close:  // the close query may store what the window holds
        return true;
    default:
        return false;
    }
}

class FollowStep : public QObject {
public:
    explicit FollowStep(DataSet& data) : data_(data) {
        // A removal is followed once the command that made it is over: a window's
        // answer never runs in the middle of another's command.
        observer_ = data_.observeRemovals([this](tarvel::model::RecordKind) {
            if (queued_) return;
            queued_ = true;
            QTimer::singleShot(0, this, [this] {
                queued_ = false;
                tarvel::model::followAll(data_);
            });
        });
    }
    ~FollowStep() override { data_.stopObservingRemovals(observer_); }
    FollowStep(const FollowStep&) = delete;
    FollowStep& operator=(const FollowStep&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->isWidgetType() && startsCommand(event->type())) tarvel::model::followAll(data_);
        return false;
    }

private:
    DataSet& data_;
    int observer_ = 0;
    bool queued_ = false;
};

}  // namespace

void followDataBeforeCommands(DataSet& data) {
    static QPointer<FollowStep> step;
    if (step || !qApp) return;
    step = new FollowStep(data);
    step->setParent(qApp);
    qApp->installEventFilter(step);
}

}  // namespace tarvel::ui
