#pragma once

#include "formats/ItemIndexes.h"
#include "formats/PeriodRecords.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

// Items are known by their label everywhere: the grid rows, the detail entry, the engine and the
// printed reports all find a record value through the one table below.

// Labels the code compares against directly.
namespace ItemLabel {
inline const QString Bonus = QStringLiteral("賞与");
inline const QString ExecutivePay = QStringLiteral("役員報酬");
} // namespace ItemLabel

// The names the user gave the items that are named in the options; the defaults are the names of a
// settings file without them. An empty name is no label.
struct TUserItemNames {
    QString FixTeate1 = QStringLiteral("固定手当１");
    QString FixTeate2 = QStringLiteral("固定手当２");
    QString FixTeate3 = QStringLiteral("固定手当３");
    QString VarTeate1 = QStringLiteral("変動手当１");
    QString VarTeate2 = QStringLiteral("変動手当２");
    QString VarTeate3 = QStringLiteral("変動手当３");
    QString FixKoujo1 = QStringLiteral("固定控除１");
    QString FixKoujo2 = QStringLiteral("固定控除２");
    QString FixKoujo3 = QStringLiteral("固定控除３");
    QString VarKoujo1 = QStringLiteral("変動控除１");
    QString VarKoujo2 = QStringLiteral("変動控除２");
    QString VarKoujo3 = QStringLiteral("変動控除３");
    QString Sonota1 = QStringLiteral("その他１");
    QString Sonota2 = QStringLiteral("その他２");
    QString Sonota3 = QStringLiteral("その他３");
    QString KintaiFre;

    friend bool operator==(const TUserItemNames&, const TUserItemNames&) = default;
};

// The mapping from item labels to record indexes for one set of user names. Attendance, payments and
// deductions are looked up separately, since 休日普通残業 and 休日深夜残業 name both an attendance value
// and a payment. Every lookup gives -1 for a label that names nothing.
class TItemLabelTable {
public:
    explicit TItemLabelTable(const TUserItemNames& names = {});

    const TUserItemNames& Names() const { return names_; }

    int KintaiIndexOf(const QString& label) const; // 0..15
    int SikyuIndexOf(const QString& label) const; // 0..21 (基本給, 日給計, 時給計 and 賞与 all give 0)
    int KoujoIndexOf(const QString& label) const;  // 0..19
    int SonotaIndexOf(const QString& label) const; // 0..2: which of the three "other" items

    // The manual-flag number that the detail entry switches for a payment or deduction label; 0 when
    // the item has none. The deduction totals 社会保険料計 and 社保控除後計 have slots 6 and 7, which
    // nothing ever sets.
    int SikyuManualSlot(const QString& label) const;
    int KoujoManualSlot(const QString& label) const;

    // The value of a label in a record, 0 for a label that names nothing (as the reports print it).
    double KintaiValue(const TKintaiRecord& record, const QString& label) const;
    int32_t SikyuAmount(const TSikyuRecord& record, const QString& label) const;
    int32_t KoujoAmount(const TKoujoRecord& record, const QString& label) const;

private:
    using Entries = std::vector<std::pair<QString, int>>;
    static int Find(const Entries& entries, const QString& label);

    TUserItemNames names_;
    Entries kintai_;
    Entries sikyu_;
    Entries koujo_;
};

// An "other" amount is kept twice, in the payment record (for the payslip) and in the deduction record
// (for the monthly list); both copies are always written together.
inline void SetOtherAmount(TSikyuRecord& sikyu, TKoujoRecord& koujo, int item, int32_t amount) {
    sikyu.Amount[SikyuIndex::Other1 + item] = amount;
    koujo.Amount[KoujoIndex::Other1 + item] = amount;
}
