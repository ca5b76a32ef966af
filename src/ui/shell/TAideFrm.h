#pragma once

#include <QObject>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "shell/help_book.h"

namespace tarvel::qt {
class HelpViewer;
}

// The help state of the program: which book is bound, for which language. It is
// never shown; the pages open in the help viewer.
class TAideFrm : public QObject {
    Q_OBJECT
public:
    explicit TAideFrm(QObject* parent = nullptr);
    ~TAideFrm() override;

    char AideInitialisee = 0;
    std::string FichierAide;                    // the book's folder, in use
    std::optional<tarvel::shell::HelpBook> SystemeAide;

    // Shows the page of a context (0 meaning the main window's).
    void AfficheAide(char letter, int context);
    // Binds the book of a language; false, with a message, when it is missing
    // (the book bound before stays in use).
    bool ChoisirLangue(char letter);

    // Where the books lie: the program's folder by default.
    void setBooksFolder(std::filesystem::path folder) { booksFolder_ = std::move(folder); }
    tarvel::qt::HelpViewer* viewer() const { return viewer_.get(); }

private:
    std::filesystem::path booksFolder_;
    std::unique_ptr<tarvel::qt::HelpViewer> viewer_;
};
