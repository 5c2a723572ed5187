#pragma once

#include <QString>

class QCoreApplication;

// What both programs set up first in main(): the application name (the title messages and print jobs
// use), the Japanese texts of Qt's own buttons and dialogs, the Japanese fonts the windows and reports
// ask for by their Windows names, and the refusal of characters code page 932 cannot hold in every
// text field (Cp932Input.h).
void SetUpApplication(QCoreApplication& app, const QString& applicationName);

// The Windows face names used in windows and reports, and the installed faces drawn in their place.
struct FontSubstitute {
    const char* WindowsName;
    const char* InstalledName;
};
inline constexpr FontSubstitute kFontSubstitutes[] = {
    {"ＭＳ 明朝", "IPAMincho"},
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"@ＭＳ 明朝", "IPAMincho"},
};

void InstallFontSubstitutes();

// Loads Qt's Japanese translations so that standard buttons read "はい", "いいえ", "キャンセル";
// false when they are not installed (the program still runs, with English buttons).
bool InstallQtTranslations(QCoreApplication& app);
