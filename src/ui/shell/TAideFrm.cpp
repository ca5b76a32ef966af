#include "shell/TAideFrm.h"

#include <QCoreApplication>
#include <system_error>

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "qt/help_viewer.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_text.h"

TAideFrm::TAideFrm(QObject* parent)
    : QObject(parent),
      booksFolder_(tarvel::qt::pathFromQString(QCoreApplication::applicationDirPath())) {
    setObjectName("AideFrm");
}

TAideFrm::~TAideFrm() = default;

void TAideFrm::AfficheAide(char letter, int context) {
    if (context == 0) context = tarvel::shell::kMainHelpContext;
    if (AideInitialisee == 0) {
        if (!ChoisirLangue(letter)) return;
        AideInitialisee = 1;
    }
    if (!SystemeAide) return;
    if (!viewer_) viewer_ = std::make_unique<tarvel::qt::HelpViewer>();
    // Readers of a book in another language than theirs are told so on every page,
    // not only on its first.
    viewer_->setNotice(tarvel::shell::helpInAnotherLanguage(letter)
                           ? tarvel::qt::toQString(messageOr(tarvel::shell::kHelpNoticeSection,
                                                             tarvel::shell::kHelpNoticeKey, ""))
                           : QString());
    viewer_->showPage(SystemeAide->pageFor(context));
}

bool TAideFrm::ChoisirLangue(char letter) {
    std::filesystem::path folder = booksFolder_ / std::string(tarvel::shell::helpBookName(letter));
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(folder, ec);
    if (ec) full = folder;
    auto book = tarvel::shell::loadHelpBook(full);
    if (!book) {
        tarvel::dialogs().message(tarvel::shell::kNoHelpFile + tarvel::qt::pathForMessage(full.string()),
                                  "Tarvel", tarvel::Dialogs::Buttons::Ok,
                                  tarvel::Dialogs::Icon::None);
        return false;
    }
    FichierAide = full.string();
    SystemeAide = std::move(book);
    AideInitialisee = 1;
    return true;
}
