#include <gtest/gtest.h>

#include <QApplication>

#include "shell/TMainForm.h"
#include "qt/qt_text.h"

namespace {

// One application object for the whole test program.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_ui_shell";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) app_ = new QApplication(argc, argv);
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

[[maybe_unused]] auto* const env = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

TEST(MainForm, IsTitledTarvel) {
    TMainForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QString("Tarvel"));
    EXPECT_TRUE(form.isVisible());
}

TEST(QtText, TextsCrossTheBoundaryInTheCodePage) {
    EXPECT_EQ(tarvel::qt::toQString("Bl\xE9 \x80"), QString::fromUtf8(u8"Blé €"));
    auto back = tarvel::qt::fromQString(QString::fromUtf8(u8"Prés €"));
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.text, "Pr\xE9s \x80");
    EXPECT_FALSE(tarvel::qt::fromQString(QString::fromUtf8(u8"ﬁ")).ok);
}

}  // namespace
