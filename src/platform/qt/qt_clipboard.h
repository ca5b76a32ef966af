#pragma once

#include "clipboard.h"

namespace tarvel::qt {

// The system clipboard through Qt; texts cross in Windows-1252.
class QtClipboard : public platform::Clipboard {
public:
    bool hasText() const override;
    bool text(std::string& text, std::string& error) const override;
    void setText(const std::string& text) override;
    void clear() override;
};

}  // namespace tarvel::qt
