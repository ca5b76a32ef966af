/*
 * Hands a document to the desktop's opener, after asking the desktop whether some program takes
 * that kind of file. When the desktop gives no answer in time, the opener is tried all the same.
 */
#include "qt/qt_process_service.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "qt/qt_dialogs.h"

namespace tarvel::qt {

namespace {

// The program the desktop gives a kind of file, "" when none; unknown (true)
// when the desktop cannot be asked.
bool desktopHasProgramFor(const QString& file) {
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty()) return true;
    const QString kind = QMimeDatabase().mimeTypeForFile(file).name();
    QProcess ask;
    ask.start(query, {QStringLiteral("query"), QStringLiteral("default"), kind});
    if (!ask.waitForFinished(5000)) {
        // A process should not still be running when its QProcess is destroyed, so it is killed
        // and given a second to end.
        ask.kill();
        ask.waitForFinished(1000);
        return true;
    }
    return !ask.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

platform::ProcessService::Outcome QtProcessService::openDocument(const std::string& path) {
    const QString file = pathToQString(path);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || !desktopHasProgramFor(file)) return Outcome::NoProgram;
    // Started means that the opener was launched; what it then does with the file is not seen
    // here.
    return QProcess::startDetached(opener, {file}) ? Outcome::Started : Outcome::Failed;
}

}  // namespace tarvel::qt
