#pragma once

#include <QWidget>
#include <filesystem>

class QTextBrowser;

namespace tarvel::qt {

// The window that shows a page of the local HTML help; links between pages of
// the book are followed inside it.
class HelpViewer : public QWidget {
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows the page and brings the window forward.
    void showPage(const std::filesystem::path& page);
    // The page shown last, empty before any.
    const std::filesystem::path& currentPage() const { return page_; }

private:
    QTextBrowser* browser_;
    std::filesystem::path page_;
};

}  // namespace tarvel::qt
