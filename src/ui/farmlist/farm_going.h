#pragma once

#include "farmlist/TGereAgriFrm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

// Once the farm list is made, a farm it is about to delete is let go of by the
// window W, when W is there, which then shows again if it has a refresh.
template <class Window>
void forgetFarmsGoing(WindowRegistry& windows) {
    windows.whenMade<TGereAgriFrm>([&windows](TGereAgriFrm& list) {
        list.hooks.alsoWhenFarmGoing([&windows](CL_Agriculteur& farm) {
            Window* window = windows.existing<Window>();
            if (!window) return;
            window->farmGoing(farm);
            if constexpr (requires(Window& w) { w.refresh(); }) window->refresh();
        });
    });
}

}  // namespace tarvel::ui
