#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "common/dialogs.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_text.h"

// The program's own message boxes, answered as a user does: a box is left open
// long enough for a progress dialog to have come up, then its Yes or OK is pressed
// if the box is still the window that takes input. A box covered by another modal
// window is noted, and that window is stopped so that the test ends.
class UserAtRealBoxes {
public:
    std::vector<std::string> answered, blocked;

    UserAtRealBoxes() {
        tarvel::setDialogs(&dialogs_);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(100);
    }
    ~UserAtRealBoxes() { tarvel::setDialogs(nullptr); }

private:
    void look() {
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
        if (box != box_) {
            box_ = box;
            open_.start();
        }
        if (!box || open_.elapsed() < 1500) return;
        const std::string text = tarvel::qt::fromQString(box->text()).text;
        if (QApplication::activeModalWidget() != box) {
            blocked.push_back(text);
            for (QWidget* w : QApplication::allWidgets())
                if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) p->cancel();
            return;
        }
        answered.push_back(text);
        QAbstractButton* button = box->button(QMessageBox::Yes);
        if (!button) button = box->button(QMessageBox::Ok);
        ASSERT_NE(button, nullptr) << text;
        QTest::mouseClick(button, Qt::LeftButton);
        box_ = nullptr;
    }

    tarvel::qt::QtDialogs dialogs_;
    QTimer timer_;
    QMessageBox* box_ = nullptr;
    QElapsedTimer open_;
};
