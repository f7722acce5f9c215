/*
 * Copies rich text through while checking each picture tag against one allowed host.
 * keepFromHost() walks from '<' to '<'; TagReader splits the tag there into name and attributes,
 * and keptPicture() either builds a new tag from the accepted values or returns nothing. Values
 * are entity-decoded before they are judged and escaped again on output.
 */
#include "tools/RichTextPictures.h"

#include <QList>
#include <QPair>
#include <QUrl>

namespace {

struct Tag
{
    QString name;
    QList<QPair<QString, QString>> attributes; // raw names (lower case) and raw values
    qsizetype end = 0;                          // just past the tag
};

class TagReader
{
public:
    // Holds the text by reference, so the text must outlive the reader; pos must point at a '<'.
    TagReader(const QString &text, qsizetype pos) : m_text(text), m_pos(pos) {}

    // The rich-text parser's own steps: a word ends at white space, '>', "/>", '<' or '=';
    // a quoted word runs to its closing quote; the tag ends at the next '>' after its attributes.
    Tag read()
    {
        Tag tag;
        ++m_pos; // '<'
        eatSpace();
        tag.name = word().toLower();
        while (m_pos < m_text.size()) {
            eatSpace();
            if (at(0) == u'>' || (at(0) == u'/' && at(1) == u'>'))
                break;
            const QString key = word().toLower();
            // No key could be read, for example at a stray '=' or '<'; without this exit the loop
            // would stay on that character forever.
            if (key.isEmpty())
                break;
            eatSpace();
            // An attribute without '=' gets the value 1.
            QString value = QStringLiteral("1");
            if (at(0) == u'=') {
                ++m_pos;
                eatSpace();
                value = word();
            }
            tag.attributes.append({key, value});
        }
        const qsizetype close = m_text.indexOf(u'>', m_pos);
        // An unclosed tag reaches to the end of the text.
        tag.end = close < 0 ? m_text.size() : close + 1;
        return tag;
    }

private:
    QChar at(qsizetype offset) const
    {
        // Past the end a null character comes back, so callers can look ahead without checking the
        // length.
        return m_pos + offset < m_text.size() ? m_text.at(m_pos + offset) : QChar();
    }

    void eatSpace()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    QString word()
    {
        const QChar quote = at(0);
        if (quote == u'"' || quote == u'\'') {
            // Inside quotes '>' and white space are ordinary characters; a missing closing quote
            // makes the word run to the end of the text.
            const qsizetype close = m_text.indexOf(quote, m_pos + 1);
            const qsizetype stop = close < 0 ? m_text.size() : close;
            const QString w = m_text.mid(m_pos + 1, stop - m_pos - 1);
            m_pos = close < 0 ? stop : close + 1;
            return w;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c == u'>' || (c == u'/' && at(1) == u'>') || c == u'<' || c == u'=' || c.isSpace())
                break;
            ++m_pos;
        }
        return m_text.mid(start, m_pos - start);
    }

    const QString &m_text;
    qsizetype m_pos;
};

// Entities the parser resolves; false for any other, which could spell anything.
bool decodeEntities(const QString &raw, QString *out)
{
    static const QList<QPair<QString, QChar>> named = {
        {QStringLiteral("amp"), u'&'}, {QStringLiteral("lt"), u'<'},    {QStringLiteral("gt"), u'>'},
        {QStringLiteral("quot"), u'"'}, {QStringLiteral("apos"), u'\''}};
    out->clear();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) != u'&') {
            out->append(raw.at(i));
            continue;
        }
        const qsizetype semi = raw.indexOf(u';', i);
        if (semi < 0)
            return false;
        const QString entity = raw.mid(i + 1, semi - i - 1);
        bool known = false;
        for (const auto &n : named) {
            if (entity == n.first) {
                out->append(n.second);
                known = true;
            }
        }
        if (!known && entity.startsWith(u'#')) {
            const bool hex = entity.startsWith(QLatin1String("#x"), Qt::CaseInsensitive);
            // Both &#65; and &#x41; give code 65, the letter A; toUInt() clears known when the
            // digits do not parse.
            const uint code = entity.mid(hex ? 2 : 1).toUInt(&known, hex ? 16 : 10);
            // Zero and values past the last Unicode code point, 0x10FFFF, count as unknown.
            known = known && code > 0 && code < 0x110000;
            if (known)
                out->append(QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1));
        }
        if (!known)
            return false;
        // Continues after the semicolon, so a decoded '&' is not decoded a second time.
        i = semi;
    }
    return true;
}

// Accepts one to five ASCII digits. isDigit() alone would also take digits of other scripts, hence
// the limit of 127. "50%" fails, which costs the picture that size but not its place.
bool isNumber(const QString &text)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (QChar c : text) {
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    }
    return true;
}

// The rebuilt tag, or an empty text when the picture is dropped.
QString keptPicture(const Tag &tag, const QString &host)
{
    QString source, width, height;
    int sources = 0;
    for (const auto &[key, raw] : tag.attributes) {
        QString value;
        // Applies to every attribute, not just src: an alt text with &eacute; is enough to drop
        // the picture.
        if (key.contains(u'&') || !decodeEntities(raw, &value))
            return {};
        if (key == QLatin1String("src")) {
            source = value;
            ++sources;
        } else if (key == QLatin1String("width") && isNumber(value)) {
            width = value;
        } else if (key == QLatin1String("height") && isNumber(value)) {
            height = value;
        }
    }
    // Two src attributes leave open which one the parser would use, and surrounding spaces could
    // be read differently there.
    if (sources != 1 || source.trimmed() != source)
        return {};
    const QUrl url(source, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Relative addresses fail for want of a scheme. An empty allowed host is refused outright,
    // since it would equal the host of an address that has none.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || host.isEmpty()
        || url.host().compare(host, Qt::CaseInsensitive) != 0)
        return {};
    // Escaping turns the '&' between query parameters back into &amp; and keeps a quote from
    // ending the attribute early.
    QString out = QStringLiteral("<img src=\"") + QString::fromLatin1(url.toEncoded()).toHtmlEscaped() + u'"';
    if (!width.isEmpty())
        out += QStringLiteral(" width=\"") + width + u'"';
    if (!height.isEmpty())
        out += QStringLiteral(" height=\"") + height + u'"';
    return out + u'>';
}

} // namespace

namespace RichTextPictures {

QString keepFromHost(const QString &html, const QString &host)
{
    QString out;
    out.reserve(html.size());
    qsizetype pos = 0;
    for (qsizetype lt = html.indexOf(u'<'); lt >= 0; lt = html.indexOf(u'<', pos)) {
        out += QStringView(html).mid(pos, lt - pos);
        const Tag tag = TagReader(html, lt).read();
        // A name containing an entity might spell img once decoded, so it is treated as a picture
        // too.
        if (tag.name == QLatin1String("img") || tag.name.contains(u'&')) {
            out += keptPicture(tag, host);
            pos = tag.end;
        } else {
            // Any other tag passes as it is; a '<' inside it is looked at on its own.
            out += u'<';
            // Stepping over just the '<' means that in <p title="<img src=x>"> the inner picture
            // is still found and checked.
            pos = lt + 1;
        }
    }
    out += QStringView(html).mid(pos);
    return out;
}

} // namespace RichTextPictures
