/*
 * Builds and runs a modal dialog that edits nine person rows (name, reading, number, check box)
 * and two columns of five remarks for the record state_.GensenTable28[MemberNo]. showEvent loads
 * that record through FamilyFormOf, Form reads the controls back, and done checks every number
 * with FirstBadMyNumber before StoreFamilyForm writes the form. This means both accepting and
 * rejecting store the form, and neither can close while a number is malformed. eventFilter turns
 * plain Enter into a move to the next control and Ctrl+Delete into clearing an edit. It also feeds
 * a name field's input-method text through capture_ so that a reading is appended to that row's
 * reading field.
 */
#include "withholding/entry/Family.h"

#include "platform/EditText.h"
#include "platform/EnterKey.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "withholding/Common.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace withholding {

namespace {

const QString kBadNumberMessage = QStringLiteral("マイナンバーの入力に誤りがあります。");

QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TfmFamily::TfmFamily(TWithholdingState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("fmFamily"));
    setWindowTitle(QStringLiteral("配偶者／扶養親族"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    auto* layout = new QVBoxLayout(this);
    // Each entry gives a caption, the first index into the nine-row arrays and a row count. Rows
    // 0, 1-4 and 5-8 therefore land in their own boxes, while every array keeps one shared row
    // index.
    const struct {
        const char16_t* caption;
        int first, count;
    } groups[] = {{u"控除対象配偶者", 0, 1}, {u"控除対象扶養親族", 1, 4}, {u"16歳未満の扶養親族", 5, 4}};
    for (const auto& g : groups) {
        auto* box = new QGroupBox(QString::fromUtf16(g.caption), this);
        auto* grid = new QGridLayout(box);
        grid->setVerticalSpacing(3);
        int col = 1;
        for (const char16_t* caption : {u"氏　名", u"フリガナ", u"個人番号", u"非居住"}) {
            grid->addWidget(Heading(QString::fromUtf16(caption), box), 0, col++);
        }
        // row is the global index and grid rows are local, with grid row 0 holding the headings.
        // For example, global row 6 in the third group (first 5) goes to grid row 2.
        for (int row = g.first; row < g.first + g.count; ++row) {
            const QString suffix = QString::fromLatin1(kFamilySuffixes[row]);
            // The spouse's row has no number but keeps the column, so the three groups line up.
            auto* number = new QLabel(g.count > 1 ? QString(QChar(u'１' + (row - g.first))) : QString(), box);
            number->setFixedWidth(number->fontMetrics().horizontalAdvance(QChar(u'１')));
            grid->addWidget(number, row - g.first + 1, 0);
            // Names and readings accept the input method; the number field does not, and its
            // length limit of 12 matches the twelve digits the number check requires.
            edName[row] = NewEdit(QStringLiteral("edName_") + suffix, 16, true);
            edFuri[row] = NewEdit(QStringLiteral("edFuri_") + suffix, 20, true);
            edNumb[row] = NewEdit(QStringLiteral("edNumb_") + suffix, 12, false);
            edNumb[row]->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // '*' when hidden
            cbHiKi[row] = new QCheckBox(box);
            cbHiKi[row]->setObjectName(QStringLiteral("cbHiKi_") + suffix);
            cbHiKi[row]->installEventFilter(this);
            const int r = row - g.first + 1;
            grid->addWidget(edName[row], r, 1);
            grid->addWidget(edFuri[row], r, 2);
            grid->addWidget(edNumb[row], r, 3);
            grid->addWidget(cbHiKi[row], r, 4, Qt::AlignCenter);
            // Minimum widths come from sample texts (9 full-width characters, 21 half-width kana,
            // 14 digits), so the columns fit their expected contents in any font.
            edName[row]->setMinimumWidth(
                edName[row]->fontMetrics().horizontalAdvance(QString(9, QChar(u'漢'))));
            edFuri[row]->setMinimumWidth(
                edFuri[row]->fontMetrics().horizontalAdvance(QString(21, QChar(u'ｱ'))));
            edNumb[row]->setMinimumWidth(
                edNumb[row]->fontMetrics().horizontalAdvance(QString(14, QChar(u'0'))));
            QLineEdit* name = edName[row];
            QLineEdit* furi = edFuri[row];
            // A name emptied by the user empties its reading; the program filling the field does not.
            connect(name, &QLineEdit::textEdited, this, [name, furi] {
                if (name->text().isEmpty()) {
                    furi->clear();
                }
            });
            name->installEventFilter(this);
        }
        layout->addWidget(box);
    }

    auto* remarks = new QGroupBox(QStringLiteral("備考"), this);
    auto* remarksLayout = new QHBoxLayout(remarks);
    // Group 0 fills edBikou1 and group 1 fills edBikou2, with the fields named edBikou1_1 through
    // edBikou2_5.
    for (int group = 0; group < 2; ++group) {
        auto* box = new QGroupBox(
            group == 0 ? QStringLiteral("控除対象扶養親族") : QStringLiteral("16歳未満の扶養親族"), remarks);
        auto* column = new QVBoxLayout(box);
        column->setSpacing(2);
        for (int k = 0; k < 5; ++k) {
            QLineEdit* e = NewEdit(QStringLiteral("edBikou%1_%2").arg(group + 1).arg(k + 1), 16, false);
            (group == 0 ? edBikou1 : edBikou2)[static_cast<std::size_t>(k)] = e;
            column->addWidget(e);
        }
        remarksLayout->addWidget(box);
    }
    layout->addWidget(remarks);

    cbHide = new QCheckBox(QStringLiteral("個人番号を隠す"), this);
    cbHide->setObjectName(QStringLiteral("cbHide"));
    // The box is set only here and showEvent does not reset it, so a later opening of the same
    // dialog keeps the last choice.
    cbHide->setChecked(true);
    connect(cbHide, &QCheckBox::toggled, this, &TfmFamily::ApplyHide);
    bbCancel = new QPushButton(QStringLiteral("戻　る"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    // Turning off autoDefault keeps Enter from pressing this button, leaving eventFilter free to
    // use Enter for moving focus.
    bbCancel->setAutoDefault(false);
    // reject goes through done, so this button also runs the number check and stores the form.
    connect(bbCancel, &QPushButton::clicked, this, &TfmFamily::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbHide);
    bottom->addStretch(1);
    bottom->addWidget(bbCancel);
    layout->addLayout(bottom);
}

// Every edit gets the event filter, so Enter and Ctrl+Delete behave the same in all of them;
// inputMethod decides whether the input method may be used.
QLineEdit* TfmFamily::NewEdit(const QString& name, int maxLength, bool inputMethod) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setAttribute(Qt::WA_InputMethodEnabled, inputMethod);
    edit->installEventFilter(this);
    // Limited in code page 932 bytes as the record stores it, so that what is shown is what is stored.
    connect(edit, &QLineEdit::textEdited, this, [edit] { TrimEditToMaxLength(*edit); });
    return edit;
}

int TfmFamily::ShowModal() {
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TfmFamily::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the program's own show reloads the record. A show from the window system, such as
    // restoring the window, keeps the user's edits.
    if (event->spontaneous()) {
        return;
    }
    // Clearing capture_ stops composition left over from an earlier opening from reaching a new
    // reading.
    capture_.Reset();
    const TFamilyForm form = FamilyFormOf(state_.GensenTable28[MemberNo]);
    for (int row = 0; row < kFamilyRows; ++row) {
        // setText does not emit textEdited, so loading names never triggers the handler that
        // clears readings.
        edName[row]->setText(form.Rows[row].Name);
    }
    for (int row = 0; row < kFamilyRows; ++row) {
        edFuri[row]->setText(form.Rows[row].Furi);
        edNumb[row]->setText(form.Rows[row].Numb);
        cbHiKi[row]->setChecked(form.Rows[row].HiKi);
    }
    for (int k = 0; k < 5; ++k) {
        edBikou1[static_cast<std::size_t>(k)]->setText(form.Bikou1[static_cast<std::size_t>(k)]);
        edBikou2[static_cast<std::size_t>(k)]->setText(form.Bikou2[static_cast<std::size_t>(k)]);
    }
    // This applies the current cbHide state to the freshly loaded numbers.
    ApplyHide();
    edName[0]->setFocus();
}

void TfmFamily::ApplyHide() {
    for (QLineEdit* e : edNumb) {
        e->setEchoMode(cbHide->isChecked() ? QLineEdit::Password : QLineEdit::Normal);
    }
}

TFamilyForm TfmFamily::Form() const {
    TFamilyForm form;
    for (int row = 0; row < kFamilyRows; ++row) {
        form.Rows[row] = {edName[row]->text(), edFuri[row]->text(), edNumb[row]->text(),
                          cbHiKi[row]->isChecked()};
    }
    for (int k = 0; k < 5; ++k) {
        form.Bikou1[static_cast<std::size_t>(k)] = edBikou1[static_cast<std::size_t>(k)]->text();
        form.Bikou2[static_cast<std::size_t>(k)] = edBikou2[static_cast<std::size_t>(k)]->text();
    }
    return form;
}

// Every way of closing stores the window, and none closes over a number that cannot be stored.
void TfmFamily::done(int result) {
    // On a bad number the dialog shows the error, focuses that row's number field and stays open.
    // For example, "12345" in row 2 makes FirstBadMyNumber return 2, and focus goes to edNumb[2].
    const TFamilyForm form = Form();
    const int bad = FirstBadMyNumber(form);
    if (bad >= 0) {
        ShowMessage(MsgKind::Error, kBadNumberMessage, mbOK);
        edNumb[bad]->setFocus();
        return;
    }
    // The form is stored whatever the result, so closing with 戻る also keeps the edits.
    StoreFamilyForm(form, state_.GensenTable28[MemberNo]);
    QDialog::done(result);
}

bool TfmFamily::eventFilter(QObject* watched, QEvent* event) {
    // Committed text goes to capture_.Commit, and any reading it returns is appended to the same
    // row's reading and trimmed to its byte limit. The preedit is passed on afterwards in every
    // case. The event is never consumed, so the name field still receives the text.
    if (event->type() == QEvent::InputMethod) {
        const auto row = std::find(edName.begin(), edName.end(), watched);
        if (row != edName.end()) {
            auto* ime = static_cast<QInputMethodEvent*>(event);
            QLineEdit* furi = edFuri[static_cast<std::size_t>(row - edName.begin())];
            if (!ime->commitString().isEmpty()) {
                const QString reading = capture_.Commit(ime->commitString());
                if (!reading.isEmpty()) {
                    furi->setText(furi->text() + reading);
                    TrimEditToMaxLength(*furi);
                }
            }
            capture_.Preedit(ime->preeditString());
        }
        return false;
    }
    // Entering a name field resets capture_ so that composition from another row is not attached
    // to this one.
    if (event->type() == QEvent::FocusIn &&
        std::find(edName.begin(), edName.end(), watched) != edName.end()) {
        capture_.Reset();
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Plain Enter is consumed after moving focus, so it never reaches the dialog's default
    // handling.
    if (IsPlainEnter(key)) {
        focusNextChild();
        return true;
    }
    if (IsCtrlDelete(key)) {
        // Only line edits are cleared. On a cbHiKi box the key falls through and is not consumed.
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            edit->clear();
            return true;
        }
    }
    return false;
}

} // namespace withholding
