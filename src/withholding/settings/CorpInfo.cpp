/*
 * Runs the payer dialog over the shared withholding state. The constructor builds a read-only name
 * panel and three length-limited edits. showEvent refills them from the state each time the
 * program shows the dialog. OK sends the edits through StoreCorpInfo into the state's GensenHeader
 * and writes the cut texts back into the edits before closing. Any of the edits can be cleared
 * with Ctrl+Delete through eventFilter.
 */
#include "withholding/settings/CorpInfo.h"

#include "platform/EditText.h"
#include "platform/EnterKey.h"
#include "platform/ModalResult.h"
#include "platform/OkCancelRow.h"
#include "withholding/Common.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace withholding {

TfmCorpInfo::TfmCorpInfo(TWithholdingState& state, QWidget* parent) : TFieldDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("会社情報の設定"));

    pnSyamei = new QLabel(this);
    pnSyamei->setObjectName(QStringLiteral("pnSyamei"));
    pnSyamei->setFrameShape(QFrame::Panel);
    pnSyamei->setFrameShadow(QFrame::Sunken);
    // setMaxLength counts characters, not bytes, so it is only a first bound; the textChanged hook
    // runs TrimEditToMaxLength after every change. installEventFilter sends each edit's key
    // presses to eventFilter.
    const auto lineEdit = [this](const char* name, int maxBytes) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(maxBytes);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [edit] { TrimEditToMaxLength(*edit); });
        return edit;
    };
    edJusyo1 = lineEdit("edJusyo1", kPayerAddressMaxBytes);
    edJusyo2 = lineEdit("edJusyo2", kPayerAddressMaxBytes);
    edTelNo = lineEdit("edTelNo", kPayerTelMaxBytes);
    // Widths are measured in digit widths: 44 + 4 = 48 for the address minimum, and 14 + 4 = 18
    // for the phone maximum.
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    edJusyo1->setMinimumWidth(charWidth * (kPayerAddressMaxBytes + 4));
    edTelNo->setMaximumWidth(charWidth * (kPayerTelMaxBytes + 4));

    const TOkCancelRow buttons = MakeOkCancelRow(this, {.EnterPressesOk = false});
    bbOk = buttons.Ok;
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbCancel = buttons.Cancel;
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    // Only OK is connected here; it leads to bbOkClick.
    connect(bbOk, &QPushButton::clicked, this, &TfmCorpInfo::bbOkClick);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("名 称"), this), 0, 0);
    fields->addWidget(pnSyamei, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("住 所"), this), 1, 0);
    fields->addWidget(edJusyo1, 1, 1);
    fields->addWidget(edJusyo2, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("電話番号"), this), 3, 0);
    // AlignLeft keeps the phone edit at its capped width instead of letting the grid stretch it.
    fields->addWidget(edTelNo, 3, 1, Qt::AlignLeft);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons.Layout);
}

void TfmCorpInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when the window is restored.
    // Reloading only on program-initiated shows keeps unsaved edits when the window reappears.
    if (event->spontaneous()) {
        return;
    }
    // The name comes from PeriodHeader rather than GensenHeader and is never written back.
    pnSyamei->setText(state_.PeriodHeader.CompanyName.ToUnicode());
    const TCorpInfoForm form = CorpInfoFormOf(state_.GensenHeader);
    edJusyo1->setText(form.Jusyo1);
    edJusyo2->setText(form.Jusyo2);
    edTelNo->setText(form.TelNo);
    edJusyo1->setFocus();
}

void TfmCorpInfo::bbOkClick() {
    // StoreCorpInfo cuts the form's fields in place, so the texts set back below show the user
    // exactly what was stored, before trimming.
    TCorpInfoForm form{edJusyo1->text(), edJusyo2->text(), edTelNo->text()};
    StoreCorpInfo(form, state_.GensenHeader);
    edJusyo1->setText(form.Jusyo1);
    edJusyo2->setText(form.Jusyo2);
    edTelNo->setText(form.TelNo);
    done(mrOk);
}

bool TfmCorpInfo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // Only the three edits install this filter. Returning true consumes Ctrl+Delete so the
        // edit never handles it, while every other event goes to the base filter.
        if (edit && IsCtrlDelete(key)) {
            edit->clear();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace withholding
