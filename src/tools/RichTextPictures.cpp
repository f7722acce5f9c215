#include "tools/RichTextPictures.h"

#include <QList>
#include <QPair>
#include <QUrl>

#include <optional>

namespace {

struct Tag
{
    QString name;
    QList<QPair<QString, QString>> attributes; // raw names (lower case) and raw values
    qsizetype end = 0;                         // just past the tag
};

class TagReader
{
public:
    TagReader(const QString &text, qsizetype pos)
        : m_text(text)
        , m_pos(pos)
    {
    }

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
    QChar at(qsizetype offset) const { return m_pos + offset < m_text.size() ? m_text.at(m_pos + offset) : QChar(); }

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
    static const QList<QPair<QString, QChar>> named = {{QStringLiteral("amp"), u'&'},
                                                       {QStringLiteral("lt"), u'<'},
                                                       {QStringLiteral("gt"), u'>'},
                                                       {QStringLiteral("quot"), u'"'},
                                                       {QStringLiteral("apos"), u'\''}};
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
            const uint code = entity.mid(hex ? 2 : 1).toUInt(&known, hex ? 16 : 10);
            known = known && code > 0 && code < 0x110000;
            if (known)
                out->append(QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1));
        }
        if (!known)
            return false;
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

bool isPlainName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u':';
        if (!plain)
            return false;
    }
    return true;
}

// Both quotes too: the styled-text parser ends a quoted value at either of them.
QString escaped(const QString &value)
{
    return value.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;"));
}

int portOf(const QUrl &url)
{
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

// The address written again from its parts, or nothing unless it is on the server's scheme, host
// and port. No user info: "http://other:80'@server/" is another host to a looser reader.
std::optional<QString> serverAddress(const QString &source, const QUrl &server)
{
    if (source.trimmed() != source || server.host().isEmpty())
        return std::nullopt;
    const QUrl url(source, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || !url.userInfo().isEmpty()
        || scheme != server.scheme().toLower() || url.host().compare(server.host(), Qt::CaseInsensitive) != 0
        || portOf(url) != portOf(server))
        return std::nullopt;
    return QString::fromLatin1(url.toEncoded()).replace(u'\'', QStringLiteral("%27"));
}

// Style text the rich-text view may act on: every url(...) on the server, nothing that could
// spell a reference another way (escapes, comments, entities, imports, markup).
bool styleAllowed(const QString &css, const QUrl &server)
{
    static const QStringList doubtful = {QStringLiteral("\\"), QStringLiteral("/*"), QStringLiteral("&"), QStringLiteral("<"),
                                         QStringLiteral("import")};
    for (const QString &d : doubtful) {
        if (css.contains(d, Qt::CaseInsensitive))
            return false;
    }
    for (qsizetype at = css.indexOf(QLatin1String("url("), 0, Qt::CaseInsensitive); at >= 0;
         at = css.indexOf(QLatin1String("url("), at + 4, Qt::CaseInsensitive)) {
        qsizetype start = at + 4;
        while (start < css.size() && css.at(start).isSpace())
            ++start;
        const QChar quote = start < css.size() ? css.at(start) : QChar();
        const bool quoted = quote == u'"' || quote == u'\'';
        const qsizetype stop = quoted ? css.indexOf(quote, start + 1) : css.indexOf(u')', start);
        if (stop < 0)
            return false;
        const QString address = quoted ? css.mid(start + 1, stop - start - 1) : css.mid(start, stop - start).trimmed();
        if (!serverAddress(address, server))
            return false;
    }
    return true;
}

// The rebuilt <img>, or an empty text when the picture is dropped.
QString keptPicture(const Tag &tag, const QUrl &server)
{
    QString source, width, height;
    int sources = 0;
    for (const auto &[key, raw] : tag.attributes) {
        QString value;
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
    const std::optional<QString> address = sources == 1 ? serverAddress(source, server) : std::nullopt;
    if (!address)
        return {};
    QString out = QStringLiteral("<img src=\"") + escaped(*address) + u'"';
    if (!width.isEmpty())
        out += QStringLiteral(" width=\"") + width + u'"';
    if (!height.isEmpty())
        out += QStringLiteral(" height=\"") + height + u'"';
    return out + u'>';
}

bool isPictureKey(const QString &key)
{
    return key == QLatin1String("src") || key == QLatin1String("background") || key == QLatin1String("style")
           || key.contains(u'&');
}

bool refersToPictures(const Tag &tag)
{
    for (const auto &attribute : tag.attributes) {
        if (isPictureKey(attribute.first))
            return true;
    }
    return false;
}

// Any other tag with a picture attribute or a style, or with a '<' inside: every attribute
// written again, escaped, so that no reader can find another tag in it; those whose reference
// or style is not allowed, or whose name is not plain, are left out.
QString rebuiltTag(const Tag &tag, const QUrl &server)
{
    if (!isPlainName(tag.name.startsWith(u'/') ? tag.name.mid(1) : tag.name))
        return {};
    QString out = u'<' + tag.name;
    for (const auto &[key, raw] : tag.attributes) {
        QString value;
        if (!isPlainName(key) || !decodeEntities(raw, &value))
            continue;
        if (key == QLatin1String("src") || key == QLatin1String("background")) {
            const std::optional<QString> address = serverAddress(value, server);
            if (!address)
                continue;
            value = *address;
        } else if (key == QLatin1String("style") && !styleAllowed(value, server)) {
            continue;
        }
        out += u' ' + key + QStringLiteral("=\"") + escaped(value) + u'"';
    }
    return out + u'>';
}

} // namespace

namespace RichTextPictures {

QString keepFromServer(const QString &html, const QUrl &server)
{
    QString out;
    out.reserve(html.size());
    const QStringView text(html);
    qsizetype pos = 0;
    // Every tag is read once, to its end; a search that finds nothing ends the whole scan.
    for (qsizetype lt = html.indexOf(u'<'); lt >= 0; lt = html.indexOf(u'<', pos)) {
        out += text.mid(pos, lt - pos);
        if (text.mid(lt).startsWith(QLatin1String("<!--"))) {
            const qsizetype close = html.indexOf(QLatin1String("-->"), lt + 4);
            pos = close < 0 ? html.size() : close + 3;
            continue;
        }
        const Tag tag = TagReader(html, lt).read();
        pos = tag.end;
        if (tag.name == QLatin1String("img") || tag.name.contains(u'&')) {
            out += keptPicture(tag, server);
        } else if (tag.name == QLatin1String("link")) {
            continue; // a style sheet from anywhere
        } else if (tag.name == QLatin1String("style")) {
            // The block ends with a close tag of ours, so that no reader finds its end elsewhere.
            const qsizetype close = html.indexOf(QLatin1String("</style"), pos, Qt::CaseInsensitive);
            const qsizetype end = close < 0 ? html.size() : close;
            if (styleAllowed(html.mid(pos, end - pos), server)) {
                out += rebuiltTag(tag, server);
                out += text.mid(pos, end - pos);
                out += QLatin1String("</style>");
            }
            const qsizetype closeEnd = close < 0 ? -1 : html.indexOf(u'>', close);
            pos = closeEnd < 0 ? html.size() : closeEnd + 1;
        } else if (refersToPictures(tag) || text.mid(lt + 1, tag.end - lt - 1).contains(u'<')) {
            out += rebuiltTag(tag, server);
        } else {
            out += text.mid(lt, tag.end - lt);
        }
    }
    out += text.mid(pos);
    return out;
}

} // namespace RichTextPictures
