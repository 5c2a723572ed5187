/*
 * Tests the option logic without widgets. LoadOptions fills a TOptionRecord from the settings
 * file. OptionFormOf turns a record into the values the dialog shows. StoreOptions checks an
 * edited form, writes the keys and updates the record. The fixture's Store chains the last two as
 * the OK button does and keeps the form, so tests can see how names were cut; refusals and the
 * notice on renamed items go through MessageHook and need queued answers.
 */
#include "payroll/settings/OptionLogic.h"

#include "SettingsFixture.h"
#include "platform/Messages.h"

#include <QDir>

namespace payroll {

namespace {

class OptionsTest : public SettingsFixture {
protected:
    // The OK of the dialog with the form as the options show it after edit.
    TOptionStoreResult Store(const std::function<void(TOptionForm&)>& edit) {
        // The form always starts from the current record, so any field the edit leaves alone is
        // stored with its loaded value.
        form = OptionFormOf(state.OptionRecord);
        edit(form);
        return StoreOptions(state, form);
    }

    // Kept after Store returns, because StoreOptions cuts the names in this form in place and the
    // byte-limit test reads them from here.
    TOptionForm form;
};

// End of the refusal for a built-in name; each case puts the opening text and the name in front of
// it.
const QString kReserved =
    QStringLiteral("｣は既に用意されている項目です。\n同じ名前の項目を複数作成する事は出来ません。");
const QString kRequired = QStringLiteral("項目名は必須入力です。");
// Shown after a store that changed an item name; a store that changes only flags shows nothing.
const QString kNameInfo = QStringLiteral(
    "変更した項目名を有効にする為、｢印刷項目の設定→給与/賞与明細｣\nの画面で、使用項目に切り替えて下さい。");

QString Duplicate(const QString& text) {
    return QStringLiteral("項目名が重複しています。(%1)").arg(text);
}

TEST_F(OptionsTest, FreshSettingsFileGivesTheDefaultOptions) {
    state.OptionRecord.FixTeate1 = QStringLiteral("前の値");
    state.OptionRecord.CorpName = QStringLiteral("株式会社");
    // No file exists, so every key of this dialog falls back to its default and replaces the
    // FixTeate1 set above, while CorpName keeps its value.
    LoadOptions(state.OptionRecord, Ini());
    const TOptionRecord& o = state.OptionRecord;
    EXPECT_EQ(o.HasuuSik, 1);
    EXPECT_EQ(o.HasuuGen, 0);
    EXPECT_EQ(o.HasuuKou, 0);
    EXPECT_EQ(o.FormType, 1);
    EXPECT_EQ(o.TimeStyle, 1);
    EXPECT_EQ(o.PrAdjustH, 0.0);
    EXPECT_EQ(o.PrAdjustV, 0.0);
    EXPECT_TRUE(o.AutoSelect && o.InputOverN && o.PrnRuikei);
    EXPECT_FALSE(o.NameWide || o.NoBakCol || o.Use2kSatu);
    EXPECT_EQ(o.FixTeate1, QStringLiteral("固定手当１"));
    EXPECT_EQ(o.VarKoujo3, QStringLiteral("変動控除３"));
    EXPECT_EQ(o.Sonota2, QStringLiteral("その他２"));
    EXPECT_EQ(o.TokuSyoyo, QStringLiteral("特別賞与"));
    EXPECT_TRUE(o.KintaiFre.isEmpty());
    // Kazei and Syaho count from 1 to 12, and the first six default to on.
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(o.Kazei[k], k <= 6) << k;
        EXPECT_EQ(o.Syaho[k], k <= 6) << k;
    }
    EXPECT_EQ(o.CorpName, QStringLiteral("株式会社")); // not this dialog's key
    TOptionRecord initial;
    initial.CorpName = o.CorpName;
    // Apart from CorpName, the loaded defaults equal a default-constructed record, so the two sets
    // of defaults must change together.
    EXPECT_EQ(o, initial);

    const TOptionForm shown = OptionFormOf(o);
    // HasuuSik 1 shows as the ceiling, HasuuGen and HasuuKou 0 as truncation, and TimeStyle 1 as
    // the 60 style.
    EXPECT_TRUE(shown.SikCeil && shown.GenTrunc && shown.KouTrunc && shown.TimeStyle60);
    EXPECT_FALSE(shown.SikRound || shown.GenRound || shown.KouRound || shown.TimeStyle10);
    EXPECT_EQ(shown.FormType, 1);
    EXPECT_EQ(shown.PrAdjustH, QStringLiteral("  0.0"));
}

TEST_F(OptionsTest, StoredValuesAreReadAsTheyStand) {
    WriteIni(QStringLiteral("[Option]\nKazei=1010\nSyaho=000000000001x\nPrAdjustH=25\nPrAdjustV=-15\n"
                            "HasuuSik=3\nHasuuKou=2\nFixTeate1=\" 住宅手当\"\nKintaiFre=\"\"\nNameWide=1\n"
                            "AutoSelect=0\n"));
    LoadOptions(state.OptionRecord, Ini());
    const TOptionRecord& o = state.OptionRecord;
    for (int k = 1; k <= 12; ++k) {
        // "1010" turns on flags 1 and 3 and leaves the missing characters off; for Syaho only the
        // twelfth character is 1, and the x after it maps to no flag.
        EXPECT_EQ(o.Kazei[k], k == 1 || k == 3) << k;
        EXPECT_EQ(o.Syaho[k], k == 12) << k;
    }
    EXPECT_EQ(o.PrAdjustH, 2.5);
    EXPECT_EQ(o.PrAdjustV, -1.5);
    // The quotes keep the leading space in the name.
    EXPECT_EQ(o.FixTeate1, QStringLiteral(" 住宅手当"));
    EXPECT_TRUE(o.NameWide);
    EXPECT_FALSE(o.AutoSelect);

    const TOptionForm shown = OptionFormOf(o);
    EXPECT_EQ(shown.PrAdjustH, QStringLiteral("  2.5"));
    // PrAdjustV=-15 reads as -1.5 and is padded to five characters as " -1.5".
    EXPECT_EQ(shown.PrAdjustV, QStringLiteral(" -1.5"));
    EXPECT_FALSE(shown.SikCeil || shown.SikRound); // a mode outside the choices checks neither button
    EXPECT_TRUE(shown.KouRound);
}

TEST_F(OptionsTest, OkWritesEveryKeyOfTheDialogAndReadsBackTheSame) {
    // Period 4 is not a bonus period, so the Sik choice goes to HasuuSik and not to HasuuSikS.
    state.SessionInfo.Period = 4;
    // Keys this dialog does not own stay in the file, ahead of the keys it writes.
    WriteIni(QStringLiteral("[Option]\nCorpName=テスト商事\nDaichoAdd=000000000000001\n"));
    MessageHook::QueueAnswer(mrOk);
    const TOptionStoreResult result = Store([](TOptionForm& f) {
        f.Names[ofFixTeate1] = QStringLiteral(" 住宅手当");
        f.Names[ofKintaiFre] = QStringLiteral("待機時間");
        f.Kazei[11] = true;
        f.Hoken[0] = false;
        f.PrAdjustH = QStringLiteral("-1.5");
        f.PrAdjustV = QStringLiteral("  2.5");
        f.SikRound = true;
        f.TimeStyle60 = false;
        f.TimeStyle10 = true;
        f.FormType = 2;
        f.Use2000 = true;
    });
    ASSERT_TRUE(result.Stored);
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{kNameInfo});
    // After the two kept keys, the written keys follow in this order, and a non-bonus period
    // writes no S rounding key.
    EXPECT_EQ(Ini().ReadSection(kOptionSection),
              (QStringList{"CorpName",  "DaichoAdd", "FormType",  "TimeStyle",  "HasuuSik",   "HasuuGen",
                           "HasuuKou",  "PrAdjustH", "PrAdjustV", "AutoSelect", "InputOverN", "PrnRuikei",
                           "NameWide",  "NoBakCol",  "Use2kSatu", "FixTeate1",  "FixTeate2",  "FixTeate3",
                           "VarTeate1", "VarTeate2", "VarTeate3", "FixKoujo1",  "FixKoujo2",  "FixKoujo3",
                           "VarKoujo1", "VarKoujo2", "VarKoujo3", "TokuSyoyo",  "KintaiFre",  "Sonota1",
                           "Sonota2",   "Sonota3",   "Kazei",     "Syaho"}));
    EXPECT_TRUE(HasLine(QStringLiteral("PrAdjustH=-15")));
    EXPECT_TRUE(HasLine(QStringLiteral("PrAdjustV=25")));
    // The Sik round choice is stored as 2.
    EXPECT_TRUE(HasLine(QStringLiteral("HasuuSik=2")));
    EXPECT_TRUE(HasLine(QStringLiteral("FixTeate1=\" 住宅手当\"")));
    EXPECT_TRUE(HasLine(QStringLiteral("TokuSyoyo=\"特別賞与\"")));
    EXPECT_TRUE(HasLine(QStringLiteral("Use2kSatu=1")));
    // Form flag Kazei[11] is the twelfth flag and puts a 1 at the end of the string; Hoken[0]
    // clears the first Syaho character.
    EXPECT_TRUE(HasLine(QStringLiteral("Kazei=111111000001")));
    EXPECT_TRUE(HasLine(QStringLiteral("Syaho=011111000000")));
    EXPECT_TRUE(HasLine(QStringLiteral("CorpName=テスト商事")));

    // Reading the file back must reproduce the record that StoreOptions updated; TimeStyle10 is
    // stored as 0 and FormType 2 passes through as it is.
    TOptionRecord reread;
    reread.CorpName = state.OptionRecord.CorpName;
    LoadOptions(reread, Ini());
    EXPECT_EQ(reread, state.OptionRecord);
    EXPECT_EQ(reread.TimeStyle, 0);
    EXPECT_EQ(reread.FormType, 2);
    EXPECT_EQ(reread.PrAdjustH, -1.5);
}

TEST_F(OptionsTest, OnlyTheRoundingKeysOfTheOpenPeriodsKindAreWritten) {
    struct Case {
        int period;
        QString written;
        QString untouched;
    };
    // Periods above 12 are bonus periods: period 12 writes the plain keys, while 13 and 15 write
    // the keys with the S suffix.
    for (const Case& c : {Case{12, "HasuuSik", "HasuuSikS"}, Case{13, "HasuuSikS", "HasuuSik"},
                          Case{15, "HasuuSikS", "HasuuSik"}}) {
        SCOPED_TRACE(c.period);
        WriteIni(QStringLiteral("[Option]\nHasuuSik=1\nHasuuGen=0\nHasuuKou=0\nHasuuSikS=1\n"));
        state.SessionInfo.Period = c.period;
        // Resets the record to defaults before each store.
        state.OptionRecord = {};
        ASSERT_TRUE(Store([](TOptionForm& f) {
                        f.SikRound = true;
                        f.GenRound = true;
                        f.KouRound = true;
                    }).Stored);
        const IniFile ini = Ini();
        EXPECT_EQ(ini.ReadInteger(kOptionSection, c.written, 0), 2);
        EXPECT_EQ(ini.ReadInteger(kOptionSection, c.untouched, 0), 1);
        const QString suffix = c.period > 12 ? QStringLiteral("S") : QString();
        const QString other = c.period > 12 ? QString() : QStringLiteral("S");
        EXPECT_EQ(ini.ReadInteger(kOptionSection, "HasuuGen" + suffix, 0), 2);
        EXPECT_EQ(ini.ReadInteger(kOptionSection, "HasuuKou" + suffix, 0), 2);
        // For a bonus period the preset plain HasuuGen and HasuuKou remain; for period 12 the S
        // keys, never preset, stay absent.
        EXPECT_EQ(ini.ValueExists(kOptionSection, "HasuuGen" + other), c.period > 12);
        EXPECT_EQ(ini.ValueExists(kOptionSection, "HasuuKou" + other), c.period > 12);
        // In every period the Sik choice lands in the same record field, HasuuSik.
        EXPECT_EQ(state.OptionRecord.HasuuSik, 2);
    }
}

TEST_F(OptionsTest, NameChecksRefuseWithTheirMessageAndFocus) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, QString>> names;
        QString message; // empty: accepted
        int focus;
    };
    // Built-in names are refused in every group tested except TokuSyoyo. For a duplicate, focus
    // goes to the field given in the case: ofFixTeate1 + 1 keeps the name when FixTeate1 takes its
    // label. An allowance may repeat a deduction's label, but Sonota1 may not repeat a
    // deduction's, and KintaiFre may not repeat an allowance's or an other's.
    const std::vector<Case> cases = {
        {"built-in payment", {{ofFixTeate1 + 1, "家族手当"}}, "項目名｢家族手当" + kReserved, ofFixTeate1 + 1},
        {"built-in deduction", {{ofFixKoujo1 + 4, "所得税"}}, "項目名｢所得税" + kReserved, ofFixKoujo1 + 4},
        {"built-in attendance",
         {{ofFixTeate1 + 5, "出勤日数"}},
         "項目名｢出勤日数" + kReserved,
         ofFixTeate1 + 5},
        {"bonus", {{ofFixKoujo1, "賞与"}}, "項目名｢賞与" + kReserved, ofFixKoujo1},
        {"executive pay", {{ofSonota1 + 2, "役員報酬"}}, "項目名｢役員報酬" + kReserved, ofSonota1 + 2},
        {"attendance item reserved", {{ofKintaiFre, "実働時間"}}, "項目名｢実働時間" + kReserved, ofKintaiFre},
        {"another placeholder label", {{ofFixTeate1, "変動手当１"}, {ofFixTeate1 + 3, "歩合手当"}}, "", -1},
        {"same name in one group", {{ofFixTeate1, "固定手当２"}}, Duplicate("固定手当２"), ofFixTeate1 + 1},
        {"other like a deduction", {{ofSonota1, "変動控除２"}}, Duplicate("変動控除２"), ofSonota1},
        {"allowance like a deduction", {{ofFixTeate1, "固定控除１"}}, "", -1},
        {"empty allowance", {{ofFixTeate1 + 2, ""}}, kRequired, ofFixTeate1 + 2},
        {"empty deduction", {{ofFixKoujo1 + 5, ""}}, kRequired, ofFixKoujo1 + 5},
        {"empty other", {{ofSonota1 + 1, ""}}, kRequired, ofSonota1 + 1},
        {"attendance item like an allowance",
         {{ofKintaiFre, "固定手当３"}},
         Duplicate("固定手当３"),
         ofKintaiFre},
        {"attendance item like an other", {{ofKintaiFre, "その他３"}}, Duplicate("その他３"), ofKintaiFre},
        {"third bonus is not checked", {{ofTokuSyoyo, "賞与"}}, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(state.IniPath);
        state.OptionRecord = {};
        MessageHook::ClearShown();
        MessageHook::QueueAnswer(mrOk); // the refusal, or the information on changed names
        const TOptionStoreResult result = Store([&](TOptionForm& f) {
            for (const auto& [field, text] : c.names) {
                f.Names[field] = text;
            }
        });
        // Accepted cases change a name, so the rename notice is the only message.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(result.Stored);
            EXPECT_EQ(MessageHook::ShownTexts(), QStringList{kNameInfo});
            continue;
        }
        EXPECT_FALSE(result.Stored);
        EXPECT_EQ(result.FocusField, c.focus);
        ASSERT_EQ(MessageHook::Shown().size(), 1u);
        EXPECT_EQ(MessageHook::Shown()[0].text, c.message);
        EXPECT_EQ(MessageHook::Shown()[0].kind, MsgKind::Error);
        // A refusal writes nothing and leaves the record at the defaults set above.
        EXPECT_FALSE(QFile::exists(state.IniPath));
        EXPECT_EQ(state.OptionRecord, TOptionRecord{});
    }
}

TEST_F(OptionsTest, NamesAreCutToTheirByteLimitBeforeTheChecks) {
    MessageHook::QueueAnswer(mrOk);
    ASSERT_TRUE(Store([](TOptionForm& f) {
                    f.Names[ofFixTeate1] = QStringLiteral("あいうえおかき"); // 14 bytes
                    f.Names[ofTokuSyoyo] = QStringLiteral("夏季x特別賞与");  // 13 bytes
                    f.Names[ofSonota1] = QStringLiteral("12345678901あ");    // the 12th byte is a lead byte
                }).Stored);
    // Fourteen bytes are cut to the first twelve. TokuSyoyo keeps at most eight: "夏季x特" is seven
    // bytes, and the next two-byte character would not fit.
    EXPECT_EQ(form.Names[ofFixTeate1], QStringLiteral("あいうえおか"));
    EXPECT_EQ(form.Names[ofTokuSyoyo], QStringLiteral("夏季x特"));
    // A cut at 12 bytes would split the last character, so the whole character goes and 11 bytes
    // remain.
    EXPECT_EQ(form.Names[ofSonota1], QStringLiteral("12345678901"));
    // The record gets the cut name, so the cut happens before the checks and the write.
    EXPECT_EQ(state.OptionRecord.TokuSyoyo, QStringLiteral("夏季x特"));

    // Two names that differ only beyond the limit are the same name.
    MessageHook::QueueAnswer(mrOk);
    const TOptionStoreResult result = Store([](TOptionForm& f) {
        f.Names[ofFixTeate1] = QStringLiteral("通勤手当その１");
        f.Names[ofFixTeate1 + 1] = QStringLiteral("通勤手当その２");
    });
    EXPECT_FALSE(result.Stored);
    // Both names cut to the same 12 bytes, and the duplicate message shows that cut name.
    EXPECT_EQ(MessageHook::ShownTexts().last(), Duplicate(QStringLiteral("通勤手当その")));
}

TEST_F(OptionsTest, ChangingOnlyFlagsStoresSilently) {
    // Hoken[11] is the twelfth flag and sets Syaho[12]; no name changed, so there is no notice and
    // no answer is queued.
    ASSERT_TRUE(Store([](TOptionForm& f) { f.Hoken[11] = true; }).Stored);
    EXPECT_TRUE(MessageHook::ShownTexts().isEmpty());
    EXPECT_TRUE(state.OptionRecord.Syaho[12]);
}

TEST_F(OptionsTest, AFailedWriteIsReportedAndKeepsTheOptions) {
    // The directory does not exist, so the write fails.
    state.IniPath = dir.filePath(QStringLiteral("missing/Zephalo8.ini"));
    MessageHook::QueueAnswer(mrOk);
    const TOptionStoreResult result = Store([](TOptionForm& f) { f.NameWide = true; });
    EXPECT_FALSE(result.Stored);
    ASSERT_EQ(MessageHook::ShownTexts().size(), 1);
    EXPECT_TRUE(
        MessageHook::ShownTexts()[0].startsWith(QStringLiteral("設定ファイルに書き込み出来ません。")));
    // The record is updated only after a successful write.
    EXPECT_FALSE(state.OptionRecord.NameWide);
}

TEST_F(OptionsTest, AnOffsetThatIsNoNumberIsRefused) {
    MessageHook::QueueAnswer(mrOk);
    // A value that is not a number is refused with focus on its field and nothing written; the
    // queued answer goes to the error.
    const TOptionStoreResult result = Store([](TOptionForm& f) { f.PrAdjustV = QStringLiteral("1.2.3"); });
    EXPECT_FALSE(result.Stored);
    EXPECT_EQ(result.FocusField, ofPrAdjustV);
    EXPECT_FALSE(QFile::exists(state.IniPath));
}

} // namespace

} // namespace payroll
