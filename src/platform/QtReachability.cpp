/*
 * Checks a probe page with a GET that bypasses the cache, and turns the end of that request into
 * checked(). The request is a child of this object, so destroying the checker drops pending
 * checks.
 */
#include "platform/QtReachability.h"

#include "net/Request.h"

QtReachability::QtReachability(QNetworkAccessManager *network, int timeoutMs, QObject *parent)
    : Reachability(parent)
    , m_network(network)
    , m_timeoutMs(timeoutMs)
{
}

void QtReachability::check(const QUrl &probe)
{
    RequestOptions options;
    options.timeoutMs = m_timeoutMs;
    options.alwaysNetwork = true;
    Request *request = Request::get(m_network, probe, options, this);
    connect(request, &Request::finished, this, [this, request] {
        const int status = request->httpStatus();
        // When ok() holds, 204 or 302 counts as reachable, while 0 or 404 does not.
        emit checked(request->ok() && status >= 200 && status < 400);
    });
}
