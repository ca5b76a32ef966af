#pragma once

#include <string>

#include "access/access_exchange.h"

struct DataSet;

namespace tarvel::ui {

// The database export and import without widgets: the file choices, the runs and
// the messages that end them. Texts and questions go through the dialogs in force.
class DatabaseExchangeEditor {
public:
    explicit DatabaseExchangeEditor(DataSet& data) : data_(data) {}
    virtual ~DatabaseExchangeEditor() = default;

    // Where the step logs and traces go: the current folder when empty.
    std::string logFolder;

    // The data file's path with the extension ".sqlite", or ".sqlite" alone.
    std::string proposedDatabase() const;
    // The data file's name without folder and extension ("" with none).
    std::string projectName() const;

    // The database to write: asked until one is chosen that may be replaced, an
    // existing file only after Yes to the replace question. False on cancel.
    bool chooseExportFile(std::string& path) const;
    // The export into path, then the message that ends it (written, refused rows,
    // cancelled or why not).
    tarvel::access::ExportOutcome exportTo(const std::string& path, const tarvel::access::RunProgress& progress);

    // With no data file named: the message, then newFile (File/New); false when
    // still none is named.
    bool ensureDataFileNamed(const std::function<void()>& newFile) const;
    // The database to read; false on cancel.
    bool chooseImportFile(std::string& path) const;
    // The import from path, without a message.
    tarvel::access::ImportOutcome runImport(const std::string& path, const tarvel::access::RunProgress& progress,
                                            const std::function<void(DataSet&)>& classificationListRefilled = {});
    // The message that ends an import from path, shown.
    void showImportMessage(const tarvel::access::ImportOutcome& out, const std::string& path) const;
    // The import from path, then its message; true when the data were replaced.
    bool importFrom(const std::string& path, const tarvel::access::RunProgress& progress,
                    const std::function<void(DataSet&)>& classificationListRefilled = {});

    // The export into path, without a message.
    tarvel::access::ExportOutcome runExport(const std::string& path, const tarvel::access::RunProgress& progress);
    // The message that ends an export into path, and its showing.
    std::string exportMessage(const tarvel::access::ExportOutcome& out, const std::string& path) const;
    void showExportMessage(const tarvel::access::ExportOutcome& out, const std::string& path) const;

private:
    DataSet& data_;
    std::string logPath(const char* name) const;
};

}  // namespace tarvel::ui
