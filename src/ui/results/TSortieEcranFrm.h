#pragma once

#include <QWidget>
#include <string>

#include "output/text_report.h"
#include "shell/captioned_window.h"
#include "shell/help_book.h"

class QPushButton;
class QTextEdit;
struct CL_Agriculteur;

// The yearly cash synthesis of a computed farm as a text in columns, read in a
// fixed-pitch font: each line of the report in its font, size, colour and weight,
// in a read-only text. Every report starts with Initialise, which empties it.
class TSortieEcranFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TSortieEcranFrm(QWidget* parent = nullptr);
    ~TSortieEcranFrm() override;

    static constexpr int kHelpContext = tarvel::shell::kPrintedResultsHelpContext;

    QTextEdit* Memo1 = nullptr;
    QPushButton* BtBnFermer = nullptr;

    tarvel::output::TextReportTexts texts;

    // A new report: the caption (the set's name in the results of a set, else the
    // current farm's), the date line only.
    void Initialise();
    // Appends the synthesis of the farm and shows the lines.
    void EcrireSynthese(const CL_Agriculteur& farm);

    const tarvel::output::TextReport& report() const { return report_; }

    // The report's texts come with the window's captions: the window is translated
    // with the captions only.
    void TexteCaption(CL_Trad& trad) override;

private:
    void showLines();
    tarvel::output::TextReport report_;
};
