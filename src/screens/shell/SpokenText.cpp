#include "screens/shell/SpokenText.h"

#include <QTextDocument>

namespace {

// Runs of spaces and tabs as one space; a line break, with the spaces before it and every
// blank after it, as one break.
QString joinSpaces(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
                ++i;
            if (i == n || text.at(i) != QLatin1Char('\n'))
                out.append(QLatin1Char(' '));
        } else if (c == QLatin1Char('\n')) {
            out.append(c);
            for (++i; i < n && text.at(i).isSpace();)
                ++i;
        } else {
            out.append(c);
            ++i;
        }
    }
    return out;
}

} // namespace

QString SpokenText::plain(const QString &richText)
{
    if (richText.isEmpty())
        return QString();
    QTextDocument document;
    document.setHtml(richText);
    QString text = document.toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    return joinSpaces(text).trimmed();
}
