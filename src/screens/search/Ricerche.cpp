/*
 * Drives the municipality search screen: a choice in the drop-down goes to the shared and the
 * encrypted store, is announced through app events and is followed by a content request whose
 * answer fills the card. Restoring the earlier choice at opening runs through the same commit
 * handler as a new choice, and needs the list that initialise loads. callRestService reads the id
 * and name back from the shared store, so they must be written first. Both ways out save the
 * selected index and share the m_left flag, so only the first exit acts.
 */
#include "screens/search/Ricerche.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "core/Allodra.h"
#include "core/ContentClient.h"
#include "core/DeviceProfile.h"
#include "core/Payload.h"
#include "domain/StoredChoice.h"
#include "platform/UrlOpener.h"
#include "screens/search/ComuneCard.h"
#include "screens/shared/ComuniModel.h"
#include "screens/shell/ViewStack.h"

#include <QJsonObject>

namespace {
const QString ListKey = StoreKeys::ListaComuni;
const QString IndexKey = StoreKeys::lstIndexComune;
const QString IdKey = StoreKeys::idComuneSelezionato;
const QString NameKey = StoreKeys::nomeComuneSelezionato;
const QString ItemKey = StoreKeys::currentItemToInfo;
const QString Base = QStringLiteral("Base");
const QString SelectComune = QStringLiteral("SelectComune");
const QString Empty = QStringLiteral("");
} // namespace

const QString Ricerche::LabelAtOpening = QStringLiteral("Attuale comune: ");
const QString Ricerche::LabelAfterChoice = QStringLiteral("Comune Attuale: ");

Ricerche::Ricerche(QObject *parent)
    : ViewBase(parent)
    , m_listaComuni(new ComuniModel(this))
    , m_fields(new ComuneCardModel(this))
    , m_content(new ContentFetch(this))
{
    connect(m_content, &ContentFetch::popolateInfo, this, &Ricerche::popolateInfo);
    // The panel stays as it was; where it is hidden the notice tells. The indicator stops.
    connect(m_content, &ContentFetch::requestFailed, this, [this] {
        setBusy(false);
        emit infoChanged();
    });
    setTitle(QStringLiteral("COMUNE"));
    setCurrentState(Base);
}

Ricerche::~Ricerche() = default;

void Ricerche::initialise()
{
    // The server has to be set before the first request, which creationComplete may already send.
    m_content->setServer(ContentServer::of(*app()));
    const QString folder = DeviceProfile::fullFolder(app()->device().facts());
    setPicture(QStringLiteral("btnInfo"), folder + QStringLiteral("informazioniSx.png"));
    setPicture(QStringLiteral("btnMappa"), folder + QStringLiteral("mappaDx.png"));
    setPicture(QStringLiteral("btnBack"), folder + QStringLiteral("back.png"));
    const EncryptedStore &secure = app()->encryptedStore();
    // This label lasts only until a choice is committed, which replaces it with LabelAfterChoice;
    // it stays when no entry can be restored.
    if (secure.contains(NameKey))
        setCurrentComune(LabelAtOpening + secure.text(NameKey));
    if (store().contains(ListKey)) {
        // The view and the model keep the same list in the same order, so one index is good for
        // both.
        m_arrComuni = store().value(ListKey).toList();
        m_listaComuni->setEntries(m_arrComuni);
    }
}

void Ricerche::creationComplete()
{
    ddListComuni_creationCompleteHandler();
}

// An empty map means "no selection" to the callers; it comes back for an index out of range and
// for an entry that is not a map.
QVariantMap Ricerche::itemAt(int index) const
{
    return index >= 0 && index < m_arrComuni.size() ? m_arrComuni.at(index).toMap() : QVariantMap();
}

void Ricerche::setSelectedIndex(int index)
{
    // An index without an entry is stored as -1, so with three entries both 3 and -5 end as -1.
    if (itemAt(index).isEmpty())
        index = -1;
    if (m_selectedIndex == index)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

void Ricerche::setCurrentComune(const QString &text)
{
    if (m_currentComune == text)
        return;
    m_currentComune = text;
    emit currentComuneChanged();
}

void Ricerche::ddListComuni_creationCompleteHandler()
{
    int index = -1;
    // A stored index wins even when it is -1; the name is searched for only when the key is
    // absent.
    if (store().contains(IndexKey)) {
        index = store().value(IndexKey).toInt();
    } else if (app()->encryptedStore().contains(NameKey)) {
        const QString name = app()->encryptedStore().text(NameKey);
        // The loop ends at the first match, so of two entries with the same name the earlier is
        // taken.
        for (int i = 0; i < m_arrComuni.size() && index < 0; ++i) {
            if (itemAt(i).value(QStringLiteral("desc")).toString() == name)
                index = i;
        }
    }
    setSelectedIndex(index);
    // Restoring counts as a full commit: the stores are written, the events are sent and the card
    // is requested. With index -1 the handler returns after setting the state.
    ddListComuni_valueCommitHandler(m_selectedIndex);
}

void Ricerche::ddListComuni_valueCommitHandler(int index)
{
    setCurrentState(Base);
    setSelectedIndex(index);
    const QVariantMap item = itemAt(m_selectedIndex);
    if (item.isEmpty())
        return;
    const StoredChoice choice{item.value(QStringLiteral("desc")).toString(), item.value(QStringLiteral("id")).toString(),
                              item.value(QStringLiteral("codiceArea")).toString()};
    // The store is written before the events go out, so that a listener reading it finds the new
    // municipality, and before callRestService, which takes both values from here.
    store().setValue(IdKey, choice.resIdComuneSelezionato);
    store().setValue(NameKey, choice.resNomeComuneSelezionato);
    choice.write(app()->encryptedStore(), false);
    // Kept in the member because backToMap sends the same text again on leaving.
    sorgente = Payload::municipality(choice.resIdComuneSelezionato, choice.resNomeComuneSelezionato,
                                     choice.resCodiceAreaComuneSelezionato);
    store().setValue(ItemKey, sorgente);
    app()->dispatchEvent(BusEvents::zoomComune, sorgente);
    app()->dispatchEvent(BusEvents::reloadXML, Empty);
    setCurrentComune(LabelAfterChoice + choice.resNomeComuneSelezionato);
    // Started before the request; popolateInfo, a failed request or the end of the logo's load
    // stops it.
    setBusy(true);
    emit infoChanged();
    callRestService();
}

// Hides the card while another municipality is being picked. Its contents are kept, and
// popolateInfo shows the panel again.
void Ricerche::ddListComuni_changingHandler()
{
    if (!m_groupInfoComuneVisible)
        return;
    m_groupInfoComuneVisible = false;
    emit infoChanged();
}

void Ricerche::ddListComuni_clickHandler()
{
    setCurrentState(SelectComune);
    const QVariantMap item = itemAt(m_selectedIndex);
    if (item.isEmpty())
        return;
    // The selected entry is already the stored municipality, so the card is only requested again;
    // nothing is written and no event is sent. With another name, or no selection, the state stays
    // at SelectComune.
    if (item.value(QStringLiteral("desc")).toString() == store().text(NameKey)) {
        setCurrentState(Base);
        callRestService();
    }
}

void Ricerche::callRestService()
{
    // Only the answer to the latest request fills the card: an older one arriving late would
    // show the municipality the user has just left.
    m_content->callRestService(store().text(IdKey), store().text(NameKey));
}

void Ricerche::popolateInfo(const QJsonValue &decoded)
{
    decodedRest = decoded;
    // No such node: the notice says so rather than an empty card.
    if (ContentFetch::isMissing(decoded)) {
        setBusy(false);
        emit infoChanged();
        return;
    }
    const ComuneCard::Card card =
        ComuneCard::fromItem(decoded.toObject(), app()->settings().contentFolderUrl(), app()->settings().contentServerUrl);
    // A logo already on screen does not load again, so it does not stop the indicator either.
    if (card.logo.isEmpty())
        setBusy(false);
    else if (card.logo != m_imgComune)
        setBusy(true);
    m_imgComune = card.logo;
    m_txtDescProtezioneCivile = card.description;
    m_fields->setFields(card.fields);
    m_groupInfoComuneVisible = true;
    // One signal covers the logo, the description and the visibility, so it follows all three
    // assignments; the fields model has announced its own reset by then.
    emit infoChanged();
}

// Ends the wait that popolateInfo leaves running for a logo that differs from the one on screen.
void Ricerche::imgComune_completeHandler()
{
    setBusy(false);
}

void Ricerche::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void Ricerche::field_clickHandler(const QString &name)
{
    // An unknown name gives an empty value and no link, so such a tap does nothing.
    if (const std::optional<QUrl> link = ComuneCard::linkOf(name, m_fields->value(name)))
        app()->urlOpener().openUrl(*link);
}

void Ricerche::btnMappa_clickHandler()
{
    backToMap();
}

void Ricerche::btnBack_clickHandler()
{
    backToMap();
}

void Ricerche::btnInfo_clickHandler()
{
    toInformazioni();
}

// -1 goes back to the map and 1 on to the information screen; a dx of 0 does neither, and the
// vertical direction is ignored.
void Ricerche::swipeHandler(int dx, int)
{
    if (dx == -1)
        backToMap();
    else if (dx == 1)
        toInformazioni();
}

// The index saved here is what ddListComuni_creationCompleteHandler looks for first, ahead of the
// name.
void Ricerche::saveIndex()
{
    store().setValue(IndexKey, m_selectedIndex);
    store().flush();
}

void Ricerche::backToMap()
{
    if (m_left)
        return;
    // Set before the events, so that a listener that triggers another exit is stopped as well. It
    // is not reset, so one instance leaves once.
    m_left = true;
    saveIndex();
    app()->dispatchEvent(BusEvents::zoomComune, sorgente);
    app()->dispatchEvent(BusEvents::reloadXML, Empty);
    app()->dispatchEvent(BusEvents::clearAllGraphic, Empty);
    app()->dispatchEvent(BusEvents::hideSearchResource, Empty);
    if (navigator())
        navigator()->popToFirst(Transition::slide(Transition::Left));
}

void Ricerche::toInformazioni()
{
    if (m_left)
        return;
    m_left = true;
    saveIndex();
    QString item;
    // The payload is rebuilt from the selected entry instead of taken from sorgente. Without a
    // selection the item stays empty and the stored id is left alone, but the events and the push
    // still happen.
    if (const QVariantMap selected = itemAt(m_selectedIndex); !selected.isEmpty()) {
        const QString id = selected.value(QStringLiteral("id")).toString();
        store().setValue(IdKey, id);
        item = Payload::municipality(id, selected.value(QStringLiteral("desc")).toString(),
                                     selected.value(QStringLiteral("codiceArea")).toString());
    }
    app()->dispatchEvent(BusEvents::clearAllGraphic, Empty);
    app()->dispatchEvent(BusEvents::hideSearchResource, Empty);
    app()->dispatchEvent(BusEvents::zoomComune, item);
    app()->dispatchEvent(BusEvents::reloadXML, Empty);
    if (navigator())
        navigator()->push(ScreenId::Informazioni, item, Transition::slide(Transition::Right));
}
