#pragma once

#include <gtest/gtest.h>

#include <QApplication>

// A test program that needs the program's own application class defines this;
// the others get a plain QApplication.
QApplication* makeTestApplication(int& argc, char** argv) __attribute__((weak));

// One application object for a whole test program, made before its first test
// and destroyed after its last. Including this header is enough.
class QtTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "tarvel_tests";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance()) return;
        app_ = makeTestApplication ? makeTestApplication(argc, argv) : new QApplication(argc, argv);
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

inline ::testing::Environment* const qtTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);
