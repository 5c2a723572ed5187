#include "platform/DecimalScan.h"

#include "platform/Convert.h"

#include <string_view>

double ScanDecimal(const QString& s, TReporter& reporter) {
    constexpr std::size_t kMaxCollected = 32;
    // Read on the characters themselves: code page 932 keeps ASCII as it is and starts every other
    // character with a byte of 0x80 or above (or "?" when it has none), and any of those ends the number.
    char collected[kMaxCollected];
    std::size_t size = 0;
    bool hasSign = false;
    bool hasPoint = false;
    bool hasDigit = false;
    for (QChar ch : s) {
        if (size >= kMaxCollected) {
            break;
        }
        const char16_t c = ch.unicode();
        if (c == u',' || c == u' ') {
            continue;
        }
        if (c == u'+' || c == u'-') {
            if (hasSign) {
                reporter.Show(MsgKind::Error, QStringLiteral("入力エラー"), mbOK);
                return 0;
            }
            hasSign = true;
        } else if (c == u'.') {
            if (hasPoint) {
                reporter.Show(MsgKind::Error, QStringLiteral("入力エラー"), mbOK);
                return 0;
            }
            hasPoint = true;
        } else if (c < u'0' || c > u'9') {
            break;
        } else {
            hasDigit = true;
        }
        collected[size++] = static_cast<char>(c);
    }
    // Nothing, a sign or a point without a digit reads as 0: what a cleared grid cell may hold.
    if (!hasDigit) {
        return 0;
    }
    if (collected[size - 1] == '+' || collected[size - 1] == '-') {
        --size;
    }
    return AsciiToFloat(std::string_view(collected, size));
}
