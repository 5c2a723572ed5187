#pragma once

#include <QDialog>
#include <QStringList>
#include <QUrl>

class QLabel;

// The version dialog: title, version of this build, the dates of the table files, the maker and the
// support desk's mail link (a setting; none is shown when it is empty).
class TfmVersion : public QDialog {
    Q_OBJECT
public:
    // tableFiles: the full paths of the table files in the order they are listed.
    TfmVersion(const QString& iniPath, QStringList tableFiles, QWidget* mainForm = nullptr,
               const QString& title = QStringLiteral("Zephalo8"));

    int ShowModal();

    QStringList TableFiles;

    QWidget* PaintBox1;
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
    QString title_;
    QString address_;
};
