#include "qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace tarvel::qt {

namespace {

// Qt's files for a language letter, best first; Qt ships Portuguese as Brazilian.
QStringList filesOf(char letter) {
    switch (letter) {
        case 'E': return {"qtbase_en"};
        case 'S': return {"qtbase_es"};
        case 'N': return {"qtbase_nl"};
        case 'P': return {"qtbase_pt", "qtbase_pt_BR"};
        default: return {"qtbase_fr"};
    }
}

}  // namespace

QtTranslations::QtTranslations() = default;

QtTranslations::~QtTranslations() {
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
}

bool QtTranslations::choose(char letter) {
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
    translator_.reset();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& file : filesOf(letter)) {
        auto t = std::make_unique<QTranslator>();
        if (!t->load(file, folder)) continue;
        QCoreApplication::installTranslator(t.get());
        translator_ = std::move(t);
        return true;
    }
    return false;
}

QString QtTranslations::loadedFile() const { return translator_ ? translator_->filePath() : QString(); }

}  // namespace tarvel::qt
