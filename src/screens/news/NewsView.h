#pragma once

#include "core/ContentFetch.h"
#include "screens/shell/ViewBase.h"

#include <QJsonValue>
#include <QPointer>
#include <QRectF>
#include <QUrl>

class MessageBox;
class NewsShare;

// The mayor's news, first view of the News tab: the communication of the chosen municipality,
// its video and its contacts; its share buttons hand the shares to its share part (NewsShare).
class NewsView : public ViewBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("screens/shell/MessageBox.h")
    Q_PROPERTY(QString titolo READ titolo NOTIFY infoChanged)
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY infoChanged)
    Q_PROPERTY(QUrl thumbnail READ thumbnail NOTIFY infoChanged)
    Q_PROPERTY(bool txtNoVideoVisible READ txtNoVideoVisible NOTIFY infoChanged)
    Q_PROPERTY(bool socialVideoVisible READ socialVideoVisible NOTIFY infoChanged)
    Q_PROPERTY(QString descrizione READ descrizione NOTIFY infoChanged)
    Q_PROPERTY(QString telefono READ telefono NOTIFY infoChanged)
    Q_PROPERTY(QString sito READ sito NOTIFY infoChanged)
    Q_PROPERTY(QString email READ email NOTIFY infoChanged)
    Q_PROPERTY(bool busyIndicatorVisible READ busyIndicatorVisible NOTIFY busyChanged)
    Q_PROPERTY(QUrl pageUrl READ pageUrl NOTIFY pageChanged)
    Q_PROPERTY(bool pageVisible READ pageVisible NOTIFY pageChanged)
    Q_PROPERTY(QUrl watchUrl READ watchUrl NOTIFY infoChanged)
    Q_PROPERTY(QUrl loginPageUrl READ loginPageUrl NOTIFY loginPageChanged)
    Q_PROPERTY(bool loginPageVisible READ loginPageVisible NOTIFY loginPageChanged)
    Q_PROPERTY(int loginPageTop READ loginPageTop CONSTANT)
    Q_PROPERTY(MessageBox *titleWindow1 READ titleWindow1 CONSTANT)
    Q_PROPERTY(QString facebookPicture READ facebookPicture NOTIFY picturesChanged)
    Q_PROPERTY(QString twitterPicture READ twitterPicture NOTIFY picturesChanged)
    Q_PROPERTY(QString closePicture READ closePicture CONSTANT)
    Q_PROPERTY(ContentFetch *content READ content CONSTANT)
    // Nothing is shared or copied before the communication is in.
    Q_PROPERTY(bool shareEnabled READ shareEnabled NOTIFY infoChanged)
public:
    explicit NewsView(QObject *parent = nullptr);
    ~NewsView() override;

    QString titolo() const { return _titolo; }
    bool hasVideo() const { return !idVideo.isEmpty(); }
    QUrl thumbnail() const { return m_thumbnail; }
    bool txtNoVideoVisible() const { return m_filled && idVideo.isEmpty(); }
    bool socialVideoVisible() const { return m_filled && !idVideo.isEmpty(); }
    QString descrizione() const { return m_descrizione; }
    QString telefono() const { return m_telefono; }
    QString sito() const { return m_sito; }
    QString email() const { return m_email; }
    bool busyIndicatorVisible() const { return m_busy; }
    // The embedded video page in play; empty when none.
    QUrl pageUrl() const { return m_page; }
    bool pageVisible() const { return !m_page.isEmpty(); }
    // What the browser plays where the app cannot show the embedded page.
    QUrl watchUrl() const { return urlVideo; }
    // The social network's login page while the user logs in; empty otherwise.
    QUrl loginPageUrl() const;
    bool loginPageVisible() const { return !loginPageUrl().isEmpty(); }
    int loginPageTop() const { return 60; }
    MessageBox *titleWindow1() const;
    QString facebookPicture() const { return picture(QStringLiteral("btnFacebookVideo")); }
    QString twitterPicture() const { return picture(QStringLiteral("btnTwitterVideo")); }
    QString closePicture() const { return QStringLiteral("assets/low-res/close.png"); }
    ContentFetch *content() const { return m_content; }
    bool shareEnabled() const { return m_filled; }

    QString nomeComune;
    QString idComune;
    QString _titolo;
    QString idElement;
    QJsonValue decodedRest;
    QString idVideo;
    QString thumbnailNumber;
    QUrl urlVideo;
    QUrl _urlVideo;
    QString shortURL;
    bool _shareVideo = false;
    bool _shareDescrizione = false;

    void callRestService();
    void popolateInfo(const QJsonValue &decoded);
    // The characters of the description without its formatting: what a share of it posts.
    QString descriptionText() const;
    // The embedded page's rectangle in screen pixels: d is the screen's density over the
    // layout's, w and h the view's size.
    Q_INVOKABLE QRectF videoPageRect(qreal stageHeight, qreal d, qreal w, qreal h, qreal closeWidth) const;

    Q_INVOKABLE void imgVideo_completeHandler();
    Q_INVOKABLE void imgVideo_clickHandler();
    Q_INVOKABLE void imgCloseViewVideo_clickHandler();
    Q_INVOKABLE void viewHidden();
    Q_INVOKABLE void btnFacebookVideo_clickHandler();
    Q_INVOKABLE void btnFacebookDescrizione_clickHandler();
    Q_INVOKABLE void btnTwitterVideo_clickHandler();
    Q_INVOKABLE void btnCopiaLink_clickHandler();
    // Each address the login page shows.
    Q_INVOKABLE void loginPage_locationChangeHandler(const QUrl &url);
    Q_INVOKABLE void txtTelefono_clickHandler();
    Q_INVOKABLE void txtSitoInternet_clickHandler();
    Q_INVOKABLE void txtEmail_clickHandler();
    void closeFacebookLogin();

signals:
    void infoChanged();
    void busyChanged();
    void pageChanged();
    void loginPageChanged();

protected:
    void initialise() override;
    void creationComplete() override;
    void viewLeft() override;

private:
    void setBusy(bool busy);
    void shareOnFacebook();
    void releasePage();
    void openLink(const QString &field, const QString &value);

    QUrl m_thumbnail;
    QString m_descrizione;
    QString m_telefono;
    QString m_sito;
    QString m_email;
    bool m_filled = false;
    bool m_busy = false;
    QUrl m_page;
    int m_pagesMade = 0;
    NewsShare *m_share;
    ContentFetch *m_content;
};
