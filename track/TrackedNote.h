#pragma once

#include <QList>
#include <QString>

// One step of a note's history as the tracking page shows it.
struct TrackStep {
    QString time;   // yyyy-MM-dd HH:mm, or the date alone
    QString label;  // 开单, 发车, 到达, 签收, 作废, 回单已回, 回单交客户
};

// What the centre knows of a note that the tracking page may show: route, goods, the states of
// the journey and the receipt with their steps, the consignee and what the consignee pays.
struct TrackedNote {
    QString number;
    QString date;
    QString from;
    QString to;
    double pieces = 0;
    double weight = 0;
    QString journey;  // 开单, 已发车, 已到达, 已签收, 作废
    QString receipt;  // 未回, 已回, 已交客户; empty when the note asks for no signed receipt
    QString consignee;
    QString consigneePhone;
    QString consigneeAddress;
    QString signer;
    QString signerId;
    double onCollection = 0;    // 提付
    double collectFreight = 0;  // 代收运费
    double collectGoods = 0;    // 代收货款
    QList<TrackStep> history;   // oldest first, 开单 first
};
