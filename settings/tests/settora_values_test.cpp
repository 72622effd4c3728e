// Typed values, keys and hard keys of the configuration store.

#include <cstring>

#include "settorafixture.h"

namespace {

using SettoraValues = SettoraFixture;

// Key order follows byte value, so U64 precedes UInt because the digit 6 sorts before I.
TEST_F(SettoraValues, TypedValuesAreWrittenInTheirTextForms)
{
    auto store = OpenStore();
    EXPECT_TRUE(store->SetValue(QStringLiteral("Int"), -42));
    EXPECT_TRUE(store->SetValue(QStringLiteral("UInt"), 4000000000u));
    EXPECT_TRUE(store->SetValue(QStringLiteral("Long"), -7L));
    EXPECT_TRUE(store->SetValue(QStringLiteral("ULong"), 9UL));
    EXPECT_TRUE(store->SetValue(QStringLiteral("U64"), 255ULL));
    EXPECT_TRUE(store->SetValue(QStringLiteral("Float"), 0.5f));
    EXPECT_TRUE(store->SetValue(QStringLiteral("Double"), 1.25));
    EXPECT_TRUE(store->SetValue(QStringLiteral("Bool"), true));
    EXPECT_TRUE(store->SetValue(QStringLiteral("Point"), QPoint(3, -4)));
    EXPECT_TRUE(store->SetValue(QStringLiteral("Size"), QSize(640, 480)));
    EXPECT_TRUE(store->SetValue(QStringLiteral("PointF"), QPointF(0.1, 1234567.0)));
    EXPECT_TRUE(store->SetValue(QStringLiteral("SizeF"), QSizeF(1.5, 2)));
    // The blanks around the key are dropped, so it is stored as Text.
    EXPECT_TRUE(store->SetValue(QStringLiteral("  Text  "), QStringLiteral("two words")));
    const char bytes[] = {0x01, static_cast<char>(0xAB)};
    EXPECT_TRUE(store->SetValue(QStringLiteral("Bytes"), bytes, sizeof bytes));
    // A zero-length buffer still stores the key, leaving an empty value after the blank.
    EXPECT_TRUE(store->SetValue(QStringLiteral("NoBytes"), bytes, 0));

    // PointF uses six significant digits, so 1234567.0 becomes 1.23457e+06. Integer kinds keep
    // their full decimal form, such as 4000000000.
    EXPECT_EQ(ReadFile(), QByteArray("Bool 1\r\nBytes 01AB\r\nDouble 1.250000000000\r\nFloat 0.500000\r\nInt -42\r\n"
                                     "Long -7\r\nNoBytes \r\nPoint (3,-4)\r\nPointF (0.1,1.23457e+06)\r\n"
                                     "Size (640,480)\r\nSizeF (1.5,2)\r\nText two words\r\nU64 255\r\n"
                                     "UInt 4000000000\r\nULong 9\r\n"));
}

TEST_F(SettoraValues, AbsentKeyYieldsTheDefaultAndEntersItInGeneralForm)
{
    auto store = OpenStore();
    float ratio = 0;
    // A missing key returns true with the default and enters it in memory only. The file stays
    // empty until FinishUpdate, which then writes the short forms 0.5 and 1.25 rather than the
    // fixed-decimal forms SetValue uses.
    EXPECT_TRUE(store->GetValue(QStringLiteral("Ratio"), &ratio, 0.5f));
    EXPECT_EQ(ratio, 0.5f);
    double scale = 0;
    EXPECT_TRUE(store->GetValue(QStringLiteral("Scale"), &scale, 1.25));
    QString name;
    EXPECT_TRUE(store->GetValue(QStringLiteral("Name"), &name, QStringLiteral("gate one")));
    EXPECT_EQ(name, QStringLiteral("gate one"));
    EXPECT_TRUE(store->KeyExists(QStringLiteral("Ratio")));
    EXPECT_EQ(ReadFile(), QByteArray());

    store->FinishUpdate();
    EXPECT_EQ(ReadFile(), QByteArray("Name gate one\r\nRatio 0.5\r\nScale 1.25\r\n"));
}

TEST_F(SettoraValues, StoredTextsReadAsTheirTypes)
{
    // Only a lowercase 0x prefix is read as hex, so 0XFF yields 0. Bool reads the text as a
    // number, so 2 is true and the word true is false.
    WriteFile("Hex 0xFF\r\nHexCapital 0XFF\r\nDecimal 255\r\nTwo 2\r\nWord true\r\nJunk abc\r\n"
              "Spaced (3, 4)\r\nSingle (7)\r\nPointF (1.5,-2.25)\r\nFloat 0.25\r\nNegativeUnsigned -1\r\n");
    auto store = OpenStore();
    unsigned long long u64 = 1;
    EXPECT_TRUE(store->GetValue(QStringLiteral("Hex"), &u64, 0ULL));
    EXPECT_EQ(u64, 255u);
    EXPECT_TRUE(store->GetValue(QStringLiteral("HexCapital"), &u64, 1ULL));
    EXPECT_EQ(u64, 0u);
    EXPECT_TRUE(store->GetValue(QStringLiteral("Decimal"), &u64, 0ULL));
    EXPECT_EQ(u64, 255u);

    bool flag = false;
    EXPECT_TRUE(store->GetValue(QStringLiteral("Two"), &flag, false));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(store->GetValue(QStringLiteral("Word"), &flag, true));
    EXPECT_FALSE(flag);

    int number = 5;
    // Unparsable or negative text still returns true, but it yields 0 rather than the default.
    EXPECT_TRUE(store->GetValue(QStringLiteral("Junk"), &number, 5));
    EXPECT_EQ(number, 0);
    unsigned int unsignedNumber = 5;
    EXPECT_TRUE(store->GetValue(QStringLiteral("NegativeUnsigned"), &unsignedNumber, 5u));
    EXPECT_EQ(unsignedNumber, 0u);

    QPoint point;
    // Blanks inside the parentheses are tolerated. A single number fills only the first component,
    // giving (7,0).
    EXPECT_TRUE(store->GetValue(QStringLiteral("Spaced"), &point, QPoint()));
    EXPECT_EQ(point, QPoint(3, 4));
    QSize size;
    EXPECT_TRUE(store->GetValue(QStringLiteral("Single"), &size, QSize()));
    EXPECT_EQ(size, QSize(7, 0));
    QPointF pointF;
    EXPECT_TRUE(store->GetValue(QStringLiteral("PointF"), &pointF, QPointF()));
    EXPECT_EQ(pointF, QPointF(1.5, -2.25));
    float real = 0;
    EXPECT_TRUE(store->GetValue(QStringLiteral("Float"), &real, 1.0f));
    EXPECT_EQ(real, 0.25f);
}

TEST_F(SettoraValues, EmptyKeyOrNullPointerFailsAndChangesNothing)
{
    auto store = OpenStore();
    int value = 17;
    // Blank keys, including whitespace-only ones, fail without touching the output. A null output
    // also fails and enters nothing, so the count stays 0.
    EXPECT_FALSE(store->GetValue(QString(), &value, 3));
    EXPECT_FALSE(store->GetValue(QStringLiteral(" \t "), &value, 3));
    EXPECT_EQ(value, 17);
    EXPECT_FALSE(store->GetValue(QStringLiteral("Key"), static_cast<int*>(nullptr), 3));
    EXPECT_FALSE(store->SetValue(QStringLiteral("   "), 1));
    EXPECT_FALSE(store->KeyExists(QString()));
    EXPECT_EQ(store->count(), 0);
}

TEST_F(SettoraValues, ByteBufferReadsInHexadecimalAndTextModes)
{
    WriteFile("Bytes 01AB\r\nLower 0aff\r\nText longer text\r\n");
    auto store = OpenStore();

    char buffer[10];
    std::memset(buffer, 0x7F, sizeof buffer);
    // A hex value is decoded and followed by a zero byte. With size 3 only one byte fits before
    // the terminator, and the rest of the buffer is left untouched.
    EXPECT_TRUE(store->GetValue(QStringLiteral("Bytes"), buffer, 10, nullptr));
    EXPECT_EQ(QByteArray(buffer, 3), QByteArray("\x01\xAB\x00", 3));
    std::memset(buffer, 0x7F, sizeof buffer);
    EXPECT_TRUE(store->GetValue(QStringLiteral("Bytes"), buffer, 3, nullptr));
    EXPECT_EQ(QByteArray(buffer, 3), QByteArray("\x01\x00\x7F", 3));
    EXPECT_TRUE(store->GetValue(QStringLiteral("Lower"), buffer, 10, nullptr));
    EXPECT_EQ(QByteArray(buffer, 3), QByteArray("\x0A\xFF\x00", 3));

    std::memset(buffer, 0x7F, sizeof buffer);
    // An absent key returns false. With no default the buffer is untouched; with one, the default
    // is copied truncated to size minus one plus a terminator, and the key is not entered.
    EXPECT_FALSE(store->GetValue(QStringLiteral("Absent"), buffer, 10, nullptr));
    EXPECT_EQ(buffer[0], 0x7F);
    EXPECT_FALSE(store->GetValue(QStringLiteral("Absent"), buffer, 5, "default"));
    EXPECT_STREQ(buffer, "defa");
    // A value that is not hex is copied as text, truncated the same way, and the call returns
    // true.
    EXPECT_TRUE(store->GetValue(QStringLiteral("Text"), buffer, 5, "x"));
    EXPECT_STREQ(buffer, "long");
    EXPECT_FALSE(store->KeyExists(QStringLiteral("Absent")));
    EXPECT_FALSE(store->GetValue(QStringLiteral("Text"), buffer, 0, "x"));
    EXPECT_FALSE(store->GetValue(QStringLiteral("Text"), nullptr, 5, "x"));
}

TEST_F(SettoraValues, KeysAreRemovedAndRenamedWithImmediateWrites)
{
    WriteFile("ServerPort 1\r\nCameraPORT 2\r\nName x\r\nOther y\r\n");
    auto store = OpenStore();
    store->StartUpdate();
    // Removal matches the text anywhere in a key and ignores case by default. It rewrites the file
    // at once, even inside the transaction.
    store->RemoveKeys(QStringLiteral("port"));
    EXPECT_EQ(ReadFile(), QByteArray("Name x\r\nOther y\r\n"));

    // Removing an absent key counts as success. Renaming fails onto an existing key or from an
    // absent one, and the source key is trimmed first.
    EXPECT_TRUE(store->RemoveKey(QStringLiteral("Absent")));
    EXPECT_FALSE(store->RenameKey(QStringLiteral("Name"), QStringLiteral("Other")));
    EXPECT_FALSE(store->RenameKey(QStringLiteral("Absent"), QStringLiteral("New")));
    EXPECT_TRUE(store->RenameKey(QStringLiteral(" Name "), QStringLiteral("Title")));
    EXPECT_EQ(ReadFile(), QByteArray("Other y\r\nTitle x\r\n"));

    store->RemoveKeys(QStringLiteral("OTHER"), Qt::CaseSensitive);
    EXPECT_TRUE(store->KeyExists(QStringLiteral("Other")));
    // An unclosed parenthesis removes nothing, so both keys remain.
    store->RemoveKeys(QStringLiteral("(unclosed"));
    EXPECT_EQ(store->count(), 2);

    // The file stays in place but is emptied, and the store holds no key.
    EXPECT_TRUE(store->RemoveConfFile());
    EXPECT_EQ(store->count(), 0);
    EXPECT_TRUE(QFile::exists(FilePath()));
    EXPECT_EQ(ReadFile(), QByteArray());
    store->FinishUpdate();
}

TEST_F(SettoraValues, HardKeysCarryBrackets)
{
    auto store = OpenStore();
    // Asking with false neither finds nor creates the key. Reading an absent hard key gives the
    // default without entering [Name]=.
    EXPECT_FALSE(store->HardKeyExists(QStringLiteral("Name"), QStringLiteral("v"), false));
    QString value;
    EXPECT_TRUE(store->GetHardValue(QStringLiteral("Name"), &value, QStringLiteral("def")));
    EXPECT_EQ(value, QStringLiteral("def"));
    EXPECT_FALSE(store->KeyExists(QStringLiteral("[Name]=")));

    EXPECT_TRUE(store->SetHardValue(QStringLiteral("Name"), QStringLiteral("one two")));
    // A hard key is stored bracketed with an equals sign, followed by a blank and the value.
    EXPECT_EQ(ReadFile(), QByteArray("[Name]= one two\r\n"));
    // Partial bracket forms find the same key. Passing true for an existing key keeps its stored
    // value instead of the given one.
    EXPECT_TRUE(store->HardKeyExists(QStringLiteral("[Name"), QString(), false));
    EXPECT_TRUE(store->HardKeyExists(QStringLiteral("Name]="), QStringLiteral("other"), true));
    EXPECT_TRUE(store->GetHardValue(QStringLiteral("Name"), &value, QString()));
    EXPECT_EQ(value, QStringLiteral("one two"));

    // For an absent key, true writes the given value to the file at once.
    EXPECT_TRUE(store->HardKeyExists(QStringLiteral("Made"), QStringLiteral("7"), true));
    EXPECT_EQ(ReadFile(), QByteArray("[Made]= 7\r\n[Name]= one two\r\n"));
}

TEST_F(SettoraValues, SetDataMergesLinesAndStopsReloading)
{
    WriteFile("Kept 1\r\nChanged 1\r\n");
    auto store = OpenStore();
    QByteArray empty;
    // An empty buffer fails. Otherwise the LF-separated lines are merged into memory, overriding
    // Changed and trimming the value of Added, without writing the file.
    EXPECT_FALSE(store->setData(empty));
    QByteArray data("Changed 2\nAdded  three words \n");
    EXPECT_TRUE(store->setData(data));
    EXPECT_EQ(ReadFile(), QByteArray("Kept 1\r\nChanged 1\r\n"));

    // After setData the store no longer reloads, so the outside rewrite stays invisible and only
    // Kept, Changed and Added are counted.
    WriteFile("Outside 1\r\n");
    QString text;
    EXPECT_TRUE(store->GetValue(QStringLiteral("Added"), &text, QString()));
    EXPECT_EQ(text, QStringLiteral("three words"));
    EXPECT_FALSE(store->KeyExists(QStringLiteral("Outside")));
    EXPECT_EQ(store->count(), 3);

    // With no path, the store takes data from setData but refuses writes and reports a null file.
    CSettora memoryOnly(nullptr, true);
    QByteArray lines("A 1");
    EXPECT_TRUE(memoryOnly.setData(lines));
    EXPECT_TRUE(memoryOnly.KeyExists(QStringLiteral("A")));
    EXPECT_FALSE(memoryOnly.SetValue(QStringLiteral("B"), 2));
    EXPECT_TRUE(memoryOnly.getCofigurationFile().isNull());
}

// A key with an inner blank or a value with a line break would come back as something else.
TEST_F(SettoraValues, WritesThatTheFileCannotHoldAreRefused)
{
    auto store = OpenStore();
    EXPECT_TRUE(store->SetValue(QStringLiteral("Good"), 1));
    const QByteArray before = ReadFile();

    // Each refused write leaves the file and the count unchanged. A default containing a line
    // break is still handed back but not entered, and the refusal of the blank key is logged.
    EXPECT_FALSE(store->SetValue(QStringLiteral("two words"), 1));
    EXPECT_FALSE(store->SetValue(QStringLiteral("Text"), QStringLiteral("line\nbreak")));
    EXPECT_FALSE(store->SetValue(QStringLiteral("Text"), QStringLiteral("carriage\rreturn")));
    EXPECT_FALSE(store->SetValue(QStringLiteral("Line\nKey"), 1));
    EXPECT_FALSE(store->SetHardValue(QStringLiteral("Hard"), QStringLiteral("a\nb")));
    EXPECT_FALSE(store->HardKeyExists(QStringLiteral("hard key"), QStringLiteral("1"), true));
    QString text;
    EXPECT_TRUE(store->GetValue(QStringLiteral("Default"), &text, QStringLiteral("a\nb")));
    EXPECT_EQ(text, QStringLiteral("a\nb"));
    EXPECT_FALSE(store->KeyExists(QStringLiteral("Default")));

    store->FinishUpdate();
    EXPECT_EQ(ReadFile(), before);
    EXPECT_EQ(store->count(), 1);
    EXPECT_TRUE(LogText().contains("Settora: refused to store key \"two words\""));
}

}  // namespace
