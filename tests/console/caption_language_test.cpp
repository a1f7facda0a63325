// The captions' language: the rule that reads the locale environment, and the English catalogue
// the window shows under an English locale but not under C.

#include <QAction>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>

#include "ConsoleFixture.h"
#include "console/CaptionLanguage.h"
#include "console/SessionLog.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestFiles.h"

namespace {

// Splits each NAME=value string at its first '=', so a value that holds another '=' stays whole.
// "LC_ALL=" gives a variable that is present but empty, which is a different case from one left
// out. The result starts empty and takes nothing from the environment of the test run itself.
QProcessEnvironment environment(const QStringList& variables) {
    QProcessEnvironment env;
    for (const QString& variable : variables)
        env.insert(variable.section('=', 0, 0), variable.section('=', 1));
    return env;
}

// Each row gives the variables and the language expected of them. LC_ALL goes before LC_MESSAGES
// and that before LANG, with an empty value passed over. No locale, C, POSIX and any Chinese one
// keep the design's captions; the others give English. LANGUAGE counts only once a locale other
// than C is set, and its first entry that is not empty decides: "::zh_HK" under en_US gives
// Design.
TEST(CaptionLanguage, FollowsTheLocaleEnvironment) {
    constexpr auto Design = CaptionLanguage::Design;
    constexpr auto English = CaptionLanguage::English;
    const struct {
        const char* name;
        QStringList variables;
        CaptionLanguage expected;
    } cases[] = {
        {"nothing set", {}, Design},
        {"C", {"LANG=C"}, Design},
        {"POSIX", {"LANG=POSIX"}, Design},
        {"C with a codeset", {"LANG=C.UTF-8"}, Design},
        {"Chinese", {"LANG=zh_CN.UTF-8"}, Design},
        {"Chinese of Taiwan", {"LANG=zh_TW.Big5"}, Design},
        {"bare Chinese", {"LANG=zh"}, Design},
        {"English", {"LANG=en_US.UTF-8"}, English},
        {"German", {"LANG=de_DE.UTF-8"}, English},
        {"LC_ALL before LANG", {"LC_ALL=en_GB.UTF-8", "LANG=zh_CN.UTF-8"}, English},
        {"LC_ALL C before LANG", {"LC_ALL=C", "LANG=en_US.UTF-8"}, Design},
        {"LC_MESSAGES before LANG", {"LC_MESSAGES=zh_CN.UTF-8", "LANG=en_US.UTF-8"}, Design},
        {"LC_ALL before LC_MESSAGES", {"LC_ALL=fr_FR", "LC_MESSAGES=zh_CN"}, English},
        {"empty LC_ALL is unset", {"LC_ALL=", "LANG=en_US.UTF-8"}, English},
        {"LANGUAGE first entry", {"LANG=en_US.UTF-8", "LANGUAGE=zh_CN:en"}, Design},
        {"LANGUAGE over Chinese", {"LANG=zh_CN.UTF-8", "LANGUAGE=fr:zh_CN"}, English},
        {"LANGUAGE ignored under C", {"LANG=C", "LANGUAGE=en"}, Design},
        {"LANGUAGE ignored unset", {"LANGUAGE=en_US"}, Design},
        {"empty LANGUAGE", {"LANG=en_US.UTF-8", "LANGUAGE="}, English},
        {"empty LANGUAGE entries", {"LANG=en_US.UTF-8", "LANGUAGE=::zh_HK"}, Design},
    };
    // EXPECT lets the remaining rows run after a failure, and the row's name tells which one
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(CaptionLanguageOf(environment(c.variables)), c.expected) << c.name;
}

// The installed program finds its catalogue where the package puts it.
TEST(CaptionLanguage, CatalogueIsLookedForBesideTheProgramThenInItsShareFolder) {
    // The paths are compared as text, so the second must come out with its parent folder resolved,
    // without "..". The order is part of the result.
    EXPECT_EQ(
        CatalogueFolders("/opt/x/usr/bin"),
        QStringList({"/opt/x/usr/bin/translations", "/opt/x/usr/share/ledcardtool/translations"}));
}

// One locale and the captions expected under it. A row that leaves out loaded expects that no
// catalogue is loaded, as the C row does.
struct CatalogueCase {
    const char* name = "";
    const char* lang = {};
    bool loaded = {};
    const char* title = {};    // of the serial dialog
    const char* okButton = {}; // its OK button
    const char* cancel = {};   // the custom message dialog's cancel button
    const char* menuItem = {}; // the custom message menu item
    const char* results = {};  // the results menu, beyond the design
};

class CatalogueTest : public ConsoleFixture, public ::testing::WithParamInterface<CatalogueCase> {
  protected:
    // The application keeps only a pointer to the translator, so it is taken out here while the
    // member still exists, and the next test starts without it. Removing one that was never
    // installed, as in the C case, does nothing.
    void TearDown() override {
        QCoreApplication::removeTranslator(&translator);
        ConsoleFixture::TearDown();
    }
    QTranslator translator;
};

TEST_P(CatalogueTest, WindowShowsTheCaptionsOfItsLanguage) {
    const CatalogueCase& c = GetParam();
    const QProcessEnvironment env = environment({QStringLiteral("LANG=") + c.lang});
    // The language alone is not enough here: C and zh_CN both give Design, yet only zh_CN loads a
    // catalogue. The Chinese flag tells them apart.
    const bool loaded = LoadCaptions(translator, CaptionLanguageOf(env), IsChineseLocale(env),
                                     {QStringLiteral(LEDTOOL_CATALOGUE_DIR)});
    ASSERT_EQ(loaded, c.loaded);
    // Installed before the window is opened, so that its captions are looked up with the catalogue
    // already in place.
    if (loaded)
        QCoreApplication::installTranslator(&translator);
    WindowPage& f = openForm();
    QStringList titles, buttons;
    // The answer has to be set up before the actions are triggered. It notes what each dialog
    // shows and then rejects it, so nothing is accepted.
    answerDialogs([&](QDialog& dialog) {
        titles << dialog.windowTitle();
        // A button that the dialog lacks is skipped. The two dialogs therefore give three texts:
        // OK from the first, then OK and Cancel from the second.
        for (const char* name : {"OkButton", "CancelButton"}) {
            if (auto* button = dialog.findChild<QPushButton*>(name))
                buttons << button->text();
        }
        return int(QDialog::Rejected);
    });
    f.C1()->trigger();
    f.N5()->trigger();
    // value(0) gives an empty string when no dialog came up, so the check fails instead of reading
    // past the list.
    EXPECT_EQ(titles.value(0), QString(c.title));
    EXPECT_EQ(buttons, QStringList({c.okButton, c.okButton, c.cancel}));
    EXPECT_EQ(f.N5()->text(), QString(c.menuItem));
    EXPECT_EQ(f.window().findChild<QMenu*>("ResultsMenu")->title(), QString(c.results));
}

// The results menu tells C from Chinese: it is no part of the design, so without a catalogue it
// shows its English source text, and only the Chinese catalogue turns it into "结果(&R)".
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueTest,
                         ::testing::Values(CatalogueCase{.name = "English",
                                                         .lang = "en_US.UTF-8",
                                                         .loaded = true,
                                                         .title = "Serial Port Settings",
                                                         .okButton = "OK",
                                                         .cancel = "Cancel",
                                                         .menuItem = "Custom Message(&M)",
                                                         .results = "Results(&R)"},
                                           CatalogueCase{.name = "C",
                                                         .lang = "C",
                                                         .title = "串口参数设定",
                                                         .okButton = "确定",
                                                         .cancel = "取消",
                                                         .menuItem = "自定义发送(&M)",
                                                         .results = "Results(&R)"},
                                           CatalogueCase{.name = "Chinese",
                                                         .lang = "zh_CN.UTF-8",
                                                         .loaded = true,
                                                         .title = "串口参数设定",
                                                         .okButton = "确定",
                                                         .cancel = "取消",
                                                         .menuItem = "自定义发送(&M)",
                                                         .results = "结果(&R)"}),
                         CaseName());

// What the window shows that changes with the language, in one row per language.
QStringList captionsOf(WindowPage& f) {
    QCoreApplication::processEvents(); // the change of language is posted
    // The order is that of the expected lists below. The status text is cut before its elapsed
    // time, which differs from run to run: at " in" in English, at "，用时" in Chinese. A separator
    // that is not found leaves the text whole, so both cuts can be applied in turn.
    return {f.window().windowTitle(),
            f.window().findChild<QMenu*>("ResultsMenu")->title(),
            f.N5()->text(),
            f.EditIpList()->text(),
            f.moNormalTime()->accessibleName(),
            f.relay().Button24->text(),
            f.fonts().Label7->text(),
            f.StatusText()->text().section(" in", 0, 0).section("，用时", 0, 0),
            QCoreApplication::translate("QPlatformTheme", "Cancel")};
}

// Choosing the captions from the menu shows them at once, without a restart: the window's, its
// menus', a dialog panel built before, the status line's outcome of the last command, a font
// file's name and Qt's own buttons; back in Chinese, all of it is Chinese beyond the design.
// The session log keeps the outcome as it was written.
TEST_F(ConsoleFixture, CaptionsChangeAtOnceWhenChosen) {
    // The first argument says that the locale is Chinese, so even the design's captions come with
    // the Chinese catalogue for what lies beyond the design. The last one is the folder of Qt's
    // own translations.
    CaptionCatalogues catalogues(true, {QStringLiteral(LEDTOOL_CATALOGUE_DIR)},
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    ASSERT_TRUE(catalogues.use(CaptionLanguage::Design));
    WindowPage& f = openForm();
    f.setCaptionCatalogues(&catalogues);
    // Called only to build the panel now, so that the change of language has to reach a panel that
    // already exists.
    f.relay();
    f.bulkPort().showFontFile("hzk16.dzk", 100);
    // The macro marks the text for translation and leaves it as it is. The run gets the source
    // text, which can then be shown in whichever language is chosen later.
    f.commandPort().startRun({QStringLiteral(QT_TRANSLATE_NOOP("Command", "自定义发送"))});
    // The count 4 fills %n and picks the plural form, and "3" fills %1: "3 of 4 cards answered".
    f.commandPort().endRun(
        ShownText::Counted(4, "%1 of %n card answered",
                           QT_TRANSLATE_N_NOOP("Outcome", "%1 of %n cards answered"), {"3"}));
    // The Chinese outcome names the 4 cards before the 3 that answered, so the translation is free
    // to reorder the placeholders.
    const QStringList chinese = {"LED控制卡测试工具",
                                 "结果(&R)",
                                 "自定义发送(&M)",
                                 "编辑IP列表[&I]",
                                 "Colock",
                                 "输出",
                                 "字库文件：hzk16.dzk",
                                 "自定义发送：4 个控制卡中 3 个应答",
                                 "取消"};
    EXPECT_EQ(captionsOf(f), chinese);

    f.CaptionsEnglish()->trigger();
    EXPECT_EQ(captionsOf(f),
              QStringList({"LED Controller Card Test Tool", "Results(&R)", "Custom Message(&M)",
                           "Edit IP LIST[&I]", "Clock", "Output", "Font file: hzk16.dzk",
                           "Custom message: 3 of 4 cards answered", "Cancel"}));
    EXPECT_TRUE(f.CaptionsEnglish()->isChecked());
    // The file name is set after the change, so this covers a text made in the new language, not
    // one translated again.
    f.bulkPort().showFontFile("unicode16.bin", 100);
    EXPECT_EQ(f.fonts().Label7->text(), "Font file: unicode16.bin") << "a new file, in English";

    f.CaptionsDesign()->trigger();
    // The expected list names hzk16.dzk, so that file is shown again before the same list is
    // compared a second time.
    f.bulkPort().showFontFile("hzk16.dzk", 100);
    EXPECT_EQ(captionsOf(f), chinese);

    const QString folder = qEnvironmentVariable("XDG_STATE_HOME") + "/ledcardtool";
    const QString log = QString::fromUtf8(
        ReadFileBytes(QDir(folder).filePath(SessionLogName(QDate::currentDate()))));
    // The log joins the command's Chinese source name to the English source outcome, though the
    // status line was Chinese when the run ended. Neither change of language has altered it. The
    // match stops before the elapsed time.
    EXPECT_TRUE(log.contains("[command] 自定义发送: 3 of 4 cards answered in "))
        << log.toStdString();
}

} // namespace
