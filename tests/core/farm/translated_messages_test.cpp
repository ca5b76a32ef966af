// The schedules', the herd simulation's and the data-file reader's messages come from
// the tables of the language chosen; without tables they are French.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/error_log.h"
#include "farm/schedules_subsidies.h"
#include "herd_fixture.h"
#include "model/binary_io.h"
#include "support/scripted_dialogs.h"
#include "support/translated_tables.h"

namespace {

namespace hm = herd_movement;

// One language and the exact texts expected in it: the subsidy schedule's log line, the question
// and caption of the dialog, the log line of a refused movement and the data reader's error.
struct MessagesInOneLanguage {
    char letter;  // 0: no tables
    const char* schedule;
    const char* question;
    const char* caption;
    const char* movement;
    const char* reader;
};

// Gives the schedule, the herd simulation and the reader bad input in turn under one language and
// compares what they say.
struct TranslatedMessages : HerdFixture {
    void check(const MessagesInOneLanguage& e) {
        using Windows = std::initializer_list<std::pair<const char*, tarvel::shell::TranslationParticipant*>>;
        // Declared first so that the tables outlive the messages produced below and are gone
        // before the next language loads its own.
        std::unique_ptr<TranslatedTables> tables;
        // The empty list is given its type by name, because make_unique cannot deduce one from
        // bare braces.
        if (e.letter) tables = std::make_unique<TranslatedTables>(e.letter, Windows{});
        tarvel::errorLog().clear();

        CL_Sub subsidy;
        // The year is one above the lowest int, so taking 2020 from it in int would overflow: the
        // date must be refused.
        subsidy.Nom = "Aide", subsidy.Montant = 100, subsidy.Duree = 5, subsidy.AReal = -2147483647, subsidy.MReal = 1;
        tarvel::ErrorLog log;
        tarvel::farm::EcheancierSub(subsidy, 2020, 1, log);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], e.schedule);

        move(2, 0, hm::kSale, 1, 10);  // no row 2
        {
            ScriptedDialogs dialogs;
            // The answer is queued before build() because the question is asked during it.
            dialogs.then(tarvel::Dialogs::Answer::No);
            build();
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].text, e.question);
            EXPECT_EQ(dialogs.shown[0].caption, e.caption);
        }
        const auto& lines = tarvel::errorLog().lines();
        // The line is searched for, not counted, so other lines logged by the build do not matter.
        EXPECT_NE(std::find(lines.begin(), lines.end(), e.movement), lines.end()) << lines.size();

        tarvel::io::BinaryWriter w;
        w.i32(-1);
        tarvel::io::BinaryReader r(w.bytes());
        // The refused count is read as 0 and the error gives the byte where it starts. The French
        // word passed in is translated too: ensembles becomes sets in English.
        EXPECT_EQ(r.count(4, "ensembles"), 0);
        EXPECT_EQ(r.error(), e.reader);
    }
};

TEST_F(TranslatedMessages, InEachLanguage) {
    kind("Vache", 900, 700);
    makeHerd();
    // The first two cases expect the same texts: the 'F' tables and no tables at all must agree.
    const MessagesInOneLanguage cases[] = {
        {0, "Subvention Aide : date impossible, pas d'échéancier", "A simuler ?", "Problème sur les Données",
         "Mouvement non valide supprimé (ligne ou année hors du troupeau) : ligne 2, année 1, type 46, effectif 1",
         "nombre impossible de ensembles (-1, octet 0)"},
        {'F', "Subvention Aide : date impossible, pas d'échéancier", "A simuler ?", "Problème sur les Données",
         "Mouvement non valide supprimé (ligne ou année hors du troupeau) : ligne 2, année 1, type 46, effectif 1",
         "nombre impossible de ensembles (-1, octet 0)"},
        {'E', "Subsidy Aide: impossible date, no schedule", "Simulate?", "Problem with the data",
         "Invalid movement removed (row or year outside the herd): row 2, year 1, type 46, number 1",
         "impossible number of sets (-1, byte 0)"},
        {'S', "Subvención Aide: fecha imposible, sin calendario", "¿Simular?", "Problema con los datos",
         "Movimiento no válido suprimido (fila o año fuera del rebaño): fila 2, año 1, tipo 46, efectivo 1",
         "número imposible de conjuntos (-1, byte 0)"},
        {'N', "Subsidie Aide: onmogelijke datum, geen schema", "Simuleren?", "Probleem met de gegevens",
         "Ongeldige beweging verwijderd (rij of jaar buiten de kudde): rij 2, jaar 1, type 46, aantal 1",
         "onmogelijk aantal verzamelingen (-1, byte 0)"},
        {'P', "Subsídio Aide: data impossível, sem plano", "Simular?", "Problema nos dados",
         "Movimento inválido suprimido (linha ou ano fora do rebanho): linha 2, ano 1, tipo 46, efetivo 1",
         "número impossível de conjuntos (-1, byte 0)"},
    };
    for (const MessagesInOneLanguage& e : cases) {
        // A failed ASSERT leaves check() but not this loop, so the trace is what tells which
        // language went wrong.
        SCOPED_TRACE(e.letter ? std::string(1, e.letter) : std::string("no tables"));
        check(e);
    }
}

}  // namespace
