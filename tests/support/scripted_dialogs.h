#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/dialogs.h"

// Answers the program's message boxes and text entries from a script, in order,
// and records them; a box that nobody scripted fails the test. Installs itself
// for its lifetime.
class ScriptedDialogs : public tarvel::Dialogs {
public:
    struct Shown {
        std::string text, caption;
        Buttons buttons;
        Icon icon;
    };
    struct Asked {
        std::string caption, prompt, offered;
    };
    struct FileAsked {
        bool save;
        FileChoice choice;
        std::string offered;
    };

    ScriptedDialogs() { tarvel::setDialogs(this); }
    ~ScriptedDialogs() override {
        tarvel::setDialogs(nullptr);
        EXPECT_TRUE(answers_.empty()) << answers_.size() << " scripted answer(s) not used";
        EXPECT_TRUE(typed_.empty()) << typed_.size() << " scripted entry(ies) not used";
        EXPECT_TRUE(files_.empty()) << files_.size() << " scripted file choice(s) not used";
        EXPECT_TRUE(colours_.empty()) << colours_.size() << " scripted colour choice(s) not used";
    }

    // The next message box gets this answer.
    ScriptedDialogs& then(Answer a) {
        answers_.push_back(a);
        meanwhile_.emplace_back();
        return *this;
    }
    // The next message box gets this answer once `meanwhile` ran while it was open (as
    // another window's work, or a removal, done while the user reads the question).
    ScriptedDialogs& then(Answer a, std::function<void()> meanwhile) {
        answers_.push_back(a);
        meanwhile_.push_back(std::move(meanwhile));
        return *this;
    }
    // Every message box not scripted is answered Ok (for boxes that only inform).
    ScriptedDialogs& okToEveryMessage() {
        okToAll_ = true;
        return *this;
    }
    // The next text entry is typed and confirmed, or cancelled.
    ScriptedDialogs& type(std::string text) {
        typed_.emplace_back(std::move(text));
        return *this;
    }
    ScriptedDialogs& cancel() {
        typed_.emplace_back(std::nullopt);
        return *this;
    }

    // The next file dialog (open or save) chooses this path, or is cancelled.
    ScriptedDialogs& chooseFile(std::string path) {
        files_.emplace_back(std::move(path));
        return *this;
    }
    ScriptedDialogs& cancelFileChoice() {
        files_.emplace_back(std::nullopt);
        return *this;
    }

    // The next colour dialog chooses this platform colour (0x00BBGGRR), or is cancelled.
    ScriptedDialogs& chooseColourAnswer(std::uint32_t bgr) {
        colours_.emplace_back(bgr);
        return *this;
    }
    ScriptedDialogs& cancelColourChoice() {
        colours_.emplace_back(std::nullopt);
        return *this;
    }

    Answer message(const std::string& text, const std::string& caption, Buttons buttons,
                   Icon icon) override {
        shown.push_back({text, caption, buttons, icon});
        if (answers_.empty()) {
            if (okToAll_) return Answer::Ok;
            ADD_FAILURE() << "unexpected message box: " << caption << " / " << text;
            return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
        Answer a = answers_.front();
        answers_.pop_front();
        std::function<void()> meanwhile = std::move(meanwhile_.front());
        meanwhile_.pop_front();
        if (meanwhile) meanwhile();
        return a;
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

    bool chooseFileToOpen(const FileChoice& choice, std::string& path) override {
        return nextFile(false, choice, path);
    }
    bool chooseFileToSave(const FileChoice& choice, std::string& path) override {
        return nextFile(true, choice, path);
    }

    bool chooseColour(std::uint32_t& bgr) override {
        coloursOffered.push_back(bgr);
        if (colours_.empty()) {
            ADD_FAILURE() << "unexpected colour dialog";
            return false;
        }
        std::optional<std::uint32_t> next = colours_.front();
        colours_.pop_front();
        if (!next) return false;
        bgr = *next;
        return true;
    }

    std::vector<Shown> shown;
    std::vector<std::uint32_t> coloursOffered;
    std::vector<Asked> asked;
    std::vector<FileAsked> fileDialogs;

private:
    bool nextFile(bool save, const FileChoice& choice, std::string& path) {
        fileDialogs.push_back({save, choice, path});
        if (files_.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << choice.caption;
            return false;
        }
        std::optional<std::string> next = files_.front();
        files_.pop_front();
        if (!next) return false;
        path = *next;
        return true;
    }

    std::deque<std::optional<std::string>> files_;
    std::deque<std::optional<std::uint32_t>> colours_;
    std::deque<Answer> answers_;
    std::deque<std::function<void()>> meanwhile_;
    std::deque<std::optional<std::string>> typed_;
    bool okToAll_ = false;
};
