#pragma once

#include <functional>

#include "activity/activity_margin.h"
#include "forms/TForme00Frm.h"
#include "forms/editor_services.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "shell/window_link.h"

class QLabel;
class TAtelierMargeFrm;
struct CL_Atelier;

// Shows a margin table of the core in the window's grid: size, widths, cells,
// the printout's column types and the file title; the caption when it has one.
void showMarginTable(TForme00Frm& window, const tarvel::activity::MarginTable& table);
// The same for the table's columns and titles only (row 0), its other rows left empty.
void layOutMarginTable(TForme00Frm& window, const tarvel::activity::MarginTable& table);
// The grid shown read-only, without a cell editor.
void showReadOnly(tarvel::platform::GridModel& grid);
// What the margin windows share: values aligned right, no ordering, storing or
// "report tout", a button to the spreadsheet program, the margins' help topic.
void setUpMarginWindow(TForme00Frm& window);

// The detailed margin of the activity being edited (crop, animal activity,
// pluriannual crop): recomputed at every activation, shown read-only, printed
// and written to a spreadsheet file; "Synthèse" opens the summary.
class TAtelierMDetailFrm : public TForme00Frm {
    Q_OBJECT
public:
    explicit TAtelierMDetailFrm(QWidget* parent = nullptr);

    // The activity shown, found again; null when none, or once it went.
    CL_Atelier* Atelier() const;
    // Receives the margin arrays of each computation (the activity editor keeps them).
    std::function<void(const tarvel::activity::ActivityMargin&)> marginComputed;
    tarvel::ui::WindowLink<TAtelierMargeFrm> summary;

    QLabel* LabSais = nullptr;
    QLabel* LabTotal = nullptr;
    QPushButton* BtBnSynthese = nullptr;

    // Shows the margin of the activity, computed again.
    void Ouvrir(CL_Atelier* atelier);

    void Personnaliser() override;
    void DefinirLesGrilles() override;
    // The columns, their widths and titles of the activity's table.
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void VersGrille(tarvel::platform::GridModel& grid) override;
    bool FormCloseQuery() override { return true; }

    // The summary is no participant of the translation's captions: it takes
    // them with the window that opens it.
    void TexteCaption(CL_Trad& trad) override;
    void IniCaption() override;

    void BtBnSyntheseClick();
    // The printout is titled "Marge de" and the activity's name.
    void BtBnImpClickMarge();

    const tarvel::activity::DetailedMargin& shown() const { return shown_; }

protected:
    virtual tarvel::activity::DetailedMargin compute(const CL_Atelier& atelier) const;

private:
    tarvel::activity::DetailedMargin shown_;
    // The window's answer to what moved: when its activity went, it lets go and empties its grid.
    tarvel::model::DataFollower follower_{tarvel::ui::programEditorServices().data, "margin detail"};
    tarvel::model::HeldRecord<CL_Atelier>& activity_ = follower_.record<CL_Atelier>();
};

// The detailed margin of a perennial planting, over the phases of its species.
class TAtelierMDetailPerenneFrm : public TAtelierMDetailFrm {
    Q_OBJECT
public:
    explicit TAtelierMDetailPerenneFrm(QWidget* parent = nullptr);

protected:
    tarvel::activity::DetailedMargin compute(const CL_Atelier& atelier) const override;
};
