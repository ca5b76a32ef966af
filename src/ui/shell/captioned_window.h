#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/translation_participants.h"
#include "qt/control_captions.h"

class QString;
class QWidget;

namespace tarvel::ui {

// A window whose captions come from its caption tables: each class of the
// window adds its table once (addCaptions in its constructor) and the captions
// are looked up and set here; a class overrides TexteCaption or IniCaption only
// for what a table cannot hold, calling this first.
class CaptionedWindow : public tarvel::shell::TranslationParticipant {
public:
    explicit CaptionedWindow(QWidget* window) : window_(*window) {}
    CaptionedWindow(const CaptionedWindow&) = delete;
    CaptionedWindow& operator=(const CaptionedWindow&) = delete;

    void TexteCaption(CL_Trad& trad) override { captions_.load(trad); }
    void IniCaption() override;

    const tarvel::qt::ControlCaptions& captions() const { return captions_; }

protected:
    // What a window's constructor starts with: its object name, its caption
    // table, its title and, where it has one, its help topic.
    void setUpWindow(const char* name, std::string_view captions, const QString& title,
                     std::optional<int> helpContext = std::nullopt);
    // The same for a window derived from another: its own caption table in
    // place of its base's.
    void setUpDerivedWindow(const char* name, std::string_view baseCaptions, std::string_view captions,
                            const QString& title, std::optional<int> helpContext = std::nullopt);
    void addCaptions(std::string_view table) { captions_.add(table); }
    void removeCaptions(std::string_view table) { captions_.remove(table); }
    // The caption loaded for a key of the window's tables.
    std::string caption(std::string_view key) const { return captions_[key]; }

private:
    QWidget& window_;
    tarvel::qt::ControlCaptions captions_;
};

}  // namespace tarvel::ui
