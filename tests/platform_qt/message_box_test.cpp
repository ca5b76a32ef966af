#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "qt/qt_dialogs.h"

namespace {

// The width a shown box has, and the width its title needs in bold, read while it is open.
struct OpenBox {
    int width = 0;
    int titleWidth = 0;
};

OpenBox showAndClose(const std::string& text, const std::string& caption) {
    OpenBox seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        QFont bold = box->font();
        bold.setBold(true);
        seen.titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        seen.width = box->width();
        box->button(QMessageBox::Ok)->click();
    });
    tarvel::qt::QtDialogs dialogs;
    dialogs.message(text, caption, tarvel::Dialogs::Buttons::Ok, tarvel::Dialogs::Icon::Warning);
    return seen;
}

TEST(MessageBoxes, AreWideEnoughForTheirTitleAndTheTitleBarButtons) {
    const OpenBox seen = showAndClose("Oui ?", "Suppression of every unused element of the category");
    ASSERT_GT(seen.titleWidth, 0) << "no box was shown";
    EXPECT_GE(seen.width, seen.titleWidth + 100);
    // A short title leaves the box as its text makes it.
    const OpenBox small = showAndClose("A text much longer than its title, on one line.", "Tarvel");
    EXPECT_LT(small.width, 600);
}

// A question asked while a window kept on top (the error log) lies where the box
// would come up is put clear of it: both can be read, and the box answered.
TEST(MessageBoxes, AQuestionComesUpClearOfTheWindowsKeptOnTop) {
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget log(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    log.setGeometry(free.left() + free.width() / 5, free.top() + free.height() / 4, free.width() * 3 / 5,
                    free.height() / 2);
    log.show();
    QApplication::setActiveWindow(&log);
    QRect box, covered;
    bool answerable = false;
    QTimer::singleShot(0, [&] {
        auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!b) return;
        box = b->frameGeometry();
        covered = log.frameGeometry();
        answerable = QApplication::activeModalWidget() == b;
        b->button(QMessageBox::Yes)->click();
    });
    tarvel::qt::QtDialogs dialogs;
    EXPECT_EQ(dialogs.message("Des donn\xE9" "es sont incompl\xE8tes : calculer quand m\xEAme ?", "Donn\xE9" "es incompl\xE8tes",
                              tarvel::Dialogs::Buttons::YesNo, tarvel::Dialogs::Icon::Warning),
              tarvel::Dialogs::Answer::Yes);
    ASSERT_TRUE(box.isValid()) << "no box was shown";
    EXPECT_TRUE(answerable);
    EXPECT_FALSE(box.intersects(covered)) << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    EXPECT_TRUE(free.contains(box));
}

// The dialog asking for a name is as wide as its title too.
TEST(MessageBoxes, TheNameDialogIsWideEnoughForItsTitle) {
    OpenBox seen;
    QTimer::singleShot(0, [&seen] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        QFont bold = dialog->font();
        bold.setBold(true);
        seen.titleWidth = QFontMetrics(bold).horizontalAdvance(dialog->windowTitle());
        seen.width = dialog->width();
        dialog->setTextValue("Colza");
        dialog->accept();
    });
    tarvel::qt::QtDialogs dialogs;
    std::string name = "x";
    EXPECT_TRUE(dialogs.inputText("Nouvelle cat\xE9gorie copie de la cat\xE9gorie des c\xE9r\xE9" "ales", "Nom", name));
    ASSERT_GT(seen.titleWidth, 0) << "no dialog was shown";
    EXPECT_GE(seen.width, seen.titleWidth + 100);
    EXPECT_EQ(name, "Colza");
}

}  // namespace
