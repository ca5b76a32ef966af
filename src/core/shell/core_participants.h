#pragma once

#include "datafile/DataFileTexts.h"
#include "common/translation_participants.h"

namespace tarvel::shell {

// The data-file object's texts as a participant of the text driver, under "CL_ES".
class DataFileTextsParticipant : public TranslationParticipant {
public:
    explicit DataFileTextsParticipant(DataFileTexts& texts) : texts_(texts) {}
    void TexteChaine(CL_Trad& trad) override { texts_.TexteChaine(trad); }

private:
    DataFileTexts& texts_;
};

}  // namespace tarvel::shell
