/*
 * Runs the report dialog. It lays out the printer rows, a pay-date row, a memo and buttons. On
 * each showing it fills the date from the session period, loads the saved printer settings and
 * shows only the widgets the report kind uses. The kind comes from Tag / 100 and lives in Inji,
 * the state shared with InjiModel's page counting and drawing functions. Clicking a grouping
 * button recounts pages through FormShow(false) without resetting anything. Printing, preview and
 * payslip saving each re-read the member list's selection and call SetPrintDates before any page
 * is drawn, so the pages see the dates and memo as typed.
 */
#include "payroll/print/Inji.h"

#include "payroll/calc/Calculation.h"
#include "payroll/calc/InputHelpers.h"
#include "payroll/print/CsvExport.h"
#include "payroll/print/PayslipImages.h"
#include "payroll/print/PreView.h"
#include "payroll/print/PrnItemLogic.h"
#include "payroll/register/MemberList.h"
#include "payroll/workbook/WorkbookGrid.h"
#include "platform/CheckedMath.h"
#include "platform/Clock.h"
#include "platform/Convert.h"
#include "platform/Cp932Input.h"
#include "platform/EditText.h"
#include "platform/EnterKey.h"
#include "platform/EntrySelect.h"
#include "platform/IniFile.h"
#include "platform/IoError.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "platform/NumberFormat.h"
#include "platform/NumericText.h"
#include "platform/SafeFileName.h"
#include "print/PrintJob.h"
#include "print/PrinterRows.h"
#include "print/PrinterSettings.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace payroll {

namespace {

// Ini section under which printer settings are loaded, saved and handed to the print job.
const QString kPrintInfo = QStringLiteral("PrintInfo");
// mmEditMemoChange enforces these limits on every edit.
constexpr int kMemoLines = 5;
constexpr int kMemoChars = 170;

// Allows two characters with input methods off, so all entry passes through DateEditKey's digit
// filter.
QLineEdit* DateEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(2);
    edit->setAlignment(Qt::AlignRight);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

} // namespace

TfmInji::TfmInji(TPayrollState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("帳票の印刷"));
    // Selects all text of the last focused date edit; the null check covers a call made before any
    // edit had focus.
    entrySelect_ = new TEntrySelect(
        [this] {
            if (selectEdit_ != nullptr) {
                selectEdit_->selectAll();
            }
        },
        this);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    // The printer rows take the grid rows above row 3, where the date row goes.
    const TPrinterRows rows = AddPrinterRows(*grid, this, QStringLiteral("帳票タイプ"));
    pnPrinter = rows.Printer;
    btPrnSetup = rows.Setup;
    pnLType = rows.FormType;
    pnPrnInfo = rows.PrintInfo;

    // The date row: the edits stand over the blanks of the era caption, whose font is fixed-pitch.
    lbNengappi0 = new QLabel(QStringLiteral("支給日"), this);
    grid->addWidget(lbNengappi0, 3, 0);
    dateRow_ = new QWidget(this);
    QWidget* dateRow = dateRow_;
    dateRow->setMinimumHeight(28);
    lbNengappi1 = new QLabel(dateRow);
    QFont fixed(QStringLiteral("ＭＳ ゴシック"));
    fixed.setPixelSize(18);
    lbNengappi1->setFont(fixed);
    edPrnDateYY = DateEdit(dateRow);
    edPrnDateMM = DateEdit(dateRow);
    edPrnDateDD = DateEdit(dateRow);
    const QFontMetrics metrics(fixed);
    // Each edit covers one four-space blank, and the loop then steps over that blank and one date
    // mark. With a 9-pixel space and 18-pixel characters, era is 36, blank 36 and mark 18, so the
    // edits start at 37, 91 and 145 and x ends at 162.
    const int blank = metrics.horizontalAdvance(QStringLiteral("    "));
    const int mark = metrics.horizontalAdvance(QStringLiteral("年"));
    const int era = metrics.horizontalAdvance(QStringLiteral("令和"));
    int x = era;
    for (QLineEdit* edit : {edPrnDateYY, edPrnDateMM, edPrnDateDD}) {
        edit->setGeometry(x + 1, 0, blank - 2, 26);
        x += blank + mark;
    }
    lbNengappi1->setGeometry(0, 0, x + 8, 26);
    // Puts the caption beneath the edits so they stay clickable over its blanks.
    lbNengappi1->lower();
    dateRow->setMinimumWidth(x + 8);
    grid->addWidget(dateRow, 3, 1, Qt::AlignLeft);

    // The grouping of the monthly list lies over the date row, which it hides when it is shown.
    pnPrnMethod = new QWidget(this);
    auto* methods = new QHBoxLayout(pnPrnMethod);
    methods->setContentsMargins(0, 0, 0, 0);
    rbNormal = new QRadioButton(QStringLiteral("通常"), pnPrnMethod);
    rbSyaKbn = new QRadioButton(QStringLiteral("社員区分別"), pnPrnMethod);
    rbBusyo = new QRadioButton(QStringLiteral("部署別"), pnPrnMethod);
    rbNormal->setChecked(true);
    for (QRadioButton* b : {rbNormal, rbSyaKbn, rbBusyo}) {
        methods->addWidget(b);
        // A grouping change only recounts the pages and refreshes the info text.
        connect(b, &QRadioButton::clicked, this, [this] { FormShow(false); });
    }
    methods->addStretch();
    // This shares a grid cell with the date row; FormShow shows at most one of them, the date row
    // for payslips and this one for the monthly list.
    grid->addWidget(pnPrnMethod, 3, 1);

    lbEditMemo = new QLabel(QStringLiteral("メモ編集"), this);
    grid->addWidget(lbEditMemo, 4, 0, Qt::AlignTop);
    mmEditMemo = new TMemo(this);
    // Tall enough for the five memo lines plus the frame's margins.
    mmEditMemo->setFixedHeight(QFontMetrics(mmEditMemo->font()).lineSpacing() * kMemoLines + 12);
    mmEditMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    grid->addWidget(mmEditMemo, 4, 1, 1, 2);
    connect(mmEditMemo, &QPlainTextEdit::textChanged, this, &TfmInji::mmEditMemoChange);

    auto* buttons = new QHBoxLayout;
    btOutCSV = new QPushButton(QStringLiteral("CSV出力"), this);
    btPreView = new QPushButton(QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), this);
    btFileSave = new QPushButton(QStringLiteral("保存"), this);
    btPrint = new QPushButton(QStringLiteral("印刷"), this);
    btCancel = new QPushButton(QStringLiteral("中止"), this);
    buttons->addWidget(btOutCSV);
    buttons->addStretch();
    for (QPushButton* b : {btPreView, btFileSave, btPrint, btCancel}) {
        buttons->addWidget(b);
    }
    for (QPushButton* b : {btOutCSV, btPreView, btFileSave, btPrint, btCancel}) {
        EnterPressesWhenFocused(*b);
    }

    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addSpacing(8);
    main->addLayout(buttons);
    // The dialog is as large as the rows of the report shown need, no larger: each report has its size.
    main->setSizeConstraint(QLayout::SetFixedSize);

    connect(btPrnSetup, &QPushButton::clicked, this, &TfmInji::btPrnSetupClick);
    connect(btPreView, &QPushButton::clicked, this, &TfmInji::btPreViewClick);
    connect(btPrint, &QPushButton::clicked, this, &TfmInji::btPrintClick);
    // Cancel ends the dialog with mrCancel, which ShowModal passes on.
    connect(btCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(btOutCSV, &QPushButton::clicked, this, &TfmInji::btOutCSVClick);
    connect(btFileSave, &QPushButton::clicked, this, &TfmInji::btFileSaveClick);

    for (QLineEdit* edit : {edPrnDateYY, edPrnDateMM, edPrnDateDD}) {
        // The filter routes the date edits' keys to DateEditKey and their focus to the
        // auto-select.
        edit->installEventFilter(this);
    }
    // The default printer stands until FormShow loads any saved settings over it.
    UseDefaultPrinter(Printer);
}

int TfmInji::ShowModal() {
    FormShow(true);
    const int result = exec();
    // Stopping here keeps a pending auto-select from firing on the closed dialog. Any result other
    // than mrOk, such as closing the window, becomes mrCancel.
    entrySelect_->Stop();
    return result == mrOk ? mrOk : mrCancel;
}

void TfmInji::FormShow(bool prepare) {
    // Any selection pending from an earlier focus is dropped before the widgets change.
    entrySelect_->Stop();
    if (prepare) {
        const TSessionInfo& session = state_.SessionInfo;
        // Periods 1..12 take the pay date from the period header, and 13..15 the bonus month and
        // day from the year header. Any other period leaves the edits as they were.
        if (session.Period >= 1 && session.Period <= 12) {
            const TPayDateParts parts = PayDateParts(session, state_.PeriodHeader);
            edPrnDateYY->setText(parts.Year);
            edPrnDateMM->setText(parts.Month);
            edPrnDateDD->setText(parts.Day);
        } else if (session.Period >= 13 && session.Period <= 15) {
            edPrnDateYY->setText(Format(u"%2d", {session.EraYear}));
            edPrnDateMM->setText(Format(u"%2d", {state_.YearHeader.BonusMonth(session.Period)}));
            edPrnDateDD->setText(Format(u"%2d", {state_.YearHeader.BonusDay(session.Period)}));
        }
        setWindowTitle(Caption + QStringLiteral("の印刷"));
        // Without saved settings, SetPaper's fixed defaults apply and SetPaper shows the printer
        // name.
        if (LoadPrintInfo()) {
            ShowPrinterName();
        } else {
            SetPaper(9, 1);
        }
        // Integer division drops the period part of a monthly-list Tag: 500 through 599 all give
        // 5.
        Inji.PrintKind = Tag / 100;
        pnLType->setText(PaperText(state_, Inji.PrintKind));
        // Orientation is set by kind after loading, so a saved orientation is always replaced by
        // the kind's own.
        SetOrientation(Printer, PaperOrientation(Inji.PrintKind));

        const bool payslip = Inji.PrintKind == pkPayslip;
        const bool monthly = Inji.PrintKind == pkMonthlyList;
        for (QWidget* w : std::initializer_list<QWidget*>{dateRow_, lbEditMemo, mmEditMemo}) {
            w->setVisible(payslip);
        }
        lbNengappi0->setVisible(payslip || monthly);
        // The same caption labels the pay date for payslips and the grouping buttons for the
        // monthly list.
        lbNengappi0->setText(monthly ? QStringLiteral("印刷方法") : QStringLiteral("支給日"));
        pnPrnMethod->setVisible(monthly);
        // Every opening starts ungrouped: an order left from the last time would group the next CSV
        // file without the clerk choosing it.
        rbNormal->setChecked(true);
        btFileSave->setVisible(payslip);
        btOutCSV->setVisible(Inji.PrintKind == pkLedger || monthly);
    }

    // Read on every call, so a grouping click changes Inji.Grouping before CountPages runs.
    Inji.Grouping = rbBusyo->isChecked()    ? TGrouping::Department
                    : rbSyaKbn->isChecked() ? TGrouping::Category
                                            : TGrouping::None;
    ReadSelection();
    CountPages(state_, Inji);
    pnPrnInfo->setText(PrnInfoText(state_, Inji));
    // A report without a page has nothing to print or show.
    btPrint->setEnabled(Inji.PageCount > 0);
    btPreView->setEnabled(Inji.PageCount > 0);

    // The era name comes from today's date, while the year digits in the edits come from the
    // session.
    lbNengappi1->setText(EraOf(Clock::Today()).EraName + QStringLiteral("    年    月    日"));
    if (Inji.PrintKind == pkLedger || Inji.PrintKind == pkMonthlyList) {
        // The ledger row settings are reloaded on every call, for the two kinds that use them.
        LoadDaichoFlags(IniFile(state_.IniPath), Inji);
    }
    if (prepare) {
        // Shrinks the fixed-size dialog to fit the widgets just shown.
        adjustSize();
        btPrint->setFocus();
    }
}

void TfmInji::ReadSelection() {
    Inji.SelectedSlots.clear();
    // Only payslips and the ledger print per selected member; every other kind is left with an
    // empty selection.
    if ((Inji.PrintKind == pkPayslip || Inji.PrintKind == pkLedger) && fmMembList != nullptr) {
        Inji.SelectedSlots = fmMembList->SelectedSlots();
        // Keeps at most kMaxMembers slots and drops the ones past that.
        if (Inji.SelectedSlots.size() > kMaxMembers) {
            Inji.SelectedSlots.resize(kMaxMembers);
        }
    }
}

void TfmInji::ShowPrinterName() {
    ::ShowPrinterName(*pnPrinter, Printer);
}

void TfmInji::SetPaper(int paperSize, int orientation) {
    ::SetPaper(Printer, paperSize, orientation);
    ShowPrinterName();
}

bool TfmInji::LoadPrintInfo() {
    return ::LoadPrintInfo(Printer, IniFile(state_.IniPath), kPrintInfo);
}

void TfmInji::SavePrintInfo() {
    IniFile ini(state_.IniPath);
    ::SavePrintInfo(Printer, ini, kPrintInfo);
}

void TfmInji::SetPrintDates() {
    // Reports other than payslips always print today's date.
    if (Inji.PrintKind != pkPayslip) {
        SetTodayPrintDate(Inji);
        return;
    }
    // The era and its blank are the first five bytes of the caption.
    const Cp932String caption = Cp932String::FromUnicode(lbNengappi1->text());
    Inji.PrintDateEra = caption.Left(5).ToUnicode() + edPrnDateYY->text();
    // Month and day are parsed and right-aligned to two places, so "3" becomes " 3"; the year text
    // goes in as typed.
    Inji.PrintDateMonth = Format(u"%2d", {ParseInteger(edPrnDateMM->text())});
    Inji.PrintDateDay = Format(u"%2d", {ParseInteger(edPrnDateDD->text())});
    Inji.Memo = mmEditMemo->toPlainText();
}

void TfmInji::DrawPage(TPageModel& model, int a, int b) {
    payroll::DrawPage(state_, Inji, model, a, b);
}

QString TfmInji::DrawingErrorText(std::exception_ptr error) {
    try {
        // Any other exception, such as the out_of_range that DrawPage throws for a bad slot, gets
        // the range message.
        std::rethrow_exception(error);
    } catch (const OverflowError&) {
        return OverflowError::Message();
    } catch (const IoError& e) {
        return e.Message();
    } catch (const ConvertError& e) {
        return e.Message();
    } catch (...) {
        return kRangeErrorMessage;
    }
}

bool TfmInji::PrintReport() {
    // Read again so the job prints the member list's current selection.
    ReadSelection();
    PrintJobRequest request;
    request.Title = QCoreApplication::applicationName();
    request.Adjust = OptionAdjust(state_);
    request.PageCount = Inji.PageCount;
    request.DrawPage = PrintJobPages(state_, Inji);
    // The ini lives only as long as this call, so the request's pointer to it must not be used
    // after PrintFromDialog returns.
    IniFile ini(state_.IniPath);
    request.Settings = &ini;
    request.Section = kPrintInfo;
    request.Parent = this;
    // The name is the data folder plus the period text and the caption, joined by an underscore
    // and made fit for a file name.
    request.PdfFileName =
        state_.DataFolder +
        SafeFileNamePart(PeriodText(state_.SessionInfo, state_.OptionRecord) + u'_' + Caption) +
        QStringLiteral(".pdf");
    // SetPrintDates is passed in as a callback, so PrintFromDialog takes the dates rather than
    // this method.
    return PrintFromDialog(*this, Printer, request, &TfmInji::DrawingErrorText, [this] { SetPrintDates(); });
}

void TfmInji::btOutCSVClick() {
    ReadSelection();
    // Any other kind exports nothing but still closes the dialog.
    if (Inji.PrintKind == pkLedger) {
        ExportLedgerCsv(state_, Inji, this);
    } else if (Inji.PrintKind == pkMonthlyList) {
        ExportMonthlyListCsv(state_, Inji, this);
    }
    done(mrCancel);
}

void TfmInji::btPrintClick() {
    // A false result leaves the dialog open.
    if (PrintReport()) {
        done(mrOk);
    }
}

void TfmInji::btFileSaveClick() {
    ReadSelection();
    // An error is shown, yet the dialog still closes with mrOk; without fmFolder nothing is saved.
    try {
        SetPrintDates();
        if (fmFolder != nullptr) {
            SavePayslipImages(state_, Inji, Printer, *fmFolder, logicalDpiY());
        }
    } catch (...) {
        ShowMessage(MsgKind::Error, DrawingErrorText(std::current_exception()));
    }
    done(mrOk);
}

void TfmInji::btPrnSetupClick() {
    SetUpPrinter(Printer, *pnPrinter, this);
}

void TfmInji::btPreViewClick() {
    // The preview is created on first use and reused for later previews.
    if (fmPreView == nullptr) {
        fmPreView = new TfmPreView(Printer, this);
    }
    ReadSelection();
    try {
        // A date that cannot be read stops the preview before it opens.
        SetPrintDates();
    } catch (...) {
        ShowMessage(MsgKind::Error, DrawingErrorText(std::current_exception()));
        return;
    }
    PreviewReport report;
    // The page count is fixed now. A selection change during the preview redraws the pages but
    // does not change how many there are.
    report.PageCount = Inji.PageCount;
    report.Adjust = OptionAdjust(state_);
    report.DrawPage = [this](TPageModel& model, int page) {
        // The selection is read on every paint, as the list may have changed under the preview.
        ReadSelection();
        const auto [a, b] = PageArguments(state_, Inji, page);
        DrawPage(model, a, b);
    };
    // Printing from the preview runs the same job as the Print button.
    report.Print = [this] { return PrintReport(); };
    report.ErrorText = &TfmInji::DrawingErrorText;
    const int result = fmPreView->ShowReport(report);
    // An mrOk from the preview closes this dialog as well; otherwise focus comes back here.
    if (result == mrOk) {
        done(mrOk);
    } else if (isVisible()) {
        activateWindow();
    }
}

void TfmInji::mmEditMemoChange() {
    QString text = mmEditMemo->toPlainText();
    QStringList lines = text.split(u'\n');
    bool changed = false;
    // The character limit counts line breaks and is applied first, so the line limit sees the
    // truncated text. For example, six lines "a" to "f" keep "a\nb\nc\nd\ne".
    if (text.size() > kMemoChars) {
        text.truncate(kMemoChars);
        lines = text.split(u'\n');
        changed = true;
    }
    if (lines.size() > kMemoLines) {
        // A sixth line, typed or pasted with any below it, never prints: it goes, and so does the
        // final line break of a fifth line.
        lines = lines.mid(0, kMemoLines);
        changed = true;
    }
    if (changed) {
        // Blocking signals keeps setPlainText from calling this handler again; the cursor then
        // moves to the end.
        const QSignalBlocker block(mmEditMemo);
        mmEditMemo->setPlainText(lines.join(u'\n'));
        mmEditMemo->moveCursor(QTextCursor::End);
    }
}

bool TfmInji::DateEditKey(QLineEdit* edit, QKeyEvent* key) {
    // Enter moves on to the next field, and Ctrl+Delete empties the edit.
    if (IsPlainEnter(key)) {
        focusNextChild();
        return true;
    }
    if (IsCtrlDelete(key)) {
        edit->clear();
        return true;
    }
    const QString text = key->text();
    // Keys without printable text go on to the edit's normal handling.
    if (text.isEmpty() || !text[0].isPrint()) {
        return false;
    }
    // Anything other than one ASCII digit, full-width digits included, beeps and is swallowed.
    if (text.size() != 1 || !text[0].isDigit() || text[0].unicode() > 0x7F) {
        MessageBeep();
        return true;
    }
    // With overwrite input on, OverwriteInputChar decides the result. Otherwise false lets the
    // edit insert the digit within its two-character limit.
    return state_.OptionRecord.InputOverN && OverwriteInputChar(edit, text);
}

bool TfmInji::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit != nullptr && event->type() == QEvent::KeyPress) {
        // The auto-select is told of every key before the key is handled.
        entrySelect_->BeforeKey();
        return DateEditKey(edit, static_cast<QKeyEvent*>(event));
    }
    if (edit != nullptr && event->type() == QEvent::FocusIn) {
        // This edit is remembered as the one the auto-select will select; the auto-select starts
        // only with the AutoSelect option on.
        selectEdit_ = edit;
        if (state_.OptionRecord.AutoSelect) {
            entrySelect_->Start();
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace payroll
