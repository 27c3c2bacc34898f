#include "pageshape.h"

#include <QLatin1StringView>
#include <QString>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace parvix {

namespace {

// The scan follows the parser's own reading of tags, so that it counts the nesting the
// parser will build: a '<' always opens a tag, a word may be quoted, a tag ends at the first
// '>' after its attributes, and a '/' there closes it at once. Where the scan cannot be sure
// of what the parser does, it keeps the element open: it may count deeper than the parser
// builds, never shallower.
class ShapeScan {
public:
    explicit ShapeScan(QStringView html) : m_html(html) {}

    PageShape run()
    {
        while (m_at < m_html.size() && m_shape.fault == PageShapeFault::None) {
            if (m_html[m_at] == u'<') {
                ++m_at;
                readTag();
            } else {
                ++m_at;
                addText();
            }
        }
        return m_shape;
    }

private:
    bool atEnd() const { return m_at >= m_html.size(); }
    bool has(char16_t c, qsizetype ahead = 0) const
    {
        return m_at + ahead < m_html.size() && m_html[m_at + ahead] == c;
    }
    void skipSpace()
    {
        while (!atEnd() && m_html[m_at].isSpace())
            ++m_at;
    }
    void skipPast(char16_t c)
    {
        const qsizetype found = m_html.indexOf(c, m_at);
        m_at = found < 0 ? m_html.size() : found + 1;
    }

    // A word as the parser reads one: quoted, or up to a blank, '<', '=', '>' or "/>".
    QStringView readWord()
    {
        const qsizetype start = m_at;
        if (has(u'"')) {
            ++m_at;
            skipPast(u'"');
            return m_html.mid(start + 1, m_at - start - 2);
        }
        if (has(u'\'')) {
            for (++m_at; !atEnd(); ++m_at)
                if (m_html[m_at] == u'\'' && m_html[m_at - 1] != u'\\')
                    break;
            m_at = std::min(m_at + 1, m_html.size());
            return m_html.mid(start + 1, m_at - start - 2);
        }
        while (!atEnd()) {
            const QChar c = m_html[m_at];
            if (c == u'>' || c == u'<' || c == u'=' || c.isSpace() || (c == u'/' && has(u'>', 1)))
                break;
            ++m_at;
        }
        return m_html.mid(start, m_at - start);
    }

    void skipAttributes()
    {
        while (!atEnd()) {
            skipSpace();
            if (atEnd() || has(u'>') || has(u'/'))
                return;
            if (readWord().isEmpty())
                return;
            skipSpace();
            if (has(u'=')) {
                ++m_at;
                skipSpace();
                readWord();
            }
        }
    }

    void readTag()
    {
        skipSpace();
        if (has(u'!')) {
            ++m_at;
            if (has(u'-') && has(u'-', 1)) {
                const qsizetype end = m_html.indexOf(QLatin1StringView("-->"), m_at + 2);
                m_at = end < 0 ? m_html.size() : end + 3;
            } else {
                skipPast(u'>');
            }
            return;
        }
        if (has(u'/')) {
            ++m_at;
            const QStringView name = readWord().trimmed();
            skipPast(u'>');
            close(name);
            return;
        }
        const QStringView name = readWord();
        if (!atEnd() && m_html[m_at].isSpace())
            skipAttributes();
        bool closedAtOnce = false;
        for (; !atEnd() && m_html[m_at] != u'>'; ++m_at)
            closedAtOnce = closedAtOnce || m_html[m_at] == u'/';
        m_at = std::min(m_at + 1, m_html.size());
        open(name, closedAtOnce);
    }

    static bool is(QStringView name, const char *tag) { return name.compare(QLatin1StringView(tag), Qt::CaseInsensitive) == 0; }
    static bool isAnyOf(QStringView name, std::initializer_list<const char *> tags)
    {
        for (const char *tag : tags)
            if (is(name, tag))
                return true;
        return false;
    }
    // Elements the parser certainly shows inline; every other one counts as a block here.
    static bool isInline(QStringView name)
    {
        return isAnyOf(name, {"a", "b", "i", "u", "s", "em", "strong", "font", "span", "small", "big", "sub",
                              "sup", "code", "tt", "kbd", "samp", "var", "cite", "dfn", "strike", "nobr", "q"});
    }
    bool topIs(std::initializer_list<const char *> tags) const { return !m_open.empty() && isAnyOf(m_open.back(), tags); }
    bool openHas(const char *tag) const
    {
        for (const QStringView name : m_open)
            if (is(name, tag))
                return true;
        return false;
    }

    void push(QStringView name)
    {
        m_open.push_back(name);
        if (is(name, "table"))
            ++m_tables;
        m_shape.deepestNesting = std::max(m_shape.deepestNesting, int(m_open.size()));
        m_shape.deepestTables = std::max(m_shape.deepestTables, m_tables);
        if (int(m_open.size()) > kMaxPageNesting)
            m_shape.fault = PageShapeFault::TooDeep;
        else if (m_tables > kMaxPageTableNesting)
            m_shape.fault = PageShapeFault::TooComplex;
    }
    void pop()
    {
        if (is(m_open.back(), "table"))
            --m_tables;
        m_open.pop_back();
    }

    void open(QStringView name, bool closedAtOnce)
    {
        // A tag without a name holds nothing, nor do these elements.
        if (name.isEmpty() || isAnyOf(name, {"br", "hr", "img"}))
            return;
        // A paragraph ends the inline elements of the paragraph before it, and the paragraph.
        if (is(name, "p")) {
            size_t block = m_open.size();
            while (block > 0 && isInline(m_open[block - 1]))
                --block;
            if (block > 0 && is(m_open[block - 1], "p"))
                while (m_open.size() >= block)
                    pop();
        }
        if (is(name, "li") && topIs({"li"}))
            pop();
        if (isAnyOf(name, {"td", "th"}) && topIs({"td", "th"}))
            pop();
        if (is(name, "tr")) {
            if (topIs({"td", "th"}))
                pop();
            if (topIs({"tr"}))
                pop();
        }
        // A cell or a row outside any table gets the table the parser makes up for it.
        if (isAnyOf(name, {"td", "th"}) && !openHas("tr")) {
            push(u"table");
            push(u"tr");
        } else if (is(name, "tr") && !openHas("table")) {
            push(u"table");
        }
        if (m_shape.fault == PageShapeFault::None)
            push(name);
        if (closedAtOnce && m_shape.fault == PageShapeFault::None)
            pop();
    }

    void close(QStringView name)
    {
        for (size_t at = m_open.size(); at > 0; --at) {
            if (m_open[at - 1].compare(name, Qt::CaseInsensitive) == 0) {
                while (m_open.size() >= at)
                    pop();
                return;
            }
        }
        // A close without its open is ignored, as the parser ignores it.
    }

    void addText()
    {
        // 2^(n+1) for n tables; beyond 40 the cost is past any bound anyway.
        const std::uint64_t weight = m_tables == 0 ? 1 : std::uint64_t(1) << std::min(m_tables + 1, 40);
        m_shape.layoutCost += weight;
        if (m_shape.layoutCost > kMaxPageLayoutCost)
            m_shape.fault = PageShapeFault::TooComplex;
    }

    QStringView m_html;
    qsizetype m_at = 0;
    std::vector<QStringView> m_open;
    int m_tables = 0;
    PageShape m_shape;
};

} // namespace

PageShape scanPageShape(QStringView html)
{
    return ShapeScan(html).run();
}

} // namespace parvix
