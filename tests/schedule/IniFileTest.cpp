/*
 * Tests TMemIniFile, the INI file kept in memory. From text it reads trimmed lines into sections
 * and keys, looks them up without regard to case, and drops comments and any lines before the
 * first section. Text() writes it back with CRLF line ends and a blank line after each section.
 * Integers are read in decimal or hexadecimal. On disk, a file with a byte order mark is written
 * back in its own encoding. A file without a mark is read line by line as UTF-8 or, where a line
 * is not valid UTF-8, as Windows-1252, and is written as UTF-8; NotTaken reports that a line was
 * converted.
 */
#include "ScheduleTestSupport.h"
#include "TestEnvironment.h"
#include "schedule/IniFile.h"

#include <QDir>

#include <gtest/gtest.h>

using ScheduleTestSupport::ReadFileBytes;
using ScheduleTestSupport::WriteFileBytes;

TEST(IniFileForm, ReadsTrimmedLinesCommentsAndKeysWithoutValue)
{
    TMemIniFile ini;
    // The text mixes LF, CRLF and a lone CR as line ends. The line before the first section is
    // lost. Only the first '=' splits a line, so "Formel=a=b" keeps "a=b". A line without '=' is a
    // key with an empty value, and "=leer" is a key whose name is empty.
    ini.SetText(QStringLiteral("vorher=verloren\n"
                               "  [MainForm]  \r\n"
                               "\tWidth = 800 \t\r"
                               "; Height=5\n"
                               "\n"
                               "   ;auch=kommentar\n"
                               "Flag\n"
                               "FontName=  Times New Roman  \n"
                               "Formel=a=b\n"
                               "=leer\n"
                               "[ Settings ]\n"
                               "PlayerVolume=70"));
    EXPECT_EQ(ini.Sections(), (QStringList{"MainForm", "Settings"}));
    // Keys keeps the order of the file, the empty key name included.
    EXPECT_EQ(ini.Keys("MainForm"), (QStringList{"Width", "Flag", "FontName", "Formel", ""}));
    EXPECT_EQ(ini.ReadString("mainform", "WIDTH", "x"), "800");
    EXPECT_EQ(ini.ReadInteger("MainForm", "Width", 0), 800);
    // "; Height=5" was a comment, not a key.
    EXPECT_FALSE(ini.ValueExists("MainForm", "Height"));
    EXPECT_TRUE(ini.ValueExists("MainForm", "Flag"));
    // Flag exists with an empty value, so the default is not used.
    EXPECT_EQ(ini.ReadString("MainForm", "Flag", "default"), "");
    EXPECT_EQ(ini.ReadString("MainForm", "FontName", ""), "Times New Roman");
    EXPECT_EQ(ini.ReadString("MainForm", "Formel", ""), "a=b");
    // The empty key name can be looked up like any other.
    EXPECT_EQ(ini.ReadString("MainForm", "", ""), "leer");
    EXPECT_EQ(ini.ReadInteger("settings", "playervolume", 0), 70);
    EXPECT_FALSE(ini.ValueExists("", "vorher"));
    EXPECT_EQ(ini.ReadString("Fehlt", "x", "vorgabe"), "vorgabe");
}

TEST(IniFileForm, WritesSectionsInOrderWithCrLfAndAnEmptyLineAfterEach)
{
    TMemIniFile ini;
    ini.SetText(QStringLiteral("[Fremd]\nA = 1\nOhneWert\n[Settings]\nPlayerVolume=5\n"));
    // Writing through a key of different case changes the value in place, and the spelling already
    // stored stays. New keys go to the end of their section, and new sections to the end of the
    // file. "A = 1" is written back as "A=1".
    ini.WriteInteger("SETTINGS", "playervolume", 60);
    ini.WriteString("Settings", "StandardSoundFilename", "Gong.wav");
    ini.WriteString("Zeitplan", "Item1", "1 | 07:30 | ");
    EXPECT_EQ(ini.Text(), QStringLiteral("[Fremd]\r\nA=1\r\nOhneWert\r\n\r\n"
                                         "[Settings]\r\nPlayerVolume=60\r\nStandardSoundFilename=Gong.wav\r\n\r\n"
                                         "[Zeitplan]\r\nItem1=1 | 07:30 | \r\n\r\n"));
    // EraseSection matches without regard to case; writing the section again adds it at the end,
    // not where it was.
    ini.EraseSection("settings");
    EXPECT_EQ(ini.Sections(), (QStringList{"Fremd", "Zeitplan"}));
    ini.WriteInteger("Settings", "PlayerVolume", 1);
    EXPECT_EQ(ini.Sections(), (QStringList{"Fremd", "Zeitplan", "Settings"}));
    ini.DeleteKey("fremd", "a");
    EXPECT_EQ(ini.Keys("Fremd"), (QStringList{"OhneWert"}));
}

TEST(IniFileForm, RepeatedSectionsMergeAndTheFirstKeyCounts)
{
    TMemIniFile ini;
    // "[zeitplan]" is the same section as "[Zeitplan]" and its keys are merged into the first one,
    // which keeps its spelling; of the two Item1 lines the first one wins.
    ini.SetText(QStringLiteral("[Zeitplan]\nItem1=a\nItem1=zweites\n[Settings]\nX=1\n[zeitplan]\nItem2=b\n"));
    EXPECT_EQ(ini.Sections(), (QStringList{"Zeitplan", "Settings"}));
    EXPECT_EQ(ini.ReadString("Zeitplan", "Item1", ""), "a");
    EXPECT_EQ(ini.ReadString("Zeitplan", "Item2", ""), "b");
    // Erasing the section also removes the keys that came from its second occurrence.
    ini.EraseSection("Zeitplan");
    EXPECT_FALSE(ini.ValueExists("Zeitplan", "Item2"));
    EXPECT_FALSE(ini.SectionExists("Zeitplan"));
}

TEST(IniFileForm, LineBreaksInsideAValueCannotAddLines)
{
    TMemIniFile ini;
    // Each CR and LF in a written value becomes a space, so "a\r\n[" turns into "a  [" with two
    // spaces, and the text can never open a new section.
    ini.WriteString("Zeitplan", "Item1", "1 | 07:30 | a\r\n[Settings]\r\nPlayerVolume=1.wav");
    TMemIniFile back;
    back.SetText(ini.Text());
    EXPECT_EQ(back.Sections(), (QStringList{"Zeitplan"}));
    EXPECT_EQ(back.ReadString("Zeitplan", "Item1", ""), "1 | 07:30 | a  [Settings]  PlayerVolume=1.wav");
}

struct TIntegerCase {
    const char* Text;
    bool Ok;
    int Value;
};

class IniIntegers : public testing::TestWithParam<TIntegerCase> {};

TEST_P(IniIntegers, DecimalAndHexadecimal)
{
    const TIntegerCase& c = GetParam();
    // The value is preset to 12345 so the test can show that a failed parse leaves it untouched.
    int value = 12345;
    EXPECT_EQ(ParseIniInteger(QString::fromUtf8(c.Text), value), c.Ok) << c.Text;
    EXPECT_EQ(value, c.Ok ? c.Value : 12345) << c.Text;

    TMemIniFile ini;
    ini.SetText(QStringLiteral("[S]\nK=") + QString::fromUtf8(c.Text));
    // The same text read through ReadInteger must give the default, -99, whenever the parse fails.
    EXPECT_EQ(ini.ReadInteger("S", "K", -99), c.Ok ? c.Value : -99) << c.Text;
}

// "$" and "0x" in either case mark hexadecimal. Eight hex digits wrap as a 32-bit two's
// complement, so $FF000008 equals decimal -16777208; the decimal text 2147483648 fails, though.
// More than 32 significant bits fail, but leading zeros do not count. A sign may come before "$"
// but not after it, and a digit outside ASCII fails.
INSTANTIATE_TEST_SUITE_P(
    Texts, IniIntegers,
    testing::Values(TIntegerCase{"0", true, 0}, TIntegerCase{"50", true, 50}, TIntegerCase{"-1", true, -1},
                    TIntegerCase{"+7", true, 7}, TIntegerCase{"$FFFFFF", true, 0xFFFFFF},
                    TIntegerCase{"$ff", true, 255}, TIntegerCase{"0x1F", true, 31}, TIntegerCase{"0X1f", true, 31},
                    TIntegerCase{"$FF000008", true, -16777208}, TIntegerCase{"-16777208", true, -16777208},
                    TIntegerCase{"$FFFFFFFF", true, -1}, TIntegerCase{"-$10", true, -16},
                    TIntegerCase{"2147483647", true, 2147483647}, TIntegerCase{"-2147483648", true, INT32_MIN},
                    TIntegerCase{"2147483648", false, 0}, TIntegerCase{"$100000000", false, 0},
                    TIntegerCase{"99999999999999999999999999", false, 0},
                    TIntegerCase{"0x000000000000000000000000FF", true, 255}, TIntegerCase{"", false, 0},
                    TIntegerCase{"-", false, 0}, TIntegerCase{"$", false, 0}, TIntegerCase{"0x", false, 0},
                    TIntegerCase{"viel", false, 0}, TIntegerCase{"12abc", false, 0}, TIntegerCase{"1 2", false, 0},
                    TIntegerCase{"1.5", false, 0}, TIntegerCase{"--1", false, 0}, TIntegerCase{"$-1", false, 0},
                    TIntegerCase{"٣", false, 0}));

namespace {

class IniFileOnDisk : public testing::Test {
protected:
    // Every file of these tests lies in the test's temporary folder; without a name the path is
    // the program's settings file.
    QString Path(const char* AName = "Tickora.ini") const
    {
        return TestEnvironment::TempRoot() + QLatin1Char('/') + QString::fromUtf8(AName);
    }
};

// The non-ASCII characters show any loss in encoding, and the text already has the form Text()
// writes, CRLF and a closing blank line, so it can come back byte for byte.
const char kUmlautText[] = "[Zeitplan]\r\nItem1=1 | 07:30 | Lautstärke Größe €.wav\r\n\r\n";

} // namespace

struct TEncodingCase {
    const char* Name;
    TTextEncoding Encoding;
    QByteArray Prefix;
};

class IniEncodings : public IniFileOnDisk, public testing::WithParamInterface<TEncodingCase> {};

TEST_P(IniEncodings, AMarkedFileIsReadAndWrittenBackInItsEncoding)
{
    const TEncodingCase& c = GetParam();
    const QString text = QString::fromUtf8(kUmlautText);
    const QByteArray bytes = EncodeText(text, c.Encoding);
    // The prefix shows that EncodeText writes the mark; for plain UTF-8 the prefix "[Z" shows that
    // no mark comes first.
    ASSERT_TRUE(bytes.startsWith(c.Prefix));
    ASSERT_TRUE(WriteFileBytes(Path(), bytes));

    TMemIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(Path()));
    EXPECT_EQ(ini.Encoding(), c.Encoding);
    EXPECT_EQ(ini.ReadString("Zeitplan", "Item1", ""), "1 | 07:30 | Lautstärke Größe €.wav");
    ini.WriteString("Zeitplan", "Item2", "0 | 08:00 | Ölfass.mp3");
    ASSERT_TRUE(ini.UpdateFile(Path()));
    const QByteArray written = ReadFileBytes(Path());
    EXPECT_TRUE(written.startsWith(c.Prefix)) << c.Name;
    // The encoding is preset to a different value so the test can see DecodeText set it from the
    // bytes.
    TTextEncoding again = TTextEncoding::teUtf8;
    EXPECT_EQ(DecodeText(written, again),
              QString::fromUtf8("[Zeitplan]\r\nItem1=1 | 07:30 | Lautstärke Größe €.wav\r\nItem2=0 | 08:00 | Ölfass.mp3\r\n\r\n"));
    EXPECT_EQ(again, c.Encoding);
}

// One case for each mark, and one for UTF-8 without a mark.
INSTANTIATE_TEST_SUITE_P(Marks, IniEncodings,
                         testing::Values(TEncodingCase{"utf8bom", TTextEncoding::teUtf8Bom, QByteArray("\xEF\xBB\xBF")},
                                         TEncodingCase{"utf16le", TTextEncoding::teUtf16LE, QByteArray("\xFF\xFE")},
                                         TEncodingCase{"utf16be", TTextEncoding::teUtf16BE, QByteArray("\xFE\xFF")},
                                         TEncodingCase{"utf8", TTextEncoding::teUtf8, QByteArray("[Z")}),
                         [](const testing::TestParamInfo<TEncodingCase>& AInfo) { return AInfo.param.Name; });

TEST_F(IniFileOnDisk, AWindowsFileWithoutMarkIsReadAsWindows1252AndWrittenAsUtf8)
{
    // "Lautstärke Größe €" in Windows-1252: ä E4, ö F6, ß DF, € 80.
    const QByteArray windows("[Zeitplan]\r\nItem1=1 | 07:30 | Lautst\xE4rke Gr\xF6\xDF" "e \x80.wav\r\n\r\n");
    // The bytes are first proved not to be valid UTF-8, so the load must take the Windows-1252
    // path.
    ASSERT_FALSE(IsValidUtf8(windows.constData(), windows.size()));
    ASSERT_TRUE(WriteFileBytes(Path(), windows));
    TMemIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(Path()));
    EXPECT_EQ(ini.ReadString("Zeitplan", "Item1", ""), "1 | 07:30 | Lautstärke Größe €.wav");
    ASSERT_TRUE(ini.UpdateFile(Path()));
    // The result is the UTF-8 text without a mark, not the Windows bytes that were read.
    EXPECT_EQ(ReadFileBytes(Path()), QByteArray(kUmlautText));
}

TEST(TextEncodings, Utf8ValidityAndWindows1252Table)
{
    struct TCase {
        QByteArray Bytes;
        bool Valid;
    };
    const TCase cases[] = {
        {"", true},
        {"plain ascii", true},
        {"\xC3\xA4", true},             // ä
        {"\xE2\x82\xAC", true},         // €
        {"\xF0\x9F\x94\x94", true},     // a bell beyond the BMP
        {"\xC3", false},                // cut short
        {"\xC0\xAF", false},            // overlong
        {"\xE0\x80\xAF", false},        // overlong
        {"\xED\xA0\x80", false},        // surrogate
        {"\xF4\x90\x80\x80", false},    // beyond U+10FFFF
        {"\xFF", false},
        {"\xE4rger", false},            // Windows-1252 ä
        {"\xE2\x82", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsValidUtf8(c.Bytes.constData(), c.Bytes.size()), c.Valid) << c.Bytes.toHex().constData();

    // Bytes from 0x80 to 0x9F follow the Windows table, and one with no character there comes out
    // as the control code of the same value; from 0xA0 up each byte is its own code point.
    const QByteArray high("\x80\x81\x8A\x9F\xA0\xFF", 6);
    EXPECT_EQ(DecodeWindows1252(high.constData(), high.size()), QString::fromUtf8("€\xC2\x81Š\u0178\u00A0ÿ"));
    // Empty input gives an empty string and sets the encoding to plain UTF-8, whatever it was
    // before.
    TTextEncoding encoding = TTextEncoding::teUtf16BE;
    EXPECT_EQ(DecodeText(QByteArray(), encoding), QString());
    EXPECT_EQ(encoding, TTextEncoding::teUtf8);
}

TEST_F(IniFileOnDisk, MissingFileIsEmptyAndUnreadableFileFails)
{
    TMemIniFile ini;
    // A missing file is not an error: it loads as an empty file.
    EXPECT_TRUE(ini.LoadFromFile(Path("fehlt.ini")));
    EXPECT_TRUE(ini.Sections().isEmpty());
    // A folder in place of the file cannot be read.
    ASSERT_TRUE(QDir().mkpath(Path("ordner.ini")));
    ini.WriteString("A", "B", "C");
    // The failed load also clears the section written just before it.
    EXPECT_FALSE(ini.LoadFromFile(Path("ordner.ini")));
    EXPECT_TRUE(ini.Sections().isEmpty());
}

TEST_F(IniFileOnDisk, UnknownSectionsAndKeysSurviveASaveUntouched)
{
    // The leading comment is lost, and spaces around '=' are dropped. An unknown value such as
    // "$10" is kept as its text, and a blank line is added after each section.
    const QByteArray original("; Kommentar geht verloren\r\n[Eigenes]\r\nHallo = Welt\r\nnurSchluessel\r\n"
                              "[MainForm]\r\nHintColor=5\r\nWidth=800\r\n[Settings]\r\nZukunft=$10\r\n");
    ASSERT_TRUE(WriteFileBytes(Path(), original));
    TMemIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(Path()));
    ini.WriteInteger("MainForm", "Width", 900);
    ASSERT_TRUE(ini.UpdateFile(Path()));
    EXPECT_EQ(ReadFileBytes(Path()), QByteArray("[Eigenes]\r\nHallo=Welt\r\nnurSchluessel\r\n\r\n"
                                                "[MainForm]\r\nHintColor=5\r\nWidth=900\r\n\r\n"
                                                "[Settings]\r\nZukunft=$10\r\n\r\n"));
}

namespace {

struct TFileFormCase {
    const char* Name;
    QByteArray Bytes;     // the file
    const char* Text;     // what it says, UTF-8
};

class IniFileForms : public IniFileOnDisk, public testing::WithParamInterface<TFileFormCase> {};

} // namespace

// Files in 8-bit encodings are read from their bytes line by line: the copy must be the very one
// that reading the decoded text gives, trimming, comments, line ends and all.
TEST_P(IniFileForms, ReadingTheFileEqualsReadingItsText)
{
    ASSERT_TRUE(WriteFileBytes(Path(), GetParam().Bytes));
    TMemIniFile fromFile;
    ASSERT_TRUE(fromFile.LoadFromFile(Path()));
    TMemIniFile fromText;
    fromText.SetText(QString::fromUtf8(GetParam().Text));
    // The file and the decoded text must agree in their written text, their sections and the keys
    // of each section.
    EXPECT_EQ(fromFile.Text(), fromText.Text());
    EXPECT_EQ(fromFile.Sections(), fromText.Sections());
    for (const QString& section : fromText.Sections())
        EXPECT_EQ(fromFile.Keys(section), fromText.Keys(section)) << section.toStdString();
}

// The cases hold a control character, a section name given twice, a mark to be stripped, the empty
// section name "[]", and Windows bytes in section names, keys and values.
INSTANTIATE_TEST_SUITE_P(
    Forms, IniFileForms,
    testing::Values(
        TFileFormCase{"Utf8", QByteArray("x=1\n  [Haupt] \r\n\tA = 1 \t\r; c\n\nFlag\n[ S ]\rB=  ä ö \x01\r\n[Haupt]\nC=€=3"),
                      "x=1\n  [Haupt] \r\n\tA = 1 \t\r; c\n\nFlag\n[ S ]\rB=  ä ö \x01\r\n[Haupt]\nC=€=3"},
        TFileFormCase{"Utf8WithMark", QByteArray("\xEF\xBB\xBF[Zeitplan]\r\nItem1 =1 | 07:30 | Größe.wav \r\n[]\r\n=leer"),
                      "[Zeitplan]\r\nItem1 =1 | 07:30 | Größe.wav \r\n[]\r\n=leer"},
        TFileFormCase{"Windows1252", QByteArray("[Zeitplan]\r\nItem1=1 | 07:30 | Lautst\xE4rke \x80\x81.wav\r\n[\xC4]\nK\xF6=\xA0v\xA0"),
                      "[Zeitplan]\r\nItem1=1 | 07:30 | Lautstärke €\xC2\x81.wav\r\n[Ä]\nKö=\xC2\xA0v\xC2\xA0"}),
    [](const testing::TestParamInfo<TFileFormCase>& AInfo) { return std::string(AInfo.param.Name); });

// One edit in an old editor leaves a UTF-8 file with a line or two of Windows-1252. Each line is
// read in the encoding it is valid in: the UTF-8 lines keep their umlauts, and the read tells that
// a line was converted (the file is then no longer the one that will be written).
TEST_F(IniFileOnDisk, ALineOfAnotherEncodingLeavesTheUtf8LinesAsTheyAre)
{
    // The comment and Item2 are Windows-1252 bytes, and every other line is UTF-8.
    const QByteArray mixed("[Zeitplan]\r\n; Glocke f\xFCr die T\xFCr\r\nItem1=1 | 07:30 | Türglocke.mp3\r\n"
                           "Item2=1 | 08:00 | Gr\xF6\xDF" "e \x80.wav\r\n[Zeitplan-Zusatz]\r\nEintrag1=07:30 | Türglocke.mp3 |  | für Oma\r\n");
    // The same bytes are read with and without a UTF-8 mark, so even a mark does not make the
    // Windows line be read as UTF-8.
    for (const QByteArray& mark : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(mark.isEmpty() ? "without mark" : "with mark");
        ASSERT_TRUE(WriteFileBytes(Path(), mark + mixed));
        TMemIniFile ini;
        ASSERT_TRUE(ini.LoadFromFile(Path()));
        EXPECT_EQ(ini.ReadString("Zeitplan", "Item1", ""), "1 | 07:30 | Türglocke.mp3");
        EXPECT_EQ(ini.ReadString("Zeitplan", "Item2", ""), "1 | 08:00 | Größe €.wav");
        EXPECT_EQ(ini.ReadString("Zeitplan-Zusatz", "Eintrag1", ""), "07:30 | Türglocke.mp3 |  | für Oma");
        // A single note is recorded for this file.
        EXPECT_EQ(ini.NotTaken().size(), 1);

        ASSERT_TRUE(ini.UpdateFile(Path()));
        const QByteArray written = ReadFileBytes(Path());
        EXPECT_TRUE(written.contains("Item1=1 | 07:30 | Türglocke.mp3\r\nItem2=1 | 08:00 | Größe €.wav\r\n"))
            << written.toStdString();
        // Once written, the file is UTF-8 throughout, so loading it again must record nothing.
        ASSERT_TRUE(ini.LoadFromFile(Path()));
        EXPECT_TRUE(ini.NotTaken().isEmpty()) << "written as UTF-8 throughout";
    }
    // A file that is UTF-8 throughout raises nothing.
    ASSERT_TRUE(WriteFileBytes(Path(), "[Zeitplan]\r\nItem1=1 | 07:30 | Türglocke.mp3\r\n"));
    TMemIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(Path()));
    // The same is true of a file without a mark whose every line is valid UTF-8.
    EXPECT_TRUE(ini.NotTaken().isEmpty());
}
