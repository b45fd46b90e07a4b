/*
 * Tests the file-name helpers: the name is taken after the last slash or backslash, and the
 * extension is removed only after the last dot of that name. CompareFilenames orders names without
 * regard to case, with a prefix before the longer name. Each pair is checked in both orders, and
 * SameFilename must hold exactly when the comparison gives zero.
 */
#include "schedule/Filenames.h"

#include <gtest/gtest.h>

TEST(Filenames, FolderPartIsDroppedWhateverTheSeparator)
{
    EXPECT_EQ(ExtractFileName(u"/usr/share/sounds/Gong.wav"), "Gong.wav");
    EXPECT_EQ(ExtractFileName(u"C:\\Programme\\Tickora\\sounds\\Gong.wav"), "Gong.wav");
    EXPECT_EQ(ExtractFileName(u"Gong.wav"), "Gong.wav");
    // A path that ends in a separator has an empty name.
    EXPECT_EQ(ExtractFileName(u"sounds/"), "");
    EXPECT_EQ(RemoveFileExt(u"Kuckucksuhr.wav"), "Kuckucksuhr");
    EXPECT_EQ(RemoveFileExt(u"a.b.mp3"), "a.b");
    EXPECT_EQ(RemoveFileExt(u"ohne"), "ohne");
    // The dot belongs to the folder, so the name "ohne" has no extension and nothing is removed.
    EXPECT_EQ(RemoveFileExt(u"ordner.x/ohne"), "ordner.x/ohne");
}

struct TCompareCase {
    const char16_t* A;
    const char16_t* B;
    int Sign;
};

class FilenameCompare : public testing::TestWithParam<TCompareCase> {};

TEST_P(FilenameCompare, IgnoresCaseAndOrdersPrefixesFirst)
{
    const TCompareCase& c = GetParam();
    // CompareFilenames may return any magnitude, so only its sign is compared.
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    EXPECT_EQ(sign(CompareFilenames(c.A, c.B)), c.Sign);
    EXPECT_EQ(sign(CompareFilenames(c.B, c.A)), -c.Sign);
    EXPECT_EQ(SameFilename(c.A, c.B), c.Sign == 0);
}

INSTANTIATE_TEST_SUITE_P(Pairs, FilenameCompare,
                         testing::Values(TCompareCase{u"Kuckucksuhr.wav", u"KUCKUCKSUHR.WAV", 0},
                                         TCompareCase{u"Türglocke.mp3", u"TÜRGLOCKE.MP3", 0},
                                         TCompareCase{u"a.wav", u"a.wav ", -1}, TCompareCase{u"", u"", 0},
                                         TCompareCase{u"", u"a", -1}, TCompareCase{u"a.wav", u"b.wav", -1},
                                         TCompareCase{u"B.wav", u"a.wav", 1},
                                         // "[" sorts after "Z" but before "z": folding decides.
                                         TCompareCase{u"Z", u"[", 1}));
