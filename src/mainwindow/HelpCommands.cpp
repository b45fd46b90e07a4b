/*
 * Carries out the help menu's commands against a program folder and the maker's build settings.
 * The folder, the settings and the retry wait are held by THelpCommands, and each free function at
 * the end builds a default object for a single call. Help texts are looked up beside the program,
 * in the UI language first and then in German. Maker addresses become mailto or web URLs that are
 * handed to the shell. StartUpdater first writes the updater's configuration file into the
 * temporary folder, retrying on failure, and only after a successful write launches the updater
 * with that file's name.
 */
#include "mainwindow/HelpCommands.h"

#include "common/MessageBoxes.h"
#include "common/UiLanguage.h"
#include "schedule/ProgramFolders.h"
#include "schedule/SafeFileWrite.h"
#include "system/KnownFolders.h"
#include "system/OpenTextFile.h"
#include "system/ShellRun.h"
#include "system/SystemPaths.h"

#include <QCoreApplication>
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
// With 5 attempts and a 250 ms wait between two of them, a write that keeps failing gives up after
// 4 waits, about one second in all.
constexpr int kWriteAttempts = 5;
constexpr int kRetryWaitMs = 250;

QString HelpTextName(int ATag)
{
    // Any tag other than the two help tags falls to the history, HelpTagHistory and unknown tags
    // alike.
    switch (ATag) {
    case HelpTagHilfe:
        return QStringLiteral("Tickora-Hilfe.txt");
    case HelpTagKurztasten:
        return QStringLiteral("Kurztasten.txt");
    default:
        return QStringLiteral("History.txt");
    }
}

// The help text in the program's language: "Tickora-Hilfe.en.txt" beside "Tickora-Hilfe.txt" for
// English. German, the language the texts are written in, has no code in the name.
QString TranslatedName(const QString& AName, const QString& ALanguage)
{
    // An empty language counts as German, so the untranslated name is used.
    if (ALanguage.isEmpty() || ALanguage == u"de")
        return AName;
    // The code goes before the last extension: "Tickora-Hilfe.txt" with "fr" gives left
    // "Tickora-Hilfe", then ".fr", then mid ".txt", so "Tickora-Hilfe.fr.txt".
    const qsizetype dot = AName.lastIndexOf(u'.');
    return AName.left(dot) + u'.' + ALanguage + AName.mid(dot);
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
    // The address is the URL's path and the version text is the subject; full encoding turns the
    // subject's space into %20.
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

QByteArray UpdaterConfigBytes(const QString& AWindowCaption, const TFont& AMainFont)
{
    // The font line ends as "size family", so a 10-point "Sans Serif" gives "10 Sans Serif".
    const int size = AMainFont.Font.pointSize() > 0 ? AMainFont.Font.pointSize() : qRound(AMainFont.Font.pointSizeF());
    // Five lines in a fixed order (version text, window caption, program file, application name,
    // font line), each ending in CR LF.
    const QStringList lines = {QString::fromLatin1(kVersionText), AWindowCaption, ProgramFolders::ProgramFile(),
                               QString::fromLatin1(kAppName),
                               QStringLiteral("%1 %2").arg(size).arg(AMainFont.Font.family())};
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // The system's 8-bit code page: UTF-8 here, without a byte-order mark.
    return text.toUtf8();
}

} // namespace

THelpCommands::THelpCommands(QString AProgramFolder, TMakerSettings AMaker, std::function<void(int)> ARetryWait)
    : FProgramFolder(std::move(AProgramFolder))
    , FMaker(std::move(AMaker))
    , FRetryWait(std::move(ARetryWait))
{
}

QString THelpCommands::ProgramFolder() const
{
    // A folder given to the constructor is made absolute against the current directory. Without
    // one, the running program's file is used, and an unknown file gives an empty folder, so every
    // lookup then reports nothing found.
    if (!FProgramFolder.isEmpty())
        return QDir(FProgramFolder).absolutePath();
    const QString program = ProgramFolders::ProgramFile();
    return program.isEmpty() ? QString() : QFileInfo(program).absolutePath();
}

QString THelpCommands::BesideProgram(const QString& AName) const
{
    const QString folder = ProgramFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(AName);
}

QString THelpCommands::MakerAddress(int ATag) const
{
    // Text is trimmed, so a setting of only spaces counts as not set; every tag except mail and
    // home page, MakerTagSpenden included, reads the donation page.
    switch (ATag) {
    case MakerTagMail:
        return FMaker.Mail.trimmed();
    case MakerTagHomepage:
        return FMaker.Homepage.trimmed();
    default:
        return FMaker.DonationPage.trimmed();
    }
}

QString THelpCommands::UpdaterFile() const
{
    return BesideProgram(ProgramFolders::ExecutableName(QString::fromLatin1(kUpdaterName)));
}

void THelpCommands::RetryWait() const
{
    // Tests pass a wait function so that retries do not really sleep.
    if (FRetryWait)
        FRetryWait(kRetryWaitMs);
    else
        QThread::msleep(kRetryWaitMs);
}

QString THelpCommands::HelpTextPath(int ATag) const
{
    // A text not translated yet (the history, or a language whose translator left it out) is
    // opened in German rather than not at all.
    const QString name = HelpTextName(ATag);
    // The translated name is tried first, then the German one; for German both candidates are the
    // same name and the same file is checked twice.
    for (const QString& candidate : {TranslatedName(name, UiLocale().Language), name}) {
        const QString path = BesideProgram(candidate);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

bool THelpCommands::HelpTextExists(int ATag) const
{
    return !HelpTextPath(ATag).isEmpty();
}

void THelpCommands::OpenHelpText(int ATag) const
{
    const QString path = HelpTextPath(ATag);
    // A missing text opens nothing and shows no message.
    if (!path.isEmpty())
        OpenTextFile(path.toStdU16String());
}

bool THelpCommands::UpdaterExists() const
{
    const QString path = UpdaterFile();
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // The path has to be a regular file with execute permission; a folder of that name does not
    // count.
    return info.isFile() && info.isExecutable();
}

bool THelpCommands::MakerAddressSet(int ATag) const
{
    return !MakerAddress(ATag).isEmpty();
}

void THelpCommands::OpenMakerAddress(QWidget* AOwner, int ATag) const
{
    const QString address = MakerAddress(ATag);
    if (address.isEmpty())
        return;
    // Only the mail tag builds a mailto URL; the home page and the donation page both go through
    // WebUrl.
    const QString url = ATag == MakerTagMail ? MailUrl(address) : WebUrl(address);
    ShellRun(WindowHandle(AOwner), url.toStdU16String(), u"", u"", u"open", TShowCommand::scNormal);
}

void THelpCommands::ShowInfoBox() const
{
    QStringList lines = {QString::fromLatin1(kVersionText),
                         QCoreApplication::translate("THelpCommands",
                                                     "Dieses Programm spielt Sounds zu einer festgelegten Zeit ab.")};
    // The rights and contact lines are added only when they hold more than blanks, and in that
    // order.
    for (const QString& line : {FMaker.RightsLine, FMaker.ContactLine})
        if (!line.trimmed().isEmpty())
            lines << line;
    ShowMessage(TMessageKind::mkInformation, lines.join(u'\n'));
}

void THelpCommands::StartUpdater(QWidget* AOwner, const QString& AWindowCaption, const TFont& AMainFont) const
{
    const QString tempFolder = QString::fromStdU16String(GetTempDirectory());
    const QString configPath = tempFolder + QString::fromLatin1(kConfigName);
    const QByteArray bytes = UpdaterConfigBytes(AWindowCaption, AMainFont);

    if (QFileInfo::exists(configPath))
        SystemPaths::ClearFileAttributes(configPath.toStdU16String());

    // An empty temporary folder fails every attempt without writing, so the loop still waits
    // between attempts and ends in the error message.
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
        // No wait follows the last attempt, since the error is shown next.
        if (attempt < kWriteAttempts)
            RetryWait();
    }
    // The message names the full path that could not be written.
    ShowMessage(TMessageKind::mkError,
                QCoreApplication::translate("THelpCommands", "Es ist ein Fehler beim Aktualisieren aufgetreten!\r\n"
                                                             "Die Datei \"%1\" konnte nicht gespeichert werden.")
                    .arg(configPath));
}

bool HelpTextExists(int ATag)
{
    // Each free function builds a fresh default object, so nothing carries over from one call to
    // the next.
    return THelpCommands().HelpTextExists(ATag);
}

void OpenHelpText(int ATag)
{
    THelpCommands().OpenHelpText(ATag);
}

bool UpdaterExists()
{
    return THelpCommands().UpdaterExists();
}

bool MakerAddressSet(int ATag)
{
    return THelpCommands().MakerAddressSet(ATag);
}

void OpenMakerAddress(QWidget* AOwner, int ATag)
{
    THelpCommands().OpenMakerAddress(AOwner, ATag);
}

void ShowInfoBox()
{
    THelpCommands().ShowInfoBox();
}

void StartUpdater(QWidget* AOwner, const QString& AWindowCaption, const TFont& AMainFont)
{
    THelpCommands().StartUpdater(AOwner, AWindowCaption, AMainFont);
}
