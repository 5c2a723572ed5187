#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace payroll {

// The folder picker: a tree of the computer's folders under a root node, with "/", the home folder and
// the mounted volumes as its top-level entries. Sub-folders are read when a node is first expanded.
// The caller sets the caption and btMkDir's enabled state, runs exec() and reads SelectedFolder after
// OK. The tree is built afresh every time the window is shown and cleared when it closes.
class TfmFolder : public QDialog {
    Q_OBJECT

public:
    // Takes the starting folder from "BackupPath" of section "Option" of the settings file, else $HOME.
    explicit TfmFolder(const QString& settingsFile, QWidget* parent = nullptr);

    // The folder chosen last, without a trailing slash ("/" itself stays "/"); the tree opens on it.
    QString SelectedFolder;
    // The folder of the selected node, with a trailing slash; empty when nothing is selected.
    QString CurrentFolder;

    QTreeWidget* TreeView;
    QLabel* lbDataExists;
    QPushButton* bbOk;
    QPushButton* bbCancel;
    QPushButton* btMkDir;
    QStatusBar* StsBar;

    // Builds the tree and selects SelectedFolder (or, failing that, the top-level entry that holds it).
    void BuildTree();
    void ClearTree();
    // The tree of this showing has been built (it is built just after the window appears).
    bool TreeReady() const { return treeReady_; }

    // Adds the sub-folders of folder under node, sorted without regard to case, each with a placeholder
    // child when it has sub-folders of its own.
    void AddSubFolders(const QString& folder, QTreeWidgetItem* node);
    static bool HasSubFolders(const QString& folder);
    // The absolute path of a node, without a trailing slash ("/" for the file system root); empty for
    // the root node and the placeholder.
    static QString NodePath(const QTreeWidgetItem* node);
    // Selects the node of an absolute path, reading folders on the way; shows the missing-folder
    // message and returns false when a component does not exist. An empty path selects nothing.
    bool SelectPath(const QString& path);
    // A folder name that the new-folder command accepts.
    static bool IsAcceptableFolderName(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void bbOkClick();
    void btMkDirClick();
    void TreeViewExpanded(QTreeWidgetItem* node);
    void TreeViewCollapsed(QTreeWidgetItem* node);
    void TreeViewCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void TreeViewClicked(QTreeWidgetItem* node);
    void ShowFolderState();
    void ReadPlaceholder(QTreeWidgetItem* node);
    QTreeWidgetItem* TopLevelNodeOf(const QString& path) const;

    QTreeWidgetItem* root_ = nullptr;
    bool treeReady_ = false;
};

} // namespace payroll
