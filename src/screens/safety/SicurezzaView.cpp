/*
 * Checks the current position and the saved places against the map layers and one shared alert
 * bulletin. The places and the position become targets, kept in the same order as the rows of the
 * model, so one index serves both. Each target gets its own query while the bulletin travels
 * separately; whichever arrives last completes the row. A saved place then keeps its result in the
 * encrypted store, to be shown when a later check is pending or fails. Adding, removing and
 * renaming change the places first and then bring the targets and rows into line.
 */
#include "screens/safety/SicurezzaView.h"
#include "core/StoreKeys.h"

#include "core/Allodra.h"
#include "core/DeviceProfile.h"
#include "core/Payload.h"
#include "core/SharedStore.h"
#include "domain/AlertFeed.h"
#include "domain/SafetyTexts.h"
#include "net/Request.h"
#include "net/UrlJoin.h"
#include "platform/Clock.h"
#include "platform/DeviceInfo.h"

#include <QLocale>

namespace {

// The moment is turned into local time first, then written with a two-digit day and month and a
// 24-hour clock.
QString stamp(const QDateTime &at)
{
    return QLocale(QLocale::Italian).toString(at.toLocalTime(), QStringLiteral("dd/MM/yyyy HH:mm"));
}

QList<MyPlace> readPlaces(EncryptedStore &store)
{
    return MyPlaces::fromJson(store.value(MyPlaces::StoreKey));
}

} // namespace

SicurezzaView::SicurezzaView(QObject *parent)
    : ViewBase(parent)
{
    setTitle(QStringLiteral("Sono al sicuro?"));
}

bool SicurezzaView::canAddHere() const
{
    // Both conditions are checked again when the button is pressed, because the position is read
    // from the shared store each time.
    return here().has_value() && m_places.size() < MyPlaces::MostPlaces;
}

QString SicurezzaView::addHereText() const
{
    if (m_places.size() >= MyPlaces::MostPlaces)
        return QStringLiteral("Hai già salvato %1 luoghi").arg(MyPlaces::MostPlaces);
    return QStringLiteral("Salva la posizione attuale come \"%1\"").arg(MyPlaces::nextName(m_places));
}

void SicurezzaView::initialise()
{
    // The name must be the one btnBackPicture asks for.
    setPicture(QStringLiteral("btnBack"), DeviceProfile::fullFolder(app()->device().facts()) + QStringLiteral("back.png"));
}

void SicurezzaView::creationComplete()
{
    QString error;
    // The configuration comes first because the layer queries and the alert levels are both built
    // from it. The targets must exist before the loop below, since ask() takes an index into them.
    m_configured =
        LayerConfiguration::load(app()->settings().layerConfigFile, app()->settings().mapServerUrl, &m_configuration, &error);
    loadPlaces();
    buildTargets();
    if (!m_configured) {
        // This replaces the note buildTargets() has just set: without the layers no place can be
        // asked, so neither the bulletin nor the queries are started.
        m_note = QStringLiteral("Configurazione dei livelli non disponibile: impossibile verificare i luoghi.");
        emit noteChanged();
        return;
    }
    fetchBulletin();
    for (int i = 0; i < m_targets.size(); ++i)
        ask(i);
}

void SicurezzaView::loadPlaces()
{
    m_places = readPlaces(app()->encryptedStore());
    emit placesChanged();
}

void SicurezzaView::savePlaces()
{
    // The whole list is written each time. The signal then makes QML read canAddHere and
    // addHereText again, as both depend on the number of places.
    app()->encryptedStore().setValue(MyPlaces::StoreKey, MyPlaces::toJson(m_places));
    emit placesChanged();
}

std::optional<QPointF> SicurezzaView::here() const
{
    if (!app())
        return std::nullopt;
    SharedStore &store = *app()->sharedStore();
    bool okLat = false, okLon = false;
    const double latitude = store.text(StoreKeys::currentLatitude).toDouble(&okLat);
    const double longitude = store.text(StoreKeys::currentLongitude).toDouble(&okLon);
    // An empty or missing text does not parse as a number, so an unknown position ends here and is
    // not taken for latitude 0, longitude 0.
    if (!okLat || !okLon)
        return std::nullopt;
    // Longitude is x and latitude is y; callers must take them back out in that order.
    return QPointF(longitude, latitude);
}

// Makes the targets and their rows anew from m_places and the current position. Answers and
// failure flags start out cleared, so a caller that wants to keep answers must copy them first.
void SicurezzaView::buildTargets()
{
    m_targets.clear();
    if (const std::optional<QPointF> position = here())
        m_targets.append({QStringLiteral("Qui"), position->y(), position->x(), -1, std::nullopt, false});
    // Each target remembers its place's index, which differs from its row when "Qui" is present:
    // the first place is then row 1 with index 0. Without a position both are 0.
    for (int i = 0; i < m_places.size(); ++i)
        m_targets.append({m_places.at(i).name, m_places.at(i).latitude, m_places.at(i).longitude, i, std::nullopt, false});
    QString note;
    if (!here())
        note = QStringLiteral("Posizione attuale non nota: toccare il pulsante della posizione sulla mappa.");
    if (m_places.isEmpty())
        note += (note.isEmpty() ? QString() : QStringLiteral(" "))
                + QStringLiteral("Nessun luogo salvato: tenere premuto un punto della mappa per salvarlo.");
    if (note != m_note) {
        m_note = note;
        emit noteChanged();
    }
    QList<SafetyRows::Row> rows;
    // Blank rows are put in first because show() only replaces rows that exist; a row outside the
    // list would be ignored.
    rows.resize(m_targets.size());
    m_rows.setRows(rows);
    for (int i = 0; i < m_targets.size(); ++i)
        show(i);
}

QList<LayerRecord> SicurezzaView::records()
{
    // The records are made on first use, which must come after the configuration is loaded, and
    // are then shared by the queries of all targets.
    if (m_records.isEmpty())
        m_records = SafetyQuery::makeRecords(m_configuration, app()->network(), this);
    return m_records;
}

void SicurezzaView::fetchBulletin()
{
    RequestOptions options;
    options.decode = RequestOptions::Decode::Xml;
    Request *request = Request::get(app()->network(), AlertFeed::bulletinUrl(app()->settings().mapServerUrl), options, this);
    connect(request, &Request::finished, this, [this, request] {
        // A failed request leaves an empty bulletin, not an unset one. That lets finish() go on
        // and show the municipality, zones and waiting area with the levels unknown, where an
        // unset bulletin would keep the rows waiting.
        m_bulletin = request->ok() ? request->body() : QByteArray();
        for (int i = 0; i < m_targets.size(); ++i)
            finish(i);
    });
}

void SicurezzaView::ask(int target)
{
    // Clearing both makes show() draw the row as busy; a saved place still displays its last
    // result meanwhile.
    m_targets[target].failed = false;
    m_targets[target].answer.reset();
    show(target);
    const Target &t = m_targets.at(target);
    auto *query = new SafetyQuery(records(), t.latitude, t.longitude, this);
    // The places can change while the answers travel: the answer goes to the place it was for.
    const QString name = t.name;
    // The row is looked up when the answer arrives, by a copy of the name. If the place in row 1
    // is removed while row 2 is being asked, the answer lands in row 1, where its place now is.
    // This needs names to be unique.
    const auto find = [this, name] {
        for (int i = 0; i < m_targets.size(); ++i) {
            if (m_targets.at(i).name == name)
                return i;
        }
        return -1;
    };
    connect(query, &SafetyQuery::finished, this, [this, find](const SafetyAnswer &answer) {
        const int i = find();
        // The place was removed in the meantime, so its answer is dropped.
        if (i < 0)
            return;
        m_targets[i].answer = answer;
        finish(i);
    });
    connect(query, &SafetyQuery::failed, this, [this, find](const QString &) {
        const int i = find();
        if (i < 0)
            return;
        m_targets[i].failed = true;
        show(i);
    });
    query->start();
}

// Called when a target's answer arrives and, for every target, when the bulletin does. The first
// of the two only redraws the row as it stands; the second completes it.
void SicurezzaView::finish(int target)
{
    Target &t = m_targets[target];
    if (!t.answer || !m_bulletin) {
        show(target);
        return;
    }
    // The result is stored before show() runs, because show() reads a saved place's levels and
    // date from there. "Qui" has index -1 and is not stored.
    if (t.place >= 0) {
        m_places[t.place].last = evaluate(*t.answer);
        savePlaces();
    }
    show(target);
}

PlaceSafety SicurezzaView::evaluate(const SafetyAnswer &answer) const
{
    // The same reduction as the home's, for the place's own alert areas.
    PlaceSafety result{answer, -1, -1, app()->clock().now()};
    // Levels start at -1, meaning unknown, and stay so when the bulletin is empty or gives no
    // result for that day. The time of the check is set in either case.
    if (m_bulletin && !m_bulletin->isEmpty()) {
        const AlertFeed::Outcome o = AlertFeed::process(*m_bulletin, answer.areaCode, m_configuration.livelliAllerta);
        result.levelOggi = o.arrResultRischioOggi ? SafetyTexts::highestLevel(*o.arrResultRischioOggi) : -1;
        result.levelDomani = o.arrResultRischioDomani ? SafetyTexts::highestLevel(*o.arrResultRischioDomani) : -1;
    }
    return result;
}

// Builds the row from scratch out of the target's state: complete, failed or still waiting, tested
// in that order. In the last two a saved place falls back on its kept result; with none, the
// detail texts stay empty and the level stays -1.
void SicurezzaView::show(int target)
{
    const Target &t = m_targets.at(target);
    SafetyRows::Row row;
    row.name = t.name;
    row.removable = t.place >= 0;
    const std::optional<PlaceSafety> kept = t.place >= 0 ? m_places.at(t.place).last : std::nullopt;
    std::optional<PlaceSafety> shown;
    if (t.answer && m_bulletin) {
        // "Qui" is not kept: its levels are worked out for this visit only.
        shown = kept ? kept : evaluate(*t.answer);
        row.status = QStringLiteral("Aggiornato il ") + stamp(shown->checkedAt);
    } else if (t.failed) {
        row.failed = true;
        shown = kept;
        row.status = kept ? QStringLiteral("Server non raggiungibile. Ultimo controllo: %1. Riprova").arg(stamp(kept->checkedAt))
                          : QStringLiteral("Impossibile verificare questo luogo. Riprova");
    } else {
        row.busy = true;
        shown = kept;
        row.status = QStringLiteral("Verifica in corso...");
    }
    if (shown) {
        const SafetyAnswer &a = shown->answer;
        row.municipality = a.municipality.isEmpty() ? QStringLiteral("Fuori dai comuni del servizio")
                                                    : QStringLiteral("Comune: ") + a.municipality;
        row.oggi = QStringLiteral("Oggi: ") + SafetyTexts::levelWords(shown->levelOggi);
        row.domani = QStringLiteral("Domani: ") + SafetyTexts::levelWords(shown->levelDomani);
        row.zones = SafetyTexts::zonesSentence(a.zones);
        row.nearest = QStringLiteral("Area di attesa più vicina: ") + SafetyTexts::nearestSentence(a.nearest);
        row.hasNearest = a.nearest.has_value();
        // Unknown is the lowest value, so one known day is enough to set the level: -1 and 2 give
        // 2.
        row.level = qMax(shown->levelOggi, shown->levelDomani);
    }
    m_rows.setRow(target, row);
}

void SicurezzaView::btnBack_clickHandler()
{
    if (navigator())
        navigator()->popToFirst(Transition::slide(Transition::Down));
}

void SicurezzaView::btnAggiungiQui_clickHandler()
{
    const std::optional<QPointF> position = here();
    if (!position || m_places.size() >= MyPlaces::MostPlaces)
        return;
    m_places.append({MyPlaces::nextName(m_places), position->y(), position->x(), std::nullopt});
    savePlaces();
    buildTargets();
    // Places follow "Qui" in their stored order and the new one was appended, so it is the last
    // target.
    if (m_configured)
        ask(int(m_targets.size()) - 1);
}

void SicurezzaView::btnRimuovi_clickHandler(int row)
{
    if (row < 0 || row >= m_targets.size() || m_targets.at(row).place < 0)
        return;
    // Removal shifts the places after it: with three places, removing index 1 turns index 2 into
    // 1. The indices held in the targets are stale from here until buildTargets() runs.
    m_places.removeAt(m_targets.at(row).place);
    savePlaces();
    // The answers already in hand stay with their places.
    QHash<QString, std::optional<SafetyAnswer>> answers;
    // Answers are keyed by name, since names survive the rebuild while rows and indices do not.
    for (const Target &t : std::as_const(m_targets))
        answers.insert(t.name, t.answer);
    buildTargets();
    for (int i = 0; i < m_targets.size(); ++i) {
        m_targets[i].answer = answers.value(m_targets.at(i).name);
        show(i);
    }
}

bool SicurezzaView::btnRinomina_clickHandler(int row, const QString &name)
{
    // Outer spaces go and inner runs shrink to one before the length is cut, so "  Casa   al mare
    // " becomes "Casa al mare". "Qui" is refused below because the current position's row bears
    // that name.
    const QString wanted = name.simplified().left(MyPlaces::MostNameLength);
    if (row < 0 || row >= m_targets.size() || m_targets.at(row).place < 0 || wanted.isEmpty() || wanted == QLatin1String("Qui"))
        return false;
    for (const MyPlace &p : std::as_const(m_places)) {
        // Names tell the targets apart when answers arrive, so a duplicate is refused. Giving a
        // place the name it already has counts as success, with nothing to save.
        if (p.name == wanted)
            return wanted == m_targets.at(row).name;
    }
    // The place and its target must change together, as lookups go by the target's name.
    m_places[m_targets.at(row).place].name = wanted;
    m_targets[row].name = wanted;
    savePlaces();
    show(row);
    return true;
}

void SicurezzaView::btnRiprova_clickHandler(int row)
{
    if (row < 0 || row >= m_targets.size() || !m_configured)
        return;
    // The bulletin is asked for again only if the last attempt left it empty. An unset one is
    // still on its way and will complete the rows when it arrives.
    if (m_bulletin && m_bulletin->isEmpty())
        fetchBulletin();
    ask(row);
}

void SicurezzaView::btnAreaAttesa_clickHandler(int row)
{
    if (row < 0 || row >= m_targets.size())
        return;
    const Target &t = m_targets.at(row);
    const std::optional<PlaceSafety> kept = t.place >= 0 ? m_places.at(t.place).last : std::nullopt;
    // This visit's answer comes first, then the kept one, so the waiting area can be opened even
    // while a check is pending or has failed.
    const std::optional<SafetyAnswer> answer = t.answer ? t.answer : (kept ? std::optional(kept->answer) : std::nullopt);
    if (!answer || !answer->nearest)
        return;
    const NearestWaitingArea &n = *answer->nearest;
    // What the details read, as a tap on the area's symbol leaves it.
    SharedStore &store = *app()->sharedStore();
    // Ten significant digits keep the point precise: 44.123456789 is stored as 44.12345679, where
    // the default of six would give 44.1235. The store is filled before the push so that the
    // values are there when the next view opens.
    store.setValue(StoreKeys::destinationLatitude, QString::number(n.latitude, 'g', 10));
    store.setValue(StoreKeys::destinationLongitude, QString::number(n.longitude, 'g', 10));
    const QString item = Payload::item(QStringLiteral("AreaDiAttesa"), n.id, n.name);
    store.setValue(StoreKeys::currentItemToInfo, item);
    if (navigator())
        navigator()->push(ScreenId::Informazioni, item, Transition::coverSlide(Transition::Left));
}
