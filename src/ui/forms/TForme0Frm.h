#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "data_window_services.h"
#include "shell/captioned_window.h"
#include "shell/unsaved_edits.h"

class QFrame;
class QLayoutItem;
class QPushButton;
struct CL_Agriculteur;
struct CL_Elt;

namespace tarvel::platform {
class GridModel;
}
namespace tarvel::qt {
class GridView;
}

// Base of every data window: a bottom panel with the close button (closing runs
// FormCloseQuery) and the immediate-quit button, the activation of the window,
// and the services of the data windows (number reading, month names, list and
// tree fillers) inherited from DataWindowServices.
class TForme0Frm : public QWidget, public tarvel::platform::DataWindowServices,
                   public tarvel::ui::CaptionedWindow, public tarvel::ui::UnsavedEdits {
    Q_OBJECT
public:
    explicit TForme0Frm(QWidget* parent = nullptr);
    ~TForme0Frm() override;

    QFrame* Panell = nullptr;
    QPushButton* BoutFermer = nullptr;
    QPushButton* BtBnQuitter = nullptr;

    virtual void FormCreate();
    // The window becomes active: when shown, and when it comes back from another
    // of the program's non-modal windows (never after a message box or a modal
    // dialog). Tests call it directly.
    virtual void FormActivate() {}
    // True when the window may close.
    virtual bool FormCloseQuery() { return true; }
    // Asks, then ends the program at once without storing anything.
    void BtBnQuitterClick();
    // True when the window holds changes not stored yet.
    bool hasUnsavedChanges() const override { return false; }
    // The question of the quit button, which ends the program without storing.
    static std::string quitQuestion() { return tarvel::ui::quitQuestion(tarvel::ui::QuitKind::WithoutStoring); }

    // Binds a dictionary element to the farm's values; true when the farm has
    // something for it.
    bool CompleteElt(CL_Elt& e, CL_Agriculteur* farm);

    // What ends the program at once; tests replace it.
    static std::function<void()> QuitNow;

protected:
    // Puts `content` in the place the window keeps for its body, under what was
    // inserted above it, taking the height kept for it.
    void fillBody(QWidget* content);
    // A table of numbers as the window's body: a view of `grid` named `name`, its
    // values to the right.
    tarvel::qt::GridView* addBodyTable(tarvel::platform::GridModel& grid, const char* name);

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool justShown_ = false;
    QLayoutItem* bodyStretch_ = nullptr;  // the body's place until fillBody fills it
};
