#pragma once

#include "domain/FeatureBuild.h"
#include "domain/LayerRecord.h"

#include <QObject>

// One query of a kind on its layer, narrowed to a municipality: waits for the layer's
// description, asks for the drawing information and the features together, and builds once
// both have answered. Deletes itself after its one outcome.
class KindQuery : public QObject
{
    Q_OBJECT
public:
    KindQuery(FeatureKind kind, const LayerRecord &record, const QString &municipalityId, const QString &defaultPicture,
              QObject *parent);

    // What the query was asked for: its answer matters only while this is still chosen.
    struct Ask
    {
        FeatureKind kind;
        QString municipalityId;
        bool operator==(const Ask &) const = default;
    };
    Ask ask() const { return {m_kind, m_municipalityId}; }

    void start();

    // expression AND ID_COMUNE='<id>' with the id as an SQL literal (quotes doubled).
    static QString whereClause(const QString &expression, const QString &municipalityId);
    static QString sqlLiteral(const QString &text);
    // How often the critical-point layer's description is asked for again while its
    // unique-value list stays empty.
    static constexpr int DrawingRetries = 2;

signals:
    void built(const BuildResult &result);
    void empty();
    void failed(const QString &error);

private:
    void requestDrawingInfo();
    void sendQuery();
    // Picture markers that came with an address only are fetched before the build.
    void loadPictures();
    void pictureArrived();
    void finishIfReady();

    FeatureKind m_kind;
    LayerRecord m_record;
    QString m_municipalityId;
    KindSymbols m_symbols;
    bool m_symbolsReady = false;
    int m_drawingAttempts = 0;
    int m_picturesPending = 0;
    bool m_finished = false;
    bool m_answered = false;
    bool m_queryOk = false;
    QString m_error;
    FeatureSet m_answer;
};
