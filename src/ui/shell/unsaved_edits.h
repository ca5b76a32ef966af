#pragma once

#include <string>

namespace tarvel::ui {

// A window that may hold changes not stored yet: the question before the
// program ends names them.
class UnsavedEdits {
public:
    virtual ~UnsavedEdits() = default;
    virtual bool hasUnsavedChanges() const = 0;
};

// The quit question; it says that changes will be lost when any window of the
// program holds some.
std::string quitQuestion();

}  // namespace tarvel::ui
