/*
 * Builds the phrase for one risk and day from the risk's name, the day, the level, its colour and
 * its meaning. A null result of find can go straight into phrase, which then says that the level
 * is not available. A description in the record takes precedence over the built-in meaning of the
 * level.
 */
#include "domain/AlertSpeech.h"

#include <QHash>

#include <iterator>

namespace AlertSpeech {

namespace {

struct LevelWords
{
    const char *colour;
    const char *meaning; // when the configuration gives none for the level
};

// The national scale of the civil-protection bulletins, levels 0 to 3.
const LevelWords Levels[] = {
    {"verde", "nessuna criticità"},
    {"gialla", "ordinaria criticità"},
    {"arancione", "moderata criticità"},
    {"rossa", "elevata criticità"},
};

QString lowerFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text.at(0).toLower();
    return text;
}

} // namespace

QString riskName(const QString &typeWord)
{
    // Keys are lower case because the word is trimmed and lowered before the lookup; a word not
    // listed keeps its spelling apart from a capital first letter.
    static const QHash<QString, QString> names = {
        {QStringLiteral("idrogeologico"), QStringLiteral("Rischio idrogeologico")},
        {QStringLiteral("idraulico"), QStringLiteral("Rischio idraulico")},
        {QStringLiteral("temporali"), QStringLiteral("Temporali")},
        {QStringLiteral("vento"), QStringLiteral("Vento")},
        {QStringLiteral("neve"), QStringLiteral("Neve")},
        {QStringLiteral("ghiaccio"), QStringLiteral("Ghiaccio")},
        {QStringLiteral("mareggiate"), QStringLiteral("Mareggiate")},
    };
    const QString word = typeWord.trimmed().toLower();
    if (const auto it = names.constFind(word); it != names.cend())
        return *it;
    QString name = typeWord.trimmed();
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

QString phrase(const QString &typeWord, const QString &day, const AlertRecord *record)
{
    const QString head = riskName(typeWord) + QStringLiteral(", ") + day + QStringLiteral(": ");
    bool ok = false;
    // The whole trimmed code must be an integer: " 2 " gives 2, while "2a" or an empty code ends
    // as not available.
    const int level = record ? record->Codice.trimmed().toInt(&ok) : -1;
    if (!ok || level < 0)
        return head + QStringLiteral("non disponibile");
    QString text = head + QStringLiteral("livello ") + QString::number(level);
    // The level is the index into Levels; a 4 is past the end and is spoken as a bare number,
    // without a colour.
    const bool known = level < int(std::size(Levels));
    if (known)
        text += QStringLiteral(", allerta ") + QLatin1String(Levels[level].colour);
    const QString meaning = record->Descizione.trimmed();
    if (!meaning.isEmpty())
        text += QStringLiteral(", ") + lowerFirst(meaning);
    else if (known)
        text += QStringLiteral(", ") + QString::fromUtf8(Levels[level].meaning);
    return text;
}

const AlertRecord *find(const DayResult &day, const QString &typeWord)
{
    for (const AlertRecord &record : day) {
        // The match is exact, case included, and the pointer lasts only while the list is left
        // unchanged.
        if (record.TitoloRischio == typeWord)
            return &record;
    }
    return nullptr;
}

} // namespace AlertSpeech
