// Feeds arbitrary bytes to the settings-file reader and the schedule item parser. Beyond "no
// crash, no undefined behaviour" it checks that writing is stable: what is read back from a
// written file is written again the same way, and an item survives being written and read.
#include "schedule/IniFile.h"
#include "schedule/ItemValue.h"
#include "schedule/MinuteTime.h"
#include "schedule/TextEncoding.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {

void Check(bool ACondition, const char* AWhat)
{
    if (!ACondition) {
        std::fprintf(stderr, "check failed: %s\n", AWhat);
        std::abort();
    }
}

void CheckItem(QStringView AValue)
{
    const TItemValue item = ParseItemValue(AValue);
    Check(!item.Filename.contains(QLatin1Char('|')), "file name holds a separator");
    Check(TimeOf(item.TimeOfDay) == item.TimeOfDay && item.TimeOfDay < 1.0, "time is no time of day");
    const TItemValue again = ParseItemValue(FormatItemValue(item.Checked, item.TimeOfDay, item.Filename));
    Check(again.Checked == item.Checked, "mark changed on the way back");
    Check(MinuteOfDay(again.TimeOfDay) == MinuteOfDay(item.TimeOfDay), "time changed on the way back");
    // Blanks at the ends of a name (possible after its folder is cut off) do not survive.
    Check(again.Filename == TrimBlanks(item.Filename).toString(), "file name changed on the way back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
    const QByteArray bytes(reinterpret_cast<const char*>(AData), static_cast<qsizetype>(ASize));

    TTextEncoding encoding = TTextEncoding::teUtf8;
    const QString text = DecodeText(bytes, encoding);
    TMemIniFile ini;
    ini.SetText(text);

    const QString written = ini.Text();
    TMemIniFile reread;
    reread.SetText(written);
    Check(reread.Text() == written, "a written file reads back differently");
    Check(reread.Sections() == ini.Sections(), "sections changed on the way back");

    int number = 0;
    for (const QString& section : ini.Sections()) {
        Check(ini.SectionExists(section), "a listed section is not found");
        for (const QString& key : ini.Keys(section)) {
            Check(ini.ValueExists(section, key), "a listed key is not found");
            const QString value = ini.ReadString(section, key, QString());
            Check(reread.ReadString(section, key, QStringLiteral("\x01")) == value, "a value changed on the way back");
            ParseIniInteger(value, number);
            ini.ReadInteger(section, key, 0);
            CheckItem(value);
        }
    }
    CheckItem(text);

    // Writing keeps every encoding readable as what was written.
    ini.WriteString(QStringLiteral("Zeitplan"), QStringLiteral("Item1"), text.left(200));
    ini.SetEncoding(encoding);
    TTextEncoding back = TTextEncoding::teUtf8;
    const QString decoded = DecodeText(ini.Bytes(), back);
    Check(back == encoding, "encoding changed on the way back");
    // Blanks at a value's end are lost in any INI file; compare what a reader sees.
    TMemIniFile fromText;
    fromText.SetText(ini.Text());
    TMemIniFile fromBytes;
    fromBytes.SetText(decoded);
    Check(fromBytes.Text() == fromText.Text(), "bytes read back differently");
    return 0;
}
