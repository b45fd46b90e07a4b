/*
 * Tracks a SHA-256 digest of the settings file's last known content, so that a save can tell
 * whether the file on disk holds content the program has not seen. It also makes dated names
 * beside the file for keeping such content. Remember and Forget set the known state that MustKeep
 * compares against, and each Take method hands over its stored report once and clears it.
 * KeepDatedCopy writes a new copy, while MoveAsideDated renames the file itself. Both try up to
 * 100 numbered names for the same second and never replace an existing file or link.
 */
#include "schedule/SettingsFileGuard.h"

#include "schedule/SafeFileWrite.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <string_view>
#include <utility>

namespace {

QByteArray Digest(const QByteArray& ABytes)
{
    return QCryptographicHash::hash(ABytes, QCryptographicHash::Sha256);
}

QString TwoDigits(int AValue)
{
    return QStringLiteral("%1").arg(AValue, 2, 10, QLatin1Char('0'));
}

// The ANumber-th name for a copy of AFilename made at ANow: "Tickora Kopie 2026-03-10 07-30-05.ini",
// from the second on with " (2)" and so on.
QString DatedCopyName(const QString& AFilename, TDateTime ANow, int ANumber)
{
    const QFileInfo original(AFilename);
    const TDateTimeParts p = DecodeDateTime(ANow);
    const QString stem = QStringLiteral("%1 Kopie %2-%3-%4 %5-%6-%7")
                             .arg(original.completeBaseName(), QString::number(p.Year), TwoDigits(p.Month),
                                  TwoDigits(p.Day), TwoDigits(p.Hour), TwoDigits(p.Minute), TwoDigits(p.Second));
    // A name without a suffix gets no trailing dot.
    const QString suffix = original.suffix().isEmpty() ? QString() : QLatin1Char('.') + original.suffix();
    return original.absolutePath() + QLatin1Char('/') + stem
           + (ANumber > 1 ? QStringLiteral(" (%1)").arg(ANumber) : QString()) + suffix;
}

constexpr int kMostCopiesASecond = 100;

} // namespace

void TSettingsFileGuard::Forget()
{
    FKnown = false;
    FExists = false;
    FDigest.clear();
}

void TSettingsFileGuard::Remember(bool AExists, const QByteArray& ABytes)
{
    FKnown = true;
    FExists = AExists;
    FDigest = AExists ? Digest(ABytes) : QByteArray();
}

bool TSettingsFileGuard::MustKeep(bool AExists, const QByteArray& ABytes) const
{
    if (!AExists)
        return false;
    // An unknown state, a file that was absent when last seen, or a differing digest counts as
    // unseen content; a file that is missing now never does.
    return !FKnown || !FExists || FDigest != Digest(ABytes);
}

QString TSettingsFileGuard::TakeKeptCopy()
{
    QString copy;
    copy.swap(FKeptCopy);
    return copy;
}

TSettingsFileGuard::TMovedAside TSettingsFileGuard::TakeMovedAside()
{
    // Hands over the report and leaves an empty one, so it is told only once.
    return std::exchange(FMovedAside, TMovedAside());
}

QStringList TSettingsFileGuard::TakeKeptReasons()
{
    QStringList reasons;
    reasons.swap(FKeptReasons);
    return reasons;
}

QString KeepDatedCopy(const QString& AFilename, const QByteArray& ABytes, TDateTime ANow)
{
    for (int number = 1; number <= kMostCopiesASecond; ++number) {
        const QString path = DatedCopyName(AFilename, ANow, number);
        const QFileInfo existing(path);
        // A dangling link reports exists() as false, so isSymLink is checked too and a link is
        // never taken as a free name.
        if (existing.exists() || existing.isSymLink())
            continue;
        // Written as the settings file is: in full or not at all, and on disk before the file goes.
        if (SafeFileWrite(path.toStdU16String(), std::string_view(ABytes.constData(), std::size_t(ABytes.size())),
                          TLinkHandling::lhReplaceLink))
            return path;
        // A failed write to a free name ends the search instead of trying the next number.
        return QString();
    }
    return QString();
}

QString MoveAsideDated(const QString& AFilename, TDateTime ANow)
{
    for (int number = 1; number <= kMostCopiesASecond; ++number) {
        const QString path = DatedCopyName(AFilename, ANow, number);
        const QFileInfo existing(path);
        if (existing.exists() || existing.isSymLink())
            continue;
        if (RenameWithoutReplacing(QFileInfo(AFilename).absoluteFilePath().toStdU16String(), path.toStdU16String()))
            return path;
        // Taken meanwhile: the next name; anything else will not get better with another name.
        if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
            return QString();
    }
    return QString();
}
