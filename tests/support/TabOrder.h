#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <vector>

// The controls a key visits from the focus widget on, pressed as a clerk presses it, until the focus
// comes back to where it started, stops moving or leaves the window (at most `limit` presses).
inline std::vector<QWidget*> FocusWalk(Qt::Key key, int limit = 200) {
    std::vector<QWidget*> walk;
    QWidget* first = QApplication::focusWidget();
    QWidget* window = first ? first->window() : nullptr;
    walk.push_back(first);
    for (int i = 0; i < limit && first; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QWidget* now = QApplication::focusWidget();
        if (now == first || now == walk.back() || !now || now->window() != window) {
            break;
        }
        walk.push_back(now);
    }
    return walk;
}

// The group a control is read in: its nearest group box, else its window.
inline QWidget* ReadingGroup(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<QGroupBox*>(p) || p->isWindow()) {
            return p;
        }
    }
    return w->window();
}

inline QString ControlName(QWidget* w) {
    if (!w->objectName().isEmpty()) {
        return w->objectName();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
        return button->text();
    }
    return QString::fromLatin1(w->metaObject()->className());
}

// Where a walk leaves the reading order: within a group, each control stands below the one before
// or on its row to its right, and a group once left (for any but one inside it) is not come back to. Empty
// when it reads well.
inline QStringList ReadingOrderBreaks(const std::vector<QWidget*>& walk) {
    QStringList breaks;
    std::vector<QWidget*> groupsLeft;
    for (std::size_t i = 1; i < walk.size(); ++i) {
        QWidget* a = walk[i - 1];
        QWidget* b = walk[i];
        const QRect ra(a->mapTo(a->window(), QPoint(0, 0)), a->size());
        const QRect rb(b->mapTo(b->window(), QPoint(0, 0)), b->size());
        const QString step = ControlName(a) + QStringLiteral(" → ") + ControlName(b);
        if (ReadingGroup(a) != ReadingGroup(b)) {
            // Into a group inside the one being read is no leaving it.
            if (!ReadingGroup(a)->isAncestorOf(ReadingGroup(b))) {
                groupsLeft.push_back(ReadingGroup(a));
            }
            if (std::find(groupsLeft.begin(), groupsLeft.end(), ReadingGroup(b)) != groupsLeft.end()) {
                breaks << step + QStringLiteral(" (back to a group already left)");
            }
            continue;
        }
        const bool sameRow = rb.top() < ra.bottom() && ra.top() < rb.bottom();
        const bool below = rb.top() >= ra.center().y() && !sameRow;
        if (!(below || (sameRow && rb.left() >= ra.right() - 2))) {
            breaks << step;
        }
    }
    return breaks;
}
