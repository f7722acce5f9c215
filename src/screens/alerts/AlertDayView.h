#pragma once

#include "core/ContentFetch.h"
#include "screens/alerts/AlertRows.h"
#include "screens/shell/ViewBase.h"

#include <QJsonValue>
#include <QPointer>

// What sets today's and tomorrow's panels apart.
struct AlertDayTwin
{
    QString title;
    QString listState;
    QString infoState;
    QString dayKey;       // the store key of the day result
    QString refreshEvent; // refills the rows
    QString backEvent;    // from the info page back to the list
    bool fillsDate;       // the bulletin's date label
    bool refillShowsList; // a refill also leaves the info page
    QString spokenDay;    // "oggi" or "domani", in the rows' spoken names
};

// One day's alert panel: the seven risk rows ordered by level, and the explanation page of the
// tapped risk at its level, fetched from the content server.
class AlertDayView : public ViewBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of OggiView and DomaniView")
    Q_PROPERTY(AlertRows *rows READ rows CONSTANT)
    Q_PROPERTY(QString lblDataXml READ lblDataXml NOTIFY lblDataXmlChanged)
    Q_PROPERTY(bool rowsFilled READ rowsFilled NOTIFY lblDataXmlChanged)
    Q_PROPERTY(QString avvisoBollettino READ avvisoBollettino NOTIFY lblDataXmlChanged)
    Q_PROPERTY(QString dettaglioBollettino READ dettaglioBollettino NOTIFY lblDataXmlChanged)
    Q_PROPERTY(bool infoShown READ infoShown NOTIFY currentStateChanged)
    Q_PROPERTY(QString imgInfoAllerta READ imgInfoAllerta NOTIFY infoChanged)
    Q_PROPERTY(QString titoloAllerta READ titoloAllerta NOTIFY infoChanged)
    Q_PROPERTY(QString corpoAllerta READ corpoAllerta NOTIFY infoChanged)
    Q_PROPERTY(QString descrizioneLivelloImpatto READ descrizioneLivelloImpatto NOTIFY infoChanged)
    Q_PROPERTY(ContentFetch *content READ content CONSTANT)
public:
    static constexpr int RowCount = AlertRows::Count;

    AlertDayView(const AlertDayTwin &twin, QObject *parent);

    const AlertDayTwin &twin() const { return m_twin; }

    AlertRows *rows() const { return m_rows; }
    QString lblDataXml() const { return m_lblDataXml; }
    // The day result is in the store: the rows show levels, not blanks.
    bool rowsFilled() const { return m_rowsFilled; }
    // What the home view says about the bulletin shown: not available, or not the latest.
    QString avvisoBollettino() const { return m_avviso; }
    QString dettaglioBollettino() const { return m_dettaglio; }
    QString imgInfoAllerta() const { return m_imgInfoAllerta; }
    QString titoloAllerta() const { return m_titoloAllerta; }
    QString corpoAllerta() const { return m_corpoAllerta; }
    QString descrizioneLivelloImpatto() const { return m_descrizioneLivelloImpatto; }
    ContentFetch *content() const { return m_content; }
    // The explanation page is up in every info state, whatever the day.
    bool infoShown() const { return isInfoState(currentState()); }
    static bool isInfoState(const QString &state) { return state.startsWith(QLatin1String("ShowInfo")); }

    // The content alias of a row: the type's prefix and the level after "Codice: "; null when the
    // level label has not been filled.
    static QString getCmsIdAllerta(const QString &typeWord, const QString &levelLabel);
    // "#rrggbb" from a decimal or 0x-hexadecimal number, low 24 bits; black when unreadable.
    static QString colourOf(const QString &colore);

    // A tap on a row, 0 to 6.
    Q_INVOKABLE void campo_clickHandler(int row);
    void popolateLabel();
    void showInfo();
    void hideShowInfoAllerta();
    void popolateInfo(const QJsonValue &decoded);

    QJsonValue decodedRest;

signals:
    void lblDataXmlChanged();
    void infoChanged();

protected:
    void initialise() override;
    void creationComplete() override;
    // The panel opened again on this tab: the back key follows the page shown.
    void viewReturned() override;

private:
    void setDateLabel();
    void readNotice();
    void showInfoPage();
    void requestFailed();

    AlertDayTwin m_twin;
    AlertRows *m_rows;
    QString m_lblDataXml;
    bool m_rowsFilled = false;
    QString m_avviso;
    QString m_dettaglio;
    QString m_imgInfoAllerta;
    QString m_titoloAllerta;
    QString m_corpoAllerta;
    QString m_descrizioneLivelloImpatto;
    ContentFetch *m_content;
};
