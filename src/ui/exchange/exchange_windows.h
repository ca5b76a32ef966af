#pragma once

namespace tarvel::ui {

class WindowRegistry;

// The batch change window (the dashboard's "Importer Données") and "Import Delta"
// (the File menu's entry, offered while a data file is open).
void registerExchangeWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
