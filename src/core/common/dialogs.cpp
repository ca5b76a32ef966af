#include "common/dialogs.h"

namespace tarvel {

namespace {

class QuietDialogs : public Dialogs {
public:
    Answer message(const std::string&, const std::string&, Buttons buttons, Icon) override {
        switch (buttons) {
            case Buttons::Ok: return Answer::Ok;
            case Buttons::YesNo: return Answer::No;
            default: return Answer::Cancel;
        }
    }
    bool inputText(const std::string&, const std::string&, std::string&) override { return false; }
};

QuietDialogs quiet;
Dialogs* current = &quiet;

}  // namespace

bool Dialogs::chooseFileToOpen(const FileChoice&, std::string&) { return false; }
bool Dialogs::chooseFileToSave(const FileChoice&, std::string&) { return false; }
bool Dialogs::chooseColour(std::uint32_t&) { return false; }

Dialogs& dialogs() { return *current; }

void setDialogs(Dialogs* d) { current = d ? d : &quiet; }

}  // namespace tarvel
