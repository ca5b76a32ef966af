#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/dialogs.h"

// Records every message box (each answered Ok) and answers the text entries
// from a script: a text is typed and confirmed, nullopt cancels. An entry that
// nobody scripted fails the test. Installs itself for its lifetime.
class RecordingDialogs : public tarvel::Dialogs {
public:
    struct Shown {
        std::string text, caption;
        Buttons buttons;
        Icon icon;
    };
    struct Asked {
        std::string caption, prompt, offered;
    };

    RecordingDialogs() { tarvel::setDialogs(this); }
    ~RecordingDialogs() override {
        tarvel::setDialogs(nullptr);
        EXPECT_TRUE(typed_.empty()) << typed_.size() << " scripted entry(ies) not used";
    }

    RecordingDialogs& type(std::string text) {
        typed_.emplace_back(std::move(text));
        return *this;
    }
    RecordingDialogs& cancel() {
        typed_.emplace_back(std::nullopt);
        return *this;
    }

    Answer message(const std::string& text, const std::string& caption, Buttons buttons,
                   Icon icon) override {
        shown.push_back({text, caption, buttons, icon});
        return Answer::Ok;
    }

    bool inputText(const std::string& caption, const std::string& prompt,
                   std::string& value) override {
        asked.push_back({caption, prompt, value});
        if (typed_.empty()) {
            ADD_FAILURE() << "unexpected input box: " << caption;
            return false;
        }
        std::optional<std::string> next = typed_.front();
        typed_.pop_front();
        if (!next) return false;
        value = *next;
        return true;
    }

    std::vector<Shown> shown;
    std::vector<Asked> asked;

private:
    std::deque<std::optional<std::string>> typed_;
};
