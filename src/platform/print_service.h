#pragma once

#include <string>
#include <vector>

#include "drawing.h"

namespace tarvel::platform {

// Printing: a preview from which the user prints, or a PDF file. The windows
// install the Qt service; until then nothing is printed and false comes back.
class PrintService {
public:
    virtual ~PrintService() = default;
    // Shows the document in a print preview; false when it has no page or cannot be shown.
    virtual bool preview(const PrintDocument& doc) = 0;
    // Writes the document as a PDF file (path as the file system spells it); false
    // with a message when it could not be written.
    virtual bool writePdf(const PrintDocument& doc, const std::string& path, std::string& error) = 0;
};

// Keeps what it was asked to print, for tests.
class RecordingPrintService : public PrintService {
public:
    bool preview(const PrintDocument& doc) override {
        previewed.push_back(doc);
        return !doc.pages.empty();
    }
    bool writePdf(const PrintDocument& doc, const std::string& path, std::string&) override {
        written.push_back(doc);
        paths.push_back(path);
        return !doc.pages.empty();
    }
    std::vector<PrintDocument> previewed, written;
    std::vector<std::string> paths;
};

PrintService& printService();
// Installs s (not owned); null restores the service that prints nothing.
void setPrintService(PrintService* s);

}  // namespace tarvel::platform
