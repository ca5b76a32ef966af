#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "common/dialogs.h"

// Answers the program's message boxes in order and records them; a box that
// nobody expected fails the test. Installs itself for its lifetime.
class ScriptedDialogs : public tarvel::Dialogs {
public:
    struct Shown {
        std::string text, caption;
        Buttons buttons;
        Icon icon;
    };

    ScriptedDialogs() { tarvel::setDialogs(this); }
    ~ScriptedDialogs() override {
        tarvel::setDialogs(nullptr);
        EXPECT_TRUE(answers_.empty()) << answers_.size() << " scripted answer(s) not used";
    }

    ScriptedDialogs& then(Answer a) {
        answers_.push_back(a);
        return *this;
    }

    Answer message(const std::string& text, const std::string& caption, Buttons buttons,
                   Icon icon) override {
        shown.push_back({text, caption, buttons, icon});
        if (answers_.empty()) {
            ADD_FAILURE() << "unexpected message box: " << caption << " / " << text;
            return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
        Answer a = answers_.front();
        answers_.pop_front();
        return a;
    }

    bool inputText(const std::string& caption, const std::string&, std::string&) override {
        ADD_FAILURE() << "unexpected input box: " << caption;
        return false;
    }

    std::vector<Shown> shown;

private:
    std::deque<Answer> answers_;
};
