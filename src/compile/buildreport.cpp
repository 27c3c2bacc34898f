#include "buildreport.h"

#include "files.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace parvix {

namespace {

constexpr size_t kRows = std::size(diagnosticTranslations);
static_assert(kRows <= 16, "a row mask is 16 bits wide");

// Whether some placement of `find` shares at least one byte with `replacement` and agrees
// with it on every shared byte, so that a replacement could make (part of) a new occurrence.
constexpr bool canOverlap(std::string_view find, std::string_view replacement)
{
    const long f = long(find.size());
    const long r = long(replacement.size());
    for (long offset = 1 - f; offset < r; ++offset) {
        bool agrees = true;
        for (long i = std::max(0L, offset); agrees && i < std::min(r, offset + f); ++i)
            agrees = find[size_t(i - offset)] == replacement[size_t(i)];
        if (agrees)
            return true;
    }
    return false;
}

// The one pass below gives the bytes of the passes in turn only when no replacement can take
// part in an occurrence of a later row's text, and none is empty (an empty one would join
// the bytes around it). Then every row matches only where its text stood in the original,
// and only where no earlier row took a byte of it.
constexpr bool replacementsAreInert()
{
    for (size_t j = 0; j < kRows; ++j) {
        if (diagnosticTranslations[j].find.empty() || diagnosticTranslations[j].replacement.empty())
            return false;
        for (size_t k = j + 1; k < kRows; ++k)
            if (canOverlap(diagnosticTranslations[k].find, diagnosticTranslations[j].replacement))
                return false;
    }
    return true;
}
static_assert(replacementsAreInert(), "the translations must be applicable in one pass");

// An automaton (Aho-Corasick) that finds every occurrence of every row's text in one scan.
// Bytes that occur in no row's text share one class, which keeps the table small.
class PhraseFinder {
public:
    PhraseFinder()
    {
        m_classOf.fill(0);
        int classes = 1;
        for (const Translation &row : diagnosticTranslations)
            for (const char c : row.find)
                if (m_classOf[static_cast<unsigned char>(c)] == 0)
                    m_classOf[static_cast<unsigned char>(c)] = static_cast<uint8_t>(classes++);
        m_classes = classes;

        // The trie of the rows' texts.
        std::vector<std::vector<int>> next(1, std::vector<int>(size_t(classes), -1));
        m_ends.assign(1, 0);
        m_depth.assign(1, 0);
        for (size_t row = 0; row < kRows; ++row) {
            int state = 0;
            for (const char c : diagnosticTranslations[row].find) {
                const size_t cls = m_classOf[static_cast<unsigned char>(c)];
                if (next[size_t(state)][cls] < 0) {
                    next[size_t(state)][cls] = int(next.size());
                    next.emplace_back(size_t(classes), -1);
                    m_ends.push_back(0);
                    m_depth.push_back(m_depth[size_t(state)] + 1);
                }
                state = next[size_t(state)][cls];
            }
            m_ends[size_t(state)] |= uint16_t(1u << row);
        }

        // Failure links, breadth first, folded into a full transition table.
        const size_t states = next.size();
        std::vector<int> fail(states, 0);
        m_next.assign(states * size_t(classes), 0);
        std::vector<int> queue;
        for (int cls = 0; cls < classes; ++cls) {
            const int child = next[0][size_t(cls)];
            m_next[size_t(cls)] = uint16_t(child < 0 ? 0 : child);
            if (child > 0)
                queue.push_back(child);
        }
        for (size_t at = 0; at < queue.size(); ++at) {
            const int state = queue[at];
            m_ends[size_t(state)] |= m_ends[size_t(fail[size_t(state)])];
            for (int cls = 0; cls < classes; ++cls) {
                const int child = next[size_t(state)][size_t(cls)];
                const uint16_t viaFail = m_next[size_t(fail[size_t(state)]) * size_t(classes) + size_t(cls)];
                if (child < 0) {
                    m_next[size_t(state) * size_t(classes) + size_t(cls)] = viaFail;
                } else {
                    fail[size_t(child)] = viaFail;
                    m_next[size_t(state) * size_t(classes) + size_t(cls)] = uint16_t(child);
                    queue.push_back(child);
                }
            }
        }
    }

    int step(int state, unsigned char byte) const
    {
        return m_next[size_t(state) * size_t(m_classes) + m_classOf[byte]];
    }
    // The rows whose text ends where the state is reached.
    uint16_t ends(int state) const { return m_ends[size_t(state)]; }
    // 0: no row's text has begun and not yet ended here.
    int depth(int state) const { return m_depth[size_t(state)]; }

private:
    std::array<uint8_t, 256> m_classOf {};
    int m_classes = 1;
    std::vector<uint16_t> m_next;
    std::vector<uint16_t> m_ends;
    std::vector<int> m_depth;
};

const PhraseFinder &phraseFinder()
{
    static const PhraseFinder finder;
    return finder;
}

struct Occurrence {
    size_t start;
    unsigned row;
};

// Chooses, among occurrences that overlap one another but nothing outside them, what the
// passes in turn would replace: each row left to right, skipping an occurrence that overlaps
// its own last match or any match of an earlier row. Appends the text up to the end of the
// group with those matches replaced.
class GroupWriter {
public:
    GroupWriter(std::string_view text, Text &out) : m_text(text), m_out(out) {}

    void write(std::vector<Occurrence> &group, uint16_t rows)
    {
        m_chosen.clear();
        for (; rows != 0; rows &= uint16_t(rows - 1)) {
            const unsigned row = unsigned(std::countr_zero(rows));
            const size_t length = diagnosticTranslations[row].find.size();
            size_t cursor = 0;
            for (const Occurrence &o : group) {
                if (o.row != row || o.start < cursor || overlapsChosen(o.start, o.start + length))
                    continue;
                m_chosen.push_back(o);
                cursor = o.start + length;
            }
        }
        std::sort(m_chosen.begin(), m_chosen.end(),
                  [](const Occurrence &a, const Occurrence &b) { return a.start < b.start; });
        for (const Occurrence &o : m_chosen) {
            const Translation &row = diagnosticTranslations[o.row];
            m_out.append(m_text.substr(m_written, o.start - m_written));
            m_out.append(row.replacement);
            m_written = o.start + row.find.size();
        }
        group.clear();
    }

    void finish() { m_out.append(m_text.substr(m_written)); }

private:
    bool overlapsChosen(size_t begin, size_t end) const
    {
        for (const Occurrence &c : m_chosen)
            if (c.start < end && begin < c.start + diagnosticTranslations[c.row].find.size())
                return true;
        return false;
    }

    std::string_view m_text;
    Text &m_out;
    size_t m_written = 0;
    std::vector<Occurrence> m_chosen;
};

// An upper bound of the translated length, so the result is allocated once.
size_t translatedCapacity(size_t length)
{
    size_t growth = 0;  // the most a match adds, over the shortest text that adds it
    size_t shortest = 1;
    for (const Translation &row : diagnosticTranslations) {
        if (row.replacement.size() > row.find.size()
            && (row.replacement.size() - row.find.size()) * shortest > growth * row.find.size()) {
            growth = row.replacement.size() - row.find.size();
            shortest = row.find.size();
        }
    }
    return length + length / shortest * growth;
}

} // namespace

int countOccurrences(std::string_view text, std::string_view word)
{
    // The same left-to-right, non-overlapping matches as replaceAll, so the count is exactly
    // what removing the word would take away, over its length.
    if (word.empty())
        return 0;
    int count = 0;
    const char *at = text.data();
    const char *end = text.data() + text.size();
    while (size_t(end - at) >= word.size()) {
        const void *found = ::memmem(at, size_t(end - at), word.data(), word.size());
        if (!found)
            break;
        ++count;
        at = static_cast<const char *>(found) + word.size();
    }
    return count;
}

void appendTranslation(std::string_view diagnostics, Text &out)
{
    const PhraseFinder &finder = phraseFinder();
    GroupWriter writer(diagnostics, out);
    std::vector<Occurrence> group;
    uint16_t groupRows = 0;
    int state = 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(diagnostics.data());
    const size_t n = diagnostics.size();
    for (size_t i = 0; i < n; ++i) {
        state = finder.step(state, bytes[i]);
        if (const uint16_t ends = finder.ends(state)) {
            for (uint16_t rows = ends; rows != 0; rows &= uint16_t(rows - 1)) {
                const unsigned row = unsigned(std::countr_zero(rows));
                group.push_back({i + 1 - diagnosticTranslations[row].find.size(), row});
            }
            groupRows |= ends;
        }
        // Where no row's text is under way, no occurrence reaches across: the group is whole.
        if (!group.empty() && finder.depth(state) == 0) {
            writer.write(group, groupRows);
            groupRows = 0;
        }
    }
    if (!group.empty())
        writer.write(group, groupRows);
    writer.finish();
}

Text translateDiagnostics(std::string_view diagnostics)
{
    Text text;
    text.reserve(translatedCapacity(diagnostics.size()));
    appendTranslation(diagnostics, text);
    return text;
}

Text successHeader(int warningCount)
{
    return "编译成功！！！\r\n警告:" + formatAsText(warningCount) + "    错误:0\r\n";
}

Text failureHeader(int warningCount, int errorCount)
{
    return "编译失败。。。\r\n警告:" + formatAsText(warningCount) + "    错误:" + formatAsText(errorCount)
           + "\r\n";
}

Text makeReport(std::string_view diagnosticsBytes, BuildGlobals &globals)
{
    // The diagnostics are read where they lie and translated straight into the report; the
    // translated text is the report's tail. Input, report and that tail are all the memory
    // a large report takes.
    const std::string_view diagnostics = diagnosticsBytes.substr(0, diagnosticsBytes.find('\0'));
    const char *held = globals.diagnosticsText.data();
    if (diagnostics.data() + diagnostics.size() <= held || held + globals.diagnosticsText.size() <= diagnostics.data())
        Text().swap(globals.diagnosticsText); // the last report's text goes first
    globals.warningCount = countOccurrences(diagnostics, "warning");
    globals.errorCount = countOccurrences(diagnostics, "error");
    Text report = globals.errorCount == 0 ? successHeader(globals.warningCount)
                                          : failureHeader(globals.warningCount, globals.errorCount);
    const size_t headerLength = report.size();
    report.reserve(headerLength + translatedCapacity(diagnostics.size()));
    appendTranslation(diagnostics, report);
    globals.diagnosticsText.assign(report, headerLength);
    return report;
}

} // namespace parvix
