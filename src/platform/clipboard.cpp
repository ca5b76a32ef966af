#include "clipboard.h"

#include "service_slot.h"

namespace tarvel::platform {

using ClipboardSlot = ServiceSlot<Clipboard, MemoryClipboard>;

Clipboard& clipboard() { return ClipboardSlot::get(); }

void setClipboard(Clipboard* c) { ClipboardSlot::set(c); }

}  // namespace tarvel::platform
