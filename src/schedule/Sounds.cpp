#include "schedule/Sounds.h"

#include "schedule/Filenames.h"
#include "schedule/ItemValue.h"
#include "schedule/LocaleOrder.h"
#include "schedule/ProgramValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

TSound::TSound(const QString& AFilename, const QString& AStandardSoundFilename)
    : FFilename(ExtractFileName(AFilename))
    , FName(RemoveFileExt(FFilename))
{
    if (SameFilename(FFilename, ExtractFileName(AStandardSoundFilename)))
        FName = QCoreApplication::translate("Planzeit", "%1 (Standardsound)").arg(FName);
}

namespace {
const TScheduleSound kNoSchedule;
} // namespace

TSounds::TSounds()
    : TSounds(kNoSchedule)
{
}

TSounds::TSounds(const TScheduleSound& ASound)
    : FSound(&ASound)
{
    LoadSounds();
}

const TSound* TSounds::GetSoundsList(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FSoundsList[static_cast<std::size_t>(Index)].get();
}

int TSounds::FindFilenameIndex(const QString& AFilename) const
{
    if (AFilename.isEmpty())
        return FStandardSoundIndex;
    const QString name = ExtractFileName(AFilename);
    for (int i = 0; i < Count(); ++i) {
        if (SameFilename(FSoundsList[static_cast<std::size_t>(i)]->Filename(), name))
            return i;
    }
    return -1;
}

namespace {

// Files of AFolder (not its subfolders) whose names end in ASuffix, in any letter case, and
// that the settings file can name so that they are found again after a restart: the item must
// carry the name back, and the name must lead back to the file (a name that is no valid text in
// the system's file name encoding does not). A folder that cannot be read gives none.
QStringList FilesWithSuffix(const QString& AFolder, const QString& ASuffix)
{
    QStringList result;
    if (AFolder.isEmpty())
        return result;
    const QDir dir(AFolder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString& name : names) {
        if (name.endsWith(ASuffix, Qt::CaseInsensitive) && ItemCanHoldFilename(name)
            && QFileInfo(dir.filePath(name)).isFile())
            result.append(name);
    }
    return result;
}

} // namespace

void TSounds::LoadSounds()
{
    FSoundsList.clear();
    FStandardSoundIndex = -1;
    const QStringList wavs = FilesWithSuffix(SoundsFolder, QStringLiteral(".wav"));
    const QStringList mp3s = FilesWithSuffix(SoundsFolder, QStringLiteral(".mp3"));
    if (wavs.isEmpty() && mp3s.isEmpty())
        return;
    for (const QString& name : wavs)
        FSoundsList.push_back(std::make_unique<TSound>(name, FSound->StandardSoundFilename));
    for (const QString& name : mp3s)
        FSoundsList.push_back(std::make_unique<TSound>(name, FSound->StandardSoundFilename));

    const TLocaleOrder order;
    std::stable_sort(FSoundsList.begin(), FSoundsList.end(),
                     [&order](const std::unique_ptr<TSound>& A, const std::unique_ptr<TSound>& B) {
                         return order.Compare(A->Filename(), B->Filename()) < 0;
                     });
    FStandardSoundIndex = FindFilenameIndex(FSound->StandardSoundFilename);
}
