/*
 * Fetches the communication of the chosen municipality, shows its texts, contacts and video, and
 * passes shares on to NewsShare. creationComplete reads the stored selection and starts the fetch;
 * the answer arrives in popolateInfo, which sets m_filled and so enables sharing and copying. On
 * Android the video opens as a screen of its own, elsewhere as an embedded page in the ViewVideo
 * state. The busy flag covers the fetch and, with a video, the loading of its thumbnail.
 * initialise has to run before creationComplete, because it gives the fetch its server.
 */
#include "screens/news/NewsView.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "core/Allodra.h"
#include "core/DeviceProfile.h"
#include "domain/MediaGrid.h"
#include "domain/NewsContent.h"
#include "platform/UrlOpener.h"
#include "screens/news/NewsShare.h"
#include "screens/search/ComuneCard.h"
#include "screens/shell/MessageBox.h"

#include <QJsonObject>
#include <QTextDocumentFragment>

namespace {

const QString Base = QStringLiteral("Base");
const QString ViewVideo = QStringLiteral("ViewVideo");

} // namespace

NewsView::NewsView(QObject *parent)
    : ViewBase(parent)
    , m_share(new NewsShare(this))
    , m_content(new ContentFetch(this))
{
    // The login address lives in m_share but is a property of this view, so the signal is passed
    // on for bindings to refresh.
    connect(m_share, &NewsShare::loginPageChanged, this, &NewsView::loginPageChanged);
    connect(m_content, &ContentFetch::popolateInfo, this, &NewsView::popolateInfo);
    // The notice tells of the failure, with "Riprova"; the indicator stops.
    connect(m_content, &ContentFetch::requestFailed, this, [this] { setBusy(false); });
    setTitle(QStringLiteral("NOTIZIE"));
    setCurrentState(Base);
}

NewsView::~NewsView() = default;

void NewsView::initialise()
{
    m_content->setServer(ContentServer::of(*app()), &store());
    m_share->setApp(app());
    const QString folder = DeviceProfile::bandFolder(app()->device().facts());
    setPicture(QStringLiteral("btnFacebookDescrizione"), folder + QStringLiteral("facebook.png"));
    setPicture(QStringLiteral("btnFacebookVideo"), folder + QStringLiteral("facebook.png"));
    setPicture(QStringLiteral("btnTwitterVideo"), folder + QStringLiteral("twitter.png"));
    emit picturesChanged();
    app()->bus().addEventListener(BusEvents::closeFacebookLogin, this, BusEvents::closeFacebookLogin,
                                  [this](const BusEvent &) { closeFacebookLogin(); });
}

void NewsView::creationComplete()
{
    if (navigator())
        navigator()->setActionBarVisible(false);
    store().setValue(StoreKeys::previusStateGuida, QVariant());
    const EncryptedStore &secure = app()->encryptedStore();
    // Name and id come first because the title and the element id are derived from them. The
    // infoChanged below shows the title while the fetch is still under way.
    nomeComune = secure.text(StoreKeys::nomeComuneSelezionato);
    idComune = secure.text(StoreKeys::idComuneSelezionato);
    _titolo = NewsContent::titolo(nomeComune);
    idElement = NewsContent::idElement(nomeComune, idComune);
    emit infoChanged();
    setBusy(true);
    callRestService();
}

void NewsView::callRestService()
{
    m_content->callRestService(idElement, nomeComune);
}

void NewsView::popolateInfo(const QJsonValue &decoded)
{
    decodedRest = decoded;
    // An answer that is not a JSON object, null included, leaves the shown fields and m_filled as
    // they were.
    if (!decoded.isObject()) {
        setBusy(false);
        return;
    }
    const NewsContent::Shown shown = NewsContent::show(decoded.toObject(), app()->settings());
    idVideo = shown.idVideo;
    thumbnailNumber = shown.thumbnailNumber;
    m_thumbnail = shown.thumbnail;
    // One video has two addresses: urlVideo is the watch page, which goes into posts and copied
    // text, and _urlVideo is the one loaded into the embedded page.
    urlVideo = shown.watch;
    _urlVideo = shown.embed;
    m_descrizione = shown.description;
    m_telefono = shown.telefono;
    m_sito = shown.sito;
    m_email = shown.email;
    // Set before infoChanged, because the bindings which that signal refreshes read it for the "no
    // video" text and the share buttons.
    m_filled = true;
    emit infoChanged();
    // With a video the indicator turns until its thumbnail has loaded.
    if (idVideo.isEmpty())
        setBusy(false);
}

QString NewsView::descriptionText() const
{
    // Parsing as HTML drops the tags and resolves entities: "<b>Avviso</b> &amp; orari" becomes
    // "Avviso & orari".
    return QTextDocumentFragment::fromHtml(m_descrizione).toPlainText();
}

void NewsView::imgVideo_completeHandler()
{
    // A thumbnail that finishes loading while the video is open leaves the indicator alone.
    if (currentState() == Base)
        setBusy(false);
}

QRectF NewsView::videoPageRect(qreal stageHeight, qreal d, qreal w, qreal h, qreal closeWidth) const
{
    // The first page of the view is placed as the video state is built, a later one made anew.
    const qreal margin = m_pagesMade <= 1 ? 7 : 5;
    // With stageHeight 1280, d 2, w 360, h 500 and closeWidth 60, the first page gets x 10, y 250,
    // width 653 and height 910; a later one is 655 wide. The lower edge is at 1160: it lies 120
    // pixels above the stage's bottom whatever d and h are.
    return QRectF(10, stageHeight - d * h - 30, d * w - closeWidth - margin, d * h - 90);
}

void NewsView::imgVideo_clickHandler()
{
    if (idVideo.isEmpty() || currentState() == ViewVideo)
        return;
    setBusy(true);
    app()->dispatchEvent(BusEvents::hideBtnReturnHome, QStringLiteral(""));
    // The player is pushed as another screen, so this view stays in Base and neither m_page nor
    // m_pagesMade changes.
    if (DeviceProfile::isAndroid(app()->device().facts())) {
        if (navigator())
            navigator()->push(ScreenId::YouTubePlayer, idVideo, Transition::slide(Transition::Left));
        setBusy(false);
        return;
    }
    app()->dispatchEvent(BusEvents::hideBtnMappa, QStringLiteral(""));
    app()->dispatchEvent(BusEvents::hideBtnRicerca, QStringLiteral(""));
    app()->dispatchEvent(BusEvents::hideBtnReturnHome, QStringLiteral(""));
    setCurrentState(ViewVideo);
    // Counted before pageChanged, so that a rectangle computed in answer to that signal already
    // uses the margin of the right page.
    ++m_pagesMade;
    m_page = _urlVideo;
    emit pageChanged();
    setBusy(false);
}

void NewsView::imgCloseViewVideo_clickHandler()
{
    // Without an open video this does nothing, so a stray call cannot bring back the shell's
    // buttons.
    if (currentState() != ViewVideo)
        return;
    setCurrentState(Base);
    releasePage();
    app()->dispatchEvent(BusEvents::showBtnMappa);
    app()->dispatchEvent(BusEvents::showBtnRicerca);
    app()->dispatchEvent(BusEvents::showBtnReturnHome);
}

void NewsView::viewHidden()
{
    releasePage();
    app()->dispatchEvent(BusEvents::closeYouTubePlayer);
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
    // The two flags are set as a pair; shareOnFacebook reads _shareVideo to choose between the
    // watch address and the plain description.
    _shareVideo = true;
    _shareDescrizione = false;
    urlVideo = MediaGrid::watchUrl(app()->settings().videoWebHost, idVideo);
    shareOnFacebook();
}

void NewsView::btnFacebookDescrizione_clickHandler()
{
    if (!m_filled)
        return;
    _shareDescrizione = true;
    _shareVideo = false;
    shareOnFacebook();
}

void NewsView::shareOnFacebook()
{
    m_share->shareOnFacebook(nomeComune, _shareVideo ? urlVideo.toString(QUrl::FullyEncoded) : descriptionText());
}

void NewsView::loginPage_locationChangeHandler(const QUrl &url)
{
    m_share->loginPageLocation(url);
}

void NewsView::closeFacebookLogin()
{
    m_share->closeLogin();
}

// Leaving the view also ends a login in progress, so a success that arrives later posts nothing.
void NewsView::viewLeft()
{
    m_share->closeLogin();
}

QUrl NewsView::loginPageUrl() const
{
    return m_share->loginPageUrl();
}

MessageBox *NewsView::titleWindow1() const
{
    return m_share->resultBox();
}

void NewsView::btnTwitterVideo_clickHandler()
{
    if (idVideo.isEmpty())
        return;
    _urlVideo = MediaGrid::embedUrl(app()->settings().videoWebHost, idVideo);
    m_share->tweet(_titolo, _urlVideo, [this](const QString &link) { shortURL = link; });
}

void NewsView::btnCopiaLink_clickHandler()
{
    if (!m_filled)
        return;
    QStringList parts{_titolo + QStringLiteral(" - Comunicazione del Sindaco"), descriptionText().trimmed()};
    if (!urlVideo.isEmpty())
        parts.append(urlVideo.toString(QUrl::FullyEncoded));
    // A description of blanks only has been trimmed to nothing and is dropped here, so title and
    // address follow each other without an empty line.
    parts.removeAll(QString());
    NewsShare::copy(parts.join(QLatin1Char('\n')));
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
    // When linkOf yields no address the tap has no effect.
    if (const std::optional<QUrl> url = ComuneCard::linkOf(field, value))
        app()->urlOpener().openUrl(*url);
}

void NewsView::setBusy(bool busy)
{
    // Several paths may clear the flag one after another; busyChanged goes out only when the value
    // really changes.
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}
