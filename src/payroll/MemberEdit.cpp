/*
 * Edits one employee's record in a dialog. The constructor builds the fields and ties each amount
 * field to a TMemberRecord member through amounts_. LoadMemberToForm fills the fields from the
 * member table, or from the new-member record when MemberNo is negative, and WriteFormFields reads
 * them back. OK checks the name and individual number, then stores the record. Browsing to another
 * member is allowed only while the form equals LoadedMember byte for byte. A focus hook tracks the
 * last input and the calculator's target, and an event filter adds page, Enter and delete keys to
 * every input.
 */
#include "payroll/MemberEdit.h"
#include "platform/EnterKey.h"

#include "common/Calc.h"
#include "common/Notice.h"
#include "formats/MemberTexts.h"
#include "payroll/KenhoHyo.h"
#include "payroll/MemberPremiums.h"
#include "payroll/MemberRegister.h"
#include "platform/CheckedMath.h"
#include "platform/Convert.h"
#include "platform/EditText.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/NumericText.h"
#include "platform/TextTrim.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Name of the widget property under which each number field keeps its own digit limit, which
// setMaxLength may widen.
const char* const kBaseMaxLength = "BaseMaxLength";

// Exactly twelve ASCII digits; full-width digits or separators fail.
bool IsTwelveDigits(const QString& text) {
    return text.size() == 12 &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int BaseMaxLength(const TNumEdit* edit) {
    return edit->property(kBaseMaxLength).toInt();
}

// An out-of-range stored value gives -1, which leaves the drop-down with no current item, so
// ItemValue later keeps the stored value.
template <std::size_t N>
int IndexOrNone(const std::array<QString, N>&, int index) {
    return index >= 0 && index < static_cast<int>(N) ? index : -1;
}

// A drop-down's value, or the stored one when the stored value is none of its items.
int32_t ItemValue(const QComboBox* combo, int offset, int32_t stored) {
    // The offset maps item positions to stored numbers: offset 1 makes the first pay form item 1.
    return combo->currentIndex() < 0 ? stored : combo->currentIndex() + offset;
}

QString WageLabel(int payFormIndex) {
    // Items 1 and 2 get their own labels; every other index, -1 included, gets the base pay label.
    switch (payFormIndex) {
    case 1:
        return QStringLiteral("日給");
    case 2:
        return QStringLiteral("時給");
    default:
        return QStringLiteral("基本給");
    }
}

} // namespace

TfmMembEdit::TfmMembEdit(TPayrollState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("社員情報の編集"));
    auto* main = new QVBoxLayout(this);

    // Personal data.
    auto* person = new QGroupBox(this);
    auto* personGrid = new QGridLayout(person);
    edSimei = new QLineEdit(person);
    edBusyo = new QLineEdit(person);
    cbKubun = new QComboBox(person);
    cbSyugyo = new QComboBox(person);
    cbKeitai = new QComboBox(person);
    // Both text fields are trimmed to their byte limit after each edit.
    for (QLineEdit* text : {edSimei, edBusyo}) {
        // Counted in code page 932 bytes; Qt's count of characters is never tighter.
        text->setMaxLength(16);
        connect(text, &QLineEdit::textEdited, this, [text] { TrimEditToMaxLength(*text); });
    }
    edSimei->setObjectName(QStringLiteral("edSimei"));
    edBusyo->setObjectName(QStringLiteral("edBusyo"));
    cbKubun->setObjectName(QStringLiteral("cbKubun"));
    // Editable with NoInsert, so a typed class stays free text without adding a list item.
    cbKubun->setEditable(true);
    cbKubun->setInsertPolicy(QComboBox::NoInsert);
    for (const QString& item : kMemberKubunItems) {
        cbKubun->addItem(item);
    }
    cbKubun->lineEdit()->setMaxLength(10);
    connect(cbKubun->lineEdit(), &QLineEdit::textEdited, this, &TfmMembEdit::KubunEdited);
    for (const QString& item : kMemberStatusItems) {
        cbSyugyo->addItem(item);
    }
    for (const QString& item : kPayFormItems) {
        cbKeitai->addItem(item);
    }
    // Digits are left-aligned and can be masked by cbHide.
    edMyNo = new TNumEdit(20, 12, person);
    edMyNo->setObjectName(QStringLiteral("edMyNo"));
    // Twelve digits kept as typed: leaving the field does not reformat them.
    edMyNo->SetNormalizeOnLeave(false);
    edMyNo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edMyNo->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    cbHide = new QCheckBox(QStringLiteral("隠す"), person);
    auto* zeigaku = new QGroupBox(QStringLiteral("税額表"), person);
    auto* zeigakuBox = new QHBoxLayout(zeigaku);
    rbZeigaku0 = new QRadioButton(QStringLiteral("甲欄"), zeigaku);
    rbZeigaku1 = new QRadioButton(QStringLiteral("乙欄"), zeigaku);
    zeigakuBox->addWidget(rbZeigaku0);
    zeigakuBox->addWidget(rbZeigaku1);
    cbGenkin = new QCheckBox(QStringLiteral("現金支給"), person);
    // Every MakeNumber field is added to numbers_, which the input list and calculator rely on.
    edFuyou = MakeNumber(20, 2, "edFuyou");
    edSinzoku = MakeNumber(20, 2, "edSinzoku");

    personGrid->addWidget(new QLabel(QStringLiteral("氏　名"), person), 0, 0);
    personGrid->addWidget(edSimei, 0, 1);
    personGrid->addWidget(new QLabel(QStringLiteral("部　署"), person), 0, 2);
    personGrid->addWidget(edBusyo, 0, 3);
    personGrid->addWidget(new QLabel(QStringLiteral("社員区分"), person), 1, 0);
    personGrid->addWidget(cbKubun, 1, 1);
    personGrid->addWidget(new QLabel(QStringLiteral("就業形態"), person), 1, 2);
    personGrid->addWidget(cbSyugyo, 1, 3);
    personGrid->addWidget(new QLabel(QStringLiteral("支給形態"), person), 2, 0);
    personGrid->addWidget(cbKeitai, 2, 1);
    personGrid->addWidget(new QLabel(QStringLiteral("マイナンバー"), person), 2, 2);
    auto* myNoBox = new QHBoxLayout;
    myNoBox->addWidget(edMyNo);
    myNoBox->addWidget(cbHide);
    personGrid->addLayout(myNoBox, 2, 3);
    personGrid->addWidget(zeigaku, 3, 0, 1, 2);
    personGrid->addWidget(cbGenkin, 3, 2);
    personGrid->addWidget(new QLabel(QStringLiteral("扶養人数"), person), 4, 0);
    personGrid->addWidget(edFuyou, 4, 1);
    personGrid->addWidget(new QLabel(QStringLiteral("扶養親族等の数"), person), 4, 2);
    personGrid->addWidget(edSinzoku, 4, 3);
    main->addWidget(person);

    auto* columns = new QHBoxLayout;
    main->addLayout(columns);

    // Wages and allowances.
    auto* wages = new QGroupBox(QStringLiteral("賃金・手当"), this);
    auto* wageGrid = new QGridLayout(wages);
    int row = 0;
    // Rows share the counter captured by reference, so it is reset to 0 before each group.
    const auto addRow = [&row](QGridLayout* grid, QWidget* label, QWidget* field) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    lbChingin1 = new QLabel(QStringLiteral("基本給"), wages);
    edChingin1 = MakeNumber(90, 7, "edChingin1");
    edChingin2 = MakeNumber(90, 7, "edChingin2");
    edChingin3 = MakeNumber(90, 7, "edChingin3");
    edChingin4 = MakeNumber(90, 7, "edChingin4");
    edChingin5 = MakeNumber(90, 7, "edChingin5");
    edYakuin = MakeNumber(90, 7, "edYakuin");
    edFamily = MakeNumber(90, 7, "edFamily");
    edKoutuhi0 = MakeNumber(90, 7, "edKoutuhi0");
    edKoutuhi1 = MakeNumber(90, 7, "edKoutuhi1");
    addRow(wageGrid, lbChingin1, edChingin1);
    addRow(wageGrid, new QLabel(QStringLiteral("残業手当(普通)"), wages), edChingin2);
    addRow(wageGrid, new QLabel(QStringLiteral("残業手当(深夜)"), wages), edChingin3);
    addRow(wageGrid, new QLabel(QStringLiteral("休日残業(普通)"), wages), edChingin4);
    addRow(wageGrid, new QLabel(QStringLiteral("休日残業(深夜)"), wages), edChingin5);
    addRow(wageGrid, new QLabel(QStringLiteral("役職手当"), wages), edYakuin);
    addRow(wageGrid, new QLabel(QStringLiteral("家族手当"), wages), edFamily);
    addRow(wageGrid, new QLabel(QStringLiteral("交通費(非課税)"), wages), edKoutuhi0);
    addRow(wageGrid, new QLabel(QStringLiteral("交通費(課税)"), wages), edKoutuhi1);
    cbSikUnit = new QComboBox(wages);
    for (const QString& item : kCommutingUnitItems) {
        cbSikUnit->addItem(item);
    }
    // The commuting pay unit passes through the editor unchanged.
    cbSikUnit->hide();
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        lbFixTeate[i] = new QLabel(wages);
        // Gives the object names edTeate1 to edTeate3 from the loop counter.
        edTeate[i] = MakeNumber(70, 6, QStringLiteral("edTeate%1").arg(k + 1).toLatin1().constData());
        addRow(wageGrid, lbFixTeate[i], edTeate[i]);
    }
    columns->addWidget(wages);

    // Deductions.
    auto* deductions = new QGroupBox(QStringLiteral("控除・減額"), this);
    auto* deductionGrid = new QGridLayout(deductions);
    row = 0;
    edJuumin6 = MakeNumber(70, 6, "edJuumin6");
    edJuumin = MakeNumber(70, 6, "edJuumin");
    addRow(deductionGrid, new QLabel(QStringLiteral("住民税(6月)"), deductions), edJuumin6);
    addRow(deductionGrid, new QLabel(QStringLiteral("住民税(以外)"), deductions), edJuumin);
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        lbFixKoujo[i] = new QLabel(deductions);
        edKoujo[i] = MakeNumber(70, 6, QStringLiteral("edKoujo%1").arg(k + 1).toLatin1().constData());
        addRow(deductionGrid, lbFixKoujo[i], edKoujo[i]);
    }
    lbYukyu = new QLabel(QStringLiteral("有休時支給額"), deductions);
    edYukyu = MakeNumber(70, 6, "edYukyu");
    edKekkin = MakeNumber(70, 6, "edKekkin");
    edChisou = MakeNumber(70, 6, "edChisou");
    addRow(deductionGrid, lbYukyu, edYukyu);
    addRow(deductionGrid, new QLabel(QStringLiteral("欠勤控除額"), deductions), edKekkin);
    addRow(deductionGrid, new QLabel(QStringLiteral("遅早控除額"), deductions), edChisou);
    columns->addWidget(deductions);

    // Insurance.
    auto* insurance = new QGroupBox(QStringLiteral("社会保険"), this);
    auto* insuranceGrid = new QGridLayout(insurance);
    row = 0;
    cbKoyou = new QCheckBox(QStringLiteral("雇用保険対象者"), insurance);
    insuranceGrid->addWidget(cbKoyou, row++, 0, 1, 2);
    cbKenkou = new QCheckBox(QStringLiteral("健康保険対象者"), insurance);
    edKenhoRyo = MakeNumber(70, 6, "edKenhoRyo");
    addRow(insuranceGrid, cbKenkou, edKenhoRyo);
    cbKaigo = new QCheckBox(QStringLiteral("介護保険料を徴収"), insurance);
    edKaigoRyo = MakeNumber(70, 6, "edKaigoRyo");
    addRow(insuranceGrid, cbKaigo, edKaigoRyo);
    cbNenHoken = new QCheckBox(QStringLiteral("厚生年金対象者"), insurance);
    edKoseiRyo = MakeNumber(70, 6, "edKoseiRyo");
    addRow(insuranceGrid, cbNenHoken, edKoseiRyo);
    cbNenKikin = new QCheckBox(QStringLiteral("厚生年金基金加入"), insurance);
    edKakekin = MakeNumber(70, 6, "edKakekin");
    addRow(insuranceGrid, cbNenKikin, edKakekin);
    // The stretch below the last row keeps the insurance rows at the top of their box.
    insuranceGrid->setRowStretch(row, 1);
    columns->addWidget(insurance);

    // Buttons. The speed buttons never take the focus: it stays in the field they act for.
    auto* buttons = new QHBoxLayout;
    sbBackData = new QPushButton(QStringLiteral("前のデータ"), this);
    sbNextData = new QPushButton(QStringLiteral("次のデータ"), this);
    sbNewBase = new QPushButton(QStringLiteral("基本に設定"), this);
    sbAutoSet = new QPushButton(QStringLiteral("等級表"), this);
    sbCalculator = new QPushButton(QStringLiteral("電卓"), this);
    bbOk = new QPushButton(QStringLiteral("Ｏ Ｋ"), this);
    bbCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    // Without focus these buttons leave LastInputControl and CalcTarget on the field being edited.
    for (QPushButton* b : {sbBackData, sbNextData, sbNewBase, sbAutoSet, sbCalculator}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    // No button is a default, so Enter never presses OK; the key handlers move focus with it
    // instead.
    for (QPushButton* b : {sbBackData, sbNextData, sbNewBase, sbAutoSet, sbCalculator, bbOk, bbCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);
    main->addLayout(buttons);

    // Loading and writing both iterate this table, so an amount field is read and stored only
    // through its entry here.
    amounts_ = {
        {edChingin1, &TMemberRecord::Chingin1}, {edChingin2, &TMemberRecord::Chingin2},
        {edChingin3, &TMemberRecord::Chingin3}, {edChingin4, &TMemberRecord::Chingin4},
        {edChingin5, &TMemberRecord::Chingin5}, {edYakuin, &TMemberRecord::Yakuin},
        {edFamily, &TMemberRecord::Family},     {edKoutuhi0, &TMemberRecord::Koutuhi0},
        {edKoutuhi1, &TMemberRecord::Koutuhi1}, {edTeate[0], &TMemberRecord::Teate1},
        {edTeate[1], &TMemberRecord::Teate2},   {edTeate[2], &TMemberRecord::Teate3},
        {edJuumin6, &TMemberRecord::Juumin6},   {edJuumin, &TMemberRecord::Juumin},
        {edKoujo[0], &TMemberRecord::Koujo1},   {edKoujo[1], &TMemberRecord::Koujo2},
        {edKoujo[2], &TMemberRecord::Koujo3},   {edYukyu, &TMemberRecord::Yukyu},
        {edKekkin, &TMemberRecord::Kekkin},     {edChisou, &TMemberRecord::Chisou},
        {edKenhoRyo, &TMemberRecord::KenhoRyo}, {edKaigoRyo, &TMemberRecord::KaigoRyo},
        {edKoseiRyo, &TMemberRecord::KoseiRyo}, {edKakekin, &TMemberRecord::Kakekin},
    };

    // All MakeNumber calls have run by now, so numbers_ is complete when it is appended.
    inputs_ = {edSimei,    edBusyo,  cbKubun, cbSyugyo, cbKeitai, edMyNo,     cbHide,     rbZeigaku0,
               rbZeigaku1, cbGenkin, cbKoyou, cbKenkou, cbKaigo,  cbNenHoken, cbNenKikin, cbSikUnit};
    for (TNumEdit* number : numbers_) {
        inputs_.append(number);
    }
    // Each input's key presses pass through eventFilter first.
    for (QWidget* input : inputs_) {
        input->installEventFilter(this);
    }
    // With the input method off, typed characters on these drop-downs arrive as plain key presses
    // for the digit-only rule in eventFilter.
    for (QComboBox* list : {cbSyugyo, cbKeitai, cbSikUnit}) {
        list->setAttribute(Qt::WA_InputMethodEnabled, false);
    }

    connect(cbHide, &QCheckBox::toggled, this,
            [this](bool on) { edMyNo->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); });
    connect(cbKeitai, &QComboBox::currentIndexChanged, this, &TfmMembEdit::ApplyPayForm);
    for (QCheckBox* box : {cbKenkou, cbKaigo, cbNenHoken, cbNenKikin}) {
        connect(box, &QCheckBox::toggled, this, &TfmMembEdit::ApplyInsuranceChecks);
    }
    connect(edFuyou, &QLineEdit::textChanged, this, &TfmMembEdit::FuyouChanged);
    connect(sbBackData, &QPushButton::clicked, this, [this] { BrowseClick(-1); });
    connect(sbNextData, &QPushButton::clicked, this, [this] { BrowseClick(1); });
    connect(sbNewBase, &QPushButton::clicked, this, &TfmMembEdit::sbNewBaseClick);
    connect(sbAutoSet, &QPushButton::clicked, this, &TfmMembEdit::sbAutoSetClick);
    connect(sbCalculator, &QPushButton::clicked, this, &TfmMembEdit::sbCalculatorClick);
    connect(bbOk, &QPushButton::clicked, this, &TfmMembEdit::bbOkClick);
    connect(bbCancel, &QPushButton::clicked, this, &TfmMembEdit::reject);
    // Connected application-wide; FocusChanged ignores widgets in other windows.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

TNumEdit* TfmMembEdit::MakeNumber(int tag, int maxLength, const char* name) {
    auto* edit = new TNumEdit(tag, maxLength, this);
    edit->setObjectName(QString::fromLatin1(name));
    // Stores the digit limit before any formatting can widen maxLength.
    edit->setProperty(kBaseMaxLength, maxLength);
    // A shown amount with separators is longer than the digits it allows; Qt would cut it, so the
    // limit makes room for it and returns to the digits once the text is typed over.
    edit->SetFormatter([edit](const QString& normalized) {
        const QString shown = edit->DefaultFormat(normalized);
        edit->setMaxLength(std::max(BaseMaxLength(edit), static_cast<int>(shown.size())));
        return shown;
    });
    connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        // Once the text drops below three characters, as after clearing, the limit returns to the
        // stored digit count.
        if (text.size() < 3 && edit->maxLength() != BaseMaxLength(edit)) {
            edit->setMaxLength(BaseMaxLength(edit));
        }
    });
    numbers_.append(edit);
    return edit;
}

void TfmMembEdit::ShowNumber(TNumEdit* edit, const QString& text) {
    // The limit is widened before setText, so Qt does not cut the shown text.
    edit->setMaxLength(std::max(BaseMaxLength(edit), static_cast<int>(text.size())));
    edit->setText(text);
}

int TfmMembEdit::ShowModal() {
    // Maps QDialog's result onto the program's mrOk and mrCancel.
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

TfmKenhoHyo* TfmMembEdit::Picker() {
    // The grade picker is created on first use, once per editor, with the editor as parent.
    if (!fmKenhoHyo) {
        fmKenhoHyo = new TfmKenhoHyo(state_.Tables.GradeTable, this);
    }
    return fmKenhoHyo;
}

int& TfmMembEdit::SelToKyu() {
    // Returns a reference into the picker, so reading or assigning it creates the picker if
    // needed.
    return Picker()->SelToKyu;
}

bool TfmMembEdit::IsInput(QWidget* w) const {
    return inputs_.contains(w);
}

// ---- showing ----

void TfmMembEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show, such as one from the window system, skips FormShow so the fields being
    // edited are not reloaded.
    if (event->spontaneous()) {
        return;
    }
    FormShow();
    activation_.Shown(this, [this] { FormActivate(); });
}

void TfmMembEdit::FormShow() {
    const TOptionRecord& options = state_.TOptionRecord;
    const std::array<QString, 3> teate{options.FixTeate1, options.FixTeate2, options.FixTeate3};
    const std::array<QString, 3> koujo{options.FixKoujo1, options.FixKoujo2, options.FixKoujo3};
    // Allowance and deduction labels are taken from the options each time the editor opens.
    for (std::size_t i = 0; i < 3; ++i) {
        lbFixTeate[i]->setText(teate[i]);
        lbFixKoujo[i]->setText(koujo[i]);
    }
    // A negative MemberNo means a new member, started from InitNewMember.
    if (MemberNo < 0) {
        InitNewMember(state_, EditMember);
    }
    SetBrowseButtons();
    LoadMemberToForm(MemberNo);
    // The grade picker starts at the member's stored grade.
    SelToKyu() = EditMember.Kyu;
    // The individual number is hidden whenever the editor opens; the user shows it on purpose.
    cbHide->setChecked(true);
    edMyNo->setEchoMode(QLineEdit::Password);
    // The calculator has no target until a number field takes focus.
    CalcTarget = nullptr;
    sbCalculator->setEnabled(false);
    LastInputControl = edSimei;
}

void TfmMembEdit::FormActivate() {
    // The first-run notice is shown at most once per editor instance.
    if (state_.FirstRun && !firstRunNoticeShown_) {
        firstRunNoticeShown_ = true;
        ShowMessage(MsgKind::Information, QStringLiteral("給与･賞与計算に必要な社員情報を入力して下さい。"));
    }
}

void TfmMembEdit::SetBrowseButtons() {
    // Members are numbered from 1. Next needs the following slot to be in use, and a new member
    // (negative MemberNo) enables neither button.
    sbBackData->setEnabled(MemberNo > 1);
    sbNextData->setEnabled(MemberNo >= 1 && MemberNo < kMaxMembers &&
                           IsSlotUsed(state_.MemberTable[MemberNo + 1]));
}

// ---- record and form ----

void TfmMembEdit::LoadMemberToForm(int n) {
    // For n of 0 or less, EditMember keeps what FormShow or the caller put there.
    if (n > 0) {
        EditMember = state_.MemberTable[n];
    }
    TMemberRecord& m = EditMember;
    // For a known class index from 1 up, the stored text is replaced by that item's text.
    if (m.Kubun > 0 && m.Kubun < static_cast<int32_t>(kMemberKubunItems.size())) {
        m.KubunText.Assign(Sjis(kMemberKubunItems[static_cast<std::size_t>(m.Kubun)]));
    }

    // loading_ keeps FuyouChanged from raising edSinzoku while edFuyou is being filled.
    loading_ = true;
    edSimei->setText(TrimBlanks(m.Simei.ToUnicode()));
    edBusyo->setText(TrimBlanks(m.Busyo.ToUnicode()));
    cbKubun->setCurrentIndex(IndexOrNone(kMemberKubunItems, m.Kubun));
    cbKubun->setEditText(m.KubunText.ToUnicode());
    cbSyugyo->setCurrentIndex(IndexOrNone(kMemberStatusItems, m.Syugyo));
    // Keitai and SikUnit are stored from 1, so 1 selects item 0.
    cbKeitai->setCurrentIndex(IndexOrNone(kPayFormItems, m.Keitai - 1));
    cbSikUnit->setCurrentIndex(IndexOrNone(kCommutingUnitItems, m.SikUnit - 1));
    edMyNo->setText(MyNumberText(m.MyNo));
    (m.Zeigaku == 1 ? rbZeigaku1 : rbZeigaku0)->setChecked(true);
    cbGenkin->setChecked(m.Genkin != 0);
    ShowNumber(edFuyou, Format(u"%2d", {m.Fuyou}));
    ShowNumber(edSinzoku, Format(u"%2d", {m.Sinzoku}));
    for (const auto& [edit, field] : amounts_) {
        ShowNumber(edit, FormatAmount(WidthOfTag(edit->Tag()), m.*field));
    }
    cbKoyou->setChecked(m.Koyou != 0);
    cbKenkou->setChecked(m.Kenkou != 0);
    cbKaigo->setChecked(m.Kaigo != 0);
    cbNenHoken->setChecked(m.NenHoken != 0);
    cbNenKikin->setChecked(m.NenKikin != 0);
    // Called directly because setCurrentIndex and setChecked signal only on a change, and the
    // enabled states must follow the new record anyway.
    ApplyPayForm();
    ApplyInsuranceChecks();
    loading_ = false;

    // What the form holds now, not the stored bytes, is the base for telling changes: bytes the form
    // does not show (behind a text's length, reserved areas, blanks around the name) are no change the
    // user made.
    LoadedMember = EditMember;
    // The baseline is passed through the form and has its reserved bytes zeroed like a saved
    // record, so the byte comparison in BrowseClick sees only user edits.
    WriteFormFields(LoadedMember);
    ZeroMemberReserved(LoadedMember);
    edSimei->setFocus();
}

void TfmMembEdit::WriteFormFields(TMemberRecord& m) const {
    m.Simei.Assign(TrimBlanks(edSimei->text()));
    m.Busyo.Assign(TrimBlanks(edBusyo->text()));
    const QString kubunText = cbKubun->currentText();
    // A typed text that is one of the items counts as that item.
    m.Kubun = cbKubun->findText(kubunText);
    m.KubunText.Assign(kubunText);
    m.Syugyo = static_cast<uint8_t>(ItemValue(cbSyugyo, 0, m.Syugyo));
    m.Keitai = ItemValue(cbKeitai, 1, m.Keitai);
    m.SikUnit = ItemValue(cbSikUnit, 1, m.SikUnit);
    // Empty means no number (0). A ConvertError raised while reading a field is caught in
    // SaveFormToMember.
    m.MyNo = edMyNo->text().isEmpty() ? 0 : StrToMyNumber(edMyNo->text());
    m.Zeigaku = rbZeigaku1->isChecked() ? 1 : 0;
    m.Genkin = cbGenkin->isChecked() ? 1 : 0;
    m.Fuyou = ParseInteger(edFuyou->text());
    m.Sinzoku = ParseInteger(edSinzoku->text());
    for (const auto& [edit, field] : amounts_) {
        m.*field = StrToAmount(edit->text());
    }
    m.Koyou = cbKoyou->isChecked() ? 1 : 0;
    m.Kenkou = cbKenkou->isChecked() ? 1 : 0;
    m.Kaigo = cbKaigo->isChecked() ? 1 : 0;
    m.NenHoken = cbNenHoken->isChecked() ? 1 : 0;
    m.NenKikin = cbNenKikin->isChecked() ? 1 : 0;
}

bool TfmMembEdit::SaveFormToMember(TMemberRecord& record) {
    // Works on a copy, so a failed conversion leaves record untouched.
    TMemberRecord written = record;
    ApplyNewMemberStamp(state_, written);
    try {
        WriteFormFields(written);
    } catch (const ConvertError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        return false;
    }
    // The grade is the picker's current choice, not a form field.
    written.Kyu = static_cast<uint16_t>(SelToKyu());
    // Reserved bytes are zeroed so saved records compare byte for byte with LoadedMember.
    ZeroMemberReserved(written);
    record = written;
    return true;
}

// ---- commands ----

void TfmMembEdit::bbOkClick() {
    // A name of blanks only counts as none.
    if (TrimBlanks(edSimei->text()).isEmpty()) {
        ShowMessage(MsgKind::Error, QStringLiteral("氏名を入力して下さい。"));
        edSimei->setFocus();
        return;
    }
    // Twelve digits or nothing; a pasted text may hold other characters.
    if (!edMyNo->text().isEmpty() && !IsTwelveDigits(edMyNo->text())) {
        ShowMessage(MsgKind::Error, QStringLiteral("マイナンバーの入力に誤りがあります。"));
        edMyNo->setFocus();
        return;
    }
    // Cuts both texts to their byte limits before they are written into the record.
    edSimei->setText(CutToMaxLength(*edSimei));
    edBusyo->setText(CutToMaxLength(*edBusyo));
    if (!SaveFormToMember(EditMember)) {
        return;
    }
    // StoreMember receives MemberNo as it is, negative for a new member.
    StoreMember(state_, EditMember, MemberNo);
    done(QDialog::Accepted);
}

void TfmMembEdit::BrowseClick(int step) {
    // The form is written into EditMember first, so the comparison below sees every field the user
    // changed.
    if (!SaveFormToMember(EditMember)) {
        return;
    }
    // Any changed byte, a changed grade included, blocks the move until the user saves or cancels.
    if (std::memcmp(&EditMember, &LoadedMember, sizeof EditMember) != 0) {
        ShowMessage(MsgKind::Warning, QStringLiteral("データ内容に変更がある場合は出来ません。"));
        return;
    }
    // The enabled browse buttons, checked also by the page keys, keep the step inside the used
    // slots.
    MemberNo += step;
    SetBrowseButtons();
    LoadMemberToForm(MemberNo);
    SelToKyu() = EditMember.Kyu;
}

void TfmMembEdit::sbNewBaseClick() {
    // Yes stores the form as the template, No removes the template after a second confirmation,
    // and Cancel does nothing.
    const int answer = ShowMessage(MsgKind::Confirmation,
                                   QStringLiteral("現在の入力内容を新規作成時の基本に設定します。\n"
                                                  "( ｢いいえ｣を選択すると基本設定を解除します)"),
                                   mbYesNoCancel);
    if (answer == mrYes) {
        // The template is built from a zeroed record, not from EditMember, so it holds only what
        // the form writes.
        TMemberRecord record{};
        if (SaveFormToMember(record) && SaveTemplate(state_, record)) {
            ShowNotice(this, QStringLiteral("新規作成時の基本にしました。"));
        }
    } else if (answer == mrNo) {
        if (ShowMessage(MsgKind::Confirmation, QStringLiteral("新規作成時の基本設定を解除します。"),
                        mbYesNo) == mrYes &&
            ClearTemplate(state_)) {
            // While a new member is being entered, the form is reloaded from the default that
            // InitNewMember now gives.
            if (MemberNo < 0) {
                InitNewMember(state_, EditMember);
                LoadMemberToForm(MemberNo);
                SelToKyu() = EditMember.Kyu;
            }
            ShowNotice(this, QStringLiteral("基本に設定を解除しました。"));
        }
    }
    // Focus goes back to the last input after the message boxes.
    if (LastInputControl) {
        LastInputControl->setFocus();
    }
}

void TfmMembEdit::sbAutoSetClick() {
    if (LastInputControl) {
        LastInputControl->setFocus();
    }
    // The confirmation appears only on the first use per editor instance.
    if (AskBeforeGradeSet) {
        if (ShowMessage(MsgKind::Confirmation,
                        QStringLiteral("健康保険等級表から健康･介護･厚生年金保険料と\n"
                                       "厚生年金基金の掛け金をセットします。"),
                        mbYesNo) != mrYes) {
            return;
        }
        AskBeforeGradeSet = false;
    }
    TfmKenhoHyo* picker = Picker();
    picker->BaseForm = this;
    if (picker->ShowModal() != mrOk) {
        return;
    }
    try {
        // No premiums for the grade means the fields are left as they are.
        const std::optional<TGradePremiums> premiums =
            PremiumsOfGrade(state_.Tables.GradeTable, state_.PeriodHeader, picker->SelToKyu);
        if (!premiums) {
            return;
        }
        ShowNumber(edKenhoRyo, FormatAmount(7, premiums->KenhoRyo));
        ShowNumber(edKaigoRyo, FormatAmount(7, premiums->KaigoRyo));
        ShowNumber(edKoseiRyo, FormatAmount(7, premiums->KoseiRyo));
        ShowNumber(edKakekin, FormatAmount(7, premiums->Kakekin));
    } catch (const OverflowError&) {
        ShowMessage(MsgKind::Error, OverflowError::Message());
    }
}

void TfmMembEdit::sbCalculatorClick() {
    // A QPointer, so a target destroyed while the calculator is open is not used.
    QPointer<TNumEdit> target = CalcTarget;
    if (!target) {
        return;
    }
    {
        TfmCalc calc(this);
        if (calc.ShowModal() == mrOk && target) {
            // The calculator's value is cut toward zero before it is formatted for the field's
            // width.
            ShowNumber(target, FormatAmount(WidthOfTag(target->Tag()), std::trunc(calc.CalcValue)));
        }
    }
    if (target) {
        target->setFocus();
    }
}

// ---- input rules ----

void TfmMembEdit::ApplyPayForm() {
    const int index = cbKeitai->currentIndex();
    lbChingin1->setText(WageLabel(index));
    // The paid leave pay applies only to daily and hourly pay forms (items 1 and 2).
    const bool perDayOrHour = index == 1 || index == 2;
    lbYukyu->setEnabled(perDayOrHour);
    edYukyu->setEnabled(perDayOrHour);
}

void TfmMembEdit::ApplyInsuranceChecks() {
    const bool health = cbKenkou->isChecked();
    edKenhoRyo->setEnabled(health);
    // Care insurance needs health insurance, so clearing health also clears care.
    if (!health) {
        cbKaigo->setChecked(false);
    }
    cbKaigo->setEnabled(health);
    edKaigoRyo->setEnabled(health && cbKaigo->isChecked());
    edKoseiRyo->setEnabled(cbNenHoken->isChecked());
    edKakekin->setEnabled(cbNenKikin->isChecked());
}

void TfmMembEdit::FuyouChanged() {
    if (loading_) {
        return;
    }
    try {
        // Dependants for tax are raised to the number of dependants when fewer, never lowered: 3
        // and 1 make the second field 3.
        if (ParseInteger(edSinzoku->text()) < ParseInteger(edFuyou->text())) {
            ShowNumber(edSinzoku, edFuyou->text());
        }
    } catch (const ConvertError&) {
        // Half-typed text: the fields are checked when they are left.
    }
}

void TfmMembEdit::KubunEdited() {
    QLineEdit* edit = cbKubun->lineEdit();
    TrimEditToMaxLength(*edit);
    // At the byte limit, counted in code page 932, the cursor moves to the end of the text.
    if (static_cast<int>(Cp932Length(edit->text())) >= EditMaxLength(*edit)) {
        edit->end(false);
    }
}

void TfmMembEdit::FocusChanged(QWidget* now) {
    // Focus moving into another window, such as a message box, changes nothing here.
    if (!now || now->window() != this) {
        return;
    }
    // OK and Cancel count as the last input, so focus returns to them after a speed button.
    const bool okCancel = now == bbOk || now == bbCancel;
    if (IsInput(now) || okCancel) {
        LastInputControl = now;
    }
    auto* number = qobject_cast<TNumEdit*>(now);
    if (number && numbers_.contains(number)) {
        CalcTarget = number;
        sbCalculator->setEnabled(true);
    } else if (IsInput(now) || okCancel) {
        sbCalculator->setEnabled(false);
    }
}

void TfmMembEdit::keyPressEvent(QKeyEvent* event) {
    // A plain Enter moves to the next field instead of closing the dialog.
    if (IsPlainEnter(event)) {
        focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfmMembEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return QDialog::eventFilter(watched, event);
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    // The page keys are checked before the number-field return, so they browse from every input.
    // PageDown goes to the previous member, PageUp to the next.
    if (key->key() == Qt::Key_PageDown && sbBackData->isEnabled()) {
        BrowseClick(-1);
        return true;
    }
    if (key->key() == Qt::Key_PageUp && sbNextData->isEnabled()) {
        BrowseClick(1);
        return true;
    }
    if (qobject_cast<TNumEdit*>(watched)) {
        return false; // the numeric field filters its own keys
    }
    if (IsPlainEnter(key)) {
        focusNextChild();
        return true;
    }
    // Backspace is refused in the class field with a notice.
    if (watched == cbKubun && key->key() == Qt::Key_Backspace) {
        ShowMessage(MsgKind::Information, QStringLiteral("この項目ではBackSpaceキーは使用できません。\n"
                                                         "Deleteキーで編集を行って下さい。"));
        return true;
    }
    // Ctrl+Delete clears a text field, including the class field's line edit.
    if (key->key() == Qt::Key_Delete && (mods & Qt::ControlModifier)) {
        QLineEdit* edit = watched == cbKubun ? cbKubun->lineEdit() : qobject_cast<QLineEdit*>(watched);
        if (edit) {
            edit->clear();
            return true;
        }
    }
    auto* list = qobject_cast<QComboBox*>(watched);
    // On a fixed drop-down, printable non-digit characters beep and are swallowed; digits and
    // other keys pass on.
    if (list && !list->isEditable()) {
        const QString typed = key->text();
        const bool character = typed.size() == 1 && typed[0].isPrint() &&
                               !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (character && !(typed[0] >= u'0' && typed[0] <= u'9')) {
            MessageBeep();
            return true;
        }
    }
    return false;
}
