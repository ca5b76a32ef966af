#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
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
