#pragma once

#include <QWidget>
#include <string>

#include "notes/notes_editor.h"
#include "shell/DashboardWindow.h"
#include "shell/captioned_window.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The shared notes editor: shows the notes of the object its opener gives, on top
// of the other windows, and forwards to its editor; closing stores a change.
class TNoteAgriFrm : public QWidget, public tarvel::ui::CaptionedWindow, public tarvel::ui::DashboardWindow {
    Q_OBJECT
public:
    explicit TNoteAgriFrm(QWidget* parent = nullptr);

    QPlainTextEdit* Memo = nullptr;
    QWidget* PanBas = nullptr;
    QLabel* Panel1 = nullptr;
    QPushButton *BtBnFermer = nullptr, *BtBnAnnule = nullptr, *BtBnVideTout = nullptr, *BtBnImp = nullptr;

    tarvel::ui::NotesEditor& editor() { return editor_; }

    // The editor opened by its opener (see NotesEditor::open), then shown; a record
    // not stored yet leaves the window as it was.
    template <class... Args>
    void openOn(Args&&... args) {
        if (editor_.open(std::forward<Args>(args)...)) display();
    }
    // Shows the editor's text under its caption, in front.
    void display();

    QWidget* window() override { return this; }
    // The main window's notes (its tag and title).
    void openFrom(const tarvel::ui::ManagerRequest& request) override;

    void BtBnAnnuleClick() { editor_.BtBnAnnuleClick(); }
    void BtBnVideToutClick();
    void BtBnImpClick();
    // Closing (the window always closes): a change is stored.
    virtual void FormCloseQuery();

    void IniCaption() override;

protected:
    TNoteAgriFrm(tarvel::ui::EditorServices services, QWidget* parent);
    void closeEvent(QCloseEvent* event) override;
    // The memo's text into the editor; a character the code page cannot hold is refused.
    void MemoChange();
    void showMemo();

    tarvel::ui::NotesEditor editor_;
    // The window's caption from the tables, until an opener gives its own.
    std::string defaultCaption_;
};
