// The icon's menu as desktops with StatusNotifierItem (KDE Plasma, GNOME's AppIndicator extension)
// see it: exported over D-Bus and read as a whole, without telling the program that a submenu is
// about to show.
#include "DesktopSession.h"
#include "ProgramTestSupport.h"
#include "TestEnvironment.h"
#include "screenreader/SsipStandIn.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

using namespace ProgramTest;

namespace {

// A private session bus for the test and the program.
class TSessionBus {
public:
    // Starts a separate dbus-daemon whose address is printed as the first line on its standard
    // output.
    TSessionBus()
    {
        FDaemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--nosyslog", "--print-address=1"});
        // If the daemon does not start or print within 10 s, FAddress stays empty and SetUp fails
        // on it.
        if (FDaemon.waitForStarted(10000) && WaitUntil([this] { return FDaemon.canReadLine(); }, 10000))
            FAddress = QString::fromUtf8(FDaemon.readLine()).trimmed();
    }
    // The named connection is dropped before the daemon is killed and reaped.
    ~TSessionBus()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("tray-export-test"));
        FDaemon.kill();
        FDaemon.waitForFinished(10000);
    }
    QString Address() const { return FAddress; }

private:
    QProcess FDaemon;
    QString FAddress;
};

// The desktop's side: the watcher with which notification-area icons register, with a host.
class TStatusNotifierWatcher final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)

public:
    // Fixed answers: a host is always reported as registered, so the program can find a
    // notification area.
    bool IsStatusNotifierHostRegistered() const { return true; }
    int ProtocolVersion() const { return 0; }
    QStringList RegisteredStatusNotifierItems() const { return Items; }

    QStringList Items;

public slots:
    // Each registration is appended, duplicates included; ReadMenu uses the first.
    void RegisterStatusNotifierItem(const QString& AService) { Items << AService; }
    void RegisterStatusNotifierHost(const QString&) {}
};

// The desktop's notification service, which the icon's messages go to.
class TNotificationServer final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList Bodies;

public slots:
    // Reports only the "body" capability.
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }
    uint Notify(const QString&, uint, const QString&, const QString&, const QString& ABody, const QStringList&,
                const QVariantMap&, int)
    {
        Bodies << ABody;
        // Returns the count as the notification ID, so the first notification is 1.
        return uint(Bodies.size());
    }
    void CloseNotification(uint) {}
};

// One node of the exported menu tree, with its dbusmenu ID, property map and children in order.
struct TExportedItem {
    int Id = 0;
    QVariantMap Properties;
    std::vector<TExportedItem> Children;

    QString Label() const { return Properties.value(QStringLiteral("label")).toString(); }
    // A toggle-state of 1 counts as checked; a missing property reads as 0.
    bool Checked() const { return Properties.value(QStringLiteral("toggle-state")).toInt() == 1; }
    // Returns the first child with that label, or null; the pointer stays valid only while
    // Children is unchanged.
    const TExportedItem* Child(const QString& ALabel) const
    {
        for (const TExportedItem& child : Children)
            if (child.Label() == ALabel)
                return &child;
        return nullptr;
    }
    // Children with empty labels are left out.
    QStringList ChildLabels() const
    {
        QStringList labels;
        for (const TExportedItem& child : Children)
            if (!child.Label().isEmpty())
                labels << child.Label();
        return labels;
    }
    // Unlike ChildLabels, this keeps a checked child even if its label is empty.
    QStringList CheckedChildren() const
    {
        QStringList labels;
        for (const TExportedItem& child : Children)
            if (child.Checked())
                labels << child.Label();
        return labels;
    }
};

// A layout node of com.canonical.dbusmenu: (id, properties, children as variants of nodes).
void ReadItem(const QDBusArgument& AArgument, TExportedItem& AItem)
{
    // Reads the structure recursively; each child arrives wrapped in a variant that holds a nested
    // node structure.
    AArgument.beginStructure();
    AArgument >> AItem.Id >> AItem.Properties;
    AArgument.beginArray();
    while (!AArgument.atEnd()) {
        QDBusVariant child;
        AArgument >> child;
        TExportedItem item;
        ReadItem(qvariant_cast<QDBusArgument>(child.variant()), item);
        AItem.Children.push_back(std::move(item));
    }
    AArgument.endArray();
    AArgument.endStructure();
}

class TrayMenuExportTest : public testing::Test {
protected:
    // The watcher is registered under its well-known name before any test starts the program, so
    // the icon finds it.
    void SetUp() override
    {
        ASSERT_FALSE(FBus.Address().isEmpty()) << "dbus-daemon did not start";
        FConnection = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(FBus.Address(), QStringLiteral("tray-export-test")));
        ASSERT_TRUE(FConnection->isConnected());
        ASSERT_TRUE(FConnection->registerObject(QStringLiteral("/StatusNotifierWatcher"), &FWatcher,
                                                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(FConnection->registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
    }

    // The desktop's environment plus the private bus for the program.
    QProcessEnvironment Environment(const DesktopSession& ADesktop) const
    {
        QProcessEnvironment environment = ADesktop.Environment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), FBus.Address());
        // The desktop-neutral platform theme, which is the one that exports the icon.
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QString());
        environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QString());
        return environment;
    }

    // The exported menu of the registered icon, read as a whole.
    bool ReadMenu(TExportedItem& AMenu)
    {
        if (FWatcher.Items.isEmpty())
            return false;
        const QString service = FWatcher.Items.first();
        QDBusMessage get = QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
        const QDBusMessage path = FConnection->call(get);
        if (path.type() != QDBusMessage::ReplyMessage)
            return false;
        // Remembered for Click, so Click needs a successful ReadMenu first.
        FMenuService = service;
        // The property reply is a variant wrapping the object path.
        FMenuPath = qvariant_cast<QDBusObjectPath>(qvariant_cast<QDBusVariant>(path.arguments().value(0)).variant()).path();
        QDBusMessage layout = QDBusMessage::createMethodCall(service, FMenuPath, QStringLiteral("com.canonical.dbusmenu"),
                                                             QStringLiteral("GetLayout"));
        // Parent 0 is the root, depth -1 asks for all levels, and the empty list requests no
        // particular property names.
        layout << 0 << -1 << QStringList();
        const QDBusMessage reply = FConnection->call(layout);
        // A valid reply carries two values, a revision and the layout; only the layout is read.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
            return false;
        // Cleared first, so a second read into the same item does not append children twice.
        AMenu = {};
        ReadItem(qvariant_cast<QDBusArgument>(reply.arguments().at(1)), AMenu);
        return true;
    }

    // A click on an item as the desktop reports it.
    bool Click(const TExportedItem& AItem)
    {
        QDBusMessage event = QDBusMessage::createMethodCall(FMenuService, FMenuPath, QStringLiteral("com.canonical.dbusmenu"),
                                                            QStringLiteral("Event"));
        // The event carries the item ID, "clicked", dummy data 0 and timestamp 0.
        event << AItem.Id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
        return FConnection->call(event).type() == QDBusMessage::ReplyMessage;
    }

    // Declared first so the daemon is already running when SetUp connects to it.
    TSessionBus FBus;
    std::unique_ptr<QDBusConnection> FConnection;
    TStatusNotifierWatcher FWatcher;
    QString FMenuService;
    QString FMenuPath;
};

TEST_F(TrayMenuExportTest, TheExportedSubmenusHoldTheirItemsAndMarksAndFollowAChange)
{
    DesktopSession desktop(false);
    ASSERT_TRUE(desktop.Ready()) << desktop.Problem().toStdString();
    // Mode 2 and volume 55 are the values the marks are checked against below.
    ASSERT_TRUE(WriteSettings("[Settings]\r\nStandardSoundModus=2\r\nPlayerVolume=55\r\n"));
    TickoraRun run({QStringLiteral("/systemstartup")}, Environment(desktop));
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    ASSERT_TRUE(WaitUntil([this] { return !FWatcher.Items.isEmpty(); }, 30000))
        << "the icon registers with the desktop's watcher";

    TExportedItem menu;
    ASSERT_TRUE(ReadMenu(menu));
    EXPECT_EQ(menu.ChildLabels(), (QStringList{"_Signalmodus", "_Lautstärke", "Zeit_ansage", "_Zeit ansagen",
                                              "_Kurzzeitwecker...", "Ku_rzzeitwecker ansagen",
                                              "Erinnerung _erledigt", "_Mit der Sitzung starten",
                                              "_Fenster wiederherstellen", "_Beenden"}));
    const TExportedItem* modes = menu.Child(QStringLiteral("_Signalmodus"));
    const TExportedItem* volumes = menu.Child(QStringLiteral("_Lautstärke"));
    ASSERT_TRUE(modes && volumes);
    EXPECT_EQ(modes->ChildLabels(),
              (QStringList{"_0 Nur Zeitplan verwenden", "_1 Standardsound jede volle Stunde",
                           "_2 Standardsound jede halbe Stunde", "_3 Standardsound jede viertel Stunde"}));
    EXPECT_EQ(modes->CheckedChildren(), QStringList{"_2 Standardsound jede halbe Stunde"});
    QStringList volumeLabels;
    for (int i = 1; i <= 10; ++i)
        volumeLabels << QStringLiteral("%1%").arg(i * 10);
    EXPECT_EQ(volumes->ChildLabels(), volumeLabels);
    // With PlayerVolume=55 in the file, only "60%" is expected to be marked.
    EXPECT_EQ(volumes->CheckedChildren(), QStringList{"60%"});

    // A volume chosen in the exported menu sets the program's volume, and the menu follows.
    const TExportedItem* thirty = volumes->Child(QStringLiteral("30%"));
    ASSERT_TRUE(thirty);
    ASSERT_TRUE(Click(*thirty));
    // The change shows first in the saved file, written with CRLF line ends.
    EXPECT_TRUE(WaitUntil([] { return ReadFile(SettingsPath()).contains("PlayerVolume=30\r\n"); }, 30000))
        << ReadFile(SettingsPath()).toStdString();
    // The menu is read again as a whole each time until the mark has moved to 30% alone.
    EXPECT_TRUE(WaitUntil(
        [&] {
            TExportedItem now;
            return ReadMenu(now) && now.Child(QStringLiteral("_Lautstärke"))
                && now.Child(QStringLiteral("_Lautstärke"))->CheckedChildren() == QStringList{"30%"};
        },
        30000));

    ASSERT_TRUE(SendClose());
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
    EXPECT_EQ(run.ExitCode(), 0) << run.Output().toStdString();
}

// Hidden in the notification area, no screen reader running: a save that fails is told by the
// desktop's notification and by the system's speech, and shown in a box when the window is next
// shown, for a screen reader started meanwhile.
TEST_F(TrayMenuExportTest, AFailedSaveWhileHiddenWithoutAScreenReaderIsNotifiedSpokenAndShownLater)
{
    // Registered on the test's connection, so notifications sent over the private bus land in
    // Bodies.
    TNotificationServer notifications;
    ASSERT_TRUE(FConnection->registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications,
                                            QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(FConnection->registerService(QStringLiteral("org.freedesktop.Notifications")));
    TSsipStandIn speech(TestEnvironment::TempRoot().toStdString() + "/tray-speechd.sock");
    DesktopSession desktop(false);
    ASSERT_TRUE(desktop.Ready()) << desktop.Problem().toStdString();
    ASSERT_TRUE(WriteSettings("[Settings]\r\nPlayerVolume=55\r\n"));
    // Without write permission the save after the click fails, which brings the message.
    ASSERT_TRUE(QFile::setPermissions(SettingsPath(), QFile::ReadOwner | QFile::ReadGroup));
    QProcessEnvironment environment = Environment(desktop);
    environment.insert(QStringLiteral("SPEECHD_ADDRESS"), QString::fromStdString(speech.Address()));
    TickoraRun run({QStringLiteral("/systemstartup")}, environment);
    ASSERT_TRUE(run.WaitReady()) << run.Output().toStdString();
    ASSERT_TRUE(WaitUntil([this] { return !FWatcher.Items.isEmpty(); }, 30000));

    TExportedItem menu;
    ASSERT_TRUE(ReadMenu(menu));
    const TExportedItem* volumes = menu.Child(QStringLiteral("_Lautstärke"));
    ASSERT_TRUE(volumes && volumes->Child(QStringLiteral("30%")));
    ASSERT_TRUE(Click(*volumes->Child(QStringLiteral("30%"))));

    const QString text = QStringLiteral("Die Einstellungen konnten nicht gespeichert werden!\n"
                                        "Die Änderungen gelten weiter und werden beim nächsten gelungenen "
                                        "Speichern mitgespeichert.");
    EXPECT_TRUE(WaitUntil([&] { return notifications.Bodies.contains(text); }, 30000))
        << notifications.Bodies.join(" / ").toStdString();
    // Speech gets the text with its line break replaced by a space.
    const std::string spoken = QString(text).replace('\n', ' ').toStdString();
    EXPECT_TRUE(speech.WaitUntil(
        [&] {
            for (const TSsipStandIn::TMessage& message : speech.Messages())
                if (message.Text == spoken)
                    return true;
            return false;
        },
        30000));

    // No box before the window is shown.
    EXPECT_EQ(desktop.ViewableDialogs(), 0);
    // Setting focus shows the window, which should now bring up the delayed box.
    ASSERT_TRUE(SendSetFocus());
    EXPECT_TRUE(WaitUntil([&] { return desktop.ViewableDialogs() == 1; }, 30000)) << "the box when the window shows";

    // Write permission is restored so the settings file can be saved or replaced by what runs
    // after.
    QFile::setPermissions(SettingsPath(), QFile::ReadOwner | QFile::WriteOwner);
    // Ended by signal; its exit code is not checked.
    run.Signal(SIGTERM);
    ASSERT_TRUE(run.WaitFinished()) << run.Output().toStdString();
}

} // namespace

#include "TrayMenuExportTest.moc"
