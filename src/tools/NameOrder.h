#pragma once

#include <QList>
#include <QStringView>

#include <algorithm>
#include <utility>
#include <vector>

// Names in Italian alphabetical order, as a collator for Italian without case differences
// sorts them: letters by their base letter first (accents and case aside), spaces before
// punctuation, punctuation before digits and digits before letters; then, between names that
// differ only there, the unaccented letter first. Worked out here rather than by the system's
// collator, whose library and tables weigh more in memory than the app's whole list.
namespace NameOrder {

// A name's weights, worked out once for all the comparisons of a sort.
struct Key
{
    QList<quint32> primary;   // one per letter, space, mark or digit
    QList<quint32> secondary; // its accents, 0 for none
};
Key keyOf(QStringView name);

// Below zero when `a` comes first, zero when the two are alike but for case.
int compare(const Key &a, const Key &b);
int compare(QStringView a, QStringView b);

// Sorts `list` by the name `nameOf` gives each entry; alike names keep their order.
template<typename List, typename NameOf> void sort(List &list, NameOf nameOf)
{
    std::vector<std::pair<Key, qsizetype>> keyed;
    keyed.reserve(size_t(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        keyed.emplace_back(keyOf(nameOf(list.at(i))), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return compare(a.first, b.first) < 0; });
    List sorted;
    sorted.reserve(list.size());
    for (const auto &k : keyed)
        sorted.append(list.at(k.second));
    list = std::move(sorted);
}

} // namespace NameOrder
