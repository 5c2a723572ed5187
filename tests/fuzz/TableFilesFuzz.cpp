// The three table files next to the program, as a damaged copy may hold them: read at start, then every
// look-up the calculation makes. Input: a byte choosing the table, then bytes laid over the start of
// the published table (the rest of it as published).
#include "FuzzSupport.h"

#include "formats/TableFiles.h"
#include "payroll/calc/TaxLookup.h"
#include "platform/CheckedMath.h"

#include <QFile>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const QString names[] = {kMonthlyTaxTableFile, kBonusTaxTableFile, kGradeTableFile};
    if (size == 0) {
        return 0;
    }
    for (int i = 0; i < 3; ++i) {
        QFile published(QStringLiteral(ZEPHALO_BIN_DIR "/") + names[i]);
        if (!published.open(QIODevice::ReadOnly)) {
            FuzzFailure("the published tables are missing: build them first");
        }
        QByteArray bytes = published.readAll();
        if (data[0] % 3 == i) {
            const QByteArray over = FuzzBytes(data + 1, size - 1);
            bytes = over.size() >= bytes.size() ? over : over + bytes.mid(over.size());
            if (data[0] & 0x80) {
                bytes.chop(1); // one byte short: the file must not count
            }
        }
        PutFuzzFile(names[i], bytes);
    }
    TTableImages tables;
    LoadTableFiles(FuzzFolder(), tables);
    if (tables.TableFileCount != 3) {
        FUZZ_CHECK(data[0] & 0x80);
        return 0;
    }
    for (int32_t amount : {0, 87999, 88000, 740000, 1709999, 1710000, 3500000, 100000000, INT32_MAX}) {
        for (int32_t column : {0, 1}) {
            for (int32_t dependants : {0, 3, 7, 8, 12}) {
                for (int32_t hasuuKou : {0, 1, 2}) {
                    try {
                        payroll::MonthlyWithholdingTax(tables, hasuuKou, amount, column, dependants);
                        payroll::BonusWithholdingTax(tables, hasuuKou, amount / 2, amount, column,
                                                     dependants);
                        payroll::BonusTaxRate(tables.BonusTaxTable, amount, column, dependants);
                    } catch (const std::out_of_range&) {
                    } catch (const OverflowError&) {
                    }
                }
            }
        }
    }
    return 0;
}
