#pragma once

#include "process_service.h"

namespace tarvel::qt {

// Opens documents through the desktop's own opener (xdg-open), started with its
// arguments and left running; without an opener, or without a program the desktop
// gives the file's kind, NoProgram.
class QtProcessService : public platform::ProcessService {
public:
    Outcome openDocument(const std::string& path) override;
};

}  // namespace tarvel::qt
