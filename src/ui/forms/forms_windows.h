#pragma once

namespace tarvel::platform {
class DataWindowServices;
}

namespace tarvel::ui {
class WindowRegistry;

// The shared base instances that every data window and picker uses.
void registerFormsWindows(WindowRegistry& windows);

// The services the data windows share, their base instance made if it is not yet;
// null when it is not registered.
tarvel::platform::DataWindowServices* dataWindowServices(const WindowRegistry& windows);

}  // namespace tarvel::ui
