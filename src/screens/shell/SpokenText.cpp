#include "screens/shell/SpokenText.h"

#include <QRegularExpression>
#include <QTextDocument>

QString SpokenText::plain(const QString &richText)
{
    if (richText.isEmpty())
        return QString();
    QTextDocument document;
    document.setHtml(richText);
    QString text = document.toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    static const QRegularExpression spaces(QStringLiteral("[ \\t]+"));
    static const QRegularExpression breaks(QStringLiteral(" *\\n[\\s]*"));
    text.replace(spaces, QStringLiteral(" "));
    text.replace(breaks, QStringLiteral("\n"));
    return text.trimmed();
}
