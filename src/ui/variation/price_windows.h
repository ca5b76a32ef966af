#pragma once

namespace tarvel::ui {

class WindowRegistry;

// The price trend and scenario editor and its item picker.
void registerPriceWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
