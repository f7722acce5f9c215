#include "tools/NameOrder.h"

#include <QString>

#include <algorithm>

namespace {

// Spaces, punctuation and symbols in the collation order of the Unicode collation table.
constexpr char16_t Marks[] = u"_-,;:!?.'\u2019\"()[]{}@*/\\&#%`^+<=>|~$";
// Accents in the same table's order; any other comes after them, by its code.
constexpr char16_t Accents[] = u"\u0301\u0300\u0306\u0302\u030C\u030A\u0308\u030B\u0303\u0307\u0338\u0327\u0328\u0304";

quint32 primaryOf(char32_t c)
{
    constexpr quint32 Space = 1u << 24, Mark = 2u << 24, Digit = 3u << 24, Letter = 4u << 24;
    if (QChar::isSpace(c))
        return Space;
    if (QChar::isDigit(c))
        return Digit + quint32(QChar::digitValue(c));
    if (QChar::isLetter(c))
        return Letter + quint32(QChar::toCaseFolded(c));
    for (qsizetype i = 0; Marks[i]; ++i) {
        if (Marks[i] == c)
            return Mark + quint32(i);
    }
    return Mark + 0x100 + quint32(c);
}

quint32 accentOf(char32_t c)
{
    for (qsizetype i = 0; Accents[i]; ++i) {
        if (Accents[i] == c)
            return quint32(i + 1);
    }
    return 0x100 + quint32(c);
}

// Letters that the table weighs as two letters or as a letter with a stroke, a little after
// the letters written out.
constexpr char16_t Stroke = u'\u0338', Joined = u'\uE000';
struct Special
{
    char16_t letter;
    char16_t spelled[3];
};
constexpr Special Specials[] = {
    {u'\u00E6', {u'a', Joined, u'e'}}, {u'\u00C6', {u'a', Joined, u'e'}}, {u'\u0153', {u'o', Joined, u'e'}},
    {u'\u0152', {u'o', Joined, u'e'}}, {u'\u00DF', {u's', Joined, u's'}}, {u'\u00F8', {u'o', Stroke}},
    {u'\u00D8', {u'o', Stroke}},       {u'\u0142', {u'l', Stroke}},       {u'\u0141', {u'l', Stroke}},
    {u'\u0111', {u'd', Stroke}},       {u'\u0110', {u'd', Stroke}},
};

bool isMark(char32_t c)
{
    return c == Stroke || c == Joined || QChar::category(c) == QChar::Mark_NonSpacing;
}

QList<char32_t> spelled(QStringView name)
{
    QList<char32_t> out;
    for (char32_t c : name.toString().normalized(QString::NormalizationForm_D).toUcs4()) {
        const Special *s =
            std::find_if(std::begin(Specials), std::end(Specials), [c](const Special &x) { return x.letter == c; });
        if (s == std::end(Specials)) {
            out.append(c);
            continue;
        }
        for (char16_t part : s->spelled) {
            if (part)
                out.append(part);
        }
    }
    return out;
}

template<typename T> int compareLists(const QList<T> &a, const QList<T> &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

namespace NameOrder {

Key keyOf(QStringView name)
{
    Key w;
    for (char32_t c : spelled(name)) {
        if (isMark(c) && !w.primary.isEmpty()) {
            w.secondary.last() = w.secondary.last() * 0x200 + accentOf(c);
            continue;
        }
        w.primary.append(primaryOf(c));
        w.secondary.append(0);
    }
    return w;
}

int compare(const Key &a, const Key &b)
{
    if (const int p = compareLists(a.primary, b.primary))
        return p;
    return compareLists(a.secondary, b.secondary);
}

int compare(QStringView a, QStringView b)
{
    return compare(keyOf(a), keyOf(b));
}

} // namespace NameOrder
