// Text operations, the GBK codec, system paths and files.
#include "files.h"
#include "gb18030iconv.h"
#include "gbkcodec.h"
#include "gbkpairtable.h"
#include "paths.h"
#include "runenvironment.h"
#include "testsupport.h"
#include "text.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <iconv.h>

#include <optional>

using namespace parvix;

// Lets std::string serve as a column type in the data-driven tests below.
Q_DECLARE_METATYPE(std::string)

namespace {

// One conversion of this machine's iconv, used apart from the codec's own, so that the pair
// tables made at build time are held against what iconv says here and now.
class Conversion {
public:
    // iconv_open gives iconv_t(-1) for a pair of encodings it does not know; valid() tests for
    // that, and only a valid descriptor is closed.
    Conversion(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Conversion() { if (valid()) iconv_close(m_cd); }
    bool valid() const { return m_cd != iconv_t(-1); }

    // The whole input converted, or nothing when iconv refuses any of it.
    std::optional<std::string> operator()(std::string in) const
    {
        // Sixteen bytes are enough for the inputs here: one two-byte pair or one four-byte UTF-32
        // code point, giving at most four bytes out; a longer result fails with a full buffer and
        // yields nullopt.
        std::string out(16, '\0');
        char *inAt = in.data();
        char *outAt = out.data();
        size_t inLeft = in.size();
        size_t outLeft = out.size();
        // Resets the descriptor's shift state, so each call converts as if from a fresh start
        // whatever the previous call left.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // Input left over counts as a refusal as well, so a partly converted pair never looks like
        // a result.
        if (iconv(m_cd, &inAt, &inLeft, &outAt, &outLeft) == size_t(-1) || inLeft != 0)
            return std::nullopt;
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t m_cd;
};

// Little-endian, low byte first, to match the "UTF-32LE" side of the conversions: U+4E2D becomes
// the bytes 2D 4E 00 00.
std::string utf32(char32_t c)
{
    return {char(c & 0xFF), char(c >> 8 & 0xFF), char(c >> 16 & 0xFF), char(c >> 24)};
}

// Reads byte 3 down to byte 0 into one code point, undoing utf32; the caller must pass at least
// four bytes, which the size() == 4 check ensures.
char32_t fromUtf32(const std::string &bytes)
{
    char32_t c = 0;
    for (int i = 3; i >= 0; --i)
        c = c << 8 | uchar(bytes[size_t(i)]);
    return c;
}

// The byte ranges of a two-byte GBK pair: lead 0x81 to 0xFE, trail 0x40 to 0xFE without 0x7F.
bool isPairLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool isPairTrail(unsigned char b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

} // namespace

class TestText : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // The run goes into m_dir under "run"; drive letters then map into m_dir/drives, as
        // nativePaths expects.
        testing::installTemporaryRun(m_dir, QStringLiteral("run"));
    }

    void findText_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<std::string>("what");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("expected");
        // Positions count bytes from 1: in "abcabc", "bc" is found at 2 from 1 and at 5 from 3.
        // Narrow literals here are GBK (byteLength("长度") is 4), so in "行12:" the colon is byte 2 +
        // 2 + 1 = 5. An empty pattern or a start past the end gives -1, and matching is
        // case-sensitive.
        QTest::newRow("first") << std::string("abcabc") << std::string("bc") << 1 << 2;
        QTest::newRow("from") << std::string("abcabc") << std::string("bc") << 3 << 5;
        QTest::newRow("none") << std::string("abc") << std::string("x") << 1 << -1;
        QTest::newRow("empty what") << std::string("abc") << std::string("") << 1 << -1;
        QTest::newRow("past end") << std::string("abc") << std::string("c") << 9 << -1;
        QTest::newRow("gbk bytes") << std::string("行12:") << std::string(":") << 1 << 5;
        QTest::newRow("case") << std::string("Error") << std::string("error") << 1 << -1;
    }
    void findText()
    {
        QFETCH(std::string, text);
        QFETCH(std::string, what);
        QFETCH(int, from);
        QFETCH(int, expected);
        QCOMPARE(parvix::findText(text, what, from), expected);
    }

    void textOperations()
    {
        // Replacement runs left to right over non-overlapping matches and does not scan what it
        // put in: "aaa" with "aa" to "a" becomes "a" + "a" = "aa". An empty pattern leaves the
        // text as it is.
        QCOMPARE(replaceAll("a.b.c", ".", "::"), std::string("a::b::c"));
        QCOMPARE(replaceAll("aaa", "aa", "a"), std::string("aa"));
        QCOMPARE(replaceAll("Error error", "error", "E"), std::string("Error E"));
        QCOMPARE(replaceAll("abc", "", "x"), std::string("abc"));
        QCOMPARE(leftPart("abcdef", 3), std::string("abc"));
        QCOMPARE(leftPart("ab", 5), std::string("ab"));
        QCOMPARE(leftPart("ab", -1), std::string());
        QCOMPARE(byteLength("长度"), 4);
        QVERIFY(compareBytes("abc", "abd") < 0);
        QVERIFY(compareBytes("ab", "abc") < 0);
        QCOMPARE(compareBytes("\xB3\xA4", "\xB3\xA4"), 0);
        QVERIFY(compareBytes("\xFF", "a") > 0); // bytes compare unsigned
        QCOMPARE(formatAsText(-42), std::string("-42"));
        QCOMPARE(formatAsText(QDateTime(QDate(2026, 12, 6), QTime(9, 5, 7))),
                 std::string("2026年12月6日9时5分7秒"));
    }

    void toNumber_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<int>("expected");
        // The leading number is read and the rest ignored ("12:5" gives 12); truncateToInt cuts
        // toward zero and clamps to the int range.
        QTest::newRow("digits") << std::string("12") << 12;
        QTest::newRow("trailing text") << std::string("12:5") << 12;
        QTest::newRow("fraction truncates") << std::string("0.5") << 0;
        QTest::newRow("negative truncates toward zero") << std::string("-3.9") << -3;
        QTest::newRow("leading blanks") << std::string("  7") << 7;
        QTest::newRow("no number") << std::string("abc") << 0;
        QTest::newRow("empty") << std::string("") << 0;
        QTest::newRow("huge clamps") << std::string("99999999999999") << INT_MAX;
    }
    void toNumber()
    {
        QFETCH(std::string, text);
        QFETCH(int, expected);
        QCOMPARE(truncateToInt(parvix::toNumber(text)), expected);
    }

    void codecDecodesGbk()
    {
        // The narrow literal is GBK bytes, so decoding it must give the same text as the UTF-8
        // literal.
        QCOMPARE(decodeGbk("长度：行"), QString::fromUtf8(u8"长度：行"));
        QCOMPARE(encodeGbk(QString::fromUtf8(u8"编译成功！")), std::string("编译成功！"));
        // A character that GBK lacks goes out in GB18030's four-byte form and comes back.
        const QString emoji = QString::fromUtf8(u8"\U0001F600");
        const Text four = encodeGbk(emoji);
        QCOMPARE(four.size(), size_t(4));
        QCOMPARE(decodeGbk(four), emoji);
    }

    void codecKeepsEveryByteString_data()
    {
        QTest::addColumn<std::string>("bytes");
        // None of these is well-formed GBK; each must come back byte for byte, both through
        // QString and through UTF-8.
        QTest::newRow("lone lead at end") << std::string("ab\x81");
        QTest::newRow("lead then ascii") << std::string("\x81" "a");
        QTest::newRow("0x80 and 0xFF") << std::string("\x80\xFF");
        QTest::newRow("lead then 0x7F") << std::string("\xB3\x7F");
        QTest::newRow("broken four-byte") << std::string("\x81\x30\x81");
        // The bytes encodeGbk gives for U+F790, which the row calls an escape code point, must
        // also round-trip as they are.
        QTest::newRow("escape code point in gb18030 form") << encodeGbk(QString(QChar(0xF790)));
        QTest::newRow("crlf and lf") << std::string("a\r\nb\nc\r");
        QTest::newRow("mixed") << std::string("int main() { // \xD6\xD0\xCE\xC4 \xFE\xFE \xA1 }");
    }
    void codecKeepsEveryByteString()
    {
        QFETCH(std::string, bytes);
        QCOMPARE(encodeGbk(decodeGbk(bytes)), bytes);
        QCOMPARE(encodeGbkFromUtf8(decodeGbkToUtf8(bytes)), bytes);
    }

    void codecKeepsRandomBytes()
    {
        // A fixed seed makes the same 200 strings each run, so a failure repeats; lengths run from
        // 1 to 299 and bytes from 1 to 255, the upper bounds being exclusive.
        QRandomGenerator random(20261216);
        for (int round = 0; round < 200; ++round) {
            std::string bytes(static_cast<size_t>(random.bounded(1, 300)), '\0');
            for (char &c : bytes)
                c = static_cast<char>(random.bounded(1, 256));
            QCOMPARE(encodeGbk(decodeGbk(bytes)), bytes);
            QCOMPARE(encodeGbkFromUtf8(decodeGbkToUtf8(bytes)), bytes);
        }
    }

    // The tables are made when the program is built; this machine's iconv must agree with them
    // in both directions: each pair to the code point that comes back to it, and each code
    // point to the pair it encodes to, when that pair decodes back to it.
    void codecPairTablesMatchIconv()
    {
        const Conversion decode("UTF-32LE", "GB18030");
        const Conversion encode("GB18030", "UTF-32LE");
        QVERIFY(decode.valid() && encode.valid());
        // The code points a pair table entry may hold: non-ASCII in the Basic Multilingual Plane,
        // neither a codec escape nor a surrogate; for anything else the table must give 0.
        const auto keeps = [](char32_t c) { return c >= 0x80 && c <= 0xFFFF && !isGbkEscape(c) && !isSurrogate(c); };
        QStringList faults;
        for (int lead = 0x81; lead <= 0xFE; ++lead) {
            for (int trail = 0x40; trail <= 0xFE; ++trail) {
                const std::string pair{char(lead), char(trail)};
                // A trail byte of 0x7F is never sent to iconv, so its expected value stays 0.
                const std::optional<std::string> decoded = isPairTrail(trail) ? decode(pair) : std::nullopt;
                char32_t expected = 0;
                if (decoded && decoded->size() == 4) {
                    const char32_t c = fromUtf32(*decoded);
                    // Only a pair that comes back to itself counts; a pair decoding to a code
                    // point iconv encodes as some other pair is expected to give 0.
                    if (keeps(c) && encode(*decoded) == pair)
                        expected = c;
                }
                if (gbkPairCode(uchar(lead), uchar(trail)) != expected)
                    faults << QStringLiteral("pair %1 -> U+%2, iconv U+%3").arg(lead << 8 | trail, 4, 16)
                                  .arg(int(gbkPairCode(uchar(lead), uchar(trail))), 4, 16).arg(int(expected), 4, 16);
            }
        }
        // char32_t is wide enough that the loop stops after 0xFFFF instead of wrapping.
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            const std::optional<std::string> encoded = keeps(c) ? encode(utf32(c)) : std::nullopt;
            int expected = 0;
            // Expected only when iconv encodes to a two-byte pair in the GBK ranges, not to one
            // byte or a four-byte form, and that pair decodes back; packed lead first, so lead
            // 0xB3 and trail 0xA4 give 0xB3A4.
            if (encoded && encoded->size() == 2 && isPairLead(uchar((*encoded)[0])) && isPairTrail(uchar((*encoded)[1]))
                && decode(*encoded) == utf32(c))
                expected = uchar((*encoded)[0]) << 8 | uchar((*encoded)[1]);
            if (gbkCodePair(c) != expected)
                faults << QStringLiteral("U+%1 -> pair %2, iconv %3").arg(int(c), 4, 16)
                              .arg(int(gbkCodePair(c)), 4, 16).arg(expected, 4, 16);
        }
        // Reports how many entries differ and at most the first five, keeping the message short
        // when a whole range disagrees.
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 differences, first: %2")
                                                  .arg(faults.size()).arg(faults.mid(0, 5).join(QStringLiteral("; ")))));
    }

    void nativePaths_data()
    {
        QTest::addColumn<std::string>("system");
        QTest::addColumn<QString>("native");
        // Either case of the drive letter maps into the same drive_c folder; a path starting with
        // '/' keeps its place and only has its backslashes turned into '/'.
        const QString c = m_dir.path() + "/drives/drive_c";
        QTest::newRow("lower drive") << std::string("c:\\main.cpp") << c + "/main.cpp";
        QTest::newRow("upper drive") << std::string("C:\\out.info") << c + "/out.info";
        QTest::newRow("drive only") << std::string("C:") << c;
        QTest::newRow("run folder") << std::string("/opt/p\\bin\\g++.exe") << QString("/opt/p/bin/g++.exe");
        QTest::newRow("chinese") << std::string("/opt/p\\C语言入门\\a.htm")
                                 << QString::fromUtf8(u8"/opt/p/C语言入门/a.htm");
    }
    void nativePaths()
    {
        QFETCH(std::string, system);
        QFETCH(QString, native);
        QCOMPARE(toNativePath(system), native);
    }

    void driveFolderIsPrivate()
    {
        const QString folder = runEnvironment().driveFolder('C');
        QVERIFY(QFileInfo(folder).isDir());
        // Masks the group and other bits: the drive folder must give no rights to anyone but its
        // owner.
        QCOMPARE(QFile::permissions(folder) & 0x0077, QFileDevice::Permissions());
    }

    void runDirectoryHasNoTrailingSeparator()
    {
        RunEnvironment e = runEnvironment();
        // With a trailing separator in the run folder, queryRunDirectory must still end without
        // one, so "\\bin" adds exactly one slash and "1.skn" lands beside the folder.
        e.runFolder = QString::fromUtf8(u8"/tmp/工具/");
        setRunEnvironment(e);
        QCOMPARE(toNativePath(queryRunDirectory()), QString::fromUtf8(u8"/tmp/工具"));
        QCOMPARE(toNativePath(queryRunDirectory() + "\\bin\\g++.exe"), QString::fromUtf8(u8"/tmp/工具/bin/g++.exe"));
        QCOMPARE(toNativePath(queryRunDirectory() + "1.skn"), QString::fromUtf8(u8"/tmp/工具1.skn"));
        // Puts the temporary run back for the tests after this one.
        initTestCase();
    }

    void nativeNamesKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("ascii") << QByteArray("/a/b c");
        // None of these rows except the first two is well-formed UTF-8, yet every one must survive
        // fromNativeName and nativeName unchanged.
        QTest::newRow("utf-8") << QByteArray("/\xE4\xB8\xAD\xE6\x96\x87/\xF0\x9F\x98\x80");
        QTest::newRow("latin-1") << QByteArray("/caf\xE9/x");
        QTest::newRow("latin-1 before a letter") << QByteArray("/\xE9" "a\xE9");
        QTest::newRow("cut sequence") << QByteArray("/\xE4\xB8/\xE4");
        QTest::newRow("overlong") << QByteArray("/\xC0\xAF");
        QTest::newRow("surrogate") << QByteArray("/\xED\xA0\x80");
        // A name whose bytes already have the form used for escapes must come back as itself, not
        // be taken for an escaped byte.
        QTest::newRow("an escape itself") << QByteArray("/\xEF\x9A\x80");
        QTest::newRow("every high byte") << [] {
            QByteArray all("/");
            for (int b = 0x80; b <= 0xFF; ++b)
                all.append(char(b));
            return all;
        }();
    }
    void nativeNamesKeepTheirBytes()
    {
        QFETCH(QByteArray, name);
        const QString path = fromNativeName(name);
        QCOMPARE(nativeName(path), name);
        // Also on the way through a Text, as command lines carry native paths.
        QCOMPARE(nativeName(toQt(fromQt(path))), name);
    }

    void filesRoundTrip()
    {
        // The explicit length keeps the NUL and the bytes after it: 12 bytes in all.
        const std::string bytes("a\r\nb\n\x81\xFF\0tail", 12);
        QVERIFY(storeFileBytes("c:\\bytes.bin", bytes));
        QCOMPARE(loadFileBytes("C:\\bytes.bin"), bytes);
        // Text extraction stops at the first NUL, dropping "tail".
        QCOMPARE(extractTextFromBytes(loadFileBytes("c:\\bytes.bin")), std::string("a\r\nb\n\x81\xFF"));
        QVERIFY(storeFileBytes("c:\\empty", ""));
        QCOMPARE(QFileInfo(toNativePath("c:\\empty")).size(), 0);
        // A missing file loads as empty, so empty content and a missing file look the same here.
        QCOMPARE(loadFileBytes("c:\\missing"), std::string());
        QVERIFY(removeFile("c:\\bytes.bin"));
        QVERIFY(!QFile::exists(toNativePath("c:\\bytes.bin")));
    }

    void failedStoreKeepsOldFile()
    {
        // A write cut short (here by a file-size limit, which holds for every user): the
        // store fails and the old file stays whole, with no temporary file left beside it.
        const QString folder = m_dir.path() + "/keep";
        QDir().mkpath(folder);
        const QString target = folder + "/keep.cpp";
        QVERIFY(storeNativeFileBytes(target, "old"));
        {
            // The limit lasts to the end of this block: a 4096-byte store under an 8-byte limit is
            // cut short, and later stores write normally.
            testing::FileSizeLimit limit(8);
            QVERIFY(!storeNativeFileBytes(target, std::string(4096, 'x')));
        }
        QCOMPARE(loadNativeFileBytes(target), std::string("old"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"keep.cpp"});
        // A store into a folder that does not exist fails rather than making the folder.
        QVERIFY(!storeNativeFileBytes(folder + "/no such folder/a.cpp", "x"));
    }
};

// The GUI-less main is enough, as these tests use no widgets.
QTEST_GUILESS_MAIN(TestText)
#include "test_text.moc"
