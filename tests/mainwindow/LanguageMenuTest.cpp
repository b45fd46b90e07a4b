/*
 * Checks that every menu of the window is translated into English while the German texts stay
 * unchanged, and that both languages keep unique mnemonics in each menu. It also checks that a
 * language chosen in the View menu is written to the settings file at once, announced in the
 * chosen language, and checked again in a window built afterwards. Each language gets its own
 * window from the fixture's Create, with Destroy in between and the translation installed only
 * between the two.
 */
#include "MainWindowFixture.h"
#include "MenuAccelerators.h"
#include "TestEnvironment.h"

#include "mainwindow/ProgramLanguage.h"

#include <QAction>
#include <QMap>
#include <QMenu>
#include <QMenuBar>

#include <memory>

namespace {

// Every menu of the window (the menu bar's, their submenus, the list's context menu) with the
// texts of its items by their names.
QMap<QString, QMap<QString, QString>> MenuTexts(TForm1_SP& AWindow)
{
    // Entries of the menu bar land under the bar's own object name, which the tests expect to be
    // "MainMenu1"; each submenu's items land under the submenu's name.
    return MenuTextsFrom({AWindow.menuBar(), AWindow.PM_LvZeitplan});
}

// The empty subclass only gives these tests their own suite name.
class LanguageMenuTest : public MainWindowTest {};

TEST_F(LanguageMenuTest, TheMenusAreTranslatedWithUniqueAcceleratorsInBothLanguages)
{
    // Create is enough here, because the menus exist without the window being shown.
    Create();
    const auto german = MenuTexts(*Window);
    Destroy();
    Translation = std::make_unique<TProgramTranslation>(TUiLocale{QStringLiteral("en"), QStringLiteral("en_US")});
    ASSERT_EQ(UiLocale().Language, "en") << "the translation was not found beside the program";
    Create();
    const auto english = MenuTexts(*Window);

    // The German texts stay as they were.
    const QMap<QString, QString> germanBar{{"MM_Datei", "&Datei"}, {"MM_Einstellungen", "&Einstellungen"},
                                           {"MM_Ansicht", "&Ansicht"}, {"MM_Hilfe", "&Hilfe"}};
    EXPECT_EQ(german.value("MainMenu1"), germanBar);
    EXPECT_EQ(german.value("MM_Datei").value("MM_D_Neu"), "&Neu...");
    EXPECT_EQ(german.value("MM_Ansicht").value("MM_A_Sprache"), "S&prache");
    const QMap<QString, QString> englishBar{{"MM_Datei", "&File"}, {"MM_Einstellungen", "&Settings"},
                                            {"MM_Ansicht", "&View"}, {"MM_Hilfe", "&Help"}};
    EXPECT_EQ(english.value("MainMenu1"), englishBar);
    EXPECT_EQ(english.value("MM_Datei").value("MM_D_Beenden"), "E&xit");
    EXPECT_EQ(english.value("MM_Ansicht").value("MM_A_Sprache"), "&Language");
    const QMap<QString, QString> languages{
        {"MM_A_SpracheSystem", "&System"}, {"MM_A_SpracheDeutsch", "&Deutsch"}, {"MM_A_SpracheEnglish", "&English"}};
    // The language names are the same in both languages, each written in its own language, so a
    // user can find the choice whatever language the menus show.
    EXPECT_EQ(german.value("MM_A_Sprache"), languages);
    EXPECT_EQ(english.value("MM_A_Sprache"), languages);

    ExpectUniqueAccelerators(german);
    ExpectUniqueAccelerators(english);

    // The same menus and items, each one translated but for the names that read alike.
    ASSERT_EQ(english.keys(), german.keys());
    // These items read the same in both languages, so only they may keep the German text.
    const QStringList alike{"MM_H_Homepage", "MM_A_SpracheSystem", "MM_A_SpracheDeutsch", "MM_A_SpracheEnglish"};
    for (auto menu = german.begin(); menu != german.end(); ++menu) {
        // Each menu is asserted to hold the same item names, so the inequality check can only fail
        // on an untranslated text.
        ASSERT_EQ(english.value(menu.key()).keys(), menu->keys()) << menu.key().toStdString();
        for (auto item = menu->begin(); item != menu->end(); ++item) {
            if (alike.contains(item.key()))
                continue;
            EXPECT_NE(english.value(menu.key()).value(item.key()), item.value()) << "left German: " << item.key().toStdString();
        }
    }
}

// A choice is stored at once, marked, said in the language chosen, and found again at the next start.
TEST_F(LanguageMenuTest, AChosenLanguageIsStoredAtOnceAndToldInThatLanguage)
{
    const QString german = QStringLiteral("Die gewählte Sprache gilt ab dem nächsten Start von Tickora.");
    const QString english = QStringLiteral("The chosen language applies from the next start of Tickora.");
    Start();
    // No settings file is written in this test, so System is the choice at start.
    EXPECT_TRUE(Window->MM_A_SpracheSystem->isChecked());

    // The message comes in English although the window is still German: it uses the language just
    // chosen.
    Window->MM_A_SpracheEnglish->trigger();
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back().Text, english);
    EXPECT_TRUE(Window->MM_A_SpracheEnglish->isChecked());
    EXPECT_FALSE(Window->MM_A_SpracheSystem->isChecked());
    // The choice reaches the settings file at once, with no close or explicit save in between.
    EXPECT_TRUE(SettingsText().contains("Sprache=en\r\n")) << SettingsText().toStdString();

    Window->MM_A_SpracheDeutsch->trigger();
    EXPECT_EQ(Messages.back().Text, german);
    EXPECT_TRUE(SettingsText().contains("Sprache=de\r\n")) << SettingsText().toStdString();

    {
        // The session's language is English: System says it in English.
        TestEnvironment::TScopedEnv language("LANGUAGE", QByteArray(), false);
        // Within this block the session's LANG is English, so System must resolve to English even
        // though the previous choice was Deutsch.
        TestEnvironment::TScopedEnv lang("LANG", "en_GB.UTF-8");
        Window->MM_A_SpracheSystem->trigger();
        EXPECT_EQ(Messages.back().Text, english);
        EXPECT_TRUE(SettingsText().contains("Sprache=System\r\n")) << SettingsText().toStdString();
    }
    // English is chosen again, and the window is rebuilt; because Create runs LoadIni, the check
    // mark has to come from the settings file.
    Window->MM_A_SpracheEnglish->trigger();
    Destroy();
    Create();
    EXPECT_TRUE(Window->MM_A_SpracheEnglish->isChecked());
    EXPECT_FALSE(Window->MM_A_SpracheDeutsch->isChecked());
}

} // namespace
