#include "platform/Messages.h"
#include "support/ModalDriver.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void Send(QWidget* target, QEvent::Type type, bool autoRepeat) {
    QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
    QApplication::sendEvent(target, &event);
}

} // namespace

// The Enter that leaves a field may raise a question; held a little long, its repeats and its release
// reach the question's box. Only a key pressed after the box appeared answers it.
TEST(ShowMessage, OnlyAKeyPressedAfterTheBoxAppearedAnswersIt) {
    MessageHook::Disable();
    bool stillOpen = false;
    WhenModal<QMessageBox>([&stillOpen](QMessageBox& box) {
        QWidget* target = box.focusWidget() != nullptr ? box.focusWidget() : &box;
        Send(target, QEvent::KeyPress, true);
        Send(target, QEvent::KeyRelease, true);
        Send(target, QEvent::KeyPress, true);
        Send(target, QEvent::KeyRelease, false);
        stillOpen = box.isVisible();
        QTest::keyClick(target, Qt::Key_Return);
    });
    EXPECT_EQ(ShowMessage(MsgKind::Warning, QStringLiteral("手入力モードに変更しますか？"), mbYesNo), mrYes);
    EXPECT_TRUE(stillOpen);
}

// The file dialog's patterns take ASCII only, so names such as "令和8年給与･賞与.dat" are chosen by a test of
// the name; folders stay listed so the user can still move about.
TEST(GetOpenFileName, ListsOnlyTheFilesTheNameTestAcceptsAndEveryFolder) {
    QTemporaryDir dir;
    for (const char* name : {"令和8年給与･賞与.dat", "源泉徴収(令和8年).dat", "システムログ.dat"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("平成")));
    MessageHook::Disable();
    QStringList listed;
    std::function<void(QFileDialog&)> look = [&listed, &look](QFileDialog& dialog) {
        auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
        QAbstractItemModel* model = view != nullptr ? view->model() : nullptr;
        const QModelIndex root = view != nullptr ? view->rootIndex() : QModelIndex();
        if (model == nullptr || model->rowCount(root) < 2) {
            // The folder is read in the background; look again once it has been.
            QTimer::singleShot(20, &dialog, [&dialog, &look] { look(dialog); });
            return;
        }
        for (int row = 0; row < model->rowCount(root); ++row) {
            listed << model->index(row, 0, root).data().toString();
        }
        dialog.reject();
    };
    WhenModal<QFileDialog>(look);
    const QString chosen =
        GetOpenFileName(nullptr, QStringLiteral("選択"), dir.path(), QStringLiteral("(*.dat)"),
                        [](const QString& name) { return name.contains(QStringLiteral("給与")); });
    EXPECT_TRUE(chosen.isEmpty());
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("令和8年給与･賞与.dat"), QStringLiteral("平成")}));
}
