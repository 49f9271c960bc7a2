#pragma once

#include <QObject>
#include <QString>

// The shipper record a picker hands back: unit, address, telephone and contact person.
class clsFrMess : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString iFromName MEMBER iFromName)
    Q_PROPERTY(QString iFromAddr MEMBER iFromAddr)
    Q_PROPERTY(QString iFromPhone MEMBER iFromPhone)
    Q_PROPERTY(QString iFromLxr MEMBER iFromLxr)
public:
    explicit clsFrMess(QObject* parent = nullptr) : QObject(parent) {}

    // Makes all four fields empty.
    void Reset() { iFromName = iFromAddr = iFromPhone = iFromLxr = QString(); }

    QString iFromName;
    QString iFromAddr;
    QString iFromPhone;
    QString iFromLxr;
};
