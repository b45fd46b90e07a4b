/*
 * Builds the main menu bar, the schedule list's context menu and the tray icon with its menu, and
 * connects every item to its handler. AddItem and AddMenu give each item an object name, and
 * optionally a tag and a shortcut. Where several items share one handler, the triggering action is
 * passed in and its tag is what differs between them. Each set of mutually exclusive choices
 * shares a QActionGroup. Both builders end by calling the handlers that set marks and states, so
 * the menus are right before they are first opened.
 */
#include "mainwindow/Haupt.h"

#include "mainwindow/AutostartCaption.h"
#include "mainwindow/ScheduleList.h"
#include "mainwindow/StatusTexts.h"
#include "mainwindow/Tags.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>

namespace {

QAction* AddItem(QMenu* AMenu, const char* AName, const QString& ACaption, int ATag = 0,
                 const QKeySequence& AShortcut = QKeySequence())
{
    QAction* action = AMenu->addAction(ACaption);
    action->setObjectName(QLatin1String(AName));
    // Only a nonzero tag is stored, so MM_E_NurPlan and MM_E_ZeitansageAus, which pass 0, carry no
    // tag of their own.
    if (ATag)
        SetTag(action, ATag);
    // An empty sequence leaves the action without a shortcut.
    if (!AShortcut.isEmpty())
        action->setShortcut(AShortcut);
    return action;
}

QMenu* AddMenu(QMenuBar* ABar, const char* AName, const QString& ACaption)
{
    QMenu* menu = ABar->addMenu(ACaption);
    menu->setObjectName(QLatin1String(AName));
    return menu;
}

} // namespace

void TForm1_SP::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Routes an action to ButtonClicks with the action itself as the sender. Because the
    // connection's context is this window, it ends when the window does.
    const auto toButtonClicks = [this](QAction* AAction) {
        connect(AAction, &QAction::triggered, this, [this, AAction] { ButtonClicks(AAction); });
    };

    MM_Datei = AddMenu(bar, "MM_Datei", tr("&Datei"));
    // Items routed to ButtonClicks are told apart by tag alone, and items for one command share a
    // tag: the list menu's Neu reuses 1, the tray's Beenden reuses 3, and both autostart items use
    // 8.
    MM_D_Neu = AddItem(MM_Datei, "MM_D_Neu", tr("&Neu..."), 1, QKeySequence(Qt::CTRL | Qt::Key_N));
    // Ctrl+T: "Zeit" has its Z taken by undo everywhere else, and T is free in every menu.
    MM_D_ZeitAnsagen = AddItem(MM_Datei, "MM_D_ZeitAnsagen", tr("&Zeit ansagen"), 0,
                               QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(MM_D_ZeitAnsagen, &QAction::triggered, this, &TForm1_SP::ZeitAnsagenClick);
    MM_D_Kurzzeitwecker = AddItem(MM_Datei, "MM_D_Kurzzeitwecker", tr("&Kurzzeitwecker..."), 0,
                                  QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(MM_D_Kurzzeitwecker, &QAction::triggered, this, &TForm1_SP::KurzzeitweckerClick);
    MM_D_KurzzeitweckerAnsagen = AddItem(MM_Datei, "MM_D_KurzzeitweckerAnsagen",
                                         tr("Ku&rzzeitwecker ansagen"), 0,
                                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    connect(MM_D_KurzzeitweckerAnsagen, &QAction::triggered, this, &TForm1_SP::KurzzeitweckerAnsagenClick);
    MM_D_ErinnerungErledigt = AddItem(MM_Datei, "MM_D_ErinnerungErledigt", tr("&Erinnerung erledigt"), 0,
                                      QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(MM_D_ErinnerungErledigt, &QAction::triggered, this, &TForm1_SP::ErinnerungErledigtClick);
    MM_D_Minimieren = AddItem(MM_Datei, "MM_D_Minimieren", tr("In Symbolablage &minimieren"), 2,
                              QKeySequence(Qt::CTRL | Qt::Key_F4));
    MM_Datei->addSeparator()->setObjectName(QStringLiteral("MM_D_N1"));
    MM_D_Beenden = AddItem(MM_Datei, "MM_D_Beenden", tr("&Beenden"), 3, QKeySequence(Qt::ALT | Qt::Key_F4));
    // Only these three file menu items go through ButtonClicks; the others above have handlers of
    // their own.
    for (QAction* action : {MM_D_Neu, MM_D_Minimieren, MM_D_Beenden})
        toButtonClicks(action);

    MM_Einstellungen = AddMenu(bar, "MM_Einstellungen", tr("&Einstellungen"));
    // MM_EinstellungenClick runs each time before the menu opens, not when an item is clicked.
    connect(MM_Einstellungen, &QMenu::aboutToShow, this, &TForm1_SP::MM_EinstellungenClick);
    // Exclusive: checking one signal mode unchecks the others. The group is owned by the window
    // and is deleted with it.
    auto* modes = new QActionGroup(this);
    modes->setExclusive(true);
    // The tags 0 to 3 follow the captions' numbers and the keys Ctrl+0 to Ctrl+3.
    MM_E_NurPlan = AddItem(MM_Einstellungen, "MM_E_NurPlan", tr("&0 Nur Zeitplan verwenden"), 0,
                           QKeySequence(Qt::CTRL | Qt::Key_0));
    MM_E_60Minuten = AddItem(MM_Einstellungen, "MM_E_60Minuten", tr("&1 Standardsound jede volle Stunde"),
                             1, QKeySequence(Qt::CTRL | Qt::Key_1));
    MM_E_30Minuten = AddItem(MM_Einstellungen, "MM_E_30Minuten",
                             tr("&2 Standardsound jede halbe Stunde"), 2, QKeySequence(Qt::CTRL | Qt::Key_2));
    MM_E_15Minuten = AddItem(MM_Einstellungen, "MM_E_15Minuten",
                             tr("&3 Standardsound jede viertel Stunde"), 3,
                             QKeySequence(Qt::CTRL | Qt::Key_3));
    for (QAction* action : {MM_E_NurPlan, MM_E_60Minuten, MM_E_30Minuten, MM_E_15Minuten}) {
        action->setCheckable(true);
        modes->addAction(action);
        // All four items share MM_E_MinutenClicks and are passed in as the sender.
        connect(action, &QAction::triggered, this, [this, action] { MM_E_MinutenClicks(action); });
    }
    MM_Einstellungen->addSeparator()->setObjectName(QStringLiteral("MM_E_N1"));
    MM_E_Standardsound = AddItem(MM_Einstellungen, "MM_E_Standardsound", tr("&Standardsound wählen..."), 0,
                                 QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(MM_E_Standardsound, &QAction::triggered, this, &TForm1_SP::MM_E_StandardsoundClick);
    MM_E_Volume = AddItem(MM_Einstellungen, "MM_E_Volume", tr("&Lautstärke der Sounds..."), 7,
                          QKeySequence(Qt::CTRL | Qt::Key_L));
    toButtonClicks(MM_E_Volume);
    // The caption comes from AutostartCaption. Tag 8 is shared with the tray's autostart item, so
    // both reach ButtonClicks under one tag.
    MM_E_WindowsStart = AddItem(MM_Einstellungen, "MM_E_WindowsStart", AutostartCaption(), 8);
    MM_E_WindowsStart->setCheckable(true);
    toButtonClicks(MM_E_WindowsStart);
    MM_Einstellungen->addSeparator()->setObjectName(QStringLiteral("MM_E_N2"));
    // No tag and no shortcut: its handler serves this item alone.
    MM_E_Ruhezeit = AddItem(MM_Einstellungen, "MM_E_Ruhezeit", tr("Ruhe&zeit..."));
    connect(MM_E_Ruhezeit, &QAction::triggered, this, &TForm1_SP::MM_E_RuhezeitClick);
    // A submenu whose three choices form a second exclusive group, tagged 0 to 2.
    MM_E_Zeitansage = MM_Einstellungen->addMenu(tr("Zeit&ansage"));
    MM_E_Zeitansage->setObjectName(QStringLiteral("MM_E_Zeitansage"));
    auto* spoken = new QActionGroup(this);
    spoken->setExclusive(true);
    MM_E_ZeitansageAus = AddItem(MM_E_Zeitansage, "MM_E_ZeitansageAus", tr("&Aus"), 0);
    MM_E_ZeitansageStatt =
        AddItem(MM_E_Zeitansage, "MM_E_ZeitansageStatt", tr("&Statt des Standardsounds"), 1);
    MM_E_ZeitansageNach =
        AddItem(MM_E_Zeitansage, "MM_E_ZeitansageNach", tr("&Nach dem Standardsound"), 2);
    for (QAction* action : {MM_E_ZeitansageAus, MM_E_ZeitansageStatt, MM_E_ZeitansageNach}) {
        action->setCheckable(true);
        spoken->addAction(action);
        connect(action, &QAction::triggered, this, [this, action] { MM_E_ZeitansageClicks(action); });
    }

    MM_Ansicht = AddMenu(bar, "MM_Ansicht", tr("&Ansicht"));
    MM_A_BackFont = AddItem(MM_Ansicht, "MM_A_BackFont", tr("&Schrifteinstellungen..."));
    connect(MM_A_BackFont, &QAction::triggered, this, &TForm1_SP::MM_A_BackFontClick);
    MM_A_Sprache = MM_Ansicht->addMenu(tr("S&prache"));
    MM_A_Sprache->setObjectName(QStringLiteral("MM_A_Sprache"));
    auto* languages = new QActionGroup(this);
    languages->setExclusive(true);
    // Each language by its own name, so that it is found whatever the program speaks.
    MM_A_SpracheSystem = AddItem(MM_A_Sprache, "MM_A_SpracheSystem", tr("&System"),
                                 static_cast<int>(TLanguageChoice::lcSystem));
    MM_A_SpracheDeutsch = AddItem(MM_A_Sprache, "MM_A_SpracheDeutsch", QStringLiteral("&Deutsch"),
                                  static_cast<int>(TLanguageChoice::lcGerman));
    MM_A_SpracheEnglish = AddItem(MM_A_Sprache, "MM_A_SpracheEnglish", QStringLiteral("&English"),
                                  static_cast<int>(TLanguageChoice::lcEnglish));
    for (QAction* action : {MM_A_SpracheSystem, MM_A_SpracheDeutsch, MM_A_SpracheEnglish}) {
        action->setCheckable(true);
        languages->addAction(action);
        connect(action, &QAction::triggered, this, [this, action] { MM_A_SpracheClicks(action); });
    }
    // Marks the saved choice before the menu is ever shown.
    RefreshSpracheMarks();

    MM_Hilfe = AddMenu(bar, "MM_Hilfe", tr("&Hilfe"));
    // Like the settings menu, the help menu is refreshed each time it opens.
    connect(MM_Hilfe, &QMenu::aboutToShow, this, &TForm1_SP::MM_HilfeClick);
    // Tags repeat here (1 and 3 appear twice), but the two handlers below each get three items
    // whose tags differ: 1, 3 and 4 in one, 1, 2 and 3 in the other.
    MM_H_Hilfe = AddItem(MM_Hilfe, "MM_H_Hilfe", tr("&Hilfe..."), 1, QKeySequence(Qt::Key_F1));
    MM_H_Kurztasten = AddItem(MM_Hilfe, "MM_H_Kurztasten", tr("&Kurztasten..."), 3);
    MM_H_History = AddItem(MM_Hilfe, "MM_H_History", tr("&Änderungen..."), 4);
    MM_H_Mail = AddItem(MM_Hilfe, "MM_H_Mail", tr("&Mail an den Programmierer..."), 1);
    MM_H_Homepage = AddItem(MM_Hilfe, "MM_H_Homepage", tr("Home&page..."), 2);
    MM_H_Spenden = AddItem(MM_Hilfe, "MM_H_Spenden", tr("&Spenden..."), 3);
    MM_H_Update = AddItem(MM_Hilfe, "MM_H_Update", tr("&Aktualisierung..."));
    MM_H_Info = AddItem(MM_Hilfe, "MM_H_Info", tr("&Info"));
    for (QAction* action : {MM_H_Hilfe, MM_H_Kurztasten, MM_H_History})
        connect(action, &QAction::triggered, this, [this, action] { MM_H_HilfeKurztastenHistoryClick(action); });
    for (QAction* action : {MM_H_Mail, MM_H_Homepage, MM_H_Spenden})
        connect(action, &QAction::triggered, this, [this, action] { MM_H_MailHomepageSpendenClick(action); });
    connect(MM_H_Update, &QAction::triggered, this, &TForm1_SP::MM_H_UpdateClick);
    connect(MM_H_Info, &QAction::triggered, this, &TForm1_SP::MM_H_InfoClick);

    // The list's context menu. Its shortcuts act while the list has the focus; "&Neu..." shares
    // Ctrl+N with the main menu's item, which serves it everywhere (two items on one key would
    // cancel each other out).
    PM_LvZeitplan = new QMenu(this);
    PM_LvZeitplan->setObjectName(QStringLiteral("PM_LvZeitplan"));
    // PM_LvZeitplanPopup runs each time before the list menu opens.
    connect(PM_LvZeitplan, &QMenu::aboutToShow, this, &TForm1_SP::PM_LvZeitplanPopup);
    PM_LZ_Neu = AddItem(PM_LvZeitplan, "PM_LZ_Neu", tr("&Neu..."), 1, QKeySequence(Qt::CTRL | Qt::Key_N));
    PM_LZ_Bearbeiten = AddItem(PM_LvZeitplan, "PM_LZ_Bearbeiten", tr("&Bearbeiten..."), 4,
                               QKeySequence(Qt::CTRL | Qt::Key_B));
    PM_LZ_Entfernen = AddItem(PM_LvZeitplan, "PM_LZ_Entfernen", tr("&Entfernen"), 5,
                              QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PM_LZ_Play = AddItem(PM_LvZeitplan, "PM_LZ_Play", tr("Sound &wiedergeben/stoppen"), 6);
    // Return and the keypad's Enter both play or stop the sound; this list of keys replaces any
    // shortcut AddItem set.
    PM_LZ_Play->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    PM_LvZeitplan->addSeparator()->setObjectName(QStringLiteral("PM_LZ_N1"));
    PM_LZ_AlleAkt = AddItem(PM_LvZeitplan, "PM_LZ_AlleAkt", tr("Alle &aktivieren"), 1);
    PM_LZ_AlleDeakt = AddItem(PM_LvZeitplan, "PM_LZ_AlleDeakt", tr("Alle &deaktivieren"), 2);
    for (QAction* action : {PM_LZ_Neu, PM_LZ_Bearbeiten, PM_LZ_Entfernen, PM_LZ_Play}) {
        // With WidgetShortcut, a key fires only while the widget holding the action has the focus.
        // Bearbeiten, Entfernen and Play are added to the list below, so their keys work whenever
        // the list has the focus.
        action->setShortcutContext(Qt::WidgetShortcut);
        toButtonClicks(action);
    }
    for (QAction* action : {PM_LZ_Bearbeiten, PM_LZ_Entfernen, PM_LZ_Play})
        LvZeitplan->addAction(action);
    for (QAction* action : {PM_LZ_AlleAkt, PM_LZ_AlleDeakt}) {
        // Checkable without a group, so either, both or neither can carry a mark.
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, action] { PM_LZ_AlleAktDeaktClick(action); });
    }
    // The items the menu disabled for lack of a selection stay reachable by their shortcuts; the
    // commands themselves skip an empty selection.
    connect(PM_LvZeitplan, &QMenu::aboutToHide, this, [this] {
        for (QAction* action : {PM_LZ_Bearbeiten, PM_LZ_Entfernen, PM_LZ_Play})
            action->setEnabled(true);
    });
    // The list reports, in global coordinates, where the user asked for a menu; popup opens it
    // there without blocking.
    connect(LvZeitplan, &TScheduleList::ContextMenuAt, this, [this](const QPoint& AGlobalPos) {
        PM_LvZeitplan->popup(AGlobalPos);
    });

    // MM_HilfeClick otherwise runs only as the help menu opens, so calling it now prepares that
    // menu before F1 or any of its items is first used.
    MM_HilfeClick();
    RefreshAutostartMarks();
}

void TForm1_SP::CreateTrayIcon()
{
    // The menu is built and filled before the icon exists, so it is complete when the icon takes
    // it.
    PM_Cti = new QMenu(this);
    PM_Cti->setObjectName(QStringLiteral("PM_Cti"));
    // The three submenus start empty; FillTrayMenus fills them below.
    PM_Cti_Signalmodus = PM_Cti->addMenu(tr("&Signalmodus"));
    PM_Cti_Signalmodus->setObjectName(QStringLiteral("PM_Cti_Signalmodus"));
    PM_Cti_Volume = PM_Cti->addMenu(tr("&Lautstärke"));
    PM_Cti_Volume->setObjectName(QStringLiteral("PM_Cti_Volume"));
    PM_Cti_Zeitansage = PM_Cti->addMenu(tr("Zeit&ansage"));
    PM_Cti_Zeitansage->setObjectName(QStringLiteral("PM_Cti_Zeitansage"));
    // A translation of its own: the main menu's takes the letter that "Zeit&ansage" has here.
    PM_Cti_ZeitAnsagen = AddItem(PM_Cti, "PM_Cti_ZeitAnsagen", tr("&Zeit ansagen", "tray menu"));
    connect(PM_Cti_ZeitAnsagen, &QAction::triggered, this, &TForm1_SP::ZeitAnsagenClick);
    PM_Cti_Kurzzeitwecker = AddItem(PM_Cti, "PM_Cti_Kurzzeitwecker", tr("&Kurzzeitwecker..."));
    connect(PM_Cti_Kurzzeitwecker, &QAction::triggered, this, &TForm1_SP::KurzzeitweckerClick);
    PM_Cti_KurzzeitweckerAnsagen =
        AddItem(PM_Cti, "PM_Cti_KurzzeitweckerAnsagen", tr("Ku&rzzeitwecker ansagen"));
    connect(PM_Cti_KurzzeitweckerAnsagen, &QAction::triggered, this, &TForm1_SP::KurzzeitweckerAnsagenClick);
    PM_Cti_ErinnerungErledigt = AddItem(PM_Cti, "PM_Cti_ErinnerungErledigt", tr("Erinnerung &erledigt"));
    connect(PM_Cti_ErinnerungErledigt, &QAction::triggered, this, &TForm1_SP::ErinnerungErledigtClick);
    // Tag 8 and checkable, like the settings menu's autostart item.
    PM_Cti_WindowsStart = AddItem(PM_Cti, "PM_Cti_WindowsStart", AutostartCaption(), 8);
    PM_Cti_WindowsStart->setCheckable(true);
    PM_Cti_FensterWiederherstellen =
        AddItem(PM_Cti, "PM_Cti_FensterWiederherstellen", tr("&Fenster wiederherstellen"), 9);
    PM_Cti_Beenden = AddItem(PM_Cti, "PM_Cti_Beenden", tr("&Beenden"), 3);
    // Only these three items go through ButtonClicks, by tag; the tray's other items have handlers
    // of their own.
    for (QAction* action : {PM_Cti_WindowsStart, PM_Cti_FensterWiederherstellen, PM_Cti_Beenden})
        connect(action, &QAction::triggered, this, [this, action] { ButtonClicks(action); });
    // Two handlers run as the menu opens, in the order connected: PM_CtiPopup first, then
    // RefreshTrayHint.
    connect(PM_Cti, &QMenu::aboutToShow, this, &TForm1_SP::PM_CtiPopup);
    connect(PM_Cti, &QMenu::aboutToShow, this, &TForm1_SP::RefreshTrayHint);
    FillTrayMenus();
    // Sets the menu's marks once now, so they hold from the start.
    PM_CtiPopup();

    // The window's icon is read once here, so a later change to it leaves the tray icon as it was.
    Cti = new QSystemTrayIcon(windowIcon(), this);
    Cti->setObjectName(QStringLiteral("Cti"));
    Cti->setToolTip(MainWindowCaption);
    Cti->setContextMenu(PM_Cti);
    connect(Cti, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason AReason) {
        // A single or double click goes to CtiClick. A context-menu request is left to the menu
        // set above.
        if (AReason == QSystemTrayIcon::Trigger || AReason == QSystemTrayIcon::DoubleClick)
            CtiClick();
    });
    // Whatever woke the program, the hint's time is right when it goes back to sleep.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TForm1_SP::RefreshTrayHint);
}
