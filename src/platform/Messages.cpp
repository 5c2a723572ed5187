/*
 * Routes every message box, beep, text prompt and file dialog either to the screen or, while
 * MessageHook is enabled, to one process-wide HookState. That state records what would have been
 * shown and answers from queues filled in advance. Each public function checks Hook().enabled
 * first and, when it is on, records the call and pops the front of its own queue: answers for
 * messages, inputs for prompts and file names for dialogs. The queues are first-in first-out, so a
 * test queues its answers in the order the code asks. On screen, message boxes sit over
 * MessageOwner's window and take only fresh keys, and file dialogs use Qt's own widgets.
 */
#include "platform/Messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSet>
#include <QSortFilterProxyModel>
#include <deque>
#include <optional>

namespace {

// State of the test hook; shown and offered grow with every call while it is enabled, and Enable
// and Disable replace the whole struct, so nothing carries over from one session to the next.
struct HookState {
    bool enabled = false;
    std::function<void(const QString&)> onUnexpected;
    // Modal results handed back to ShowMessage unchanged, whatever buttons the message offers.
    std::deque<int> answers;
    // An empty optional stands for a cancelled prompt.
    std::deque<std::optional<QString>> inputs;
    std::deque<QString> fileNames;
    QStringList offered;
    std::vector<ShownMessage> shown;
    int beeps = 0;
};

// Function-local static: created on first use and shared by every function in this file.
HookState& Hook() {
    static HookState state;
    return state;
}

// Used only when the caller passes an empty caption; a kind of None takes the application's name.
QString DefaultCaption(MsgKind kind) {
    switch (kind) {
    case MsgKind::Error:
        return QStringLiteral("エラー");
    case MsgKind::Warning:
        return QStringLiteral("警告");
    case MsgKind::Confirmation:
        return QStringLiteral("確認");
    case MsgKind::Information:
        return QStringLiteral("情報");
    case MsgKind::None:
        break;
    }
    return QApplication::applicationName();
}

// The answer when a box is closed without a mapped button or no answer is queued: Cancel if
// offered, else No, else OK. For mbYes | mbNo it gives mrNo; for mbOK alone it gives mrOk.
int FallbackAnswer(int buttons) {
    if (buttons & mbCancel) {
        return mrCancel;
    }
    if (buttons & mbNo) {
        return mrNo;
    }
    return mrOk;
}

// A key answers a message only when it was pressed after the message appeared: the repeats and the
// release of a key held down at that moment (the Enter that left a field and so raised a question) pass
// it by.
class FreshKeysOnly : public QObject {
public:
    // Installed on the whole application so it sees key events bound for the box and every button
    // inside it; a QObject removes its event filter when it is destroyed, so the filter lasts only
    // as long as this object.
    explicit FreshKeysOnly(QWidget& box) : box_(box) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || (widget != &box_ && !box_.isAncestorOf(widget))) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        // Decided before the set changes. A key is fresh only if its press was seen while this
        // filter was installed. Example: Enter held when the box opens sends repeats and a release
        // that were never inserted, so all of them are swallowed. A new press is inserted and
        // passes, and its release, still in the set, passes and removes it.
        const bool fresh = pressed_.contains(key->key());
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
            pressed_.insert(key->key());
            return false;
        }
        if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat()) {
            pressed_.remove(key->key());
        }
        return !fresh;
    }

private:
    QWidget& box_;
    QSet<int> pressed_;
};

// A message stands over the window that raised it: the modal dialog on top, which may not have been
// made the active window yet when it speaks at its showing.
QWidget* MessageOwner() {
    // The visibility check skips a modal widget that exists but is hidden; the active window is
    // used instead, and a null owner gives a box with no parent.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->isVisible()) {
        return modal;
    }
    return QApplication::activeWindow();
}

// A text may break its lines with a carriage return, which a label would not break on.
QString LineFeeds(QString text) {
    // Pairs are replaced first, so "\r\n" becomes one line break rather than two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

void Unexpected(const QString& what) {
    if (Hook().onUnexpected) {
        Hook().onUnexpected(what);
    }
}

} // namespace

int ShowMessage(MsgKind kind, const QString& shownText, int buttons, const QString& caption) {
    const QString text = LineFeeds(shownText);
    const QString title = caption.isEmpty() ? DefaultCaption(kind) : caption;
    HookState& hook = Hook();
    if (hook.enabled) {
        // The record holds the text after line-feed conversion and the caption after its default
        // is applied, which is what ShowntTexts and Shown return.
        hook.shown.push_back({kind, text, buttons, title});
        if (hook.answers.empty()) {
            Unexpected(QStringLiteral("unexpected message: ") + text);
            return FallbackAnswer(buttons);
        }
        int answer = hook.answers.front();
        hook.answers.pop_front();
        return answer;
    }

    // A stack object: the box lives only for this call, and exec blocks until it is closed.
    QMessageBox box(MessageOwner());
    box.setWindowTitle(title);
    box.setText(text);
    switch (kind) {
    case MsgKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgKind::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgKind::None:
        break;
    }
    QMessageBox::StandardButtons standard;
    if (buttons & mbOK) {
        standard |= QMessageBox::Ok;
    }
    if (buttons & mbYes) {
        standard |= QMessageBox::Yes;
    }
    if (buttons & mbNo) {
        standard |= QMessageBox::No;
    }
    if (buttons & mbCancel) {
        standard |= QMessageBox::Cancel;
    }
    box.setStandardButtons(standard);
    // Lives exactly as long as the exec below runs, so a key held from before the box appeared
    // cannot answer it.
    const FreshKeysOnly freshKeys(box);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return mrOk;
    case QMessageBox::Yes:
        return mrYes;
    case QMessageBox::No:
        return mrNo;
    // Cancel, and any close that maps to none of the buttons above, ends here and takes
    // FallbackAnswer.
    default:
        return FallbackAnswer(buttons);
    }
}

void MessageBeep() {
    if (Hook().enabled) {
        ++Hook().beeps;
        return;
    }
    QApplication::beep();
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value, QWidget* parent) {
    HookState& hook = Hook();
    if (hook.enabled) {
        // A prompt is recorded as a message of kind None with OK and Cancel, so Shown lists
        // prompts among the messages.
        hook.shown.push_back({MsgKind::None, prompt, mbOKCancel, caption});
        if (hook.inputs.empty()) {
            Unexpected(QStringLiteral("unexpected prompt: ") + prompt);
            return false;
        }
        std::optional<QString> input = hook.inputs.front();
        hook.inputs.pop_front();
        if (!input) {
            return false;
        }
        value = *input;
        return true;
    }
    bool ok = false;
    // value is both the prefilled text and the result; it stays untouched when the dialog is
    // cancelled.
    QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok) {
        value = text;
    }
    return ok;
}

namespace {

// The files of a file dialog whose names a predicate accepts, and every folder.
class FileNameFilter : public QSortFilterProxyModel {
public:
    FileNameFilter(std::function<bool(const QString&)> listed, QObject* parent)
        : QSortFilterProxyModel(parent), listed_(std::move(listed)) {}

protected:
    // Rows pass unfiltered when the source is not a file-system model; folders always pass so the
    // user can still move between them.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        return files == nullptr || files->isDir(index) || listed_(files->fileName(index));
    }

private:
    std::function<bool(const QString&)> listed_;
};

QString NextFileName(const QString& caption, const QString& offered) {
    HookState& hook = Hook();
    // The offered folder is recorded even when no name is queued.
    hook.offered << offered;
    if (hook.fileNames.empty()) {
        Unexpected(QStringLiteral("unexpected file dialog: ") + caption);
        // An empty name is the result a cancelled dialog gives.
        return {};
    }
    QString name = hook.fileNames.front();
    hook.fileNames.pop_front();
    return name;
}

} // namespace

QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter) {
    if (Hook().enabled) {
        return NextFileName(caption, folder);
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                        const std::function<bool(const QString& fileName)>& listed) {
    if (Hook().enabled) {
        return NextFileName(caption, folder);
    }
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Parented to the dialog, which deletes it along with itself; the proxy keeps its own copy of
    // listed.
    dialog.setProxyModel(new FileNameFilter(listed, &dialog));
    // An empty selection is treated as a cancel, like a rejected dialog.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                        const QString& defaultSuffix, bool confirmOverwrite) {
    if (Hook().enabled) {
        return NextFileName(caption, folder);
    }
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // The option is the inverse of confirmOverwrite: true asks before an existing file is
    // replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

namespace {

// Adapter that lets code written against TReporter reach the screen functions above, which still
// honour the hook.
class TScreenReporter final : public TReporter {
public:
    int Show(MsgKind kind, const QString& text, int buttons) override {
        return ShowMessage(kind, text, buttons);
    }
    void Beep() override { MessageBeep(); }
};

} // namespace

TReporter& ScreenReporter() {
    // One instance for the program, shared by every caller.
    static TScreenReporter reporter;
    return reporter;
}

namespace MessageHook {

void Enable(std::function<void(const QString&)> onUnexpected) {
    HookState& hook = Hook();
    // The whole state is reset first, so queues, records and beep counts from an earlier session
    // are dropped.
    hook = HookState{};
    hook.enabled = true;
    hook.onUnexpected = std::move(onUnexpected);
}

void Disable() {
    // Resetting also clears enabled, so later calls reach the screen again.
    Hook() = HookState{};
}

bool Enabled() {
    return Hook().enabled;
}

int Beeps() {
    return Hook().beeps;
}

void QueueAnswer(int modalResult) {
    Hook().answers.push_back(modalResult);
}

void QueueInput(const QString& value) {
    Hook().inputs.emplace_back(value);
}

void QueueInputCancel() {
    Hook().inputs.emplace_back(std::nullopt);
}

void QueueFileName(const QString& fileName) {
    Hook().fileNames.push_back(fileName);
}

QStringList OfferedPaths() {
    return Hook().offered;
}

// The reference stays bound to the live list, so later messages, ClearShown, Enable and Disable
// all change what it shows.
const std::vector<ShownMessage>& Shown() {
    return Hook().shown;
}

QStringList ShownTexts() {
    QStringList texts;
    for (const ShownMessage& m : Hook().shown) {
        texts << m.text;
    }
    return texts;
}

void ClearShown() {
    Hook().shown.clear();
}

int PendingAnswers() {
    const HookState& hook = Hook();
    // All three queues count together: answers, prompt inputs (cancels included) and file names. A
    // nonzero count after a test means the code asked fewer questions than were queued.
    return static_cast<int>(hook.answers.size() + hook.inputs.size() + hook.fileNames.size());
}

} // namespace MessageHook
