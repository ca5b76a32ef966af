#pragma once

#include <string>

namespace tarvel::platform {

// The system clipboard, as text. Texts are Windows-1252. The windows install the
// Qt clipboard; until then (and in tests) an in-memory one serves.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool hasText() const = 0;
    // The text; a text holding a character the code page cannot hold is refused:
    // false, `text` untouched, `error` says which character.
    virtual bool text(std::string& text, std::string& error) const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void clear() = 0;
};

// A clipboard private to the program.
class MemoryClipboard : public Clipboard {
public:
    bool hasText() const override { return has_; }
    bool text(std::string& text, std::string&) const override {
        text = text_;
        return true;
    }
    void setText(const std::string& text) override {
        text_ = text;
        has_ = true;
    }
    void clear() override {
        text_.clear();
        has_ = false;
    }

private:
    std::string text_;
    bool has_ = false;
};

Clipboard& clipboard();
// Installs c (not owned); null restores the in-memory clipboard.
void setClipboard(Clipboard* c);

}  // namespace tarvel::platform
