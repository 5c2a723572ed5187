/*
 * A dialog that lists the system log lines read from the data folder and can export the listed
 * lines to a CSV file. The list is reloaded each time the dialog is shown and again whenever it
 * becomes the active window. A read failure is reported at most once per showing: the flag is set
 * on the first failure and cleared only when the dialog hides. The export writes the list's
 * current text, not a fresh read of the log.
 */
#include "common/ShowLog.h"

#include "formats/SystemLog.h"
#include "formats/SystemLogCsv.h"
#include "platform/FileFilter.h"
#include "platform/IoError.h"
#include "platform/Messages.h"

#include <QEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

TfmShowLog::TfmShowLog(const QString& dataFolder, QWidget* parent)
    : QDialog(parent), dataFolder_(dataFolder) {
    setWindowTitle(QStringLiteral("システムログの表示"));
    setFixedWidth(500);
    setMinimumHeight(600);

    auto* menuBar = new QMenuBar(this);
    QMenu* fileMenu = menuBar->addMenu(QStringLiteral("ファイル(&F)"));
    miCsvOut = fileMenu->addAction(QStringLiteral("CSVファイルに出力(&C)..."));
    connect(miCsvOut, &QAction::triggered, this, &TfmShowLog::miCsvOutClick);

    ListBox1 = new QListWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    layout->addWidget(ListBox1);
}

int TfmShowLog::ShowModal() {
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TfmShowLog::LoadLog() {
    // The list is cleared first, so a read that throws leaves it empty rather than showing stale
    // lines.
    ListBox1->clear();
    try {
        ListBox1->addItems(ReadSystemLog(dataFolder_));
    } catch (const IoError& e) {
        // Once per showing: closing the message activates the window again.
        if (!readFailureShown_) {
            readFailureShown_ = true;
            const QString text = e.Message();
            // A zero-delay timer opens the message after the current show or activation event has
            // finished. The text is captured by value.
            QTimer::singleShot(0, this, [text] { ShowMessage(MsgKind::Error, text); });
        }
    }
}

void TfmShowLog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    LoadLog();
}

void TfmShowLog::hideEvent(QHideEvent* event) {
    // Reset on hide so that the next showing reports a read failure again.
    readFailureShown_ = false;
    QDialog::hideEvent(event);
}

void TfmShowLog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        LoadLog();
    }
}

void TfmShowLog::miCsvOutClick() {
    if (ShowMessage(MsgKind::Confirmation, QStringLiteral("システムログをＣＳＶファイルに出力します。"),
                    mbYesNo) != mrYes) {
        return;
    }
    const QString fileName =
        GetSaveFileName(this, QStringLiteral("名前を付けて保存"), QString(),
                        QtFileFilter(QStringLiteral("CSVﾌｧｲﾙ(*.csv)|*.csv")), QStringLiteral("csv"));
    if (fileName.isEmpty()) {
        return;
    }
    QStringList lines;
    for (int i = 0; i < ListBox1->count(); ++i) {
        lines << ListBox1->item(i)->text();
    }
    try {
        WriteSystemLogCsv(fileName, lines);
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        return;
    }
    ShowMessage(MsgKind::Information, QStringLiteral("指定ファイルに出力しました。"));
}
