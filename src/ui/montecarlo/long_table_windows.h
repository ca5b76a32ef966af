#pragma once

namespace tarvel::ui {

class WindowRegistry;

// The long-duration table, opened by the results window's "+ 10 Ans".
void registerLongTableWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
