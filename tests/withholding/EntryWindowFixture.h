#pragma once

#include "WithholdingFixture.h"
#include "common/Notice.h"
#include "formats/ItemIndexes.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "support/ModalDriver.h"
#include "support/YearFileBuilder.h"
#include "withholding/entry/DataEdit2.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace withholding {

// The entry window over a 令和8 year of two employees, 山田 (slot 1) and 鈴木 (slot 2), each paid 250,000
// a month with 36,000 social insurance and 5,000 tax for the twelve months.
class EntryWindowFixture : public WithholdingFixture {
protected:
    void SetUp() override {
        WithholdingFixture::SetUp();
        Choose(QStringLiteral("令和"), 8);
        YearFileBuilder year(state->SessionInfo.YearFileName);
        const std::pair<const char16_t*, const char16_t*> people[] = {{u"山田　太郎", u"総務部"},
                                                                      {u"鈴木　花子", u"営業部"}};
        for (int month = 1; month <= 12; ++month) {
            for (int slot = 1; slot <= 2; ++slot) {
                year.AddMember(slot, QStringLiteral("stamp%1").arg(slot));
                year.Block().SikyuTable[slot].Amount[SikyuIndex::TaxableTotal] = 250000;
                year.Block().KoujoTable[slot].Amount[KoujoIndex::SocialInsuranceTotal] = 36000;
                year.Block().KoujoTable[slot].Amount[KoujoIndex::IncomeTax] = 5000;
            }
            year.Save(month);
        }
        for (int slot = 1; slot <= 2; ++slot) {
            TMemberRecord& m = state->MemberTable[slot];
            m.Stamp.Assign(QStringLiteral("stamp%1").arg(slot));
            m.Simei.Assign(QString::fromUtf16(people[slot - 1].first));
            m.Busyo.Assign(QString::fromUtf16(people[slot - 1].second));
        }
        window = std::make_unique<TfmDataEdit2>(*state);
    }
    void TearDown() override {
        window.reset();
        EXPECT_EQ(MessageHook::PendingAnswers(), 0);
    }

    // Shows the window for a slot without a modal loop, as the opening does.
    void Open(int slot) {
        window->MemberNo = slot;
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }

    // The window active again after a modal window of its own.
    void Activate() {
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }

    // Types into a field and leaves it with Tab, as the user does.
    void Type(const char* control, const QString& text) {
        QWidget* w = window->Control(QLatin1String(control));
        w->setFocus();
        QApplication::processEvents();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
        }
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Tab);
    }
    QString Text(const char* control) const { return window->Edit(QLatin1String(control))->text(); }

    // 自動計算, answering its warning when it comes; the text of the notice that follows.
    QString AutoCalc(bool warning) {
        if (warning) {
            MessageHook::QueueAnswer(mrOk);
        }
        QString notice;
        WhenModal<TfmNotice>([&notice](TfmNotice& n) {
            notice = n.pnMessage->text();
            n.done(0);
        });
        window->btAutoCalc->click();
        Activate();
        return notice;
    }

    void Screenshot(QWidget* w, const char* name) {
        if (const QString folder = qEnvironmentVariable("ZEPHALO_SCREENSHOTS"); !folder.isEmpty()) {
            w->grab().toImage().save(QDir(folder).filePath(QLatin1String(name)));
        }
    }

    std::unique_ptr<TfmDataEdit2> window;
};

} // namespace withholding
