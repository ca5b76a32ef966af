#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include "common/CL_Trad.h"
#include "common/translation_participants.h"
#include "shell/translation_loading.h"
#include "support/temp_folder.h"

// The program's real tables in one language, loaded into the windows given
// (name, window), until the end of the scope. The test program is given
// TARVEL_TABLES_DIR.
class TranslatedTables {
public:
    TranslatedTables(char letter,
                     std::initializer_list<std::pair<const char*, tarvel::shell::TranslationParticipant*>> windows) {
        for (auto [name, w] : windows) EXPECT_TRUE(participants_.add(name, w)) << name;
        tarvel::shell::installTranslation(std::make_unique<CL_Trad>(TARVEL_TABLES_DIR, log_.path() / "log.txt"),
                                          letter, participants_);
    }
    ~TranslatedTables() { Trad = nullptr; }
    TranslatedTables(const TranslatedTables&) = delete;
    TranslatedTables& operator=(const TranslatedTables&) = delete;

private:
    TempFolder log_;
    tarvel::shell::TranslationParticipants participants_;
};
