#include "platform/AppSetup.h"
#include "platform/Cp932Input.h"
#include "platform/Messages.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Every test starts with the message hook on: a message nobody queued an answer for fails the test.
class MessageHookListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        MessageHook::Enable([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    }
    void OnTestEnd(const testing::TestInfo&) override { MessageHook::Disable(); }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // The windows are tried with the text fields as the programs have them.
    GuardTextFields(app);
    // Windows and pages are drawn in the faces the clerk sees, not in whatever the font system picks
    // for a face it does not know.
    InstallFontSubstitutes();
    testing::UnitTest::GetInstance()->listeners().Append(new MessageHookListener);
    return RUN_ALL_TESTS();
}
