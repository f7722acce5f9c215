/*
 * Replaces entities by running two parallel lists over the text, where entry i of one is exchanged
 * for entry i of the other. The short replace() supplies the built-in lists to the general one.
 */
#include "tools/TextCleanup.h"

namespace ConvertSpecialString {

const QStringList &toFind()
{
    // Order matters: &amp; comes before &quot;, so "&amp;quot;" ends as a quotation mark, while
    // "&amp;lt;" stops at "&lt;" because that row has already run.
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
    // Must keep the length and order of toFind(); a row added to one list needs its partner at the
    // same index.
    static const QStringList list = {
        QStringLiteral(">"),  QStringLiteral("<"),  QStringLiteral("à"),  QStringLiteral("è"),
        QStringLiteral("ò"),  QStringLiteral("ù"),  QStringLiteral("ì"),  QStringLiteral("&"),
        QStringLiteral("\""), QStringLiteral("  "), QStringLiteral("'"),  QStringLiteral("È"),
        QStringLiteral("é"),  QStringLiteral("\""), QStringLiteral("\""), QStringLiteral("\""),
        QStringLiteral("°"),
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

bool replace(const QString &text, const QStringList &find, const QStringList &replacement, QString *result,
             QString *error)
{
    // Checked before any work, so *result stays untouched on failure.
    if (find.size() != replacement.size()) {
        *error = QStringLiteral("Errore");
        return false;
    }
    QString out = text.isNull() ? QString(QLatin1String("")) : text;
    for (qsizetype i = 0; i < find.size(); ++i)
        out.replace(find.at(i), replacement.at(i));
    *result = out;
    return true;
}

} // namespace ConvertSpecialString
