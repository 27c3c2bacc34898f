// Makes the codec's two-byte pair tables at build time: every GBK pair that the system's
// iconv decodes to a BMP code point and encodes back to the same two bytes, written as a C++
// source with two constant arrays (see gbkpairtable.h). Argument: the source file to write.
#include "gb18030iconv.h"
#include "gbkpairtable.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace parvix;

namespace {

struct PairTables {
    std::vector<char16_t> pairCodes = std::vector<char16_t>(kGbkLeadCount * kGbkTrailCount, 0);
    std::vector<uint16_t> codePairs = std::vector<uint16_t>(0x10000, 0);
    int pairs = 0;
};

PairTables makeTables(Gb18030Iconv &iconv)
{
    PairTables tables;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            const char32_t c = iconv.decodeVerified(pair, 2);
            if (c == 0 || c > 0xFFFF)
                continue;
            tables.pairCodes[(lead - 0x81) * kGbkTrailCount + (trail - 0x40)] = static_cast<char16_t>(c);
            tables.codePairs[c] = static_cast<uint16_t>(lead << 8 | trail);
            ++tables.pairs;
        }
    }
    return tables;
}

// "const TYPE NAME[] = {...};", sixteen numbers a line, a zero as "0" to keep the file short.
template<typename Number>
void writeArray(std::FILE *out, const char *declaration, const std::vector<Number> &values)
{
    std::fprintf(out, "%s = {\n", declaration);
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] == 0)
            std::fputs("0,", out);
        else
            std::fprintf(out, "0x%04X,", static_cast<unsigned>(values[i]));
        std::fputc(i % 16 == 15 ? '\n' : ' ', out);
    }
    std::fputs("};\n\n", out);
}

bool writeSource(const std::string &path, const PairTables &tables)
{
    std::FILE *out = std::fopen(path.c_str(), "w");
    if (!out)
        return false;
    std::fprintf(out, "// Made by parvix_gbk_table_maker from the system's iconv: %d GBK pairs.\n"
                      "#include \"gbkpairtable.h\"\n\nnamespace parvix {\n\n", tables.pairs);
    writeArray(out, "const char16_t gbkPairCodes[kGbkLeadCount * kGbkTrailCount]", tables.pairCodes);
    writeArray(out, "const uint16_t gbkCodePairs[0x10000]", tables.codePairs);
    std::fputs("} // namespace parvix\n", out);
    const bool written = !std::ferror(out);
    return std::fclose(out) == 0 && written;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    Gb18030Iconv iconv;
    if (!iconv.valid()) {
        std::fprintf(stderr, "%s: this system's iconv cannot convert GB18030\n", argv[0]);
        return 1;
    }
    // Written beside the target and renamed over it, so a failed run leaves no half table.
    const std::string path = argv[1];
    const std::string partial = path + ".partial";
    if (!writeSource(partial, makeTables(iconv)) || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}
