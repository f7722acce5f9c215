#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QUrlQuery>

// What the login page does on the sandbox's dialog when the user presses "Accedi" or
// "Annulla": the dialog's form is sent and the address it redirects to comes back (empty when
// the dialog answered no redirect).
inline QUrl sandboxLoginRedirect(QNetworkAccessManager &network, const QUrl &dialog, bool accept = true)
{
    const auto wait = [](QNetworkReply *reply) {
        QSignalSpy done(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            done.wait(5000);
        reply->deleteLater();
        return reply;
    };
    QNetworkReply *page = wait(network.get(QNetworkRequest(dialog)));
    if (page->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return QUrl();
    const QUrlQuery asked(dialog);
    QUrlQuery form;
    for (const char *key : {"client_id", "redirect_uri", "scope", "state"})
        form.addQueryItem(QLatin1String(key), QString::fromLatin1(QUrl::toPercentEncoding(
                                                  asked.queryItemValue(QLatin1String(key), QUrl::FullyDecoded))));
    form.addQueryItem(QStringLiteral("azione"), accept ? QStringLiteral("accedi") : QStringLiteral("annulla"));
    QUrl confirm = dialog;
    confirm.setQuery(QString());
    confirm.setPath(confirm.path() + QStringLiteral("/confirm"));
    QNetworkRequest request(confirm);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = wait(network.post(request, form.toString(QUrl::FullyEncoded).toUtf8()));
    return QUrl::fromEncoded(reply->rawHeader("Location"), QUrl::StrictMode);
}
