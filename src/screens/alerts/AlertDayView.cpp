/*
 * Shows one day's alert levels as rows and opens an information page for the row that is tapped.
 * The twin passed in supplies the day's store key, bus events and state names, so the same code
 * can serve different days. Rows are filled from the store on creation and again on each refresh
 * event. A tap becomes a content alias, and the fetch ends in popolateInfo() or requestFailed(),
 * which both open the page. The state is also kept in the store under one key that is the same for
 * every twin.
 */
#include "screens/alerts/AlertDayView.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "core/Allodra.h"
#include "domain/AlertRecord.h"
#include "domain/AlertSpeech.h"
#include "tools/RichTextPictures.h"
#include "tools/TextCleanup.h"

#include <QJsonObject>

namespace {

const QString LevelCaption = QStringLiteral("Codice: ");
const QString StateKey = StoreKeys::previusStateAllerta;

} // namespace

AlertDayView::AlertDayView(const AlertDayTwin &twin, QObject *parent)
    : ViewBase(parent)
    , m_twin(twin)
    , m_rows(new AlertRows(this))
    , m_content(new ContentFetch(this))
{
    connect(m_content, &ContentFetch::popolateInfo, this, &AlertDayView::popolateInfo);
    connect(m_content, &ContentFetch::requestFailed, this, &AlertDayView::requestFailed);
    setTitle(twin.title);
    setCurrentState(twin.listState);
}

// Joins the prefix of the risk type and what follows the caption: "Vento" with "Codice: 2" gives
// "vento_L2". Without the caption the result is a null string, which the tap handler checks for.
QString AlertDayView::getCmsIdAllerta(const QString &typeWord, const QString &levelLabel)
{
    const qsizetype at = levelLabel.indexOf(LevelCaption);
    if (at < 0)
        return QString();
    static const QHash<QString, QString> prefixes = {
        {QStringLiteral("idrogeologico"), QStringLiteral("idro_L")}, {QStringLiteral("idraulico"), QStringLiteral("idra_L")},
        {QStringLiteral("temporali"), QStringLiteral("tempo_L")},    {QStringLiteral("vento"), QStringLiteral("vento_L")},
        {QStringLiteral("mareggiate"), QStringLiteral("mare_L")},    {QStringLiteral("neve"), QStringLiteral("neve_L")},
        {QStringLiteral("ghiaccio"), QStringLiteral("ghiaccio_L")},
    };
    return prefixes.value(typeWord.toLower()) + levelLabel.mid(at + LevelCaption.size());
}

// Accepts hexadecimal with 0x or plain decimal: "0xFF8800" gives "#ff8800" and "16711680" gives
// "#ff0000". Text that is not a number gives black.
QString AlertDayView::colourOf(const QString &colore)
{
    const QString t = colore.trimmed();
    bool ok = false;
    const qulonglong value =
        t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? t.mid(2).toULongLong(&ok, 16) : t.toULongLong(&ok, 10);
    // The mask keeps the low 24 bits, so 0xFFFF0000 loses its top byte and becomes red.
    const quint32 rgb = ok ? quint32(value & 0xFFFFFFu) : 0u;
    // Padded to six digits: 255 becomes "#0000ff", not "#ff".
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

void AlertDayView::initialise()
{
    // The server must be set before a tap can start a request.
    m_content->setServer(ContentServer::of(*app()), &store());
    EventBus &bus = app()->bus();
    bus.addEventListener(m_twin.refreshEvent, this, BusEvents::showInfo, [this](const BusEvent &) { showInfo(); });
    bus.addEventListener(m_twin.backEvent, this, m_twin.backEvent, [this](const BusEvent &) { hideShowInfoAllerta(); });
    app()->dispatchEvent(BusEvents::changeIconClose, QStringLiteral("True"));
}

void AlertDayView::creationComplete()
{
    if (navigator())
        navigator()->setActionBarVisible(false);
    if (store().contains(m_twin.dayKey)) {
        popolateLabel();
    } else {
        if (m_twin.fillsDate)
            setDateLabel();
        // No results for this day yet: the rows stay untouched until a refresh event brings them.
        readNotice();
        emit lblDataXmlChanged();
    }
    // Written last, because popolateLabel() may have changed the state without recording it.
    store().setValue(StateKey, currentState());
}

void AlertDayView::viewReturned()
{
    // Another day's view writes the same key, so this view puts its own state back.
    store().setValue(StateKey, currentState());
}

void AlertDayView::popolateLabel()
{
    if (m_twin.fillsDate)
        setDateLabel();
    // Not recorded as the panel's state: the back key still sees where the user was.
    if (m_twin.refillShowsList)
        setCurrentState(m_twin.listState);
    // Three cases: stored results give one row per record, results that have gone give blank rows,
    // and a day never filled gives an empty list.
    const QVariant stored = store().value(m_twin.dayKey);
    QList<AlertRow> rows;
    if (stored.isValid()) {
        for (const AlertRecord &record : DayResults::fromVariant(stored))
            rows.append({record.TitoloRischio, LevelCaption + record.Codice, colourOf(record.Colore),
                         AlertSpeech::phrase(record.TitoloRischio, m_twin.spokenDay, &record)});
    } else if (m_rowsFilled) {
        // The levels shown were of another municipality: blank rows, which a tap ignores.
        rows = QList<AlertRow>(RowCount);
    }
    m_rows->fill(rows);
    // Remembers whether real levels are on show, which decides on the next refresh if they must be
    // blanked.
    m_rowsFilled = stored.isValid();
    readNotice();
    emit lblDataXmlChanged();
}

void AlertDayView::readNotice()
{
    m_avviso = store().text(QStringLiteral("avvisoBollettino"));
    m_dettaglio = store().text(QStringLiteral("dettaglioBollettino"));
}

void AlertDayView::setDateLabel()
{
    const QString emissione = store().text(StoreKeys::dataEmissioneXml);
    // The issue date wins; the creation date is used only when it is empty.
    m_lblDataXml = emissione.isEmpty() ? store().text(StoreKeys::dataCreazioneXml) : emissione;
}

void AlertDayView::showInfo()
{
    popolateLabel();
}

void AlertDayView::hideShowInfoAllerta()
{
    // Unlike the refill in popolateLabel(), going back also records the list state in the store.
    setCurrentState(m_twin.listState);
    store().setValue(StateKey, m_twin.listState);
}

void AlertDayView::campo_clickHandler(int row)
{
    // Checked before the row is read, so an index outside 0 to RowCount - 1 does nothing.
    if (row < 0 || row >= RowCount)
        return;
    const AlertRow &fields = m_rows->at(row);
    const QString alias = getCmsIdAllerta(fields.lblAllerta, fields.lblLivelloAllerta);
    // A blank row has no caption in its level label, so its alias is null and no request is made.
    if (alias.isNull())
        return;
    // The rows wait under a busy indicator; only the latest tap's answer opens its page.
    m_content->callRestService(alias, alias);
}

void AlertDayView::showInfoPage()
{
    setCurrentState(m_twin.infoState);
    store().setValue(StateKey, m_twin.infoState);
}

void AlertDayView::requestFailed()
{
    // The page opens to say why it is empty, with "Riprova"; the back key leaves it as usual.
    showInfoPage();
    // Emptied so that the texts of an earlier page do not stay under the failure.
    m_imgInfoAllerta.clear();
    m_titoloAllerta.clear();
    m_corpoAllerta.clear();
    m_descrizioneLivelloImpatto.clear();
    emit infoChanged();
}

void AlertDayView::popolateInfo(const QJsonValue &decoded)
{
    decodedRest = decoded;
    showInfoPage();
    const QJsonObject item = decoded.toObject();
    // A missing field, or an answer that is not an object, reads as empty text.
    const auto text = [&item](const char *field) { return item.value(QLatin1String(field)).toString(); };
    m_imgInfoAllerta = text("field_foto");
    m_titoloAllerta = text("title");
    // Shown as rich text: pictures only from the content server.
    const QUrl server = app()->settings().contentServerUrl;
    // Special strings are replaced first, so that the picture filter works on the resulting text.
    m_corpoAllerta = RichTextPictures::keepFromServer(ConvertSpecialString::replace(text("description")), server);
    m_descrizioneLivelloImpatto =
        RichTextPictures::keepFromServer(ConvertSpecialString::replace(text("field_livelloimpatto")), server);
    // Sent once all four values are set, so listeners do not read a mix of old and new.
    emit infoChanged();
}
