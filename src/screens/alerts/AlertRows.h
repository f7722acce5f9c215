#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One risk row of a day's panel.
struct AlertRow
{
    QString lblAllerta;        // the type word
    QString lblLivelloAllerta; // "Codice: " and the level; empty until filled
    QString solidColor = QStringLiteral("#000000");
    QString spokenName; // risk, day, level and meaning in words; empty until filled
    bool operator==(const AlertRow &) const = default;
};

// The seven risk rows of a day's panel, ordered by level, each named after its field
// (PrimoCampo ... SettimoCampo).
class AlertRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a day's panel")
public:
    enum Role { CampoRole = Qt::UserRole + 1, LblAllertaRole, LblLivelloAllertaRole, SolidColorRole, SpokenNameRole };
    static constexpr int Count = 7;
    static const QStringList Campi;

    explicit AlertRows(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const AlertRow &at(int row) const { return m_rows.at(row); }
    // Rows beyond the given ones are left as they are.
    void fill(const QList<AlertRow> &rows);

private:
    QList<AlertRow> m_rows;
};
