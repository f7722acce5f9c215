/*
 * Streams through the XML counting open elements and stops at the first one past the limit,
 * reporting where it stands.
 */
#include "tools/XmlNesting.h"

#include <QXmlStreamReader>

namespace XmlNesting {

QString tooDeep(const QByteArray &xml, int maxDepth)
{
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // The root counts as 1, so with a limit of 64 the 65th level is refused.
        if (token == QXmlStreamReader::StartElement && ++depth > maxDepth) {
            return QStringLiteral("elementi annidati oltre %1 livelli (riga %2, colonna %3)")
                .arg(maxDepth)
                .arg(reader.lineNumber())
                .arg(reader.columnNumber());
        }
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return {};
}

} // namespace XmlNesting
