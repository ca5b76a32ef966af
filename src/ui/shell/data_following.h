#pragma once

struct DataSet;
class QObject;

namespace tarvel::ui {

// The form framework's follow step: before every command of every window (a click, a
// key, a window activated or closed) and once the command that removed records is
// over, the step of every follower of the data set runs (model/data_follow.h), so that
// each window answers what moved before it acts. Installed once, by the first window made.
//
// A follower's answer never runs inside another command: not in an event a command's
// handler sends or lets through (its question, its nested loop, the steps of its long
// work), nor while a command is under way (model::CommandUnderWay). The step waits and
// runs once the command is over.
void followDataBeforeCommands(DataSet& data);

// The delivery of one event to a widget, marked by the application object around each
// (TarvelApplication::notify): an event delivered while another's handler runs is
// inside that command. When the outermost ends, a step that waited is queued.
class EventDelivery {
public:
    explicit EventDelivery(const QObject* receiver);
    ~EventDelivery();
    EventDelivery(const EventDelivery&) = delete;
    EventDelivery& operator=(const EventDelivery&) = delete;

    // Widget events being delivered now, the innermost counted.
    static int depth();

private:
    bool counted_;
};

}  // namespace tarvel::ui
