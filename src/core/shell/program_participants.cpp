#include "shell/program_participants.h"

namespace tarvel::shell {

TranslationParticipants& programParticipants() {
    static TranslationParticipants participants;
    return participants;
}

}  // namespace tarvel::shell
