#pragma once

#include "core/ContentFetch.h"
#include "screens/shell/ViewBase.h"

#include <QJsonValue>
#include <QPointer>

class ComuneCardModel;
class ComuniModel;

// The municipality search screen: the drop-down that changes the municipality for the whole
// app, the municipality's civil-protection card, and the ways back to the map and on to the
// information tabs.
class Ricerche : public ViewBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("screens/search/ComuneCard.h")
    Q_MOC_INCLUDE("screens/shared/ComuniModel.h")
    Q_PROPERTY(QString btnBackPicture READ btnBackPicture NOTIFY picturesChanged)
    Q_PROPERTY(QString btnInfoPicture READ btnInfoPicture NOTIFY picturesChanged)
    Q_PROPERTY(QString btnMappaPicture READ btnMappaPicture NOTIFY picturesChanged)
    Q_PROPERTY(QString currentComune READ currentComune NOTIFY currentComuneChanged)
    Q_PROPERTY(ComuniModel *listaComuni READ listaComuni CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool groupInfoComuneVisible READ groupInfoComuneVisible NOTIFY infoChanged)
    Q_PROPERTY(bool busyIndicatorVisible READ busyIndicatorVisible NOTIFY busyChanged)
    Q_PROPERTY(QString imgComune READ imgComune NOTIFY infoChanged)
    Q_PROPERTY(bool hasLogo READ hasLogo NOTIFY infoChanged)
    Q_PROPERTY(QString txtDescProtezioneCivile READ txtDescProtezioneCivile NOTIFY infoChanged)
    Q_PROPERTY(ComuneCardModel *fields READ fields CONSTANT)
    Q_PROPERTY(ContentFetch *content READ content CONSTANT)
public:
    explicit Ricerche(QObject *parent = nullptr);
    ~Ricerche() override;

    static const QString LabelAtOpening;   // "Attuale comune: "
    static const QString LabelAfterChoice; // "Comune Attuale: "

    QString btnBackPicture() const { return picture(QStringLiteral("btnBack")); }
    QString btnInfoPicture() const { return picture(QStringLiteral("btnInfo")); }
    QString btnMappaPicture() const { return picture(QStringLiteral("btnMappa")); }
    QString currentComune() const { return m_currentComune; }
    ComuniModel *listaComuni() const { return m_listaComuni; }
    int selectedIndex() const { return m_selectedIndex; }
    bool groupInfoComuneVisible() const { return m_groupInfoComuneVisible; }
    bool busyIndicatorVisible() const { return m_busy; }
    QString imgComune() const { return m_imgComune; }
    bool hasLogo() const { return !m_imgComune.isEmpty(); }
    QString txtDescProtezioneCivile() const { return m_txtDescProtezioneCivile; }
    ComuneCardModel *fields() const { return m_fields; }
    ContentFetch *content() const { return m_content; }

    // The item text of the last choice made here; empty until one is committed.
    QString sorgente;
    QJsonValue decodedRest;

    Q_INVOKABLE void ddListComuni_creationCompleteHandler();
    Q_INVOKABLE void ddListComuni_valueCommitHandler(int index);
    Q_INVOKABLE void ddListComuni_changingHandler();
    Q_INVOKABLE void ddListComuni_clickHandler();
    Q_INVOKABLE void imgComune_completeHandler();
    // A tap on one of the eight values: the web site, telephone and e-mail open their links.
    Q_INVOKABLE void field_clickHandler(const QString &name);
    Q_INVOKABLE void btnMappa_clickHandler();
    Q_INVOKABLE void btnBack_clickHandler();
    Q_INVOKABLE void btnInfo_clickHandler();
    Q_INVOKABLE void swipeHandler(int dx, int dy);

    void callRestService();
    void popolateInfo(const QJsonValue &decoded);

signals:
    void currentComuneChanged();
    void selectedIndexChanged();
    void infoChanged();
    void busyChanged();

protected:
    void initialise() override;
    void creationComplete() override;

private:
    QVariantMap itemAt(int index) const;
    void setSelectedIndex(int index);
    void setCurrentComune(const QString &text);
    void saveIndex();
    void backToMap();
    void toInformazioni();

    QVariantList m_arrComuni;
    ComuniModel *m_listaComuni;
    ComuneCardModel *m_fields;
    int m_selectedIndex = -1;
    QString m_currentComune;
    bool m_groupInfoComuneVisible = false;
    bool m_busy = false;
    // Apart from infoChanged: the logo's load ends it, and that must not re-read the logo.
    void setBusy(bool busy);
    QString m_imgComune;
    QString m_txtDescProtezioneCivile;
    ContentFetch *m_content;
    bool m_left = false; // a second exit while the first one slides away does nothing
};
