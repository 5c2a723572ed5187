#include "withholding/YearChoice.h"

#include "formats/YearFileNameParse.h"
#include "platform/Messages.h"
#include "withholding/Common.h"

#include <QDir>

namespace withholding {

bool DataFolderPresent(const TWithholdingState& state) {
    if (QDir(state.DataFolder).exists()) {
        return true;
    }
    ShowMessage(MsgKind::Error, QStringLiteral("給与･賞与データファイルが無いので起動できません。"));
    return false;
}

bool ChooseYearFile(QWidget* parent, TWithholdingState& state) {
    // The payroll year files of every era are listed; the dialog's patterns cannot name them (they take
    // ASCII only), so the list is filtered by the same test that the chosen name must pass.
    const QString filter = QStringLiteral("給与･賞与ﾃﾞｰﾀﾌｧｲﾙ (*.dat)");
    const auto listed = [](const QString& name) { return ParseYearFileName(name).has_value(); };
    for (;;) {
        const QString path =
            GetOpenFileName(parent, QStringLiteral("12月分給与処理を完了した給与･賞与データファイルを選択"),
                            state.DataFolder, filter, listed);
        if (path.isEmpty()) {
            ShowMessage(MsgKind::Error,
                        QStringLiteral("給与･賞与データファイルを選択しないと起動できません。"));
            return false;
        }
        const auto era = ParseYearFileName(path);
        if (!era) {
            ShowMessage(MsgKind::Error, QStringLiteral("選択ファイルは給与･賞与データでは有りません。"));
            continue;
        }
        state.SessionInfo.YearFileName = path;
        state.SessionInfo.EraName = era->EraName;
        state.SessionInfo.EraYear = era->Year;
        state.SessionInfo.Period = 12;
        state.GensenFile = GensenFileName(state, era->Year);
        return true;
    }
}

} // namespace withholding
