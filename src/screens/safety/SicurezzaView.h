#pragma once

#include "domain/LayerConfiguration.h"
#include "domain/MyPlaces.h"
#include "screens/safety/SafetyRows.h"
#include "screens/shell/ViewBase.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

// "Sono al sicuro?": for the position and for each of the citizen's places, the municipality,
// today's and tomorrow's level of its alert areas (one bulletin for all of them), the risk
// zones it stands in and the nearest waiting area. A place that cannot be asked shows its last
// answer with that answer's date.
class SicurezzaView : public ViewBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SafetyRows *rows READ rows CONSTANT)
    Q_PROPERTY(bool canAddHere READ canAddHere NOTIFY placesChanged)
    Q_PROPERTY(QString addHereText READ addHereText NOTIFY placesChanged)
    // Why there is no "Qui" row, or why the places cannot be asked at all.
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)
    Q_PROPERTY(QString btnBackPicture READ btnBackPicture NOTIFY picturesChanged)
public:
    explicit SicurezzaView(QObject *parent = nullptr);

    SafetyRows *rows() { return &m_rows; }
    bool canAddHere() const;
    QString addHereText() const;
    QString note() const { return m_note; }
    QString btnBackPicture() const { return picture(QStringLiteral("btnBack")); }

    Q_INVOKABLE void btnBack_clickHandler();
    Q_INVOKABLE void btnAggiungiQui_clickHandler();
    Q_INVOKABLE void btnRimuovi_clickHandler(int row);
    Q_INVOKABLE void btnRiprova_clickHandler(int row);
    // False, with nothing changed, for an empty name or one another place has.
    Q_INVOKABLE bool btnRinomina_clickHandler(int row, const QString &name);
    Q_INVOKABLE void btnAreaAttesa_clickHandler(int row);

signals:
    void placesChanged();
    void noteChanged();

protected:
    void initialise() override;
    void creationComplete() override;

private:
    struct Target
    {
        QString name;
        double latitude = 0;
        double longitude = 0;
        int place = -1; // index in m_places; -1 for "Qui"
        std::optional<SafetyAnswer> answer;
        bool failed = false;
    };

    void loadPlaces();
    void savePlaces();
    void buildTargets();
    void fetchBulletin();
    void ask(int target);
    void show(int target);
    PlaceSafety evaluate(const SafetyAnswer &answer) const;
    void finish(int target);
    std::optional<QPointF> here() const;
    QList<LayerRecord> records();

    SafetyRows m_rows;
    LayerConfiguration m_configuration;
    bool m_configured = false;
    QList<MyPlace> m_places;
    QList<Target> m_targets;
    std::optional<QByteArray> m_bulletin; // set once the bulletin has answered, empty when it failed
    QString m_note;
    QList<LayerRecord> m_records; // made once, at the first check
};
