/*
 * Drives the guide: taps, bus events and map topics become either a state change or a content
 * request, and the answer becomes page texts. A tap first stores the state to go back to under
 * StateKey, then sets the page kind, then sends the request. The answer arrives in popolateInfo,
 * which uses the page kind set by the tap to choose both the page to show and the texts to fill. A
 * failed request still opens the page, while an answer without an OK status opens the alert box
 * and returns to the stored state.
 */
#include "screens/guide/GuidaView.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "core/Allodra.h"
#include "core/SharedStore.h"
#include "screens/shell/MessageBox.h"
#include "tools/RichTextPictures.h"
#include "tools/TextCleanup.h"

#include <QJsonObject>

using namespace Guida;

const QString GuidaView::StateKey = StoreKeys::previusStateGuida;

namespace {

// A missing field or one that is not a string gives an empty string, so callers need no check of
// their own.
QString field(const QJsonObject &item, const QString &name)
{
    return item.value(name).toString();
}

QString cleaned(const QJsonObject &item, const char *name)
{
    return ConvertSpecialString::replace(field(item, QLatin1String(name)));
}

} // namespace

GuidaView::GuidaView(QObject *parent)
    : ViewBase(parent)
    , m_headers(GuidaList::ofHeaders(this))
    , m_alertEntries(new GuidaList(Guida::alertEntries(), this))
    , m_planEntries(new GuidaList(Guida::planEntries(), this))
    , m_floodLegend(new GuidaLegend(QStringLiteral("Allagamento"), this))
    , m_landslideLegend(new GuidaLegend(QStringLiteral("Frana"), this))
    , m_alertBox(new MessageBox(true, QStringLiteral("Attenzione"), QStringLiteral("Dato non Presente !!!"), this))
    , m_content(new ContentFetch(this))
{
    connect(m_content, &ContentFetch::popolateInfo, this, &GuidaView::popolateInfo);
    connect(m_content, &ContentFetch::requestFailed, this, &GuidaView::requestFailed);
    setTitle(QStringLiteral("GUIDA"));
    setCurrentState(ShowList);
}

void GuidaView::viewLeft()
{
    // Left behind, the state would keep the back key of the map and the back button of the
    // communication screen for a page no longer shown.
    store().setValue(StateKey, QVariant());
}

void GuidaView::initialise()
{
    // The server must be set before creationComplete runs, since that may already send a request.
    m_content->setServer(ContentServer::of(*app()), &store());
    EventBus &bus = app()->bus();
    bus.addEventListener(BusEvents::showListGuidaView, this, QStringLiteral("showList"), [this](const BusEvent &) {
        setCurrentState(ShowList);
        store().setValue(StateKey, QVariant());
    });
    for (const QString &section : {ShowStatiDiAllerta, ShowElementiDelPiano}) {
        // Dropping the first four letters, Show, turns ShowStatiDiAllerta into the event
        // showStatiDiAllertaGuidaView.
        const QString event = QStringLiteral("show") + section.mid(4) + QStringLiteral("GuidaView");
        // The section is captured by value because the loop variable is gone by the time the event
        // arrives.
        bus.addEventListener(event, this, QStringLiteral("showSection"), [this, section](const BusEvent &) {
            setCurrentState(section);
            store().setValue(StateKey, ShowList);
        });
    }
}

void GuidaView::creationComplete()
{
    if (navigator())
        navigator()->setActionBarVisible(false);
    // When the store asks for a topic, return before the stored state is cleared below:
    // openDirectly has just set it to the list.
    if (store().text(StoreKeys::showInfoResource) == QLatin1String("true")) {
        openDirectly(store().text(StoreKeys::showInfoResourceType));
        return;
    }
    // A new guide starts on its list: a state left by an earlier visit would send the back key
    // to a page that is not on screen.
    store().setValue(StateKey, QVariant());
}

// Opens the guide for a topic: AreaDiAttesa sets the kind ElementiDelPiano and requests
// EP_AreaAttesa, while an unknown topic just shows the list. Back leads to the list in each case.
void GuidaView::openDirectly(const QString &topic)
{
    const Opening opening = openingFor(topic);
    store().setValue(StateKey, ShowList);
    // The kind goes in before the request, because the answer is placed by the kind current when
    // it arrives.
    if (!opening.pageKind.isEmpty())
        setPageKind(opening.pageKind);
    if (!opening.alias.isEmpty())
        callRestService(opening.alias);
    else
        setCurrentState(opening.state);
}

// Derives the open header from the state: ShowElementiDelPiano opens openColseElementiDelPiano,
// while the list and the ShowInfo pages match no section and leave every header closed.
void GuidaView::stateChanged()
{
    m_headers->setOpen(sectionOf(currentState()));
}

// Headers act as a toggle. Only from the list does a tap open a section or request a page; in any
// other state a tap on any header just returns to the list, so opening a different section takes
// two taps.
void GuidaView::header_clickHandler(const QString &name)
{
    const Header *h = header(name);
    if (!h)
        return;
    // Stored before the state changes, so that it holds the state the tap was made in.
    store().setValue(StateKey, currentState());
    if (!h->pageKind.isEmpty())
        setPageKind(h->pageKind);
    if (currentState() != ShowList)
        setCurrentState(ShowList);
    else if (!h->alias.isEmpty())
        callRestService(h->alias);
    else
        setCurrentState(h->section);
}

void GuidaView::entry_clickHandler(const QString &controlName)
{
    const Entry *entry = entryOf(controlName);
    if (!entry)
        return;
    store().setValue(StateKey, currentState());
    setPageKind(entry->pageKind);
    callRestService(entry->alias);
}

void GuidaView::swipeHandler(int dx, int dy)
{
    // Only a dy of -1 is acted on; any other swipe leaves the stored state alone.
    if (dy != -1)
        return;
    store().setValue(StateKey, QVariant());
    // The guide is its tab's only view: the swipe goes on to the screen that holds the tab.
    if (navigator())
        navigator()->passSwipeOn(dx, dy);
}

void GuidaView::setPageKind(const QString &kind)
{
    if (kind == _currentTipology)
        return;
    _currentTipology = kind;
    emit pageKindChanged();
}

void GuidaView::callRestService(const QString &alias)
{
    // Only the latest tap's answer is shown: an earlier one would fill this page kind's page
    // with another entry's text.
    m_content->callRestService(alias, alias);
}

void GuidaView::popolateInfo(const QJsonValue &decoded)
{
    // Kept before the status check, so a rejected answer is stored too.
    decodedRest = decoded;
    // An answer that is not a JSON object becomes an empty one, has no status and so ends in
    // showNotPresent.
    const QJsonObject item = decoded.toObject();
    if (field(item, QStringLiteral("status")) != QLatin1String("OK")) {
        showNotPresent();
        return;
    }
    // The page comes from the kind set by the last tap, not from the answer; with no known kind
    // nothing is shown or filled.
    const QString page = pageState(_currentTipology);
    if (page.isEmpty())
        return;
    showPage(page);
    fill(item);
}

void GuidaView::requestFailed()
{
    // The entry's page opens to say why it is empty, with "Riprova"; back leads where it would.
    const QString page = pageState(_currentTipology);
    if (!page.isEmpty())
        showPage(page);
}

void GuidaView::showPage(const QString &page)
{
    // After "Riprova" the page is already up: where back leads stays as the tap set it.
    if (!currentState().startsWith(QLatin1String("ShowInfo")))
        store().setValue(StateKey, currentState());
    setCurrentState(page);
}

void GuidaView::showNotPresent()
{
    m_alertBox->open();
    const QString stored = store().text(StateKey);
    // An empty stored state means there is nowhere to go back to, so the list is shown.
    const QString back = stored.isEmpty() ? ShowList : stored;
    setCurrentState(back);
    if (back == ShowElementiDelPiano)
        store().setValue(StateKey, ShowList);
}

// Writes the answer into m_texts under the control names the getters read, touching only the keys
// of the current page kind. A single infoChanged at the end refreshes all the bound texts at once.
void GuidaView::fill(const QJsonObject &item)
{
    QHash<QString, QString> &t = m_texts;
    const QString photo = field(item, QStringLiteral("field_foto"));
    const QString title = field(item, QStringLiteral("title"));
    if (_currentTipology == StatiDiAllerta) {
        // Rich text: pictures only from the content server.
        const QUrl server = app()->settings().contentServerUrl;
        t[QStringLiteral("imgInfoAllerta")] = photo;
        t[QStringLiteral("titoloAllerta")] = title;
        t[QStringLiteral("corpoAllerta")] = RichTextPictures::keepFromServer(cleaned(item, "description"), server);
        t[QStringLiteral("descrizioneLivelloImpatto")] =
            RichTextPictures::keepFromServer(cleaned(item, "field_livelloimpatto"), server);
    } else if (_currentTipology == ElementiDelPiano || _currentTipology == AssociazioniDiVolontariato) {
        // Both plan kinds share the same page texts; the conduct rules are read for
        // ElementiDelPiano alone.
        t[QStringLiteral("imgInfoElementiDelPiano")] = photo;
        t[QStringLiteral("titoloElementiDelPiano")] = title;
        t[QStringLiteral("corpoElementiDelPiano")] = cleaned(item, "description");
        if (_currentTipology == ElementiDelPiano)
            t[QStringLiteral("descrizioneElementiDelPiano")] = cleaned(item, "field_normecomportamento");
    } else if (_currentTipology == ZoneARischioAllagamento || _currentTipology == ZoneARischioFrana) {
        // The suffix completes the keys, for example titoloZoneRischioFrana, and must match the
        // spelling in the getters.
        const QString suffix = _currentTipology == ZoneARischioFrana ? QStringLiteral("Frana") : QStringLiteral("Allagamento");
        t[QStringLiteral("titoloZoneRischio") + suffix] = title;
        t[QStringLiteral("corpoZoneRischio") + suffix] = cleaned(item, "description");
        t[QStringLiteral("imgInfoZoneRischio") + suffix] = photo;
        fillLegend(_currentTipology == ZoneARischioFrana ? m_landslideLegend : m_floodLegend, item);
    } else if (_currentTipology == RischioSismico) {
        t[QStringLiteral("imgInfoRischioSismico")] = photo;
        t[QStringLiteral("titoloRischioSismico")] = title;
        t[QStringLiteral("corpoRischioSismico")] = cleaned(item, "description");
        t[QStringLiteral("descrizioneRischioSismico")] = cleaned(item, "field_normecomportamento");
    }
    emit infoChanged();
}

void GuidaView::fillLegend(GuidaLegend *legend, const QJsonObject &item)
{
    // The server puts the content folder URL in a legend field that holds no picture.
    const QString folder = app()->settings().contentFolderUrl().toString();
    for (int k = 1; k <= GuidaLegend::Count; ++k) {
        // An entry whose picture equals the folder URL is skipped and keeps what the legend
        // already holds. A missing picture field reads as empty, differs from the folder and is
        // therefore set.
        const QString picture = field(item, legendPictureField(k));
        if (picture != folder)
            legend->set(k, {picture, field(item, legendCaptionField(k))});
    }
}
