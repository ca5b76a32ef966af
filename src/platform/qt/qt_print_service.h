#pragma once

#include "print_service.h"

class QPagedPaintDevice;

namespace tarvel::qt {

// Prints through Qt Print Support: a print preview dialog from which the user
// prints, and PDF files.
class QtPrintService : public platform::PrintService {
public:
    bool preview(const platform::PrintDocument& doc) override;
    bool writePdf(const platform::PrintDocument& doc, const std::string& path, std::string& error) override;
};

// Paints every page of doc on a paged device (a printer or a PDF writer), each
// page scaled to the device's whole page. False when painting could not start.
bool renderDocument(const platform::PrintDocument& doc, QPagedPaintDevice& device);

}  // namespace tarvel::qt
