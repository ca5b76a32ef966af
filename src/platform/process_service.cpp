#include "process_service.h"

namespace tarvel::platform {

namespace {

class NoProcesses : public ProcessService {
public:
    Outcome openDocument(const std::string&) override { return Outcome::NoProgram; }
};

NoProcesses none;
ProcessService* current = &none;

}  // namespace

ProcessService& processService() { return *current; }

void setProcessService(ProcessService* s) { current = s ? s : &none; }

}  // namespace tarvel::platform
