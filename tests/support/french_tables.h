#pragma once

#include <memory>

#include "common/CL_Trad.h"
#include "shell/translation_loading.h"
#include "common/translation_participants.h"
#include "support/temp_folder.h"

// The program's real tables, in French, for the messages a test reads, from
// its making to its end; the windows keep the texts they were built with.
// The test program is given TARVEL_TABLES_DIR.
class FrenchTables {
public:
    FrenchTables() {
        tarvel::shell::TranslationParticipants none;
        tarvel::shell::installTranslation(std::make_unique<CL_Trad>(TARVEL_TABLES_DIR, log_.path() / "log.txt"), 'F',
                                          none);
    }
    ~FrenchTables() { Trad = nullptr; }
    FrenchTables(const FrenchTables&) = delete;
    FrenchTables& operator=(const FrenchTables&) = delete;

private:
    TempFolder log_;
};
