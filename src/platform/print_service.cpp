/*
 * Gives callers the print service in use through one slot. NoPrinting is its stand-by, so printing
 * before a service is installed returns false instead of needing a null check.
 */
#include "print_service.h"

#include "service_slot.h"

namespace tarvel::platform {

namespace {

class NoPrinting : public PrintService {
public:
    bool preview(const PrintDocument&) override { return false; }
    bool writePdf(const PrintDocument&, const std::string&, std::string& error) override {
        error = "No printing service";
        return false;
    }
};

}  // namespace

using PrintSlot = ServiceSlot<PrintService, NoPrinting>;

PrintService& printService() { return PrintSlot::get(); }

void setPrintService(PrintService* s) { PrintSlot::set(s); }

}  // namespace tarvel::platform
