#pragma once

#include <QDialog>
#include <QPoint>
#include <QStringList>
#include <QUrl>

class QLabel;

// What tells the two programs' version dialogs apart: the title painted in one line or more, each with
// a lighter copy offset as its shadow, and whether the dates of the table files are listed.
struct VersionLook {
    QString Title = QStringLiteral("Zephalo8"); // also the program the mail subject names
    QStringList TitleLines{QStringLiteral("Zephalo8")};
    int TitlePointSize = 17;
    QPoint ShadowOffset{2, 2};
    bool ListsTableFiles = true;
};

// The version dialog: title, version of this build, the dates of the table files, the maker and the
// support desk's mail link (a setting; none is shown when it is empty).
class TfmVersion : public QDialog {
    Q_OBJECT
public:
    // tableFiles: the full paths of the table files in the order they are listed.
    TfmVersion(const QString& iniPath, QStringList tableFiles, QWidget* mainForm = nullptr,
               VersionLook look = {});

    int ShowModal();

    QStringList TableFiles;

    QWidget* PaintBox1 = nullptr;
    QWidget* PaintBox2 = nullptr; // the second title line, when there is one
    QLabel* lbVerNo;
    QLabel* lbFilVer[4];
    QLabel* lbE_mail;

    // The mail link as it is now shown; empty when there is none.
    QUrl MailUrl() const;
    // What a click on the mail line does.
    void lbE_mailClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString iniPath_;
    QWidget* mainForm_;
    VersionLook look_;
    QString address_;
};
