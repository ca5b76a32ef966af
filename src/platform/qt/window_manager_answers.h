#pragma once

#include <functional>
#include <vector>

class QObject;
class QWidget;

namespace tarvel::qt {

// Questions put to the window manager behind the program's own requests of it. It
// handles what it receives in order, so its answer to a question comes after its
// answers to every request the program made before asking (a window mapped, framed,
// moved, resized, raised): once the answer is in, the frames, places and stacking the
// program knows are the window manager's answers to all of those, and what it reports
// afterwards is its own doing or the user's. X11 only, with a window manager that
// estimates frame extents (_NET_REQUEST_FRAME_EXTENTS): elsewhere nothing can be asked.

// Whether the window manager can be asked.
bool windowManagerAnswers();

// Asks; `answered` runs in the event loop once the answer is in, unless `context` is
// gone by then. False, and `answered` never runs, when the window manager cannot be asked.
bool askWindowManager(const QObject* context, std::function<void()> answered);

// Asks and handles events until the answer is in; false when the window manager cannot
// be asked. Questions are answered in the order they were put.
bool waitForWindowManager();

// The program's shown top-level windows as the window manager stacks them, lowest first
// (_NET_CLIENT_LIST_STACKING); empty when it cannot tell.
std::vector<QWidget*> stackedWindows();

}  // namespace tarvel::qt
