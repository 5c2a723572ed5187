// What leaving a count or a date part and clicking the exclusive check boxes do to the other fields.
#include "withholding/entry/EntryWindow.h"

#include "platform/Clock.h"
#include "platform/NumEdit.h"
#include "platform/NumberFormat.h"
#include "withholding/Common.h"
#include "withholding/entry/PostalCode.h"
#include "withholding/yearend/DateRules.h"

#include <QCheckBox>
#include <QComboBox>

namespace withholding {

// Sets up every control rule once. Count fields and each date part react to being left, the postal
// code is reformatted on leaving, and the check boxes are tied into exclusive groups.
void TEntryWindow::ConnectRules() {
    // Rules of the controls.
    for (const TEntryField& field : fields_) {
        auto* num = qobject_cast<TNumEdit*>(Control(field.Name));
        if (field.Kind == FieldKind::Count) {
            // The name is copied into the lambda, so each connection still knows its field after
            // the loop ends.
            connect(num, &TNumEdit::Left, this, [this, name = field.Name] { CountLeft(name); });
        }
    }
    for (const TEntryDate& date : dates_) {
        const std::pair<QString, DatePart> parts[] = {
            {date.Y, DatePart::Year}, {date.M, DatePart::Month}, {date.D, DatePart::Day}};
        // The three parts of a date share DateLeft; part says which one was left. The init-capture
        // is needed because structured bindings cannot be captured directly before C++20.
        for (const auto& [name, part] : parts) {
            connect(qobject_cast<TNumEdit*>(Control(name)), &TNumEdit::Left, this,
                    [this, date, part = part] { DateLeft(date, part, true); });
        }
    }
    // The postal code takes a typed '-'; leaving it still writes NNN-NNNN.
    qobject_cast<TNumEdit*>(Control(QStringLiteral("edYubinNo")))->SetAcceptMinus(true);
    connect(qobject_cast<TNumEdit*>(Control(QStringLiteral("edYubinNo"))), &TNumEdit::Left, this, [this] {
        QLineEdit* e = Edit(QStringLiteral("edYubinNo"));
        e->setText(FormatPostalCode(e->text()));
    });
    for (QCheckBox* box : {Check(QStringLiteral("cbSyusyoku")), Check(QStringLiteral("cbTaisyoku"))}) {
        connect(box, &QCheckBox::clicked, this, [this, box] { JoinLeaveClicked(box); });
    }
    // The pointer is to a string literal, which lives as long as the program, so the lambda can
    // look the box up on every click.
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

// Copies a count forward: leaving edFuyoKazu3 fills edFuyoKazu4, and leaving edSyouKazu1 fills
// edSyouKazu2. For example, typing 2 into edFuyoKazu3 while edFuyoKazu4 is blank puts 2 into both.
void TEntryWindow::CountLeft(const QString& name) {
    const QString text = Edit(name)->text();
    // An empty source returns at once, so leaving a blank count never clears a target.
    if (filling_ || text.isEmpty()) {
        return;
    }
    const auto fill = [this, &text](const char* target) {
        QLineEdit* e = Edit(QLatin1String(target));
        // A target that already has text keeps it, so a value typed there is never overwritten.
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

// The date rules rewrite the three texts in place and return where focus should go. A date without
// an Era list is handled only while cbSyusyoku or cbTaisyoku is checked, using the calendar year
// of year 1 of the session's era. A date with an era uses the list's current index.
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
    // All three parts are written back, because a rule may change any of them, not only the one
    // that was left.
    Edit(date.Y)->setText(texts.Y);
    Edit(date.M)->setText(texts.M);
    Edit(date.D)->setText(texts.D);
    if (!moveFocus) {
        return;
    }
    // Stay, and any value not listed, leaves target empty, so focus goes wherever the user sent
    // it.
    const QString target = focus == DateFocus::Era     ? date.Era
                           : focus == DateFocus::Year  ? date.Y
                           : focus == DateFocus::Month ? date.M
                                                       : QString();
    if (!target.isEmpty()) {
        Control(target)->setFocus();
    }
}

// Checking either cbSyusyoku or cbTaisyoku unchecks the other. The edSyuTai parts are enabled only
// while one of them is checked and are cleared when neither is.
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
    // This runs on every click that leaves a box checked. It replaces any typed year with the
    // session's EraYear formatted by "%2d".
    if (either) {
        Edit(QStringLiteral("edSyuTaiY"))
            ->setText(Format(QStringLiteral("%2d"), {state_.SessionInfo.EraYear}));
    }
}

// Unchecking a box leaves the others alone, so a group can end with none checked; only checking a
// box clears the rest of its group.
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

} // namespace withholding
