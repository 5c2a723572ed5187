/*
 * Converts between the open period's header and the company dialog's text fields, and validates
 * and stores what was typed. CorpInfoFormOf formats header values into field texts, and
 * ApplyCorpInfoDefaults fills rates that are still zero. AcceptCorpInfo parses the fields in a
 * fixed order and stops at the first error with a CorpInfoFocus naming where the user continues.
 * It then writes the header and the INI options together, restoring the header if the INI write
 * fails. Errors are shown here, so the dialog only has to move focus.
 */
#include "payroll/settings/CorpInfoLogic.h"

#include "payroll/Common.h"
#include "payroll/calc/InputHelpers.h"
#include "platform/IniFile.h"
#include "platform/IoError.h"
#include "platform/Messages.h"

#include <optional>

namespace payroll {

namespace {

// Standard employment rates in percent by business type, used by both the defaults and the
// business-type buttons.
constexpr double kEmploymentRateJigyo = 0.5;
constexpr double kEmploymentRateOther = 0.6;
constexpr double kDefaultCareRate = 0.79;
constexpr double kDefaultPensionRate = 9.091;

// Shows the message and hands back the focus, so each refusal is a single return.
CorpInfoFocus Refuse(const QString& message, CorpInfoFocus focus) {
    ShowMessage(MsgKind::Error, message);
    return focus;
}

// A field's value, or its conversion error shown and nothing.
template <typename Parse>
auto Parsed(Parse parse) -> std::optional<decltype(parse())> {
    try {
        return parse();
    } catch (const ConvertError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        return std::nullopt;
    }
}

// An empty text passes; the caller rejects only non-empty numbers that are not thirteen digits.
bool IsDigits(const QString& text) {
    for (QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

struct TParsedRates {
    double Employment;
    double Health;
    double Care;
    double Pension;
    double Fund;
};

} // namespace

double EmploymentRateOf(bool jigyo) {
    return jigyo ? kEmploymentRateJigyo : kEmploymentRateOther;
}

// Six characters with three decimals: 0.79 becomes " 0.790", 9.091 becomes " 9.091".
QString FormatRate(double rate) {
    return Format(u"%6.3f", {rate});
}

void ApplyCorpInfoDefaults(TPeriodHeader& header) {
    // Zero means never set. The business type is forced to 1 only together with its rate, so a
    // stored type keeps its own rate.
    if (header.EmploymentRate == 0) {
        header.BusinessType = 1;
        header.EmploymentRate = EmploymentRateOf(true);
    }
    if (header.CareRate == 0) {
        header.CareRate = kDefaultCareRate;
    }
    if (header.PensionRate == 0) {
        header.PensionRate = kDefaultPensionRate;
    }
}

TCorpInfoForm CorpInfoFormOf(const TPeriodHeader& header, int timeStyle) {
    TCorpInfoForm form;
    form.Syamei = header.CompanyName.ToUnicode();
    // Zero means no number and shows empty; any other value is zero-padded to thirteen digits.
    form.HouNo = header.CorporateNumber != 0 ? Format(u"%.13d", {header.CorporateNumber}) : QString();
    form.Sikyubi = Format(u"%2d", {header.PayDay});
    form.SikyuM1 = header.PayMonthShift == -1;
    // Drops the first character of FormatHours, as the field's own formatter does.
    form.JikanD = FormatHours(header.DailyHours, timeStyle).mid(1);
    form.Jigyo = header.BusinessType == 1;
    form.KoyRitu = FormatRate(header.EmploymentRate);
    form.KenRitu = FormatRate(header.HealthRate);
    form.KaiRitu = FormatRate(header.CareRate);
    form.NenRitu = FormatRate(header.PensionRate);
    form.KknRitu = FormatRate(header.FundRate);
    return form;
}

TInsuranceRates InsuranceRatesOf(const TPeriodHeader& header) {
    return {header.HealthRate, header.CareRate, header.PensionRate, header.FundRate};
}

int64_t StrToCorpNumber(const QString& text) {
    // Empty gives 0. Otherwise the text splits into seven and six characters: "1234567890123"
    // gives 1234567 × 1000000 + 890123.
    if (text.isEmpty()) {
        return 0;
    }
    // Thirteen digits do not fit 32 bits: the product is taken in 64.
    return int64_t{ParseInteger(text.left(7))} * 1000000 + ParseInteger(text.mid(7, 6));
}

CorpInfoFocus AcceptCorpInfo(TPayrollState& state, const TCorpInfoForm& form,
                             const TInsuranceRates& remembered) {
    // The first failing field decides the returned focus, so the order of these checks is the
    // order the user is led through.
    const QString trimmedName = form.Syamei.trimmed();
    if (trimmedName.isEmpty()) {
        return Refuse(QStringLiteral("会社名が入力されていません。"), CorpInfoFocus::edSyamei);
    }
    // The trimmed name is converted and cut to kCompanyNameMaxBytes code page 932 bytes before it
    // is stored.
    const Cp932String name = CutToMaxLength(Sjis(trimmedName), kCompanyNameMaxBytes);

    const auto dailyHours = Parsed([&] { return ParseDecimal(form.JikanD, ScreenReporter()); });
    if (!dailyHours) {
        return CorpInfoFocus::edJikanD;
    }
    // Zero daily hours counts as not entered.
    if (*dailyHours == 0) {
        return Refuse(QStringLiteral("所定労働条件が入力されていません。"), CorpInfoFocus::edJikanD);
    }

    // A pay day that is not a number at all is as wrong as one out of range.
    std::optional<int32_t> payDay;
    // A conversion error is dropped, leaving payDay empty, so the range message covers it too.
    try {
        payDay = ParseInteger(form.Sikyubi);
    } catch (const ConvertError&) {
    }
    if (!payDay || *payDay < 1 || *payDay > 31) {
        return Refuse(QStringLiteral("給与支給日の入力に誤りがあります。"), CorpInfoFocus::edSikyubi);
    }

    const auto employment = Parsed([&] { return ParseDecimal(form.KoyRitu, ScreenReporter()); });
    if (!employment) {
        return CorpInfoFocus::edKoyRitu;
    }
    const auto health = Parsed([&] { return ParseDecimal(form.KenRitu, ScreenReporter()); });
    // A health or fund rate that does not parse leaves focus where it is.
    if (!health) {
        return CorpInfoFocus::Stay;
    }
    const auto care = Parsed([&] { return ParseDecimal(form.KaiRitu, ScreenReporter()); });
    if (!care) {
        return CorpInfoFocus::edKaiRitu;
    }
    const auto pension = Parsed([&] { return ParseDecimal(form.NenRitu, ScreenReporter()); });
    if (!pension) {
        return CorpInfoFocus::edNenRitu;
    }
    const auto fund = Parsed([&] { return ParseDecimal(form.KknRitu, ScreenReporter()); });
    if (!fund) {
        return CorpInfoFocus::Stay;
    }
    const TParsedRates rates{*employment, *health, *care, *pension, *fund};
    // All rates are parsed before this check, and the fund rate may be zero. The message is shown
    // once, and focus goes to the first zero rate; a zero health rate opens the picker.
    if (rates.Employment == 0 || rates.Health == 0 || rates.Care == 0 || rates.Pension == 0) {
        ShowMessage(MsgKind::Error, QStringLiteral("保険料負担率が入力されていません。"));
        if (rates.Employment == 0) {
            return CorpInfoFocus::edKoyRitu;
        }
        if (rates.Health == 0) {
            return CorpInfoFocus::btKenRitu;
        }
        if (rates.Care == 0) {
            return CorpInfoFocus::edKaiRitu;
        }
        return CorpInfoFocus::edNenRitu;
    }

    // Only digits reach the number through the field's filter, but pasted text must not either.
    if (!form.HouNo.isEmpty() && (form.HouNo.size() != 13 || !IsDigits(form.HouNo))) {
        return Refuse(QStringLiteral("法人番号の入力に誤りがあります。"), CorpInfoFocus::edHouNo);
    }

    TPeriodHeader& header = state.PeriodHeader;
    // Copy used to undo every assignment below if the INI write fails.
    const TPeriodHeader before = header;
    header.CompanyName.Assign(name);
    header.CorporateNumber = StrToCorpNumber(form.HouNo);
    header.PayDay = *payDay;
    header.DailyHours = *dailyHours;
    header.EmploymentRate = rates.Employment;
    header.HealthRate = rates.Health;
    header.CareRate = rates.Care;
    header.PensionRate = rates.Pension;
    header.FundRate = rates.Fund;
    header.BusinessType = form.Jigyo ? 1 : 0;
    header.PayMonthShift = form.SikyuM1 ? -1 : 0;

    try {
        // DefJikanD is written with two decimals (8 hours as "8.00"), and CorpName as the cut code
        // page 932 bytes.
        IniFile ini(state.IniPath);
        ini.WriteString(QStringLiteral("Option"), QStringLiteral("DefJikanD"),
                        Format(u"%.2f", {*dailyHours}));
        ini.WriteBytes(QStringLiteral("Option"), QStringLiteral("CorpName"), name);
    } catch (const IoError& e) {
        // Nothing is half done: the dialog stays open with what was typed.
        header = before;
        ShowMessage(MsgKind::Error, e.Message());
        return CorpInfoFocus::Stay;
    }
    // Updated only after the INI write has succeeded.
    state.OptionRecord.CorpName = name.ToUnicode();

    const TInsuranceRates now = InsuranceRatesOf(header);
    // Compared with the rates remembered when the dialog was shown; the employment rate is not
    // part of the comparison.
    if (now.Health != remembered.Health || now.Care != remembered.Care || now.Pension != remembered.Pension ||
        now.Fund != remembered.Fund) {
        ShowMessage(MsgKind::Information,
                    QStringLiteral("社員情報の編集画面で､保険料などの再設定が必要です。"));
    }
    return CorpInfoFocus::Stored;
}

} // namespace payroll
