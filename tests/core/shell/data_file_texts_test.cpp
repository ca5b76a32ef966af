/*
 * The tests check how the data-file object's texts are filled from a translation table: which keys
 * are asked for, in which order, and what happens to a key or a section that is absent. Tables are
 * written to a temporary folder, read by CL_Trad and passed on to DataFileTexts, either through
 * the participants' driver or by a direct call. The error log is compared in full, so both the
 * order and the wording of the misses count.
 */
#include <gtest/gtest.h>

#include "datafile/DataFileTexts.h"
#include "common/CL_Trad.h"
#include "shell/core_participants.h"
#include "common/safe_format.h"
#include "support/temp_folder.h"

using namespace tarvel::shell;

namespace {

// Each key gets a row of section, key and French text, such as "CL_ES;L_Sans;fr L_Sans". A text
// thus names its own key, and one loaded into the wrong member shows up at once.
std::string tableWithout(std::string_view missingKey) {
    std::string table;
    for (const std::string& key : DataFileTexts::keys())
        if (key != missingKey) table += "CL_ES;" + key + ";fr " + key + "\n";
    return table;
}

TEST(DataFileTexts, KeysFollowTheLoadingOrder) {
    auto keys = DataFileTexts::keys();
    // Fatal, because the fixed indexes below would run past the end of a shorter list.
    ASSERT_EQ(keys.size(), 147u);
    EXPECT_EQ(keys[0], "L_Sans");
    EXPECT_EQ(keys[12], "L_CarInvalide");
    EXPECT_EQ(keys[13], "LesTitresBilan[0]");
    // The balance-sheet titles take 23 places, 13 to 35, so the next table starts at 36. The title
    // tables together end at 134 and twelve single texts follow, up to 146.
    EXPECT_EQ(keys[13 + 23], "LesTitresCeg[0]");
    EXPECT_EQ(keys[134], "LesTitresEmp[19]");
    EXPECT_EQ(keys[135], "L_ExistePas");
    EXPECT_EQ(keys[139], "L_VerInco");
    EXPECT_EQ(keys[143], "L_GlobalSeulement");
    EXPECT_EQ(keys[144], "L_NomRegle");
    EXPECT_EQ(keys[145], "L_ReglagesPerdus");
    EXPECT_EQ(keys[146], "L_PosteCalendrier");
}

TEST(DataFileTexts, LoadedThroughTheTextDriverUnderItsSection) {
    TempFolder dir;
    // One element in the middle of a title table is left out, to show that its neighbours still
    // get their own text and do not move up.
    dir.write("TarvelTxt.csv", tableWithout("LesTitresPoste[3]"));
    CL_Trad trad(dir.path(), dir.path() / "log.txt");
    DataFileTexts texts;
    EXPECT_EQ(texts.L_Sans, "");  // nothing before the first loading
    DataFileTextsParticipant participant(texts);
    TranslationParticipants participants;
    // The name given here is the section looked up in the table and also settles the participant's
    // turn, so it must be CL_ES.
    ASSERT_TRUE(participants.add("CL_ES", &participant));
    ASSERT_TRUE(trad.LireFichier("Texte", 'F'));
    participants.translateTexts(trad);

    EXPECT_EQ(texts.L_Sans, "fr L_Sans");
    EXPECT_EQ(texts.LesTitresEmp[7], "fr LesTitresEmp[7]");
    EXPECT_EQ(texts.LesTitresPoste[2], "fr LesTitresPoste[2]");
    EXPECT_EQ(texts.LesTitresPoste[3], "INCONNU");
    EXPECT_EQ(texts.L_VerInco, "fr L_VerInco");
    // The whole log is compared: one line for the missing key, and so none for the other 146.
    EXPECT_EQ(trad.FichErreur.content(), "NomVar inconnu CL_ES  LesTitresPoste[3]\n");
}

TEST(DataFileTexts, MissingSectionGivesInconnuForEveryTextAndOneLineEach) {
    TempFolder dir;
    // The table must hold some row of another section, so that the file loads and the failure is
    // that of the section, not of the file.
    dir.write("TarvelTxt.csv", "Other;K;t\n");
    CL_Trad trad(dir.path(), dir.path() / "log.txt");
    DataFileTexts texts;
    ASSERT_TRUE(trad.LireFichier("Texte", 'F'));
    texts.TexteChaine(trad);
    EXPECT_EQ(texts.L_NomVide, "INCONNU");
    EXPECT_EQ(texts.LesTitresBilan[22], "INCONNU");
    std::string expected;
    // The two loops differ by the colon after "inconnu", which depends on how a text is looked up.
    // The first 13 single texts give the form with the colon, the next 131 the form without, and
    // the last three the colon again: 13 + 131 + 3 makes the 147 keys.
    for (int i = 0; i < 13; ++i) expected += "NomProg inconnu: CL_ES \n";
    for (int i = 0; i < 131; ++i) expected += "NomProg inconnu CL_ES \n";
    expected += "NomProg inconnu: CL_ES \n";  // the name entry's hint
    expected += "NomProg inconnu: CL_ES \n";  // the warning of settings not stored
    expected += "NomProg inconnu: CL_ES \n";  // the calendars' code
    EXPECT_EQ(trad.FichErreur.content(), expected);
}

TEST(DataFileTexts, AQuestionWithoutPlaceholderIsShownWithoutThePath) {
    // An argument with no placeholder to fill is dropped: the text comes out unchanged, with
    // neither an error nor the path added at its end.
    EXPECT_EQ(formatTableText("Fichier absent. Le créer ?", {textArg("/x/a.tvl")}), "Fichier absent. Le créer ?");
}

}  // namespace
