#include <gtest/gtest.h>

#include "common/CL_Trad.h"
#include "support/temp_folder.h"

using namespace tarvel::shell;

namespace {

struct TradReader : ::testing::Test {
    TempFolder dir;
    std::filesystem::path logPath = dir.path() / "TarvelTxtErreur.txt";
    CL_Trad trad{dir.path(), logPath};

    bool readTexts(std::string_view table, char letter) {
        dir.write("TarvelTxt.csv", table);
        return trad.LireFichier("Texte", letter);
    }
    std::string log() {
        trad.FichErreur.close();
        return dir.read("TarvelTxtErreur.txt");
    }
};

TEST_F(TradReader, LanguageLetterChoosesTheColumn) {
    const std::string table = "S;K;fr;en;es;nl;pt;x\n";
    const std::pair<char, const char*> cases[] = {
        {'F', "fr"}, {'E', "en"}, {'S', "es"}, {'N', "nl"}, {'P', "pt"}, {'X', "x"},
        {'Z', "fr"}, {'\0', "fr"}, {'e', "fr"},
    };
    for (auto [letter, expected] : cases) {
        ASSERT_TRUE(readTexts(table, letter));
        EXPECT_EQ(trad.TrouveTexte("S", "K"), expected) << "letter " << int(letter);
    }
    EXPECT_EQ(log(), "");
}

TEST_F(TradReader, EmptyFieldIsATextButAMissingColumnIsLogged) {
    ASSERT_TRUE(readTexts("CL_Trad;L_Total;Total;\nCL_Trad;L_Marge;Marge\n", 'E'));
    EXPECT_EQ(trad.TrouveTexte("CL_Trad", "L_Total"), "");
    EXPECT_EQ(trad.TrouveTexte("CL_Trad", "L_Marge"), "inconnu");
    EXPECT_EQ(trad.EnErreur, 1);
    // No line end after this entry: the next one follows on the same line.
    EXPECT_EQ(log(), "Manque traduction CL_Trad  L_Marge");
}

TEST_F(TradReader, ReadingRulesForSectionsKeysAndSkippedLines) {
    ASSERT_TRUE(readTexts(
        "/ a comment;X;Y;no\n"
        "\n"
        "MainForm;L_A;first\r\n"
        "MainForm;l_a;second\n"
        "Other;L_O;other\n"
        "MainForm;L_B;from the second run\n"
        "MAINFORM;L_C;lost\n"
        " /blank;K;section starts with a blank\n"
        "   \n",
        'F'));
    EXPECT_EQ(trad.TrouveTexte("MainForm", "L_A"), "first");
    EXPECT_EQ(trad.TrouveTexte("mainform", "L_QUITQ_NONE"), "INCONNU");
    EXPECT_EQ(trad.TrouveTexte("MAINFORM", "l_b"), "from the second run");
    EXPECT_EQ(trad.TrouveTexte("MainForm", "L_C"), "INCONNU");
    EXPECT_EQ(trad.TrouveTexte(" /blank", "K"), "section starts with a blank");
    EXPECT_EQ(trad.TrouveTexte("/ a comment", "X"), "INCONNU");
    // The line of blanks is an entry without the French column.
    EXPECT_EQ(log(),
              "Manque traduction      "
              "NomVar inconnu mainform  L_QUITQ_NONE\n"
              "NomVar inconnu MainForm  L_C\n"
              "NomProg inconnu: / a comment \n");
}

TEST_F(TradReader, MissingSectionIsLoggedOnceInTheWordingOfTheLookup) {
    ASSERT_TRUE(readTexts("A;K;t\n", 'F'));
    EXPECT_EQ(trad.TrouveTexte("B", "K1"), "INCONNU");
    EXPECT_EQ(trad.TrouveCaption("B", "K2"), "INCONNU");
    EXPECT_EQ(trad.TrouveChaine("B", "K3"), "INCONNU");
    EXPECT_EQ(trad.TrouveChaine("A", "K4"), "INCONNU");
    EXPECT_EQ(log(), "NomProg inconnu: B \nNomProg inconnu B \nNomProg inconnu B \nNomVar inconnu A  K4\n");
}

TEST_F(TradReader, TheCaptionTableReplacesTheMessageTable) {
    ASSERT_TRUE(readTexts("MainForm;L_Ouvrir;Ouvrir\n", 'F'));
    dir.write("TarvelCaption.csv", "Main;LC_Ouvrir;&Ouvrir\n");
    ASSERT_TRUE(trad.LireFichier("Caption", 'F'));
    EXPECT_EQ(trad.TrouveCaption("Main", "LC_Ouvrir"), "&Ouvrir");
    EXPECT_EQ(trad.TrouveTexte("MainForm", "L_Ouvrir"), "INCONNU");
    EXPECT_EQ(log(), "NomProg inconnu: MainForm \n");
}

TEST_F(TradReader, ACompleteTableLeavesAnEmptyLog) {
    ASSERT_TRUE(readTexts("A;K;t;u;v;w;x;y\n", 'P'));
    EXPECT_EQ(trad.TrouveTexte("A", "K"), "x");
    EXPECT_EQ(trad.EnErreur, 0);
    EXPECT_TRUE(std::filesystem::exists(logPath));
    EXPECT_EQ(log(), "");
}

TEST_F(TradReader, MissingTableIsReportedAndStillEmptiesTheLog) {
    dir.write("TarvelTxtErreur.txt", "old misses\n");
    EXPECT_FALSE(trad.LireFichier("Texte", 'F'));
    EXPECT_FALSE(trad.LireFichier("Caption", 'F'));
    EXPECT_EQ(trad.Messages,
              (std::vector<std::string>{" Pas De Fichier TarvelTxt.csv", " Pas De Fichier TarvelCaption.csv"}));
    EXPECT_EQ(log(), "");
}

TEST_F(TradReader, LinesWithoutKeyOrTextAreLoggedNotFatal) {
    ASSERT_TRUE(readTexts("NoSemicolon\nA;OnlyKey\n", 'F'));
    EXPECT_EQ(trad.TrouveTexte("A", "OnlyKey"), "inconnu");
    EXPECT_EQ(log(), "Manque traduction NoSemicolon  Manque traduction A  OnlyKey");
}

TEST_F(TradReader, TextsAreTakenUnchanged) {
    ASSERT_TRUE(readTexts("A;K; \"Modifié !\" \\n ;en\n", 'F'));
    EXPECT_EQ(trad.TrouveTexte("A", "K"), " \"Modifi\xE9 !\" \\n ");
}

TEST(TradErrorLog, AFolderThatCannotBeWrittenKeepsMissesInMemory) {
    TempFolder dir;
    dir.write("TarvelTxt.csv", "A;K;t\n");
    CL_Trad trad(dir.path(), dir.path() / "no such folder" / "TarvelTxtErreur.txt");
    ASSERT_TRUE(trad.LireFichier("Texte", 'F'));
    EXPECT_FALSE(trad.FichErreur.fileOpen());
    EXPECT_EQ(trad.TrouveTexte("A", "Z"), "INCONNU");
    EXPECT_EQ(trad.EnErreur, 1);
    EXPECT_EQ(trad.FichErreur.content(), "NomVar inconnu A  Z\n");
}

}  // namespace

namespace {

// Windows that look a message up while the program runs find it, although the
// caption table has replaced the message table by then.
TEST_F(TradReader, MessagesStayReachableAfterTheCaptionTable) {
    ASSERT_TRUE(readTexts("DefProduitFrm;L_Titre;Nom,Prix;Name,Price\n", 'E'));
    dir.write("TarvelCaption.csv", "Main;LC_Fichier;Fichier;File\n");
    ASSERT_TRUE(trad.LireFichier("Caption", 'E'));
    EXPECT_EQ(trad.Message("DefProduitFrm", "L_Titre"), "Name,Price");
    EXPECT_EQ(trad.Message("defproduitfrm", "l_titre"), "Name,Price");
    EXPECT_EQ(trad.Message("DefProduitFrm", "L_Absent"), "");
    EXPECT_EQ(trad.Message("Main", "LC_Fichier"), "");
    EXPECT_EQ(trad.TrouveTexte("DefProduitFrm", "L_Titre"), "INCONNU");
}

}  // namespace
