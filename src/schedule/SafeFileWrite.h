#pragma once

// Plain C++ on purpose: the Windows version is built and tested on its own, without Qt.
#include <string>
#include <string_view>

// What a save does with a symbolic link that stands where the file is.
enum class TLinkHandling {
    lhWriteThrough, // the user's own file: the file the link points to is replaced, the link stays
    lhReplaceLink,  // a folder shared with others: the link itself is replaced, never followed
};

// Replaces AFilename by ABytes so that the file on disk is always either the old one or the
// new one in full: the bytes go to a temporary file ".<name>.XXXXXX" in the same folder, are
// flushed to disk, and the temporary file is then renamed over the old one. A missing folder, a
// full disk, a folder in the file's place or a write-protected old file answer false and leave
// the old file untouched. An existing file keeps its permissions (its attributes on Windows); a
// new one is private (on Windows it takes the folder's access rules, as every new file does).
// Each save first removes the temporary files that killed saves of the same file left behind;
// those of saves still running are left alone.
bool SafeFileWrite(const std::u16string& AFilename, std::string_view ABytes,
                   TLinkHandling ALinks = TLinkHandling::lhWriteThrough);

// Gives AFrom the name ATo in the same folder, never over something that has that name already. A
// link is renamed itself, never followed; a folder is renamed as a whole. Nothing is read, so it
// also works on what cannot be read. False when ATo exists or the rename fails.
bool RenameWithoutReplacing(const std::u16string& AFrom, const std::u16string& ATo);
