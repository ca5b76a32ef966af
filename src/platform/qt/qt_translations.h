#pragma once

#include <QString>
#include <memory>

class QTranslator;

namespace tarvel::qt {

// Qt's own texts (the buttons of message boxes, the file and print dialogs) in
// the program's language, from Qt's translation files ("qtbase_fr.qm"...), and
// from the program's tables for the few texts those files leave in English
// (the kinds of entries of the file dialog: "Folder"...).
class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Replaces the texts installed before by those of a language letter
    // ('F', 'E', 'S', 'N', 'P'); false, Qt's English texts staying, when no
    // file of the language is installed.
    bool choose(char letter);
    // The file loaded, empty when none.
    QString loadedFile() const;

private:
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<QTranslator> missing_;
};

}  // namespace tarvel::qt
