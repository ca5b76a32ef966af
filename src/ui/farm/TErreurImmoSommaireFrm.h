#pragma once

#include <QWidget>
#include <memory>

#include "farm/summary_check_editor.h"
#include "shell/captioned_window.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QTextEdit;

// The check window of the summary fixed-asset section: the identity of the
// residual values that does not hold, and the recompute of one row into the
// section grid.
class TErreurImmoSommaireFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TErreurImmoSommaireFrm(QWidget* parent = nullptr);
    ~TErreurImmoSommaireFrm() override;

    QGroupBox* GB = nullptr;
    QTextEdit* RE = nullptr;
    QGroupBox* RG = nullptr;
    QRadioButton* RGItems[3] = {};
    QPushButton* BtBnCalculer = nullptr;

    // Shown on the section grid with the rows of its check, as the check went.
    void open(tarvel::platform::GridModel* grid, const tarvel::farm::AssetFigures& rows, bool failed);
    void BtBnCalculerClick();

    tarvel::ui::AssetSummaryCheck& editor() { return *editor_; }
    void TexteChaine(CL_Trad& trad) override;

protected:
    TErreurImmoSommaireFrm(std::unique_ptr<tarvel::ui::AssetSummaryCheck> editor, const char* name,
                           const char* captionTable, const QString& title, QWidget* parent);
    // The group box as the outcome of the check wants it, and the texts of the editor.
    void showOutcome();
    void showTexts();

private:
    std::unique_ptr<tarvel::ui::AssetSummaryCheck> editor_;
};

// The check window of the summary finance section: the identity of the
// long-term debt, and the recompute of the debt or of its repayments.
class TErreurFinSommaireFrm : public TErreurImmoSommaireFrm {
    Q_OBJECT
public:
    explicit TErreurFinSommaireFrm(QWidget* parent = nullptr);

    void open(tarvel::platform::GridModel* grid, const tarvel::farm::FinanceFigures& rows, bool failed);
    tarvel::ui::FinanceSummaryCheck& financeEditor() {
        return static_cast<tarvel::ui::FinanceSummaryCheck&>(editor());
    }
};
