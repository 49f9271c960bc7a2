#pragma once

#include "platform/database/BoundSql.h"

#include <QString>

// The state words of the quick search (blanks ignored): 开单, 已发车, 已到达, 已签收, 作废; 回单未回
// (signed for with 签回单, receipt not back), 回单已回, 回单已交客户; 代收待收 (a note with 代收货款
// not void and not collected), 代收已收, 代收已汇回, 代收已付. Each condition leads with the state
// column of its index (ix_cnote_journey_prog, ix_cnote_receipt_prog, ix_cnote_money_prog), its values bound.
namespace QuickSearchStates {

// The condition of the notes in the state typed names; empty when typed is no state word.
BoundSql Condition(const QString& typed);

}  // namespace QuickSearchStates
