#include "shell/captioned_window.h"

#include <QWidget>

namespace tarvel::ui {

void CaptionedWindow::IniCaption() { captions_.apply(window_); }

}  // namespace tarvel::ui
