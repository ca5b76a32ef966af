/*
 * These tests cover the path of a translation from the table files to the windows. CL_Trad reads a
 * text or a caption table, and its drivers then call the registered participants in a fixed order
 * that does not depend on when they were added. The later tests run the whole loading, including
 * its messages, its error log and a change of language. Recorder objects stand in for windows and
 * note each call in one shared list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/CL_Trad.h"
#include "shell/translation_loading.h"
#include "common/translation_participants.h"
#include "support/temp_folder.h"

using namespace tarvel::shell;

namespace {

// A window stand-in that records what the drivers ask of it.
struct Recorder : TranslationParticipant {
    // The list is held by reference and shared by several recorders, which is what makes the order
    // of calls between windows visible. It must outlive them.
    Recorder(std::string name, std::vector<std::string>& calls) : name(std::move(name)), calls(calls) {}
    void TexteChaine(CL_Trad& trad) override {
        calls.push_back(name + ".TexteChaine");
        text = trad.TrouveTexte(name, "L_Texte");
        // Copied at the moment of the call, so the test can tell whether the shared text was
        // already loaded then and not only by the end.
        sharedSeen = trad.L_QuitQ;
    }
    void TexteCaption(CL_Trad& trad) override {
        calls.push_back(name + ".TexteCaption");
        caption = trad.TrouveCaption(name, "LC_Titre");
    }
    void IniCaption() override { calls.push_back(name + ".IniCaption"); }
    std::string name, text, caption, sharedSeen;
    std::vector<std::string>& calls;
};

TEST(TranslationParticipants, DriversFollowTheFixedOrderNotTheOrderOfRegistration) {
    std::vector<std::string> calls;
    Recorder erreur("ErreurFrm", calls), main("MainForm", calls), effacer("EffacerFrm", calls);
    TranslationParticipants participants;
    // Registered in an order that matches neither the texts' nor the captions' order, so the list
    // of calls cannot come out right by chance.
    ASSERT_TRUE(participants.add("ErreurFrm", &erreur));
    ASSERT_TRUE(participants.add("EffacerFrm", &effacer));
    ASSERT_TRUE(participants.add("MainForm", &main));

    TempFolder dir;
    dir.write("TarvelTxt.csv", "MainForm;L_Texte;texte\nCL_Trad;L_QuitQ;Quitter ?\n");
    dir.write("TarvelCaption.csv", "MainForm;LC_Titre;titre\n");
    CL_Trad trad(dir.path(), dir.path() / "log.txt");
    // Each table is read just before the driver that uses it: the texts' driver runs on the text
    // table, the captions' driver on the caption table.
    ASSERT_TRUE(trad.LireFichier("Texte", 'F'));
    trad.TraduireTextes(participants);
    ASSERT_TRUE(trad.LireFichier("Caption", 'F'));
    trad.TraduireCaptions(participants);

    // The two drivers have separate orders: MainForm comes first for the texts and last for the
    // captions. In the second, each window finishes with IniCaption before the next window gets
    // its TexteCaption.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "MainForm.TexteChaine", "EffacerFrm.TexteChaine",  // ErreurFrm has no texts' turn
                         "EffacerFrm.TexteCaption", "EffacerFrm.IniCaption",
                         "ErreurFrm.TexteCaption", "ErreurFrm.IniCaption",
                         "MainForm.TexteCaption", "MainForm.IniCaption"}));
    EXPECT_EQ(main.text, "texte");
    EXPECT_EQ(main.caption, "titre");
    // The shared texts are taken before any participant's.
    EXPECT_EQ(main.sharedSeen, "Quitter ?");
    EXPECT_EQ(trad.L_QuitQ, "Quitter ?");
}

TEST(TranslationParticipants, RefusesNamesThatWouldNeverBeReached) {
    std::vector<std::string> calls;
    Recorder a("X", calls), b("Y", calls);
    TranslationParticipants participants;
    // Three refusals: a name in neither order, CL_Trad although it heads both orders, and a null
    // participant. The driver could not serve such an entry, so the failure is told at
    // registration.
    EXPECT_FALSE(participants.add("NoSuchFrm", &a));
    EXPECT_FALSE(participants.add("CL_Trad", &a));
    EXPECT_FALSE(participants.add("MainForm", nullptr));
    EXPECT_TRUE(participants.add("CL_ES", &a));
    // A name already taken is refused, and the first participant keeps its place.
    EXPECT_FALSE(participants.add("CL_ES", &b));
    // Removal goes by the participant, not by its name, and frees the name.
    participants.remove(&a);
    EXPECT_EQ(participants.find("CL_ES"), nullptr);
    // The sizes and first places pin the fixed orders; a window added to one of them changes these
    // figures.
    EXPECT_EQ(TranslationParticipants::textOrder().size(), 52u);
    EXPECT_EQ(TranslationParticipants::captionOrder().size(), 126u);
    EXPECT_EQ(TranslationParticipants::textOrder()[0], "CL_Trad");
    EXPECT_EQ(TranslationParticipants::textOrder()[2], "CL_ES");
    EXPECT_EQ(TranslationParticipants::captionOrder()[0], "CL_Trad");
}

TEST(TranslationParticipants, CaptionTableWithoutSharedSectionGivesInconnuEverywhere) {
    TempFolder dir;
    dir.write("TarvelTxt.csv", "CL_Trad;L_Erreur;Erreur\n");
    dir.write("TarvelCaption.csv", "Main;LC_Fichier1;&Fichier\n");
    CL_Trad trad(dir.path(), dir.path() / "log.txt");
    // The caption table loads, but its only section is Main. Each of the 131 shared captions
    // therefore misses its section and leaves one line, and each takes the text INCONNU.
    ASSERT_TRUE(trad.LireFichier("Caption", 'F'));
    // Opened by hand, since the captions are asked for directly here and not through
    // loadTranslationTables().
    trad.FichErreur.open(dir.path() / "log.txt");
    trad.TexteCaption();
    EXPECT_EQ(trad.LC_BtBnQuitter, "INCONNU");
    EXPECT_EQ(trad.LC_Debut, "INCONNU");
    std::string expected;
    for (int i = 0; i < 131; ++i) expected += "NomProg inconnu: CL_Trad \n";
    EXPECT_EQ(trad.FichErreur.content(), expected);
}

struct Loading : ::testing::Test {
    TempFolder dir;
    TranslationParticipants participants;
    TranslationLoad load(char letter) {
        return loadTranslationTables(*trad, letter, participants);
    }
    // Declared after the folder, so it is built with the folder's path and destroyed before the
    // folder goes.
    std::unique_ptr<CL_Trad> trad = std::make_unique<CL_Trad>(dir.path(), dir.path() / "TarvelTxtErreur.txt");
};

TEST_F(Loading, MissingTextTableEndsWithBothMessages) {
    dir.write("TarvelCaption.csv", "CL_Trad;LC_Oui;Oui\n");
    TranslationLoad r = load('F');
    EXPECT_FALSE(r.tablesFound);
    // The first message comes with a leading space, which is part of the text compared.
    EXPECT_EQ(r.messages, (std::vector<std::string>{" Pas De Fichier TarvelTxt.csv", "Manque Fichier TarvelTxt.csv"}));
    // An empty log is left behind.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "TarvelTxtErreur.txt"));
}

TEST_F(Loading, MissingCaptionTableEndsWithBothMessages) {
    // The text table is present this time, so the loading gets past it and ends the same way at
    // the captions.
    dir.write("TarvelTxt.csv", "CL_Trad;L_Erreur;Erreur\n");
    TranslationLoad r = load('F');
    EXPECT_FALSE(r.tablesFound);
    EXPECT_EQ(r.messages,
              (std::vector<std::string>{" Pas De Fichier TarvelCaption.csv", "Manque Fichier TarvelCaption.csv"}));
}

TEST_F(Loading, MissesAreReportedOnceAfterBothDrivers) {
    dir.write("TarvelTxt.csv", "CL_Trad;L_Erreur;Erreur\n");
    dir.write("TarvelCaption.csv", "CL_Trad;LC_Oui;Oui\n");
    TranslationLoad r = load('F');
    EXPECT_TRUE(r.tablesFound);
    // However many keys are missing, the user sees a single message pointing to the log.
    EXPECT_EQ(r.messages, (std::vector<std::string>{"Erreur voir TarvelTxtErreur.txt"}));
    EXPECT_EQ(trad->L_Erreur, "Erreur");
    EXPECT_EQ(trad->LC_Oui, "Oui");
    EXPECT_EQ(trad->L_QuitQ, "INCONNU");
    EXPECT_NE(r.misses.find("NomVar inconnu CL_Trad  L_QuitQ\n"), std::string::npos);
    // What is returned must already stand in the file on disk, complete, by the time the loading
    // ends.
    EXPECT_EQ(r.misses, dir.read("TarvelTxtErreur.txt"));
}

TEST_F(Loading, SwitchingLanguageTwiceLeavesTheLastLanguage) {
    dir.write("TarvelTxt.csv", "CL_Trad;L_QuitQ;Quitter ?;Quit?\n");
    dir.write("TarvelCaption.csv", "CL_Trad;LC_Oui;Oui;Yes\n");
    for (char letter : {'E', 'F'}) {
        // A new CL_Trad is made for each language and handed over whole, so no text of the English
        // turn can remain in the French one. In a row the French text comes first and the English
        // one second.
        TranslationLoad r = installTranslation(std::make_unique<CL_Trad>(dir.path(), dir.path() / "log.txt"),
                                               letter, participants);
        EXPECT_TRUE(r.tablesFound);
    }
    // The texts are then reached through the global Trad, checked first because the next lines
    // follow the pointer.
    ASSERT_NE(Trad, nullptr);
    EXPECT_EQ(Trad->L_QuitQ, "Quitter ?");
    EXPECT_EQ(Trad->LC_Oui, "Oui");
}

}  // namespace
