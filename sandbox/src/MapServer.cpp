/*
 * Answers ArcGIS-style map requests from data held in the process, reached either directly or
 * through a proxy route. Both ways end in handle(), which merges form parameters into the query,
 * lets resource() pick the answer from the path, and only then applies the format asked for in
 * `f`. A layer query runs in stages: the where clause is split, read and checked against the
 * layer's fields, matching rows are collected, a spatial filter may narrow them, and the rows left
 * are written out with the requested fields.
 */
#include "MapServer.h"
#include "SpatialFilter.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

namespace {

// The code goes into the JSON body only, so a client has to look for "error" there rather than at
// the HTTP status.
HttpResponse errorAnswer(int code, const QString &message, const QString &detail)
{
    const QJsonObject error{{"code", code}, {"message", message}, {"details", QJsonArray{detail}}};
    // ArcGIS Server reports request errors in a 200 answer.
    return HttpResponse::json(QJsonDocument(QJsonObject{{"error", error}}).toJson(QJsonDocument::Compact));
}

// Always compact JSON; handle() reparses it when an indented form or a page is wanted.
HttpResponse jsonAnswer(const QJsonObject &o)
{
    return HttpResponse::json(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Splits at AND outside quoted literals.
QStringList splitAnd(const QString &where)
{
    // "A='x AND y' AND B=1" gives "A='x AND y'" and "B=1". A doubled quote inside a literal flips
    // the flag twice and so leaves it unchanged. There is always at least one term, empty for an
    // empty clause.
    QStringList terms;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < where.size(); ++i) {
        const QChar c = where.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && where.mid(i, 5).compare(QLatin1String(" AND "), Qt::CaseInsensitive) == 0) {
            terms.append(current);
            current.clear();
            // With the loop's own increment this skips the five characters of " AND ".
            i += 4;
            continue;
        }
        current.append(c);
    }
    terms.append(current);
    return terms;
}

// One comparison of a where clause. The left side is a field name or, as in "1=1", a number kept
// as text; the right side is a string or a number.
struct Term
{
    QString left;
    QString op;
    QJsonValue right;
    bool leftIsNumber = false;
};

// Reads "left op value" and returns false for anything else, in which case *term may be half
// filled. OR is not supported: in "A='x' OR B='y'" the value would be "'x' OR B='y'", which fails
// on its lone quotes.
bool readTerm(const QString &text, Term *term)
{
    // Two-character operators stand before their one-character beginnings; otherwise "A>=5" would
    // read as ">" with the value "=5".
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_]*|-?[0-9.]+)\s*(>=|<=|<>|!=|=|>|<)\s*(.+?)\s*$)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    term->left = m.captured(1);
    term->op = m.captured(2);
    bool number = false;
    term->left.toDouble(&number);
    // Text such as "1.2.3" passes the pattern but is no number, so select() looks it up as a field
    // and rejects it.
    term->leftIsNumber = number;
    const QString value = m.captured(3);
    if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\''))) {
        QString inner = value.mid(1, value.size() - 2);
        QString rest = inner;
        // A lone quote inside the literal would end it early: the clause does not read.
        if (rest.replace(QStringLiteral("''"), QString()).contains(QLatin1Char('\'')))
            return false;
        // Doubled quotes stand for one: 'L''Aquila' becomes L'Aquila. A quoted number stays a
        // string and does not equal a numeric attribute.
        term->right = inner.replace(QStringLiteral("''"), QStringLiteral("'"));
        return true;
    }
    const double d = value.toDouble(&number);
    if (!number)
        return false;
    term->right = d;
    return true;
}

// Numbers compare by value and strings case-sensitively. Values of different types, or a null or
// missing attribute, have no order, so only the "not equal" operators hold for them.
bool compare(const QJsonValue &a, const QString &op, const QJsonValue &b)
{
    int c = 0;
    if (a.isDouble() && b.isDouble())
        c = a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
    else if (a.isString() && b.isString())
        c = QString::compare(a.toString(), b.toString());
    else
        return op == QLatin1String("<>") || op == QLatin1String("!=");
    if (op == QLatin1String("="))
        return c == 0;
    if (op == QLatin1String("<>") || op == QLatin1String("!="))
        return c != 0;
    if (op == QLatin1String(">"))
        return c > 0;
    if (op == QLatin1String("<"))
        return c < 0;
    if (op == QLatin1String(">="))
        return c >= 0;
    // Reached for "<=" alone, as long as op comes from readTerm(); a new operator in its pattern
    // needs a branch above.
    return c <= 0;
}

QStringList fieldNames(const MapServerData::Layer &layer)
{
    QStringList names;
    for (const QJsonValue &f : layer.description.value(QLatin1String("fields")).toArray())
        names.append(f.toObject().value(QLatin1String("name")).toString());
    return names;
}

// Where a proxy request "<proxy>?<target>" goes; null when it names no target.
QUrl proxyTarget(const HttpRequest &request)
{
    // Cuts the raw target at the first '?' only, so the target keeps its own query: "P?a/b?f=json"
    // gives "a/b?f=json". The decoded query items would no longer show where the target's own
    // parameters belong.
    const qsizetype mark = request.rawTarget.indexOf('?');
    return mark < 0 ? QUrl() : QUrl::fromEncoded(request.rawTarget.mid(mark + 1));
}

// A POSTed form carries the same parameters as a GET's query.
HttpRequest withFormBody(const HttpRequest &request)
{
    HttpRequest out = request;
    if (request.method == "POST" && request.headers.value("content-type").startsWith("application/x-www-form-urlencoded")) {
        // In a form '+' means a space, but QUrlQuery leaves it alone. Replacing it before any
        // percent-decoding keeps a real plus, sent as %2B, intact.
        const QUrlQuery form(QString::fromUtf8(request.body).replace(QLatin1Char('+'), QLatin1Char(' ')));
        // Items are handed over still encoded, as addQueryItem() expects. They go after those of
        // the URL, and queryItemValue() returns the first match, so the URL wins when both carry a
        // key.
        for (const auto &[key, value] : form.queryItems(QUrl::FullyEncoded))
            out.query.addQueryItem(key, value);
    }
    return out;
}

// Without f=json a real server answers its HTML services directory page.
HttpResponse directoryPage(const QString &path, const QByteArray &json)
{
    // Escaping makes markup characters in attribute values and in the path show as text instead of
    // being read as tags.
    const QByteArray pretty = QJsonDocument::fromJson(json).toJson(QJsonDocument::Indented);
    const QByteArray escaped = QString::fromUtf8(pretty).toHtmlEscaped().toUtf8();
    return HttpResponse::html("<!doctype html><html><head><title>ArcGIS REST Services Directory</title></head><body>"
                              "<h2>"
                              + path.toHtmlEscaped().toUtf8() + "</h2><pre>" + escaped + "</pre></body></html>");
}

} // namespace

// Becomes a child of the server, which deletes it in the end. The handlers capture `this`, so it
// must not be deleted earlier while the routes are still in place.
MapServer::MapServer(HttpServer *server)
    : QObject(server)
{
    server->route(QString::fromLatin1(ServicesPath), [this](const HttpRequest &r) { return handle(r); }, {"GET", "POST"});
    server->route(QString::fromLatin1(ProxyPath), [this](const HttpRequest &r) { return proxy(r); }, {"GET", "POST"});
    // Gives the server the path behind a proxy request, so a fault set on a service path also hits
    // requests that come through the proxy.
    server->forwarding(QString::fromLatin1(ProxyPath),
                       [](const HttpRequest &r) { return proxyTarget(r).path(QUrl::FullyDecoded); });
}

// Opens no connection: the target is turned into a request and answered by handle() in the same
// process. Its scheme and host play no part, only its path and query.
HttpResponse MapServer::proxy(const HttpRequest &request)
{
    const QUrl target = proxyTarget(request);
    // Tested before validity because an empty QUrl is also invalid and would otherwise get the
    // 403.
    if (target.isEmpty())
        return HttpResponse{400, "text/plain", "missing target"};
    if (!target.isValid() || !target.path().startsWith(QLatin1String(ServicesPath)))
        return HttpResponse{403, "text/plain", "target not served by this proxy"};
    // The copy keeps method, headers and body, so a form POSTed through the proxy still has its
    // parameters merged in handle().
    HttpRequest forwarded = request;
    forwarded.path = target.path(QUrl::FullyDecoded);
    forwarded.query = QUrlQuery(target.query(QUrl::FullyEncoded));
    forwarded.rawTarget = target.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    return handle(forwarded);
}

HttpResponse MapServer::handle(const HttpRequest &received)
{
    // Merging comes first because `f` and the query parameters may arrive in the form body.
    const HttpRequest request = withFormBody(received);
    const HttpResponse response = resource(request);
    if (!response.contentType.startsWith("application/json"))
        return response; // tiles and pictures have no format
    const QString format = request.query.queryItemValue(QStringLiteral("f"));
    if (format == QLatin1String("pjson"))
        return HttpResponse::json(QJsonDocument::fromJson(response.body).toJson(QJsonDocument::Indented), response.status);
    // A missing or unknown `f` gets the HTML page too, also when the JSON is an error.
    return format == QLatin1String("json") ? response : directoryPage(request.path, response.body);
}

HttpResponse MapServer::resource(const HttpRequest &request)
{
    // The number of parts selects the resource: S/MapServer/2 describes a layer,
    // S/MapServer/2/query queries it and S/MapServer/2/images/ID fetches a picture. Empty parts
    // are dropped, so a trailing slash changes nothing.
    const QStringList parts = request.path.mid(qsizetype(strlen(ServicesPath))).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() < 2 || parts.at(1) != QLatin1String("MapServer"))
        return HttpResponse::notFound();
    const QString service = parts.at(0);
    if (service == QLatin1String("BaseMap")) {
        if (parts.size() == 2)
            return jsonAnswer(m_data.baseMapDescription());
        // Tile numbers that do not parse become 0 rather than an error.
        if (parts.size() == 6 && parts.at(2) == QLatin1String("tile"))
            return tile(parts.at(3).toInt(), parts.at(4).toInt(), parts.at(5).toInt());
        return HttpResponse::notFound();
    }
    if (parts.size() < 3)
        return HttpResponse::notFound();
    bool ok = false;
    const int number = parts.at(2).toInt(&ok);
    // A layer part that is not a number and an unknown layer end the same way, in a JSON error and
    // not a 404.
    const MapServerData::Layer *layer = ok ? m_data.layer(service, number) : nullptr;
    if (!layer)
        return errorAnswer(400, QStringLiteral("Invalid or missing input parameters."), QStringLiteral("Layer not found"));
    if (parts.size() == 3)
        return jsonAnswer(layer->description);
    if (parts.size() == 4 && parts.at(3) == QLatin1String("query"))
        return query(*layer, request);
    if (parts.size() == 5 && parts.at(3) == QLatin1String("images")) {
        const QByteArray png = m_data.picture(parts.at(4));
        return png.isEmpty() ? HttpResponse::notFound() : HttpResponse::png(png);
    }
    return HttpResponse::notFound();
}

// Appends the indexes of the features that satisfy every term. All terms are read and checked
// before the first row is tested, so on failure `rows` is untouched and `error` says why. Field
// names must match in case.
bool MapServer::select(const MapServerData::Layer &layer, const QString &where, QList<int> *rows, QString *error)
{
    const QStringList names = fieldNames(layer);
    QList<Term> terms;
    for (const QString &text : splitAnd(where)) {
        Term t;
        if (!readTerm(text, &t)) {
            *error = QStringLiteral("Invalid where clause: ") + text.trimmed();
            return false;
        }
        if (!t.leftIsNumber && !names.contains(t.left)) {
            *error = QStringLiteral("Invalid field: ") + t.left;
            return false;
        }
        terms.append(t);
    }
    for (int i = 0; i < layer.features.size(); ++i) {
        const QJsonObject attributes = layer.features.at(i).toObject().value(QLatin1String("attributes")).toObject();
        bool all = true;
        for (const Term &t : std::as_const(terms)) {
            // A numeric left side is the same for every row, so "1=1" keeps all rows and "1=0"
            // none.
            const QJsonValue left = t.leftIsNumber ? QJsonValue(t.left.toDouble()) : attributes.value(t.left);
            if (!compare(left, t.op, t.right)) {
                all = false;
                break;
            }
        }
        if (all)
            rows->append(i);
    }
    return true;
}

HttpResponse MapServer::query(const MapServerData::Layer &layer, const HttpRequest &request) const
{
    const QString where = request.query.queryItemValue(QStringLiteral("where"), QUrl::FullyDecoded);
    const QString outFields = request.query.queryItemValue(QStringLiteral("outFields"), QUrl::FullyDecoded);
    // Geometry is included unless the parameter is exactly "false".
    const bool geometry = request.query.queryItemValue(QStringLiteral("returnGeometry")) != QLatin1String("false");
    const QStringList names = fieldNames(layer);
    // Without outFields the list is empty and the features carry empty attributes; no default set
    // is filled in.
    QStringList out = outFields.trimmed() == QLatin1String("*") ? names : outFields.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString &f : out) {
        f = f.trimmed();
        if (!names.contains(f))
            return errorAnswer(400, QStringLiteral("Unable to complete operation."), QStringLiteral("Invalid field: ") + f);
    }
    QList<int> rows;
    QString error;
    // An empty clause would fail to read as a term, so "1=1" takes its place.
    if (!select(layer, where.isEmpty() ? QStringLiteral("1=1") : where, &rows, &error))
        return errorAnswer(400, QStringLiteral("Unable to complete operation."), error);
    // Runs on the rows the where clause kept, so it has to come after select().
    if (SpatialFilter::present(request.query) && !SpatialFilter::apply(layer, request.query, &rows, &error))
        return errorAnswer(400, QStringLiteral("Unable to complete operation."), error);

    QJsonObject aliases;
    QJsonArray fields;
    // Walks the layer's own list, so `fields` follows the layer's order whatever order the request
    // used.
    for (const QJsonValue &f : layer.description.value(QLatin1String("fields")).toArray()) {
        const QJsonObject fo = f.toObject();
        if (!out.contains(fo.value(QLatin1String("name")).toString()))
            continue;
        aliases.insert(fo.value(QLatin1String("name")).toString(), fo.value(QLatin1String("alias")));
        fields.append(QJsonObject{{"name", fo.value(QLatin1String("name"))},
                                  {"type", fo.value(QLatin1String("type"))},
                                  {"alias", fo.value(QLatin1String("alias"))}});
    }
    QJsonArray features;
    for (int i : std::as_const(rows)) {
        const QJsonObject source = layer.features.at(i).toObject();
        const QJsonObject all = source.value(QLatin1String("attributes")).toObject();
        QJsonObject attributes;
        // Inserting an undefined value into a QJsonObject would remove the key; turning it into
        // null keeps every requested field in each feature.
        for (const QString &f : std::as_const(out))
            attributes.insert(f, all.value(f).isUndefined() ? QJsonValue() : all.value(f));
        QJsonObject feature{{"attributes", attributes}};
        if (geometry) {
            QJsonObject g = source.value(QLatin1String("geometry")).toObject();
            // The reference is stated once for the whole answer, so it is dropped from the single
            // geometries.
            g.remove(QLatin1String("spatialReference"));
            feature.insert("geometry", g);
        }
        features.append(feature);
    }
    // 102100 is the older Esri number for Web Mercator and 3857 its EPSG code; both are given for
    // it, other systems only by their wkid.
    const QJsonObject sr =
        layer.wkid == 102100 ? QJsonObject{{"wkid", 102100}, {"latestWkid", 3857}} : QJsonObject{{"wkid", layer.wkid}};
    return jsonAnswer({{"displayFieldName", layer.description.value(QLatin1String("displayField"))},
                       {"fieldAliases", aliases},
                       {"geometryType", layer.description.value(QLatin1String("geometryType"))},
                       {"spatialReference", sr},
                       {"fields", fields},
                       {"features", features}});
}
