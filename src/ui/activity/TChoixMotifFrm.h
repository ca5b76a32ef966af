#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "drawing.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "shell/captioned_window.h"

class QPushButton;
struct CL_Atelier;
struct DataSet;

// The pattern chooser of the labour legend: the patterns as black swatches one
// under the other; a click on one gives it to the activity being edited.
class TChoixMotifFrm : public QWidget, public tarvel::ui::CaptionedWindow {
    Q_OBJECT
public:
    explicit TChoixMotifFrm(QWidget* parent = nullptr);

    QPushButton* BtBnQuitter = nullptr;
    // The activity whose pattern is chosen, found again; null when none, or once it went.
    CL_Atelier* Atelier() const;
    void choosePatternOf(CL_Atelier* activity);
    // Run after a pattern was chosen (the labour window rebuilds its legend).
    std::function<void()> patternChosen;

    // What the window paints, in window pixels.
    tarvel::platform::Drawing drawing() const;
    // A press at (x, y) in window pixels.
    void FormMouseDown(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    DataSet& data_;
    // The window's answer to what moved: once its activity went, it lets go and hides.
    tarvel::model::DataFollower follower_;
    tarvel::model::HeldRecord<CL_Atelier>& activity_ = follower_.record<CL_Atelier>();
};
