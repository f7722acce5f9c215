#pragma once

#include <QList>
#include <QString>

// The guide's fixed tables: its states, section headers, entries with their content aliases,
// and the topics the map's info icons open.
namespace Guida {

inline const QString ShowList = QStringLiteral("ShowList");
inline const QString ShowStatiDiAllerta = QStringLiteral("ShowStatiDiAllerta");
inline const QString ShowElementiDelPiano = QStringLiteral("ShowElementiDelPiano");
inline const QString ShowGuidaUsoApp = QStringLiteral("ShowGuidaUsoApp");

// Page kinds: which page the next answer fills.
inline const QString StatiDiAllerta = QStringLiteral("StatiDiAllerta");
inline const QString ElementiDelPiano = QStringLiteral("ElementiDelPiano");
inline const QString AssociazioniDiVolontariato = QStringLiteral("AssociazioniDiVolontariato");
inline const QString ZoneARischioAllagamento = QStringLiteral("ZoneARischioAllagamento");
inline const QString ZoneARischioFrana = QStringLiteral("ZoneARischioFrana");
inline const QString RischioSismico = QStringLiteral("RischioSismico");

// A section header; its caption is the layout's.
struct Header
{
    QString name;     // openColse...
    QString section;  // the state it opens from the list, or empty when it requests a page
    QString pageKind; // set on every tap, or empty
    QString alias;    // requested from the list, or empty
};

// One tappable entry of a section: a tap on any of its controls requests its alias.
struct Entry
{
    QString name;      // Vento2, COC
    QString levelName; // VentoLivello2; empty for the plan elements
    QString arrowName; // empty when the entry has no arrow
    QString caption;
    QString detail;
    QString colour; // level colour of the alert entries
    QString alias;
    QString pageKind;
};

struct Opening
{
    QString pageKind; // empty: unchanged
    QString alias;    // empty: no request
    QString state;    // the state to show when there is no request
};

const QList<Header> &headers();
const QList<Entry> &alertEntries();
const QList<Entry> &planEntries();

const Header *header(const QString &name);
// The entry one of whose controls bears this name, in either section.
const Entry *entryOf(const QString &controlName);
// The state that shows a page kind's answer; empty for an unknown kind.
QString pageState(const QString &pageKind);
// The section state a header shows open, or empty.
QString sectionOf(const QString &state);
// What the guide does for a topic of the map's info icons.
Opening openingFor(const QString &topic);

// The picture and caption fields of legend entry k (1 to 10).
QString legendPictureField(int k);
QString legendCaptionField(int k);

} // namespace Guida
