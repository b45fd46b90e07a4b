#include "schedule/SettingsFileGuard.h"

#include "schedule/SafeFileWrite.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <string_view>

namespace {

QByteArray Digest(const QByteArray& ABytes)
{
    return QCryptographicHash::hash(ABytes, QCryptographicHash::Sha256);
}

QString TwoDigits(int AValue)
{
    return QStringLiteral("%1").arg(AValue, 2, 10, QLatin1Char('0'));
}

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
    return !FKnown || !FExists || FDigest != Digest(ABytes);
}

QString TSettingsFileGuard::TakeKeptCopy()
{
    QString copy;
    copy.swap(FKeptCopy);
    return copy;
}

QStringList TSettingsFileGuard::TakeKeptReasons()
{
    QStringList reasons;
    reasons.swap(FKeptReasons);
    return reasons;
}

QString KeepDatedCopy(const QString& AFilename, const QByteArray& ABytes, TDateTime ANow)
{
    const QFileInfo original(AFilename);
    const TDateTimeParts p = DecodeDateTime(ANow);
    const QString stem = QStringLiteral("%1 Kopie %2-%3-%4 %5-%6-%7")
                             .arg(original.completeBaseName(), QString::number(p.Year), TwoDigits(p.Month),
                                  TwoDigits(p.Day), TwoDigits(p.Hour), TwoDigits(p.Minute), TwoDigits(p.Second));
    const QString suffix = original.suffix().isEmpty() ? QString() : QLatin1Char('.') + original.suffix();
    for (int number = 1; number <= 100; ++number) {
        const QString path = original.absolutePath() + QLatin1Char('/') + stem
                             + (number > 1 ? QStringLiteral(" (%1)").arg(number) : QString()) + suffix;
        const QFileInfo existing(path);
        if (existing.exists() || existing.isSymLink())
            continue;
        // Written as the settings file is: in full or not at all, and on disk before the file goes.
        if (SafeFileWrite(path.toStdU16String(), std::string_view(ABytes.constData(), std::size_t(ABytes.size())),
                          TLinkHandling::lhReplaceLink))
            return path;
        return QString();
    }
    return QString();
}
