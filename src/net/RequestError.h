#pragma once

#include <QNetworkReply>
#include <QString>

// What went wrong with one request, whatever the client: the kind, the HTTP status when the
// server answered (0 otherwise), Qt's error code and its text.
struct RequestError
{
    enum class Kind { None, Network, Timeout, Http, Undecodable };

    Kind kind = Kind::None;
    int httpStatus = 0;
    QNetworkReply::NetworkError code = QNetworkReply::NoError;
    QString text;

    bool isError() const { return kind != Kind::None; }
    // The HTTP status when there is one, else the name of Qt's error code ("ConnectionRefusedError").
    QString codeText() const;
};
