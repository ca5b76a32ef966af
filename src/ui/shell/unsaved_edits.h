#pragma once

#include <string>

namespace tarvel::ui {

// A window that may hold changes not stored yet: the question before the
// program ends names them.
class UnsavedEdits {
public:
    virtual ~UnsavedEdits() = default;
    // Edits the window shows that are not in the data yet: every way out loses them.
    virtual bool hasUnsavedChanges() const = 0;
    // What the window put into the data and the data file does not hold yet (it
    // writes it when it closes): lost only when the program ends without storing.
    virtual bool hasUnwrittenChanges() const { return false; }
};

// How the program ends: storing the data file (the main window's close), or at
// once without storing anything (a window's quit button).
enum class QuitKind { Storing, WithoutStoring };

// The quit question. It says that changes will be lost only when this way out
// loses some: edits a window holds outside the data, and, without storing, what a
// window put into the data since the file was last written.
std::string quitQuestion(QuitKind kind);

}  // namespace tarvel::ui
