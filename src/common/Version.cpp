/*
 * The about dialog, built from a VersionLook: one shadowed title widget per title line, the
 * build's version, up to four table file lines, and a support mail line that opens a mailto link
 * on a left click. The constructor only builds the widgets. showEvent fills them each time the
 * dialog is shown: it reads the table files' dates, the build version and the mail address from
 * the settings file, then centres the dialog on the main form. MailUrl rebuilds the link from the
 * stored address, the title and the version label's current text, so it relies on showEvent having
 * run.
 */
#include "common/Version.h"

#include "common/VersionLogic.h"
#include "platform/IniFile.h"
#include "platform/ModalResult.h"
#include "platform/WindowPlace.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A title line drawn twice, the lighter copy offset as its shadow.
class TitlePaintBox : public QWidget {
public:
    TitlePaintBox(const QString& title, int pointSize, QPoint shadowOffset, QWidget* parent)
        : QWidget(parent), title_(title), shadowOffset_(shadowOffset) {
        font_ = QFont(QStringLiteral("ＭＳ Ｐゴシック"));
        font_.setPointSize(pointSize);
        font_.setBold(true);
        // The minimum size is the title's advance and the font's height plus a small margin, so
        // the layout does not squeeze the painted text.
        setMinimumSize(QFontMetrics(font_).horizontalAdvance(title_) + 8, QFontMetrics(font_).height() + 4);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font_);
        const int ascent = painter.fontMetrics().ascent();
        painter.setPen(QColor(85, 170, 255));
        // The shadow copy is drawn first, so the main copy drawn at the origin lies on top of it.
        // Both sit on the baseline at the font's ascent.
        painter.drawText(shadowOffset_.x(), shadowOffset_.y() + ascent, title_);
        painter.setPen(QColor(85, 85, 255));
        painter.drawText(0, ascent, title_);
    }

private:
    QString title_;
    QPoint shadowOffset_;
    QFont font_;
};

} // namespace

TfmVersion::TfmVersion(const QString& iniPath, QStringList tableFiles, QWidget* mainForm, VersionLook look)
    : QDialog(mainForm), TableFiles(std::move(tableFiles)), iniPath_(iniPath), mainForm_(mainForm),
      look_(std::move(look)) {
    setWindowTitle(QStringLiteral("バージョン情報"));

    auto* title = new QVBoxLayout;
    for (const QString& line : look_.TitleLines) {
        QWidget* box = new TitlePaintBox(line, look_.TitlePointSize, look_.ShadowOffset, this);
        (PaintBox1 == nullptr ? PaintBox1 : PaintBox2) = box;
        title->addWidget(box);
    }
    // This placeholder stays when the build's version text has fewer than three parts, because
    // showEvent only overwrites it with a non-empty result.
    lbVerNo = new QLabel(QStringLiteral("?.??"), this);
    auto* version = new QHBoxLayout;
    version->addWidget(new QLabel(QStringLiteral("Version"), this));
    version->addWidget(lbVerNo);
    version->addStretch();

    QFont fixed(QStringLiteral("ＭＳ ゴシック"));
    fixed.setStyleHint(QFont::Monospace);
    auto* files = new QVBoxLayout;
    auto* heading = new QLabel(QStringLiteral("表データファイル"), this);
    heading->setVisible(look_.ListsTableFiles);
    files->addWidget(heading);
    // All four file labels always exist; they stay hidden when the look does not list table files.
    for (QLabel*& label : lbFilVer) {
        label = new QLabel(this);
        label->setFont(fixed);
        label->setVisible(look_.ListsTableFiles);
        files->addWidget(label);
    }

    lbE_mail = new QLabel(this);
    lbE_mail->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the dialog's eventFilter catches the mouse releases on it.
    lbE_mail->installEventFilter(this);

    auto* ok = new QPushButton(QStringLiteral("ＯＫ"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addLayout(version);
    layout->addLayout(files);
    layout->addWidget(new QLabel(QStringLiteral("開発元　Quorvan"), this));
    layout->addWidget(new QLabel(QStringLiteral("サポート　Quorvan"), this));
    layout->addWidget(lbE_mail);
    layout->addLayout(buttons);
}

int TfmVersion::ShowModal() {
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TfmVersion::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Labels beyond the number of existing files are cleared, and any files past the fourth are
    // not shown.
    const QStringList lines = look_.ListsTableFiles ? TableFileLines(TableFiles) : QStringList();
    for (int i = 0; i < 4; ++i) {
        lbFilVer[i]->setText(i < lines.size() ? lines[i] : QString());
    }
    const QString version = VersionLabelText(QStringLiteral(ZEPHALO_VERSION));
    if (!version.isEmpty()) {
        lbVerNo->setText(version);
    }
    // The address is read again on every showing, so a changed setting takes effect without
    // recreating the dialog.
    address_ = IniFile(iniPath_).ReadString(kSupportMailSection, kSupportMailKey, QString()).trimmed();
    // The line is shown only when SupportMailUrl accepts the address, so a malformed address hides
    // it just as an empty one does.
    const bool link = !MailUrl().isEmpty();
    lbE_mail->setText(link ? QStringLiteral("E-mail：") + address_ : QString());
    lbE_mail->setVisible(link);
    if (mainForm_) {
        CentreOn(*this, mainForm_);
    }
}

QUrl TfmVersion::MailUrl() const {
    return SupportMailUrl(address_, look_.Title, lbVerNo->text());
}

void TfmVersion::lbE_mailClick() {
    const QUrl url = MailUrl();
    if (!url.isEmpty()) {
        // Without a mail program this fails quietly.
        QDesktopServices::openUrl(url);
    }
}

bool TfmVersion::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbE_mail && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lbE_mailClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
