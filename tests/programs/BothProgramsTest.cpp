// Both programs' libraries in one binary: the classes they name alike are distinct types, and each
// program's windows keep their own meta-objects.
#include "payroll/print/Inji.h"
#include "payroll/print/InjiModel.h"
#include "payroll/print/PreView.h"
#include "payroll/settings/CorpInfo.h"
#include "payroll/settings/CorpInfoLogic.h"
#include "payroll/settings/Option.h"
#include "payroll/workbook/DataEdit.h"
#include "payroll/workbook/Main.h"
#include "withholding/Main.h"
#include "withholding/entry/DataEdit.h"
#include "withholding/print/Inji.h"
#include "withholding/print/InjiModel.h"
#include "withholding/print/PreView.h"
#include "withholding/settings/CorpInfo.h"
#include "withholding/settings/CorpInfoLogic.h"
#include "withholding/settings/Option.h"

#include <QMetaObject>
#include <gtest/gtest.h>
#include <type_traits>

namespace {

// Checked at compile time: the names both programs share are distinct types, so this file does not
// build if one namespace's class is the same type as the other's.
static_assert(!std::is_same_v<payroll::TCorpInfoForm, withholding::TCorpInfoForm>);
static_assert(!std::is_same_v<payroll::TInjiState, withholding::TInjiState>);

TEST(BothPrograms, WindowsOfTheSameNameAreEachTheirProgramsOwn) {
    struct Case {
        const QMetaObject& payrollWindow;
        const QMetaObject& withholdingWindow;
        const char* name;
    };
    // Each pair holds one window class whose name appears in both programs' namespaces.
    const Case cases[] = {
        {payroll::TfmMain::staticMetaObject, withholding::TfmMain::staticMetaObject, "TfmMain"},
        {payroll::TfmInji::staticMetaObject, withholding::TfmInji::staticMetaObject, "TfmInji"},
        {payroll::TfmPreView::staticMetaObject, withholding::TfmPreView::staticMetaObject, "TfmPreView"},
        {payroll::TfmDataEdit::staticMetaObject, withholding::TfmDataEdit::staticMetaObject, "TfmDataEdit"},
        {payroll::TfmCorpInfo::staticMetaObject, withholding::TfmCorpInfo::staticMetaObject, "TfmCorpInfo"},
        {payroll::TfmOption::staticMetaObject, withholding::TfmOption::staticMetaObject, "TfmOption"},
    };
    for (const Case& c : cases) {
        // The class name carries its namespace, so each meta-object tells which program it belongs
        // to.
        EXPECT_EQ(QString::fromLatin1(c.payrollWindow.className()), QStringLiteral("payroll::") + c.name);
        EXPECT_EQ(QString::fromLatin1(c.withholdingWindow.className()),
                  QStringLiteral("withholding::") + c.name);
        // Neither is the other, nor built on it.
        EXPECT_FALSE(c.payrollWindow.inherits(&c.withholdingWindow)) << c.name;
        EXPECT_FALSE(c.withholdingWindow.inherits(&c.payrollWindow)) << c.name;
    }
}

} // namespace
