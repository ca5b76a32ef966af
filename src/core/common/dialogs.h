#pragma once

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
};

// The dialogs in force. Until a user interface installs its own, every message
// is answered with the choice that changes nothing (No, Cancel or Ok).
Dialogs& dialogs();
// Installs d (not owned); null restores the default.
void setDialogs(Dialogs* d);

}  // namespace tarvel
