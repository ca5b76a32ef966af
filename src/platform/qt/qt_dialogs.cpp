/*
 * Shows the program's messages, questions and choosers as Qt dialogs and converts what passes
 * through them: texts between Windows-1252 and QString, paths between file-system bytes and
 * QString, filters and colours between two notations. Each call blocks until the user answers.
 * Where the caller passes a value to edit, it is the starting point of the dialog and is
 * overwritten only once the user accepts.
 */
#include "qt/qt_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <algorithm>

#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

namespace tarvel::qt {

namespace {

// Looked up for each dialog, so a box opened from another dialog belongs to that dialog; with no
// active window it is null and the box has no parent.
QWidget* dialogParent() { return QApplication::activeWindow(); }

QMessageBox::Icon qtIcon(Dialogs::Icon icon) {
    switch (icon) {
        case Dialogs::Icon::Information: return QMessageBox::Information;
        case Dialogs::Icon::Warning: return QMessageBox::Warning;
        case Dialogs::Icon::Error:
        case Dialogs::Icon::Stop: return QMessageBox::Critical;
        case Dialogs::Icon::Question: return QMessageBox::Question;
        case Dialogs::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(Dialogs::Buttons buttons) {
    switch (buttons) {
        case Dialogs::Buttons::Ok: return QMessageBox::Ok;
        case Dialogs::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case Dialogs::Buttons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case Dialogs::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// A dialog as wide as its whole title (Qt sizes it by its contents only, and a
// title bar would cut a longer title: "Nou... vel"), clear of the windows kept on
// top (the error log a question often follows), which would hide it.
template <class Dialog>
class Titled : public Dialog {
public:
    using Dialog::Dialog;

protected:
    void showEvent(QShowEvent* event) override {
        // Qt places the dialog in its own showEvent, so the base class runs first; adjustments
        // made before it could be undone.
        Dialog::showEvent(event);
        widenForTitle(*this);
        keepClearOfWindowsOnTop(*this);
    }
};

using TitledMessageBox = Titled<QMessageBox>;
using TitledInputDialog = Titled<QInputDialog>;

// The path goes in as the suggested name and comes out as the chosen one; a cancelled dialog
// leaves it as it was.
bool chooseFile(const Dialogs::FileChoice& choice, std::string& path, bool save) {
    QFileDialog dialog(dialogParent(), toQString(choice.caption));
    dialog.setNameFilter(qtFileFilter(choice.filter));
    QString suffix = QString::fromStdString(choice.defaultExtension);
    // The extension may come with its dot: ".txt" is handed on as "txt".
    if (suffix.startsWith('.')) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    // A name typed for a file that does not exist is accepted by the open dialog too.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The Qt option is a negative: it is off, so that Qt asks before replacing a file, only when
    // saving with confirmOverwrite set.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && choice.confirmOverwrite));
    if (!path.empty()) dialog.selectFile(pathToQString(path));
    // Above the pickers kept on top, as the message boxes are.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return false;
    path = pathFromQString(files.front());
    return true;
}

}  // namespace

Dialogs::Answer QtDialogs::message(const std::string& text, const std::string& caption,
                                   Buttons buttons, Icon icon) {
    TitledMessageBox box(qtIcon(icon), toQString(caption), toQString(text), qtButtons(buttons), dialogParent());
    // Above the windows kept on top (the error log a question often follows).
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Ok: return Answer::Ok;
        // Cancel comes here too, and the return below gives Answer::Cancel for both button sets
        // that hold it.
        default: break;
    }
    // Closing the box answers what changes nothing.
    return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

bool QtDialogs::inputText(const std::string& caption, const std::string& prompt,
                          std::string& value) {
    // Runs until the text converts or the user cancels. The value is written only on success, so a
    // cancel after a refusal still leaves it unchanged.
    for (;;) {
        TitledInputDialog dialog(dialogParent());
        dialog.setWindowTitle(toQString(caption));
        dialog.setLabelText(toQString(prompt));
        dialog.setTextValue(toQString(value));
        dialog.setInputMode(QInputDialog::TextInput);
        if (dialog.exec() != QDialog::Accepted) return false;
        const QString typed = dialog.textValue();
        auto converted = fromQString(typed, text::TextShape::Line);
        if (converted.ok) {
            value = converted.text;
            return true;
        }
        // A character the data cannot hold: say so and ask again.
        TitledMessageBox refusal(QMessageBox::Warning, toQString(caption), toQString(converted.message),
                                 QMessageBox::Ok, dialogParent());
        refusal.exec();
    }
}

bool QtDialogs::chooseFileToOpen(const FileChoice& choice, std::string& path) {
    return chooseFile(choice, path, false);
}

bool QtDialogs::chooseFileToSave(const FileChoice& choice, std::string& path) {
    return chooseFile(choice, path, true);
}

bool QtDialogs::chooseColour(std::uint32_t& bgr) {
    // Red sits in the lowest byte: 0xFF8000 reads as red 0, green 128, blue 255. The top eight
    // bits are ignored here and come back as zero.
    const QColor initial(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                         static_cast<int>((bgr >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(initial, dialogParent());
    if (!chosen.isValid()) return false;
    bgr = static_cast<std::uint32_t>(chosen.red()) | (static_cast<std::uint32_t>(chosen.green()) << 8) |
          (static_cast<std::uint32_t>(chosen.blue()) << 16);
    return true;
}

QString qtFileFilter(const std::string& filter) {
    const QStringList parts = toQString(filter).split('|');
    QStringList filters;
    // Takes the parts in pairs: "Text|*.txt;*.csv|All|*.*" gives "Text (*.txt *.csv);;All (*.*)".
    // A last description without a pattern is dropped, and an empty filter gives an empty result.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(';', ' '));
    return filters.join(QStringLiteral(";;"));
}

QString pathToQString(const std::string& path) {
    // Paths are file-system bytes, not Windows-1252 like the other texts. Through toQString, an é
    // stored as the UTF-8 bytes C3 A9 would turn into two characters, and the name would no longer
    // match the file.
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string pathFromQString(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string pathForMessage(const std::string& path) { return text::pathForMessage(path); }

}  // namespace tarvel::qt
