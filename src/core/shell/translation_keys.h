#pragma once

#include <span>
#include <string>
#include <string_view>

// Every (section, key) the program looks up in the translation tables, with
// the placeholders its caller formats. Code that looks texts up takes its keys
// from here, and a test checks the tables against this list, so a key missing
// from the tables, or a text whose placeholders do not fit its caller, fails
// the build's tests instead of showing "INCONNU" to a user.
namespace tarvel::shell {

enum class TranslationTable { Texts, Captions };

struct TranslationKey {
    TranslationTable table;
    std::string section;
    std::string key;
    // Kinds of the placeholders the caller gives, in order (see placeholderSignature):
    // "" for a text shown as it is.
    std::string placeholders;
};

std::span<const TranslationKey> translationKeys();

// Keys of the windows of the shell, in the order they look them up.
std::span<const std::string_view> mainFormTextKeys();     // "MainForm"
std::span<const std::string_view> mainCaptionKeys();      // "Main": controls, then list entries in list order
std::span<const std::string_view> purgeTextKeys();        // "EffacerFrm"

}  // namespace tarvel::shell
