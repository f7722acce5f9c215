/*
 * Runs one municipality's feature query and pairs the answer with the layer's drawing symbols.
 * Once the layer has loaded, two request chains run side by side: the description followed by its
 * pictures, ending in m_symbolsReady, and the feature query, ending in m_answered. Both end in
 * finishIfReady(), which emits the outcome and schedules deletion. A layer that fails to load
 * reports failed() directly, before either chain starts.
 */
#include "domain/KindQuery.h"

KindQuery::KindQuery(FeatureKind kind, const LayerRecord &record, const QString &municipalityId, const QString &defaultPicture,
                     QObject *parent)
    : QObject(parent)
    , m_kind(kind)
    , m_record(record)
    , m_municipalityId(municipalityId)
{
    m_symbols.defaultPicture = defaultPicture;
}

QString KindQuery::sqlLiteral(const QString &text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return doubled;
}

QString KindQuery::whereClause(const QString &expression, const QString &municipalityId)
{
    return expression + QStringLiteral(" AND ID_COMUNE='") + sqlLiteral(municipalityId) + QLatin1Char('\'');
}

void KindQuery::start()
{
    m_record.layer->whenLoaded(
        this,
        [this] {
            requestDrawingInfo();
            sendQuery();
        },
        [this](const QString &error) {
            emit failed(error);
            deleteLater();
        });
}

void KindQuery::requestDrawingInfo()
{
    ++m_drawingAttempts;
    const auto [service, number] = MapServiceLayer::splitLayerUrl(m_record.config.url);
    ServiceRequest *request = m_record.layer->requestLayerDescription(service, number);
    connect(request, &ServiceRequest::finished, this, [this, request] {
        if (!request->ok()) {
            // No list and no default mode: the graphics go without symbols of their own.
            m_symbols.renderer = Renderer();
            m_symbols.defaultSymbol = false;
            m_symbolsReady = true;
            finishIfReady();
            return;
        }
        // The assignment below replaces the whole of m_symbols, so the default picture is copied
        // out first and passed in again.
        const QString picture = m_symbols.defaultPicture;
        m_symbols = KindSymbols::fromDescription(m_kind, LayerDescription::fromJson(request->json()), picture);
        // The counter is already 1 when the first answer arrives, so with DrawingRetries at 2 the
        // first and second empty lists are asked for again and the third is accepted as it is:
        // three requests at most.
        if (m_kind == FeatureKind::PuntiCritici && m_symbols.renderer.present && m_symbols.renderer.uniqueValues.isEmpty()
            && m_drawingAttempts <= DrawingRetries) {
            requestDrawingInfo();
            return;
        }
        loadPictures();
    });
}

void KindQuery::loadPictures()
{
    QList<Symbol *> missing;
    for (Renderer::UniqueValue &entry : m_symbols.renderer.uniqueValues)
        missing.append(&entry.symbol);
    missing.append(&m_symbols.renderer.symbol);
    for (Symbol *symbol : std::as_const(missing)) {
        if (symbol->type != Symbol::PictureMarker || !symbol->image.isNull() || symbol->url.isEmpty())
            continue;
        ServiceRequest *request = m_record.layer->requestPicture(symbol->url);
        if (!request)
            continue;
        ++m_picturesPending;
        // The symbols stay where they are until the build: m_symbols is not touched meanwhile.
        connect(request, &ServiceRequest::finished, this, [this, request, symbol] {
            // A picture that fails to arrive still counts as arrived, so it leaves its symbol
            // without an image instead of holding up the build.
            if (request->ok())
                symbol->image.loadFromData(request->body());
            pictureArrived();
        });
    }
    // With nothing to fetch, no reply will ever call pictureArrived(), so the symbols are declared
    // ready here.
    if (m_picturesPending == 0) {
        m_symbolsReady = true;
        finishIfReady();
    }
}

void KindQuery::pictureArrived()
{
    if (--m_picturesPending > 0)
        return;
    m_symbolsReady = true;
    finishIfReady();
}

void KindQuery::sendQuery()
{
    ServiceRequest *request =
        m_record.layer->query(whereClause(m_record.config.expression, m_municipalityId), true, ServiceRequest::Body::Raw);
    connect(request, &ServiceRequest::finished, this, [this, request] {
        m_answered = true;
        RequestError error;
        m_queryOk = request->features(&m_answer, &error);
        m_error = error.text;
        finishIfReady();
    });
}

void KindQuery::finishIfReady()
{
    // deleteLater() leaves the object alive until control returns to the event loop, so a late
    // symbol reply can still get here after a failed query; the flag keeps it from emitting a
    // second outcome.
    if (m_finished)
        return;
    // A failed query is reported at once, without waiting for symbols that would have nothing to
    // draw.
    if (m_answered && !m_queryOk) {
        m_finished = true;
        emit failed(m_error);
        deleteLater();
        return;
    }
    if (!m_answered || !m_symbolsReady)
        return;
    m_finished = true;
    if (m_answer.features.isEmpty()) {
        emit empty();
    } else {
        emit built(FeatureBuild::build(m_kind, m_record.config, m_record.layer->description(), m_record.domains.get(), m_symbols,
                                       m_answer));
    }
    deleteLater();
}
