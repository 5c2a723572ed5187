/*
 * A dialog base that shows one employee slot of the shared state at a time and writes it back.
 * RecordToForm asks the subclass for the slot's form and pushes it into the named widgets through
 * ShowForm; FormToRecord reads the widgets back through Form and hands them to the subclass's
 * StoreRecordForm. Moving to another slot, closing and the automatic calculation all first
 * normalize the focused number edit and store the form, and they stop where storing fails, so the
 * slot never changes while input is unstored. The filling_ flag keeps focus handling quiet while a
 * record is being loaded.
 */
#include "withholding/entry/EntryWindow.h"

#include "common/Calc.h"
#include "common/Notice.h"
#include "platform/CheckedMath.h"
#include "platform/Convert.h"
#include "platform/EditText.h"
#include "platform/IoError.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "platform/NumEdit.h"
#include "platform/NumericText.h"
#include "platform/Truncate.h"
#include "platform/WindowPlace.h"
#include "withholding/Common.h"
#include "withholding/entry/PostalCode.h"
#include "withholding/yearend/DateRules.h"
#include "withholding/yearend/YearEndAdjustment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QToolButton>
#include <memory>

namespace withholding {

namespace {

// Shown only before the first automatic calculation, as warned_ records.
const QString kWarning = QStringLiteral("自動計算によってセットされた値は設定内容によっては\n"
                                        "間違っている可能性もあります。\n\n"
                                        "別途、金額の再確認を行って下さい。");
const QString kCalculated = QStringLiteral("源泉徴収税額等の計算完了");

} // namespace

// No named control is made here; NewControl registers them in controls_ later, and the page keys
// read sbBackData and sbNextData, which HeaderBand must create before a key can fire.
TEntryWindow::TEntryWindow(TWithholdingState& state, std::vector<TEntryField> fields,
                           std::vector<TEntryDate> dates, QWidget* parent)
    : QDialog(parent), state_(state), fields_(std::move(fields)), dates_(std::move(dates)) {
    setWindowTitle(QStringLiteral("源泉徴収データの入力"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPixelSize(16);
    setFont(font);

    // PageDown shows the previous employee and PageUp the next one, as the program always did.
    auto* previous = new QShortcut(QKeySequence(Qt::Key_PageDown), this);
    // Checking the button keeps the key within the same limits UpdateNavigation sets for the
    // buttons.
    connect(previous, &QShortcut::activated, this, [this] {
        if (sbBackData->isEnabled()) {
            Navigate(-1);
        }
    });
    auto* next = new QShortcut(QKeySequence(Qt::Key_PageUp), this);
    connect(next, &QShortcut::activated, this, [this] {
        if (sbNextData->isEnabled()) {
            Navigate(1);
        }
    });
    // focusChanged is sent for the whole application, so only widgets inside this window reach
    // Entered.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now)) {
            Entered(now);
        }
    });
}

QLineEdit* TEntryWindow::Edit(const QString& name) const {
    return qobject_cast<QLineEdit*>(Control(name));
}

QCheckBox* TEntryWindow::Check(const QString& name) const {
    return qobject_cast<QCheckBox*>(Control(name));
}

QComboBox* TEntryWindow::List(const QString& name) const {
    return qobject_cast<QComboBox*>(Control(name));
}

// done can refuse to close, so exec returns only after the form has been stored.
int TEntryWindow::ShowModal() {
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TEntryWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show, such as a restore from minimized, is no fresh opening: the slot is not
    // reloaded, so typed values survive.
    if (event->spontaneous()) {
        return;
    }
    // These settings are static on TNumEdit, so they apply to every number edit; they are copied
    // again at each opening.
    TNumEdit::AutoSelect = state_.GensenOptions.AutoSelect;
    TNumEdit::InputOverN = state_.GensenOptions.InputOverN;
    if (parentWidget()) {
        CentreOn(*this, parentWidget());
    }
    UpdateNavigation();
    RecordToForm(MemberNo);
}

TEntryForm TEntryWindow::Form() const {
    TEntryForm form;
    for (auto it = controls_.begin(); it != controls_.end(); ++it) {
        if (auto* edit = qobject_cast<QLineEdit*>(it.value())) {
            form.Texts[it.key()] = edit->text();
        } else if (auto* box = qobject_cast<QCheckBox*>(it.value())) {
            form.Checks[it.key()] = box->isChecked();
        } else if (auto* list = qobject_cast<QComboBox*>(it.value())) {
            form.Indexes[it.key()] = list->currentIndex();
        }
    }
    return form;
}

// Every key must name a registered control of the matching type, as forms built from the same
// binding table do.
void TEntryWindow::ShowForm(const TEntryForm& form) {
    for (auto it = form.Texts.begin(); it != form.Texts.end(); ++it) {
        QLineEdit* edit = Edit(it.key());
        // Qt cuts a text set into an edit to its limit, which holds for typing only: a shown amount is
        // ten wide.
        if (edit->maxLength() < it.value().size()) {
            edit->setMaxLength(static_cast<int>(it.value().size()));
        }
        edit->setText(it.value());
        edit->setCursorPosition(0);
    }
    for (auto it = form.Checks.begin(); it != form.Checks.end(); ++it) {
        Check(it.key())->setChecked(it.value());
    }
    for (auto it = form.Indexes.begin(); it != form.Indexes.end(); ++it) {
        List(it.key())->setCurrentIndex(it.value());
    }
}

void TEntryWindow::RecordToForm(int n) {
    const TMemberRecord& member = state_.MemberTable[n];
    // Set before anything moves the focus, so Entered ignores the focus moves of loading,
    // including the one at the end.
    filling_ = true;
    pnSimei->setText(member.Simei.ToUnicode());
    pnBusyo->setText(member.Busyo.ToUnicode());
    lbStatus->setText(StatusText(Otsuran(n), CalcStatus(n)));
    ShowForm(RecordForm(n));
    const bool joinOrLeave = JoinOrLeave(n);
    // The joining/leaving date can be typed only while the record has one of its two boxes set.
    for (const char* part : {"edSyuTaiY", "edSyuTaiM", "edSyuTaiD"}) {
        Control(QLatin1String(part))->setEnabled(joinOrLeave);
    }
    // Each override field turns red and editable, or black and read-only, from its slot's flag.
    for (const QString& name : controls_.keys()) {
        if (OverrideSlot(name) > 0) {
            ApplyOverrideLook(Edit(name));
        }
    }
    RecordShown();
    // The field the focus leaves shows this employee already: that is no leaving.
    Edit(QStringLiteral("edYubinNo"))->setFocus();
    filling_ = false;
}

bool TEntryWindow::FormToRecord(int n) {
    try {
        // A ConvertError from the subclass's store is shown and turned into false, which every
        // caller takes as staying on this slot.
        StoreRecordForm(Form(), n);
        return true;
    } catch (const ConvertError& e) {
        ShowMessage(MsgKind::Error, e.Message(), mbOK);
    }
    return false;
}

void TEntryWindow::ApplyOverrideLook(QLineEdit* edit) {
    // Callers pass only controls whose slot is above 0.
    const bool manual = ManualFlag(MemberNo, OverrideSlot(edit->objectName())) != 0;
    QPalette p = edit->palette();
    p.setColor(QPalette::Text, manual ? QColor(Qt::red) : QColor(Qt::black));
    edit->setPalette(p);
    edit->setReadOnly(!manual);
}

void TEntryWindow::UpdateNavigation() {
    // Back needs a slot before this one; next needs room in the table and a non-empty Stamp on the
    // following slot, read only once MemberNo < kMaxMembers holds, so at slot kMaxMembers next is
    // off.
    sbBackData->setEnabled(MemberNo > 1);
    sbNextData->setEnabled(MemberNo >= 1 && MemberNo < kMaxMembers &&
                           !state_.MemberTable[MemberNo + 1].Stamp.Empty());
}

void TEntryWindow::Navigate(int step) {
    // The field being typed in is left first, so that its text is stored as it will show.
    if (auto* num = qobject_cast<TNumEdit*>(focusWidget())) {
        num->Normalize();
    }
    // A failed store leaves MemberNo, the buttons and the shown record unchanged.
    if (!FormToRecord(MemberNo)) {
        return;
    }
    MemberNo += step;
    UpdateNavigation();
    RecordToForm(MemberNo);
    if (OnMemberShown) {
        OnMemberShown(MemberNo);
    }
}

// OK, 戻る through reject and the close button all end here, so every close stores the form, and a
// failed store keeps the dialog open.
void TEntryWindow::done(int result) {
    if (auto* num = qobject_cast<TNumEdit*>(focusWidget())) {
        num->Normalize();
    }
    if (!FormToRecord(MemberNo)) {
        return;
    }
    QDialog::done(result);
}

void TEntryWindow::sbManualClick() {
    // Entered sets lastInputItem_ only to a number edit with a non-zero tag.
    QLineEdit* edit = lastInputItem_;
    if (!edit || OverrideSlot(edit->objectName()) == 0) {
        return;
    }
    uint8_t& flag = ManualFlag(MemberNo, OverrideSlot(edit->objectName()));
    // Any non-zero flag counts as set and becomes 0; 0 becomes 1.
    flag = flag ? 0 : 1;
    ApplyOverrideLook(edit);
    edit->deselect();
    edit->setCursorPosition(0);
    sbCalculator->setEnabled(!edit->isReadOnly());
    if (!edit->isReadOnly()) {
        edit->setFocus();
    }
}

void TEntryWindow::sbCalculatorClick() {
    // A QPointer, since the edit may be destroyed while the calculator runs modally; it then reads
    // null and nothing is written.
    QPointer<QLineEdit> edit = lastInputItem_;
    // Centred on the main window at every showing; the letter C clears.
    auto calc =
        std::make_unique<TfmCalc>(parentWidget() ? parentWidget()->window() : this, CalcLook{false, true});
    const bool ok = calc->ShowModal() == mrOk;
    const double value = calc->CalcValue;
    calc.reset();
    if (ok && edit) {
        try {
            const int tag = qobject_cast<TNumEdit*>(edit.data())->Tag();
            // The cast holds because lastInputItem_ is always a TNumEdit; TruncToInt32 throws
            // OverflowError for a result outside int32, which is reported and leaves the text as
            // it was.
            const QString text = FormatAmount(WidthOfTag(tag), TruncToInt32(value));
            // Raised so setText does not cut the formatted amount to the typing limit.
            edit->setMaxLength(std::max(edit->maxLength(), static_cast<int>(text.size())));
            edit->setText(text);
        } catch (const OverflowError&) {
            ShowMessage(MsgKind::Error, OverflowError::Message(), mbOK);
        }
    }
    if (edit) {
        edit->setFocus();
    }
}

void TEntryWindow::LookupPostalAddress() {
    // Fills only an empty first address line from a non-empty code, and only when the YubinDat
    // option is 1 or 2; a code without an entry leaves the line empty.
    QLineEdit* address = Edit(QStringLiteral("edJusyo1"));
    const QString code = Edit(QStringLiteral("edYubinNo"))->text();
    // Both stored values of a look-up read the postal-code file: no input method converts for a program.
    if (!address->text().isEmpty() || code.isEmpty() ||
        (state_.GensenOptions.YubinDat != 1 && state_.GensenOptions.YubinDat != 2)) {
        return;
    }
    try {
        if (const auto found = LookupPostalFile(state_.DataFolder + QStringLiteral("YubinNo.dat"), code)) {
            address->setText(*found);
            TrimEditToMaxLength(*address);
        }
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message(), mbOK);
    }
}

void TEntryWindow::btAutoCalcClick() {
    if (!warned_) {
        warned_ = true;
        ShowMessage(MsgKind::Warning, kWarning, mbOK);
    }
    // Copies a count to its partner only when the partner is empty, e.g. edFuyoKazu3 "1" with
    // edFuyoKazu4 empty leaves both "1"; a filled partner is kept.
    for (auto [from, to] :
         {std::pair{"edFuyoKazu3", "edFuyoKazu4"}, std::pair{"edSyouKazu1", "edSyouKazu2"}}) {
        if (!Edit(QLatin1String(from))->text().isEmpty() && Edit(QLatin1String(to))->text().isEmpty()) {
            Edit(QLatin1String(to))->setText(Edit(QLatin1String(from))->text());
        }
    }
    // DateLeft runs for every part of every date with moveFocus false, so the dates are settled
    // before the form is stored.
    for (const TEntryDate& date : dates_) {
        for (DatePart part : {DatePart::Year, DatePart::Month, DatePart::Day}) {
            DateLeft(date, part, false);
        }
    }
    if (auto* num = qobject_cast<TNumEdit*>(focusWidget())) {
        num->Normalize();
    }
    // The adjustment works on the slot in state_, so the form is stored first; a failed store
    // stops before any calculation.
    if (!FormToRecord(MemberNo)) {
        return;
    }
    try {
        // An IoError or OverflowError is reported and the window keeps showing its input without
        // reloading.
        RunYearEndAdjustment(state_, MemberNo);
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message(), mbOK);
        return;
    } catch (const OverflowError&) {
        ShowMessage(MsgKind::Error, OverflowError::Message(), mbOK);
        return;
    }
    RecordToForm(MemberNo);
    ShowNotice(this, kCalculated);
}

} // namespace withholding
