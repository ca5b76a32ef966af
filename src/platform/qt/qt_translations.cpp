#include "qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>
#include <cstring>

#include "common/CL_Trad.h"
#include "qt/qt_text.h"

namespace tarvel::qt {

namespace {

// Texts Qt asks for that its translation files do not hold, by Qt's context and
// English text, with their key in the section "QtTextes" of the tables.
struct MissingText {
    const char* context;
    const char* source;
    const char* key;
};
constexpr MissingText kMissing[] = {
    {"QAbstractFileIconProvider", "Folder", "L_Dossier"},
    {"QAbstractFileIconProvider", "Drive", "L_Lecteur"},
    {"QAbstractFileIconProvider", "Unknown", "L_Inconnu"},
};

class MissingQtTexts : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        (void)disambiguation;
        (void)n;
        if (!context || !source) return {};
        for (const MissingText& m : kMissing)
            if (std::strcmp(context, m.context) == 0 && std::strcmp(source, m.source) == 0) {
                const std::string text = Trad ? Trad->Message("QtTextes", m.key) : std::string();
                return text.empty() ? QString() : toQString(text);
            }
        return {};
    }
    bool isEmpty() const override { return false; }
};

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
    if (missing_) QCoreApplication::removeTranslator(missing_.get());
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
}

bool QtTranslations::choose(char letter) {
    if (missing_) QCoreApplication::removeTranslator(missing_.get());
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
    translator_.reset();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& file : filesOf(letter)) {
        auto t = std::make_unique<QTranslator>();
        if (!t->load(file, folder)) continue;
        QCoreApplication::installTranslator(t.get());
        translator_ = std::move(t);
        break;
    }
    // Installed last, asked first: it answers only for the texts it holds.
    if (!missing_) missing_ = std::make_unique<MissingQtTexts>();
    QCoreApplication::installTranslator(missing_.get());
    return translator_ != nullptr;
}

QString QtTranslations::loadedFile() const { return translator_ ? translator_->filePath() : QString(); }

}  // namespace tarvel::qt
