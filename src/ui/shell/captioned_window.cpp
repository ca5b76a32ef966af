#include "shell/captioned_window.h"

#include <QWidget>

#include "qt/help_viewer.h"

namespace tarvel::ui {

void CaptionedWindow::IniCaption() { captions_.apply(window_); }

void CaptionedWindow::setUpWindow(const char* name, std::string_view captions, const QString& title,
                                  std::optional<int> helpContext) {
    setUpDerivedWindow(name, {}, captions, title, helpContext);
}

void CaptionedWindow::setUpDerivedWindow(const char* name, std::string_view baseCaptions, std::string_view captions,
                                         const QString& title, std::optional<int> helpContext) {
    window_.setObjectName(name);
    if (!baseCaptions.empty()) removeCaptions(baseCaptions);
    addCaptions(captions);
    window_.setWindowTitle(title);
    if (helpContext) tarvel::qt::setHelpContext(&window_, *helpContext);
}

}  // namespace tarvel::ui
