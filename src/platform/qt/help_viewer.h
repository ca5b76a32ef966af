#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>

class QAbstractButton;
class QLabel;
class QTextBrowser;

namespace tarvel::qt {

// The window that shows a page of the local HTML help; links between pages of
// the book are followed inside it.
class HelpViewer : public QWidget {
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows the page and brings the window forward. Asked from a modal dialog,
    // the viewer comes above it, usable, until it is closed.
    void showPage(const std::filesystem::path& page);
    // The page shown last, empty before any.
    const std::filesystem::path& currentPage() const { return page_; }
    // A line above every page (the book is in another language than the reader's);
    // none when empty.
    void setNotice(const QString& text);
    QString notice() const;

private:
    QLabel* notice_;
    QTextBrowser* browser_;
    std::filesystem::path page_;
};

// ---- The help of the windows
// Every window, and any control in it, may name a help context number. F1
// anywhere in a window asks for the context of the focused control or of its
// nearest parent that names one; a window that names none asks for 0, which the
// help turns into the main window's topic. A "?" button asks the same way from
// where it sits. The requests go to the handler the program installs.

// Names the help context of a window or of a control.
void setHelpContext(QWidget* widget, int context);
// The context of the widget, or of its nearest parent up to its window, that names one; 0 when none does.
int helpContextOf(const QWidget* widget);
// Makes a "?" button ask for the help of where it sits.
void bindHelpButton(QAbstractButton* button);
// Where the requests go (the help launcher); an empty handler drops them. Also
// makes F1 ask for help in every window of the application.
void setHelpHandler(std::function<void(int context)> handler);
// Asks the handler for the help of a context.
void requestHelp(int context);

}  // namespace tarvel::qt
