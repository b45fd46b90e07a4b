/*
 * Checks that TAudioFile::FromFilename takes a path as a URL only when it carries a scheme, that
 * it keeps the path unchanged, and that Assign copies both fields.
 */
#include "audio/LxAudioFiles.h"

#include <gtest/gtest.h>

struct TAudioFileCase {
    const char* path;
    TAudioType type;
};

class AudioFileFromFilename : public testing::TestWithParam<TAudioFileCase> {};

TEST_P(AudioFileFromFilename, TypeFollowsTheSchemeMark)
{
    const TAudioFile record = TAudioFile::FromFilename(QString::fromUtf8(GetParam().path));
    EXPECT_EQ(record.AudioType, GetParam().type);
    EXPECT_EQ(record.Pfad, QString::fromUtf8(GetParam().path));
    EXPECT_EQ(record.IsFile(), GetParam().type == TAudioType::at_File);
}

// A drive-letter path, a colon inside a folder name and the empty string all count as files; only
// the http form here is a URL.
INSTANTIATE_TEST_SUITE_P(Paths, AudioFileFromFilename,
                         testing::Values(TAudioFileCase{"/home/u/sounds/Kuckucksuhr.wav", TAudioType::at_File},
                                         TAudioFileCase{"http://radio.example/stream", TAudioType::at_Url},
                                         TAudioFileCase{"C:\\Sounds\\gong.mp3", TAudioType::at_File},
                                         TAudioFileCase{"/tmp/odd:/name.wav", TAudioType::at_File},
                                         TAudioFileCase{"", TAudioType::at_File}));

TEST(AudioFile, AssignCopiesEveryField)
{
    TAudioFile target = TAudioFile::FromFilename("/a.wav");
    // Starts from a file and assigns a URL, so both fields must change for the test to pass.
    target.Assign(TAudioFile::FromFilename("ftp://b"));
    EXPECT_EQ(target.AudioType, TAudioType::at_Url);
    EXPECT_EQ(target.Pfad, QStringLiteral("ftp://b"));
}
