#include "print_service.h"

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

NoPrinting none;
PrintService* current = &none;

}  // namespace

PrintService& printService() { return *current; }

void setPrintService(PrintService* s) { current = s ? s : &none; }

}  // namespace tarvel::platform
