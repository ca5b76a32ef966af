#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "common/translation_participants.h"
#include "drawing.h"
#include "output/statement.h"

struct CL_Agriculteur;

// The printed money statements of a computed farm by output number: the statement
// built from the farm's last results, laid out as A4 landscape pages and shown in the
// print preview, from which the user prints, or written as a PDF file. It has no
// widget; the program keeps one, which follows the language for its texts.
class TQRSortieValFrm : public QObject, public tarvel::shell::TranslationParticipant {
public:
    TQRSortieValFrm();

    tarvel::output::StatementTexts texts;
    // The date and time printed in the title band; tests fix it.
    std::function<std::string()> dateTime;

    // The pages of the statement of output number n for the farm, farmName printed
    // as given, values with decimals 0 or 2; none when there is no such statement
    // (message L_11) or the farm is not computed (its message).
    std::optional<tarvel::platform::PrintDocument> document(int n, CL_Agriculteur& farm,
                                                            const std::string& farmName, int decimals);
    // Builds it and shows it in the preview; false when nothing was shown.
    bool Affiche(int n, CL_Agriculteur& farm, const std::string& farmName, int decimals);
    // Builds it and writes it as a PDF file; false with the reason when it could not.
    bool writePdf(int n, CL_Agriculteur& farm, const std::string& farmName, int decimals, const std::string& path,
                  std::string& error);

    void TexteChaine(CL_Trad& trad) override { texts.TexteChaine(trad); }
    void TexteCaption(CL_Trad& trad) override { texts.TexteCaption(trad); }

protected:
    std::string now() const { return dateTime ? dateTime() : std::string(); }
};
