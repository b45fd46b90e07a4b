#include "mainwindow/HelpCommands.h"

#include "mainwindow/HelpCommandsTesting.h"

#include "common/MessageBoxes.h"
#include "schedule/ProgramFolders.h"
#include "schedule/SafeFileWrite.h"
#include "system/KnownFolders.h"
#include "system/OpenTextFile.h"
#include "system/ShellRun.h"
#include "system/SystemPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

namespace {

constexpr char kVersionText[] = "Tickora V1.01";
constexpr char kAppName[] = "Tickora";
constexpr char kConfigName[] = "Tickora.cfg";
constexpr char kUpdaterName[] = "Nachschub";
constexpr int kWriteAttempts = 5;
constexpr int kRetryWaitMs = 250;

QString gProgramFolder;
std::function<void(int)> gRetryWait;
TMakerSettings gMaker = BuiltMakerSettings();

QString ProgramFolder()
{
    if (!gProgramFolder.isEmpty())
        return QDir(gProgramFolder).absolutePath();
    const QString program = ProgramFolders::ProgramFile();
    return program.isEmpty() ? QString() : QFileInfo(program).absolutePath();
}

QString BesideProgram(const QString& AName)
{
    const QString folder = ProgramFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(AName);
}

QString HelpTextName(int ATag)
{
    switch (ATag) {
    case HelpTagHilfe:
        return QStringLiteral("Tickora-Hilfe.txt");
    case HelpTagKurztasten:
        return QStringLiteral("Kurztasten.txt");
    default:
        return QStringLiteral("History.txt");
    }
}

QString MakerAddress(int ATag)
{
    switch (ATag) {
    case MakerTagMail:
        return gMaker.Mail.trimmed();
    case MakerTagHomepage:
        return gMaker.Homepage.trimmed();
    default:
        return gMaker.DonationPage.trimmed();
    }
}

// A web address without a scheme gets https: the shell would otherwise take it for a program name.
QString WebUrl(const QString& AAddress)
{
    const QUrl url(AAddress, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == u"http" || scheme == u"https"))
        return url.toString(QUrl::FullyEncoded);
    return QUrl(QStringLiteral("https://") + AAddress, QUrl::TolerantMode).toString(QUrl::FullyEncoded);
}

QString MailUrl(const QString& AAddress)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(AAddress);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QString::fromLatin1(kVersionText));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

std::uintptr_t WindowHandle(QWidget* AOwner)
{
    // Never makes a native window just for this: the shell only needs one to own its messages.
    return AOwner ? static_cast<std::uintptr_t>(AOwner->effectiveWinId()) : 0;
}

QString UpdaterFile()
{
    return BesideProgram(ProgramFolders::ExecutableName(QString::fromLatin1(kUpdaterName)));
}

QByteArray UpdaterConfigBytes(const QString& AWindowCaption, const TFont& AMainFont)
{
    const int size = AMainFont.Font.pointSize() > 0 ? AMainFont.Font.pointSize() : qRound(AMainFont.Font.pointSizeF());
    const QStringList lines = {QString::fromLatin1(kVersionText), AWindowCaption, ProgramFolders::ProgramFile(),
                               QString::fromLatin1(kAppName),
                               QStringLiteral("%1 %2").arg(size).arg(AMainFont.Font.family())};
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // The system's 8-bit code page: UTF-8 here, without a byte-order mark.
    return text.toUtf8();
}

void RetryWait()
{
    if (gRetryWait)
        gRetryWait(kRetryWaitMs);
    else
        QThread::msleep(kRetryWaitMs);
}

} // namespace

bool HelpTextExists(int ATag)
{
    const QString path = BesideProgram(HelpTextName(ATag));
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void OpenHelpText(int ATag)
{
    const QString path = BesideProgram(HelpTextName(ATag));
    if (!path.isEmpty())
        OpenTextFile(path.toStdU16String());
}

bool UpdaterExists()
{
    const QString path = UpdaterFile();
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

bool MakerAddressSet(int ATag)
{
    return !MakerAddress(ATag).isEmpty();
}

void OpenMakerAddress(QWidget* AOwner, int ATag)
{
    const QString address = MakerAddress(ATag);
    if (address.isEmpty())
        return;
    const QString url = ATag == MakerTagMail ? MailUrl(address) : WebUrl(address);
    ShellRun(WindowHandle(AOwner), url.toStdU16String(), u"", u"", u"open", TShowCommand::scNormal);
}

void ShowInfoBox()
{
    QStringList lines = {QString::fromLatin1(kVersionText),
                         QStringLiteral("Dieses Programm spielt Sounds zu einer festgelegten Zeit ab.")};
    for (const QString& line : {gMaker.RightsLine, gMaker.ContactLine})
        if (!line.trimmed().isEmpty())
            lines << line;
    ShowMessage(TMessageKind::mkInformation, lines.join(u'\n'));
}

void StartUpdater(QWidget* AOwner, const QString& AWindowCaption, const TFont& AMainFont)
{
    const QString tempFolder = QString::fromStdU16String(GetTempDirectory());
    const QString configPath = tempFolder + QString::fromLatin1(kConfigName);
    const QByteArray bytes = UpdaterConfigBytes(AWindowCaption, AMainFont);

    if (QFileInfo::exists(configPath))
        SystemPaths::ClearFileAttributes(configPath.toStdU16String());

    for (int attempt = 1; attempt <= kWriteAttempts; ++attempt) {
        // The temporary folder is shared with other users: a link someone planted under the
        // name is replaced, never followed.
        if (!tempFolder.isEmpty()
            && SafeFileWrite(configPath.toStdU16String(), std::string_view(bytes.constData(), std::size_t(bytes.size())),
                             TLinkHandling::lhReplaceLink)) {
            // Whether the shell could start the updater is not looked at.
            ShellRun(WindowHandle(AOwner), UpdaterFile().toStdU16String(),
                     QString::fromLatin1(kConfigName).toStdU16String(), u"", u"open", TShowCommand::scNormal);
            return;
        }
        if (attempt < kWriteAttempts)
            RetryWait();
    }
    ShowMessage(TMessageKind::mkError,
                QStringLiteral("Es ist ein Fehler beim Aktualisieren aufgetreten!\r\n"
                               "Die Datei \"%1\" konnte nicht gespeichert werden.")
                    .arg(configPath));
}

namespace HelpCommandsTesting {

void SetProgramFolder(const QString& AFolder)
{
    gProgramFolder = AFolder;
}

void SetRetryWait(std::function<void(int)> AWait)
{
    gRetryWait = std::move(AWait);
}

void SetMakerSettings(const TMakerSettings& ASettings)
{
    gMaker = ASettings;
}

void ResetMakerSettings()
{
    gMaker = BuiltMakerSettings();
}

} // namespace HelpCommandsTesting
