#pragma once

#include "domain/FeatureKind.h"
#include "domain/LayerConfiguration.h"
#include "map/FeatureSet.h"
#include "map/LayerDescription.h"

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
    static QString valueText(const AttributeValue &value);

    static const QString DateError;

private:
    // What the walk knows of one field for a whole answer, worked out once.
    struct Step
    {
        QString name;
        QString caption; // the line's caption in the content
        const FieldInfo *definition = nullptr;
        QString datePattern;
        bool date = false;
        bool typeId = false;    // the subtype field, shown by its subtype's name
        bool title = false;     // gives the title instead of a content line
        bool inContent = false; // neither the title nor an excluded field
        bool id = false, codArea = false, lat = false, longitude = false, type = false;
    };

    QString subtypeValue(const FeatureAttributes &attributes) const;
    Step plan(const QString &name, const FieldInfo *definition, const ConfigField *entry) const;
    void planAnswer();
    // Ties the plan to the positions of an answer's attribute names, once per names table.
    void bind(const AttributeNames *names) const;
    void visit(const Step &step, const AttributeValue &raw, const QString &subtype, WalkResult *r) const;

    FeatureKind m_kind;
    const ConfigLayer &m_config;
    const LayerDescription &m_description;
    DomainCache *m_domains;
    QString m_titleField;
    QHash<QString, QString> m_aliases;
    bool m_municipality = false;
    bool m_subtypeNames = false;
    bool m_codedValues = false; // a resource layer whose description or cache holds domains
    bool m_matchesLatLong = false;
    bool m_matchesType = false;
    // The fields in walk order; a layer that shows every attribute without a description
    // walks each feature's own attributes, planned as first met.
    QList<Step> m_plan;
    bool m_fromAttributes = false;
    // What bind() worked out for the names table last met.
    struct Binding
    {
        const AttributeNames *names = nullptr;
        QList<qsizetype> plan;   // each plan step's position, -1 for none
        QList<Step> byPosition;  // walking every attribute: each name's step
        QList<qsizetype> sorted; // walking every attribute: positions in the order of a JSON object's keys
        qsizetype typeId = -1;   // the subtype field
        QList<qsizetype> type;   // the critical points' type field, exact name first, then ignoring case
    };
    mutable Binding m_bound;
    mutable QString m_content; // the content of the feature being walked
};
