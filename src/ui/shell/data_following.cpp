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

int deliveries = 0;

class FollowStep : public QObject {
public:
    explicit FollowStep(DataSet& data) : data_(data) {
        // A removal is followed once the command that made it is over: a window's
        // answer never runs in the middle of another's command.
        removals_ = data_.observeRemovals([this](tarvel::model::RecordKind) { queue(); });
        commandsOver_ = data_.observeCommandsOver([this] {
            if (waiting_) queue();
        });
    }
    ~FollowStep() override {
        data_.stopObservingRemovals(removals_);
        data_.stopObservingCommandsOver(commandsOver_);
    }
    FollowStep(const FollowStep&) = delete;
    FollowStep& operator=(const FollowStep&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The event's own delivery is counted: one more is another command's.
        if (watched->isWidgetType() && startsCommand(event->type())) step(deliveries <= 1);
        return false;
    }

    // The outermost event delivered: a step that waited may run now.
    void deliveriesOver() {
        if (waiting_) queue();
    }

private:
    void queue() {
        if (queued_) return;
        queued_ = true;
        QTimer::singleShot(0, this, [this] {
            queued_ = false;
            // A timer runs in any loop: inside a command's, the step waits for its end.
            step(deliveries == 0);
        });
    }
    void step(bool outsideCommands) {
        if (outsideCommands && tarvel::model::followAll(data_)) {
            waiting_ = false;
            return;
        }
        waiting_ = true;
    }

    DataSet& data_;
    int removals_ = 0;
    int commandsOver_ = 0;
    bool queued_ = false;
    // A step was due and left: it runs once the command is over.
    bool waiting_ = false;
};

QPointer<FollowStep>& installedStep() {
    static QPointer<FollowStep> step;
    return step;
}

}  // namespace

EventDelivery::EventDelivery(const QObject* receiver) : counted_(receiver && receiver->isWidgetType()) {
    if (counted_) ++deliveries;
}

EventDelivery::~EventDelivery() {
    if (!counted_ || --deliveries > 0) return;
    if (FollowStep* step = installedStep()) step->deliveriesOver();
}

int EventDelivery::depth() { return deliveries; }

void followDataBeforeCommands(DataSet& data) {
    QPointer<FollowStep>& step = installedStep();
    if (step || !qApp) return;
    step = new FollowStep(data);
    step->setParent(qApp);
    qApp->installEventFilter(step);
}

}  // namespace tarvel::ui
