/*
 * Declares the guide's controller, which the QML layout binds to. The list and legend models are
 * handed out once as constant properties, and changes inside them reach the layout through the
 * models' own signals. Page texts are read by control name from one hash and share a single change
 * signal. Taps come in through the invokable handlers, and content answers come back through
 * popolateInfo or requestFailed.
 */
#pragma once

#include "core/ContentFetch.h"
#include "screens/guide/GuidaModels.h"
#include "screens/shell/ViewBase.h"

#include <QHash>
#include <QJsonValue>
#include <QPointer>

// Pointers are all this header needs, so a forward declaration will do; Q_MOC_INCLUDE gives the
// generated meta-object code the full type for the alertBox property.
class MessageBox;

// The civil-protection guide, the guide tab of the communication screen: six sections whose
// entries each open a page fetched from the content server by a fixed alias. The map's info
// icons open it directly on the page of the layer in view.
class GuidaView : public ViewBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("screens/shell/MessageBox.h")
    Q_PROPERTY(GuidaList *headers READ headers CONSTANT)
    Q_PROPERTY(GuidaList *alertEntries READ alertEntries CONSTANT)
    Q_PROPERTY(GuidaList *planEntries READ planEntries CONSTANT)
    Q_PROPERTY(GuidaLegend *floodLegend READ floodLegend CONSTANT)
    Q_PROPERTY(GuidaLegend *landslideLegend READ landslideLegend CONSTANT)
    Q_PROPERTY(MessageBox *alertBox READ alertBox CONSTANT)
    Q_PROPERTY(QString pageKind READ pageKind NOTIFY pageKindChanged)
    Q_PROPERTY(ContentFetch *content READ content CONSTANT)
    Q_PROPERTY(QString imgGuidaUsoApplicazione READ imgGuidaUsoApplicazione CONSTANT)
    Q_PROPERTY(QString imgInfoAllerta READ imgInfoAllerta NOTIFY infoChanged)
    Q_PROPERTY(QString titoloAllerta READ titoloAllerta NOTIFY infoChanged)
    Q_PROPERTY(QString corpoAllerta READ corpoAllerta NOTIFY infoChanged)
    Q_PROPERTY(QString descrizioneLivelloImpatto READ descrizioneLivelloImpatto NOTIFY infoChanged)
    Q_PROPERTY(QString imgInfoElementiDelPiano READ imgInfoElementiDelPiano NOTIFY infoChanged)
    Q_PROPERTY(QString titoloElementiDelPiano READ titoloElementiDelPiano NOTIFY infoChanged)
    Q_PROPERTY(QString corpoElementiDelPiano READ corpoElementiDelPiano NOTIFY infoChanged)
    Q_PROPERTY(QString descrizioneElementiDelPiano READ descrizioneElementiDelPiano NOTIFY infoChanged)
    Q_PROPERTY(QString imgInfoZoneRischioAllagamento READ imgInfoZoneRischioAllagamento NOTIFY infoChanged)
    Q_PROPERTY(QString titoloZoneRischioAllagamento READ titoloZoneRischioAllagamento NOTIFY infoChanged)
    Q_PROPERTY(QString corpoZoneRischioAllagamento READ corpoZoneRischioAllagamento NOTIFY infoChanged)
    Q_PROPERTY(QString imgInfoZoneRischioFrana READ imgInfoZoneRischioFrana NOTIFY infoChanged)
    Q_PROPERTY(QString titoloZoneRischioFrana READ titoloZoneRischioFrana NOTIFY infoChanged)
    Q_PROPERTY(QString corpoZoneRischioFrana READ corpoZoneRischioFrana NOTIFY infoChanged)
    Q_PROPERTY(QString imgInfoRischioSismico READ imgInfoRischioSismico NOTIFY infoChanged)
    Q_PROPERTY(QString titoloRischioSismico READ titoloRischioSismico NOTIFY infoChanged)
    Q_PROPERTY(QString corpoRischioSismico READ corpoRischioSismico NOTIFY infoChanged)
    Q_PROPERTY(QString descrizioneRischioSismico READ descrizioneRischioSismico NOTIFY infoChanged)
public:
    // The store key holding the state that back leads to. It is cleared when the view is left, on
    // an upward or downward swipe that reports a dy of -1, and when the guide starts on its list.
    static const QString StateKey; // StoreKeys::previusStateGuida

    // Builds the models and connects the content signals, then starts on the list. The server is
    // not known yet; initialise supplies it.
    explicit GuidaView(QObject *parent = nullptr);

    // The models are created in the constructor as children of the view and never replaced, which
    // is what allows their properties to be CONSTANT.
    GuidaList *headers() const { return m_headers; }
    GuidaList *alertEntries() const { return m_alertEntries; }
    GuidaList *planEntries() const { return m_planEntries; }
    GuidaLegend *floodLegend() const { return m_floodLegend; }
    GuidaLegend *landslideLegend() const { return m_landslideLegend; }
    MessageBox *alertBox() const { return m_alertBox; }
    // Empty until a tap or a topic sets it, and kept afterwards even when the list is shown again.
    QString pageKind() const { return _currentTipology; }
    ContentFetch *content() const { return m_content; }
    // The one picture of the guide that is named here rather than taken from an answer.
    QString imgGuidaUsoApplicazione() const { return QStringLiteral("assets/guida/guida-uso-app.png"); }

    // Every page's elements by their control name.
    QString text(const QString &element) const { return m_texts.value(element); }
    // Each getter looks up its own name, which must be spelled exactly as fill writes it. A
    // mismatch gives no error, only an empty text, as does a page that has not been filled yet.
    QString imgInfoAllerta() const { return text(QStringLiteral("imgInfoAllerta")); }
    QString titoloAllerta() const { return text(QStringLiteral("titoloAllerta")); }
    QString corpoAllerta() const { return text(QStringLiteral("corpoAllerta")); }
    QString descrizioneLivelloImpatto() const { return text(QStringLiteral("descrizioneLivelloImpatto")); }
    QString imgInfoElementiDelPiano() const { return text(QStringLiteral("imgInfoElementiDelPiano")); }
    QString titoloElementiDelPiano() const { return text(QStringLiteral("titoloElementiDelPiano")); }
    QString corpoElementiDelPiano() const { return text(QStringLiteral("corpoElementiDelPiano")); }
    QString descrizioneElementiDelPiano() const { return text(QStringLiteral("descrizioneElementiDelPiano")); }
    // The two zone pages have separate keys, so filling one leaves the texts of the other in
    // place. fill builds these names from a common stem and the suffix Allagamento or Frana.
    QString imgInfoZoneRischioAllagamento() const { return text(QStringLiteral("imgInfoZoneRischioAllagamento")); }
    QString titoloZoneRischioAllagamento() const { return text(QStringLiteral("titoloZoneRischioAllagamento")); }
    QString corpoZoneRischioAllagamento() const { return text(QStringLiteral("corpoZoneRischioAllagamento")); }
    QString imgInfoZoneRischioFrana() const { return text(QStringLiteral("imgInfoZoneRischioFrana")); }
    QString titoloZoneRischioFrana() const { return text(QStringLiteral("titoloZoneRischioFrana")); }
    QString corpoZoneRischioFrana() const { return text(QStringLiteral("corpoZoneRischioFrana")); }
    QString imgInfoRischioSismico() const { return text(QStringLiteral("imgInfoRischioSismico")); }
    QString titoloRischioSismico() const { return text(QStringLiteral("titoloRischioSismico")); }
    QString corpoRischioSismico() const { return text(QStringLiteral("corpoRischioSismico")); }
    QString descrizioneRischioSismico() const { return text(QStringLiteral("descrizioneRischioSismico")); }

    // A tap on a section header or its arrow.
    Q_INVOKABLE void header_clickHandler(const QString &name);
    // A tap on any control of an entry: its type or level label, its caption or its arrow.
    Q_INVOKABLE void entry_clickHandler(const QString &controlName);
    // Acts only when dy is -1: it clears the stored state and passes the swipe on to the
    // navigator, if there is one.
    Q_INVOKABLE void swipeHandler(int dx, int dy);
    // Takes a decoded answer. It must have the status OK to be shown, and the page kind must
    // already be the one the request was made for.
    void popolateInfo(const QJsonValue &decoded);

    // The last answer as it was decoded, including one whose status was not OK.
    QJsonValue decodedRest;

signals:
    // Sent only when the kind really changes, so a second tap on an entry of the same kind is
    // silent.
    void pageKindChanged();
    // Covers all the page texts together: after a fill every bound text is read again, whichever
    // page it belongs to.
    void infoChanged();

protected:
    // Sets up the content server and the bus listeners, and has to come before creationComplete,
    // which may request a page straight away.
    void initialise() override;
    void creationComplete() override;
    // Keeps the open header in step with the current state, so no handler has to mark it itself.
    void stateChanged() override;
    void viewLeft() override;

private:
    void callRestService(const QString &alias);
    // Must be called before callRestService, since the answer is placed by this kind.
    void setPageKind(const QString &kind);
    void openDirectly(const QString &topic);
    void showNotPresent();
    void requestFailed();
    // Stores the current state for back before switching, unless an information page is already
    // up; otherwise a retry would make back lead to the page itself.
    void showPage(const QString &page);
    void fill(const QJsonObject &item);
    // Fills one legend from numbered fields, where k = 1 goes to the first row.
    void fillLegend(GuidaLegend *legend, const QJsonObject &item);

    GuidaList *m_headers;
    GuidaList *m_alertEntries;
    GuidaList *m_planEntries;
    GuidaLegend *m_floodLegend;
    GuidaLegend *m_landslideLegend;
    MessageBox *m_alertBox;
    // The page kind the next answer will fill. It selects the state in pageState and the branch in
    // fill.
    QString _currentTipology;
    // Texts and picture references of all the pages, keyed by control name. Entries are
    // overwritten by later answers and never removed.
    QHash<QString, QString> m_texts;
    ContentFetch *m_content;
};
