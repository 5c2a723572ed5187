/*
 * A folder-picker dialog built as a tree: a root node holds "/", the home folder and the mounted
 * user volumes. Folders below them are read lazily: a node with sub-folders gets a placeholder
 * child, which is replaced by the real entries when the node is expanded or a path is walked
 * through it. Each node carries its path and kind in item data roles. The tree is built after the
 * dialog is shown and cleared in done, and BuildTree then selects SelectedFolder. Changing the
 * current node updates CurrentFolder (with a trailing slash), the status bar and the data-exists
 * label; OK copies CurrentFolder to SelectedFolder without the slash.
 */
#include "payroll/files/Folder.h"

#include "payroll/files/Backup.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/OkCancelRow.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace payroll {

namespace {

// Roles on column 0. The root and placeholder nodes carry no path, so NodePath returns an empty
// string for them.
constexpr int kPathRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;

// kRoot is the computer node, kFixedTop marks "/" and the home folder, and kVolumeTop a mounted
// volume read only when opened. kPlaceholder is a dummy child that makes a node expandable.
enum NodeKind { kRoot, kFixedTop, kVolumeTop, kFolder, kPlaceholder };

const QString kPlaceholderText = QStringLiteral("???");

struct TopEntry {
    QString path;
    QString name;
    NodeKind kind;
};

QString CleanAbsolute(const QString& path) {
    return QDir::cleanPath(path);
}

// Compares whole components: "/media/usb" is under "/media" but "/mediax" is not, and "/" contains
// every absolute path.
bool IsUnder(const QString& path, const QString& folder) {
    if (folder == QStringLiteral("/")) {
        return path.startsWith(QLatin1Char('/'));
    }
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// Mounts of the system's own pseudo file systems and bind-mounted single files are no places for data.
bool IsUserVolume(const QStorageInfo& volume) {
    if (!volume.isValid() || !volume.isReady()) {
        return false;
    }
    const QString root = volume.rootPath();
    if (!QFileInfo(root).isDir()) {
        return false;
    }
    for (const char* system : {"/proc", "/sys", "/dev", "/run", "/boot"}) {
        // Mounts under /run/media stay in even though /run is excluded; for example
        // "/run/media/u/USB" passes while "/run/user/1000" is dropped.
        if (IsUnder(root, QString::fromLatin1(system)) && !IsUnder(root, QStringLiteral("/run/media"))) {
            return false;
        }
    }
    return true;
}

// "/", the home folder, then the mounted volumes by path. A volume's name is its label; "?????" stands
// where there is none, as the drives always showed.
std::vector<TopEntry> TopLevelEntries() {
    const QString unnamed = QStringLiteral("?????");
    std::vector<TopEntry> entries;
    const QString rootName = QStorageInfo::root().name();
    // "/" always comes first. Home is skipped when it is "/" itself, which would otherwise be
    // listed twice.
    entries.push_back({QStringLiteral("/"), rootName.isEmpty() ? unnamed : rootName, kFixedTop});
    const QString home = CleanAbsolute(QDir::homePath());
    if (home != QStringLiteral("/")) {
        entries.push_back({home, QStandardPaths::displayName(QStandardPaths::HomeLocation), kFixedTop});
    }
    std::vector<TopEntry> volumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!IsUserVolume(volume)) {
            continue;
        }
        const QString path = CleanAbsolute(volume.rootPath());
        // A volume mounted at "/" or at home, or one listed twice, appears only once.
        const auto same = [&](const TopEntry& e) { return e.path == path; };
        if (std::any_of(entries.begin(), entries.end(), same) ||
            std::any_of(volumes.begin(), volumes.end(), same)) {
            continue;
        }
        volumes.push_back({path, volume.name().isEmpty() ? unnamed : volume.name(), kVolumeTop});
    }
    // Volumes are sorted by path and placed after the fixed entries.
    std::sort(volumes.begin(), volumes.end(),
              [](const TopEntry& a, const TopEntry& b) { return a.path < b.path; });
    entries.insert(entries.end(), volumes.begin(), volumes.end());
    return entries;
}

NodeKind KindOf(const QTreeWidgetItem* node) {
    return static_cast<NodeKind>(node->data(0, kKindRole).toInt());
}

// Inserted at index 0, the only position HasPlaceholder looks at.
void AddPlaceholder(QTreeWidgetItem* node) {
    auto* placeholder = new QTreeWidgetItem(QStringList{kPlaceholderText});
    placeholder->setData(0, kKindRole, kPlaceholder);
    node->insertChild(0, placeholder);
}

bool HasPlaceholder(const QTreeWidgetItem* node) {
    return node->childCount() > 0 && KindOf(node->child(0)) == kPlaceholder;
}

QIcon IconOf(const QString& path) {
    // One provider is kept for all calls.
    static QFileIconProvider provider;
    return provider.icon(QFileInfo(path));
}

} // namespace

// The tree is not built here; SelectedFolder starts as the remembered backup folder, or home when
// none is stored.
TfmFolder::TfmFolder(const QString& settingsFile, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("データ保存場所の変更"));
    setSizeGripEnabled(true);
    resize(420, 480);

    TreeView = new QTreeWidget(this);
    TreeView->setHeaderHidden(true);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView->setAutoScroll(true);

    lbDataExists = new QLabel(QStringLiteral("対象データ有り"), this);
    lbDataExists->setStyleSheet(QStringLiteral("color: blue;"));
    lbDataExists->hide();

    const TOkCancelRow buttons =
        MakeOkCancelRow(this, {.OkText = QStringLiteral("ＯＫ"), .CancelText = QStringLiteral("ｷｬﾝｾﾙ")});
    bbOk = buttons.Ok;
    bbCancel = buttons.Cancel;
    btMkDir = new QPushButton(QStringLiteral("ﾌｫﾙﾀﾞｰ作成"), this);
    StsBar = new QStatusBar(this);
    StsBar->setSizeGripEnabled(false);

    buttons.Layout->insertWidget(0, lbDataExists);
    buttons.Layout->insertWidget(buttons.Layout->indexOf(bbOk), btMkDir);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TreeView);
    layout->addLayout(buttons.Layout);
    layout->addWidget(StsBar);

    connect(bbOk, &QPushButton::clicked, this, &TfmFolder::bbOkClick);
    connect(btMkDir, &QPushButton::clicked, this, &TfmFolder::btMkDirClick);
    connect(TreeView, &QTreeWidget::itemExpanded, this, &TfmFolder::TreeViewExpanded);
    connect(TreeView, &QTreeWidget::itemCollapsed, this, &TfmFolder::TreeViewCollapsed);
    connect(TreeView, &QTreeWidget::currentItemChanged, this, &TfmFolder::TreeViewCurrentChanged);
    connect(TreeView, &QTreeWidget::itemClicked, this, &TfmFolder::TreeViewClicked);

    const QString saved =
        IniFile(settingsFile).ReadString(QStringLiteral("Option"), kBackupPathKey, QString());
    // The stored path is not checked here; BuildTree reports it as missing when the dialog is
    // shown.
    SelectedFolder = saved.isEmpty() ? CleanAbsolute(QDir::homePath()) : saved;
}

void TfmFolder::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Built once the window is on screen, so that a message about a vanished folder has a window under it.
    treeReady_ = false;
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !treeReady_) {
            BuildTree();
        }
    });
}

void TfmFolder::done(int result) {
    // Clearing in done means each exec rebuilds the tree and rereads the disks.
    ClearTree();
    QDialog::done(result);
}

void TfmFolder::ClearTree() {
    // Signals are blocked so that clearing fires no currentItemChanged into ShowFolderState.
    const QSignalBlocker blocker(TreeView);
    TreeView->clear();
    root_ = nullptr;
    CurrentFolder.clear();
    StsBar->clearMessage();
    lbDataExists->hide();
    treeReady_ = false;
}

void TfmFolder::BuildTree() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Painting and signals are off while many items are added.
    TreeView->setUpdatesEnabled(false);
    ClearTree();
    {
        const QSignalBlocker blocker(TreeView);
        static QFileIconProvider provider;
        root_ = new QTreeWidgetItem(TreeView, QStringList{QStringLiteral("ﾏｲ ｺﾝﾋﾟｭｰﾀ")});
        root_->setIcon(0, provider.icon(QFileIconProvider::Computer));
        root_->setData(0, kKindRole, kRoot);
        for (const TopEntry& entry : TopLevelEntries()) {
            auto* node = new QTreeWidgetItem(
                root_, QStringList{QStringLiteral("%1 [%2]").arg(entry.path, entry.name)});
            node->setData(0, kPathRole, entry.path);
            node->setData(0, kKindRole, entry.kind);
            node->setIcon(0, entry.kind == kVolumeTop ? provider.icon(QFileIconProvider::Drive)
                                                      : IconOf(entry.path));
            // A volume may be a medium that is exchanged or slow to wake: it is read when opened.
            if (entry.kind == kVolumeTop) {
                AddPlaceholder(node);
            } else {
                // Fixed entries have their first level read at once.
                AddSubFolders(entry.path, node);
            }
        }
        // Top entries start collapsed, so only their first level is shown under the expanded root.
        for (int i = 0; i < root_->childCount(); ++i) {
            root_->child(i)->setExpanded(false);
        }
        root_->setExpanded(true);
    }
    TreeView->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();

    // If the saved folder is gone, SelectPath shows an error and the top entry holding it is
    // selected instead; for example "/home/u/gone" falls back to home.
    if (!SelectPath(SelectedFolder)) {
        const QTreeWidgetItem* top = TopLevelNodeOf(CleanAbsolute(SelectedFolder));
        if (top != nullptr) {
            SelectPath(NodePath(top));
        }
    }
    treeReady_ = true;
}

void TfmFolder::AddSubFolders(const QString& folder, QTreeWidgetItem* node) {
    // Only folders, hidden ones included, sorted by name ignoring case.
    const QFileInfoList folders = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                                             QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : folders) {
        auto* child = new QTreeWidgetItem(node, QStringList{info.fileName()});
        const QString path = CleanAbsolute(info.absoluteFilePath());
        child->setData(0, kPathRole, path);
        child->setData(0, kKindRole, kFolder);
        child->setIcon(0, IconOf(path));
        // A placeholder is added only when a sub-folder exists, so a childless folder shows no
        // expand arrow.
        if (HasSubFolders(path)) {
            AddPlaceholder(child);
        }
    }
}

bool TfmFolder::HasSubFolders(const QString& folder) {
    // hasNext stops at the first entry and reads no further into the folder.
    return QDirIterator(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).hasNext();
}

QString TfmFolder::NodePath(const QTreeWidgetItem* node) {
    return node == nullptr ? QString() : node->data(0, kPathRole).toString();
}

// The longest containing path wins: for "/home/u/x", both "/" and "/home/u" match and home is
// chosen.
QTreeWidgetItem* TfmFolder::TopLevelNodeOf(const QString& path) const {
    QTreeWidgetItem* best = nullptr;
    if (root_ == nullptr) {
        return best;
    }
    for (int i = 0; i < root_->childCount(); ++i) {
        QTreeWidgetItem* top = root_->child(i);
        const QString topPath = NodePath(top);
        if (IsUnder(path, topPath) && (best == nullptr || topPath.size() > NodePath(best).size())) {
            best = top;
        }
    }
    return best;
}

void TfmFolder::ReadPlaceholder(QTreeWidgetItem* node) {
    if (!HasPlaceholder(node)) {
        return;
    }
    const QSignalBlocker blocker(TreeView);
    // The placeholder is dropped and the real children are read, with signals blocked.
    qDeleteAll(node->takeChildren());
    AddSubFolders(NodePath(node), node);
}

bool TfmFolder::SelectPath(const QString& path) {
    if (path.isEmpty()) {
        return false;
    }
    const QString clean = CleanAbsolute(path);
    QTreeWidgetItem* node = clean.startsWith(QLatin1Char('/')) ? TopLevelNodeOf(clean) : nullptr;
    if (node != nullptr) {
        // Example: clean "/home/u/a/b" under the home node "/home/u" leaves rest "/a/b", whose
        // components are "a" and "b".
        const QString rest = clean.mid(NodePath(node).size());
        // File names on this system differ by case, so components are compared exactly.
        for (const QString& component : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            // Only nodes along the path are read, so selecting a deep folder does not load its
            // siblings' contents.
            ReadPlaceholder(node);
            QTreeWidgetItem* match = nullptr;
            for (int i = 0; i < node->childCount() && match == nullptr; ++i) {
                // The kind check keeps a placeholder, whose text could equal a folder name, from
                // matching.
                if (node->child(i)->text(0) == component && KindOf(node->child(i)) == kFolder) {
                    match = node->child(i);
                }
            }
            node = match;
            if (node == nullptr) {
                break;
            }
        }
    }
    if (node == nullptr) {
        // The message always shows the path with a trailing slash.
        const QString shown = clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
        ShowMessage(MsgKind::Error, QStringLiteral("指定フォルダ[%1]がありません。").arg(shown));
        return false;
    }
    TreeView->setCurrentItem(node);
    TreeView->scrollToItem(node);
    return true;
}

void TfmFolder::TreeViewExpanded(QTreeWidgetItem* node) {
    ReadPlaceholder(node);
}

void TfmFolder::TreeViewCollapsed(QTreeWidgetItem* node) {
    // The root cannot be collapsed; it is expanded again at once.
    if (node == root_) {
        node->setExpanded(true);
        return;
    }
    // Opening a volume again reads the medium again, which may have been exchanged.
    if (KindOf(node) == kVolumeTop) {
        const QSignalBlocker blocker(TreeView);
        // When the selection lies inside the volume, the volume itself is selected first, so the
        // current item is not deleted with the children.
        if (TreeView->currentItem() != nullptr && TreeView->currentItem() != node &&
            IsUnder(NodePath(TreeView->currentItem()), NodePath(node))) {
            TreeView->setCurrentItem(node);
        }
        qDeleteAll(node->takeChildren());
        AddPlaceholder(node);
        // The status is refreshed by hand because the current item may have changed while signals
        // were blocked.
        ShowFolderState();
    }
}

void TfmFolder::TreeViewClicked(QTreeWidgetItem* node) {
    // A volume whose read found no sub-folders gets a placeholder again, so it can be opened and
    // reread.
    if (KindOf(node) == kVolumeTop && node->childCount() == 0) {
        AddPlaceholder(node);
    }
    ShowFolderState();
}

void TfmFolder::TreeViewCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    // The root cannot be selected: the previous item is restored without a second signal.
    if (current != nullptr && current == root_) {
        const QSignalBlocker blocker(TreeView);
        TreeView->setCurrentItem(previous);
        return;
    }
    ShowFolderState();
}

void TfmFolder::ShowFolderState() {
    const QTreeWidgetItem* node = TreeView->currentItem();
    const QString path = NodePath(node);
    if (path.isEmpty()) {
        CurrentFolder.clear();
        StsBar->clearMessage();
        lbDataExists->hide();
        return;
    }
    // Example: "/home/u" becomes "/home/u/", while "/" stays "/".
    CurrentFolder = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    StsBar->showMessage(QStringLiteral("ﾌｫﾙﾀﾞ：") + CurrentFolder);
    // The label shows when the folder holds a version settings file, the same test restore uses.
    lbDataExists->setVisible(!VersionSettingsFiles(CurrentFolder).isEmpty());
}

void TfmFolder::bbOkClick() {
    // Checked again at OK because the folder may have vanished since it was selected.
    if (CurrentFolder.isEmpty() || !QFileInfo(CurrentFolder).isDir()) {
        ShowMessage(MsgKind::Error, QStringLiteral("指定フォルダはありません。"));
        return;
    }
    // The trailing slash is removed: "/home/u/" becomes "/home/u", and "/" is kept.
    SelectedFolder = CurrentFolder == QStringLiteral("/") ? CurrentFolder : CurrentFolder.chopped(1);
    accept();
}

bool TfmFolder::IsAcceptableFolderName(const QString& name) {
    // One name below the selected folder: nothing that climbs out of it or goes further down.
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QStringLiteral("..")) && !name.contains(QChar(0));
}

void TfmFolder::btMkDirClick() {
    const QString caption = QStringLiteral("作成するフォルダー名を入力");
    QString name;
    if (!InputQuery(caption, caption, name, this)) {
        return;
    }
    const QString failed = QStringLiteral("フォルダー作成に失敗しました");
    if (CurrentFolder.isEmpty() || !IsAcceptableFolderName(name)) {
        ShowMessage(MsgKind::Error, failed);
        return;
    }
    // CurrentFolder ends with '/', so plain concatenation gives the child's path.
    const QString path = CurrentFolder + name;
    // Creates the folder with owner-only permissions; mkdir fails if the folder already exists.
    if (!QDir().mkdir(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        ShowMessage(MsgKind::Error, failed);
        return;
    }
    // The new folder becomes SelectedFolder and the rebuilt tree selects it; the dialog stays
    // open.
    SelectedFolder = path;
    BuildTree();
}

} // namespace payroll
