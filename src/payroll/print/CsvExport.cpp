/*
 * Runs the two CSV exports. Each asks for a path, confirms before replacing an existing file,
 * builds the bytes, writes them, and closes with a message. A refusal or failure on any file ends
 * the export at once, without the closing message.
 */
#include "payroll/print/CsvExport.h"

#include "payroll/print/DaichoCsv.h"
#include "payroll/register/MemberListLogic.h"
#include "platform/CheckedMath.h"
#include "platform/FileFilter.h"
#include "platform/Messages.h"
#include "platform/WholeFile.h"

#include <QFileInfo>

namespace payroll {

namespace {

// Asks for the file; empty when cancelled.
QString ChooseCsvFile(const TPayrollState& state, const QString& defaultName, QWidget* parent) {
    // The dialog opens in the settings file's folder with the default name filled in.
    const QString folder = QFileInfo(state.IniPath).absolutePath();
    return GetSaveFileName(parent, QStringLiteral("CSVファイルの出力先を指定"), folder + u'/' + defaultName,
                           QtFileFilter(QStringLiteral("CSVﾌｧｲﾙ (*.csv)|*.csv")), QStringLiteral("csv"),
                           false);
}

// False when the file exists and the user keeps it.
bool MayWrite(const QString& path) {
    return !QFileInfo::exists(path) ||
           ShowMessage(MsgKind::Confirmation,
                       QStringLiteral("同名のファイルが存在します。上書きしますか？\n\n") + path,
                       mbYesNo) == mrYes;
}

// Builds and writes one file; false, after the message, when it could not.
template <class Build>
bool WriteCsv(const QString& path, Build build) {
    // build() runs inside the try. An IoError from reading the year file or an OverflowError from
    // a sum is therefore reported like a failed write, and nothing is written.
    try {
        WriteWholeFile(path, build());
        return true;
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
    } catch (const OverflowError&) {
        ShowMessage(MsgKind::Error, OverflowError::Message());
    }
    return false;
}

} // namespace

void ExportLedgerCsv(const TPayrollState& state, const TInjiState& inji, QWidget* parent) {
    const QString chosen = ChooseCsvFile(state, QStringLiteral("給与台帳.csv"), parent);
    if (chosen.isEmpty()) {
        return;
    }
    const QFileInfo chosenInfo(chosen);
    for (int slot : inji.SelectedSlots) {
        const QString line = MemberListLine(state, slot);
        // Each employee's file name comes from the chosen name: characters 1 and 2 of the list
        // line give the slot digits, and NameOfListLine gives the name.
        const QString path = LedgerCsvFileName(chosenInfo.absolutePath(), chosenInfo.fileName(),
                                               line.mid(1, 2), NameOfListLine(line));
        // Declining to overwrite one file stops the remaining employees too, just as a failed
        // write does.
        if (!MayWrite(path) || !WriteCsv(path, [&] { return LedgerCsv(state, inji, slot); })) {
            return;
        }
    }
    ShowMessage(MsgKind::Information, QStringLiteral("社員別給与台帳をCSVファイルに出力しました。"));
}

void ExportMonthlyListCsv(const TPayrollState& state, const TInjiState& inji, QWidget* parent) {
    const QString path = ChooseCsvFile(state, MonthlyListCsvName(state), parent);
    if (path.isEmpty() || !MayWrite(path) || !WriteCsv(path, [&] { return MonthlyListCsv(state, inji); })) {
        return;
    }
    ShowMessage(MsgKind::Information, QStringLiteral("月別給与/賞与一覧をCSVファイルに出力しました。"));
}

} // namespace payroll
