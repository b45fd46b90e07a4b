/*
 * Finds WordPad and Notepad for OpenTextFile from environment values and a file-exists test handed
 * in, so the search makes no system call of its own. Folder lists are split on semicolons, and
 * relative entries are skipped. Each remaining folder is joined with the program's relative path,
 * and the first existing candidate wins.
 */
#include "system/OpenTextFile.h"

namespace TextEditors {

namespace {

// Only the second and third characters are checked for the drive form, so both "C:\" and "c:/x"
// count.
bool IsAbsoluteFolder(const std::u16string& AFolder)
{
    // "C:\..." or a UNC path "\\server\...".
    if (AFolder.size() >= 3 && AFolder[1] == u':' && (AFolder[2] == u'\\' || AFolder[2] == u'/'))
        return true;
    return AFolder.size() >= 2 && AFolder[0] == u'\\' && AFolder[1] == u'\\';
}

// Callers pass only folders that passed IsAbsoluteFolder, so AFolder has at least two characters
// and back() is valid.
std::u16string WithDelimiter(const std::u16string& AFolder)
{
    const char16_t last = AFolder.back();
    if (last == u':' || last == u'\\' || last == u'/')
        return AFolder;
    return AFolder + u'\\';
}

} // namespace

std::array<std::u16string, 3> EditorWindowTitles(const std::u16string& AFileName)
{
    return {AFileName + u" - WordPad", AFileName + u" - Editor", u"*" + AFileName + u" - Editor"};
}

std::vector<std::u16string> SplitFolderList(const std::u16string& AList)
{
    std::vector<std::u16string> result;
    std::u16string::size_type start = 0;
    // Example: "a;;b;" gives "a" and "b"; the empty pieces between and after the semicolons are
    // dropped, and an empty list gives none.
    while (start <= AList.size()) {
        auto end = AList.find(u';', start);
        if (end == std::u16string::npos)
            end = AList.size();
        if (end > start)
            result.push_back(AList.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

std::u16string SearchAlongFolders(const std::u16string& AName, const std::vector<std::u16string>& AFolders,
                                  const TFileExists& AExists)
{
    for (const std::u16string& folder : AFolders) {
        if (!IsAbsoluteFolder(folder))
            continue;
        const std::u16string candidate = WithDelimiter(folder) + AName;
        if (AExists(candidate))
            return candidate;
    }
    return {};
}

TEditors FindTextEditors(const std::function<std::u16string(const std::u16string&)>& AEnvironment,
                         const std::u16string& AProgramFilesDir, const TFileExists& AExists)
{
    TEditors editors;
    const std::vector<std::u16string> pathFolders = SplitFolderList(AEnvironment(u"path"));

    const std::u16string systemRoot = AEnvironment(u"SystemRoot");
    if (!systemRoot.empty())
        editors.Notepad = SearchAlongFolders(u"System32\\notepad.exe", {systemRoot}, AExists);
    if (editors.Notepad.empty())
        editors.Notepad = SearchAlongFolders(u"notepad.exe", pathFolders, AExists);

    const std::u16string programFiles = AEnvironment(u"ProgramFiles");
    if (!programFiles.empty())
        editors.WordPad = SearchAlongFolders(u"Windows NT\\Accessories\\wordpad.exe", {programFiles}, AExists);
    if (editors.WordPad.empty()) {
        // A fixed x86 folder is tried before the path entries and the program-files variants.
        std::vector<std::u16string> folders = {u"c:\\Program Files (x86)\\Windows Nt\\Accessories\\"};
        folders.insert(folders.end(), pathFolders.begin(), pathFolders.end());
        // AProgramFilesDir is appended to directly, without a delimiter, so it is expected to end
        // in one.
        if (!AProgramFilesDir.empty()) {
            folders.push_back(AProgramFilesDir + u"Windows Nt\\Zubeh\u00f6r\\");
            folders.push_back(AProgramFilesDir + u"Windows Nt\\Accessories\\");
            folders.push_back(AProgramFilesDir + u"Zubeh\u00f6r\\");
        }
        editors.WordPad = SearchAlongFolders(u"WordPad.exe", folders, AExists);
    }
    return editors;
}

} // namespace TextEditors
