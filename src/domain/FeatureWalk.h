#pragma once

#include "map/FeatureSet.h"
#include "map/LayerDescription.h"
#include "domain/LayerConfiguration.h"
#include "domain/FeatureKind.h"

#include <QHash>
#include <QString>

// Coded-value domains of one layer found so far, by (attribute name, subtype id).
class DomainCache
{
public:
    const CodedValueDomain *find(const QString &attribute, const QString &subtype) const;
    void store(const QString &attribute, const QString &subtype, const CodedValueDomain &domain);
    int size() const { return int(m_domains.size()); }

private:
    QHash<QString, CodedValueDomain> m_domains;
};

// What the walk over one feature's attributes yields.
struct WalkResult
{
    QString title;
    QString content;
    QString id;
    QString codiceArea;
    QString lat;
    QString longitude;
    QString tipo;
};

// The attribute walk of one kind over the features of one answer.
class FeatureWalk
{
public:
    FeatureWalk(FeatureKind kind, const ConfigLayer &config, const LayerDescription &description, DomainCache *domains);

    // Call once per answer before its features: an empty title attribute falls back to the
    // answer's display field for the whole answer.
    void beginAnswer(const FeatureSet &answer);
    WalkResult walk(const Feature &feature) const;

    // Date text of milliseconds since the epoch, in local time; x.999 s shows as the next second.
    static QString msToDate(double milliseconds, const QString &pattern);
    // The coded value's name for a resource attribute, or null; fills the cache.
    QString getCodedResourceValue(const QString &attribute, const QString &value, const QString &subtype) const;
    // Empty for missing, null, zero, false, not-a-number and empty text.
    static QString valueText(const QJsonValue &value);

    static const QString DateError;

private:
    QString subtypeValue(const Feature &feature) const;

    FeatureKind m_kind;
    const ConfigLayer &m_config;
    const LayerDescription &m_description;
    DomainCache *m_domains;
    QString m_titleField;
    QHash<QString, QString> m_aliases;
};
