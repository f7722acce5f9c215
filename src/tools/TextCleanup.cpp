/*
 * Decodes HTML entities by running pairs of search and replacement texts over a string, each pair
 * in a single pass of replacedAll. The one-argument replace supplies the two fixed lists and hands
 * over to the five-argument one, which does the work.
 */
#include "tools/TextCleanup.h"

namespace {

// One pass per word: QString::replace rebuilds the text for every thousand matches, which grows
// with the square of the length on a text made of entities.
QString replacedAll(const QString &text, const QString &from, const QString &to)
{
    // An empty search text matches at every position and would never move pos forward, so it is
    // left to QString::replace.
    if (from.isEmpty())
        return QString(text).replace(from, to);
    qsizetype at = text.indexOf(from);
    if (at < 0)
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    for (; at >= 0; at = text.indexOf(from, pos)) {
        out += QStringView(text).mid(pos, at - pos);
        out += to;
        // The search resumes after the match in the source text, so inserted text is not searched
        // again for the same word.
        pos = at + from.size();
    }
    out += QStringView(text).mid(pos);
    return out;
}

} // namespace

namespace ConvertSpecialString {

const QStringList &toFind()
{
    // Entry i pairs with entry i of toReplace, so both lists change together. The place of &amp;
    // matters: &amp;lt; ends as &lt; because that row has already run, while &amp;quot; ends as a
    // quotation mark.
    static const QStringList list = {
        QStringLiteral("&gt;"),     QStringLiteral("&lt;"),     QStringLiteral("&agrave;"), QStringLiteral("&egrave;"),
        QStringLiteral("&ograve;"), QStringLiteral("&ugrave;"), QStringLiteral("&igrave;"), QStringLiteral("&amp;"),
        QStringLiteral("&quot;"),   QStringLiteral("&nbsp;"),   QStringLiteral("&rsquo;"),  QStringLiteral("&Egrave;"),
        QStringLiteral("&eacute;"), QStringLiteral("&quot;"),   QStringLiteral("&ldquo;"),  QStringLiteral("&rdquo;"),
        QStringLiteral("&deg;"),
    };
    return list;
}

const QStringList &toReplace()
{
    static const QStringList list = {
        QStringLiteral(">"),  QStringLiteral("<"), QStringLiteral("à"), QStringLiteral("è"),  QStringLiteral("ò"),
        QStringLiteral("ù"),  QStringLiteral("ì"), QStringLiteral("&"), QStringLiteral("\""), QStringLiteral("  "),
        QStringLiteral("'"),  QStringLiteral("È"), QStringLiteral("é"), QStringLiteral("\""), QStringLiteral("\""),
        QStringLiteral("\""), QStringLiteral("°"),
    };
    return list;
}

QString replace(const QString &text)
{
    QString result;
    QString error;
    replace(text, toFind(), toReplace(), &result, &error);
    return result;
}

bool replace(const QString &text, const QStringList &find, const QStringList &replacement, QString *result, QString *error)
{
    // On unequal lengths *result keeps its old value.
    if (find.size() != replacement.size()) {
        *error = QStringLiteral("Errore");
        return false;
    }
    QString out = text.isNull() ? QString(QLatin1String("")) : text;
    for (qsizetype i = 0; i < find.size(); ++i)
        out = replacedAll(out, find.at(i), replacement.at(i));
    *result = out;
    return true;
}

} // namespace ConvertSpecialString
