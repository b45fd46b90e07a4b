/*
 * Tests the tray icon's context menu and its signal-mode and volume submenus: their names,
 * captions, Tag properties and check marks. The marks are checked after settings load, after
 * changes made from either menu or the status bar refresh, and before any menu is opened. Items
 * reduces a menu to value records, which gtest can compare and print through PrintTo. VolumeItem
 * finds a volume action by its object name. Each test writes its settings before Create or Start,
 * and reads the saved text back where a change is stored.
 */
#include "MainWindowFixture.h"

#include "mainwindow/ScheduleList.h"
#include "schedule/Plan.h"
#include "schedule/ProgramValues.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

// One action as a comparable value; the defaulted == lets whole vectors of items be compared.
struct TMenuItem {
    QString Name;
    QString Caption;
    int Tag;
    bool Checked;

    bool operator==(const TMenuItem&) const = default;
};

// gtest finds this overload by argument-dependent lookup and uses it to print items that differ.
void PrintTo(const TMenuItem& AItem, std::ostream* AOut)
{
    *AOut << AItem.Name.toStdString() << " \"" << AItem.Caption.toStdString() << "\" " << AItem.Tag
          << (AItem.Checked ? " checked" : "");
}

std::vector<TMenuItem> Items(const QMenu* AMenu)
{
    std::vector<TMenuItem> items;
    for (const QAction* action : AMenu->actions())
        items.push_back({action->objectName(), action->text(), action->property("Tag").toInt(), action->isChecked()});
    return items;
}

QAction* VolumeItem(TForm1_SP& AWindow, int AItem)
{
    // findChild searches recursively by object name and returns nullptr for a number outside 1 to
    // 10.
    return AWindow.PM_Cti_Volume->findChild<QAction*>(QStringLiteral("PM_Cti_Volume_%1").arg(AItem));
}

TEST_F(MainWindowTest, TheIconsMenusAreFilledWithTheLoadedMarksBeforeTheyAreEverOpened)
{
    WriteSettings("[Settings]\r\nStandardSoundModus=2\r\nPlayerVolume=55\r\n");
    // The window starts hidden and no menu is opened, so the marks must come from loading alone.
    Create(true);

    const std::vector<TMenuItem> modes{
        {"PM_Cti_Signalmodus_0", "&0 Nur Zeitplan verwenden", 0, false},
        {"PM_Cti_Signalmodus_1", "&1 Standardsound jede volle Stunde", 1, false},
        {"PM_Cti_Signalmodus_2", "&2 Standardsound jede halbe Stunde", 2, true},
        {"PM_Cti_Signalmodus_3", "&3 Standardsound jede viertel Stunde", 3, false},
    };
    EXPECT_EQ(Items(Window->PM_Cti_Signalmodus), modes);
    std::vector<TMenuItem> volumes;
    // Ten items from 10% to 100% with Tag i. Volume 55 marks item 6.
    for (int i = 1; i <= 10; ++i)
        volumes.push_back({QStringLiteral("PM_Cti_Volume_%1").arg(i), QStringLiteral("%1%").arg(i * 10), i, i == 6});
    EXPECT_EQ(Items(Window->PM_Cti_Volume), volumes);

    QStringList captions;
    for (const QAction* action : Window->PM_Cti->actions())
        captions << action->text();
    EXPECT_EQ(captions, (QStringList{"&Signalmodus", "&Lautstärke", "Zeit&ansage", "&Zeit ansagen",
                                     "&Kurzzeitwecker...", "Ku&rzzeitwecker ansagen", "Erinnerung &erledigt",
                                     "&Mit der Sitzung starten",
                                     "&Fenster wiederherstellen", "&Beenden"}));
    EXPECT_EQ(Window->PM_Cti_WindowsStart->property("Tag").toInt(), 8);
    EXPECT_EQ(Window->PM_Cti_FensterWiederherstellen->property("Tag").toInt(), 9);
    EXPECT_EQ(Window->PM_Cti_Beenden->property("Tag").toInt(), 3);
}

TEST_F(MainWindowTest, VolumeItemsMarkTheirRangeAndSetTheirStep)
{
    struct TCase {
        int Volume;
        int Marked;
    };
    Start();
    // Item i covers the volumes (i − 1) × 10 + 1 to i × 10, so 11 marks item 2, 55 marks item 6
    // and 100 marks item 10.
    for (const TCase c : {TCase{1, 1}, TCase{10, 1}, TCase{11, 2}, TCase{55, 6}, TCase{91, 10}, TCase{100, 10}}) {
        SCOPED_TRACE(c.Volume);
        Window->Runner().SetVolume(c.Volume);
        // PM_CtiPopup sets the marks from the runner's current volume.
        Window->PM_CtiPopup();
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(VolumeItem(*Window, i)->isChecked(), i == c.Marked) << i;
    }
    // Discards the saves counted so far, so that only the item's own save is counted below.
    Saves->Take();
    // Item 3 sets the volume to its step of 30, updates the panel and saves once.
    VolumeItem(*Window, 3)->trigger();
    EXPECT_EQ(Window->Runner().Volume(), 30);
    EXPECT_EQ(Window->StatusPanels[3]->text(), QStringLiteral("Lautstärke: 30%"));
    EXPECT_EQ(Saves->Take(), 1);
    EXPECT_TRUE(SettingsText().contains("PlayerVolume=30\r\n"));
}

TEST_F(MainWindowTest, TheIconsMarksFollowEveryChangeWithoutTheMenuBeingOpened)
{
    Start();
    const auto checkedItems = [this](const QMenu* AMenu) {
        QStringList names;
        for (const QAction* action : AMenu->actions())
            if (action->isChecked())
                names << action->objectName();
        return names;
    };
    // The main menu's 15-minute mode marks the icon's item 3, and Ctrl+0 marks item 0.
    Window->MM_E_15Minuten->trigger();
    EXPECT_EQ(checkedItems(Window->PM_Cti_Signalmodus), QStringList{"PM_Cti_Signalmodus_3"});
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(checkedItems(Window->PM_Cti_Signalmodus), QStringList{"PM_Cti_Signalmodus_0"});

    // Every command that changes the volume ends by refreshing the status bar, the dialog's too.
    Window->Runner().SetVolume(100);
    // Only the status bar refresh sets the new volume mark here; no menu is opened.
    Window->UpdateStatusBar(false);
    EXPECT_EQ(checkedItems(Window->PM_Cti_Volume), QStringList{"PM_Cti_Volume_10"});

    const bool autostart = Window->PM_Cti_WindowsStart->isChecked();
    Window->MM_E_WindowsStart->trigger();
    // Toggling autostart from the main menu flips the icon's item as well.
    EXPECT_NE(Window->PM_Cti_WindowsStart->isChecked(), autostart);
}

TEST_F(MainWindowTest, AModeFromTheIconsMenuIsTheMainMenusModeToo)
{
    Start();
    Window->PM_Cti_Signalmodus->findChild<QAction*>(QStringLiteral("PM_Cti_Signalmodus_2"))->trigger();
    // Item 2 selects sm30Min. The status panel and the saved file show the new mode at once.
    EXPECT_EQ(Window->Runner().Plan().StandardSoundModus(), TSoundModus::sm30Min);
    EXPECT_EQ(Window->StatusPanels[1]->text(), QStringLiteral("Signal: 30 Min."));
    EXPECT_TRUE(SettingsText().contains("StandardSoundModus=2\r\n"));
    // Opening the settings menu marks the same mode there.
    Window->MM_EinstellungenClick();
    EXPECT_TRUE(Window->MM_E_30Minuten->isChecked());
}

} // namespace

namespace {

TEST_F(MainWindowTest, AClickOnTheIconRestoresTheWindowWithTheListFocused)
{
    Create(true);
    ASSERT_FALSE(Window->isVisible());
    // The click shows the window, hides the icon and gives the list the focus.
    Window->CtiClick();
    EXPECT_TRUE(Window->isVisible());
    EXPECT_FALSE(Window->Cti->isVisible());
    EXPECT_EQ(Window->focusWidget(), Window->LvZeitplan);
    // The window is laid out at its first showing.
    EXPECT_TRUE(Window->IsRunning);
    EXPECT_EQ(Window->StatusPanels[3]->text(), QStringLiteral("Lautstärke: 50%"));
}

} // namespace
