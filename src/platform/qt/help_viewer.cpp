#include "qt/help_viewer.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "qt/qt_dialogs.h"

namespace tarvel::qt {

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setObjectName("HelpViewer");
    setWindowTitle(QStringLiteral("Tarvel"));
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(720, 560);
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this](const QUrl&) { setWindowTitle(browser_->documentTitle()); });
}

void HelpViewer::showPage(const std::filesystem::path& page) {
    page_ = page;
    browser_->setSource(QUrl::fromLocalFile(pathToQString(page.string())));
    setWindowTitle(browser_->documentTitle().isEmpty() ? QStringLiteral("Tarvel")
                                                       : browser_->documentTitle());
    show();
    raise();
    activateWindow();
}

}  // namespace tarvel::qt
