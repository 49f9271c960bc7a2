#pragma once

#include "platform/database/BoundSql.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class Database;
class kvTxt_S;

// The " where 1=1" condition of a refresh, built from the parameter boxes. Every box value is
// bound; dates are read as dates first, and a box holding no valid date refuses the refresh with
// the box's error text.
class ReportCondition {
public:
    ReportCondition(const QMap<int, kvTxt_S*>& boxes, const QDate& operationDate, const Database& db);

    QDate OperationDate() const { return m_operationDate; }
    // The box's text, trimmed.
    QString Text(int box) const;
    bool IsEmpty(int box) const { return Text(box).isEmpty(); }
    // The date in the box; nothing (and the refresh refused) when its text is not a date.
    std::optional<QDate> Date(int box);
    // Refuses the refresh with the box's error text.
    void Refuse(int box);
    // Writes the date into the box.
    void Fill(int box, const QDate& date);
    // Fills an empty box with the date, then appends sql with the box's date bound.
    bool AddDate(int box, const QDate& whenEmpty, const QString& sql);
    // The range of dates in two boxes on column: an empty from box takes the to date, else the
    // operation date; an empty to box the operation date, unless that lies before the from date,
    // then the from date.
    bool AddDateRange(int fromBox, int toBox, const QString& column);
    // The box's text when it is one of choices (column=?), every choice when it is empty
    // (column in (?, ...)); other text refuses the refresh with the box's error text.
    bool AddChoice(int box, const QStringList& choices, const QString& column);
    // " and column in (?, ...)" with the values bound.
    void AddIn(const QString& column, const QStringList& values);
    // Appends sql ("... and column=?") with value bound.
    void Add(const QString& sql, const QVariant& value);

    bool Refused() const { return !m_refusal.isEmpty(); }
    QString Refusal() const { return m_refusal; }
    const BoundSql& Sql() const { return m_sql; }

private:
    QMap<int, kvTxt_S*> m_boxes;
    QDate m_operationDate;
    const Database& m_db;
    BoundSql m_sql{QStringLiteral(" where 1=1")};
    QString m_refusal;
};
