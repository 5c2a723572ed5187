/*
 * Builds and runs the withholding program's main window: a fixed-width header above a check list
 * of the year's employees, plus menu actions that the tool buttons mirror. Construction only
 * builds the widgets and reads the window placement and options. The first non-spontaneous show
 * runs FormActivate, which asks for the password, chooses the year file and loads it. Only after a
 * successful load does FinishLoad fill the list and enable the year's commands. Each row is text
 * built by MainListRow, and its slot, key and 済み status are read back out of that text.
 */
#include "withholding/Main.h"

#include "common/InpPass.h"
#include "common/Notice.h"
#include "common/ShowLog.h"
#include "common/Version.h"
#include "formats/SystemLog.h"
#include "platform/IniFile.h"
#include "platform/IoError.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "platform/WinColor.h"
#include "platform/WindowPlace.h"
#include "withholding/Common.h"
#include "withholding/MainLogic.h"
#include "withholding/YearChoice.h"
#include "withholding/entry/DataEdit.h"
#include "withholding/entry/DataEdit2.h"
#include "withholding/print/FormIcons.h"
#include "withholding/print/Inji.h"
#include "withholding/settings/CorpInfo.h"
#include "withholding/settings/Option.h"
#include "withholding/settings/OptionLogic.h"
#include "withholding/yearend/YearLoad.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSet>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace withholding {

namespace {

const QString kWindowSection = QStringLiteral("Window");
const QString kSortHint = QStringLiteral("クリックすると並び替え");

// The header sections and their widths in characters of the list's fixed-pitch font; the first holds
// the check box too.
struct HeadSection {
    const char16_t* caption;
    int chars;
};
constexpr HeadSection kSections[] = {
    {u"No", 5}, {u"氏名", 18}, {u"部署名", 18}, {u"社員区分", 12}, {u"支給形態", 14}, {u"源泉税計算", 12},
};
// The first five sections sort the list when clicked. The sixth, 源泉税計算, has no sort key, gets no
// hint and keeps the arrow cursor.
constexpr int kSortableSections = 5;

// Rows of employees who are not in service are drawn in silver; unselected rows alternate white and
// pale blue.
class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(const TWithholdingState& state, QObject* parent)
        : QStyledItemDelegate(parent), state_(state) {}

    // Every row gets the fixed kRowHeight whatever the font would ask for, which keeps the list's
    // uniform item sizes true.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), TfmMain::kRowHeight};
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The slot is read back from the row text. A row whose text yields no slot (0) counts as
        // not active and is drawn in silver.
        const int slot = SlotOfRow(index.data().toString());
        const bool active = slot != 0 && IsActiveEmployee(state_, slot);
        const QColor silver = WinColor(12632256);
        // An inactive row's highlight is replaced by silver, so even when selected it stays set
        // apart; active rows keep the palette's highlight.
        const QColor fill = active ? option->palette.color(QPalette::Highlight) : silver;
        option->palette.setColor(QPalette::Highlight, fill);
        if (!(option->state & QStyle::State_Selected)) {
            // Background and text colour are changed only for unselected rows: odd rows get the
            // tinted brush and even rows white, while the selected row keeps the style's
            // highlighted drawing.
            option->backgroundBrush = index.row() % 2 == 1 ? WinColor(16772829) : QColor(Qt::white);
            option->palette.setColor(QPalette::Text,
                                     active ? option->palette.color(QPalette::WindowText) : silver);
        }
    }

private:
    // Held by reference, so each paint reads the live state; the delegate must not outlive the
    // state it was given.
    const TWithholdingState& state_;
};

} // namespace

// Each OnFirstUse member gets a factory lambda. state_ is initialised last, so the lambdas may
// read it only when called, which happens after construction.
TfmMain::TfmMain(TWithholdingState& state, QWidget* parent)
    : QMainWindow(parent), fmVersion([this] {
          VersionLook look;
          look.Title = QApplication::applicationName();
          look.TitleLines = {QStringLiteral("Zephalo8"), QStringLiteral("Tarnwick")};
          look.TitlePointSize = 15;
          look.ShadowOffset = {2, 1};
          look.ListsTableFiles = false;
          return new TfmVersion(state_.IniPath, {}, this, look);
      }),
      fmCorpInfo([this] { return new TfmCorpInfo(state_, this); }),
      fmOption([this] { return new TfmOption(state_, this); }),
      fmInpPass([this] { return new TfmInpPass(state_.IniPath, this, LegacyPassword::Keep); }),
      fmShowLog([this] { return new TfmShowLog(state_.DataFolder, this); }), fmInji([this] {
          auto* inji = new TfmInji(state_, this);
          // The print window works on the main list's rows; ListBox already exists when this runs,
          // because BuildList is called in the constructor.
          inji->ListBox = ListBox;
          return inji;
      }),
      fmDataEdit([this] { return Entry(new TfmDataEdit(state_, this)); }),
      fmDataEdit2([this] { return Entry(new TfmDataEdit2(state_, this)); }), state_(state) {
    setObjectName(QStringLiteral("fmMain"));
    // The order matters: the tool buttons mirror actions that BuildMenu creates, and FormCreate
    // sizes a window whose contents are already built.
    BuildMenu();
    BuildToolBar();
    BuildList();
    FormCreate();
}

TfmMain::~TfmMain() = default;

template <class Window>
Window* TfmMain::Entry(Window* entry) {
    // When the slot has no row in the list, SelectSlot leaves the current row as it is.
    entry->OnMemberShown = [this](int slot) { SelectSlot(slot); };
    return entry;
}

void TfmMain::BuildMenu() {
    const auto action = [this](const QString& caption, const char* name) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    mnSaveFile = action(QStringLiteral("データを保存(&S)..."), "mnSaveFile");
    mnSaveFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnExit = action(QStringLiteral("Tarnwickの終了(&X)"), "mnExit");
    mnDataInput = action(QStringLiteral("源泉徴収データの入力(&I)"), "mnDataInput");
    mnCorpInfo = action(QStringLiteral("会社情報の設定(&C)..."), "mnCorpInfo");
    mnOption = action(QStringLiteral("動作環境設定(&E)..."), "mnOption");
    mnTaisyoku = action(QStringLiteral("退職者を表示する(&T)"), "mnTaisyoku");
    mnTaisyoku->setCheckable(true);
    mnTaisyoku->setChecked(true);
    mnTaisyoku->setVisible(false);
    mnGensen = action(QStringLiteral("源泉徴収票(&G)..."), "mnGensen");
    mnKanpukin = action(QStringLiteral("還付金通知書(&K)..."), "mnKanpukin");
    mnPrnSiharai = action(QStringLiteral("給与支払報告書(&S)..."), "mnPrnSiharai");
    mnSelectAll = action(QStringLiteral("対象社員を選択(&A)"), "mnSelectAll");
    mnShowLog = action(QStringLiteral("システムログ表示(&L)..."), "mnShowLog");
    mnVerInfo = action(QStringLiteral("バージョン情報(&A)"), "mnVerInfo");

    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->addAction(mnSaveFile);
    file->addSeparator();
    file->addAction(mnExit);
    menuBar()->addMenu(QStringLiteral("データ入力(&I)"))->addAction(mnDataInput);
    QMenu* settings = menuBar()->addMenu(QStringLiteral("基本設定(&C)"));
    settings->addAction(mnCorpInfo);
    settings->addAction(mnOption);
    settings->addAction(mnTaisyoku);
    QMenu* print = menuBar()->addMenu(QStringLiteral("印刷(&P)"));
    print->addAction(mnGensen);
    print->addAction(mnKanpukin);
    print->addAction(mnPrnSiharai);
    print->addSeparator();
    print->addAction(mnSelectAll);
    QMenu* info = menuBar()->addMenu(QStringLiteral("情報(&I)"));
    info->addAction(mnShowLog);
    info->addAction(mnVerInfo);

    // Nothing of the year can be saved or worked on before it has been loaded; printing comes with its
    // windows.
    for (QAction* a :
         {mnSaveFile, mnDataInput, mnCorpInfo, mnGensen, mnKanpukin, mnPrnSiharai, mnSelectAll}) {
        // FinishLoad enables all of these again except mnDataInput, which UpdateButtons enables
        // only when some member has a name.
        a->setEnabled(false);
    }

    connect(mnSaveFile, &QAction::triggered, this, &TfmMain::mnSaveFileClick);
    connect(mnExit, &QAction::triggered, this, &TfmMain::close);
    connect(mnCorpInfo, &QAction::triggered, this, &TfmMain::mnCorpInfoClick);
    connect(mnOption, &QAction::triggered, this, &TfmMain::mnOptionClick);
    connect(mnSelectAll, &QAction::triggered, this, &TfmMain::mnSelectAllClick);
    connect(mnDataInput, &QAction::triggered, this, &TfmMain::btDataInputClick);
    // mnPrintClick picks the form from the tag's hundreds: 199 / 100 = 1, 299 / 100 = 2, 599 / 100
    // = 5.
    connect(mnGensen, &QAction::triggered, this, [this] { mnPrintClick(199); });
    connect(mnKanpukin, &QAction::triggered, this, [this] { mnPrintClick(299); });
    connect(mnPrnSiharai, &QAction::triggered, this, [this] { mnPrintClick(599); });
    // The log and version windows need no loaded year, so their actions are enabled from the
    // start.
    connect(mnShowLog, &QAction::triggered, this, [this] { fmShowLog->ShowModal(); });
    connect(mnVerInfo, &QAction::triggered, this, [this] { fmVersion->ShowModal(); });
}

void TfmMain::BuildToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("ツール"));
    bar->setMovable(false);
    bar->setFloatable(false);
    // Each button mirrors its action. It copies the enabled state now, follows enabled and visible
    // on every changed signal, and triggers the action when clicked, so menu and button run the
    // same handler.
    const auto button = [bar](QAction* action, const QString& hint, const char* name) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setEnabled(action->isEnabled());
        connect(action, &QAction::changed, b, [b, action] {
            b->setEnabled(action->isEnabled());
            b->setVisible(action->isVisible());
        });
        connect(b, &QToolButton::clicked, action, &QAction::trigger);
        bar->addWidget(b);
        return b;
    };
    sbWrite = button(mnSaveFile, QStringLiteral("データの保存"), "sbWrite");
    // The themed icon is set in FormActivate; until then only the button and its standard pixmap
    // are remembered.
    toolIcons_.push_back({sbWrite, QStyle::SP_DialogSaveButton});
    bar->addSeparator();
    btDataInput = button(mnDataInput, QStringLiteral("源泉徴収データの入力"), "btDataInput");
    toolIcons_.push_back({btDataInput, QStyle::SP_FileDialogDetailedView});
    bar->addSeparator();
    sbGensen = button(mnGensen, QStringLiteral("源泉徴収票の印刷"), "sbGensen");
    sbKanpukin = button(mnKanpukin, QStringLiteral("還付金通知書の印刷"), "sbKanpukin");
    sbPrnSiharai = button(mnPrnSiharai, QStringLiteral("給与支払報告書の印刷"), "sbPrnSiharai");
    // Drawn here, not looked up in a theme: each form has a picture of its own on every desktop.
    sbGensen->setIcon(FormIcon(TFormIcon::Gensen));
    sbKanpukin->setIcon(FormIcon(TFormIcon::Kanpukin));
    sbPrnSiharai->setIcon(FormIcon(TFormIcon::Siharai));
}

void TfmMain::BuildList() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // One fixed-pitch font at 16 pixels draws the rows. The header widths are counted in its '0'
    // advance, so the sections line up with the padded columns of the row text.
    QFont fixed(QStringLiteral("ＭＳ ゴシック"));
    fixed.setPixelSize(16);
    const int charWidth = QFontMetrics(fixed).horizontalAdvance(QLatin1Char('0'));

    // The header is a standalone QHeaderView over an empty model that holds only captions. It is
    // not attached to the list, so sorting works by HeadCtrlSectionClick rebuilding the list.
    auto* headings = new QStandardItemModel(0, static_cast<int>(std::size(kSections)), this);
    for (int section = 0; section < static_cast<int>(std::size(kSections)); ++section) {
        auto* item = new QStandardItem(QString::fromUtf16(kSections[section].caption));
        if (section < kSortableSections) {
            item->setToolTip(kSortHint);
        }
        headings->setHorizontalHeaderItem(section, item);
    }
    HeadCtrl = new QHeaderView(Qt::Horizontal, central);
    HeadCtrl->setObjectName(QStringLiteral("HeadCtrl"));
    HeadCtrl->setModel(headings);
    HeadCtrl->setSectionsClickable(true);
    HeadCtrl->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    HeadCtrl->setMouseTracking(true);
    // Mouse moves over the viewport reach eventFilter, which sets the cursor; mouse tracking makes
    // moves arrive without a button held.
    HeadCtrl->viewport()->installEventFilter(this);
    // The height is the header font's height plus 8 pixels of padding.
    HeadCtrl->setFixedHeight(HeadCtrl->fontMetrics().height() + 8);
    // The sections keep their design widths: the columns of the rows are fixed.
    for (int section = 0; section < static_cast<int>(std::size(kSections)); ++section) {
        HeadCtrl->setSectionResizeMode(section, QHeaderView::Fixed);
        // Example: with a '0' advance of 8 pixels, the No section is 5 × 8 + 22 = 62 pixels (the
        // 22 leaves room for the check box) and 氏名 is 18 × 8 = 144.
        HeadCtrl->resizeSection(section, kSections[section].chars * charWidth + (section == 0 ? 22 : 0));
    }
    connect(HeadCtrl, &QHeaderView::sectionClicked, this, &TfmMain::HeadCtrlSectionClick);
    layout->addWidget(HeadCtrl);

    ListBox = new QListWidget(central);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setFont(fixed);
    ListBox->setUniformItemSizes(true);
    // A double-click opens the entry window only while the action is enabled, the same condition
    // that governs the menu item and the button.
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] {
        if (mnDataInput->isEnabled()) {
            btDataInputClick();
        }
    });
    ListBox->setItemDelegate(new RowDelegate(state_, ListBox));
    ListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The window is narrower than a whole row: its tail, the slot again, is cut, never replaced by "...".
    ListBox->setTextElideMode(Qt::ElideNone);
    layout->addWidget(ListBox, 1);
    setCentralWidget(central);
}

void TfmMain::FormCreate() {
    setWindowTitle(QApplication::applicationName());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The data folder is the Data folder next to the settings file, with a trailing slash so file
    // names can be appended.
    state_.DataFolder = QFileInfo(state_.IniPath).absolutePath() + QStringLiteral("/Data/");
    setFixedWidth(kFixedWidth);
    setMinimumHeight(kMinHeight);
    setMaximumHeight(QWIDGETSIZE_MAX);

    const IniFile ini(state_.IniPath);
    // The options are loaded here, before the first showing, so later windows find them in the
    // state.
    state_.GensenOptions = LoadGensenOptions(ini);
    const int height = ini.ReadInteger(kWindowSection, QStringLiteral("MainFormSY"), kMinHeight);
    const int left = ini.ReadInteger(kWindowSection, QStringLiteral("MainFormPX"), 0);
    const int top = ini.ReadInteger(kWindowSection, QStringLiteral("MainFormPY"), 0);
    // A stored height below kMinHeight, or no stored height, gives kMinHeight; the width is always
    // kFixedWidth.
    resize(kFixedWidth, std::max(height, kMinHeight));
    // A stored position of (0, 0), which is also the default when nothing is stored, centres the
    // window instead.
    if (left != 0 || top != 0) {
        move(left, top);
    } else {
        CentreOn(*this, nullptr);
    }
}

void TfmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only a show the program causes itself, not one the window system reports, starts the first
    // activation; FirstActivation stops later shows from repeating it.
    if (!event->spontaneous() && FirstActivation) {
        activation_.Shown(this, [this] { FormActivate(); });
    }
}

void TfmMain::FormActivate() {
    if (!FirstActivation) {
        return;
    }
    // The flag is cleared before any modal dialog runs, so a call that arrives while one is open
    // returns at once.
    FirstActivation = false;
    // Looking the icons up in the desktop's icon theme takes longer than building the window: the
    // window comes up first, the buttons keep their size meanwhile.
    for (const auto& [button, icon] : toolIcons_) {
        button->setIcon(style()->standardIcon(icon));
    }
    // The password window is made here on first use. If the password is still not passed after the
    // dialog, the program closes.
    if (!fmInpPass->Passed) {
        fmInpPass->ShowModal();
        if (!fmInpPass->Passed) {
            close();
            return;
        }
    }
    // Without the data folder or a chosen year file nothing can be loaded, so the window closes.
    // StartingUp is still set, so closing asks nothing and stores no placement.
    if (!DataFolderPresent(state_) || !ChooseYearFile(this, state_)) {
        close();
        return;
    }
    preViewBtn_ =
        IniFile(state_.IniPath).ReadBool(QStringLiteral("Option"), QStringLiteral("PreViewBtn"), true);
    // Lets the window repaint before the load, which reports to the screen.
    QCoreApplication::processEvents();

    const YearLoadResult loaded = LoadYearData(state_, ScreenReporter());
    // Only a complete load enables the year's commands. On any other result the commands stay
    // disabled and StartingUp stays set.
    if (loaded == YearLoadResult::Loaded) {
        FinishLoad();
    }
    // Checked after the load: a missing settings file means the basic settings were never stored,
    // so the user is told to fill them in.
    if (!QFileInfo::exists(state_.IniPath)) {
        ShowMessage(MsgKind::Information, QStringLiteral("基本設定の各項目を設定して下さい。"));
    }
    // A failure to write the log is shown but does not stop start-up.
    try {
        WriteSystemLog(state_.DataFolder, 20);
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
    }
    // The salary payment report belongs only to the new format, so its menu item and its button
    // are hidden otherwise.
    const bool newFormat = state_.NewFormat();
    mnPrnSiharai->setVisible(newFormat);
    sbPrnSiharai->setVisible(newFormat);
    // A year with no saved month closes the program after the log is written. FinishLoad did not
    // run, so nothing is asked or stored on closing.
    if (loaded == YearLoadResult::NoSavedMonth) {
        close();
    }
}

void TfmMain::FinishLoad() {
    RefreshCaption();
    // The list is sorted by slot with every row unchecked. SetSelectAll(1) then checks the rows
    // whose status is 済み and turns the select command into its unchecking form.
    RefreshList(mskSlot);
    SetSelectAll(1);
    if (ListBox->count() > 0) {
        ListBox->scrollToTop();
        ListBox->setCurrentRow(0);
    }
    mnSaveFile->setEnabled(true);
    mnCorpInfo->setEnabled(true);
    mnSelectAll->setEnabled(true);
    for (QAction* a : {mnGensen, mnKanpukin, mnPrnSiharai}) {
        a->setEnabled(true);
    }
    UpdateButtons();
    // From here on, closing asks about unsaved changes and writes back the window's placement.
    StartingUp = false;
}

void TfmMain::RefreshCaption() {
    setWindowTitle(MainCaption(QApplication::applicationName(), state_));
}

void TfmMain::RefreshList(int key) {
    std::vector<Qt::CheckState> before;
    // With a key below 1, the old sort key is reused and check states carry over by row position.
    // For example, RefreshList(0) after sorting by name gives row 3 the check that row 3 had
    // before.
    if (key < 1) {
        for (int row = 0; row < ListBox->count(); ++row) {
            before.push_back(ListBox->item(row)->checkState());
        }
        key = LastSortKey;
    }
    ListBox->clear();
    // Every slot from MainListOrder becomes a checkable, unchecked row, so with a key of 1 or more
    // no earlier check survives.
    for (int slot : MainListOrder(state_, key)) {
        auto* item = new QListWidgetItem(MainListRow(state_, slot), ListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // If the list grew, rows past the old count stay unchecked; if it shrank, the surplus states
    // are dropped.
    for (int row = 0; row < std::min(ListBox->count(), static_cast<int>(before.size())); ++row) {
        ListBox->item(row)->setCheckState(before[static_cast<std::size_t>(row)]);
    }
    // Remembered so that RefreshList(0) and btDataInputClick rebuild in the same order.
    LastSortKey = key;
}

void TfmMain::HeadCtrlSectionClick(int section) {
    const int key = SortKeyOfSection(section);
    // Section 5, or any index outside 0–4, maps to key 0, so clicking it changes nothing.
    if (key == 0) {
        return;
    }
    // Checks are carried over by RowKey (the leading space and the two slot digits) because the
    // new order moves rows; for example, slot 7's row is found by " 07" wherever it lands.
    QSet<QString> checked;
    for (int row = 0; row < ListBox->count(); ++row) {
        if (ListBox->item(row)->checkState() == Qt::Checked) {
            checked.insert(RowKey(ListBox->item(row)->text()));
        }
    }
    RefreshList(key);
    for (int row = 0; row < ListBox->count(); ++row) {
        QListWidgetItem* item = ListBox->item(row);
        item->setCheckState(checked.contains(RowKey(item->text())) ? Qt::Checked : Qt::Unchecked);
    }
    if (ListBox->count() > 0) {
        ListBox->setCurrentRow(0);
    }
}

void TfmMain::SetSelectAll(int tag) {
    // The tag is forced before toggling, so SetSelectAll(1) always ends with the 済み rows checked
    // and the tag at 0.
    selectAllTag_ = tag;
    mnSelectAllClick();
}

void TfmMain::mnSelectAllClick() {
    // Tag 1 checks exactly the 済み rows and unchecks the rest; tag 0 unchecks every row. The tag
    // then flips, and the caption names what the next click will do.
    const bool checkDone = selectAllTag_ == 1;
    for (int row = 0; row < ListBox->count(); ++row) {
        QListWidgetItem* item = ListBox->item(row);
        item->setCheckState(checkDone && IsDoneRow(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
    selectAllTag_ = checkDone ? 0 : 1;
    mnSelectAll->setText(checkDone ? QStringLiteral("全てのチェックを解除")
                                   : QStringLiteral("対象社員をチェック"));
    ListBox->setFocus();
}

void TfmMain::mnSaveFileClick() {
    // Nothing is loaded while starting up, so a save request is ignored.
    if (StartingUp) {
        return;
    }
    // The notice is shown only when SaveYearData returns true; failures are reported through the
    // reporter it is given.
    if (SaveYearData(state_, ScreenReporter())) {
        ShowNotice(this, QStringLiteral("データファイルに保存しました。"));
    }
}

void TfmMain::mnPrintClick(int tag) {
    bool any = false;
    // Stops at the first checked row. At least one row must be checked before the print window
    // opens.
    for (int row = 0; row < ListBox->count() && !any; ++row) {
        any = ListBox->item(row)->checkState() == Qt::Checked;
    }
    if (!any) {
        ShowMessage(
            MsgKind::Error,
            QStringLiteral(
                "印刷対象者が選択されていません。\n(No欄のチェックボックスをチェックして選択します)"));
        return;
    }
    static const QString kCaptions[] = {QStringLiteral("源泉徴収票"), QStringLiteral("還付金通知書"),
                                        QStringLiteral("給与支払報告書")};
    fmInji->Tag = tag;
    // The tag's hundreds are compared with pkGensen and then pkKanpukin; a tag that matches
    // neither gets the salary payment report caption.
    fmInji->Caption = tag / 100 == pkGensen     ? kCaptions[0]
                      : tag / 100 == pkKanpukin ? kCaptions[1]
                                                : kCaptions[2];
    // NewLayout follows the year file, and PreviewToolBar follows the PreViewBtn option read at
    // activation.
    fmInji->NewLayout = IsNewFormatYear(state_.GensenFile);
    fmInji->PreviewToolBar = preViewBtn_;
    fmInji->ShowModal();
}

void TfmMain::UpdateButtons() {
    bool named = false;
    // Stops at the first slot with a name. Slots run from 1 to kMaxMembers, and index 0 is never
    // examined.
    for (int slot = 1; slot <= kMaxMembers && !named; ++slot) {
        named = !state_.MemberTable[slot].Simei.Empty();
    }
    mnDataInput->setEnabled(named);
}

void TfmMain::SelectSlot(int slot) {
    // A linear search over the row texts; with no match, the current row is kept.
    for (int row = 0; row < ListBox->count(); ++row) {
        if (SlotOfRow(ListBox->item(row)->text()) == slot) {
            ListBox->setCurrentRow(row);
            return;
        }
    }
}

void TfmMain::btDataInputClick() {
    QListWidgetItem* current = ListBox->currentItem();
    // A current item that is not selected counts as no choice, as does having no current item at
    // all.
    if (current == nullptr || !current->isSelected()) {
        ShowMessage(MsgKind::Error, QStringLiteral("処理の対象者が選択されていません。"), mbOK);
        ListBox->setFocus();
        return;
    }
    const int slot = SlotOfRow(current->text());
    // The state's format picks the entry window. Both are used through TEntryWindow, and the
    // chosen one is made on first use.
    TEntryWindow* entry =
        state_.NewFormat() ? static_cast<TEntryWindow*>(fmDataEdit2.get()) : fmDataEdit.get();
    entry->MemberNo = slot;
    entry->ShowModal();

    // The current row and the first visible row are taken before the rebuild, so the view can be
    // put back where it was.
    const int selected = ListBox->currentRow();
    QListWidgetItem* top = ListBox->itemAt(0, 0);
    const int topRow = top ? ListBox->row(top) : 0;
    // The list is rebuilt with the last key to show edited names and statuses. SetSelectAll(1)
    // then resets every check to the 済み rows, so checks made before the edit are replaced.
    RefreshList(LastSortKey);
    SetSelectAll(1);
    if (ListBox->count() > 0) {
        // Both rows are clamped to the last row in case the list got shorter.
        ListBox->scrollToItem(ListBox->item(std::min(topRow, ListBox->count() - 1)),
                              QAbstractItemView::PositionAtTop);
        ListBox->setCurrentRow(std::min(selected, ListBox->count() - 1));
    }
    // A name entered or cleared in the entry window can change whether data input is available.
    UpdateButtons();
    ListBox->setFocus();
}

void TfmMain::mnCorpInfoClick() {
    // The company name is part of the caption, so the caption is refreshed after an accepted edit.
    if (fmCorpInfo->exec() == mrOk) {
        RefreshCaption();
    }
}

void TfmMain::mnOptionClick() {
    fmOption->exec();
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == HeadCtrl->viewport() && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // logicalIndexAt gives -1 past the last section. That position gets the arrow, like the
        // unsortable 源泉税計算 section.
        const int section = HeadCtrl->logicalIndexAt(move->position().toPoint());
        HeadCtrl->viewport()->setCursor(section >= 0 && section < kSortableSections ? Qt::PointingHandCursor
                                                                                    : Qt::ArrowCursor);
    }
    // The event always continues to the base filter, so the header still handles the move itself.
    return QMainWindow::eventFilter(watched, event);
}

void TfmMain::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // Before the first load finishes, the placement is not written back, so an aborted start
    // leaves the stored values as they were.
    if (!StartingUp) {
        FormClose();
    }
    event->accept();
}

bool TfmMain::FormCloseQuery() {
    if (StartingUp) {
        return true;
    }
    // The question is asked again after each save, so a save that leaves the data modified brings
    // it back instead of closing. Any answer other than yes or cancel closes without saving.
    for (;;) {
        const int answer = CheckModified(state_, true, ScreenReporter());
        if (answer == mrYes) {
            mnSaveFileClick();
            continue;
        }
        return answer != mrCancel;
    }
}

void TfmMain::FormClose() {
    try {
        IniFile ini(state_.IniPath);
        // The writes are grouped between BeginUpdate and EndUpdate. An IoError from any of them is
        // shown, and the close still goes ahead.
        ini.BeginUpdate();
        ini.WriteInteger(kWindowSection, QStringLiteral("MainFormSX"), width());
        ini.WriteInteger(kWindowSection, QStringLiteral("MainFormSY"), height());
        ini.WriteInteger(kWindowSection, QStringLiteral("MainFormPX"), x());
        ini.WriteInteger(kWindowSection, QStringLiteral("MainFormPY"), y());
        // PreViewBtn is written back unchanged from the value read in FormActivate.
        ini.WriteBool(QStringLiteral("Option"), QStringLiteral("PreViewBtn"), preViewBtn_);
        ini.EndUpdate();
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
    }
}

} // namespace withholding
