#include "clipboard.h"

namespace tarvel::platform {

namespace {
MemoryClipboard memory;
Clipboard* current = &memory;
}  // namespace

Clipboard& clipboard() { return *current; }

void setClipboard(Clipboard* c) { current = c ? c : &memory; }

}  // namespace tarvel::platform
