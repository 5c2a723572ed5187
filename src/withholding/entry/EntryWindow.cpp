#include "withholding/entry/EntryWindow.h"

#include "common/Calc.h"
#include "common/Notice.h"
#include "platform/CheckedMath.h"
#include "platform/Clock.h"
#include "platform/Convert.h"
#include "platform/EditText.h"
#include "platform/EnterKey.h"
#include "platform/IoError.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "platform/NumEdit.h"
#include "platform/NumberFormat.h"
#include "platform/NumericText.h"
#include "platform/SpeedButton.h"
#include "platform/Truncate.h"
#include "platform/WinColor.h"
#include "platform/WindowPlace.h"
#include "withholding/Common.h"
#include "withholding/entry/PostalCode.h"
#include "withholding/yearend/DateRules.h"
#include "withholding/yearend/YearEndAdjustment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <memory>

namespace withholding {

namespace {

constexpr uint32_t kPanelColour = 14540253;      // grey 221
constexpr uint32_t kHeaderBandColour = 16772829; // sky blue

const QString kWarning = QStringLiteral("自動計算によってセットされた値は設定内容によっては\n"
                                        "間違っている可能性もあります。\n\n"
                                        "別途、金額の再確認を行って下さい。");
const QString kCalculated = QStringLiteral("源泉徴収税額等の計算完了");

} // namespace

QLabel* Caption(const QString& text, QWidget* parent, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(align);
    return label;
}

void SetBackground(QWidget* w, uint32_t colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, WinColor(colour));
    p.setColor(QPalette::Window, WinColor(colour));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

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
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now)) {
            Entered(now);
        }
    });
}

const TEntryField& TEntryWindow::FieldOf(const QString& name) const {
    for (const TEntryField& field : fields_) {
        if (field.Name == name) {
            return field;
        }
    }
    throw std::logic_error("no such control");
}

QWidget* TEntryWindow::Make(const char* name, QWidget* parent) {
    return NewControl(FieldOf(QString::fromLatin1(name)), parent);
}

void TEntryWindow::AmountWidth(QWidget* w) {
    w->setFixedWidth(w->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
}

void TEntryWindow::DigitWidth(QWidget* w, int digits) {
    w->setFixedWidth(w->fontMetrics().horizontalAdvance(QString(digits, QChar(u'0'))) + 12);
}

QWidget* TEntryWindow::NewControl(const TEntryField& field, QWidget* parent) {
    QWidget* control = nullptr;
    switch (field.Kind) {
    case FieldKind::Text: {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(field.MaxLength);
        // Room for the limit in double-byte characters.
        edit->setMinimumWidth(
            edit->fontMetrics().horizontalAdvance(QString(field.MaxLength / 2 + 1, QChar(u'漢'))));
        connect(edit, &QLineEdit::textEdited, edit, [edit] { TrimEditToMaxLength(*edit); });
        control = edit;
        break;
    }
    case FieldKind::Code:
    case FieldKind::CountShowZero: {
        // Digits only, the input method off; leaving changes nothing but the postal code's format.
        auto* edit = new TNumEdit(0, field.MaxLength, parent);
        edit->SetNormalizeOnLeave(false);
        if (field.Kind == FieldKind::Code) {
            edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        control = edit;
        break;
    }
    case FieldKind::Amount: {
        auto* edit = new TNumEdit(100, 8, parent);
        edit->SetSelectWhenReadOnly(false);
        control = edit;
        break;
    }
    case FieldKind::Count: {
        auto* edit = new TNumEdit(10, 1, parent);
        edit->SetFormatter([](const QString& n) { return ShownValue(FieldKind::Count, ParseInteger(n)); });
        control = edit;
        break;
    }
    case FieldKind::DatePart:
    case FieldKind::Number2: {
        auto* edit = new TNumEdit(20, 2, parent);
        edit->SetFormatter([](const QString& n) { return FormatDatePart(n); });
        control = edit;
        break;
    }
    case FieldKind::Check:
        control = new QCheckBox(parent);
        break;
    case FieldKind::List:
    case FieldKind::Choice:
        control = new QComboBox(parent);
        break;
    }
    control->setObjectName(field.Name);
    control->installEventFilter(this);
    controls_.insert(field.Name, control);
    return control;
}

QGroupBox* TEntryWindow::AddressBox(QWidget* body) {
    auto* address = new QGroupBox(body);
    auto* a = new QGridLayout(address);
    a->addWidget(Caption(QStringLiteral("郵便番号"), address), 0, 0);
    QWidget* yubin = Make("edYubinNo", address);
    DigitWidth(yubin, 9);
    a->addWidget(yubin, 0, 1, Qt::AlignLeft);
    a->addWidget(Caption(QStringLiteral("住　所"), address), 1, 0);
    a->addWidget(Make("edJusyo1", address), 1, 1, 1, 3);
    a->addWidget(Make("edJusyo2", address), 2, 1, 1, 3);
    a->addWidget(Caption(QStringLiteral("受給者番号"), address), 3, 0);
    QWidget* jukyu = Make("edJukyuNo", address);
    DigitWidth(jukyu, 9);
    a->addWidget(jukyu, 3, 1, Qt::AlignLeft);
    a->addWidget(Caption(QStringLiteral("フリガナ"), address), 4, 0);
    a->addWidget(Make("edFurigana", address), 4, 1, 1, 3);
    a->addWidget(Caption(QStringLiteral("役職名"), address), 5, 0);
    a->addWidget(Make("edYakusyoku", address), 5, 1, 1, 3);
    a->setColumnStretch(3, 1);

    return address;
}

QGroupBox* TEntryWindow::ComputedBox(QWidget* body) {
    auto* computed = new QGroupBox(body);
    auto* c = new QGridLayout(computed);
    int row = 0;
    for (auto [caption, name] :
         {std::pair{u"支払金額", "edSiharai"}, std::pair{u"給与所得控除後の額", "edSyoKouGak"},
          std::pair{u"所得控除の額の合計", "edKouGakKei"}, std::pair{u"源泉徴収税額", "edGensenGak"},
          std::pair{u"(所得税･徴収税額)", "edChousyu"}}) {
        c->addWidget(Caption(QString::fromUtf16(caption), computed), row, 0);
        QWidget* e = Make(name, computed);
        AmountWidth(e);
        SetBackground(e, kComputedColour);
        c->addWidget(e, row++, 1);
    }
    Control(QStringLiteral("edChousyu"))->setToolTip(QStringLiteral("給与処理で徴収した税額"));

    return computed;
}

void TEntryWindow::AddCounts(QGridLayout* f, QWidget* family) {
    f->addWidget(Caption(QStringLiteral("控除対象扶養親族の数"), family), 2, 0, 1, 7);
    const struct {
        const char16_t* caption;
        const char* name;
        const char16_t* hint;
    } fuyo[] = {{u"特定", "edFuyoKazu1", u"特定扶養親族"},   {u"特定\n従", "edFuyoKazu2", nullptr},
                {u"老人\n内", "edFuyoKazu3", u"同居老親等"}, {u"老人", "edFuyoKazu4", nullptr},
                {u"老人\n従", "edFuyoKazu5", nullptr},       {u"その他", "edFuyoKazu6", u"一般の扶養親族"},
                {u"その他\n従", "edFuyoKazu7", nullptr}};
    int col = 0;
    for (const auto& d : fuyo) {
        f->addWidget(Caption(QString::fromUtf16(d.caption), family, Qt::AlignCenter), 3, col);
        QWidget* e = Make(d.name, family);
        DigitWidth(e, 2);
        if (d.hint) {
            e->setToolTip(QString::fromUtf16(d.hint));
        }
        if (QByteArray(d.name).endsWith('2') || QByteArray(d.name).endsWith('5') ||
            QByteArray(d.name).endsWith('7')) {
            SetBackground(e, kSecondaryColour);
        }
        f->addWidget(e, 4, col++, Qt::AlignCenter);
    }
    f->addWidget(Caption(QStringLiteral("障 害 者 の 数"), family), 5, 0, 1, 3);
    const struct {
        const char16_t* caption;
        const char* name;
        const char16_t* hint;
    } syou[] = {{u"特別\n内", "edSyouKazu1", u"同居特別障害者"},
                {u"特別", "edSyouKazu2", nullptr},
                {u"その他", "edSyouKazu3", nullptr}};
    col = 0;
    for (const auto& d : syou) {
        f->addWidget(Caption(QString::fromUtf16(d.caption), family, Qt::AlignCenter), 6, col);
        QWidget* e = Make(d.name, family);
        DigitWidth(e, 2);
        if (d.hint) {
            e->setToolTip(QString::fromUtf16(d.hint));
        }
        f->addWidget(e, 7, col++, Qt::AlignCenter);
    }
}

QGroupBox* TEntryWindow::AmountsBox(QWidget* body,
                                    std::initializer_list<std::pair<const char16_t*, const char*>> rows) {
    auto* box = new QGroupBox(body);
    auto* g = new QGridLayout(box);
    int row = 0;
    for (auto [caption, name] : rows) {
        g->addWidget(Caption(QString::fromUtf16(caption), box), row, 0);
        QWidget* e = Make(name, box);
        AmountWidth(e);
        if (OverrideSlot(QLatin1String(name)) > 0) {
            SetBackground(e, kComputedColour);
        }
        g->addWidget(e, row++, 1);
    }
    return box;
}

QWidget* TEntryWindow::HeaderBand(QWidget* body) {
    // The header band: name, department, status, and the buttons.
    auto* band = new QWidget(body);
    SetBackground(band, kHeaderBandColour);
    auto* bandLayout = new QHBoxLayout(band);
    pnSimei = new QLabel(band);
    pnBusyo = new QLabel(band);
    lbStatus = new QLabel(band);
    for (auto [label, name, chars] : {std::tuple{pnSimei, "pnSimei", 17}, std::tuple{pnBusyo, "pnBusyo", 17},
                                      std::tuple{lbStatus, "lbStatus", 11}}) {
        label->setObjectName(QLatin1String(name));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setFixedWidth(label->fontMetrics().horizontalAdvance(QString(chars, QChar(u'0'))));
        SetBackground(label, kPanelColour);
    }
    lbStatus->setAlignment(Qt::AlignCenter);
    bandLayout->addWidget(Caption(QStringLiteral("氏 名"), band));
    bandLayout->addWidget(pnSimei);
    bandLayout->addWidget(Caption(QStringLiteral("部 署"), band));
    bandLayout->addWidget(pnBusyo);
    bandLayout->addWidget(lbStatus);
    bandLayout->addStretch(1);
    sbBackData = SpeedButton(QStringLiteral("前のデータ"), "sbBackData", band);
    sbBackData->setProperty("Tag", -1);
    sbNextData = SpeedButton(QStringLiteral("次のデータ"), "sbNextData", band);
    sbNextData->setProperty("Tag", 1);
    sbCalculator = SpeedButton(QStringLiteral("電卓起動"), "sbCalculator", band);
    sbManual = SpeedButton(QStringLiteral("修正ON/OFF"), "sbManual", band);
    for (QToolButton* b : {sbBackData, sbNextData, sbCalculator, sbManual}) {
        bandLayout->addWidget(b);
    }

    connect(sbBackData, &QToolButton::clicked, this, [this] { Navigate(-1); });
    connect(sbNextData, &QToolButton::clicked, this, [this] { Navigate(1); });
    connect(sbManual, &QToolButton::clicked, this, &TEntryWindow::sbManualClick);
    connect(sbCalculator, &QToolButton::clicked, this, &TEntryWindow::sbCalculatorClick);
    return band;
}

QGroupBox* TEntryWindow::PersonsBox(QWidget* body) {
    // The person check boxes under their two-line headings, then 就職/退職 and the birth date.
    auto* persons = new QGroupBox(body);
    auto* p = new QGridLayout(persons);
    p->setHorizontalSpacing(2);
    const struct {
        const char16_t* heading;
        const char* name;
    } boxes[] = {{u"未成年", "cbTaisyou1"},
                 {u"外国人", "cbTaisyou11"},
                 {u"死亡\n退職", "cbTaisyou9"},
                 {u"災害者", "cbTaisyou10"},
                 {u"乙欄", "cbTaisyou2"},
                 {u"本人が障害者\n特別", "cbTaisyou3"},
                 {u"本人が障害者\nその他", "cbTaisyou4"},
                 {u"寡 婦\n一般", "cbTaisyou5"},
                 {u"寡 婦\n特別", "cbTaisyou6"},
                 {u"寡夫", "cbTaisyou7"},
                 {u"勤労\n学生", "cbTaisyou8"}};
    int col = 0;
    for (const auto& b : boxes) {
        p->addWidget(Caption(QString::fromUtf16(b.heading), persons, Qt::AlignCenter), 0, col);
        QWidget* box = Make(b.name, persons);
        p->addWidget(box, 1, col++, Qt::AlignCenter);
    }
    Control(QStringLiteral("cbTaisyou2"))->setEnabled(false);
    auto* syusyoku = static_cast<QCheckBox*>(Make("cbSyusyoku", persons));
    syusyoku->setText(QStringLiteral("就職"));
    auto* taisyoku = static_cast<QCheckBox*>(Make("cbTaisyoku", persons));
    taisyoku->setText(QStringLiteral("退職"));
    auto* join = new QHBoxLayout;
    join->addWidget(syusyoku);
    join->addWidget(taisyoku);
    for (auto [part, unit] :
         {std::pair{"edSyuTaiY", u"年"}, std::pair{"edSyuTaiM", u"月"}, std::pair{"edSyuTaiD", u"日"}}) {
        QWidget* e = Make(part, persons);
        DigitWidth(e, 3);
        join->addWidget(e);
        join->addWidget(Caption(QString::fromUtf16(unit), persons));
    }
    join->addSpacing(24);
    join->addWidget(Caption(QStringLiteral("生年月日"), persons));
    auto* gengou = static_cast<QComboBox*>(Make("cbGengou", persons));
    gengou->addItems(kBirthEras);
    join->addWidget(gengou);
    for (auto [part, unit] :
         {std::pair{"edSeinenY", u"年"}, std::pair{"edSeinenM", u"月"}, std::pair{"edSeinenD", u"日"}}) {
        QWidget* e = Make(part, persons);
        DigitWidth(e, 3);
        join->addWidget(e);
        join->addWidget(Caption(QString::fromUtf16(unit), persons));
    }
    join->addStretch(1);
    p->addLayout(join, 2, 0, 1, 11);

    return persons;
}

QLayout* TEntryWindow::BottomRow(QWidget* body) {
    // The legend and the two buttons.
    auto* bottom = new QHBoxLayout;
    for (auto [colour, text] :
         {std::pair{kComputedColour,
                    u"支給実績や自動計算により値がセットされる項目、｢修正ON/OFF｣により入力可能"},
          std::pair{kSecondaryColour, u"従たる給与の支払者の項目"}}) {
        auto* swatch = new QLabel(body);
        swatch->setFixedSize(24, 14);
        swatch->setFrameStyle(QFrame::Box);
        SetBackground(swatch, colour);
        bottom->addWidget(swatch);
        bottom->addWidget(Caption(QString::fromUtf16(text), body));
        bottom->addSpacing(12);
    }
    bottom->addStretch(1);
    btAutoCalc = new QPushButton(QStringLiteral("自動計算"), body);
    btAutoCalc->setObjectName(QStringLiteral("btAutoCalc"));
    btCancel = new QPushButton(QStringLiteral("戻　る"), body);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    for (QPushButton* b : {btAutoCalc, btCancel}) {
        b->setAutoDefault(false);
        b->installEventFilter(this);
        bottom->addWidget(b);
    }

    connect(btAutoCalc, &QPushButton::clicked, this, &TEntryWindow::btAutoCalcClick);
    connect(btCancel, &QPushButton::clicked, this, &TEntryWindow::reject);
    return bottom;
}

void TEntryWindow::ConnectRules() {
    // Rules of the controls.
    for (const TEntryField& field : fields_) {
        auto* num = qobject_cast<TNumEdit*>(Control(field.Name));
        if (field.Kind == FieldKind::Count) {
            connect(num, &TNumEdit::Left, this, [this, name = field.Name] { CountLeft(name); });
        }
    }
    for (const TEntryDate& date : dates_) {
        const std::pair<QString, DatePart> parts[] = {
            {date.Y, DatePart::Year}, {date.M, DatePart::Month}, {date.D, DatePart::Day}};
        for (const auto& [name, part] : parts) {
            connect(qobject_cast<TNumEdit*>(Control(name)), &TNumEdit::Left, this,
                    [this, date, part = part] { DateLeft(date, part, true); });
        }
    }
    connect(qobject_cast<TNumEdit*>(Control(QStringLiteral("edYubinNo"))), &TNumEdit::Left, this, [this] {
        QLineEdit* e = Edit(QStringLiteral("edYubinNo"));
        e->setText(FormatPostalCode(e->text()));
    });
    for (QCheckBox* box : {Check(QStringLiteral("cbSyusyoku")), Check(QStringLiteral("cbTaisyoku"))}) {
        connect(box, &QCheckBox::clicked, this, [this, box] { JoinLeaveClicked(box); });
    }
    for (const char* name : {"cbTaisyou3", "cbTaisyou4"}) {
        connect(Check(QLatin1String(name)), &QCheckBox::clicked, this, [this, name] {
            ExcludeOthers(Check(QLatin1String(name)), {"cbTaisyou3", "cbTaisyou4"});
        });
    }
    for (const char* name : {"cbTaisyou5", "cbTaisyou6", "cbTaisyou7"}) {
        connect(Check(QLatin1String(name)), &QCheckBox::clicked, this, [this, name] {
            ExcludeOthers(Check(QLatin1String(name)), {"cbTaisyou5", "cbTaisyou6", "cbTaisyou7"});
        });
    }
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

int TEntryWindow::ShowModal() {
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TEntryWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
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
    filling_ = true;
    pnSimei->setText(member.Simei.ToUnicode());
    pnBusyo->setText(member.Busyo.ToUnicode());
    lbStatus->setText(StatusText(Otsuran(n), CalcStatus(n)));
    ShowForm(RecordForm(n));
    const bool joinOrLeave = JoinOrLeave(n);
    for (const char* part : {"edSyuTaiY", "edSyuTaiM", "edSyuTaiD"}) {
        Control(QLatin1String(part))->setEnabled(joinOrLeave);
    }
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
        StoreRecordForm(Form(), n);
        return true;
    } catch (const ConvertError& e) {
        ShowMessage(MsgKind::Error, e.Message(), mbOK);
    }
    return false;
}

void TEntryWindow::ApplyOverrideLook(QLineEdit* edit) {
    const bool manual = ManualFlag(MemberNo, OverrideSlot(edit->objectName())) != 0;
    QPalette p = edit->palette();
    p.setColor(QPalette::Text, manual ? QColor(Qt::red) : QColor(Qt::black));
    edit->setPalette(p);
    edit->setReadOnly(!manual);
}

void TEntryWindow::UpdateNavigation() {
    sbBackData->setEnabled(MemberNo > 1);
    sbNextData->setEnabled(MemberNo >= 1 && MemberNo < kMaxMembers &&
                           !state_.MemberTable[MemberNo + 1].Stamp.Empty());
}

void TEntryWindow::Navigate(int step) {
    // The field being typed in is left first, so that its text is stored as it will show.
    if (auto* num = qobject_cast<TNumEdit*>(focusWidget())) {
        num->Normalize();
    }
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

void TEntryWindow::done(int result) {
    if (auto* num = qobject_cast<TNumEdit*>(focusWidget())) {
        num->Normalize();
    }
    if (!FormToRecord(MemberNo)) {
        return;
    }
    QDialog::done(result);
}

void TEntryWindow::Entered(QWidget* now) {
    if (filling_) {
        return;
    }
    const QString name = now->objectName();
    if (name == QLatin1String("edUnder16") || name == QLatin1String("edHikyoju")) {
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(now);
    if (!edit) {
        sbCalculator->setEnabled(false);
        sbManual->setEnabled(false);
        return;
    }
    const bool hasSlot = OverrideSlot(name) > 0;
    sbManual->setEnabled(hasSlot);
    auto* num = qobject_cast<TNumEdit*>(edit);
    if (!num || num->Tag() == 0) {
        sbCalculator->setEnabled(false);
        return;
    }
    lastInputItem_ = edit;
    sbCalculator->setEnabled(edit->maxLength() != 2 && !(hasSlot && edit->isReadOnly()));
}

void TEntryWindow::sbManualClick() {
    QLineEdit* edit = lastInputItem_;
    if (!edit || OverrideSlot(edit->objectName()) == 0) {
        return;
    }
    uint8_t& flag = ManualFlag(MemberNo, OverrideSlot(edit->objectName()));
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
            const QString text = FormatAmount(WidthOfTag(tag), TruncToInt32(value));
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

void TEntryWindow::CountLeft(const QString& name) {
    const QString text = Edit(name)->text();
    if (filling_ || text.isEmpty()) {
        return;
    }
    const auto fill = [this, &text](const char* target) {
        QLineEdit* e = Edit(QLatin1String(target));
        if (e->text().isEmpty()) {
            e->setText(text);
        }
    };
    if (name == QLatin1String("edFuyoKazu3")) {
        fill("edFuyoKazu4");
    } else if (name == QLatin1String("edSyouKazu1")) {
        fill("edSyouKazu2");
    }
}

void TEntryWindow::DateLeft(const TEntryDate& date, DatePart part, bool moveFocus) {
    if (filling_) {
        return;
    }
    TDateTexts texts{Edit(date.Y)->text(), Edit(date.M)->text(), Edit(date.D)->text()};
    DateFocus focus = DateFocus::Stay;
    if (date.Era.isEmpty()) {
        if (!Check(QStringLiteral("cbSyusyoku"))->isChecked() &&
            !Check(QStringLiteral("cbTaisyoku"))->isChecked()) {
            return;
        }
        const int firstYear = CalendarYearOf(state_.SessionInfo.EraName, 1);
        focus = LeaveJoinDatePart(texts, firstYear, part);
    } else {
        focus = LeaveEraDatePart(texts, List(date.Era)->currentIndex(), part);
    }
    Edit(date.Y)->setText(texts.Y);
    Edit(date.M)->setText(texts.M);
    Edit(date.D)->setText(texts.D);
    if (!moveFocus) {
        return;
    }
    const QString target = focus == DateFocus::Era     ? date.Era
                           : focus == DateFocus::Year  ? date.Y
                           : focus == DateFocus::Month ? date.M
                                                       : QString();
    if (!target.isEmpty()) {
        Control(target)->setFocus();
    }
}

void TEntryWindow::JoinLeaveClicked(QCheckBox* clicked) {
    QCheckBox* other =
        Check(clicked->objectName() == QLatin1String("cbSyusyoku") ? QStringLiteral("cbTaisyoku")
                                                                   : QStringLiteral("cbSyusyoku"));
    if (clicked->isChecked()) {
        other->setChecked(false);
    }
    const bool either = clicked->isChecked() || other->isChecked();
    for (const char* part : {"edSyuTaiY", "edSyuTaiM", "edSyuTaiD"}) {
        QLineEdit* e = Edit(QLatin1String(part));
        e->setEnabled(either);
        if (!either) {
            e->clear();
        }
    }
    if (either) {
        Edit(QStringLiteral("edSyuTaiY"))
            ->setText(Format(QStringLiteral("%2d"), {state_.SessionInfo.EraYear}));
    }
}

void TEntryWindow::ExcludeOthers(QCheckBox* clicked, std::initializer_list<const char*> group) {
    if (!clicked->isChecked()) {
        return;
    }
    for (const char* name : group) {
        if (Check(QLatin1String(name)) != clicked) {
            Check(QLatin1String(name))->setChecked(false);
        }
    }
}

void TEntryWindow::LookupPostalAddress() {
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
    for (auto [from, to] :
         {std::pair{"edFuyoKazu3", "edFuyoKazu4"}, std::pair{"edSyouKazu1", "edSyouKazu2"}}) {
        if (!Edit(QLatin1String(from))->text().isEmpty() && Edit(QLatin1String(to))->text().isEmpty()) {
            Edit(QLatin1String(to))->setText(Edit(QLatin1String(from))->text());
        }
    }
    for (const TEntryDate& date : dates_) {
        for (DatePart part : {DatePart::Year, DatePart::Month, DatePart::Day}) {
            DateLeft(date, part, false);
        }
    }
    if (auto* num = qobject_cast<TNumEdit*>(focusWidget())) {
        num->Normalize();
    }
    if (!FormToRecord(MemberNo)) {
        return;
    }
    try {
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

bool TEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (IsPlainEnter(key)) {
        if (qobject_cast<QPushButton*>(widget)) {
            return false;
        }
        const bool postal = widget->objectName() == QLatin1String("edYubinNo");
        focusNextChild();
        if (postal) {
            LookupPostalAddress();
        }
        return true;
    }
    if (key->modifiers() & Qt::ControlModifier) {
        if (key->key() == Qt::Key_Delete) {
            if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !edit->isReadOnly()) {
                edit->clear();
                return true;
            }
        }
        return false;
    }
    if (qobject_cast<QComboBox*>(widget)) {
        // A typed character other than a digit has no item to pick: it beeps.
        const QString typed = key->text();
        if (typed.size() == 1 && typed[0].isPrint() && !typed[0].isDigit()) {
            MessageBeep();
            return true;
        }
        return false;
    }
    if (key->key() == Qt::Key_Down) {
        focusNextChild();
        return true;
    }
    if (key->key() == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    return false;
}

} // namespace withholding
