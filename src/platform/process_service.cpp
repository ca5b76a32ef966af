/*
 * Routes both free functions through one service slot, whose fallback type starts nothing and
 * answers each request to open a document with NoProgram.
 */
#include "process_service.h"

#include "service_slot.h"

namespace tarvel::platform {

namespace {

class NoProcesses : public ProcessService {
public:
    Outcome openDocument(const std::string&) override { return Outcome::NoProgram; }
};

}  // namespace

using ProcessSlot = ServiceSlot<ProcessService, NoProcesses>;

ProcessService& processService() { return ProcessSlot::get(); }

void setProcessService(ProcessService* s) { ProcessSlot::set(s); }

}  // namespace tarvel::platform
