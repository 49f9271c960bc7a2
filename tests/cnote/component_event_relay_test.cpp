/*
 * Checks that ComponentEventRelay turns the signals of an attached report into its single Event
 * signal, whose HostEvent argument carries a kind, shown by HostEventNameOf as a lowercase name,
 * and the signal's arguments in their original order. EventReport implements ReportComponent with
 * fixed answers, so only its signals matter. The events helper flattens a QSignalSpy into name and
 * value pairs that compare directly with an expected list. The tests cover argument order and
 * empty arguments, refusing a widget that is not a report, Detach, and a second Attach replacing
 * the first component.
 */
#include "platform/contracts/ComponentEventRelay.h"
#include "platform/contracts/ReportComponent.h"

#include "tests/support/GuiApplication.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The smallest report: it only raises events for the relay.
class EventReport : public ReportComponent {
public:
    // Init and Clear answer true so the component counts as ready; the other actions answer false
    // because there is nothing for them to do.
    bool Init(AppSystem*, int) override { return true; }
    bool Clear() override { return true; }
    bool Find(const QVariant&) override { return false; }
    bool FindNext() override { return false; }
    bool Filter(const QVariant&) override { return false; }
    bool Refresh() override { return false; }
    bool RecordTop() override { return false; }
    bool RecordPrevious() override { return false; }
    bool RecordNext() override { return false; }
    bool RecordBottom() override { return false; }
    bool PrintPreview() override { return false; }
    bool DoPrint() override { return false; }
    bool PrintSetup() override { return false; }
    bool Help() override { return false; }
    QString ReturnPrintName() const override { return {}; }
    void DoGetFormStatus(const QString&) override {}
    void DoSaveFormStatus(const QString&) override {}
    QString Attributes(const QString&) const override { return {}; }
    QWidget* oTable() const override { return nullptr; }
    // Parameters returns whatever SetParameters last stored, the only state this class keeps.
    ParameterListPtr Parameters() const override { return m_parameters; }
    void SetParameters(ParameterListPtr parameters) override { m_parameters = parameters; }
    QList<QWidget*> Controls() const override { return {}; }
    ParameterListPtr DesignParameters() const override { return {}; }
    void SetDesignParameters(const ParameterList&) override {}

private:
    ParameterListPtr m_parameters;
};

// Reads argument 0 of each captured emission as a HostEvent and pairs its name with its values,
// keeping emission order.
QList<std::pair<QString, QVariantList>> events(const QSignalSpy& spy)
{
    QList<std::pair<QString, QVariantList>> list;
    for (const QList<QVariant>& arguments : spy) {
        const auto event = arguments.at(0).value<HostEvent>();
        list.append({HostEventNameOf(event.kind), event.values});
    }
    return list;
}

}  // namespace

TEST(ComponentEventRelay, ReportEventsBecomeHostEventsWithOrderedValues)
{
    EventReport report;
    ComponentEventRelay relay;
    ASSERT_TRUE(relay.Attach(&report));
    // The spy is created after Attach, so it records only the emissions below.
    QSignalSpy spy(&relay, &ComponentEventRelay::Event);

    emit report.Message(QStringLiteral("正在查询..."));
    // The three arguments keep their order and types, string, int and string, as the expected
    // errmessage entry shows.
    emit report.ErrMessage(QStringLiteral("RPT_JLQD-->IRptUI_Refresh::x"), 8, QStringLiteral("托运单"));
    emit report.Detaile(1001, 42);
    // A signal without arguments yields an event with an empty value list.
    emit report.RefreshGetGridStatus();
    // A null string still yields one value, so an empty argument is passed on rather than dropped.
    emit report.Message(QString());

    const QList<std::pair<QString, QVariantList>> expected = {
        {QStringLiteral("message"), {QStringLiteral("正在查询...")}},
        {QStringLiteral("errmessage"), {QStringLiteral("RPT_JLQD-->IRptUI_Refresh::x"), 8, QStringLiteral("托运单")}},
        {QStringLiteral("detaile"), {1001, 42}},
        {QStringLiteral("refreshgetgridstatus"), {}},
        {QStringLiteral("message"), {QString()}},
    };
    EXPECT_EQ(events(spy), expected);
}

TEST(ComponentEventRelay, DetachStopsTheEventsAndOtherWidgetsAreRefused)
{
    EventReport report;
    ComponentEventRelay relay;
    QWidget plain;
    // A plain QWidget is not a ReportComponent, so Attach returns false; the later Attach of the
    // report must still succeed.
    EXPECT_FALSE(relay.Attach(&plain));
    ASSERT_TRUE(relay.Attach(&report));
    QSignalSpy spy(&relay, &ComponentEventRelay::Event);
    relay.Detach();
    emit report.Message(QStringLiteral("x"));
    EXPECT_EQ(spy.count(), 0);
}

// A host that shows another component takes only the new one's events.
TEST(ComponentEventRelay, AttachingAnotherComponentDropsTheFirstOnesEvents)
{
    EventReport first;
    EventReport second;
    ComponentEventRelay relay;
    ASSERT_TRUE(relay.Attach(&first));
    // Attaching the second component with no Detach in between must drop the first one's
    // connections, so only "second" arrives.
    ASSERT_TRUE(relay.Attach(&second));
    QSignalSpy spy(&relay, &ComponentEventRelay::Event);
    emit first.Message(QStringLiteral("first"));
    emit second.Message(QStringLiteral("second"));
    const QList<std::pair<QString, QVariantList>> expected = {{QStringLiteral("message"), {QStringLiteral("second")}}};
    EXPECT_EQ(events(spy), expected);
}
