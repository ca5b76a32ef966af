#pragma once

#include <QString>
#include <string>

#include "common/dialogs.h"

namespace tarvel::qt {

// The program's message boxes, questions, text entries and file dialogs, as Qt shows them.
class QtDialogs : public Dialogs {
public:
    Answer message(const std::string& text, const std::string& caption, Buttons buttons,
                   Icon icon) override;
    bool inputText(const std::string& caption, const std::string& prompt,
                   std::string& value) override;
    bool chooseFileToOpen(const FileChoice& choice, std::string& path) override;
    bool chooseFileToSave(const FileChoice& choice, std::string& path) override;
    bool chooseColour(std::uint32_t& bgr) override;
};

// "Description|*.ext|..." as Qt writes filters: "Description (*.ext);;...".
QString qtFileFilter(const std::string& filter);

// A path of the file system as Qt shows it, and back.
QString pathToQString(const std::string& path);
std::string pathFromQString(const QString& path);
// A path in a message: its characters in Windows-1252, those the code page
// cannot hold shown as '?'.
std::string pathForMessage(const std::string& path);

}  // namespace tarvel::qt
