#pragma once

#include <cstdint>
#include <string>

namespace tarvel {

// Every message box, question and text entry of the program goes through this
// interface: the windows install a Qt implementation, the tests a scripted one.
// Texts are Windows-1252, as every core text.
class Dialogs {
public:
    enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };
    enum class Icon { None, Information, Warning, Error, Question, Stop };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~Dialogs() = default;

    virtual Answer message(const std::string& text, const std::string& caption, Buttons buttons,
                           Icon icon) = 0;
    // One line of text; false when the user cancels. `value` holds the initial text.
    virtual bool inputText(const std::string& caption, const std::string& prompt,
                           std::string& value) = 0;

    // A file to open or to save. `filter` reads "Description|*.ext"; `defaultExtension`
    // (".tvl") is added to a name typed without one; `path` holds the name offered and
    // receives the choice. Paths are the file system's own bytes, not Windows-1252.
    // False when the user cancels; by default every choice is cancelled.
    struct FileChoice {
        std::string caption;
        std::string filter;
        std::string defaultExtension;
        // Save only: the dialog asks before replacing an existing file.
        bool confirmOverwrite = false;
    };
    virtual bool chooseFileToOpen(const FileChoice& choice, std::string& path);
    virtual bool chooseFileToSave(const FileChoice& choice, std::string& path);

    // A colour, as a platform value 0x00BBGGRR: `bgr` holds the colour offered and
    // receives the choice. False when the user cancels; by default every choice is cancelled.
    virtual bool chooseColour(std::uint32_t& bgr);
};

// The dialogs in force. Until a user interface installs its own, every message
// is answered with the choice that changes nothing (No, Cancel or Ok).
Dialogs& dialogs();
// Installs d (not owned); null restores the default.
void setDialogs(Dialogs* d);

}  // namespace tarvel
