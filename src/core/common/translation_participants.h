#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

class CL_Trad;

namespace tarvel::shell {

// What the drivers of the translation object ask of every object with texts:
// its message texts while the message table is loaded, its captions while the
// caption table is, then applying those captions to its controls.
class TranslationParticipant {
public:
    virtual ~TranslationParticipant() = default;
    virtual void TexteChaine(CL_Trad& trad);
    virtual void TexteCaption(CL_Trad& trad);
    virtual void IniCaption();
};

// The participants, reached by name in the fixed orders of the two drivers.
// Objects register as they are built; a name not yet built is passed over.
// The translation object itself comes first in both orders and is not registered.
class TranslationParticipants {
public:
    static constexpr std::string_view kTranslationObject = "CL_Trad";

    // The order of the text driver (51 names) and of the caption driver (116 names).
    static std::span<const std::string_view> textOrder();
    static std::span<const std::string_view> captionOrder();

    // False when the name is in neither order, is the translation object's,
    // or is taken already: such a participant would never be reached.
    bool add(std::string_view name, TranslationParticipant* participant);
    void remove(TranslationParticipant* participant);
    TranslationParticipant* find(std::string_view name) const;
    // The participants registered so far, and the names of those registered from
    // the n-th on (what an object just built brought).
    size_t size() const { return entries_.size(); }
    std::vector<std::string> namesFrom(size_t n) const;
    // Whether the drivers reach a name in their order.
    static bool inTextOrder(std::string_view name);
    static bool inCaptionOrder(std::string_view name);

    // TexteChaine of every registered participant, in text order.
    void translateTexts(CL_Trad& trad) const;
    // TexteCaption then IniCaption of every registered participant, in caption order.
    void translateCaptions(CL_Trad& trad) const;

private:
    struct Entry {
        std::string name;
        TranslationParticipant* participant;
    };
    std::vector<Entry> entries_;
};

}  // namespace tarvel::shell
