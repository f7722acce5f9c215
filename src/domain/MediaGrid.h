#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

// Where the gallery and the video list put their thumbnails, and the addresses they load. Without
// a screen, so the operators' tool previews a place's media with the same rules as the app.
namespace MediaGrid {

struct PhotoCell
{
    int x = 0;
    int y = 0;
    qreal size = 0; // the side of the square thumbnail
    QString url;    // the thumbnail, as the server sent it
    QString full;   // the full-size photo the viewer opens
};

struct VideoCell
{
    int x = 0;
    int y = 0;
    qreal width = 0;
    qreal height = 0;
    QString id;
    QUrl thumbnail;
    QUrl embed;
};

inline constexpr int PhotoFields = 12;
inline constexpr int VideoFields = 6;

// "field_fot1galleria" ... "field_fot12galleria", in order; a field that is absent or only the
// content folder URL is skipped and leaves no hole. height is the grid area's height.
QList<PhotoCell> photos(const QJsonObject &item, qreal height, const QUrl &contentFolder);

// The photo, ".crop_display", then the photo's last four characters (its extension with the dot).
QString fullSizeUrl(const QString &photoUrl);

// "field_video1" ... "field_video6", in order; an absent or empty field is skipped.
QList<VideoCell> videos(const QJsonObject &item, qreal height, const QUrl &imageHost, const QUrl &webHost);

// The video service's pages and pictures for one video id; the id is one path segment or one
// query value, percent-encoded, so that no id from the content server can change the address.
QUrl thumbnailUrl(const QUrl &imageHost, const QString &id, const QString &number = QStringLiteral("1"));
QUrl embedUrl(const QUrl &webHost, const QString &id);
QUrl watchUrl(const QUrl &webHost, const QString &id);

} // namespace MediaGrid
