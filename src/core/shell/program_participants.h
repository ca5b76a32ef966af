#pragma once

#include "common/translation_participants.h"

namespace tarvel::shell {

// The participants of the running program: every object with texts registers
// here as it is built, and every loading of the tables translates them.
TranslationParticipants& programParticipants();

}  // namespace tarvel::shell
