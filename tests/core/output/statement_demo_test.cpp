#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calc/CL_Compil.h"
#include "calc/farm_calculation.h"
#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/translation_participants.h"
#include "datafile/CL_ES.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "output/statement.h"
#include "support/temp_folder.h"

using namespace tarvel::output;

namespace statement_demo_tests {

class RecordedDialogs : public tarvel::Dialogs {
public:
    std::vector<std::string> shown;
    Answer message(const std::string& text, const std::string&, Buttons, Icon) override {
        shown.push_back(text);
        return Answer::Ok;
    }
    bool inputText(const std::string&, const std::string&, std::string&) override { return false; }
};

// Every statement of every farm of the demonstration file, computed as the program
// computes it, in each language of the real tables.
TEST(StatementDemo, EveryStatementOfEveryFarmInEveryLanguage) {
    TempFolder folder;
    std::filesystem::copy_file(TARVEL_DEMO_FILE, folder.path() / "Demo.tvl");
    programDataSet().reset();
    CL_Trad trad(TARVEL_TABLES_DIR, folder.path() / "TarvelTxtErreur.txt");
    ASSERT_TRUE(trad.LireFichier("Texte", 'F'));
    ES->Textes.TexteChaine(trad);
    ES->creerPostes();
    Compil->DiagnosticPath = (folder.path() / "compil.txt").string();
    ES->dataFilePath = (folder.path() / "Demo.tvl").string();
    ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    ASSERT_GT(V_Agriculteur.Nbelt, 0);

    for (char language : {'F', 'E', 'S', 'N', 'P'}) {
        ASSERT_TRUE(trad.LireFichier("Texte", language)) << language;
        StatementTexts texts;  // follows the language as a participant of the translation
        tarvel::shell::TranslationParticipants participants;
        ASSERT_TRUE(participants.add("QRSortieValFrm", &texts));
        participants.translateTexts(trad);
        if (language == 'E') {
            EXPECT_EQ(texts["L_3"], "Balance sheet");
        }
        for (std::string_view key : StatementTexts::messageKeys()) {
            EXPECT_NE(texts[key], "INCONNU") << language << " " << key;
            EXPECT_FALSE(texts[key].empty()) << language << " " << key;
        }
        ES->Textes.TexteChaine(trad);
        RecordedDialogs dialogs;
        tarvel::ErrorLog log;
        int printed = 0;
        for (CL_Agriculteur* farm : V_Agriculteur) {
            if (!farm) continue;
            farm->ModeResultat(programDataSet());
            tarvel::calc::CalculAgri(*farm);
            ASSERT_NE(farm->Resultat, nullptr);
            for (int number : statementNumbers()) {
                auto s = buildStatement(number, {programDataSet(), *farm, farm->Nom, texts, log}, dialogs);
                ASSERT_TRUE(s) << number;
                EXPECT_FALSE(s->rows.empty()) << number;
                for (const CL_QrDon& row : s->rows) EXPECT_NE(row.Intitule, "?") << number;
                ++printed;
            }
            // The receipts and expenses end on the farm's cumulative balance.
            auto s = buildStatement(121, {programDataSet(), *farm, farm->Nom, texts, log}, dialogs);
            for (int y = 0; y < 10; ++y) EXPECT_EQ(s->rows.back().Valeur[y], farm->Resultat->SoldeCumule[y]);
        }
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_GT(printed, 0);
    }
    programDataSet().reset();
}

}  // namespace statement_demo_tests
