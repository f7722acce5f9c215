#include "screens/news/NewsView.h"

#include "core/Allodra.h"
#include "core/ContentClient.h"
#include "core/DeviceProfile.h"
#include "core/SocialNetworkClient.h"
#include "core/UrlShortener.h"
#include "domain/MediaGrid.h"
#include "domain/NewsContent.h"
#include "platform/Clock.h"
#include "platform/UrlOpener.h"
#include "screens/search/ComuneCard.h"
#include "screens/shell/MessageBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QTextDocumentFragment>

namespace {

const QString Base = QStringLiteral("Base");
const QString ViewVideo = QStringLiteral("ViewVideo");
const QString LoginKey = QStringLiteral("previusStateComunicazioni");
const QString LoginFacebook = QStringLiteral("LoginFacebook");

} // namespace

NewsView::NewsView(QObject *parent)
    : ViewBase(parent)
    , m_titleWindow1(new MessageBox(true, QStringLiteral("Facebook!!"), QString(), this))
{
    setTitle(QStringLiteral("NOTIZIE"));
    setCurrentState(Base);
}

NewsView::~NewsView() = default;

void NewsView::initialise()
{
    const QString folder = DeviceProfile::bandFolder(app()->device().facts());
    setPicture(QStringLiteral("btnFacebookDescrizione"), folder + QStringLiteral("facebook.png"));
    setPicture(QStringLiteral("btnFacebookVideo"), folder + QStringLiteral("facebook.png"));
    setPicture(QStringLiteral("btnTwitterVideo"), folder + QStringLiteral("twitter.png"));
    emit picturesChanged();
    app()->bus().addEventListener(QStringLiteral("closeFacebookLogin"), this, QStringLiteral("closeFacebookLogin"),
                                  [this](const BusEvent &) { closeFacebookLogin(); });
}

void NewsView::creationComplete()
{
    if (navigator())
        navigator()->setActionBarVisible(false);
    store().setValue(QStringLiteral("previusStateGuida"), QVariant());
    const EncryptedStore &secure = app()->encryptedStore();
    nomeComune = secure.text(QStringLiteral("nomeComuneSelezionato"));
    idComune = secure.text(QStringLiteral("idComuneSelezionato"));
    _titolo = NewsContent::titolo(nomeComune);
    idElement = NewsContent::idElement(nomeComune, idComune);
    emit infoChanged();
    setBusy(true);
    callRestService();
}

void NewsView::callRestService()
{
    requestor = ContentClient::callRestService(*app(), idElement, nomeComune, this);
    connect(requestor, &ContentRequest::httpRequestComplete, this, &NewsView::popolateInfo);
}

void NewsView::popolateInfo(const QJsonValue &decoded)
{
    decodedRest = decoded;
    ContentClient::storeItem(store(), decoded);
    if (!decoded.isObject())
        return;
    const NewsContent::Shown shown = NewsContent::show(decoded.toObject(), app()->settings());
    idVideo = shown.idVideo;
    thumbnailNumber = shown.thumbnailNumber;
    m_thumbnail = shown.thumbnail;
    urlVideo = shown.watch;
    _urlVideo = shown.embed;
    m_descrizione = shown.description;
    m_telefono = shown.telefono;
    m_sito = shown.sito;
    m_email = shown.email;
    m_filled = true;
    emit infoChanged();
    // With a video the indicator turns until its thumbnail has loaded.
    if (idVideo.isEmpty())
        setBusy(false);
}

QString NewsView::descriptionText() const
{
    return QTextDocumentFragment::fromHtml(m_descrizione).toPlainText();
}

void NewsView::imgVideo_completeHandler()
{
    if (currentState() == Base)
        setBusy(false);
}

QRectF NewsView::videoPageRect(qreal stageHeight, qreal d, qreal w, qreal h, qreal closeWidth) const
{
    // The first page of the view is placed as the video state is built, a later one made anew.
    const qreal margin = m_pagesMade <= 1 ? 7 : 5;
    return QRectF(10, stageHeight - d * h - 30, d * w - closeWidth - margin, d * h - 90);
}

void NewsView::imgVideo_clickHandler()
{
    if (idVideo.isEmpty() || currentState() == ViewVideo)
        return;
    setBusy(true);
    app()->dispatchEvent(QStringLiteral("hideBtnReturnHome"), QStringLiteral(""));
    if (DeviceProfile::isAndroid(app()->device().facts())) {
        if (navigator())
            navigator()->push(QStringLiteral("YouTubePlayer"), idVideo, Transition::slide(Transition::Left));
        setBusy(false);
        return;
    }
    app()->dispatchEvent(QStringLiteral("hideBtnMappa"), QStringLiteral(""));
    app()->dispatchEvent(QStringLiteral("hideBtnRicerca"), QStringLiteral(""));
    app()->dispatchEvent(QStringLiteral("hideBtnReturnHome"), QStringLiteral(""));
    setCurrentState(ViewVideo);
    ++m_pagesMade;
    m_page = _urlVideo;
    emit pageChanged();
    setBusy(false);
}

void NewsView::imgCloseViewVideo_clickHandler()
{
    if (currentState() != ViewVideo)
        return;
    setCurrentState(Base);
    releasePage();
    app()->dispatchEvent(QStringLiteral("showBtnMappa"));
    app()->dispatchEvent(QStringLiteral("showBtnRicerca"));
    app()->dispatchEvent(QStringLiteral("showBtnReturnHome"));
}

void NewsView::viewHidden()
{
    releasePage();
    app()->dispatchEvent(QStringLiteral("closeYouTubePlayer"));
}

void NewsView::releasePage()
{
    if (m_page.isEmpty())
        return;
    m_page.clear();
    emit pageChanged();
}

void NewsView::btnFacebookVideo_clickHandler()
{
    if (idVideo.isEmpty())
        return;
    _shareVideo = true;
    _shareDescrizione = false;
    urlVideo = MediaGrid::watchUrl(app()->settings().videoWebHost, idVideo);
    shareOnFacebook();
}

void NewsView::btnFacebookDescrizione_clickHandler()
{
    _shareDescrizione = true;
    _shareVideo = false;
    shareOnFacebook();
}

void NewsView::shareOnFacebook()
{
    SocialNetworkClient &client = SocialNetworkClient::of(*app());
    if (client.init(app()->settings().socialAppId)) {
        postMessage();
        return;
    }
    disconnect(m_login);
    m_login = connect(&client, &SocialNetworkClient::loginFinished, this, &NewsView::loginFinished);
    m_loginPage = client.login(QStringLiteral("publish_stream"));
    emit loginPageChanged();
    store().setValue(LoginKey, LoginFacebook);
}

void NewsView::loginPage_locationChangeHandler(const QUrl &url)
{
    if (m_loginPage.isEmpty())
        return;
    // Our redirect ends the login page; the other addresses are the dialog's own steps.
    if (SocialNetworkClient::of(*app()).handleLoginLocation(url))
        releaseLoginPage();
}

void NewsView::loginFinished(bool success)
{
    disconnect(m_login);
    if (success)
        postMessage();
}

void NewsView::postMessage()
{
    const QString text = _shareVideo ? urlVideo.toString(QUrl::FullyEncoded) : descriptionText();
    SocialNetworkClient::of(*app()).postMessage(QStringLiteral("/me/feed"),
                                                NewsContent::postParameters(app()->settings(), nomeComune, text), this,
                                                [this](bool created) { showResult(created); });
}

void NewsView::showResult(bool created)
{
    m_titleWindow1->show(QStringLiteral("Facebook!!"), created ? QStringLiteral("Messaggio creato!!")
                                                               : QStringLiteral("Errore nella creazione del messaggio!!"));
}

void NewsView::closeFacebookLogin()
{
    // A redirect after the page has gone is not trusted.
    if (!m_loginPage.isEmpty())
        SocialNetworkClient::of(*app()).cancelLogin();
    disconnect(m_login);
    releaseLoginPage();
}

void NewsView::viewLeft()
{
    closeFacebookLogin();
}

void NewsView::releaseLoginPage()
{
    // The back key's state goes with the page, also when our redirect ended it.
    store().setValue(LoginKey, QVariant());
    if (m_loginPage.isEmpty())
        return;
    m_loginPage.clear();
    emit loginPageChanged();
}

void NewsView::btnTwitterVideo_clickHandler()
{
    if (idVideo.isEmpty())
        return;
    _urlVideo = MediaGrid::embedUrl(app()->settings().videoWebHost, idVideo);
    const Settings &s = app()->settings();
    const QString keyword = NewsContent::keyword(app()->clock().now().toMSecsSinceEpoch());
    UrlShortener::shorten(app()->network(), {s.shortenerHost, s.shortenerLogin, s.shortenerApiKey}, _urlVideo, keyword,
                          this, [this](const QString &link) {
                              if (link.isEmpty())
                                  return;
                              shortURL = link;
                              app()->urlOpener().openUrl(
                                  NewsContent::tweetUrl(app()->settings().tweetIntentHost, _titolo, shortURL));
                          });
}

void NewsView::btnCopiaLink_clickHandler()
{
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!gui)
        return;
    QStringList parts{_titolo + QStringLiteral(" - Comunicazione del Sindaco"), descriptionText().trimmed()};
    if (!urlVideo.isEmpty())
        parts.append(urlVideo.toString(QUrl::FullyEncoded));
    parts.removeAll(QString());
    gui->clipboard()->setText(parts.join(QLatin1Char('\n')));
}

void NewsView::txtTelefono_clickHandler()
{
    openLink(QStringLiteral("txtTelefono"), m_telefono);
}

void NewsView::txtSitoInternet_clickHandler()
{
    openLink(QStringLiteral("txtSitoInternet"), m_sito);
}

void NewsView::txtEmail_clickHandler()
{
    openLink(QStringLiteral("txtEmail"), m_email);
}

void NewsView::openLink(const QString &field, const QString &value)
{
    if (const std::optional<QUrl> url = ComuneCard::linkOf(field, value))
        app()->urlOpener().openUrl(*url);
}

void NewsView::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}
